#include "druckoptionen.h"

#include "main/core/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {
QString text(int n) { return Sprachemodul::Text_holen(n); }
QString abschnitt(const QString& fenster) { return fenster + QStringLiteral("_Drucken"); }
bool an(const QString& a, const char* k) {
    return vb::val(INI::ini_lesen(Programm::programmIni(), a, QLatin1String(k), QStringLiteral("0"))) != 0;
}
void setzen(const QString& a, const char* k, const QString& v) { INI::ini_schreiben(Programm::programmIni(), a, QLatin1String(k), v); }
QString zahl(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

Druckoptionen druckoptionen_lesen(const QString& fenster) {
    const QString a = abschnitt(fenster);
    Druckoptionen o;
    o.titel = std::clamp(vb::cint(vb::val(INI::ini_lesen(Programm::programmIni(), a, QStringLiteral("Titel"), QStringLiteral("0")))), 0, 4);
    o.rahmen = an(a, "Rahmen");
    o.hintergrundfarbe = an(a, "Hintergrundfarbe");
    o.hintergrundbild = an(a, "Hintergrundbild");
    return o;
}

void druckoptionen_schreiben(const QString& fenster, const Druckoptionen& o) {
    const QString a = abschnitt(fenster);
    setzen(a, "Titel", QString::number(o.titel));
    setzen(a, "Rahmen", zahl(o.rahmen));
    setzen(a, "Hintergrundfarbe", zahl(o.hintergrundfarbe));
    setzen(a, "Hintergrundbild", zahl(o.hintergrundbild));
}

fc::PrintSettings druckeinstellungen(const Druckoptionen& o) {
    fc::PrintSettings s;
    s.docName = o.dokument;
    s.pageLabel = o.seiten;
    s.header = fc::headerFormat(o.titel);
    s.render.frame = o.rahmen;
    s.render.background = o.hintergrundfarbe;
    s.render.backgroundPicture = o.hintergrundbild;
    s.render.pictures = o.bilder;
    s.render.gradients = o.farbverlauf;
    s.render.shadows = o.schatten;
    return s;
}

bool vorschau_verlangt() {
    return INI::ini_lesen(Programm::programmIni(), QStringLiteral("Stammbaumform_Drucken"), QStringLiteral("Vorschau"),
                          QStringLiteral("0")) == u"1";
}

bool druckvorschau_zeigen(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent) {
    if (!chart || !Druckermodul::Drucker_vorhanden()) return false;
    QPrinter drucker(QPrinter::HighResolution);
    QPrintPreviewDialog vorschau(&drucker, parent);
    vorschau.setWindowTitle(text(4042));
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                     [&](QPrinter* p) { fc::printChart(*chart, *p, s); });
    vorschau.exec();
    return true;
}

Druckoptionenform::Druckoptionenform(Aufrufer* fenster, bool galerie, QWidget* parent)
    : QDialog(parent), fenster_(fenster), galerie_(galerie) {
    setWindowTitle(text(4780));
    Titelformatierung = new QComboBox(this);
    Titelformatierung->setToolTip(text(4781));
    Titel[0] = new QLineEdit(this);
    Titel[0]->setToolTip(text(4782));
    Titel[1] = new QLineEdit(QStringLiteral("Seiten:"), this);
    Titel[1]->setToolTip(text(4783));
    Rahmendrucken = new QCheckBox(text(4784), this);
    Hintergrundfarbe = new QCheckBox(text(4786), this);
    Hintergrundbild = new QCheckBox(text(4788), this);
    Bilder = new QCheckBox(text(4790), this);
    Fuellfarben = new QCheckBox(text(4792), this);
    Schattendrucken = new QCheckBox(text(4794), this);
    for (QCheckBox* c : {Bilder, Fuellfarben, Schattendrucken}) c->setChecked(true);
    cmdOK = new QPushButton(text(7321), this);
    cmdOK->setToolTip(text(4796));
    cmdCancel = new QPushButton(text(57), this);

    auto* alles = new QVBoxLayout(this);
    alles->addWidget(Titelformatierung);
    alles->addWidget(Titel[0]);
    alles->addWidget(Titel[1]);
    for (QCheckBox* c : {Rahmendrucken, Hintergrundfarbe, Hintergrundbild, Bilder, Fuellfarben, Schattendrucken})
        alles->addWidget(c);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));

    const QString name = galerie ? QStringLiteral("Galerieform") : QStringLiteral("Stammbaumform");
    const Druckoptionen o = druckoptionen_lesen(name);
    Rahmendrucken->setChecked(o.rahmen);
    Hintergrundfarbe->setChecked(o.hintergrundfarbe);
    Hintergrundbild->setChecked(o.hintergrundbild);
    Titel[0]->setText(fenster ? fenster->Titel() : QString());
    // texts 1200-1204 hold the chart dialog's German entries and their translations
    for (int i = 0; i < 5; ++i) Titelformatierung->addItem(text(1200 + i));
    if (!galerie) setzen(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("0"));
    Titelformatierung->setCurrentIndex(o.titel);
    titelwahl();
    connect(Titelformatierung, &QComboBox::currentIndexChanged, this, &Druckoptionenform::titelwahl);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this, name] {
        const Druckoptionen o = optionen();
        druckoptionen_schreiben(name, o);
        einstellungen = druckeinstellungen(o);
        if (fenster_ && fenster_->FC()) fenster_->FC()->clearSelection();
        if (!galerie_) setzen(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("1"));
        accept();
    });
}

void Druckoptionenform::titelwahl() {
    const int i = Titelformatierung->currentIndex();
    Titel[0]->setEnabled(i != 0);
    Titel[1]->setEnabled(i > 1);
}

Druckoptionen Druckoptionenform::optionen() const {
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

Stammbaumuebersichtform::Stammbaumuebersichtform(fc::ChartView* ansicht, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(4710));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (ansicht) l->addWidget(new fc::Overview(ansicht, this));
    resize(300, 200);
}

}  // namespace Flowchart
