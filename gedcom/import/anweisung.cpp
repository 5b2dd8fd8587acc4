#include "anweisung.h"

namespace Gedcomimport {

QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten)
{
    QStringList sql, namen;
    {
        db::Statement q(d, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                           "AND tbl_name = ?1 COLLATE NOCASE AND upper(substr(sql, 1, 13)) <> 'CREATE UNIQUE'");
        for (const QString& t : tabellen) {
            q.bind(1, t);
            while (q.step()) {
                if (behalten.contains(q.text("name"), Qt::CaseInsensitive))
                    continue;
                namen << q.text("name");
                sql << q.text("sql");
            }
        }
    }
    for (const QString& n : namen)
        d.execute(QStringLiteral("DROP INDEX \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                  QLatin1Char('"'));
    return sql;
}

void indizesAnlegen(db::Database& d, const QStringList& sql)
{
    for (const QString& s : sql)
        d.execute(s);
}

}  // namespace Gedcomimport
