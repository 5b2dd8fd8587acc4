#include "linienform.h"

#include "stil.h"
#include "tafelformen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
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

QSlider* regler(int von, int bis, QWidget* eltern)
{
    auto* s = new QSlider(Qt::Horizontal, eltern);
    s->setRange(von, bis);
    s->setMinimumWidth(140);
    return s;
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

FC_Linienform::FC_Linienform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setObjectName(QStringLiteral("FC_Linienform"));
    setWindowTitle(T(4951));
    vorschau_ = new fc::Chart(this);
    Ansicht = new fc::ChartView(vorschau_);
    Ansicht->setObjectName(QStringLiteral("FC"));
    Ansicht->setToolTip(T(4872));
    Ansicht->setMinimumSize(420, 200);
    connect(vorschau_, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(vorschau_, &fc::Chart::boxDeleting, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    Resetvorschau = new QPushButton(T(4963));
    Resetvorschau->setObjectName(QStringLiteral("Resetvorschau"));

    // page 0: form
    auto* form = new QWidget;
    auto* f0 = new QFormLayout(form);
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
    Linienstaerke = regler(1, 20, this);
    Linienstaerke->setObjectName(QStringLiteral("Linienstaerke"));
    Linienstaerke->setValue(1);
    auto* ls = new QLabel(T(4959));
    ls->setBuddy(Linienstaerke);
    f0->addRow(ls, regler_mit_wert(Linienstaerke));
    auto* schatten = new QGridLayout;
    for (int a = 0; a < 2; ++a) {
        Schatten[a] = regler(-20, 20, this);
        Schatten[a]->setObjectName(QStringLiteral("Schatten(%1)").arg(a));
        Schatten[a]->setValue(3);
        Schatten[a]->setToolTip(T(a == 0 ? 4869 : 4870));
        auto* l = new QLabel(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"));
        l->setBuddy(Schatten[a]);
        schatten->addWidget(l, a, 0);
        schatten->addLayout(regler_mit_wert(Schatten[a]), a, 1);
    }
    ResetSchatten = new QToolButton;
    ResetSchatten->setText(T(21));
    ResetSchatten->setObjectName(QStringLiteral("ResetSchatten(0)"));
    schatten->addWidget(ResetSchatten, 0, 2, 2, 1);
    auto* sl = new QLabel(T(4867));
    sl->setBuddy(Schatten[0]);
    f0->addRow(sl, schatten);
    for (int i = 0; i < 2; ++i) {
        Tafelhintergrund[i] = new QToolButton;
        Tafelhintergrund[i]->setObjectName(QStringLiteral("Tafelhintergrund(%1)").arg(i));
        Tafelhintergrund[i]->setToolTip(T(i == 0 ? 53 : 4971));
        Tafelhintergrund[i]->setIconSize(QSize(28, 16));
        farbe_setzen(i, i == 0 ? QColor(Qt::black) : QColor(0, 0, 255));
    }
    auto* lf = new QLabel(T(53));
    lf->setBuddy(Tafelhintergrund[0]);
    f0->addRow(lf, Tafelhintergrund[0]);

    // page 1: routing
    auto* fuehrung = new QWidget;
    auto* f1 = new QFormLayout(fuehrung);
    Pfeilsegmente = regler(1, 20, this);
    Pfeilsegmente->setObjectName(QStringLiteral("Pfeilsegmente"));
    Pfeilsegmente->setValue(3);
    Pfeilsegmente->setTickPosition(QSlider::TicksBelow);
    LiniensegmentLabel = new QLabel(T(25114));
    LiniensegmentLabel->setObjectName(QStringLiteral("LiniensegmentLabel"));
    LiniensegmentLabel->setBuddy(Pfeilsegmente);
    f1->addRow(LiniensegmentLabel, regler_mit_wert(Pfeilsegmente));
    Autoroute = new QCheckBox(T(4955));
    Autoroute->setObjectName(QStringLiteral("Autoroute"));
    Autoroute->setToolTip(T(4956));
    f1->addRow(Autoroute);
    VorTafeln = new QCheckBox(T(4957));
    VorTafeln->setObjectName(QStringLiteral("VorTafeln"));
    VorTafeln->setToolTip(T(4958));
    f1->addRow(VorTafeln);
    Rasterweite = regler(1, 50, this);
    Rasterweite->setObjectName(QStringLiteral("Rasterweite"));
    Rasterweite->setValue(3);
    auto* rl = new QLabel(T(4622));
    rl->setBuddy(Rasterweite);
    f1->addRow(rl, regler_mit_wert(Rasterweite));

    // page 2: symbols
    auto* symbole = new QWidget;
    auto* f2 = new QGridLayout(symbole);
    const int titel[3] = {4960, 4961, 4962};
    for (int t = 0; t < 3; ++t) {
        auto* l = new QLabel(T(titel[t]));
        f2->addWidget(l, 2 * t, 0, 1, 2);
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
        l->setBuddy(Toolbar[t]->button(1));
        f2->addLayout(leiste, 2 * t + 1, 0);
        Pfeilgroesse[t] = regler(1, t == 0 ? 100 : 99, this);
        Pfeilgroesse[t]->setObjectName(QStringLiteral("Pfeilgroesse(%1)").arg(t));
        Pfeilgroesse[t]->setValue(10);
        Pfeilgroesse[t]->setMinimumWidth(100);
        f2->addLayout(regler_mit_wert(Pfeilgroesse[t]), 2 * t + 1, 1);
        connect(Toolbar[t], &QButtonGroup::idClicked, this, [this, t](int k) { symbol_waehlen(t, k); });
        connect(Pfeilgroesse[t], &QSlider::valueChanged, this, &FC_Linienform::tafelvorschau);
    }
    auto* fuell = new QHBoxLayout;
    auto* fl = new QLabel(T(4971));
    fl->setBuddy(Tafelhintergrund[1]);
    fuell->addWidget(fl);
    fuell->addWidget(Tafelhintergrund[1]);
    fuell->addStretch();
    f2->addLayout(fuell, 6, 0, 1, 2);
    f2->setRowStretch(7, 1);

    Tabulator = new QTabWidget;
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    Tabulator->addTab(form, T(4969));
    Tabulator->addTab(fuehrung, T(4968));
    Tabulator->addTab(symbole, T(4970));

    Standart = new QCheckBox(T(4890));
    Standart->setObjectName(QStringLiteral("Standart"));
    Standart->setToolTip(T(4891));
    cmdOK = new QPushButton(T(56));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(T(57));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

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

    connect(Linienform, &QComboBox::currentIndexChanged, this, &FC_Linienform::linienform_klick);
    connect(Linienart, &QComboBox::currentIndexChanged, this, &FC_Linienform::tafelvorschau);
    for (QSlider* s : {Linienstaerke, Schatten[0], Schatten[1], Rasterweite})
        connect(s, &QSlider::valueChanged, this, &FC_Linienform::tafelvorschau);
    connect(Pfeilsegmente, &QSlider::valueChanged, this, [this](int v) {
        const int p = segmente_passend(Linienform->currentIndex(), v);
        if (p != v) {
            Pfeilsegmente->setValue(p);
            return;
        }
        tafelvorschau();
    });
    connect(ResetSchatten, &QToolButton::clicked, this, [this] {
        Schatten[0]->setValue(0);
        Schatten[1]->setValue(0);
        tafelvorschau();
    });
    for (int i = 0; i < 2; ++i)
        connect(Tafelhintergrund[i], &QToolButton::clicked, this, [this, i] {
            const auto c = Ui::farbeWaehlen(Farbe[i]);
            if (!c)
                return;
            farbe_setzen(i, *c);
            tafelvorschau();
        });
    connect(Autoroute, &QCheckBox::toggled, this, &FC_Linienform::autoroute_klick);
    connect(VorTafeln, &QCheckBox::toggled, this, [this] {
        tafelvorschau();
        vorschau_->clearSelection();
    });
    connect(Resetvorschau, &QPushButton::clicked, this, &FC_Linienform::vorschau_bauen);
    connect(cmdOK, &QPushButton::clicked, this, &FC_Linienform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    aktivieren();
}

void FC_Linienform::farbe_setzen(int i, const QColor& c)
{
    Farbe[i] = c;
    Tafelhintergrund[i]->setIcon(farbsymbol(c));
}

void FC_Linienform::symbol_waehlen(int t, int knopf)
{
    Symbol[t] = symbol_von_knopf(knopf);
    if (QAbstractButton* b = Toolbar[t]->button(Symbol[t] + 1))
        b->setChecked(true);
    tafelvorschau();
}

void FC_Linienform::linienform_klick()
{
    const int form = Linienform->currentIndex();
    const Segmentgrenzen g = segmentgrenzen(form);
    const bool alt = Pfeilsegmente->blockSignals(true);
    Pfeilsegmente->setMinimum(g.minimum);
    Pfeilsegmente->setSingleStep(g.schritt);
    Pfeilsegmente->setPageStep(g.schritt);
    Pfeilsegmente->setTickInterval(g.schritt);
    Pfeilsegmente->setValue(segmente_passend(form, Pfeilsegmente->value()));
    Pfeilsegmente->blockSignals(alt);
    tafelvorschau();
}

void FC_Linienform::autoroute_klick()
{
    if (Autoroute->isChecked())
        tafelvorschau();
    else
        linienform_klick();
    Pfeilsegmente->setEnabled(!Autoroute->isChecked());
    LiniensegmentLabel->setEnabled(!Autoroute->isChecked());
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
    vorschau_->options.lineGridSize = Rasterweite->value();
    for (fc::Box* b : vorschau_->boxes())
        b->setSelected(false);
    for (fc::Line* l : vorschau_->lines()) {
        l->segments = Pfeilsegmente->value();
        l->autoRoute = Autoroute->isChecked();
        l->color = Farbe[0];
        l->symbolFill = Farbe[1];
        l->form = Linienform->currentIndex();
        l->penStyle = Linienart->currentIndex();
        l->penWidth = Linienstaerke->value();
        l->shadowX = Schatten[0]->value();
        l->shadowY = Schatten[1]->value();
        l->startSymbol = Symbol[0];
        l->middleSymbol = Symbol[1];
        l->endSymbol = Symbol[2];
        l->startSize = Pfeilgroesse[0]->value();
        l->middleSize = Pfeilgroesse[1]->value();
        l->endSize = Pfeilgroesse[2]->value();
        l->inFront = VorTafeln->isChecked() ? 1 : 0;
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
        Autoroute->setEnabled(false);
    }
    if (!vorschau_->lines().empty()) {
        const fc::Line* l = vorschau_->lines().front();
        const int symbole[3] = {l->startSymbol, l->middleSymbol, l->endSymbol};
        const int groessen[3] = {l->startSize, l->middleSize, l->endSize};
        for (int t = 0; t < 3; ++t) {
            Symbol[t] = std::clamp(symbole[t], 0, 16);
            Toolbar[t]->button(Symbol[t] + 1)->setChecked(true);
            Pfeilgroesse[t]->setValue(groessen[t]);
        }
        Autoroute->setChecked(l->autoRoute);
        VorTafeln->setChecked(l->inFront != 0);
        Linienform->setCurrentIndex(std::clamp(l->form, 0, 2));
        linienform_klick();
        Pfeilsegmente->setValue(segmente_passend(l->form, l->segments));
        Linienstaerke->setValue(l->penWidth);
        Linienart->setCurrentIndex(std::clamp(l->penStyle, 0, 5));
        Schatten[0]->setValue(l->shadowX);
        Schatten[1]->setValue(l->shadowY);
        farbe_setzen(0, l->color);
        farbe_setzen(1, l->symbolFill);
    }
    Rasterweite->setValue(vorschau_->options.lineGridSize);
    Pfeilsegmente->setEnabled(!Autoroute->isChecked());
    LiniensegmentLabel->setEnabled(!Autoroute->isChecked());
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
