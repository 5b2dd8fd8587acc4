#include "dokumentenform.h"
#include "referenzsaetze.h"

#include "ereignisse.h"

#include "main/core/anzeige.h"
#include "main/core/bildfeld.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"

#include "base/saetze/dokument_satz.h"
#include "base/saetze/melder.h"
#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/richtextbox.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

const char* const Dokarten[5] = {"D", "H", "T", "A", "F"};
const char* const Vorlagen[5] = {"O", "K", "A", "?", "H"};

using Datenbankmodul::kd;

int schluesselwert(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData(Ereignisart_Schluesselrolle).toString().remove(QChar(u'I')).toInt();
}

// A ribbon button: pressing it releases the others of its row; a pressed one can be released.
QToolButton* band(const QString& name, const QString& text, int tipp)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    b->setToolTip(T(tipp));
    return b;
}

}  // namespace

Dokumentenform::Dokumentenform()
    : Referenzfenster(QStringLiteral("Dokumentenform"), Art{Tabelle{QStringLiteral("Dokument"), Saetze::Dokumente::listenspalte(),
                                                                    QStringLiteral("Dokumentensatz"), true, T(8060)},
                                                            QStringLiteral("U"), true, false, 7253, 7201})
{
    if (Datenbankmodul::offen().ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*Datenbankmodul::offen().ereignisDb, Programm::zustand().sprache);
        } catch (const db::Error&) {
        }
    }
    Datenliste()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sprungknopf_anlegen(7248, QStringLiteral("AGalerienform"));
    connect(Sprungbutton, &QToolButton::clicked, this, [this] { galerie_springen(); });

    // The list's filters: where to search, the date range, event kind, kind and form ribbons.
    auto* filter = new QGroupBox;
    filter->setObjectName(QStringLiteral("Filterrahmen"));
    auto* fg = new QGridLayout(filter);
    auto* wo = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Filtertextwo[i] = band(QStringLiteral("Filtertextwo(%1)").arg(i), T(i == 0 ? 7261 : 7221), i == 0 ? 7202 : 7203);
        Filtertextwo[i]->setAutoExclusive(true);
        wo->addWidget(Filtertextwo[i]);
        connect(Filtertextwo[i], &QToolButton::clicked, this, [this] { filtern(); });
    }
    Filtertextwo[0]->setChecked(true);
    wo->addStretch();
    fg->addLayout(wo, 0, 0, 1, 5);
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum(%1)").arg(i));
        Presse_Datum[i]->setToolTip(T(7214));
        Presse_Datum[i]->setMaximumWidth(Presse_Datum[i]->fontMetrics().horizontalAdvance(QStringLiteral("00-00-000000")));
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this] { filtern(); });
    }
    fg->addWidget(Beschriftung(1072, Presse_Datum[0]), 1, 0);
    fg->addWidget(Presse_Datum[0], 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("–")), 1, 2);
    fg->addWidget(Presse_Datum[1], 1, 3);
    Ereignis_art_filter = new QComboBox;
    Ereignis_art_filter->setObjectName(QStringLiteral("Ereignis_art_liste(0)"));
    Ereignisartenliste_anzeigen(Ereignis_art_filter, Ereignisartenliste_fuellen(m_arten, 2), Ereignisbilder());
    Ereignis_art_filter->setCurrentIndex(0);
    fg->addWidget(Beschriftung(7262, Ereignis_art_filter), 2, 0);
    fg->addWidget(Ereignis_art_filter, 2, 1, 1, 4);
    connect(Ereignis_art_filter, &QComboBox::activated, this, [this] { filtern(); });
    const int kindtipps[5] = {7204, 7205, 7206, 7207, 7267};
    const int kindtexte[5] = {7229, 7230, 7232, 7234, 7265};
    const int formtexte[5] = {7237, 7239, 7241, 7243, 7245};
    auto* arten = new QHBoxLayout;
    auto* formen = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        FilterDokArt[i] = band(QStringLiteral("FilterDokArt(%1)").arg(i), T(kindtexte[i]), kindtipps[i]);
        FilterDokArt[i]->setProperty("Tag", QString::fromLatin1(Dokarten[i]));
        FilterDokvor[i] = band(QStringLiteral("FilterDokvor(%1)").arg(i), T(formtexte[i]), 7208 + i);
        FilterDokvor[i]->setProperty("Tag", QString::fromLatin1(Vorlagen[i]));
        arten->addWidget(FilterDokArt[i]);
        formen->addWidget(FilterDokvor[i]);
        for (QToolButton** reihe : std::initializer_list<QToolButton**>{FilterDokArt, FilterDokvor})
            connect(reihe[i], &QToolButton::clicked, this, [this, reihe, i](bool an) {
                if (an)
                    for (int k = 0; k < 5; ++k)
                        if (k != i)
                            reihe[k]->setChecked(false);
                filtern();
            });
    }
    arten->addStretch();
    formen->addStretch();
    fg->addLayout(arten, 3, 0, 1, 5);
    fg->addLayout(formen, 4, 0, 1, 5);
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    fg->addWidget(Filtermarker, 5, 0, 1, 2);
    connect(Filtermarker, &QCheckBox::clicked, this, [this] { filtern(); });
    Sortiertnachcombo = new QComboBox;
    Sortiertnachcombo->setObjectName(QStringLiteral("Sortiertnachcombo"));
    Sortiertnachcombo->addItem(T(1621), 1621);
    Sortiertnachcombo->addItem(T(1622), 1622);
    fg->addWidget(Sortiertnachcombo, 5, 2, 1, 3);
    fg->setColumnStretch(4, 1);
    connect(Sortiertnachcombo, &QComboBox::activated, this, [this] { filtern(); });
    listenunterseite()->insertWidget(1, filter);

    seite_hinzufuegen(dokumentseite(), T(7219));
    seite_hinzufuegen(sonstigeseite(), T(8063));
    auto* verkn = verknuepfungsseite_anlegen(true, {{QStringLiteral("Lupenliste"), 1607, 0, [](db::Database& d, qint64 n) {
                                                         return Verweisliste_laden(d, n, QStringLiteral("U"));
                                                     }}});
    seite_hinzufuegen(verkn, T(8064));
}

Satzseite* Dokumentenform::dokumentseite()
{
    auto* s = new Feldseite;
    auto* g = new QGridLayout(s);
    Dokumentname = Feld_anlegen("Dokumentname");
    g->addWidget(Beschriftung(7261, Dokumentname), 0, 0);
    g->addWidget(Dokumentname, 0, 1, 1, 2);
    connect(Dokumentname, &QLineEdit::textEdited, this, [this](const QString& t) { Satzpanel()->setText(textzahl::trim(t)); });
    connect(Dokumentname, &QLineEdit::editingFinished, this, [this] { Dokumentname_verlassen(); });
    datum_bild = Ui::Datumsbox(QStringLiteral("datum_bild"));
    ca = Feld_anlegen("ca");
    ca->setToolTip(T(5733));
    ca->setMaxLength(6);
    ca->setMaximumWidth(ca->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));
    auto* datum = new QHBoxLayout;
    datum->addWidget(ca);
    datum->addWidget(datum_bild);
    datum->addStretch();
    g->addWidget(Beschriftung(1072, datum_bild), 1, 0);
    g->addLayout(datum, 1, 1, 1, 2);
    Dokumentref = Feld_anlegen("Dokumentref");
    g->addWidget(Beschriftung(7213, Dokumentref), 2, 0);
    g->addWidget(Dokumentref, 2, 1, 1, 2);
    auto* text = new QVBoxLayout;
    Dokumententext = rtf_anlegen(text, QStringLiteral("Dokumententext"), 0);
    auto* tl = Beschriftung(7221, Dokumententext);
    tl->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    g->addWidget(tl, 3, 0);
    g->addLayout(text, 3, 1, 1, 2);

    auto* rechts = new QVBoxLayout;
    Anmerkung = Feld_anlegen("Anmerkung");
    rechts->addWidget(Beschriftung(7260, Anmerkung));
    rechts->addWidget(Anmerkung);
    rechts->addWidget(Bildfeld_anlegen(*this, QStringLiteral("Dokumente")), 1);
    g->addLayout(rechts, 0, 3, 4, 1);

    Dateipfad = Feld_anlegen("Dateipfad");
    Dateipfad->setProperty("Tag", QString());
    Dateipfadzeigen = new QToolButton;
    Dateipfadzeigen->setObjectName(QStringLiteral("Dateipfadzeigen"));
    Dateipfadzeigen->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Dateipfadzeigen->setToolTip(T(7263));
    dateipfadanker = Plusknopf("dateipfadanker");
    auto* pfad = new QHBoxLayout;
    pfad->addWidget(Dateipfad, 1);
    pfad->addWidget(Dateipfadzeigen);
    pfad->addWidget(dateipfadanker);
    g->addWidget(Beschriftung(7263, Dateipfad), 4, 0);
    g->addLayout(pfad, 4, 1, 1, 3);
    connect(Dateipfad, &QLineEdit::textEdited, this, [this] { Dateipfad->setProperty("Tag", QStringLiteral("Geändert")); });
    connect(Dateipfad, &QLineEdit::editingFinished, this, [this] { Dateipfad_verlassen(); });
    connect(Dateipfadzeigen, &QToolButton::clicked, this, [this] { Datei_oeffnen(); });
    connect(dateipfadanker, &QToolButton::clicked, this, [this] { Dateipfad_waehlen(); });
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    return s;
}

Satzseite* Dokumentenform::sonstigeseite()
{
    auto* s = new Feldseite;
    auto* h = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* rahmen = new QGroupBox;
    rahmen->setObjectName(QStringLiteral("Docartframe"));
    auto* rg = new QGridLayout(rahmen);
    const int kindtexte[5] = {7229, 7230, 7232, 7234, 7265};
    const int kindtipps[5] = {0, 7231, 7233, 7235, 0};
    const int formtexte[5] = {7237, 7239, 7241, 7243, 7245};
    const int formtipps[5] = {7238, 7240, 7242, 7244, 0};
    auto* arten = new QButtonGroup(this);
    auto* formen = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        Dok_Art_Opt[i] = new QRadioButton(T(kindtexte[i]));
        Dok_Art_Opt[i]->setObjectName(QStringLiteral("Dok_Art_Opt(%1)").arg(i));
        if (kindtipps[i])
            Dok_Art_Opt[i]->setToolTip(T(kindtipps[i]));
        Dok_Vor_Opt[i] = new QRadioButton(T(formtexte[i]));
        Dok_Vor_Opt[i]->setObjectName(QStringLiteral("Dok_Vor_Opt(%1)").arg(i));
        if (formtipps[i])
            Dok_Vor_Opt[i]->setToolTip(T(formtipps[i]));
        arten->addButton(Dok_Art_Opt[i], i);
        formen->addButton(Dok_Vor_Opt[i], i);
        rg->addWidget(Dok_Art_Opt[i], i, 0);
        rg->addWidget(Dok_Vor_Opt[i], i, 1);
    }
    links->addWidget(rahmen);
    Ereignis_art = new QComboBox;
    Ereignis_art->setObjectName(QStringLiteral("Ereignis_art_liste(1)"));
    Ereignisartenliste_anzeigen(Ereignis_art, Ereignisartenliste_fuellen(m_arten, 0), Ereignisbilder());
    links->addWidget(Beschriftung(7262, Ereignis_art));
    links->addWidget(Ereignis_art);
    auto* oz = new QHBoxLayout;
    Ort = Verknuepfungsfeld_anlegen(oz, *this, Verknuepfungsfeldart::Ort);
    links->addWidget(Beschriftung(1070, Ort));
    links->addLayout(oz);
    auto* nz = new QHBoxLayout;
    Notiz = Verknuepfungsfeld_anlegen(nz, *this, Verknuepfungsfeldart::Notiz);
    links->addWidget(Beschriftung(1071, Notiz));
    links->addLayout(nz);
    links->addStretch();
    h->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    Stichwortliste = stichwortliste_anlegen(rechts);
    Adressenliste = adressenliste_anlegen(rechts);
    h->addLayout(rechts, 1);
    return s;
}

void Dokumentenform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    Dokumentfilter f;
    f.nach_datum = Sortiertnachcombo && Sortiertnachcombo->currentData().toInt() == 1622;
    if (m_filterAktiv) {
        f.im_text = Filtertextwo[1]->isChecked();
        f.muster = Presse()->text();
        f.von = Presse_Datum[0]->text();
        f.bis = Presse_Datum[1]->text();
        f.ereignisart = textzahl::trim(Ereignis_art_filter->currentText()).isEmpty() ? 0 : schluesselwert(Ereignis_art_filter);
        for (int i = 0; i < 5; ++i) {
            if (f.dokart.isEmpty() && FilterDokArt[i]->isChecked())
                f.dokart = QString::fromLatin1(Dokarten[i]);
            if (f.vorlage.isEmpty() && FilterDokvor[i]->isChecked())
                f.vorlage = QString::fromLatin1(Vorlagen[i]);
        }
        f.nur_markierte = Filtermarker->isChecked();
    }
    Abfrage a = Dokumentliste_abfrage(f);
    sql = a.sql;
    werte = std::move(a.werte);
}

void Dokumentenform::filtern()
{
    QString t = Presse()->text();
    Presse()->setText(Suchmuster_bilden(t));
    m_filterAktiv = true;
    // The first row of the new list is shown.
    setSatzTag(0);
    Satzfenster::filtern();
}

void Dokumentenform::Filter_Reset()
{
    for (QLineEdit* d : Presse_Datum)
        d->setText(Programm::Leerdatum);
    Ereignis_art_filter->setCurrentIndex(0);
    Filtermarker->setChecked(false);
    m_filterAktiv = false;
    Referenzfenster::Filter_Reset();
}

qint64 Dokumentenform::neuen_satz_anlegen(db::Database&, const QString&)
{
    QString geschlecht;
    return Datensatz::neuer_Satz(this, QStringLiteral("Dokument"), geschlecht);
}

void Dokumentenform::felder_fuellen(db::Database* d, const db::Dynaset* satz)
{
    const qint64 n = satzTag();
    Dokumentname->setEnabled(satz != nullptr);
    Stichwortliste->clear();
    Adressenliste->clear();
    galerieknopf_zeigen(satz ? n : 0);
    // No option of the previous document stays selected.
    for (QRadioButton* const* reihe : std::initializer_list<QRadioButton* const*>{Dok_Art_Opt, Dok_Vor_Opt}) {
        reihe[0]->group()->setExclusive(false);
        for (int i = 0; i < 5; ++i)
            reihe[i]->setChecked(false);
        reihe[0]->group()->setExclusive(true);
    }
    Ereignis_art->setCurrentIndex(-1);
    if (!satz || !d) {
        for (QLineEdit* e : {Dokumentname, ca, Dokumentref, Anmerkung, Dateipfad})
            e->clear();
        datum_bild->setText(Programm::Leerdatum);
        Ui::RTF_laden(*Dokumententext, QString());
        Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), 0);
        Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), 0);
        Bildfeld_zeigen(*this, 0);
        Dateipfadzeigen->hide();
        return;
    }
    try {
        Dokument_reparieren(*d, n);
    } catch (const db::Error&) {
    }
    const Saetze::Dokument dok = Saetze::Dokumente::aus_zeile(*satz);
    Dokumentname->setText(dok.listentext);
    ca->setText(textzahl::trim(dok.ca));
    datum_bild->setText(Dokument_datumsbox(dok.datum, dok.datum_xx.isNull() ? Maske_unbekannt : dok.datum_xx.text()));
    Dokumentref->setText(textzahl::trim(dok.dokref));
    {
        const QSignalBlocker b(Dokumententext);
        Ui::RTF_laden(*Dokumententext, dok.text);
    }
    Anmerkung->setText(dok.anmerkung);
    Bildfeld_zeigen(*this, dok.bild);
    Dateipfad->setText(textzahl::trim(dok.dateipfad));
    Dateipfadzeigen->setVisible(!Dateipfad->text().isEmpty());
    // Kinds are keyed "I" + number; a document of kind 0 (new or imported) shows none.
    const qint64 art = dok.art.toInt();
    Ereignis_art->setCurrentIndex(art ? Ereignis_art->findData(u'I' + QString::number(art), Ereignisart_Schluesselrolle) : -1);
    for (int i = 0; i < 5; ++i) {
        Dok_Art_Opt[i]->setChecked(dok.dok_art == QLatin1String(Dokarten[i]));
        Dok_Vor_Opt[i]->setChecked(dok.vorlage == QLatin1String(Vorlagen[i]));
    }
    Verknuepfungsfeld_zeigen(*Ort, d, QStringLiteral("Ort"), dok.ort);
    Verknuepfungsfeld_zeigen(*Notiz, d, QStringLiteral("Referenz"), dok.referenz);
    try {
        Liste_fuellen(Stichwortliste, Stichwortliste_laden(*d, n, QStringLiteral("U")));
        Liste_fuellen(Adressenliste, Adressenliste_laden(*d, n, QStringLiteral("U")));
    } catch (const db::Error&) {
    }
}

void Dokumentenform::felder_lesen(Spaltenwerte& w) const
{
    Saetze::Dokument dok;
    dok.text = Dokumententext->textRTF();
    dok.listentext = textzahl::trim(Dokumentname->text()) + u' ';
    dok.dokref = textzahl::trim(Dokumentref->text()) + u' ';
    dok.marker = Satzmarker()->isChecked() ? 1 : 0;
    dok.dateipfad = textzahl::trim(Dateipfad->text()) + u' ';
    if (const auto d = Ereignis_datum_lesen(datum_bild->text())) {
        dok.datum = db::Value(d->first);
        dok.datum_xx = db::Value(d->second);
    } else {
        dok.datum = db::Value(Datum_unbekannt);
        dok.datum_xx = db::Value(Maske_unbekannt);
    }
    dok.ca = Qualifier(ca->text());
    // Without a chosen event kind the stored one stays.
    if (Ereignis_art->currentIndex() >= 0)
        dok.art = db::Value(qint64(schluesselwert(Ereignis_art)));
    dok.level = 0;
    dok.dok_art = dok.vorlage = QStringLiteral(" ");
    for (int i = 0; i < 5; ++i) {
        if (Dok_Art_Opt[i]->isChecked())
            dok.dok_art = QString::fromLatin1(Dokarten[i]);
        if (Dok_Vor_Opt[i]->isChecked())
            dok.vorlage = QString::fromLatin1(Vorlagen[i]);
    }
    dok.anmerkung = Anmerkung->text().left(255);
    dok.bild = Feld_tag(findChild<QWidget*>(QStringLiteral("Bild")));
    dok.referenz = Feld_tag(Notiz);
    dok.ort = Feld_tag(Ort);
    for (auto& spalte : Saetze::Dokumente::eingaben(dok))
        w.push_back(std::move(spalte));
}

void Dokumentenform::weitere_loeschen(db::Database& d, qint64 satz)
{
    Dokument_loeschen(d, satz);
}

void Dokumentenform::Dokumentname_verlassen()
{
    db::Database* d = kd();
    const qint64 n = satzTag();
    if (!d || n == 0 || !Dokumentname->isEnabled())
        return;
    // A title left as it was stored is not written again (an imported one keeps its blanks).
    const db::Dynaset* zeile = aktueller_satz();
    const QString titel = textzahl::trim(Dokumentname->text());
    if (zeile && textzahl::trim(Saetze::Dokumente::aus_zeile(*zeile).listentext) == titel)
        return;
    try {
        const Saetze::Melderquelle quelle(this);
        if (Dokument_benennen(*d, n, titel + u' ')) {
            Presse()->clear();
            Datenquelle_auffrischen();
        }
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
    }
}

void Dokumentenform::Dateipfad_waehlen()
{
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(7263), QStringLiteral("Alle Dateien (*.*)|*.*|Texte|*.txt;*.doc;*.rtf|Multimedia|*.wav;*.avi;*.mid"),
                         Dateipfad->text(), false);
    if (!datei)
        return;
    Dateipfad->setText(textzahl::trim(*datei));
    Dateipfadzeigen->setVisible(!Dateipfad->text().isEmpty());
}

void Dokumentenform::Dateipfad_verlassen()
{
    if (Dateipfad->property("Tag").toString().isEmpty())
        return;
    switch (Dateipfad_pruefen(Dateipfad->text())) {
    case Pfadbefund::Platzhalter: Ui::ask(T(7225), Ui::OK, Ui::Stopp, Programm::zustand().titel); break;
    case Pfadbefund::Fehlt: Ui::ask(T(7264), Ui::OK, Ui::Stopp, Programm::zustand().titel); break;
    default: break;
    }
}

void Dokumentenform::Datei_oeffnen()
{
    const QString pfad = textzahl::trim(Dateipfad->text());
    if (Dateipfad_pruefen(pfad) != Pfadbefund::Vorhanden) {
        Ui::ask(T(7264), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    // A program or launcher runs only when the user agrees: the path may come from elsewhere.
    if (Ausfuehrbare_Datei(pfad) &&
        Ui::ask(T(21101) + QStringLiteral("\n") + pfad, Ui::JaNein, Ui::Warnung, Programm::zustand().titel, 2) != Ui::ErgJa)
        return;
    Dateienmodul::Datei_oeffnen_mit(pfad);
}

}  // namespace ZIVIR1
