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

// Steps through the rows of a list query with its bound values, calling f(statement) for each:
// the fast way to read a long list column by column.
template <class F>
void Schritte(db::Database& db, const Abfrage& a, F&& f)
{
    db::Statement st(db, a.sql);
    for (int i = 0; i < int(a.werte.size()); ++i)
        st.bind(i + 1, a.werte[size_t(i)]);
    while (st.step())
        f(st);
}

// The text of a field, "" for Null.
inline QString Text(const db::Dynaset& ds, const QString& feld)
{
    return ds.field(feld).text();
}

}  // namespace ZIVIR1::intern
