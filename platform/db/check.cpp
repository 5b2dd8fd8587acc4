// Checks of a database file's structure, its consistent copy and its replacement.
#include "internal.h"
#include "journal.h"

#include "sys/gehalten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <system_error>
#include <functional>
#include <vector>

namespace db {

using detail::Connection;
using detail::Stmt;
using detail::syncPath;
using detail::throwError;
using detail::throwSqlite;

namespace {

// The quick check, or the full one that also compares each index with its table.
QStringList runQuickCheck(sqlite3* h, int limit, bool full = false)
{
    QStringList problems;
    try {
        Stmt st(h, QStringLiteral("PRAGMA %1(%2)")
                       .arg(full ? QStringLiteral("integrity_check") : QStringLiteral("quick_check"))
                       .arg(std::max(1, limit)));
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
    // The check has read every page of the file into the cache; later work reads its own.
    sqlite3_db_release_memory(h);
    return problems;
}

QString snapshotWorkName(const QString& dst)
{
    return dst + QStringLiteral(".kdwork");
}

void removeCopy(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// The copy's wait for locks that another connection holds: up to kLimitMs in all, told to the
// caller as it goes on.
struct SnapshotWait {
    static constexpr int kLimitMs = 5000;
    const SnapshotControl* control = nullptr;
    int waited = 0;
    bool ranOut = false;

    static int handler(void* p, int)
    {
        auto* w = static_cast<SnapshotWait*>(p);
        if (w->waited >= kLimitMs) {
            w->ranOut = true;
            return 0;
        }
        QElapsedTimer t;
        t.start();
        sqlite3_sleep(25);
        w->waited = std::min(kLimitMs, w->waited + std::max(1, int(t.elapsed())));
        if (w->control->waiting) {
            try {
                w->control->waiting(w->waited, kLimitMs);
            } catch (...) {
                // nothing may leave through the engine
            }
        }
        return 1;
    }
};

// src to dst in one step; across file systems through a copy beside dst.
void moveFile(const QString& src, const QString& dst)
{
    namespace fs = std::filesystem;
    const fs::path q(QFile::encodeName(src).toStdString());
    const fs::path z(QFile::encodeName(dst).toStdString());
    std::error_code ec;
    fs::rename(q, z, ec);
    if (!ec)
        return;
    const fs::path tmp(QFile::encodeName(dst + QStringLiteral(".kdmove.tmp")).toStdString());
    fs::remove(tmp, ec);
    if (fs::copy_file(q, tmp, ec) && !ec) {
        // Whole on the disk before it takes the name.
        const int fd = ::open(tmp.c_str(), O_RDONLY);
        if (fd < 0 || ::fdatasync(fd) != 0)
            ec = std::make_error_code(std::errc::io_error);
        if (fd >= 0)
            ::close(fd);
        if (!ec)
            fs::rename(tmp, z, ec);
        if (!ec) {
            fs::remove(q, ec);
            return;
        }
    }
    const QString text = QString::fromLocal8Bit(ec.message());
    fs::remove(tmp, ec);
    throwError(ErrLocked, QStringLiteral("Cannot move %1 to %2: %3").arg(src, dst, text));
}

}  // namespace

namespace {

// Runs `lesen` on the file opened read-only through the engine's own file layer: closing a
// descriptor opened beside it would drop every lock the connections of this process hold on the
// file. False when it cannot be opened, else what `lesen` returns.
bool durchDenMotor(const QString& path, const std::function<bool(sqlite3_file*)>& lesen)
{
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return false;
    std::vector<sqlite3_int64> speicher(size_t(vfs->szOsFile) / sizeof(sqlite3_int64) + 1);
    auto* f = reinterpret_cast<sqlite3_file*>(speicher.data());
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    int flags = 0;
    const int rc = vfs->xOpen(vfs, name.constData(), f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags);
    struct Schliessen {
        sqlite3_file* f;
        ~Schliessen()
        {
            if (f->pMethods)
                f->pMethods->xClose(f);
        }
    } schliessen{f};
    return rc == SQLITE_OK && f->pMethods && lesen(f);
}

// The first 100 bytes of the file and its size; false when it cannot be read or is shorter.
bool kopfLesen(const QString& path, unsigned char (&h)[100], sqlite3_int64& size)
{
    return durchDenMotor(path, [&](sqlite3_file* f) {
        return f->pMethods->xRead(f, h, int(sizeof h), 0) == SQLITE_OK && f->pMethods->xFileSize(f, &size) == SQLITE_OK;
    });
}

}  // namespace

void copyFile(const QString& src, const QString& dst)
{
    if (QFileInfo::exists(dst))
        throwError(ErrLocked, QStringLiteral("Cannot copy %1 to %2: it exists").arg(src, dst));
    if (sys::gehalten(src)) {
        snapshot(src, dst);
        return;
    }
    QFile f(src);
    if (!f.copy(dst))
        throwError(ErrLocked, QStringLiteral("Cannot copy %1 to %2: %3").arg(src, dst, f.errorString()));
}

bool isReadableFile(const QString& path)
{
    return durchDenMotor(path, [](sqlite3_file*) { return true; });
}

bool hasDatabaseHeader(const QString& path)
{
    unsigned char h[100];
    sqlite3_int64 size = 0;
    if (!kopfLesen(path, h, size))
        return false;
    if (std::memcmp(h, "SQLite format 3\0", 16) != 0)
        return false;
    const qint64 raw = (h[16] << 8) | h[17];
    const qint64 pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The payload fractions every file of this format has.
    if (h[21] != 64 || h[22] != 32 || h[23] != 32)
        return false;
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

QStringList workFiles(const QString& dst)
{
    QStringList r;
    for (const QString& name : QStringList{snapshotWorkName(dst)} + detail::repairWorkNames(dst))
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            r << name + QLatin1String(suffix);
    return r;
}

QStringList integrityCheck(const QString& path, int limit)
{
    if (!QFileInfo(path).isFile())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(path));
    if (!hasDatabaseHeader(path))
        return {QStringLiteral("%1 has no valid database header").arg(path)};
    try {
        Connection c(path, SQLITE_OPEN_READWRITE);
        return runQuickCheck(c.h, limit, true);
    } catch (const Error& e) {
        if (e.number == ErrNotADatabase)
            return {e.text};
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
    // Written under a work name and renamed when whole: a copy that was stopped half-way never
    // carries the final name.
    const QString work = snapshotWorkName(dst);
    removeCopy(work);
    SnapshotWait wait;
    wait.control = &control;
    try {
        Connection from(src, SQLITE_OPEN_READWRITE);
        sqlite3_busy_handler(from.h, &SnapshotWait::handler, &wait);
        if (control.vet) {
            QStringList tables;
            Stmt st(from.h, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
            while (st.step())
                tables << st.column(0).text();
            st.finalize();
            control.vet(tables);
        }
        if (control.held) {
            // A reader in the rollback journal keeps every writer out until it ends; in the
            // write-ahead log they write beside it. A file that cannot have the log stays as it is.
            try {
                from.exec("PRAGMA journal_mode=WAL");
            } catch (const Error&) {
            }
            wait.ranOut = false;
        }
        // The state copied: one read transaction from the first page to the last.
        from.exec("BEGIN");
        from.exec("SELECT count(*) FROM sqlite_master");
        if (control.held)
            control.held();
        {
            Connection to(work, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
        {
            Connection again(work, SQLITE_OPEN_READWRITE);
            again.exec("PRAGMA journal_mode=DELETE");
        }
        // A log beside dst belongs to the file it replaces.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(dst + QLatin1String(suffix));
        moveFile(work, dst);
    } catch (const Error& e) {
        removeCopy(work);
        // the file stayed held by another connection for the whole wait
        if (wait.ranOut && e.number == ErrLocked)
            throwError(ErrInUse, QStringLiteral("The database %1 is held by another program; no copy was taken").arg(src));
        throw;
    } catch (...) {
        removeCopy(work);
        throw;
    }
}

namespace {

int execRc(sqlite3* h, const char* sql)
{
    return sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
}

bool busy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Takes the engine's exclusive lock on the connection's file and keeps it until the connection
// closes (or leaves the exclusive locking mode). False when another connection holds the file;
// other failures are thrown.
bool lockExclusively(Connection& c, int waitMs)
{
    sqlite3_busy_timeout(c.h, waitMs);
    // In write-ahead mode a connection holds its shared lock on the file as long as it is open:
    // the exclusive locking mode asks for the exclusive lock at the first access.
    c.exec("PRAGMA locking_mode=EXCLUSIVE");
    const int rc = execRc(c.h, "BEGIN EXCLUSIVE");
    if (busy(rc))
        return false;
    if (rc != SQLITE_OK)
        throwSqlite(c.h, rc);
    c.exec("COMMIT");
    return true;
}

// Gives the exclusive lock up again; the rollback journal kept meanwhile goes with it.
void unlock(Connection& c)
{
    execRc(c.h, "PRAGMA locking_mode=NORMAL");
    execRc(c.h, "SELECT count(*) FROM sqlite_master");
}

void removeLogs(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// src in dst's place, where no connection can work on dst: a log beside it belonged to the
// former file.
void moveOver(const QString& src, const QString& dst)
{
    removeLogs(dst);
    moveFile(src, dst);
}

// dst's exclusive lock on `to` (ErrInUse when another connection holds the file) and, under it,
// the log written into the file and removed: nobody else reads it. The connection is left in the
// journal mode given (a rollback journal, or none when nothing is to be written to dst after).
// False when the file is too damaged for the engine to write into.
bool lockAndEndLog(Connection& to, const QString& dst, const char* journalMode = "PRAGMA journal_mode=DELETE")
{
    if (!lockExclusively(to, 1000))
        throwError(ErrInUse, QStringLiteral("The database %1 is open in another program").arg(dst));
    try {
        to.exec(journalMode);
    } catch (const Error& e) {
        if (e.number != ErrNotADatabase)
            throw;
        return false;
    }
    return true;
}

}  // namespace

bool isHeldOpen(const QString& path, int waitMs)
{
    if (!hasDatabaseHeader(path))
        return false;
    std::optional<Connection> c;
    try {
        c.emplace(path, SQLITE_OPEN_READWRITE);
        const bool frei = lockExclusively(*c, waitMs);
        if (frei)
            unlock(*c);
        return !frei;
    } catch (const Error& e) {
        // A file that is no database of the engine: no connection can use it.
        if (e.number == ErrNotADatabase)
            return false;
        throw;
    }
}

bool rollBackJournal(const QString& path)
{
    if (!QFileInfo(path + QStringLiteral("-journal")).isFile() || !hasDatabaseHeader(path))
        return false;
    // A file another program holds is waited for only within the thread's LockWait scope, whose
    // wait is shown: without one the journal is that program's write, gone or hot once it lets go.
    {
        // Hot only when a connection that may not write refuses it: else it is a journal the
        // engine passes over (empty, of a write that never began to change the file, or of a
        // write still under way).
        Connection ro(path, SQLITE_OPEN_READONLY);
        detail::waitAsLockWait(ro.h);
        if (execRc(ro.h, "SELECT count(*) FROM sqlite_master") != SQLITE_READONLY_ROLLBACK)
            return false;
    }
    const QString journal = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath() + QStringLiteral("-journal"));
    int rc = SQLITE_OK;
    try {
        Connection rw(path, SQLITE_OPEN_READWRITE);
        detail::waitAsLockWait(rw.h);
        rc = execRc(rw.h, "SELECT count(*) FROM sqlite_master");
    } catch (const Error&) {
        rc = SQLITE_CANTOPEN;
    }
    // Taken again meanwhile: the lock is reported, as the opening reports it.
    if (busy(rc))
        throwError(ErrLocked, QStringLiteral("The database %1 is open in another program").arg(path));
    if (rc != SQLITE_OK)
        throwError(ErrRollback, journal);
    return true;
}

namespace {

// The journal mode the file's header gives: 1 the rollback journal, 2 the write-ahead log, 0 none.
int headerVersion(const QString& path)
{
    unsigned char h[100];
    sqlite3_int64 size = 0;
    if (!kopfLesen(path, h, size))
        return 0;
    return h[18] == h[19] && (h[18] == 1 || h[18] == 2) ? h[18] : 0;
}

}  // namespace

void detail::syncPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        throwError(ErrLocked, QStringLiteral("Cannot open %1").arg(path));
    const int rc = folder ? ::fsync(fd) : ::fdatasync(fd);
    ::close(fd);
    if (rc != 0)
        throwError(ErrLocked, QStringLiteral("Cannot write %1 to the disk").arg(path));
}

bool linkDatabase(const QString& src, const QString& dst)
{
    if (!QFileInfo(src).isFile() || QFileInfo::exists(dst))
        return false;
    if (hasDatabaseHeader(src) && headerVersion(src) != 2)
        return false;
    // A log with content holds part of the state; a journal may be hot.
    if (QFileInfo(src + QStringLiteral("-wal")).size() > 0 || QFileInfo::exists(src + QStringLiteral("-journal")))
        return false;
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(src).toStdString(), QFile::encodeName(dst).toStdString(), ec);
    return !ec;
}

void replaceDatabaseByRename(const QString& src, const QString& dstGiven)
{
    if (!QFileInfo(src).isFile())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(src));
    // A link names the file to be replaced; the link stays.
    const QFileInfo gegeben(dstGiven);
    const QString dst = gegeben.isSymLink() ? gegeben.symLinkTarget() : dstGiven;
    if (QFileInfo(dst).isDir())
        throwError(ErrLocked, QStringLiteral("Cannot replace the folder %1").arg(dst));
    const bool datenbank = hasDatabaseHeader(dst);
    if (datenbank && !hasDatabaseHeader(src))
        throwError(ErrNotADatabase, QStringLiteral("%1 is not a database").arg(src));
    // A log beside src holds part of its state (or, a hot journal, undoes a broken write): it is
    // ended through the engine, so that the file alone is the state that takes dst's name.
    if (datenbank || hasDatabaseHeader(src)) {
        bool log = false;
        for (const char* suffix : {"-wal", "-journal"})
            log = log || QFileInfo::exists(src + QLatin1String(suffix));
        if (log) {
            Connection von(src, SQLITE_OPEN_READWRITE);
            lockAndEndLog(von, src, "PRAGMA journal_mode=OFF");
        }
    }
    // Whole on the disk before it takes the name, with the rights dst had.
    if (QFileInfo(dst).isFile())
        QFile::setPermissions(src, QFile::permissions(dst));
    syncPath(src, false);
    const QString ordner = QFileInfo(dst).absolutePath();
    if (!datenbank) {
        moveOver(src, dst);
        syncPath(ordner, true);
        removeLogs(src);
        return;
    }
    // No log of the former file lies beside the new one, and this connection names none. The turn
    // from the write-ahead log (a change of the header) is written without a journal: a kill at
    // any point leaves no journal beside dst that would keep read-only connections out.
    Connection to(dst, SQLITE_OPEN_READWRITE);
    lockAndEndLog(to, dst, "PRAGMA journal_mode=OFF");
    moveOver(src, dst);
    syncPath(ordner, true);
    to.close();
    removeLogs(src);
}

}  // namespace db
