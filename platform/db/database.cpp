// Database connections, statements, transactions, schema and compact.
#include "collation.h"
#include "internal.h"
#include "journal.h"

#include "sys/gehalten.h"

#include <QDir>
#include <QtGlobal>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

namespace db {
namespace detail {

void throwError(int number, const QString& text)
{
    throw Error{number, text};
}

namespace {
// The error of a write gate that refused a statement, until the preparing call throws it.
thread_local std::optional<Error> gateError;
}  // namespace

// Turns the engine's plain refusal back into the Error the write gate threw. It returns quietly
// when the code is another one or no gate error waits, so callers go on to build their own error
// after it.
void throwGateError(int rc)
{
    if ((rc & 0xff) != SQLITE_AUTH || !gateError)
        return;
    // The slot is emptied before the throw, since the authorizer takes a filled slot to mean that
    // this statement was already refused and would deny the next one without asking the gate.
    const Error e = *gateError;
    gateError.reset();
    throw e;
}

void beforeStep(sqlite3* h, sqlite3_stmt* s)
{
    Access::beforeStep(h, s);
}

// Maps an engine code to the program's error numbers, from the most specific test to the least:
// extended codes first, then the message text, then the primary code in the low byte.
int errorNumber(int rc, const QString& message)
{
    // These extended codes must be compared before the masking below: both share the low byte of
    // SQLITE_CONSTRAINT, which would end as ErrGeneral.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return ErrDuplicateKey;
    // Masked, this code would be SQLITE_READONLY and be reported as ErrLocked.
    if (rc == SQLITE_READONLY_ROLLBACK)
        return ErrRollback;
    // SQLite reports a missing object with the general SQLITE_ERROR, so only the wording of the
    // message tells it apart.
    if (message.contains(u"no such table") || message.contains(u"no such column") || message.contains(u"no such index"))
        return ErrObjectNotFound;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return ErrLocked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ErrNotADatabase;
    case SQLITE_MISMATCH: return ErrTypeMismatch;
    case SQLITE_TOOBIG: return ErrFieldTooSmall;
    default: return ErrGeneral;
    }
}

// Never returns. A waiting gate error goes first; otherwise the text comes from the connection, or
// from the code alone when there is no handle.
void throwSqlite(sqlite3* h, int rc, const QString& context)
{
    throwGateError(rc);
    QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int number = errorNumber(rc, msg);
    if (!context.isEmpty())
        msg += QStringLiteral(" (") + context + u')';
    throw Error{number, msg};
}

// Trims the name and doubles inner quotes, so that a"b becomes "a""b" and stays one identifier.
QString quoteIdent(const QString& name)
{
    QString n = name.trimmed();
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

namespace {
constexpr int StmtCacheLimit = 128;  // idle statements kept per connection
}

// Hands out an idle statement and takes it off the list, so that two users of the same text never
// step one cursor. Null means that the caller has to prepare its own.
sqlite3_stmt* StmtCache::take(const QByteArray& sql)
{
    const auto it = idle_.find(sql);
    if (it == idle_.end() || it->empty())
        return nullptr;
    sqlite3_stmt* s = it->back();
    it->pop_back();
    --count_;
    return s;
}

// Takes back a statement its user is done with. The reset comes first because a statement left in
// mid-result would keep its read open while it lies idle.
void StmtCache::give(const QByteArray& sql, sqlite3_stmt* s)
{
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // Statements that write are not kept, so the same text is prepared anew and meets the
    // authorizer again. After close the cache may still be held by a living Stmt; what that gives
    // back is finalized at once.
    if (closed_ || !sqlite3_stmt_readonly(s)) {
        sqlite3_finalize(s);
        return;
    }
    // A full cache is emptied as a whole instead of dropping single entries: with 128 idle
    // statements, the next one given back becomes the only one.
    if (count_ >= StmtCacheLimit)
        clear();
    idle_[sql].push_back(s);
    ++count_;
}

// Finalizes the idle statements only; those handed out are not touched. Once closed, the cache
// stays closed, whatever later calls pass.
void StmtCache::clear(bool close)
{
    for (auto& list : idle_)
        for (sqlite3_stmt* s : list)
            sqlite3_finalize(s);
    idle_.clear();
    count_ = 0;
    closed_ = closed_ || close;
}

Stmt::Stmt(sqlite3* h, const QString& sql)
{
    prepare(h, sql);
}

Stmt::Stmt(sqlite3* h, const QString& sql, std::shared_ptr<StmtCache> cache)
{
    prepare(h, sql, std::move(cache));
}

Stmt::~Stmt()
{
    finalize();
}

// Gives up its own statement first, then takes over the other's and nulls the pointer there, so
// that only one of the two finalizes it or gives it back.
Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    if (this != &o) {
        finalize();
        h_ = o.h_;
        s_ = o.s_;
        cache_ = std::move(o.cache_);
        sql_ = std::move(o.sql_);
        o.s_ = nullptr;
    }
    return *this;
}

void Stmt::prepare(sqlite3* h, const QString& sql)
{
    prepare(h, sql, nullptr);
}

// Lets go of the old statement, then takes an idle one with exactly the same text or compiles a
// new one. The cache is remembered only after success, so a failed prepare leaves nothing for
// finalize() to give back.
void Stmt::prepare(sqlite3* h, const QString& sql, std::shared_ptr<StmtCache> cache)
{
    finalize();
    h_ = h;
    QByteArray u = sql.toUtf8();
    if (cache) {
        if (sqlite3_stmt* s = cache->take(u)) {
            s_ = s;
            cache_ = std::move(cache);
            sql_ = std::move(u);
            return;
        }
    }
    // Only the first statement of the text is compiled and the rest is ignored; Database::execute
    // is the way to run several.
    const int rc = sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s_, nullptr);
    if (rc != SQLITE_OK) {
        s_ = nullptr;
        throwSqlite(h, sqlite3_extended_errcode(h), sql);
    }
    // Blank or comment-only text compiles without an error but yields no statement, and later
    // calls would work on a null pointer.
    if (!s_)
        throwError(ErrGeneral, QStringLiteral("Empty statement"));
    if (cache) {
        cache_ = std::move(cache);
        sql_ = std::move(u);
    }
}

void Stmt::bind(int i, const Value& v)
{
    if (const int rc = bindValue(s_, i, v); rc != SQLITE_OK)
        throwSqlite(h_, rc, QStringLiteral("parameter %1").arg(i));
}

// Binds from parameter number `first` on, counted from 1. Surplus values are ignored: with first =
// 2 and a statement of three parameters, three values fill 2 and 3 and the last is dropped.
// Parameters without a value keep what they had, NULL after a reset.
void Stmt::bindAll(const std::vector<Value>& params, int first)
{
    const int count = sqlite3_bind_parameter_count(s_);
    for (size_t i = 0; i < params.size() && int(i) + first <= count; ++i)
        bind(int(i) + first, params[i]);
}

// Returns true for a row and false at the end. Before a writing statement runs, beforeStep ends
// the connection's open read transaction.
bool Stmt::step()
{
    beforeStep(h_, s_);
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A step can meet the gate too, because the engine prepares a statement again by itself when
    // the schema has changed, and asks the authorizer anew.
    throwGateError(rc);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(h_));
    // The message is copied before this reset, which ends the failed run so that the statement can
    // be bound and stepped again.
    sqlite3_reset(s_);
    throw Error{errorNumber(rc, msg), msg};
}

// Clears the bindings as well, so each new run has to bind all its values again; an omitted one is
// NULL.
void Stmt::reset()
{
    if (s_) {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
}

// Gives the statement back to its cache or frees it if it has none. A second call does nothing,
// which lets the destructor follow an explicit call.
void Stmt::finalize()
{
    if (s_) {
        if (cache_)
            cache_->give(sql_, s_);
        else
            sqlite3_finalize(s_);
    }
    s_ = nullptr;
    cache_.reset();
    sql_.clear();
}

Value Stmt::column(int i) const
{
    return columnValue(s_, i);
}

// The reverse of Database::declaredType, which also accepts other common type names. TEXT(50)
// gives Text of size 50, TEXT without a length gives Memo, an empty type gives Blob and an unknown
// name such as VARCHAR gives Text.
FieldDef parseDeclaredType(const QString& name, const QString& declType)
{
    FieldDef f;
    f.name = name;
    QString t = declType.trimmed().toUpper();
    int size = 0;
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0) {
        // For TEXT(50) the brackets are at 4 and 7, so 7 - 4 - 1 = 2 characters are read as the
        // number. Text that is no number gives 0.
        size = t.mid(paren + 1, t.indexOf(u')', paren) - paren - 1).trimmed().toInt();
        t = t.left(paren).trimmed();
    }
    if (t == u"INT8" || t == u"BYTE" || t == u"TINYINT")
        f.type = FieldType::Byte;
    else if (t == u"INT16" || t == u"SMALLINT" || t == u"SHORT")
        f.type = FieldType::Integer;
    else if (t == u"INT32" || t == u"INTEGER" || t == u"INT" || t == u"LONG")
        f.type = FieldType::Long;
    else if (t == u"CURRENCY" || t == u"MONEY" || t == u"INT64" || t == u"BIGINT")
        f.type = FieldType::Currency;
    else if (t == u"BOOLEAN" || t == u"BIT" || t == u"BOOL" || t == u"YESNO")
        f.type = FieldType::Boolean;
    else if (t == u"DATETIME" || t == u"DATE" || t == u"TIMESTAMP")
        f.type = FieldType::Date;
    else if (t == u"DOUBLE" || t == u"REAL" || t == u"FLOAT" || t == u"NUMERIC")
        f.type = FieldType::Double;
    else if (t == u"MEMOTEXT" || t == u"MEMO" || t == u"LONGTEXT" || t == u"CLOB" || (t == u"TEXT" && paren < 0))
        f.type = FieldType::Memo;
    else if (t.contains(u"BLOB") || t == u"BINARY" || t == u"LONGBINARY" || t.isEmpty())
        f.type = FieldType::Blob;
    else
        f.type = FieldType::Text;
    // Only Text keeps a length; a missing or non-positive one becomes 255, as in declaredType.
    if (f.type == FieldType::Text)
        f.size = size > 0 ? size : 255;
    return f;
}

namespace {

// Runs SQL without parameters directly through the engine, past Stmt::step, so it does not end an
// open read transaction; callers that need this do it themselves, as begin() does.
void exec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throwGateError(rc);
        throw Error{errorNumber(sqlite3_extended_errcode(h), msg), msg};
    }
}

// Goes by the first word of the whole text. A schema statement that follows another statement, or
// a leading comment, is not recognised.
bool isDdl(const QString& sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(u"CREATE", Qt::CaseInsensitive) || s.startsWith(u"DROP", Qt::CaseInsensitive) ||
           s.startsWith(u"ALTER", Qt::CaseInsensitive) || s.startsWith(u"VACUUM", Qt::CaseInsensitive) ||
           s.startsWith(u"REINDEX", Qt::CaseInsensitive);
}

}  // namespace
}  // namespace detail

using namespace detail;

// ---- Database::Impl ----

namespace {

// Whether an action reported while a statement is prepared changes the connection's file.
bool writesFile(int action, const char* a1, const char* dbName)
{
    // A missing database name counts as the connection's own file; the temporary and attached
    // databases do not, so writing to them does not ask the gate.
    const auto main = [](const char* n) { return !n || std::strcmp(n, "main") == 0; };
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // The engine's own tables are written beside a statement reported in its own right (and
        // while a table-valued function is declared).
        return main(dbName) && a1 && std::strncmp(a1, "sqlite_", 7) != 0;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE: return main(dbName);
    // For ALTER TABLE the engine passes the database name as the first argument and the table as
    // the second, unlike the actions above.
    case SQLITE_ALTER_TABLE: return main(a1);
    default: return false;
    }
}

}  // namespace

// Asks the gate, which refuses by throwing. No exception may pass through the engine's C code, so
// the error is parked in gateError, from where throwGateError or disableChangeTracking throws it.
// Returns whether writing may go on.
bool Database::Impl::passWriteGate()
{
    // Runs a copy, so that a gate which sets or clears writeGate while it runs does not destroy
    // the function being executed.
    const std::function<void()> gate = writeGate;
    try {
        gate();
    } catch (const Error& e) {
        gateError = e;
        return false;
    } catch (...) {
        gateError = Error{ErrGeneral, QStringLiteral("The database %1 cannot be written to now").arg(path)};
        return false;
    }
    // A gate that let one statement pass is not asked again until setWriteGate sets a new one.
    writeGate = nullptr;
    return true;
}

// Called by the engine for each action while a statement is being prepared, not while it runs. It
// first puts writes to the gate, then sees to it that deletes are reported row by row.
int detail::Access::authorizer(void* p, int action, const char* a1, const char*, const char* dbName, const char*)
{
    auto* d = static_cast<Database::Impl*>(p);
    if (d->writeGate && writesFile(action, a1, dbName) && (gateError || !d->passWriteGate()))
        return SQLITE_DENY;  // a refusal is asked once per statement
    // IGNORE on the DELETE of a DML statement keeps the statement but turns off the truncate
    // optimisation, so that the update hook sees every deleted row. Schema statements (where IGNORE
    // would skip the drop) are left alone.
    if (action != SQLITE_DELETE || d->inDdl)
        return SQLITE_OK;
    // DROP statements must therefore be run through Database::execute, which sets inDdl around the
    // prepare.
    return SQLITE_IGNORE;
}

// Raises the table's change count by one for each row inserted, updated or deleted. The key is in
// lower case, so look-ups must use lower case too.
void detail::Access::updateHook(void* p, int, const char*, const char* table, sqlite3_int64)
{
    auto* d = static_cast<Database::Impl*>(p);
    ++d->tableGen[QString::fromUtf8(table).toLower()];
}

// ---- Read transactions ----

namespace {
// The connections whose read transaction is open, for the statements that write (their count
// read without the lock, so that a step costs nothing while none is open).
std::atomic<int> openReads{0};
// Guards readConnections; openReads is stored under it as well, so that the count follows the
// list.
std::mutex readsMutex;
std::vector<void*> readConnections;
}  // namespace

void detail::Access::readRegister(Database::Impl* d, bool open)
{
    const std::lock_guard<std::mutex> lock(readsMutex);
    if (open)
        readConnections.push_back(d);
    else
        readConnections.erase(std::remove(readConnections.begin(), readConnections.end(), d), readConnections.end());
    openReads.store(int(readConnections.size()));
}

// Ends the connection's read transaction before a statement writes. Left open, it would swallow
// the write, which then would not be committed until the reader finished, and a snapshot that
// another commit has overtaken could not be written from at all.
void detail::Access::beforeStep(sqlite3* h, sqlite3_stmt* s)
{
    // The relaxed load is enough because a connection is used by one thread at a time, and that
    // thread sees its own registration.
    if (openReads.load(std::memory_order_relaxed) == 0 || sqlite3_stmt_readonly(s))
        return;
    Database::Impl* d = nullptr;
    {
        const std::lock_guard<std::mutex> lock(readsMutex);
        for (void* x : readConnections)
            if (static_cast<Database::Impl*>(x)->h == h)
                d = static_cast<Database::Impl*>(x);
    }
    // Must stay outside the locked block: readEnd calls readRegister, which locks the same
    // non-recursive mutex and would block forever.
    if (d)
        d->readEnd();
}

// ---- Waiting for locks ----

struct LockWait::Impl {
    int limitMs = 0;
    std::function<void(int)> waiting;
    // Milliseconds waited so far in this scope, never above limitMs.
    int waited = 0;
    bool ranOut = false;
    // The scope that was innermost on this thread before this one, restored by the destructor.
    Impl* outer = nullptr;
};

namespace {
// One chain of scopes per thread, so a wait on one thread is not charged to a scope of another.
thread_local LockWait::Impl* innermostLockWait = nullptr;
}  // namespace

// Opens a scope for waits on this thread. Only the innermost scope counts time, and the one around
// it stands still meanwhile. A negative limit becomes 0, which gives up at the first lock.
LockWait::LockWait(int limitMs, std::function<void(int waitedMs)> waiting) : d(std::make_unique<Impl>())
{
    d->limitMs = std::max(0, limitMs);
    d->waiting = std::move(waiting);
    d->outer = innermostLockWait;
    innermostLockWait = d.get();
}

// Scopes have to end in the reverse order of their start, on the thread that opened them.
LockWait::~LockWait()
{
    if (innermostLockWait == d.get())
        innermostLockWait = d->outer;
}

bool LockWait::ranOut() const
{
    return d->ranOut;
}
int LockWait::waitedMs() const
{
    return d->waited;
}

namespace {

// One step of the wait of scope w: 1 to try again, 0 when its time is spent.
int lockWaitStep(LockWait::Impl* w)
{
    // The time is spent over the whole scope, not per lock: a second lock in the same scope gets
    // only what the first has left over.
    if (w->waited >= w->limitMs) {
        w->ranOut = true;
        return 0;
    }
    constexpr int kStepMs = 25;
    QElapsedTimer t;
    t.start();
    // The last sleep is cut to what remains: with a limit of 60 ms and exact sleeps, the steps are
    // 25, 25 and 10.
    sqlite3_sleep(std::min(kStepMs, w->limitMs - w->waited));
    // The time really slept is counted, as a sleep may take longer than asked. At least 1 ms is
    // added each time, so that the loop surely ends.
    w->waited = std::min(w->limitMs, w->waited + std::max(1, int(t.elapsed())));
    if (w->waiting) {
        try {
            w->waiting(w->waited);
        } catch (...) {
            // nothing may leave through the engine
        }
    }
    return 1;
}

// Without a scope on this thread it gives up at once and the statement fails as busy.
int lockWaitOnly(void*, int)
{
    LockWait::Impl* w = innermostLockWait;
    return w ? lockWaitStep(w) : 0;
}

}  // namespace

// An engine connection has a single busy handler, so this replaces any handler or timeout set
// before.
void detail::waitAsLockWait(sqlite3* h)
{
    sqlite3_busy_handler(h, lockWaitOnly, nullptr);
}

// Called by the engine each time a lock is in the way; 0 gives up and 1 tries again. A LockWait
// scope takes precedence over the connection's own limit.
int detail::Access::busyHandler(void* p, int count)
{
    auto* d = static_cast<Database::Impl*>(p);
    if (LockWait::Impl* w = innermostLockWait)
        return lockWaitStep(w);
    // count is the number of earlier calls for the same lock, so 0 marks a new wait and restarts
    // the clock.
    if (count == 0)
        d->busySince.start();
    if (d->busySince.elapsed() >= d->busyMs)
        return 0;
    // The first ten tries come after 2 ms each, so a short lock costs little; later ones come
    // every 10 ms.
    sqlite3_sleep(count < 10 ? 2 : 10);
    return 1;
}

// sqlite3_busy_timeout installs a handler of its own and would push out busyHandler, so it is
// called only when that one is not in use. busyHandler reads busyMs instead.
void Database::Impl::setBusyWait(int ms)
{
    busyMs = ms;
    if (!ownBusyHandler)
        sqlite3_busy_timeout(h, ms);
}

// The checked way to the handle: it throws when the database is closed, while Database::handle()
// returns null then.
sqlite3* Database::Impl::handle() const
{
    if (!h)
        throwError(ErrGeneral, QStringLiteral("The database is closed"));
    return h;
}

// Ends the open read transaction, if there is one. readDepth is left alone: scopes still open
// count down as usual, and no new read transaction starts until the outermost one has ended.
void Database::Impl::readEnd()
{
    if (!readOpen)
        return;
    readOpen = false;
    Access::readRegister(this, false);
    // Nothing was written in it: a commit that fails is as good as a rollback.
    if (h && !sqlite3_get_autocommit(h) && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Impl::checkExternal()
{
    // Inside its read transaction the connection sees no other connection's commits.
    if (!h || readOpen)
        return;
    // A transaction that holds its state sees no other connection's commits: once is enough.
    if (txDepth > 0 && txState && txChecked)
        return;
    if (!dataVersionStmt.valid())
        dataVersionStmt.prepare(h, QStringLiteral("PRAGMA data_version"));
    qint64 v = -1;
    try {
        if (dataVersionStmt.step())
            v = dataVersionStmt.column(0).toInt();
        dataVersionStmt.reset();
    } catch (const Error&) {
        return;
    }
    // The first reading only sets the base: -1 means that none was taken yet. After that, a step
    // from 7 to 8 raises globalGen once.
    if (dataVersion != -1 && v != dataVersion)
        ++globalGen;
    // Remembered only in a transaction that already holds its state; begin() clears it for the
    // next one.
    txChecked = txDepth > 0 && txState;
    dataVersion = v;
}

// Lets go of the statements kept by tables, record sets and the connection itself. A schema change
// needs this, since the engine refuses for example to drop a table while a statement is still
// reading. The cache stays open for use afterwards.
void Database::Impl::releaseStatements()
{
    for (Table* t : tables)
        Access::releaseStatements(t);
    for (Dynaset* ds : dynasets)
        Access::releaseStatements(ds);
    dataVersionStmt.finalize();
    stmtCache->clear();
    schemaDrop();
    ++globalGen;
}

// Forgets the cookie as well as the lists, so that the next schemaHeld() starts from nothing, even
// if the cookie has the same number as before.
void Database::Impl::schemaDrop()
{
    schemaCookieStmt.finalize();
    schemaCookie = -1;
    schemaForget();
}

void Database::Impl::schemaForget()
{
    tablesHeld.reset();
    fieldsHeld.clear();
    indexesHeld.clear();
}

// Tells whether held schema lists may be used and filled, after dropping them if the schema
// version has moved. Callers ask before they read: if another connection changes the schema in
// between, the new list is stored under the old cookie and dropped at the next call.
bool Database::Impl::schemaHeld()
{
    qint64 v = -1;
    try {
        if (!schemaCookieStmt.valid())
            schemaCookieStmt.prepare(handle(), QStringLiteral("PRAGMA schema_version"));
        if (schemaCookieStmt.step())
            v = schemaCookieStmt.column(0).toInt();
        schemaCookieStmt.reset();
    } catch (const Error&) {
        v = -1;
    }
    // A cookie that cannot be read drops the lists too, and the caller then queries the schema
    // without keeping the result.
    if (v == -1 || v != schemaCookie) {
        schemaForget();
        schemaCookie = v;
    }
    return v != -1;
}

// ---- Database ----

std::shared_ptr<Database> Database::open(const QString& path, Options opt)
{
    std::shared_ptr<Database> db(new Database);
    db->d = std::make_unique<Impl>();
    Impl& d = *db->d;
    d.path = path;
    d.opt = opt;
    const QFileInfo fi(path);
    // A file still to be created has no canonical path; the cleaned absolute one stands in until
    // the file exists and is set again below.
    d.canonical = fi.exists() ? fi.canonicalFilePath() : QDir::cleanPath(fi.absoluteFilePath());

    int flags = opt.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (opt.create && !opt.readOnly)
        flags |= SQLITE_OPEN_CREATE;
    // The connection has no mutex of its own, so only one thread may use it at a time.
    flags |= SQLITE_OPEN_NOMUTEX;
    detail::withoutMemoryStatistics();
    if (!opt.create && !fi.exists())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(path));
    sqlite3* h = nullptr;
    QByteArray name = QFile::encodeName(path);
    // An immutable file is read without locks or checks for changes, so nothing may write to it
    // while it is open. The parameters need the URI form, in which the encoding keeps a ? in the
    // file name from starting them early.
    if (opt.unveraendert && opt.readOnly) {
        name = QUrl::fromLocalFile(fi.absoluteFilePath()).toEncoded() + "?mode=ro&immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        // Even a failed open can leave a handle that has to be closed; closing null does nothing.
        sqlite3_close_v2(h);
        const int no = errorNumber(rc, msg);
        throwError(no == ErrNotADatabase ? no : ErrLocked, msg + QStringLiteral(" (") + path + u')');
    }
    d.h = h;
    try {
        // errorNumber needs the extended codes: without them a duplicate key could not be told
        // from other constraint failures.
        sqlite3_extended_result_codes(h, 1);
        if (const int frc = registerFunctions(h); frc != SQLITE_OK)
            throwSqlite(h, frc, QStringLiteral("text functions"));
        // Both hooks keep a bare pointer to Impl, so it has to outlive the handle; the destructor
        // closes the handle before the members go.
        sqlite3_update_hook(h, Access::updateHook, &d);
        sqlite3_set_authorizer(h, Access::authorizer, &d);
        // Decided once, at opening: without a scope on this thread now, the connection uses the
        // engine's own timeout and later scopes do not reach its waits unless another handler is
        // set.
        d.ownBusyHandler = innermostLockWait != nullptr;
        if (d.ownBusyHandler)
            sqlite3_busy_handler(h, Access::busyHandler, &d);
        // Short wait while probing so that a file held exclusively is reported promptly.
        d.setBusyWait(1500);
        if (opt.exclusive)
            exec(h, "PRAGMA locking_mode=EXCLUSIVE");
        // Probe: a file that is no database fails here rather than at the first query.
        try {
            // Opening alone does not read the file; this query is the first to need its header and
            // schema.
            exec(h, "SELECT count(*) FROM sqlite_master");
        } catch (const Error& e) {
            if (e.number == ErrRollback)
                throwError(ErrRollback, QDir::toNativeSeparators(fi.absoluteFilePath() + QStringLiteral("-journal")));
            throw;
        }
        if (!opt.readOnly) {
            try {
                exec(h, "PRAGMA journal_mode=WAL");
            } catch (const Error&) {
                // the file system may refuse WAL; the rollback journal stays
            }
            if (opt.exclusive) {
                // Exclusive mode only keeps locks once they are taken, so an empty transaction
                // takes them now and COMMIT does not give them back.
                exec(h, "BEGIN EXCLUSIVE");
                exec(h, "COMMIT");
            }
        }
        exec(h, "PRAGMA foreign_keys=OFF");
        // Under WAL this does not sync at each commit: a power failure may lose the last commits
        // but does not damage the file.
        exec(h, "PRAGMA synchronous=NORMAL");
        // A page cache of up to 64 MiB: a list read in index order visits the table's pages again
        // and again; the cache grows only as far as pages are read.
        exec(h, "PRAGMA cache_size=-65536");
        d.setBusyWait(5000);
        d.checkExternal();
        const QString created = QFileInfo(path).canonicalFilePath();
        if (!created.isEmpty())
            d.canonical = created;
        // Kept apart so that close() ends the hold under exactly the path it was begun with.
        d.held = d.canonical;
        sys::haltenBeginnen(d.held);
    } catch (const Error& e) {
        // With the handle nulled, the destructor's close() returns at once and does not end a hold
        // that was not begun.
        sqlite3_close_v2(h);
        d.h = nullptr;
        if (e.number == ErrNotADatabase)
            throwError(ErrNotADatabase, QStringLiteral("%1 is not a database (%2)").arg(path, e.text));
        if (e.number == ErrRollback)
            throw;  // its text names the journal
        // A general error while opening is reported as ErrLocked, the number also used when the
        // open call itself fails.
        throwError(e.number == ErrGeneral ? ErrLocked : e.number, QStringLiteral("Cannot open %1: %2").arg(path, e.text));
    }
    return db;
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
    }
}

QString Database::path() const
{
    return d->path;
}
QString Database::canonicalPath() const
{
    return d->canonical;
}
bool Database::isOpen() const
{
    return d && d->h;
}
sqlite3* Database::handle() const
{
    return d->h;
}

// The gate runs when the next statement that writes to the file is prepared. It refuses by
// throwing and is dropped once it has let one through; an empty function removes it.
void Database::setWriteGate(std::function<void()> gate)
{
    d->handle();
    d->writeGate = std::move(gate);
}

// Takes off the update hook and the authorizer, so changes to single tables are no longer counted
// and the engine may empty a table in one go. A gate still set is asked here, and its refusal
// leaves everything as it was.
void Database::disableChangeTracking()
{
    sqlite3* h = d->handle();
    // Without the authorizer no statement would meet the gate.
    if (d->writeGate && !d->passWriteGate()) {
        const Error e = *gateError;
        gateError.reset();
        throw e;
    }
    sqlite3_update_hook(h, nullptr, nullptr);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    ++d->globalGen;  // the record sets reread from here on
}

// Closing goes from the outside in: tables and record sets, kept statements, the read transaction,
// an open transaction, then the handle. A second call does nothing.
void Database::close()
{
    if (!d || !d->h)
        return;
    // Works on a copy, because the list may change while its entries close.
    const auto tables = d->tables;
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        (*it)->close();
    const auto dynasets = d->dynasets;
    for (auto it = dynasets.rbegin(); it != dynasets.rend(); ++it)
        (*it)->close();
    d->dataVersionStmt.finalize();
    // Closes the cache for good, so that a Stmt which outlives the database finalizes its
    // statement instead of storing it.
    d->stmtCache->clear(true);
    d->schemaDrop();
    d->readEnd();
    d->readDepth = 0;
    // One plain ROLLBACK undoes the outer transaction with all its savepoints, whatever the depth.
    if (d->txDepth > 0) {
        sqlite3_exec(d->h, "ROLLBACK", nullptr, nullptr, nullptr);
        d->txDepth = 0;
    }
    // The calls waited for a commit that will not come, so they are dropped without running.
    d->afterCommit.clear();
    d->afterCommitKeys.clear();
    // Unlike sqlite3_close, this does not fail while statements are left; the engine frees the
    // connection when the last one is finalized.
    sqlite3_close_v2(d->h);
    d->h = nullptr;
    sys::haltenBeenden(d->held);
    d->held.clear();
}

// Runs all statements of the text in turn and returns the sum of rows changed. They share one
// parameter list: with one parameter in each of two statements, the first takes params[0] and the
// second params[1]. Statements before a failing one stay done unless a transaction is open.
int Database::execute(const QString& sqlIn, const std::vector<Value>& params)
{
    sqlite3* h = d->handle();
    const QString sql = translateSql(sqlIn);
    const bool ddl = isDdl(sql);
    if (ddl)
        d->releaseStatements();
    const QByteArray u = sql.toUtf8();
    const char* p = u.constData();
    const char* end = p + u.size();
    int changes = 0;
    size_t nextParam = 0;
    while (p < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        // Set around the prepare only, since that is when the authorizer reads it.
        d->inDdl = ddl;
        const int rc = sqlite3_prepare_v2(h, p, int(end - p), &raw, &tail);
        d->inDdl = false;
        if (rc != SQLITE_OK)
            throwSqlite(h, sqlite3_extended_errcode(h), sqlIn);
        p = tail;
        if (!raw)
            continue;  // blanks or comment
        // The statements here are stepped directly and not by Stmt::step, so the read transaction
        // has to be ended at this point.
        if (d->readOpen && !sqlite3_stmt_readonly(raw))
            d->readEnd();
        // Finalizes the statement on every way out, including the throws below.
        struct Guard {
            sqlite3_stmt* s;
            ~Guard() { sqlite3_finalize(s); }
        } guard{raw};
        const int count = sqlite3_bind_parameter_count(raw);
        // Unlike Stmt::bindAll, a parameter without a value is bound to NULL here explicitly.
        for (int i = 1; i <= count; ++i) {
            const size_t idx = nextParam + size_t(i - 1);
            const int brc = bindValue(raw, i, idx < params.size() ? params[idx] : Value());
            if (brc != SQLITE_OK)
                throwSqlite(h, brc, sqlIn);
        }
        nextParam += size_t(count);
        int src;
        while ((src = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        if (src != SQLITE_DONE) {
            throwGateError(src);
            const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
            throw Error{errorNumber(src, msg), msg + QStringLiteral(" (") + sqlIn + u')'};
        }
        // sqlite3_changes still gives the count of the last write after a SELECT: an UPDATE of 3
        // rows followed by a SELECT would otherwise add up to 6.
        if (!sqlite3_stmt_readonly(raw))
            changes += sqlite3_changes(h);
    }
    if (ddl) {
        d->schemaDrop();
        ++d->globalGen;
    }
    return changes;
}

// First column of the first row, or a default Value when there is none. A missing table fails in
// both attempts, so its error comes from the statement as given.
Value Database::scalar(const QString& sql, const std::vector<Value>& params)
{
    Stmt st;
    const QString translated = translateSql(sql);
    try {
        st.prepare(d->handle(), translated, d->stmtCache);
    } catch (const Error& e) {
        // e.g. a view has no rowid to order by: the statement as given
        if (e.number != ErrObjectNotFound || translated == sql.trimmed())
            throw;
        st.prepare(d->handle(), sql, d->stmtCache);
    }
    st.bindAll(params);
    Value v;
    if (st.step())
        v = st.column(0);
    st.reset();
    return v;
}

// The outermost call starts a real transaction, deeper ones a savepoint named after the depth: the
// second call creates kd_tx1 and leaves the depth at 2. commit() and rollback() find that name
// again as depth - 1.
void Database::begin()
{
    sqlite3* h = d->handle();
    // The engine has no nested BEGIN, so an open read transaction has to end first.
    d->readEnd();
    if (d->txDepth == 0) {
        // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not in
        // the middle of the work. A read-only connection cannot take it.
        exec(h, d->opt.readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
        // A deferred transaction takes its state at its first read.
        d->txState = !d->opt.readOnly;
        d->txChecked = false;
    } else {
        exec(h, QStringLiteral("SAVEPOINT kd_tx%1").arg(d->txDepth).toUtf8().constData());
    }
    // Counted only after the statement succeeded, so a failed begin leaves nothing to undo.
    ++d->txDepth;
}

void Database::commit()
{
    sqlite3* h = d->handle();
    if (d->txDepth == 0)
        throwError(ErrGeneral, QStringLiteral("Commit without a transaction"));
    if (d->txDepth == 1)
        exec(h, "COMMIT");
    else
        exec(h, QStringLiteral("RELEASE kd_tx%1").arg(d->txDepth - 1).toUtf8().constData());
    // A COMMIT that fails, for example on a lock, has thrown by now: the depth and the waiting
    // calls are unchanged, and the caller can still roll back.
    --d->txDepth;
    if (d->txDepth > 0) {
        // A released savepoint's waiting calls now belong to the transaction around it.
        for (auto& w : d->afterCommit)
            w.depth = std::min(w.depth, d->txDepth);
        return;
    }
    // Moved out first, because a call may start a transaction and register new calls, which must
    // go into an empty list.
    auto warten = std::move(d->afterCommit);
    d->afterCommit.clear();
    d->afterCommitKeys.clear();
    // The write is stored: a waiting call that fails is logged and the others still run.
    for (auto& w : warten) {
        try {
            w.f();
        } catch (const Error& e) {
            qWarning("A call after the commit failed: %s", qUtf8Printable(e.text));
        } catch (const std::exception& e) {
            qWarning("A call after the commit failed: %s", e.what());
        }
    }
}

// Undoes the innermost level only and drops the calls registered in it.
void Database::rollback()
{
    sqlite3* h = d->handle();
    if (d->txDepth == 0)
        throwError(ErrGeneral, QStringLiteral("Rollback without a transaction"));
    if (d->txDepth == 1) {
        // After some errors, such as a full disk, the engine has already rolled back by itself and
        // a further ROLLBACK would fail.
        if (!sqlite3_get_autocommit(h))
            exec(h, "ROLLBACK");
    } else {
        const QString sp = QStringLiteral("kd_tx%1").arg(d->txDepth - 1);
        // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE removes it.
        exec(h, QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp).toUtf8().constData());
    }
    const int tiefe = d->txDepth;
    // A rollback at depth 2 drops the calls registered at depth 2 and keeps those of depth 1.
    d->afterCommit.erase(std::remove_if(d->afterCommit.begin(), d->afterCommit.end(),
                                        [tiefe](const Impl::Waiting& w) { return w.depth >= tiefe; }),
                         d->afterCommit.end());
    // Built again from the calls that remain, so that a key whose call was just dropped can be
    // registered anew.
    d->afterCommitKeys.clear();
    for (const Impl::Waiting& w : d->afterCommit)
        if (!w.key.isEmpty())
            d->afterCommitKeys.insert(w.key);
    --d->txDepth;
    d->schemaDrop();  // a cookie rolled back may come again with another schema
    ++d->globalGen;
}

bool Database::inTransaction() const
{
    return d->h && d->txDepth > 0;
}

// Keeps one snapshot over several queries. Calls nest, and each that returns needs its endRead(),
// even when no transaction was opened because one is already running or the journal is not WAL.
void Database::beginRead()
{
    sqlite3* h = d->handle();
    if (d->readDepth++ > 0 || d->txDepth > 0 || !sqlite3_get_autocommit(h))
        return;
    try {
        // Under a rollback journal the read lock would keep other programs from writing.
        Stmt modus(h, QStringLiteral("PRAGMA journal_mode"));
        if (!modus.step() || modus.column(0).text().compare(u"wal", Qt::CaseInsensitive) != 0)
            return;
        modus.finalize();
        // A plain BEGIN takes no snapshot until the first read, which is why a query follows at
        // once.
        exec(h, "BEGIN");
        // The snapshot is taken now; a commit of another connection before it counts as usual.
        try {
            Stmt erste(h, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
            erste.step();
            // Has to run before readOpen is set, as checkExternal() returns at once when it is.
            d->checkExternal();
        } catch (const Error&) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const Error&) {
        --d->readDepth;  // the caller's scope did not begin
        throw;
    }
    // Set and registered only when everything has worked; from here on a writing statement on this
    // connection ends the transaction.
    d->readOpen = true;
    Access::readRegister(d.get(), true);
}

// Only the outermost scope ends the transaction, and a surplus call is ignored. If a write has
// ended it already, readEnd() finds nothing to do.
void Database::endRead()
{
    if (!d || d->readDepth == 0 || --d->readDepth > 0)
        return;
    d->readEnd();
}

bool Database::inReadTransaction() const
{
    return d && d->readOpen;
}

// Runs f once the outermost transaction is stored, or at once when none is open; in that case its
// errors reach the caller instead of being logged.
void Database::afterCommit(std::function<void()> f, const QString& key)
{
    if (!f)
        return;
    if (!inTransaction()) {
        f();
        return;
    }
    // Among waiting calls with the same key the first stays and later ones are dropped. Calls
    // without a key are all kept.
    if (!key.isEmpty()) {
        if (d->afterCommitKeys.contains(key))
            return;
        d->afterCommitKeys.insert(key);
    }
    d->afterCommit.push_back({d->txDepth, key, std::move(f)});
}

// Throws on a closed database. shared_from_this() needs the Database to be owned by a shared_ptr,
// as open() returns it.
std::unique_ptr<Table> Database::openTable(const QString& table)
{
    d->handle();
    return Access::openTable(shared_from_this(), table);
}

std::unique_ptr<Dynaset> Database::openDynaset(const QString& sql, const std::vector<Value>& params)
{
    d->handle();
    return Access::openDynaset(shared_from_this(), sql, params);
}

std::unique_ptr<Dynaset> Database::openDynaset(const QString& sql, const std::vector<Value>& params, const QStringList& columns,
                                               const RowValues& row)
{
    d->handle();
    return Access::openDynaset(shared_from_this(), sql, params, &columns, &row);
}

// ---- Schema ----

QStringList Database::tables() const
{
    const bool halten = d->schemaHeld();
    if (halten && d->tablesHeld)
        return *d->tablesHeld;
    // substr is used because _ stands for any character in LIKE, so a pattern would leave out more
    // names than the engine's own.
    Stmt st(d->handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                        "substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    QStringList out;
    while (st.step())
        out << st.column(0).text();
    if (halten)
        d->tablesHeld = out;
    return out;
}

bool Database::hasTable(const QString& table) const
{
    const QString t = table.trimmed();
    for (const QString& n : tables())
        if (n.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<FieldDef> Database::fields(const QString& table) const
{
    const QString t = table.trimmed();
    const bool halten = d->schemaHeld();
    if (halten)
        if (const auto it = d->fieldsHeld.constFind(t); it != d->fieldsHeld.cend())
            return *it;
    Stmt st(d->handle(), QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
    st.bind(1, Value(t));
    std::vector<FieldDef> out;
    while (st.step())
        out.push_back(parseDeclaredType(st.column(0).text(), st.column(1).text()));
    if (out.empty() && !hasTable(table))
        throwError(ErrObjectNotFound, QStringLiteral("no such table: %1").arg(table));
    if (halten && !out.empty())
        d->fieldsHeld.insert(t, out);
    return out;
}

std::optional<FieldDef> Database::field(const QString& table, const QString& name) const
{
    const QString n = name.trimmed();
    for (const FieldDef& f : fields(table))
        if (f.name.compare(n, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

// Reads names, columns and flags of the table's indexes. An unknown table gives an empty list, not
// an error as in fields().
std::vector<IndexDef> Database::indexes(const QString& table) const
{
    sqlite3* h = d->handle();
    const QString t = table.trimmed();
    const bool halten = d->schemaHeld();
    if (halten)
        if (const auto it = d->indexesHeld.constFind(t); it != d->indexesHeld.cend())
            return *it;
    Stmt list(h, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq"));
    list.bind(1, Value(t));
    std::vector<IndexDef> out;
    while (list.step()) {
        IndexDef ix;
        const QString full = list.column(0).text();
        ix.name = full;
        // createIndex stores the name with the table in front: for the table Orders, Orders.ByDate
        // is returned as ByDate. A name without the prefix stays whole.
        const QString prefix = t + u'.';
        if (full.startsWith(prefix, Qt::CaseInsensitive))
            ix.name = full.mid(prefix.size());
        ix.table = t;
        ix.unique = list.column(1).toInt() != 0;
        // createIndex writes a primary index as an ordinary unique one, which the engine does not
        // report as pk; its name alone marks it.
        ix.primary = list.column(2).text() == u"pk" || ix.name.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0;
        Stmt cols(h, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        // The lookup needs the stored name, not the shortened one.
        cols.bind(1, Value(full));
        while (cols.step())
            ix.columns << cols.column(0).text();
        out.push_back(ix);
    }
    std::reverse(out.begin(), out.end());  // index_list lists the newest first
    if (halten)
        d->indexesHeld.insert(t, out);
    return out;
}

// The column type as written into the schema; parseDeclaredType reads each of these texts back to
// the same field type.
QString Database::declaredType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Byte: return QStringLiteral("INT8");
    case FieldType::Integer: return QStringLiteral("INT16");
    case FieldType::Long: return QStringLiteral("INT32");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Text:
        // The length has to be written even when it is the default, since TEXT without brackets
        // would be read back as Memo. The engine itself does not enforce it.
        return QStringLiteral("TEXT(%1) COLLATE %2").arg(f.size > 0 ? f.size : 255).arg(QLatin1String(kTextCollation));
    case FieldType::Memo: return QStringLiteral("MEMOTEXT COLLATE ") + QLatin1String(kTextCollation);
    case FieldType::Blob: return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

// Like the other schema methods it goes through execute(), which releases the kept statements
// first and drops the held schema lists afterwards.
void Database::createTable(const QString& table, const std::vector<FieldDef>& fields)
{
    if (fields.empty())
        throwError(ErrGeneral, QStringLiteral("A table needs at least one field"));
    QStringList cols;
    for (const FieldDef& f : fields)
        cols << quoteIdent(f.name) + u' ' + declaredType(f);
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(table), cols.join(QStringLiteral(", "))));
}

void Database::addField(const QString& table, const FieldDef& field)
{
    execute(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteIdent(table), quoteIdent(field.name), declaredType(field)));
}

// The engine refuses to drop a column that an index uses, so each index containing it goes first,
// including those over several columns. The steps are separate statements: a caller who needs all
// or nothing opens a transaction around them.
void Database::dropField(const QString& table, const QString& name)
{
    const auto f = this->field(table, name);
    if (!f)
        throwError(ErrObjectNotFound, QStringLiteral("no such column: %1.%2").arg(table, name));
    sqlite3* h = d->handle();
    // The names are collected first and the query ends with its block, because a DROP INDEX cannot
    // run while a statement is still reading.
    QStringList drop;
    {
        Stmt list(h, QStringLiteral("SELECT il.name FROM pragma_index_list(?1) il "
                                    "JOIN pragma_index_info(il.name) ii WHERE ii.name = ?2 COLLATE NOCASE"));
        list.bind(1, Value(table.trimmed()));
        list.bind(2, Value(f->name));
        while (list.step())
            drop << list.column(0).text();
    }
    for (const QString& ix : drop)
        execute(QStringLiteral("DROP INDEX %1").arg(quoteIdent(ix)));
    execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteIdent(table), quoteIdent(f->name)));
}

// Checks each column against the table's fields before building the SQL, since SQLite may take a
// quoted name that matches no column for a string.
void Database::createIndex(const IndexDef& index)
{
    const std::vector<FieldDef> fs = fields(index.table);
    QStringList cols;
    for (const QString& c : index.columns) {
        const FieldDef* f = nullptr;
        for (const FieldDef& x : fs)
            if (x.name.compare(c.trimmed(), Qt::CaseInsensitive) == 0)
                f = &x;
        if (!f)
            throwError(ErrObjectNotFound, QStringLiteral("no such column: %1.%2").arg(index.table, c));
        QString col = quoteIdent(f->name);
        // The index has to use the collation of the columns, otherwise comparisons and sorting on
        // them could not use it.
        if (f->type == FieldType::Text || f->type == FieldType::Memo)
            col += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        cols << col;
    }
    // Index names are unique in the whole schema, so the table's name in front lets two tables
    // each have an index of the same name.
    const QString name = index.table.trimmed() + u'.' + index.name.trimmed();
    // All four values go into one arg call, which replaces them in a single pass, so a %1 inside a
    // name is not replaced again.
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(name),
                           quoteIdent(index.table), cols.join(QStringLiteral(", ")));
    if (!index.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + index.where;
    execute(sql);
}

void Database::dropTable(const QString& table)
{
    execute(QStringLiteral("DROP TABLE %1").arg(quoteIdent(table)));
}

// The smallest free number from 1 on, provided the column holds no negative ones. With 1, 2 and 4
// stored the candidates are 1, 2, 3 and 5, and 3 is returned; an empty table gives 1. NULLs are
// left out because NOT IN would then match nothing. The number is not reserved, so fetch it and
// insert the row in one transaction.
qint64 Database::nextCounter(const QString& table, const QString& column)
{
    const QString t = quoteIdent(table), c = quoteIdent(column);
    return scalar(QStringLiteral("SELECT MIN(c + 1) FROM (SELECT 0 AS c UNION ALL SELECT %2 FROM %1) "
                                 "WHERE c + 1 NOT IN (SELECT %2 FROM %1 WHERE %2 IS NOT NULL)")
                      .arg(t, c))
        .toInt();
}

// ---- Compact ----

void compact(const QString& src, const QString& dst)
{
    // Checked before the source is opened, so an existing target is left alone.
    if (QFileInfo::exists(dst))
        throwError(ErrGeneral, QStringLiteral("The database %1 already exists").arg(dst));
    auto db = Database::open(src);
    // VACUUM INTO writes a compacted copy and leaves the content of the source as it is.
    Stmt st(db->handle(), QStringLiteral("VACUUM INTO ?1"));
    st.bind(1, Value(QFileInfo(dst).absoluteFilePath()));
    st.step();
    // The statement has to go before close(), since otherwise the engine would keep the connection
    // and the file open until st is destroyed.
    st.finalize();
    db->close();
}

}  // namespace db
