// Reading the rows of a query into memory, for the computations that walk a few rows at a time.
#pragma once

#include "db/db.h"

#include <QString>

#include <vector>

namespace ZIVIR1 {

// A list query with its bound values, as the filters of the record windows build it.
struct Abfrage {
    QString sql;
    std::vector<db::Value> werte;
};

}  // namespace ZIVIR1

namespace ZIVIR1::intern {

// Calls f(dynaset) for each row of the query, in the order the query returns them.
template <class F>
void Zeilen(db::Database& db, const QString& sql, const std::vector<db::Value>& parameter, F&& f)
{
    auto ds = db.openDynaset(sql, parameter);
    if (ds->recordCount() == 0)
        return;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        f(*ds);
}

// The text of a field, "" for Null.
inline QString Text(const db::Dynaset& ds, const QString& feld) { return ds.field(feld).text(); }

}  // namespace ZIVIR1::intern
