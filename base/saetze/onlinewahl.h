// The online windows' choice of persons by which of the two lists it is (upload or query): the
// mark functions of online.h for a choice instead of a column.
#pragma once

#include "kern.h"
#include "online.h"

#include "db/db.h"

#include <QString>

namespace Saetze::Online {

// Persons not chosen, by list name (number, list name), and the condition that keeps the chosen
// out of a filtered person list.
QString nicht_gewaehlt(Wahl w);
QString nicht_gewaehlt_bedingung(Wahl w);
// Whether some person is chosen.
bool eine_gewaehlt(db::Database& kd, Wahl w);
// Sets or clears a person's choice; gives the person's list name ("" when there is none).
QString waehlen(db::Database& kd, Wahl w, qint64 person, bool an);

}  // namespace Saetze::Online
