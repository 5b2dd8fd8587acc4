// A prepared statement over the open family database for the hot loops of the list report (walks,
// numbering, person blocks): bound parameters, one step at a time, columns by position.
#pragma once

#include "db/db.h"

#include <QString>

#include <sqlite3.h>

namespace Kinlist {

class Abfrage {
public:
    Abfrage(db::Database& d, const char* sql);
    ~Abfrage();
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;

    // Resets the statement and binds the parameters ?1, ?2 ... anew.
    Abfrage& mit(qint64 a);
    Abfrage& mit(qint64 a, qint64 b);
    // The next row; false at the end.
    bool weiter();

    qint64 zahl(int spalte) const { return sqlite3_column_int64(st_, spalte); }
    double wert(int spalte) const { return sqlite3_column_double(st_, spalte); }
    bool istNull(int spalte) const { return sqlite3_column_type(st_, spalte) == SQLITE_NULL; }
    QString text(int spalte) const;

private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace Kinlist
