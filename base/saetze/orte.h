// Places (table Ort): their statements and look-ups; the whole row in ort_satz.h.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Orte {

// The stored name of the place, as stored (blanks kept); nullopt for 0, a missing place or one
// without a name.
std::optional<QString> name(db::Database& kd, qint64 ort);

// The place's filing reference (0 when none); nullopt for a missing place.
std::optional<qint64> referenz(db::Database& kd, qint64 ort);
// The records whose name matches the engine pattern, by name and number.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// The first place (by number) whose name equals the text (case and trailing blanks ignored); 0
// when none.
qint64 mit_namen(db::Database& kd, const QString& name);

// A new top-level place row of that number with the name, its sound code, a blank memo, the
// marker and the moment as creation and change date.
void einfuegen(db::Database& kd, qint64 ort, const QString& name, qint64 marker, double erfasst);
// The same under the next free number, which it returns.
qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst);

// Whether some place has this one as its superior place.
bool hat_unterorte(db::Database& kd, qint64 ort);
// How many places there are.
qint64 anzahl(db::Database& kd);

// Deletes the place in the caller's transaction: the records and places that name it lose the
// link, its typed links, address and keyword links and its galleries go with it. Announced.
void loeschen(db::Database& kd, qint64 ort);

}  // namespace Saetze::Orte

namespace Saetze::Orte {

// The places whose name begins as the engine pattern says, by number: number and name as stored.
std::vector<Eintrag> nach_anfang(db::Database& kd, const QString& muster);

}  // namespace Saetze::Orte
