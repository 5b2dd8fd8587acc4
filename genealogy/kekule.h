// Kekule numbering of the ancestors of a proband: the proband is 1, the father of n is 2n, the
// mother 2n+1; stored in Daten.Kekuel (0 = not an ancestor).
#pragma once

#include "db/db.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace ZIVIR1 {

struct Eltern {
    qint64 vater = 0;
    qint64 mutter = 0;
};
// Parents of every person by Counter.
using Elternkarte = std::unordered_map<qint64, Eltern>;

// Largest number the Kekuel column holds.
inline constexpr qint64 Kekule_hoechstwert = 2147483647;

// Reads Counter, Vater and Mutter of every person in one query.
Elternkarte Elternkarte_laden(db::Database& db);

// The numbering walk over the map: (person, number) in the order numbered. The first number that
// reaches a person wins; persons already reached are not walked again, so cycles end the walk.
// A person whose number would not fit the column is left unnumbered, with its ancestors.
std::vector<std::pair<qint64, qint64>> Kekule_zuordnen(const Elternkarte& eltern, qint64 proband);

// Renumbers every person from the proband: all Kekuel to 0, then the numbers of the walk.
// Returns the count of persons numbered. The caller refreshes a shown relationship text.
int Kekule_berechnen(db::Database& db, qint64 proband);

// Gives the person the number of a numbered child (2n, 2n+1 when Geschlecht is "W"); with several
// numbered children the last one read decides.
void Kekule_von_Kind(db::Database& db, qint64 person);

// Generation of an ancestor: 0 for 1, 1 for 2-3, 2 for 4-7 ...; 0 for numbers below 1.
int Generation_aus_Kekule(double nummer);

}  // namespace ZIVIR1
