// An address (table Adressen) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Adresse {
    qint64 nummer = 0;
    QString listenname;
    QString anschrift;  // the address itself, rich text
    QString art, land;
    QString memo;           // rich text
    qint64 markierung = 0;  // as stored (-1 set)
    qint64 marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Adresse&) const = default;
};

}  // namespace Saetze

namespace Saetze::Adressen {

// Address n; nullopt for a missing address.
std::optional<Adresse> lesen(db::Database& kd, qint64 adresse);
// The address a record set over every column of the table stands on.
Adresse aus_zeile(const db::Dynaset& zeile);
// Every address, by number.
std::vector<Adresse> alle(db::Database& kd);

// Writes the address (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing address.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Adresse& a, const std::function<void()>& pruefpunkt = {});
// A new address row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Adresse a, const std::function<void()>& pruefpunkt = {});

// The column the address window lists and searches by.
QString listenspalte();
// The columns the address's record window writes from its fields: the list name, the address and
// the memo.
Satz::Spaltenwerte eingaben(const Adresse& a);

}  // namespace Saetze::Adressen
