// The rules of the line dialog of the charts and its pages, the parts they share, and the
// dialog's registration.
#pragma once

#include "chartdialoge.h"
#include "farbwahlknopf.h"

#include <QWidget>

#include <array>

class QSlider;

namespace Flowchart {

namespace Linienseiten {

// A slider of the pages with its range, object name and value.
QSlider* regler(int von, int bis, const QString& name, int wert);

}  // namespace Linienseiten

// The segment slider for a line form (0 curved, 1 direct, 2 angled): its lower limit and step;
// angled lines have an odd number of segments.
struct Segmentgrenzen {
    int minimum;
    int schritt;
};
Segmentgrenzen segmentgrenzen(int form);
// The value the slider keeps for a form: within the limits (up to 20), an even value of an angled
// line lowered by one.
int segmente_passend(int form, int wert);
// The symbol of a clicked symbol button (1 to 17); 0 outside that range.
int symbol_von_knopf(int knopf);

// The symbol pictures of the tool bars: a short line ending in symbol `art` (0 to 16).
QIcon symbolbild(int art);

void Linienform_registrieren();

}  // namespace Flowchart
