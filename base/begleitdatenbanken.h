// The companion databases of the program folder beside a family database (base/begleitdatenbanken.cpp):
// their opening, their record sets and their closing; Begleitdatenbanken_vorbereiten itself is
// declared in datenbankmodul.h.
#pragma once

#include "datenbankmodul.h"

namespace Datenbankmodul {

// A shipped file of the program folder, found without regard to case.
QString programmdatei(const QString& name);
// A table of d, with its index set when one is named.
std::unique_ptr<db::Table> tabelleOeffnen(db::Database& d, const QString& name, const QString& index);

// Opens the companion databases; one that fails is reported and stays closed.
void begleitdatenbankenOeffnen(Offen& o);
// The companions' record sets: part 1 the event kinds and name fonts, part 2 the references
// and the "Deutsch" dynaset. A record set that fails is reported and stays empty.
void begleitRecordsetsOeffnen(Offen& o, int teil);
// Closes the companions' record sets and databases.
void begleitdatenbankenSchliessen(Offen& o);

}  // namespace Datenbankmodul
