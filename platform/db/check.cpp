// Checks of a database file's structure and its consistent copy.
#include "internal.h"

#include <QFile>
#include <QFileInfo>

namespace db {

using detail::Stmt;
using detail::throwError;
using detail::throwSqlite;

namespace {

// A connection without this layer's settings, so that opening changes nothing in the file.
class Connection {
public:
    Connection(const QString& path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(h);
            h = nullptr;
            throwError(detail::errorNumber(rc, msg), msg + QStringLiteral(" (") + path + u')');
        }
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 5000);
        // The schema names the collation of this layer.
        detail::registerFunctions(h);
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    void exec(const char* sql)
    {
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throwSqlite(h, rc);
    }
    void close()
    {
        if (h)
            sqlite3_close_v2(h);
        h = nullptr;
    }
    sqlite3* h = nullptr;
};

QStringList runQuickCheck(sqlite3* h, int limit)
{
    QStringList problems;
    try {
        Stmt st(h, QStringLiteral("PRAGMA quick_check(%1)").arg(std::max(1, limit)));
        while (st.step()) {
            const QString m = st.column(0).text();
            if (m != u"ok")
                problems << m;
        }
    } catch (const Error& e) {
        if (e.number != ErrNotADatabase)
            throw;
        problems << e.text;
    }
    return problems;
}

void removeCopy(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

bool hasDatabaseHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto byte = [&h](int i) { return static_cast<unsigned char>(h[i]); };
    const qint64 raw = (byte(16) << 8) | byte(17);
    const qint64 pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The payload fractions every file of this format has.
    if (byte(21) != 64 || byte(22) != 32 || byte(23) != 32)
        return false;
    const qint64 size = f.size();
    return size >= pageSize && size % pageSize == 0;
}

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(d->handle(), "main") == 1;
}

QStringList Database::quickCheck(int limit)
{
    return runQuickCheck(d->handle(), limit);
}

QStringList quickCheck(const QString& path, const std::function<bool()>& cancelled, int limit)
{
    if (!QFileInfo(path).isFile())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(path));
    if (!hasDatabaseHeader(path))
        return {QStringLiteral("%1 has no valid database header").arg(path)};
    std::optional<Connection> c;
    try {
        c.emplace(path, SQLITE_OPEN_READWRITE);
    } catch (const Error& e) {
        if (e.number == ErrNotADatabase)
            return {e.text};
        throw;
    }
    struct Asked {
        const std::function<bool()>* f;
        bool stopped = false;
    } asked{&cancelled};
    if (cancelled)
        sqlite3_progress_handler(
            c->h, 10000,
            [](void* p) {
                auto* a = static_cast<Asked*>(p);
                a->stopped = a->stopped || (*a->f)();
                return a->stopped ? 1 : 0;
            },
            &asked);
    try {
        QStringList problems = runQuickCheck(c->h, limit);
        if (asked.stopped)
            throwError(ErrCancelled, QStringLiteral("The check of %1 was cancelled").arg(path));
        return problems;
    } catch (const Error&) {
        if (asked.stopped)
            throwError(ErrCancelled, QStringLiteral("The check of %1 was cancelled").arg(path));
        throw;
    }
}

void snapshot(const QString& src, const QString& dst)
{
    snapshot(src, dst, SnapshotControl{});
}

void snapshot(const QString& src, const QString& dst, const SnapshotControl& control)
{
    if (!QFileInfo(src).isFile())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(src));
    removeCopy(dst);
    try {
        Connection from(src, SQLITE_OPEN_READWRITE);
        if (control.held) {
            // A reader in the rollback journal keeps every writer out until it ends; in the
            // write-ahead log they write beside it. A file that cannot have the log stays as it is.
            try {
                from.exec("PRAGMA journal_mode=WAL");
            } catch (const Error&) {
            }
        }
        // The state copied: one read transaction from the first page to the last.
        from.exec("BEGIN");
        from.exec("SELECT count(*) FROM sqlite_master");
        if (control.held)
            control.held();
        {
            Connection to(dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            to.exec("PRAGMA journal_mode=OFF");
            to.exec("PRAGMA synchronous=OFF");
            sqlite3_backup* b = sqlite3_backup_init(to.h, "main", from.h, "main");
            if (!b)
                throwSqlite(to.h, sqlite3_errcode(to.h), src);
            // Steps of a few megabytes, so that progress and cancelling are noticed. Each waits
            // for a lock as long as the connection's busy time; a file held for longer than a few
            // of them fails.
            constexpr int kPagesPerStep = 2048;
            int rc = SQLITE_OK;
            int versuche = 0;
            bool cancelled = false;
            for (;;) {
                rc = sqlite3_backup_step(b, kPagesPerStep);
                if (rc == SQLITE_OK) {
                    versuche = 0;
                    const int total = sqlite3_backup_pagecount(b);
                    if (control.progress && total > 0)
                        control.progress(1.0 - double(sqlite3_backup_remaining(b)) / total);
                    if (control.cancelled && control.cancelled()) {
                        cancelled = true;
                        break;
                    }
                    continue;
                }
                if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || ++versuche >= 4)
                    break;
                sqlite3_sleep(20);
            }
            sqlite3_backup_finish(b);
            if (cancelled)
                throwError(ErrCancelled, QStringLiteral("The copy of %1 was cancelled").arg(src));
            if (rc != SQLITE_DONE)
                throwSqlite(to.h, rc, src);
        }
        from.exec("COMMIT");
        from.close();
        // The copy carries the source's journal mode; it is read alone, so it keeps no log.
        Connection again(dst, SQLITE_OPEN_READWRITE);
        again.exec("PRAGMA journal_mode=DELETE");
    } catch (...) {
        removeCopy(dst);
        throw;
    }
}

}  // namespace db
