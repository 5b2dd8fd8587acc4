// The report's own settings file: the sections of its print elements (eight font keys and the
// element's switch), the column widths, the size factors of the introduction and closing texts,
// the page margins (Druckrand) and the orientation (Format). A report program declares its
// elements and their defaults; the frame reads the file into the print-element table and writes
// it back.
#pragma once

#include "druckelemente.h"

#include <QString>

#include <vector>

namespace print {
class Control;
}

namespace Modul {

// One print element as the report program declares it.
struct Elementangabe {
    int nummer = 0;
    QString abschnitt;        // section in the settings file
    QString schalter;         // key of the element's switch; "" when it is always printed
    int bildschalter = 0;     // k > 0: the switch is the picture switch Bildprint(k), not Print
    Druckelement vorgabe;
};

struct Berichtsangabe {
    std::vector<Elementangabe> elemente;   // in the order of the file
    int vorEinleitung = 1;                 // elements written before the introduction's size factor
    std::vector<int> spalten;              // defaults of the columns 1..n; 0: the rest of the printable width
};

// The table with the declared defaults (as with no settings file).
Druckelemente vorgaben(const Berichtsangabe& b);
// The 16-bit integer at the start of a settings text.
int ganzzahl(const QString& text);

// Reads the file into the table and the print control (margins, orientation).
void einstellungen_laden(const Berichtsangabe& b, const QString& datei, Druckelemente& d, print::Control& pv);
// Writes the table and the control's margins and orientation.
void einstellungen_speichern(const Berichtsangabe& b, const QString& datei, const Druckelemente& d,
                             const print::Control& pv);

}  // namespace Modul
