/*
 * Lets the user choose symbol, size and fill colour for the start, middle and end of a line. The
 * index t means the same row in Toolbar, Symbol and Pfeilgroesse; a click passes the button's id
 * to symbol_waehlen, which stores the symbol in Symbol[t] and emits geaendert. anwenden takes the
 * symbols from that array, not from the buttons, so both must change together.
 */
#include "linien_symbolseite.h"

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
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Linien_symbolseite::Linien_symbolseite(QWidget* parent) : QWidget(parent)
{
    auto* f2 = new QGridLayout(this);
    for (int t = 0; t < 3; ++t)
        symbolzeile_bauen(*f2, t);
    // Symbol row t occupies grid rows 2t and 2t + 1, so the three fill 0 to 5 and the colour comes
    // in 6; the stretch in 7 takes up the spare height.
    f2->addLayout(farbzeile_bauen(), 6, 0, 1, 2);
    f2->setRowStretch(7, 1);
}

void Linien_symbolseite::symbolzeile_bauen(QGridLayout& g, int t)
{
    const int titel[3] = {4960, 4961, 4962};
    auto* l = new QLabel(T(titel[t]));
    g.addWidget(l, 2 * t, 0, 1, 2);
    // Creates Toolbar[t], which the buddy below needs, so it must come first.
    QHBoxLayout* leiste = symbolleiste_bauen(t);
    l->setBuddy(Toolbar[t]->button(1));
    g.addLayout(leiste, 2 * t + 1, 0);
    Pfeilgroesse[t] = Linienseiten::regler(1, t == 0 ? 100 : 99, QStringLiteral("Pfeilgroesse(%1)").arg(t), 10);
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
    // Ids run from 1 but symbols from 0: button 17 shows and stands for symbol 16. The clamp in
    // laden and the limit in symbol_von_knopf depend on this count.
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
    // Checking the button matters for calls that come from code rather than from a click; an id
    // such as 18 becomes symbol 0, so button 1 is marked.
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
        // The clamp guarantees an id from 1 to 17, so the button exists. setChecked does not raise
        // idClicked, so symbols load without geaendert, while a changed size below does emit it.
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

}  // namespace Flowchart
