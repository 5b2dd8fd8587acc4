// The name markers and widths of the family database, kept in its first Version row: the texts
// that enclose a call name, a title or a birth name in the name words, and the widths of the given
// names and surnames in a list name.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>

namespace Saetze {

// The markers as stored (Null as ""); nullopt without a Version row.
struct Namenszeichen {
    QString rufvor, rufnach, titelvor, titelnach, geburtvor, geburtnach;
    bool operator==(const Namenszeichen&) const = default;
};
std::optional<Namenszeichen> namenszeichen(db::Database& kd);

// The widths of the given names and surnames as stored (0 when unset); nullopt without a Version
// row. Read apart from the markers: older files have the markers only.
struct Namensbreiten {
    qint64 vornamen = 0, nachnamen = 0;
    bool operator==(const Namensbreiten&) const = default;
};
std::optional<Namensbreiten> namensbreiten(db::Database& kd);

}  // namespace Saetze
