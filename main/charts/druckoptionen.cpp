#include "druckoptionen.h"

#include "base/dateienmodul.h"
#include "main/druck/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Flowchart {

namespace {
QString text(int n)
{
    return Sprachemodul::Text_holen(n);
}
QString abschnitt(const QString& fenster)
{
    return fenster + QStringLiteral("_Drucken");
}
bool an(const QString& a, const char* k)
{
    return textzahl::val(INI::lesen(a, QLatin1String(k), QStringLiteral("0"))) != 0;
}
QString zahl(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

Druckoptionen druckoptionen_lesen(const QString& fenster)
{
    const QString a = abschnitt(fenster);
    Druckoptionen o;
    o.titel = std::clamp(textzahl::cint(textzahl::val(INI::lesen(a, QStringLiteral("Titel"), QStringLiteral("0")))), 0, 4);
    o.rahmen = an(a, "Rahmen");
    o.hintergrundfarbe = an(a, "Hintergrundfarbe");
    o.hintergrundbild = an(a, "Hintergrundbild");
    return o;
}

void druckoptionen_schreiben(const QString& fenster, const Druckoptionen& o)
{
    const QString a = abschnitt(fenster);
    INI::schreiben(a, "Titel", QString::number(o.titel));
    INI::schreiben(a, "Rahmen", zahl(o.rahmen));
    INI::schreiben(a, "Hintergrundfarbe", zahl(o.hintergrundfarbe));
    INI::schreiben(a, "Hintergrundbild", zahl(o.hintergrundbild));
}

fc::PrintSettings& letzte_druckeinstellungen()
{
    static fc::PrintSettings s;
    return s;
}

fc::PrintSettings druckeinstellungen(const Druckoptionen& o)
{
    fc::PrintSettings s;
    s.docName = o.dokument;
    s.pageLabel = o.seiten;
    s.header = fc::headerFormat(o.titel);
    s.frame = o.rahmen;
    s.render.background = o.hintergrundfarbe;
    s.render.backgroundPicture = o.hintergrundbild;
    s.render.pictures = o.bilder;
    s.render.gradients = o.farbverlauf;
    s.render.shadows = o.schatten;
    return s;
}

bool vorschau_verlangt()
{
    return INI::lesen(QStringLiteral("Stammbaumform_Drucken"), QStringLiteral("Vorschau"), QStringLiteral("0")) == u"1";
}

void vorschau_beschriften(QPrintPreviewDialog& vorschau, bool galerie)
{
    vorschau.setWindowTitle(text(5310) + QStringLiteral(" - ") + text(galerie ? 5302 : 5301));
    struct Beschriftung {
        const char* quelle;
        int nummer;
    };
    const Beschriftung liste[] = {{"Print", 5311},     {"Page setup", 5312}, {"Previous page", 5313},
                                  {"Next page", 5314}, {"Zoom in", 5315},    {"Zoom out", 5316}};
    const QList<QAction*> aktionen = vorschau.findChildren<QAction*>();
    for (const Beschriftung& b : liste) {
        const QString qt = QCoreApplication::translate("QPrintPreviewDialog", b.quelle);
        for (QAction* a : aktionen)
            if (a->text() == qt) {
                a->setText(text(b.nummer));
                a->setToolTip(b.nummer == 5311 ? text(4042) : text(b.nummer));
            }
    }
    if (QToolBar* leiste = vorschau.findChild<QToolBar*>();
        leiste && !vorschau.findChild<QAction*>(QStringLiteral("schliessen"))) {
        leiste->addSeparator();
        QAction* schliessen = leiste->addAction(text(5317));
        schliessen->setObjectName(QStringLiteral("schliessen"));
        QObject::connect(schliessen, &QAction::triggered, &vorschau, &QDialog::reject);
    }
}

bool als_pdf_drucken(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent)
{
    if (!chart)
        return false;
    const QString titel = Programm::zustand().titel;
    if (!fc::geometryFinite(*chart)) {
        Ui::ask(text(26700), Ui::OK, Ui::Stopp, titel);
        return false;
    }
    if (Ui::ask(text(1009) + QStringLiteral("\n\n") + text(26702), Ui::JaNein, Ui::Information, titel) != Ui::ErgJa)
        return false;
    const auto datei = Ui::speichernWaehlen(parent, text(5310), QStringLiteral("PDF (*.pdf)|*.pdf"),
                                            Dateienmodul::Programmordner(), QStringLiteral("*.pdf"));
    if (!datei || datei->trimmed().isEmpty())
        return false;
    const QString name = datei->trimmed();
    QString fehler;
    if (fc::printChartPdf(*chart, name, s, &fehler))
        return true;
    Ui::ask(text(26701) + name, Ui::OK, Ui::Stopp, titel);
    return false;
}

bool druckvorschau_zeigen(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent, bool galerie)
{
    if (!chart)
        return false;
    if (!Druckermodul::Drucker_vorhanden())
        return als_pdf_drucken(chart, s, parent);
    if (!fc::geometryFinite(*chart)) {
        Ui::ask(text(26700), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return false;
    }
    QPrinter drucker(QPrinter::HighResolution);
    QPrintPreviewDialog vorschau(&drucker, parent);
    vorschau_beschriften(vorschau, galerie);
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                     [&](QPrinter* p) { fc::printChart(*chart, *p, s); });
    vorschau.exec();
    return true;
}

Druckoptionenform::Druckoptionenform(Aufrufer* fenster, bool galerie, QWidget* parent)
    : QDialog(parent), fenster_(fenster), galerie_(galerie)
{
    setWindowTitle(text(4780));
    auto* alles = new QVBoxLayout(this);
    titel_bauen(*alles);
    schalter_bauen(*alles);
    cmdOK = new QPushButton(text(7321), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(text(4796));
    cmdCancel = new QPushButton(text(57), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));

    const QString name = galerie ? QStringLiteral("Galerieform") : QStringLiteral("Stammbaumform");
    optionen_zeigen(druckoptionen_lesen(name));
    if (!galerie)
        INI::schreiben(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("0"));
    verbinden(name);
}

void Druckoptionenform::titel_bauen(QVBoxLayout& alles)
{
    // The header layout, the document title and the page label.
    Titelformatierung = new QComboBox(this);
    Titelformatierung->setObjectName(QStringLiteral("Titelformatierung"));
    Titelformatierung->setToolTip(text(4781));
    alles.addWidget(Titelformatierung);
    for (int i = 0; i < 2; ++i) {
        Titel[i] = new QLineEdit(i == 0 ? QString() : QStringLiteral("Seiten:"), this);
        Titel[i]->setObjectName(QStringLiteral("Titel(%1)").arg(i));
        Titel[i]->setToolTip(text(4782 + i));
        alles.addWidget(Titel[i]);
    }
}

void Druckoptionenform::schalter_bauen(QVBoxLayout& alles)
{
    struct Schalter {
        QCheckBox** feld;
        const char* name;
        int text;
    };
    const Schalter schalter[] = {{&Rahmendrucken, "Rahmendrucken", 4784},     {&Hintergrundfarbe, "Hintergrundfarbe", 4786},
                                 {&Hintergrundbild, "Hintergrundbild", 4788}, {&Bilder, "Bilder", 4790},
                                 {&Fuellfarben, "Fuellfarben", 4792},         {&Schattendrucken, "Schattendrucken", 4794}};
    for (const Schalter& s : schalter) {
        *s.feld = new QCheckBox(text(s.text), this);
        (*s.feld)->setObjectName(QLatin1String(s.name));
        alles.addWidget(*s.feld);
    }
    // Pictures, fills and shadows have no keys and start on.
    for (QCheckBox* c : {Bilder, Fuellfarben, Schattendrucken})
        c->setChecked(true);
}

void Druckoptionenform::optionen_zeigen(const Druckoptionen& o)
{
    Rahmendrucken->setChecked(o.rahmen);
    Hintergrundfarbe->setChecked(o.hintergrundfarbe);
    Hintergrundbild->setChecked(o.hintergrundbild);
    Titel[0]->setText(fenster_ ? fenster_->Titel() : QString());
    // texts 1200-1204 hold the chart dialog's German entries and their translations
    for (int i = 0; i < 5; ++i)
        Titelformatierung->addItem(text(1200 + i));
    Titelformatierung->setCurrentIndex(o.titel);
    titelwahl();
}

void Druckoptionenform::verbinden(const QString& name)
{
    connect(Titelformatierung, &QComboBox::currentIndexChanged, this, &Druckoptionenform::titelwahl);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this, name] {
        const Druckoptionen o = optionen();
        druckoptionen_schreiben(name, o);
        einstellungen_ = druckeinstellungen(o);
        // a gallery page is one sheet
        einstellungen_.onePage = galerie_;
        letzte_druckeinstellungen() = einstellungen_;
        if (fenster_ && fenster_->FC())
            fenster_->FC()->clearSelection();
        if (!galerie_)
            INI::schreiben(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("1"));
        accept();
    });
}

void Druckoptionenform::titelwahl()
{
    const int i = Titelformatierung->currentIndex();
    Titel[0]->setEnabled(i != 0);
    Titel[1]->setEnabled(i > 1);
}

Druckoptionen Druckoptionenform::optionen() const
{
    Druckoptionen o;
    o.titel = std::max(0, Titelformatierung->currentIndex());
    o.dokument = Titel[0]->text();
    o.seiten = Titel[1]->text();
    o.rahmen = Rahmendrucken->isChecked();
    o.hintergrundfarbe = Hintergrundfarbe->isChecked();
    o.hintergrundbild = Hintergrundbild->isChecked();
    o.bilder = Bilder->isChecked();
    o.farbverlauf = Fuellfarben->isChecked();
    o.schatten = Schattendrucken->isChecked();
    return o;
}

Stammbaumuebersichtform::Stammbaumuebersichtform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setWindowTitle(text(4710));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (fc::ChartView* ansicht = fenster ? fenster->Ansicht() : nullptr)
        l->addWidget(new fc::Overview(ansicht, this));
    resize(300, 200);
    Ui::Fenster_oben_halten(this, -1, -1);
    if (fenster_) {
        // beside the side bar and below the top bar of the calling window
        QWidget* seite = fenster_->CoolFrame(1);
        QWidget* oben = fenster_->CoolFrame(0);
        QWidget* bezug = seite ? seite->window() : oben ? oben->window() : nullptr;
        if (bezug) {
            const QPoint ecke = bezug->mapToGlobal(QPoint(0, 0));
            move(ecke.x() + (seite ? seite->width() : 0) + Ui::twipsZuPixel(1500),
                 ecke.y() + (oben ? oben->height() : 0) + Ui::twipsZuPixel(1400));
        }
        fenster_->Uebersicht(true);
        offen_ = true;
    }
    connect(this, &QDialog::finished, this, [this] {
        if (offen_ && fenster_)
            fenster_->Uebersicht(false);
        offen_ = false;
    });
}

Stammbaumuebersichtform::~Stammbaumuebersichtform()
{
    if (offen_ && fenster_)
        fenster_->Uebersicht(false);
}

}  // namespace Flowchart
