#include "satz.h"

namespace Saetze::Satz {

std::optional<Stempel> stempel(db::Database& kd, const QString& tabelle, qint64 n)
{
    db::Statement q(kd, QStringLiteral("SELECT erfasst, geaendert FROM %1 WHERE Counter = ?1").arg(tabelle));
    q.bind(1, n);
    if (!q.step())
        return std::nullopt;
    return Stempel{q.value(0).toDouble(), q.value(1).toDouble()};
}

}  // namespace Saetze::Satz
