// The data sheet report: its plug-in values and fifteen print elements, and the sheet of one
// person with its relatives, life history and link block.
#pragma once

#include "reports/lists/bericht.h"

#include "base/saetze/ereignisse.h"

#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace print {
class Control;
}

namespace Datenblaetter {

Listen::Bericht bericht();
// Appends the sheet of the person to the frame's print control.
void datenblattdrucken(Datenbankmodul::Offen& offen, qint64 person);
// Appends the rows of one related person, after a heading row when ueberschrift is not empty;
// false (nothing printed) when there is no such person.
bool personausgeben(Datenbankmodul::Offen& offen, print::Control& pv, const QString& ueberschrift, qint64 person);

// The life history in print order: by from-date, equal dates in link order, undated events last.
void sortieren(std::vector<Saetze::Ereignisse::Lebenslaufeintrag>& e);
// The date text of an event: from (and " bis " to when it differs), each masked, a year 4000 left
// out, unknown parts dropped with luecken, led by the "ca" text; without a date the date the
// memo keeps as text, else nothing (no "ca" text either).
QString datumstext(const Saetze::Ereignisse::Lebenslaufeintrag& e, bool luecken);

}  // namespace Datenblaetter
