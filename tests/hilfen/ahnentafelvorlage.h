// Kim's ancestor table template of three slots (Kim, father, mother) written as INI/kim.kdv of the
// program folder.
#pragma once

#include "main/charts/gruppen.h"

#include "base/dateienmodul.h"
#include "chart/chart.h"

#include <QDir>
#include <QString>

namespace testhilfe {

// The template's path, "" when it cannot be written.
inline QString kimvorlage_schreiben()
{
    QDir(Dateienmodul::Programmordner()).mkpath(QStringLiteral("INI"));
    const QString vorlage = Dateienmodul::Programmordner() + QStringLiteral("/INI/kim.kdv");
    fc::Chart t;
    for (int k = 1; k <= 3; ++k) {
        fc::Box* m = t.createBox(k * 160, k == 1 ? 200 : 0, 140, 70);
        Flowchart::tafelgruppe_erstellen(&t, QStringLiteral("|GP|"),
                                         QStringLiteral("0|P|V%1|M%2|AT%3|").arg(2 * k).arg(2 * k + 1).arg(k), QString(), m);
    }
    return t.saveFile(vorlage) ? vorlage : QString();
}

}  // namespace testhilfe
