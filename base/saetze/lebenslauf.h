// What a person's life history and its date check read: the person's events whole, its spouses
// and children in the order their rows were written, and the sex, ancestor number and parents of
// the persons a relationship walk passes.
#pragma once

#include "ereignis_satz.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Lebenslauf {

// The existing events the person takes part in (any role), each once, in the order of its first
// link to them.
std::vector<Ereignis> ereignisse(db::Database& kd, qint64 person);

// The spouse at each of the person's spouse rows, in the order the rows were written (repeats
// kept).
std::vector<qint64> ehepartner(db::Database& kd, qint64 person);

// The person's children (whose father or mother it is) with their sex as stored, by birth date,
// then in the order they were written.
struct Kind {
    qint64 nummer = 0;
    QString geschlecht;
    bool operator==(const Kind&) const = default;
};
std::vector<Kind> kinder(db::Database& kd, qint64 person);

// What a walk over the parent links reads of a person: sex as stored, ancestor number, parents.
struct Abstammung {
    QString geschlecht;
    qint64 kekule = 0, vater = 0, mutter = 0;
};
// For a walk over many persons, the statement prepared once.
class Abstammungsleser {
public:
    explicit Abstammungsleser(db::Database& kd);
    // nullopt for a missing person.
    std::optional<Abstammung> operator()(qint64 person);

private:
    db::Statement st_;
};

}  // namespace Saetze::Lebenslauf
