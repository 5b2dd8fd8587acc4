// Tool bar buttons of the chart and gallery windows, and the handling both windows share.
#pragma once

#include "gruppen.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "chart/chart.h"
#include "chart/chartview.h"
#include "main/core/container.h"
#include "ui/steuerelemente.h"

#include <QBoxLayout>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <QWidget>

#include <initializer_list>
#include <optional>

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

// The chart (parent fenster) and its view "FC" with the box shapes; the window's column below,
// without margins or spacing, for the bars and the view.
inline QVBoxLayout* zeichenflaeche_anlegen(QWidget* fenster, fc::Chart*& chart, fc::ChartView*& ansicht)
{
    chart = new fc::Chart(fenster);
    ansicht = new fc::ChartView(chart);
    ansicht->setObjectName(QStringLiteral("FC"));
    formen_anmelden(chart);
    auto* l = new QVBoxLayout(fenster);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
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
// "Toolbar(2)" (leiste), the chart's view beside it taking the rest. The bar starts with undo, redo
// and the pen switch, then the window's own buttons (weitere), and ends with the options.
inline void seitenleiste_anlegen(QVBoxLayout& l, QWidget*& rahmen, Ui::Werkzeugleiste*& leiste, QWidget* ansicht, QStyle* st,
                                 std::initializer_list<Knopf> weitere)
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
    knoepfe_hinzufuegen(*leiste, st,
                        {
                            {"undo", 4743, QStyle::SP_ArrowBack, false},
                            {"redo", 4744, QStyle::SP_ArrowForward, false},
                            {"stift", 4745, QStyle::SP_ArrowUp, true},
                        });
    knoepfe_hinzufuegen(*leiste, st, weitere);
    knoepfe_hinzufuegen(*leiste, st, {{"prop", 4754, QStyle::SP_FileDialogInfoView, false}});
    spalte->addWidget(leiste);
    spalte->addStretch();
    mitte->addWidget(rahmen);
    mitte->addWidget(ansicht, 1);
    l.addLayout(mitte, 1);
}

// The grid switch "raster" in edit mode: disabled, and the grid hidden, where the view's zoom and
// width leave the grid too dense; otherwise enabled, the grid shown as the switch stands.
inline void raster_pruefen(fc::Chart& chart, const fc::ChartView& ansicht, QToolButton& raster)
{
    if (!raster_moeglich(ansicht.zoom(), ansicht.width(), chart.options.gridSize)) {
        chart.options.showGrid = false;
        raster.setEnabled(false);
    } else {
        raster.setEnabled(true);
        chart.options.showGrid = raster.isChecked();
    }
    chart.update();
}

// A drawing tool chosen: new boxes are drawn with Tafelform0 and Hintergrundfarbe0 of the section.
inline void zeichenwerkzeug_setzen(fc::Chart& chart, const QString& abschnitt)
{
    chart.drawBoxes = true;
    chart.defaultBoxStyle = 10;
    chart.defaultShape = INI::lesen(abschnitt, QStringLiteral("Tafelform0"), QStringLiteral("Rectangle"));
    chart.defaultFill = farbe_lesen(INI::lesen(abschnitt, QStringLiteral("Hintergrundfarbe0"), QStringLiteral("16777215")));
}

// An entry of the zoom drop-down: 0 for "Ansicht0" (fit to the window), the percent of "Ansicht<n>",
// nothing for any other entry.
inline std::optional<int> lupenstufe(const QString& eintrag)
{
    if (eintrag == u"Ansicht0")
        return 0;
    if (!eintrag.startsWith(QLatin1String("Ansicht")))
        return std::nullopt;
    const int z = eintrag.mid(7).toInt();
    return z > 0 ? std::optional<int>(z) : std::nullopt;
}

// The side bar's buttons both windows share: undo, redo and the grid switch (an: its state).
// False for any other button.
inline bool seitenknopf(fc::Chart& chart, const QString& knopf, bool an)
{
    if (knopf == u"undo") {
        chart.undoStack()->undo();
    } else if (knopf == u"redo") {
        chart.undoStack()->redo();
    } else if (knopf == u"raster") {
        chart.options.showGrid = an;
        chart.update();
    } else {
        return false;
    }
    return true;
}

}  // namespace Flowchart
