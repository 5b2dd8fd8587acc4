#include "namenszeichen.h"

namespace Saetze {

std::optional<Namenszeichen> namenszeichen(db::Database& kd)
{
    db::Statement q(kd, "SELECT KzRufnamevor, KzRufnamenach, KzTitelvor, KzTitelnach, KzGeburtsnamevor, KzGeburtsnamenach "
                        "FROM Version ORDER BY rowid LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return Namenszeichen{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)};
}

std::optional<Namensbreiten> namensbreiten(db::Database& kd)
{
    db::Statement q(kd, "SELECT Vornamen_Laenge, Nachnamen_Laenge FROM Version ORDER BY rowid LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return Namensbreiten{q.value(0).toInt(), q.value(1).toInt()};
}

}  // namespace Saetze
