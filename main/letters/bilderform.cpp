#include "bilderform.h"

#include "bilderregeln.h"
#include "bildteile.h"
#include "bildwahlform.h"
#include "einzelbildform.h"

#include "main/druck/druckausgabeform.h"
#include "main/core/anzeige.h"
#include "main/core/bilder.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/verknuepfungsseite.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/bilder.h"
#include "base/saetze/melder.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

QString titel()
{
    return Programm::zustand().titel;
}

QToolButton* knopf(const char* name, const QString& text, int tipp = 0)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    if (tipp)
        b->setToolTip(T(tipp));
    return b;
}

}  // namespace

Bilderform::Bilderform()
    : Satzfenster(QStringLiteral("Bilderform"),
                  Tabelle{QStringLiteral("Bilder"), Saetze::Bilder::listenspalte(), QStringLiteral("Bildersatz"), true, T(8060)})
{
    setWindowTitle(T(5218));
    Presse()->setToolTip(T(1600));

    auto* filter = new QHBoxLayout;
    const Ui::Suchzeile such(Presse(), {.knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Pfeil});
    such.verbinden(this, {}, [this] { Filter_Reset(); });
    filter->addWidget(such.knopf());
    filter->addStretch();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("Filterdatumbox"));
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* zeitraum = new QLabel(T(20414));
    bl->addWidget(zeitraum);
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Datumsbox_anlegen(i == 0 ? QStringLiteral("Presse_Datum(0)") : QStringLiteral("Presse_Datum(1)"));
        Presse_Datum[i]->setToolTip(T(20414));
        if (i == 0)
            zeitraum->setBuddy(Presse_Datum[i]);
        bl->addWidget(Presse_Datum[i]);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { Filterdatum_Enter(i); });
    }
    filter->addWidget(box);
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    filter->addWidget(Filtermarker);
    listenseite()->insertLayout(0, filter);
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });

    seite_hinzufuegen(bildseite(), T(20902));
    seite_hinzufuegen(detailseite(), T(8063));
    seite_hinzufuegen(verknuepfungsseite(), T(8064));
}

Satzseite* Bilderform::bildseite()
{
    auto* s = new Feldseite;
    auto* g = new QGridLayout(s);
    Listentextfeld = new QLineEdit;
    Listentextfeld->setObjectName(QStringLiteral("Listentextfeld"));
    Listentextfeld->setMaxLength(254);
    g->addWidget(Beschriftung(1089, Listentextfeld), 0, 0);
    g->addWidget(Listentextfeld, 0, 1, 1, 3);

    auto* links = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    Filenameinfo = new QLabel;
    Filenameinfo->setObjectName(QStringLiteral("Filenameinfo"));
    Filenameinfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kopf->addWidget(Filenameinfo, 1);
    Bildanker = knopf("Bildanker", QStringLiteral("+"));
    loeschen[0] = knopf("loeschen(0)", QStringLiteral("\u2715"), 3611);
    kopf->addWidget(Bildanker);
    kopf->addWidget(loeschen[0]);
    links->addLayout(kopf);
    auto* flaeche = new Bildflaeche;
    Bildrahmen = flaeche->rahmen();
    Bild = flaeche->bild();
    links->addWidget(flaeche, 1);
    Bild->installEventFilter(this);
    g->addLayout(links, 1, 0, 3, 2);

    Text[0] = new QTextEdit;
    Text[0]->setObjectName(QStringLiteral("Text(0)"));
    Text[0]->setAcceptRichText(false);
    g->addWidget(Beschriftung(5210, Text[0]), 1, 2, 1, 2);
    g->addWidget(Text[0], 2, 2, 1, 2);
    auto* medien = new QVBoxLayout;
    auto* mkopf = new QHBoxLayout;
    auto* mlabel = Beschriftung(5211, nullptr);
    mkopf->addWidget(mlabel);
    multimed = new QLabel;
    multimed->setObjectName(QStringLiteral("multimed"));
    multimed->setCursor(Qt::PointingHandCursor);
    multimed->hide();
    multimed->installEventFilter(this);
    mkopf->addWidget(multimed);
    Multimedfile = new QLineEdit;
    Multimedfile->setObjectName(QStringLiteral("Multimedfile"));
    Multimedfile->setReadOnly(true);
    Multimedfile->setAlignment(Qt::AlignRight);
    mkopf->addWidget(Multimedfile, 1);
    multimedanker = knopf("multimedanker", QStringLiteral("+"));
    loeschen[1] = knopf("loeschen(1)", QStringLiteral("\u2715"), 3611);
    mkopf->addWidget(multimedanker);
    mkopf->addWidget(loeschen[1]);
    medien->addLayout(mkopf);
    Text[1] = new QTextEdit;
    Text[1]->setObjectName(QStringLiteral("Text(1)"));
    Text[1]->setAcceptRichText(false);
    mlabel->setBuddy(Text[1]);
    medien->addWidget(Text[1], 1);
    g->addLayout(medien, 3, 2, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    g->setRowStretch(3, 1);

    connect(Listentextfeld, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(textzahl::trim(t)); });
    connect(Bildanker, &QToolButton::clicked, this, [this] { Datei_oeffnen(0); });
    connect(multimedanker, &QToolButton::clicked, this, [this] { Datei_oeffnen(1); });
    for (int i = 0; i < 2; ++i)
        connect(loeschen[i], &QToolButton::clicked, this, [this, i] { Loeschen_Click(i); });
    return s;
}

Satzseite* Bilderform::detailseite()
{
    auto* s = new Feldseite;
    auto* g = new QGridLayout(s);
    ca = new QLineEdit;
    ca->setObjectName(QStringLiteral("ca"));
    ca->setToolTip(T(5733));
    ca->setMaxLength(6);
    ca->setMaximumWidth(ca->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));
    datum_bild = Datumsbox_anlegen(QStringLiteral("datum_bild"), 0);
    auto* datum = new QHBoxLayout;
    datum->addWidget(ca);
    datum->addWidget(datum_bild);
    datum->addStretch();
    g->addWidget(Beschriftung(1072, datum_bild), 0, 0);
    g->addLayout(datum, 0, 1);
    auto* ortzeile = new QHBoxLayout;
    Ort = Verknuepfungsfeld_anlegen(ortzeile, *this, Verknuepfungsfeldart::Ort);
    g->addWidget(Beschriftung(1070, Ort), 1, 0);
    g->addLayout(ortzeile, 1, 1);
    auto* notizzeile = new QHBoxLayout;
    Notiz = Verknuepfungsfeld_anlegen(notizzeile, *this, Verknuepfungsfeldart::Notiz);
    g->addWidget(Beschriftung(1071, Notiz), 2, 0);
    g->addLayout(notizzeile, 2, 1);

    Stichwortliste = new QListWidget;
    Stichwortliste->setObjectName(QStringLiteral("Stichwortliste"));
    auto* skopf = new QHBoxLayout;
    skopf->addWidget(Beschriftung(1073, Stichwortliste), 1);
    auto* sanker = knopf("Stichwortanker", QStringLiteral("+"));
    skopf->addWidget(sanker);
    g->addLayout(skopf, 0, 2);
    g->addWidget(Stichwortliste, 1, 2, 3, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 1);

    connect(sanker, &QToolButton::clicked, this, [this] { Stichwortauswahl_oeffnen(*this, QStringLiteral("B")); });
    connect(Stichwortliste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        Datensatz_speichern(false);
        Verknuepfung_aufrufen(it->data(Schluesselrolle).toLongLong(), QStringLiteral("S"));
    });
    Ort->installEventFilter(this);
    Notiz->installEventFilter(this);
    return s;
}

Satzseite* Bilderform::verknuepfungsseite()
{
    const auto liste = [](const char* name, int text, auto laden) {
        return Verknuepfungsseite::Liste{QString::fromLatin1(name), text, 0, laden, true};
    };
    // Shown from the top: "Top", "Verweise", "Galerien / Stammbäume".
    auto* s = new Verknuepfungsseite(
        *this,
        {QStringLiteral("B"),
         true,
         0,
         true,
         {liste("Lupenliste(1)", 1084, [](db::Database& d, qint64 n) { return Topverweise_laden(d, Saetze::Satzart::Bild, n); }),
          liste("Lupenliste(0)", 1087, [](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, QStringLiteral("B")); }),
          liste("Lupenliste(2)", 1088, Bild_galerien_laden)}});
    Quellenliste = s->findChild<QTreeWidget*>(QStringLiteral("Quellenliste"));
    for (int i = 0; i < 3; ++i)
        Lupenliste[i] = s->findChild<QTreeWidget*>(QStringLiteral("Lupenliste(%1)").arg(i));
    if (auto* v = qobject_cast<QBoxLayout*>(s->layout()))
        v->setStretchFactor(Quellenliste, 2);
    // A chart ("T") opens in the chart window; the page opens the other records.
    connect(Lupenliste[2], &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* it) {
        const std::optional<Verknuepfungsziel> z = Schluessel_lesen(it->data(0, Schluesselrolle).toString());
        if (z && z->satz > 0 && z->art == QLatin1String("T"))
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 0, z->satz, 0);
    });
    return s;
}

void Bilderform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    Bilderfilter f;
    f.suchtext = Presse()->text();
    f.von_box = Presse_Datum[0] ? Presse_Datum[0]->text() : Programm::Leerdatum;
    f.bis_box = Presse_Datum[1] ? Presse_Datum[1]->text() : Programm::Leerdatum;
    f.nur_markierte = Filtermarker && Filtermarker->isChecked();
    Abfrage a = Bilderfilter_abfrage(f, Saetze::Bilder::alle_spalten());
    sql = a.sql;
    werte = std::move(a.werte);
}

unsigned Bilderform::faehigkeiten() const
{
    return Satzfenster::faehigkeiten() | F_Drucken;
}

void Bilderform::Datensatz_drucken()
{
    const QString datei = Bilddatei_suchen(satzTag());
    if (datei.isEmpty())
        return;
    QImageReader r(sys::toSlashes(datei));
    r.setAutoTransform(true);
    const QImage b = r.read();
    if (!b.isNull())
        Druckausgabeform::instanz().druckenbild(b);
}

void Bilderform::Filter_Reset()
{
    Satzfenster::Filter_Reset();
    Datensatz_laden(satzTag());
}

void Bilderform::Filterdatum_Enter(int index)
{
    if (ZIVIR1::Filterdatum_Enter(*Presse_Datum[index]))
        filtern();
}

void Bilderform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const QList<QWidget*> felder{Listentextfeld, Text[0], Text[1], ca, datum_bild, Ort, Notiz};
    for (QWidget* w : felder)
        w->blockSignals(true);
    const qint64 n = satz ? satzTag() : 0;
    if (!satz || !d) {
        bildpfad.clear();
        bildfile.clear();
        mcipfad.clear();
        mcifile.clear();
        Listentextfeld->clear();
        Text[0]->clear();
        Text[1]->clear();
        ca->clear();
        datum_bild->setText(Programm::Leerdatum);
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), 0);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), 0);
        Stichwortliste->clear();
    } else {
        try {
            Bildsatz_reparieren(*d, n);
        } catch (const db::Error&) {
        }
        const Saetze::Bild b = Saetze::Bilder::aus_zeile(*satz);
        bildpfad = textzahl::trim(b.bildpfad);
        bildfile = textzahl::trim(b.bildfile);
        mcipfad = textzahl::trim(b.mcipfad);
        mcifile = textzahl::trim(b.mcifile);
        Listentextfeld->setText(b.listentext);
        Text[0]->setPlainText(textzahl::trim(b.bildtext));
        Text[1]->setPlainText(textzahl::trim(b.mcitext));
        datum_bild->setText(Bilddatum_box(b.datum.isNull() ? double(Datum_unbekannt) : b.datum.toDouble(), b.datum_xx));
        ca->setText(textzahl::trim(b.ca));
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), b.ort);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), b.referenz);
        listen_laden(n);
    }
    Filenameinfo->setText(bildfile);
    Multimedfile->setText(mcifile);
    medienzeichen();
    // The picture follows when the picture page is laid out.
    m_geladen = n > 0 ? bildpfad + bildfile : QString();
    if (n == 0 || m_geladen != m_gezeigt) {
        Bild->clear();
        Bild->hide();
        m_gezeigt = n == 0 ? QString() : QStringLiteral("\n");
    }
    for (QWidget* w : felder)
        w->blockSignals(false);
    if (n > 0 && seite() == 1)
        tabausrichtungrefresh();
}

void Bilderform::listen_laden(qint64 n)
{
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    try {
        Liste_fuellen(Stichwortliste, Stichwortliste_laden(*d, n, QStringLiteral("B")));
    } catch (const db::Error&) {
    }
}

bool Bilderform::eingaben_pruefen()
{
    // A date that cannot be read is reported; the stored date is not replaced by "no date".
    if (!Datumsbox_lesen(datum_bild->text())) {
        Ui::ask(T(1061), Ui::OK, Ui::Stopp, titel());
        Tabulator()->setCurrentIndex(2);
        datum_bild->setFocus();
        return false;
    }
    return true;
}

void Bilderform::felder_lesen(Spaltenwerte& werte) const
{
    Bildsatzfelder f;
    f.listentext = Listentextfeld->text();
    f.bildpfad = bildpfad;
    f.bildfile = bildfile;
    f.mcipfad = mcipfad;
    f.mcifile = mcifile;
    f.bildtext = Text[0]->toPlainText();
    f.mcitext = Text[1]->toPlainText();
    f.datum_box = datum_bild->text();
    f.ca = ca->text();
    f.ort = Feld_tag(Ort);
    f.referenz = Feld_tag(Notiz);
    Bildsatz_spalten(f, werte);
}

void Bilderform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Bild_verknuepfungen_loeschen(d, satz);
}

void Bilderform::datensatz_anlegen(const QString&)
{
    const QRect g = geometry();
    const std::optional<QString> antwort =
        Ui::input(T(5201), titel(), QString(), Ui::pixelZuTwips(g.left()) + (Ui::pixelZuTwips(g.width()) - 5000) / 2,
                  Ui::pixelZuTwips(g.top()) + (Ui::pixelZuTwips(g.height()) - 500) / 2);
    const QString t = antwort ? textzahl::trim(*antwort) : QString();
    if (t.isEmpty())
        return;
    Datensatz_speichern(false);
    db::Database* d = Datenbankmodul::kd();
    if (!d)
        return;
    qint64 n = 0;
    try {
        const Saetze::Melderquelle quelle(this);
        n = Bildsatz_anlegen(*d, t, Bilderordner(), Soundordner(),
                             INI::lesen("Ansicht", "NeueMarkieren", QStringLiteral("1")).toLongLong());
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        return;
    }
    Datensatz::Satz_anzeigen(*this, n);
    Datei_oeffnen(0);
}

void Bilderform::Datei_oeffnen(int index)
{
    const bool bild = index == 0;
    const QString ordner = bild ? bildpfad : mcipfad;
    const QString datei = bild ? bildfile : mcifile;
    QString start = datei.isEmpty() ? sys::withTrailingSeparator(sys::toSlashes(textzahl::trim(ordner))) + QStringLiteral("*.*")
                                    : sys::toSlashes(Dateienmodul::Verzeichnis_von_Pfad(ordner)) + datei;
    if (datei.isEmpty() ? !QFileInfo(sys::toSlashes(textzahl::trim(ordner))).isDir() : !QFileInfo(start).isFile()) {
        const QString vorgabe = bild ? INI::lesen("Verzeichnisse", "Bilder", Programm::pfad(QStringLiteral("Bilder")))
                                     : INI::lesen("Verzeichnisse", "Sound", Programm::pfad(QStringLiteral("Sound")));
        start = sys::withTrailingSeparator(sys::toSlashes(vorgabe)) + QStringLiteral("*.*");
    }
    const QString filter =
        bild ? QStringLiteral(
                   "Alle Bilder|*.jpg;*.jpeg;*.png;*.bmp;*.ico|JPG (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|"
                   "ICO (*.ico)|*.ico")
             : QStringLiteral("Alle Multimediafiles|*.wav;*.avi;*.mid|MIDI-Musikfiles (*.mid)|*.mid|AVI-Filme *.avi|*.avi|"
                              "WAV-Sounddatei|*.wav");
    // The dialog starts in the folder; a start name with wildcards names no file.
    const QString vorgabe = start.endsWith(QLatin1String("*.*")) ? start.left(start.size() - 3) : start;
    const std::optional<QString> gewaehlt = Ui::dateiWaehlen(windowTitle(), filter, vorgabe, false);
    QString pfad = gewaehlt ? textzahl::trim(*gewaehlt) : QString();
    if (pfad.isEmpty())
        return;
    if (bild) {
        const std::optional<QString> ziel = Bildwahl_uebernehmen(pfad, Programm::pfad(QStringLiteral("Bilder")));
        if (!ziel)
            return;
        pfad = sys::toSlashes(*ziel);
        bildpfad = Dateienmodul::Verzeichnis_von_Pfad(pfad);
        bildfile = pfad.mid(bildpfad.size());
        Filenameinfo->setText(bildfile);
        bild_platzieren(pfad);
        INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilderaktuell"), bildpfad);
    } else {
        pfad = sys::toSlashes(pfad);
        mcipfad = Dateienmodul::Verzeichnis_von_Pfad(pfad);
        mcifile = pfad.mid(mcipfad.size());
        Multimedfile->setText(mcifile);
        medienzeichen();
        INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Soundaktuell"), mcipfad);
    }
    if (pfad != start)
        aenderung_pruefen();
}

void Bilderform::bild_platzieren(const QString& pfad)
{
    QString p = pfad;
    const QRect r = Bildrahmen->geometry();
    Bilder::Bild_platzieren(Bild, Ui::pixelZuTwips(r.left()), Ui::pixelZuTwips(r.top()), Ui::pixelZuTwips(r.width()),
                            Ui::pixelZuTwips(r.height()), p, !p.isEmpty());
    m_gezeigt = m_geladen;
}

void Bilderform::Loeschen_Click(int index)
{
    if (index == 0) {
        bildpfad.clear();
        bildfile.clear();
        Filenameinfo->clear();
        bild_platzieren(QString());
    } else {
        mcipfad.clear();
        mcifile.clear();
        Multimedfile->clear();
        multimed->hide();
    }
    aenderung_pruefen();
}

void Bilderform::medienzeichen()
{
    Medienzeichen_setzen(multimed, mcifile.isEmpty() ? QString() : mcifile);
}

void Bilderform::tabausrichtungrefresh()
{
    if (!Tabulator()->isVisible() || seite() != 1 || satzTag() == 0)
        return;
    if (m_geladen != m_gezeigt && bildfile.isEmpty()) {
        // No file: nothing to look for.
        bild_platzieren(QString());
        m_gezeigt = m_geladen;
    } else if (m_geladen != m_gezeigt) {
        Bild_anzeigen(*this, satzTag());
        m_gezeigt = m_geladen;
        // The search may have corrected the stored place of the file.
        db::Database* d = DM::kd();
        std::optional<Saetze::Bilder::Ablage> a;
        try {
            if (d)
                a = Saetze::Bilder::ablage(*d, satzTag());
        } catch (const db::Error&) {
        }
        if (a) {
            bildpfad = textzahl::trim(a->pfad);
            bildfile = textzahl::trim(a->datei);
            Filenameinfo->setText(bildfile);
            m_geladen = m_gezeigt = bildpfad + bildfile;
        }
        medienzeichen();
    } else {
        Bilder::Bild_einpassen(Bild, Bildrahmen);
    }
}

void Bilderform::resizeEvent(QResizeEvent* e)
{
    Satzfenster::resizeEvent(e);
    tabausrichtungrefresh();
}

bool Bilderform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == Bild && satzTag() > 0) {
            Fenster_aufrufen(QStringLiteral("Einzelbildform"), 0, satzTag(), 0);
        } else if (o == multimed) {
            // A folder relative to the program folder is found there; a missing file plays nothing.
            QString pfad = mcifile.isEmpty()
                               ? QString()
                               : Dateienmodul::Datei_suchen(Dateienmodul::Verzeichnis_von_Pfad(mcipfad) + textzahl::trim(mcifile),
                                                            Soundordner(), 1);
            if (!pfad.isEmpty())
                Multimedia_abspielen(satzTag(), pfad);
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && (o == Ort || o == Notiz)) {
        const qint64 n = Feld_tag(static_cast<QWidget*>(o));
        if (n > 0) {
            Datensatz_speichern(false);
            Verknuepfung_aufrufen(n, o == Ort ? QStringLiteral("O") : QStringLiteral("R"));
            return true;
        }
    }
    return Satzfenster::eventFilter(o, e);
}

void Bilderfenster_registrieren()
{
    Fenster_registrieren(QStringLiteral("Bilderform"), [](const QString&) -> Datensatzfenster* { return new Bilderform; });
    Dialog_registrieren(QStringLiteral("Bildwahlform"), [](const Fensteraufruf& a) -> QDialog* {
        Hauptrahmen* c = Hauptrahmen::offen();
        return new Bildwahlform(bildwahlauftrag(), a.satz, c ? c->aktiverFenstername() : QString());
    });
    Dialog_registrieren(QStringLiteral("Einzelbildform"),
                        [](const Fensteraufruf& a) -> QDialog* { return new Einzelbildform(a.satz); });
    Medienfenster_registrieren();
}

}  // namespace ZIVIR1
