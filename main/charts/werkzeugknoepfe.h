// Tool bar buttons of the chart and gallery windows.
#pragma once

#include "base/sprachemodul.h"
#include "main/core/container.h"
#include "ui/steuerelemente.h"

#include <QIcon>
#include <QStyle>
#include <QToolButton>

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

}  // namespace Flowchart
