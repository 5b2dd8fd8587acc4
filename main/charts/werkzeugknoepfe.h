// Tool bar buttons of the chart and gallery windows.
#pragma once

#include "base/sprachemodul.h"
#include "main/core/container.h"
#include "ui/steuerelemente.h"

#include <QBoxLayout>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>

namespace Flowchart {

struct Knopf {
    const char* schluessel;
    int tooltip;
    QStyle::StandardPixmap bild;
    bool schalter;
};

// The shipped picture (bmp/prog/Stammbaum_<key>), the style's own as the fall-back.
inline QIcon knopfbild(QStyle* st, const Knopf& k)
{
    const QString datei = ZIVIR1::Programmbild(QStringLiteral("Stammbaum_") + QString::fromLatin1(k.schluessel));
    return datei.isEmpty() ? st->standardIcon(k.bild) : QIcon(datei);
}

// Adds the buttons with their tool tips; a switch is checkable.
inline void knoepfe_hinzufuegen(Ui::Werkzeugleiste& leiste, QStyle* st, std::initializer_list<Knopf> knoepfe)
{
    for (const Knopf& k : knoepfe) {
        const QString name = QString::fromLatin1(k.schluessel);
        QToolButton* b = leiste.knopfHinzufuegen(name, knopfbild(st, k), Sprachemodul::T(k.tooltip));
        b->setCheckable(k.schalter);
        leiste.setTooltip(name, Sprachemodul::T(k.tooltip));
    }
}

// The zoom drop-down "lupe": fit to the window, then the fixed steps.
inline void lupenliste_fuellen(Ui::Werkzeugleiste& leiste)
{
    leiste.setStil(QStringLiteral("lupe"), 5);
    leiste.listeHinzufuegen(QStringLiteral("lupe"), QStringLiteral("Ansicht0"), Sprachemodul::T(4722));
    for (int z : {200, 150, 100, 80, 60, 40, 20, 10})
        leiste.listeHinzufuegen(QStringLiteral("lupe"), QStringLiteral("Ansicht%1").arg(z), QStringLiteral("%1%").arg(z));
}

// The name of the shown row in a chart window's top bar, in bold.
inline QLabel* satzpanel_anlegen()
{
    auto* panel = new QLabel;
    panel->setObjectName(QStringLiteral("Satzpanel"));
    QFont f = panel->font();
    f.setBold(true);
    panel->setFont(f);
    return panel;
}

// The top bar of a chart window into l: the frame "CoolFrame(0)" (rahmen) with the tool bar
// "Toolbar(0)" (leiste) and the zoom list. The bar starts with the edit switch, the copy to the
// clipboard (tool tip text kopieren), the zoom list (text lupe) and zoom out and in, then the
// window's own buttons (weitere); the caller adds to the returned row.
inline QHBoxLayout* oberleiste_anlegen(QVBoxLayout& l, QWidget*& rahmen, Ui::Werkzeugleiste*& leiste, QStyle* st, int kopieren,
                                       int lupe, std::initializer_list<Knopf> weitere)
{
    rahmen = new QWidget;
    rahmen->setObjectName(QStringLiteral("CoolFrame(0)"));
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->setContentsMargins(2, 2, 2, 2);
    leiste = new Ui::Werkzeugleiste;
    leiste->setObjectName(QStringLiteral("Toolbar(0)"));
    knoepfe_hinzufuegen(*leiste, st,
                        {
                            {"edit", 4720, QStyle::SP_FileDialogDetailedView, true},
                            {"Zwischenablage", kopieren, QStyle::SP_DialogApplyButton, false},
                            {"lupe", lupe, QStyle::SP_FileDialogContentsView, false},
                            {"lupeminus", 4723, QStyle::SP_ArrowDown, false},
                            {"lupeplus", 4724, QStyle::SP_ArrowUp, false},
                        });
    knoepfe_hinzufuegen(*leiste, st, weitere);
    lupenliste_fuellen(*leiste);
    zeile->addWidget(leiste);
    l.addWidget(rahmen);
    return zeile;
}

// Below the top bar in l: the side frame "CoolFrame(1)" (rahmen) with the vertical tool bar
// "Toolbar(2)" (leiste) of these buttons, the chart's view beside it taking the rest.
inline void seitenleiste_anlegen(QVBoxLayout& l, QWidget*& rahmen, Ui::Werkzeugleiste*& leiste, QWidget* ansicht, QStyle* st,
                                 std::initializer_list<Knopf> knoepfe)
{
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(0);
    rahmen = new QWidget;
    rahmen->setObjectName(QStringLiteral("CoolFrame(1)"));
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(2, 2, 2, 2);
    leiste = new Ui::Werkzeugleiste;
    leiste->setObjectName(QStringLiteral("Toolbar(2)"));
    leiste->setOrientation(Qt::Vertical);
    knoepfe_hinzufuegen(*leiste, st, knoepfe);
    spalte->addWidget(leiste);
    spalte->addStretch();
    mitte->addWidget(rahmen);
    mitte->addWidget(ansicht, 1);
    l.addLayout(mitte, 1);
}

}  // namespace Flowchart
