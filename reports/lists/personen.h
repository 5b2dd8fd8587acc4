// The person variant of the selection template: the person filter over Daten from the search box,
// the date boxes and the person filter controls, and the rules of its check pairs.
#pragma once

#include "bericht.h"
#include "vorlage.h"

#include "base/saetze/personen.h"

#include <array>
#include <optional>

namespace Listen {

// What the filter controls hold: the search pattern and the date boxes as shown, the Soundex and
// marked-only checks, the sex pair and the three date checks (birth, death, last change).
struct Personenwahl {
    QString muster = QStringLiteral("*");
    QString von, bis;
    bool soundex = false, markiert = false;
    std::array<bool, 2> geschlecht{};
    std::array<bool, 3> datum{};
    bool auchMarkierung = false;   // marked only: Markierung set too
    std::optional<bool> lebt;      // the living only (true), the dead only (false)
    std::optional<bool> gewaehlt;  // only the chosen (Markierung set) or the others
};
// The record-layer filter of the controls' state.
Saetze::Personenfilter personenfilter(const Personenwahl& w);

// The template's values of a person report: table Daten by Listname, kind letter "D", the status
// bar's "KD" closes the window and stores its place.
Bericht personenbericht();

// Counter and Listname of the persons the controls let through, by list name.
Abfrage personenabfrage(const Personenwahl& w);

// The date checks after a click on check i (nach: their states after the click): when the birth
// or death check was clicked and neither is checked now, the other one of the two becomes checked.
std::array<bool, 3> datumfilter_klick(std::array<bool, 3> nach, int i);

}  // namespace Listen
