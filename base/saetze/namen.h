// Name words (table Namen, in the family database and in the shipped names database): their
// statements and look-ups.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>

namespace Saetze::Namen {

// A name word's text and memo, as stored.
struct Wort {
    QString namen, text;
    bool operator==(const Wort&) const = default;
};
std::optional<Wort> wort(db::Database& kd, qint64 name);

// The first name word (by number) equal to the text (case and trailing blanks ignored); 0 when none.
qint64 mit_namen(db::Database& kd, const QString& name);

// An older row without a place gets place 0.
void ort_nachtragen(db::Database& kd, qint64 name);

// A new name word row of that number with the word, its sound code, a blank memo and the moment
// as creation and change date.
void einfuegen(db::Database& kd, qint64 name, const QString& wort, double erfasst);

}  // namespace Saetze::Namen
