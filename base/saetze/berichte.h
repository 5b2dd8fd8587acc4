// The look-ups of the report programs over the persons a report has chosen (Markierung any value
// but 0, as Personenfilter::gewaehlt reads it), each walk read in one statement.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Personen {

// The look-ups of a walk over the parent links among the chosen persons, each statement prepared
// once for the whole walk.
class Wahlwalk {
public:
    explicit Wahlwalk(db::Database& kd);
    // The chosen children of the person (whose father or mother it is), by birth date.
    std::vector<qint64> kinder(qint64 person);
    // The person's father and mother (0 = none), chosen or not; nullopt for a missing person.
    std::optional<std::pair<qint64, qint64>> eltern(qint64 person);
    // Whether the person exists and is chosen.
    bool gewaehlt(qint64 person);

private:
    db::Statement m_kinder, m_eltern, m_gewaehlt;
};

// The chosen persons by birth date (then row order): number, birth date as stored (Null when
// unset) and its mask.
struct Geburtszeile {
    qint64 nummer = 0;
    db::Value geburtsdatum;
    QString geburt_xx;
};
std::vector<Geburtszeile> gewaehlte_nach_geburt(db::Database& kd);

// The chosen persons by surname (nachNachname) or by list name, then row order: number, the
// text ordered by (the surname or the list name) and the list name, as stored.
struct Namenszeile {
    qint64 nummer = 0;
    QString ordnung, listname;
};
std::vector<Namenszeile> gewaehlte_nach_namen(db::Database& kd, bool nachNachname);

}  // namespace Saetze::Personen
