#include "namen.h"

#include "melder.h"

#include "base/soundexmodul.h"

namespace Saetze::Namen {

std::optional<Wort> wort(db::Database& kd, qint64 name)
{
    db::Statement q(kd, "SELECT Namen, Text FROM Namen WHERE Counter = ?1");
    q.bind(1, name);
    if (!q.step())
        return std::nullopt;
    return Wort{q.text(0), q.text(1)};
}

qint64 mit_namen(db::Database& kd, const QString& name)
{
    return kd.scalar(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = ?1 ORDER BY Counter LIMIT 1"), {db::Value(name)}).toInt();
}

void ort_nachtragen(db::Database& kd, qint64 name)
{
    kd.execute(QStringLiteral("UPDATE Namen SET Ort = 0 WHERE Counter = ?1 AND Ort IS NULL"), {db::Value(name)});
}

void einfuegen(db::Database& kd, qint64 name, const QString& wort, double erfasst)
{
    kd.execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Soundex, Text, erfasst, geaendert) VALUES (?1, ?2, ?3, ' ', ?4, ?4)"),
               {db::Value(name), db::Value(wort), db::Value(Soundexmodul::Soundex_bilden(wort)), db::Value(erfasst)});
    melden(kd, QStringLiteral("Namen"), name, Satzaenderung::Angelegt);
}

}  // namespace Saetze::Namen
