#include "datensatz.h"

#include "datenbankmodul.h"

namespace Datensatz {

namespace {

QString bezeichner(const QString& name)
{
    QString n = name.trimmed();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace

qint64 naechster_Counter(db::Database& d, const QString& tabelle)
{
    // One statement, cheap in the usual cases: 1 when it is free; max + 1 when the numbers 1..max
    // are all taken (the row count of a table comes from its b-tree without a scan); otherwise the
    // walk along the Counter index stops at the first number whose successor is missing.
    const QString t = bezeichner(tabelle);
    const QString sql =
        QStringLiteral("SELECT CASE"
                       " WHEN (SELECT min(Counter) FROM %1 WHERE Counter >= 1) IS NOT 1 THEN 1"
                       " WHEN (SELECT max(Counter) FROM %1) = (SELECT count(*) FROM %1) THEN (SELECT max(Counter) FROM %1) + 1"
                       " ELSE (SELECT a.Counter + 1 FROM %1 a WHERE a.Counter >= 1 AND NOT EXISTS"
                       " (SELECT 1 FROM %1 b WHERE b.Counter = a.Counter + 1) ORDER BY a.Counter LIMIT 1) END")
            .arg(t);
    return d.scalar(sql).toInt();
}

qint64 naechster_Counter(const QString& tabelle)
{
    auto& o = Datenbankmodul::offen();
    if (!o.offen())
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No family database is open")};
    return naechster_Counter(*o.kd, tabelle);
}

qint64 naechster_Counter(const db::Table& tabelle)
{
    return naechster_Counter(tabelle.name());
}

}  // namespace Datensatz
