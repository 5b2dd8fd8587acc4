#include "optionenform.h"

#include "galerie.h"

#include "stammbaum.h"
#include "stil.h"
#include "tafelformen.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "db/db.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;
QString lesen(const QString& a, const char* k, const char* v)
{
    return INI::lesen(a, QStringLiteral("STANDART") + QLatin1String(k), QLatin1String(v));
}
void schreiben(const QString& a, const char* k, const QString& w)
{
    INI::schreiben(a, QStringLiteral("STANDART") + QLatin1String(k), w);
}
int zahl(const QString& a, const char* k, const char* v)
{
    return textzahl::ganz(textzahl::val(lesen(a, k, v)));
}
QString janein(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QSlider* regler(int von, int bis, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(QLatin1String(name));
    s->setRange(von, bis);
    s->setMinimumWidth(160);
    return s;
}

QCheckBox* ankreuzfeld(const QString& text, const char* name, bool an)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    c->setChecked(an);
    return c;
}

}  // namespace

Diagrammoptionen optionen_lesen(const QString& a)
{
    Diagrammoptionen o;
    o.rasterfarbe = farbe_lesen(lesen(a, "_Rasterfarbe", "&H00968C8C&"));
    o.rasterlinien = zahl(a, "_Rasterlinien", "0") != 0;
    o.rasterausrichten = zahl(a, "_Rasterausrichten", "1") != 0;
    o.elementesnap = zahl(a, "_Elementesnap", "1") != 0;
    o.snapdistanz = zahl(a, "_Elementesnapdistance", "10");
    o.tooltips = zahl(a, "_Tooltipszeigen", "1") != 0;
    o.undo = zahl(a, "_Undo", "100");
    o.schattenfarbe = farbe_lesen(lesen(a, "_Schattenfarbe", "&H008C6E6E&"));
    o.kreuzung = zahl(a, "_LinienKreuzung", "1");
    o.radius = zahl(a, "_LinienKreuzungradius", "5");
    return o;
}

void optionen_schreiben(const QString& a, const Diagrammoptionen& o, const QColor& hintergrundfarbe,
                        const QString& hintergrundbild)
{
    schreiben(a, "_Rasterfarbe", farbe_text(o.rasterfarbe));
    schreiben(a, "_Rasterausrichten", janein(o.rasterausrichten));
    schreiben(a, "_Rasterlinien", janein(o.rasterlinien));
    schreiben(a, "_Elementesnap", janein(o.elementesnap));
    schreiben(a, "_Elementesnapdistance", QString::number(o.snapdistanz));
    schreiben(a, "_Tooltipszeigen", janein(o.tooltips));
    schreiben(a, "_Undo", QString::number(o.undo));
    schreiben(a, "_Hintergrundfarbe", farbe_text(hintergrundfarbe));
    schreiben(a, "_Hintergrundbild", hintergrundbild);
    schreiben(a, "_Schattenfarbe", farbe_text(o.schattenfarbe));
    schreiben(a, "_LinienKreuzung", QString::number(o.kreuzung));
    schreiben(a, "_LinienKreuzungradius", QString::number(o.radius));
}

int autoroute_zustand(const fc::Chart& chart)
{
    int an = 0;
    for (const fc::Line* l : chart.lines())
        an += l->autoRoute ? 1 : 0;
    if (an == 0)
        return 0;
    return an == int(chart.lines().size()) ? 1 : 2;
}

QString bildpfad_speichern(const QString& pfad)
{
    return pfad.trimmed() + QLatin1Char(' ');
}

QString hintergrundbild_start(const QString& gespeichert, const QString& ordner, bool galerie)
{
    const QString unter = ordner + (galerie ? QStringLiteral("/bmp/galerie") : QStringLiteral("/bmp/baum"));
    QString start = gespeichert.trimmed();
    if (!start.isEmpty() && !QFileInfo(start).isFile()) {
        const QString gefunden = sys::findCaseInsensitive(unter, sys::fileNamePart(start));
        start = gefunden.isEmpty() ? QString() : gefunden;
    }
    if (start.isEmpty())
        start = unter + QStringLiteral("/*.*");
    return start;
}

int bildposition_index(int picturePos)
{
    const int i = picturePos - 4096;
    return i >= 0 && i <= 11 ? i : 0;
}

Optionen_bildseite::Optionen_bildseite(const Diagrammoptionen& o, QWidget* parent) : QWidget(parent)
{
    auto* v0 = new QVBoxLayout(this);
    auto* bildrahmen = new QGroupBox(T(121));
    auto* b0 = new QHBoxLayout(bildrahmen);
    FC_Bild = new QLabel;
    FC_Bild->setObjectName(QStringLiteral("FC_Bild"));
    FC_Bild->setFixedSize(150, 110);
    FC_Bild->setFrameShape(QFrame::StyledPanel);
    FC_Bild->setAlignment(Qt::AlignCenter);
    b0->addWidget(FC_Bild);
    auto* knoepfe = new QVBoxLayout;
    const int tipps[2] = {910, 4643};
    const QStyle::StandardPixmap bilder[2] = {QStyle::SP_DirOpenIcon, QStyle::SP_DialogDiscardButton};
    for (int i = 0; i < 2; ++i) {
        Hintergrundgrafik[i] = new QToolButton;
        Hintergrundgrafik[i]->setObjectName(QStringLiteral("Hintergrundgrafik(%1)").arg(i));
        Hintergrundgrafik[i]->setIcon(style()->standardIcon(bilder[i]));
        Hintergrundgrafik[i]->setToolTip(T(tipps[i]));
        knoepfe->addWidget(Hintergrundgrafik[i]);
        connect(Hintergrundgrafik[i], &QToolButton::clicked, this, [this, i] { emit grafik(i); });
    }
    Wasserzeichen_Position = new QComboBox;
    Wasserzeichen_Position->setObjectName(QStringLiteral("Wasserzeichen_Position"));
    knoepfe->addWidget(Wasserzeichen_Position);
    knoepfe->addStretch();
    b0->addLayout(knoepfe, 1);
    v0->addWidget(bildrahmen);
    Farbenframe = new QGroupBox(T(4644));
    Farbenframe->setObjectName(QStringLiteral("Farbenframe"));
    auto* ff = new QFormLayout(Farbenframe);
    Tafelhintergrund[0] = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(0)"), Qt::white);
    Tafelhintergrund[1] = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(1)"), o.schattenfarbe);
    ff->addRow(ZIVIR1::Beschriftung(4862, Tafelhintergrund[0]), Tafelhintergrund[0]);
    ff->addRow(ZIVIR1::Beschriftung(4641, Tafelhintergrund[1]), Tafelhintergrund[1]);
    v0->addWidget(Farbenframe);
    v0->addStretch();
}

void Optionen_bildseite::bild_zeigen(const QImage& bild)
{
    bild_ = bild;
    FC_Bild->setPixmap(bild.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(bild.scaled(FC_Bild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void Optionen_bildseite::positionen_fuellen(int index)
{
    Wasserzeichen_Position->addItems(textliste(4650, 4661, [](int n) { return T(n); }));
    Wasserzeichen_Position->setCurrentIndex(index);
}

int Optionen_bildseite::position() const
{
    return Wasserzeichen_Position->currentIndex();
}

void Optionen_bildseite::fuer_galerie()
{
    Wasserzeichen_Position->hide();
    Hintergrundgrafik[1]->hide();
    Farbenframe->hide();
}

QColor Optionen_bildseite::farbe(int i) const
{
    return Tafelhintergrund[size_t(i)]->farbe();
}

void Optionen_bildseite::setFarbe(int i, const QColor& c)
{
    Tafelhintergrund[size_t(i)]->setFarbe(c);
}

Optionen_rasterseite::Optionen_rasterseite(const Diagrammoptionen& o, int rasterweite, QWidget* parent) : QWidget(parent)
{
    auto* f1 = new QFormLayout(this);
    Rasterweite = regler(5, 50, "Rasterweite");
    Rasterweite->setValue(rasterweite);
    f1->addRow(ZIVIR1::Beschriftung(4622, Rasterweite), regler_mit_wert(Rasterweite));
    auto* rasterrahmen = new QGroupBox(T(4644));
    auto* fr = new QFormLayout(rasterrahmen);
    Rasterfarbe = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(2)"), o.rasterfarbe);
    fr->addRow(ZIVIR1::Beschriftung(4620, Rasterfarbe), Rasterfarbe);
    f1->addRow(rasterrahmen);
    Rasterlinien = ankreuzfeld(T(4623), "Rasterlinien", o.rasterlinien);
    Rasterausrichten = ankreuzfeld(T(4624), "Rasterausrichten", o.rasterausrichten);
    Elementesnap = ankreuzfeld(T(4633), "Elementesnap", o.elementesnap);
    elementesnapdistance = regler(0, 50, "elementesnapdistance");
    elementesnapdistance->setToolTip(T(4632));
    elementesnapdistance->setValue(o.snapdistanz);
    f1->addRow(Rasterlinien);
    f1->addRow(Rasterausrichten);
    auto* snap = new QHBoxLayout;
    snap->addWidget(Elementesnap);
    snap->addLayout(regler_mit_wert(elementesnapdistance), 1);
    f1->addRow(snap);
}

int Optionen_rasterseite::rasterweite() const
{
    return Rasterweite->value();
}

QColor Optionen_rasterseite::rasterfarbe() const
{
    return Rasterfarbe->farbe();
}

void Optionen_rasterseite::lesen(Diagrammoptionen& o) const
{
    o.rasterfarbe = Rasterfarbe->farbe();
    o.rasterlinien = Rasterlinien->isChecked();
    o.rasterausrichten = Rasterausrichten->isChecked();
    o.elementesnap = Elementesnap->isChecked();
    o.snapdistanz = elementesnapdistance->value();
}

Optionen_anzeigeseite::Optionen_anzeigeseite(const Diagrammoptionen& o, QWidget* parent) : QWidget(parent)
{
    auto* f2 = new QFormLayout(this);
    Tooltipsja = ankreuzfeld(T(4631), "Tooltipsja", o.tooltips);
    f2->addRow(Tooltipsja);
    maxundo = regler(0, 500, "maxundo");
    maxundo->setValue(o.undo);
    f2->addRow(ZIVIR1::Beschriftung(4630, maxundo), regler_mit_wert(maxundo));
}

void Optionen_anzeigeseite::lesen(Diagrammoptionen& o) const
{
    o.tooltips = Tooltipsja->isChecked();
    o.undo = maxundo->value();
}

Optionen_kreuzungsseite::Optionen_kreuzungsseite(const Diagrammoptionen& o, int autoroute, QWidget* parent) : QWidget(parent)
{
    auto* f3 = new QFormLayout(this);
    Linienkreuzung = new QComboBox;
    Linienkreuzung->setObjectName(QStringLiteral("Linienkreuzung"));
    Linienkreuzung->addItems({T(25111), T(25112), T(25113)});
    Linienkreuzung->setToolTip(T(4672));
    Linienkreuzung->setCurrentIndex(std::clamp(o.kreuzung, 0, 2));
    f3->addRow(ZIVIR1::Beschriftung(36, Linienkreuzung), Linienkreuzung);
    Brueckenradius = regler(1, 30, "Brueckenradius");
    Brueckenradius->setValue(o.radius);
    f3->addRow(ZIVIR1::Beschriftung(4673, Brueckenradius), regler_mit_wert(Brueckenradius));
    Autoroute_moeglich = new QCheckBox(T(4625));
    Autoroute_moeglich->setObjectName(QStringLiteral("Autoroute_moeglich"));
    Autoroute_moeglich->setTristate(true);
    Autoroute_moeglich->setCheckState(autoroute == 1 ? Qt::Checked : autoroute == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    Autoroute_moeglich->setProperty("Tag", autoroute);
    f3->addRow(Autoroute_moeglich);
}

void Optionen_kreuzungsseite::lesen(Diagrammoptionen& o) const
{
    o.kreuzung = Linienkreuzung->currentIndex();
    o.radius = Brueckenradius->value();
}

FC_Optionenform::FC_Optionenform(Aufrufer* fenster, QWidget* parent)
    : QDialog(parent), fenster_(fenster), galerie_(fenster && fenster->Name() != u"Stammbaumform")
{
    setObjectName(QStringLiteral("FC_Optionenform"));
    setWindowTitle(T(4602));
    fc::Chart* chart = fenster_ ? fenster_->FC() : nullptr;
    const Diagrammoptionen o = optionen_lesen(fenster_ ? fenster_->Name() : QString());
    bildseite_ = new Optionen_bildseite(o);
    rasterseite_ = new Optionen_rasterseite(o, chart ? chart->options.gridSize : 10);
    anzeigeseite_ = new Optionen_anzeigeseite(o);
    kreuzungsseite_ = new Optionen_kreuzungsseite(o, chart ? autoroute_zustand(*chart) : 0);
    connect(bildseite_, &Optionen_bildseite::grafik, this, &FC_Optionenform::hintergrundgrafik);

    TabStrip = new QTabWidget;
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->addTab(bildseite_, T(4862));
    TabStrip->addTab(rasterseite_, T(4620));
    TabStrip->addTab(anzeigeseite_, T(4613));
    // a gallery shows no crossings; its page stays hidden, so OK writes the kept values back
    if (!galerie_) {
        TabStrip->addTab(kreuzungsseite_, T(36));
    } else {
        kreuzungsseite_->setParent(this);
        kreuzungsseite_->hide();
    }

    cmdOK = new QPushButton(T(56));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(T(57));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* alles = new QVBoxLayout(this);
    alles->addWidget(TabStrip, 1);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));
    connect(cmdOK, &QPushButton::clicked, this, &FC_Optionenform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    hintergrund_laden();
}

void FC_Optionenform::hintergrund_laden()
{
    db::Database* d = fenster_ ? fenster_->Datenbank() : nullptr;
    fc::Chart* chart = fenster_ ? fenster_->FC() : nullptr;
    const qint64 satz = fenster_ ? fenster_->Satz() : 0;
    if (galerie_) {
        if (d) {
            if (const auto bild = Saetze::Diagramme::galerie_hintergrundbild(*d, satz))
                Hintergrundbild = *bild;
        }
        bildseite_->fuer_galerie();
        if (chart)
            if (const fc::Box* b = chart->FindBox(0))
                bildseite_->bild_zeigen(b->picture);
        return;
    }
    if (d) {
        if (const auto h = Saetze::Diagramme::baum_hintergrund(*d, satz)) {
            // the colour the chart shows; the row's colour only stands in without a chart (a
            // new row holds a colour of the wizard's that the chart never showed)
            if (chart)
                bildseite_->setFarbe(0, chart->backColor);
            else if (!h->farbe.isNull())
                bildseite_->setFarbe(0, farbe_lesen(h->farbe.text()));
            if (!h->bild.isNull())
                Hintergrundbild = h->bild.text();
        }
    }
    bildseite_->positionen_fuellen(chart ? bildposition_index(chart->picturePos) : 0);
    if (chart)
        bildseite_->bild_zeigen(chart->backgroundPicture);
}

QColor FC_Optionenform::farbe(int i) const
{
    return i == 2 ? rasterseite_->rasterfarbe() : bildseite_->farbe(i);
}

void FC_Optionenform::hintergrundgrafik(int i)
{
    QString pfad;
    if (i == 1) {
        Hintergrundbild.clear();
    } else {
        const QString start = hintergrundbild_start(Hintergrundbild, Dateienmodul::Programmordner(), galerie_);
        const auto gewaehlt =
            Ui::dateiWaehlen(T(910),
                             T(25115) + QStringLiteral("|*.wmf;*.bmp;*.jpg;*.gif;*.png;*.svg|WMF (*.wmf)|*.wmf|JPG (*.jpg)|*.jpg|"
                                                       "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png"),
                             start.trimmed(), false);
        if (!gewaehlt)
            return;
        pfad = gewaehlt->trimmed();
        Hintergrundbild = !QFileInfo(pfad).isFile() || pfad.contains(QLatin1Char('*')) ? QString() : pfad;
    }
    bildseite_->bild_zeigen(pfad.isEmpty() ? QImage() : QImage(pfad));
}

void FC_Optionenform::ok()
{
    if (!fenster_) {
        reject();
        return;
    }
    const QString a = fenster_->Name();
    fc::Chart* chart = fenster_->FC();
    db::Database* d = fenster_->Datenbank();
    const qint64 satz = fenster_->Satz();
    fenster_->Neu_laden_markieren();
    if (chart)
        chart->options.gridSize = rasterseite_->rasterweite();
    Diagrammoptionen o;
    rasterseite_->lesen(o);
    anzeigeseite_->lesen(o);
    kreuzungsseite_->lesen(o);
    o.schattenfarbe = bildseite_->farbe(1);
    optionen_schreiben(a, o, bildseite_->farbe(0), Hintergrundbild);
    const QString pfad = Hintergrundbild.trimmed();
    if (!galerie_) {
        if (d)
            Saetze::Diagramme::baum_hintergrund_setzen(
                *d, satz, textzahl::ganz64(textzahl::val(farbe_text(bildseite_->farbe(0)))), bildpfad_speichern(pfad));
        if (chart) {
            chart->picturePos = bildseite_->position() + 4096;
            chart->backgroundPicture = bildseite_->bild();
            chart->backgroundPath = pfad;
        }
    } else {
        if (d)
            Saetze::Diagramme::galerie_hintergrundbild_setzen(*d, satz, bildpfad_speichern(pfad));
        if (chart)
            if (fc::Box* b = chart->FindBox(0)) {
                b->userString = pfad;
                b->picture = QImage();
                b->picturePath.clear();
                // a stored name is looked up in the shipped folder as on loading the page
                if (!pfad.isEmpty())
                    seitenbox_pruefen(*chart, pfad);
                b->update();
            }
        fenster_->Hintergrund_angepasst();
    }
    if (chart)
        diagrammoptionen_anwenden(chart, a, QStringLiteral("STANDART"));
    fenster_->Geaendert();
    accept();
}

void FC_Optionenform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

void Optionenform_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_Optionenform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return aufrufendes_fenster() ? new FC_Optionenform(aufrufendes_fenster()) : nullptr;
    });
}

}  // namespace Flowchart
