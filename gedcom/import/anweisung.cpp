#include "anweisung.h"

namespace Gedcomimport {

Anweisung::Anweisung(db::Database& d, const char* sql) : h_(d.handle())
{
    const int rc = sqlite3_prepare_v3(h_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
    if (rc != SQLITE_OK)
        throw db::Error{db::ErrGeneral, QString::fromUtf8(sqlite3_errmsg(h_)) + QStringLiteral(" (") +
                                            QString::fromUtf8(sql) + QLatin1Char(')')};
    puffer_.resize(size_t(sqlite3_bind_parameter_count(s_)) + 1);
}

Anweisung::~Anweisung()
{
    if (s_)
        sqlite3_finalize(s_);
}

void Anweisung::fehler(int rc) const
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(h_));
    int nr = db::ErrGeneral;
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        nr = db::ErrDuplicateKey;
    else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || (rc & 0xff) == SQLITE_READONLY)
        nr = db::ErrLocked;
    throw db::Error{nr, msg + QStringLiteral(" (") + QString::fromUtf8(sqlite3_sql(s_)) + QLatin1Char(')')};
}

Anweisung& Anweisung::bind(int i, qint64 v)
{
    sqlite3_bind_int64(s_, i, v);
    return *this;
}

Anweisung& Anweisung::bind(int i, double v)
{
    sqlite3_bind_double(s_, i, v);
    return *this;
}

Anweisung& Anweisung::bind(int i, QStringView v)
{
    // UTF-8 written straight into the parameter's buffer: at most three bytes per UTF-16 unit
    std::string& b = puffer_[size_t(i)];
    const char16_t* p = v.utf16();
    const qsizetype n = v.size();
    if (b.size() < size_t(3 * n))
        b.resize(size_t(3 * n));
    char* o = b.data();
    for (qsizetype k = 0; k < n; ++k) {
        char32_t c = p[k];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && k + 1 < n && QChar::isLowSurrogate(p[k + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++k]);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    sqlite3_bind_text(s_, i, b.data(), int(o - b.data()), SQLITE_STATIC);
    return *this;
}

Anweisung& Anweisung::bindNull(int i)
{
    sqlite3_bind_null(s_, i);
    return *this;
}

void Anweisung::ausfuehren()
{
    int rc;
    while ((rc = sqlite3_step(s_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(s_);
        fehler(rc);
    }
    sqlite3_reset(s_);
}

bool Anweisung::naechste()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE)
        fehler(rc);
    return false;
}

void Anweisung::reset()
{
    sqlite3_reset(s_);
}

qint64 Anweisung::ganz(int spalte) const
{
    return sqlite3_column_int64(s_, spalte);
}

double Anweisung::zahl(int spalte) const
{
    return sqlite3_column_double(s_, spalte);
}

QString Anweisung::text(int spalte) const
{
    const void* p = sqlite3_column_text16(s_, spalte);
    if (!p)
        return QString();
    return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(s_, spalte) / 2);
}

bool Anweisung::istNull(int spalte) const
{
    return sqlite3_column_type(s_, spalte) == SQLITE_NULL;
}

QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen)
{
    QStringList sql, namen;
    {
        Anweisung q(d, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                       "AND tbl_name = ?1 COLLATE NOCASE AND sql NOT LIKE 'CREATE UNIQUE%'");
        for (const QString& t : tabellen) {
            q.bind(1, t);
            while (q.naechste()) {
                namen << q.text(0);
                sql << q.text(1);
            }
        }
    }
    for (const QString& n : namen) {
        const QByteArray s = (QStringLiteral("DROP INDEX \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"')).toUtf8();
        pragma(d, s.constData());
    }
    return sql;
}

void indizesAnlegen(db::Database& d, const QStringList& sql)
{
    for (const QString& s : sql)
        pragma(d, s.toUtf8().constData());
}

void ohneBenachrichtigung(db::Database& d)
{
    sqlite3_update_hook(d.handle(), nullptr, nullptr);
    sqlite3_set_authorizer(d.handle(), nullptr, nullptr);
}

void pragma(db::Database& d, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(d.handle(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw db::Error{db::ErrGeneral, msg};
    }
}

}  // namespace Gedcomimport
