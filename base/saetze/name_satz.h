// A name word (table Namen) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Name {
    qint64 nummer = 0;
    QString namen, soundex;
    QString vorkommen;    // the occurrence letters
    qint64 obername = 0;  // the parent word (0 = none)
    QString text;         // its meaning, rich text
    qint64 ort = 0, referenz = 0;
    qint64 markierung = 0;              // as stored (-1 set)
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Name&) const = default;
};

}  // namespace Saetze

namespace Saetze::Namen {

// Name word n; nullopt for a missing word.
std::optional<Name> lesen(db::Database& kd, qint64 name);
// The name word a record set over every column of the table stands on.
Name aus_zeile(const db::Dynaset& zeile);
// Every name word, by number.
std::vector<Name> alle(db::Database& kd);

// Writes the name word (its number says which) in one transaction: the columns that differ from
// the stored row, announced as saved after the commit; false (nothing written) for a missing word.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Name& n, const std::function<void()>& pruefpunkt = {});
// A new name word row with every column (the next free number when its number is 0), announced
// as created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Name n, const std::function<void()>& pruefpunkt = {});

// The column the name window lists and searches by.
QString listenspalte();
// The columns the name's record window writes from its fields: the word with the sound code of
// its trimmed text, the occurrence letters, the note, the meaning and the place.
Satz::Spaltenwerte eingaben(const Name& n);

}  // namespace Saetze::Namen
