// Renaming the text collation in a stored schema.
#include "collation.h"
#include "internal.h"

#include <QRegularExpression>

namespace db {
namespace {

using detail::Stmt;

// "COLLATE name" in a schema text, the name bare or quoted, in any case.
QRegularExpression collateClause(const QString& collation)
{
    return QRegularExpression(
        QStringLiteral("\\bCOLLATE\\s+[\"`\\[]?%1[\"`\\]]?(?![\\w$])").arg(QRegularExpression::escape(collation)),
        QRegularExpression::CaseInsensitiveOption);
}

// Rowid and text of every schema entry that names the collation.
std::vector<std::pair<qint64, QString>> entriesWith(sqlite3* h, const QString& collation)
{
    const QRegularExpression re = collateClause(collation);
    std::vector<std::pair<qint64, QString>> out;
    Stmt s(h, QStringLiteral("SELECT rowid, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    while (s.step()) {
        const QString sql = s.column(1).text();
        if (sql.contains(re))
            out.emplace_back(s.column(0).toInt(), sql);
    }
    return out;
}

void run(sqlite3* h, const QString& sql)
{
    Stmt s(h, sql);
    while (s.step()) {
    }
}

}  // namespace

bool schemaUsesCollation(Database& d, const QString& collation)
{
    return !entriesWith(detail::Access::impl(d)->handle(), collation).empty();
}

int renameCollation(Database& d, const QString& from, const QString& to)
{
    auto* impl = detail::Access::impl(d);
    sqlite3* h = impl->handle();
    Transaction tr(d);
    const auto entries = entriesWith(h, from);
    if (entries.empty())
        return 0;
    impl->releaseStatements();
    const QRegularExpression re = collateClause(from);
    qint64 version = 0;
    {
        Stmt v(h, QStringLiteral("PRAGMA schema_version"));
        if (v.step())
            version = v.column(0).toInt();
    }
    run(h, QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        Stmt up(h, QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE rowid = ?2"));
        for (const auto& e : entries) {
            QString sql = e.second;
            sql.replace(re, QStringLiteral("COLLATE ") + to);
            up.bind(1, Value(sql));
            up.bind(2, Value(e.first));
            up.step();
            up.reset();
        }
        up.finalize();
        // A new schema version makes every connection read the changed schema again.
        run(h, QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    } catch (...) {
        run(h, QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    run(h, QStringLiteral("PRAGMA writable_schema = RESET"));
    tr.commit();
    return int(entries.size());
}

}  // namespace db
