// The family database's upgrade steps (base/aktualisierung.cpp); Schema_aktualisieren itself is
// declared in datenbankmodul.h.
#pragma once

#include "db/db.h"

namespace Datenbankmodul {

// Whether the upgrade has a step to carry out (step 26 only with mitLebt).
bool aktualisierungFaellig(db::Database& d, bool mitLebt);

}  // namespace Datenbankmodul
