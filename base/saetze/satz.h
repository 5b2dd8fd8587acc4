// What every record table has: the creation and change dates of a record.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>

namespace Saetze::Satz {

// Creation and change date (day serials, 0 when unset) of record n of the record table
// ("Daten", "Dokument" ...); nullopt for a missing record.
struct Stempel {
    double erfasst = 0, geaendert = 0;
};
std::optional<Stempel> stempel(db::Database& kd, const QString& tabelle, qint64 n);

}  // namespace Saetze::Satz
