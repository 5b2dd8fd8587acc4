/*
 * Compiles one SQLite statement and runs it again and again: mit rewinds it and binds whole
 * numbers, weiter steps to the next row, whose columns are then read by position, and a failure in
 * compiling or stepping is thrown as db::Error with SQLite's message.
 */
#include "abfrage.h"

namespace Kinlist {

Abfrage::Abfrage(db::Database& d, const char* sql)
{
    if (sqlite3_prepare_v2(d.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) {
        const QString fehler = QString::fromUtf8(sqlite3_errmsg(d.handle()));
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw db::Error{db::ErrGeneral, fehler};
    }
}

Abfrage::~Abfrage()
{
    sqlite3_finalize(st_);
}

Abfrage& Abfrage::mit(qint64 a)
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    sqlite3_bind_int64(st_, 1, a);
    return *this;
}

Abfrage& Abfrage::mit(qint64 a, qint64 b)
{
    mit(a);
    sqlite3_bind_int64(st_, 2, b);
    return *this;
}

bool Abfrage::weiter()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw db::Error{db::ErrGeneral, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_)))};
}

QString Abfrage::text(int spalte) const
{
    const void* p = sqlite3_column_text16(st_, spalte);
    if (!p)
        return QString();
    // The size comes in bytes, two per QChar: 10 bytes make 5.
    return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st_, spalte) / 2);
}

}  // namespace Kinlist
