// Reads of the main program's core windows: type-ahead in link fields, picture frames.
#pragma once

#include "eintrag.h"
#include "melder.h"
#include "satz.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace Saetze::Fensterkern {

// The places (art Ort) or notes (art Notiz) whose name matches the engine pattern, by number:
// number and name as stored. Empty for any other kind.
std::vector<Eintrag> nach_namen(db::Database& kd, Satzart art, const QString& muster);

// What every record row holds, read from the row a record set over every column stands on: its
// creation and change dates (0 when unset) and whether its marker is set.
Satz::Stempel stempel(const db::Dynaset& zeile);
bool markiert(const db::Dynaset& zeile);
// The change date a save writes with the window's columns.
Satz::Spaltenwerte::value_type aenderungsdatum(double jetzt);
// Drops the marker from the columns a window compares (the marker is saved on its own).
void ohne_marker(Satz::Spaltenwerte& werte);

}  // namespace Saetze::Fensterkern
