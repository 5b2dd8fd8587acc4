#include "linienform.h"

#include "stil.h"
#include "tafelformen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

QSlider* regler(int von, int bis, const QString& name, int wert)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(von, bis);
    s->setMinimumWidth(140);
    s->setValue(wert);
    return s;
}

QPushButton* knopf(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

Segmentgrenzen segmentgrenzen(int form)
{
    switch (form) {
    case 1: return {1, 1};
    case 2: return {3, 2};
    default: return {3, 1};
    }
}

int segmente_passend(int form, int wert)
{
    const Segmentgrenzen g = segmentgrenzen(form);
    int v = std::clamp(wert, g.minimum, 20);
    if (form == 2 && v % 2 == 0)
        v = v - 1 < g.minimum ? v + 1 : v - 1;
    return v;
}

int symbol_von_knopf(int knopf)
{
    const int s = knopf - 1;
    return s < 0 || s > 16 ? 0 : s;
}

QIcon symbolbild(int art)
{
    QPixmap p(24, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(Qt::black, 1.2));
    if (art == 0) {
        m.drawLine(QPointF(2, 8), QPointF(22, 8));
    } else {
        m.drawLine(QPointF(2, 8), QPointF(19, 8));
        fc::paintSymbol(&m, art, 9, QPointF(21, 8), QPointF(1, 0), Qt::black, QColor(0, 0, 255));
    }
    return QIcon(p);
}

Linien_formseite::Linien_formseite(QWidget* parent) : QWidget(parent)
{
    auto* f0 = new QFormLayout(this);
    Linienform = new QComboBox;
    Linienform->setObjectName(QStringLiteral("Linienform"));
    Linienform->addItems({T(25106), T(25107), T(25108)});
    Linienform->setToolTip(T(4954));
    f0->addRow(T(4954), Linienform);
    Linienart = new QComboBox;
    Linienart->setObjectName(QStringLiteral("Linienart"));
    Linienart->addItems({T(25109), QStringLiteral("------"), QStringLiteral("......"), QStringLiteral("-.-.-."),
                         QStringLiteral("-..-.."), T(25110)});
    Linienart->setToolTip(T(4954));
    f0->addRow(T(4966), Linienart);
    Linienstaerke = regler(1, 20, QStringLiteral("Linienstaerke"), 1);
    f0->addRow(ZIVIR1::Beschriftung(4959, Linienstaerke), regler_mit_wert(Linienstaerke));
    QGridLayout* schatten = schatten_bauen();
    f0->addRow(ZIVIR1::Beschriftung(4867, Schatten[0]), schatten);
    Linienfarbe = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(0)"), Qt::black);
    Linienfarbe->setToolTip(T(53));
    f0->addRow(ZIVIR1::Beschriftung(53, Linienfarbe), Linienfarbe);

    connect(Linienform, &QComboBox::currentIndexChanged, this, &Linien_formseite::formGeaendert);
    connect(Linienart, &QComboBox::currentIndexChanged, this, &Linien_formseite::geaendert);
    for (QSlider* s : {Linienstaerke, Schatten[0], Schatten[1]})
        connect(s, &QSlider::valueChanged, this, &Linien_formseite::geaendert);
    connect(ResetSchatten, &QToolButton::clicked, this, [this] {
        Schatten[0]->setValue(0);
        Schatten[1]->setValue(0);
        emit geaendert();
    });
    connect(Linienfarbe, &Farbwahlknopf::gewaehlt, this, &Linien_formseite::geaendert);
}

QGridLayout* Linien_formseite::schatten_bauen()
{
    auto* schatten = new QGridLayout;
    for (int a = 0; a < 2; ++a) {
        Schatten[a] = regler(-20, 20, QStringLiteral("Schatten(%1)").arg(a), 3);
        Schatten[a]->setToolTip(T(a == 0 ? 4869 : 4870));
        schatten->addWidget(ZIVIR1::Beschriftung(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"), Schatten[a]), a, 0);
        schatten->addLayout(regler_mit_wert(Schatten[a]), a, 1);
    }
    ResetSchatten = new QToolButton;
    ResetSchatten->setText(T(21));
    ResetSchatten->setObjectName(QStringLiteral("ResetSchatten(0)"));
    schatten->addWidget(ResetSchatten, 0, 2, 2, 1);
    return schatten;
}

int Linien_formseite::form() const
{
    return Linienform->currentIndex();
}

void Linien_formseite::laden(const fc::Line& l)
{
    Linienform->setCurrentIndex(std::clamp(l.form, 0, 2));
    Linienstaerke->setValue(l.penWidth);
    Linienart->setCurrentIndex(std::clamp(l.penStyle, 0, 5));
    Schatten[0]->setValue(l.shadowX);
    Schatten[1]->setValue(l.shadowY);
    Linienfarbe->setFarbe(l.color);
}

void Linien_formseite::anwenden(fc::Line& l) const
{
    l.color = Linienfarbe->farbe();
    l.form = Linienform->currentIndex();
    l.penStyle = Linienart->currentIndex();
    l.penWidth = Linienstaerke->value();
    l.shadowX = Schatten[0]->value();
    l.shadowY = Schatten[1]->value();
}

Linien_fuehrungsseite::Linien_fuehrungsseite(QWidget* parent) : QWidget(parent)
{
    auto* f1 = new QFormLayout(this);
    Pfeilsegmente = regler(1, 20, QStringLiteral("Pfeilsegmente"), 3);
    Pfeilsegmente->setTickPosition(QSlider::TicksBelow);
    LiniensegmentLabel = ZIVIR1::Beschriftung(25114, Pfeilsegmente);
    LiniensegmentLabel->setObjectName(QStringLiteral("LiniensegmentLabel"));
    f1->addRow(LiniensegmentLabel, regler_mit_wert(Pfeilsegmente));
    Autoroute = new QCheckBox(T(4955));
    Autoroute->setObjectName(QStringLiteral("Autoroute"));
    Autoroute->setToolTip(T(4956));
    f1->addRow(Autoroute);
    VorTafeln = new QCheckBox(T(4957));
    VorTafeln->setObjectName(QStringLiteral("VorTafeln"));
    VorTafeln->setToolTip(T(4958));
    f1->addRow(VorTafeln);
    Rasterweite = regler(1, 50, QStringLiteral("Rasterweite"), 3);
    f1->addRow(ZIVIR1::Beschriftung(4622, Rasterweite), regler_mit_wert(Rasterweite));

    connect(Rasterweite, &QSlider::valueChanged, this, &Linien_fuehrungsseite::geaendert);
    connect(Pfeilsegmente, &QSlider::valueChanged, this, [this](int v) {
        const int p = segmente_passend(form_, v);
        if (p != v) {
            Pfeilsegmente->setValue(p);
            return;
        }
        emit geaendert();
    });
    connect(Autoroute, &QCheckBox::toggled, this, [this] {
        if (!Autoroute->isChecked())
            setForm(form_);
        emit geaendert();
        segmente_freigeben();
    });
    connect(VorTafeln, &QCheckBox::toggled, this, &Linien_fuehrungsseite::vorTafelnGeschaltet);
}

void Linien_fuehrungsseite::setForm(int form)
{
    form_ = form;
    const Segmentgrenzen g = segmentgrenzen(form);
    const bool alt = Pfeilsegmente->blockSignals(true);
    Pfeilsegmente->setMinimum(g.minimum);
    Pfeilsegmente->setSingleStep(g.schritt);
    Pfeilsegmente->setPageStep(g.schritt);
    Pfeilsegmente->setTickInterval(g.schritt);
    Pfeilsegmente->setValue(segmente_passend(form, Pfeilsegmente->value()));
    Pfeilsegmente->blockSignals(alt);
}

void Linien_fuehrungsseite::segmente_freigeben()
{
    Pfeilsegmente->setEnabled(!Autoroute->isChecked());
    LiniensegmentLabel->setEnabled(!Autoroute->isChecked());
}

void Linien_fuehrungsseite::laden(const fc::Line& l)
{
    Autoroute->setChecked(l.autoRoute);
    VorTafeln->setChecked(l.inFront != 0);
    Pfeilsegmente->setValue(segmente_passend(l.form, l.segments));
}

void Linien_fuehrungsseite::anwenden(fc::Line& l) const
{
    l.segments = Pfeilsegmente->value();
    l.autoRoute = Autoroute->isChecked();
    l.inFront = VorTafeln->isChecked() ? 1 : 0;
}

int Linien_fuehrungsseite::rasterweite() const
{
    return Rasterweite->value();
}

void Linien_fuehrungsseite::setRasterweite(int w)
{
    Rasterweite->setValue(w);
    segmente_freigeben();
}

void Linien_fuehrungsseite::autoroute_sperren()
{
    Autoroute->setEnabled(false);
}

Linien_symbolseite::Linien_symbolseite(QWidget* parent) : QWidget(parent)
{
    auto* f2 = new QGridLayout(this);
    for (int t = 0; t < 3; ++t)
        symbolzeile_bauen(*f2, t);
    f2->addLayout(farbzeile_bauen(), 6, 0, 1, 2);
    f2->setRowStretch(7, 1);
}

void Linien_symbolseite::symbolzeile_bauen(QGridLayout& g, int t)
{
    const int titel[3] = {4960, 4961, 4962};
    auto* l = new QLabel(T(titel[t]));
    g.addWidget(l, 2 * t, 0, 1, 2);
    QHBoxLayout* leiste = symbolleiste_bauen(t);
    l->setBuddy(Toolbar[t]->button(1));
    g.addLayout(leiste, 2 * t + 1, 0);
    Pfeilgroesse[t] = regler(1, t == 0 ? 100 : 99, QStringLiteral("Pfeilgroesse(%1)").arg(t), 10);
    Pfeilgroesse[t]->setMinimumWidth(100);
    g.addLayout(regler_mit_wert(Pfeilgroesse[t]), 2 * t + 1, 1);
    connect(Toolbar[t], &QButtonGroup::idClicked, this, [this, t](int k) { symbol_waehlen(t, k); });
    connect(Pfeilgroesse[t], &QSlider::valueChanged, this, &Linien_symbolseite::geaendert);
}

QHBoxLayout* Linien_symbolseite::symbolleiste_bauen(int t)
{
    auto* leiste = new QHBoxLayout;
    leiste->setSpacing(1);
    Toolbar[t] = new QButtonGroup(this);
    Toolbar[t]->setExclusive(true);
    for (int k = 1; k <= 17; ++k) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("Toolbar(%1)_%2").arg(t).arg(k));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(symbolbild(k - 1));
        b->setIconSize(QSize(24, 16));
        Toolbar[t]->addButton(b, k);
        leiste->addWidget(b);
    }
    leiste->addStretch();
    return leiste;
}

QHBoxLayout* Linien_symbolseite::farbzeile_bauen()
{
    auto* fuell = new QHBoxLayout;
    Symbolfarbe = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(1)"), QColor(0, 0, 255));
    Symbolfarbe->setToolTip(T(4971));
    fuell->addWidget(ZIVIR1::Beschriftung(4971, Symbolfarbe));
    fuell->addWidget(Symbolfarbe);
    fuell->addStretch();
    connect(Symbolfarbe, &Farbwahlknopf::gewaehlt, this, &Linien_symbolseite::geaendert);
    return fuell;
}

void Linien_symbolseite::symbol_waehlen(int t, int knopf)
{
    Symbol[t] = symbol_von_knopf(knopf);
    if (QAbstractButton* b = Toolbar[t]->button(Symbol[t] + 1))
        b->setChecked(true);
    emit geaendert();
}

void Linien_symbolseite::laden(const fc::Line& l)
{
    const int symbole[3] = {l.startSymbol, l.middleSymbol, l.endSymbol};
    const int groessen[3] = {l.startSize, l.middleSize, l.endSize};
    for (int t = 0; t < 3; ++t) {
        Symbol[t] = std::clamp(symbole[t], 0, 16);
        Toolbar[t]->button(Symbol[t] + 1)->setChecked(true);
        Pfeilgroesse[t]->setValue(groessen[t]);
    }
    Symbolfarbe->setFarbe(l.symbolFill);
}

void Linien_symbolseite::anwenden(fc::Line& l) const
{
    l.symbolFill = Symbolfarbe->farbe();
    l.startSymbol = Symbol[0];
    l.middleSymbol = Symbol[1];
    l.endSymbol = Symbol[2];
    l.startSize = Pfeilgroesse[0]->value();
    l.middleSize = Pfeilgroesse[1]->value();
    l.endSize = Pfeilgroesse[2]->value();
}

FC_Linienform::FC_Linienform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setObjectName(QStringLiteral("FC_Linienform"));
    setWindowTitle(T(4951));
    vorschau_anlegen();
    formseite_ = new Linien_formseite;
    fuehrungsseite_ = new Linien_fuehrungsseite;
    symbolseite_ = new Linien_symbolseite;
    Tabulator = new QTabWidget;
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    Tabulator->addTab(formseite_, T(4969));
    Tabulator->addTab(fuehrungsseite_, T(4968));
    Tabulator->addTab(symbolseite_, T(4970));
    Resetvorschau = knopf(T(4963), "Resetvorschau");
    Standart = new QCheckBox(T(4890));
    Standart->setObjectName(QStringLiteral("Standart"));
    Standart->setToolTip(T(4891));
    cmdOK = knopf(T(56), "cmdOK");
    cmdCancel = knopf(T(57), "cmdCancel");

    auto* alles = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addStretch();
    kopf->addWidget(Resetvorschau);
    alles->addLayout(kopf);
    alles->addWidget(Ansicht, 1);
    alles->addWidget(Tabulator);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Standart);
    unten->addLayout(knopfzeile(cmdOK, cmdCancel), 1);
    alles->addLayout(unten);
    verbinden();
    aktivieren();
}

void FC_Linienform::verbinden()
{
    connect(formseite_, &Linien_formseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(formseite_, &Linien_formseite::formGeaendert, this, [this] {
        fuehrungsseite_->setForm(formseite_->form());
        tafelvorschau();
    });
    connect(fuehrungsseite_, &Linien_fuehrungsseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(fuehrungsseite_, &Linien_fuehrungsseite::vorTafelnGeschaltet, this, [this] {
        tafelvorschau();
        vorschau_->clearSelection();
    });
    connect(symbolseite_, &Linien_symbolseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(Resetvorschau, &QPushButton::clicked, this, &FC_Linienform::vorschau_bauen);
    connect(cmdOK, &QPushButton::clicked, this, &FC_Linienform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FC_Linienform::vorschau_anlegen()
{
    vorschau_ = new fc::Chart(this);
    Ansicht = new fc::ChartView(vorschau_);
    Ansicht->setObjectName(QStringLiteral("FC"));
    Ansicht->setToolTip(T(4872));
    Ansicht->setMinimumSize(420, 200);
    connect(vorschau_, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(vorschau_, &fc::Chart::boxDeleting, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
}

void FC_Linienform::symbol_waehlen(int t, int knopf)
{
    symbolseite_->symbol_waehlen(t, knopf);
}

void FC_Linienform::vorschau_bauen()
{
    vorschau_->clearChart();
    auto box = [&](double x, double y, int text, bool schatten) {
        fc::Box* b = vorschau_->createBox(x, y, 100, 60);
        b->text = T(text);
        b->textPlacement = fc::TextMiddle;
        b->fillColor = QColor(255, 255, 225);
        if (schatten)
            b->shadowX = b->shadowY = 3;
        b->locked = true;
        b->update();
        return b;
    };
    fc::Box* a = box(15, 20, 2354, true);
    box(150, 100, 2376, false);
    fc::Box* c = box(300, 180, 2356, true);
    vorschau_->createLine(a, c);
    vorschau_->fitDocument(10);
    tafelvorschau();
}

void FC_Linienform::tafelvorschau()
{
    if (!aktiv_ || !isEnabled())
        return;
    vorschau_->shadowColor =
        farbe_lesen(INI::lesen(QStringLiteral("Stammbaumform"), QStringLiteral("Schattenfarbe"), QStringLiteral("&H008C6E6E&")));
    vorschau_->options.lineGridSize = fuehrungsseite_->rasterweite();
    for (fc::Box* b : vorschau_->boxes())
        b->setSelected(false);
    for (fc::Line* l : vorschau_->lines()) {
        formseite_->anwenden(*l);
        fuehrungsseite_->anwenden(*l);
        symbolseite_->anwenden(*l);
        l->recompute();
        l->update();
    }
    vorschau_->update();
}

void FC_Linienform::aktivieren()
{
    aktiv_ = false;
    setEnabled(false);
    const QString name = fenster_ ? fenster_->Name() : QString();
    const QString stil = fenster_ ? fenster_->Stilfenster() : QString();
    const bool gesperrt = standard_gesperrt(name);
    if (gesperrt) {
        Standart->setChecked(true);
        Standart->setEnabled(false);
    }
    linienstandard_laden(vorschau_, stil);
    vorschau_bauen();
    if (!gesperrt) {
        linienstil_anwenden(stil, vorschau_, QStringLiteral("TMP"), -1);
    } else {
        for (fc::Line* l : vorschau_->lines())
            l->autoRoute = true;
        fuehrungsseite_->autoroute_sperren();
    }
    if (!vorschau_->lines().empty()) {
        const fc::Line* l = vorschau_->lines().front();
        symbolseite_->laden(*l);
        formseite_->laden(*l);
        fuehrungsseite_->setForm(formseite_->form());
        fuehrungsseite_->laden(*l);
    }
    fuehrungsseite_->setRasterweite(vorschau_->options.lineGridSize);
    setEnabled(true);
    aktiv_ = true;
    vorschau_bauen();
}

void FC_Linienform::ok()
{
    if (beendet_ || !fenster_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = fenster_->Name();
    const QString stil = fenster_->Stilfenster();
    const fc::Line* l = vorschau_->lines().empty() ? nullptr : vorschau_->lines().front();
    if (l && Standart->isChecked())
        linienstil_speichern(l, stil, QStringLiteral("STANDART"));
    INI::schreiben(stil + QStringLiteral("_Linie"), QStringLiteral("STANDART_Gridsize"),
                   QString::number(vorschau_->options.lineGridSize));
    INI::schreiben(name + QStringLiteral("_Linie"), QStringLiteral("Edit"), QStringLiteral("1"));
    if (!standard_gesperrt(name)) {
        if (l)
            linienstil_speichern(l, stil, QStringLiteral("TMP"));
        if (fenster_->FC())
            linienstil_anwenden(stil, fenster_->FC(), QStringLiteral("TMP"), 0);
    } else if (fenster_->FC()) {
        // the chart's defaults are kept under their own keys: store the line as them too
        if (l) {
            fc::LineDefaults& v = vorschau_->lineDefaults;
            v.form = l->form;
            v.segments = l->segments;
            v.startSymbol = l->startSymbol;
            v.middleSymbol = l->middleSymbol;
            v.endSymbol = l->endSymbol;
            v.startSize = l->startSize;
            v.middleSize = l->middleSize;
            v.endSize = l->endSize;
            v.symbolFill = l->symbolFill;
            v.autoRoute = l->autoRoute;
            v.color = l->color;
            linienstandard_speichern(vorschau_, stil);
        }
        linienstandard_laden(fenster_->FC(), stil);
    }
    hide();
    QApplication::restoreOverrideCursor();
    beendet_ = true;
    accept();
}

void FC_Linienform::done(int r)
{
    if (!beendet_ && fenster_)
        INI::schreiben(fenster_->Name() + QStringLiteral("_Linie"), QStringLiteral("Edit"), QStringLiteral("0"));
    beendet_ = true;
    QDialog::done(r);
}

void FC_Linienform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] {
        if (Ansicht->zoomToFit() > 100)
            Ansicht->setZoom(100);
        Ansicht->centerOn(vorschau_->docRect().center());
    });
}

void FC_Linienform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

void Linienform_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_Linienform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return aufrufendes_fenster() ? new FC_Linienform(aufrufendes_fenster()) : nullptr;
    });
}

}  // namespace Flowchart
