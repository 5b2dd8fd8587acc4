// Notes (table Referenz): their statements and look-ups; the whole row in notiz_satz.h.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Notizen {

// The stored name of the note, as stored; nullopt for 0, a missing note or one without a name.
std::optional<QString> name(db::Database& kd, qint64 notiz);

// The records whose name matches the engine pattern, by name and number.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// The first note (by number) whose name equals the text (case and trailing blanks ignored); 0
// when none.
qint64 mit_namen(db::Database& kd, const QString& name);

// A new note row of that number with the name, a blank memo, the marker and the moment as
// creation and change date.
void einfuegen(db::Database& kd, qint64 notiz, const QString& name, qint64 marker, double erfasst);
// The same under the next free number, which it returns.
qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst);

// Deletes the note in the caller's transaction: the records and notes that name it lose the link,
// its typed and address links go. Announced.
void loeschen(db::Database& kd, qint64 notiz);

}  // namespace Saetze::Notizen
