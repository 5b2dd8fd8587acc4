// A note (table Referenz) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Notiz {
    qint64 nummer = 0;
    QString name, memo;     // the memo as rich text
    qint64 ober = 0;        // the superior note (0 = none)
    qint64 markierung = 0;  // as stored (-1 set)
    qint64 marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Notiz&) const = default;
};

}  // namespace Saetze

namespace Saetze::Notizen {

// Note n; nullopt for a missing note.
std::optional<Notiz> lesen(db::Database& kd, qint64 notiz);
// The note a record set over every column of the table stands on.
Notiz aus_zeile(const db::Dynaset& zeile);
// Every note, by number.
std::vector<Notiz> alle(db::Database& kd);
// The notes whose superior note is this one, by name and number.
std::vector<Notiz> untergeordnete(db::Database& kd, qint64 notiz);

// Writes the note (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing note.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Notiz& n, const std::function<void()>& pruefpunkt = {});
// A new note row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Notiz n, const std::function<void()>& pruefpunkt = {});

// The columns the note's record window writes from its fields: the name and the memo.
Satz::Spaltenwerte eingaben(const Notiz& n);
// The shipped notes database: a new entry n with its name and a blank memo, and the memo the
// browser writes, each with the moment as change date.
void bank_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt);
void bank_speichern(db::Database& bank, qint64 n, const QString& memo, double jetzt);

// The column the record window lists and searches by.
QString listenspalte();

}  // namespace Saetze::Notizen
