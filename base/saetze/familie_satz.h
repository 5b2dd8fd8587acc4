// A family (table Familie) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Familie {
    qint64 nummer = 0;
    QString name, text;  // the text as rich text
    qint64 ort = 0, bild = 0, referenz = 0;
    QString start_fam, chronik;
    qint64 tafel_eins = 0;  // the start person
    qint64 ahnentafel = 0, marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Familie&) const = default;
};

}  // namespace Saetze

namespace Saetze::Familien {

// Family n; nullopt for a missing family.
std::optional<Familie> lesen(db::Database& kd, qint64 familie);
// The family a record set over every column of the table stands on.
Familie aus_zeile(const db::Dynaset& zeile);
// Every family, by number.
std::vector<Familie> alle(db::Database& kd);

// Writes the family (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing family.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Familie& f, const std::function<void()>& pruefpunkt = {});
// A new family row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number. The name is unique among the families.
qint64 einfuegen(db::Database& kd, Familie f, const std::function<void()>& pruefpunkt = {});

// The columns the family's record window writes from its fields: name, note, place, start
// person, start mark, text and picture.
Satz::Spaltenwerte eingaben(const Familie& f);

}  // namespace Saetze::Familien
