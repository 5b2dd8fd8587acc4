// A keyword (table Stichwort) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Stichwort {
    qint64 nummer = 0;
    QString name;                       // the keyword itself
    QString text;                       // its explanation
    qint64 ober = 0;                    // the superior keyword (0 = none)
    double erfasst = 0, geaendert = 0;  // day serials
    qint64 marker = 0;
    bool operator==(const Stichwort&) const = default;
};

}  // namespace Saetze

namespace Saetze::Stichwoerter {

// Keyword n; nullopt for a missing keyword.
std::optional<Stichwort> lesen(db::Database& kd, qint64 stichwort);
// The keyword a record set over every column of the table stands on.
Stichwort aus_zeile(const db::Dynaset& zeile);
// Every keyword, by number.
std::vector<Stichwort> alle(db::Database& kd);

// Writes the keyword (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing keyword.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Stichwort& s, const std::function<void()>& pruefpunkt = {});
// A new keyword row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Stichwort s, const std::function<void()>& pruefpunkt = {});

// The column the keyword window lists and searches by.
QString listenspalte();
// The columns the keyword's record window writes from its fields: the explanation and the keyword.
Satz::Spaltenwerte eingaben(const Stichwort& s);

}  // namespace Saetze::Stichwoerter
