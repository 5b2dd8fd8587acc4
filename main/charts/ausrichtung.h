// What the chart window's dialogs that arrange a tree again and set the anchor points of boxes
// compute and share, and their registration.
#pragma once

#include "chart/chart.h"

#include <QString>

namespace Flowchart {

class Stammbaumform;

namespace Baumausrichtung {

// The settings section of the chart window.
extern const QString kForm;
// The open chart window, null when none is open.
Stammbaumform* diagrammfenster();

}  // namespace Baumausrichtung

// Arranges the tree at `wurzel` again: kind 0 all parents, 1 all children, 2 both (parents in the
// direction, children in the opposite one); every box loses its anchor pattern first.
void baum_neu_ausrichten(fc::Chart& chart, fc::Box* wurzel, int kindeltern, int richtung, bool zentriert, bool symmetrisch);

// The pattern name of the anchor dialog's choice: in-side and out-side (0-3, -1 none), centre,
// none at all ("" = no pattern).
QString ankerwahl_muster(int rein, int raus, bool mitte, bool keine);

void Ausrichtungsdialoge_registrieren();

}  // namespace Flowchart
