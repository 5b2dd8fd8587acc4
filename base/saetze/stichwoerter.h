// Keywords (table Stichwort): their statements and look-ups.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <optional>
#include <vector>

namespace Saetze::Stichwoerter {

// The keywords whose text matches the engine pattern, by text and number.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// The keywords whose superior keyword is this one, by text and number.
std::vector<Eintrag> untergeordnete(db::Database& kd, qint64 stichwort);

// A new top-level keyword row of that number with the text, a blank memo, no marker and the
// moment as creation and change date.
void einfuegen(db::Database& kd, qint64 stichwort, const QString& text, double erfasst);

// The text of the keyword's parent keyword as stored; nullopt when it has none.
std::optional<QString> oberstichwort(db::Database& kd, qint64 stichwort);

// An older row gets what it lacks: marker 0, the moment as creation date.
void nachtragen(db::Database& kd, qint64 stichwort, double jetzt);

// Deletes the keyword in the caller's transaction with its links; the keywords below it lose their
// parent. Announced.
void loeschen(db::Database& kd, qint64 stichwort);

// The keywords attached to a record of the kind letter, in the order they were attached, each as
// often as it is attached, with the keyword's text as stored; attachments whose keyword is
// missing are passed over.
std::vector<Eintrag> zugeordnete(db::Database& kd, qint64 quelle, const QString& art);

}  // namespace Saetze::Stichwoerter
