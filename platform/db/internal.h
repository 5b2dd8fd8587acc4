// Shared helpers of the database layer (not part of its interface).
#pragma once

#include "db/db.h"

#include <sqlite3.h>

#include "functions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace db::detail {

[[noreturn]] void throwError(int number, const QString& text);
// Maps an SQLite result code (with the connection's message) to the engine's error numbers.
[[noreturn]] void throwSqlite(sqlite3* h, int rc, const QString& context = {});
// Throws the error of a write gate that refused the statement just prepared on this thread (rc
// SQLITE_AUTH); returns otherwise.
void throwGateError(int rc);
int errorNumber(int rc, const QString& message);

QString quoteIdent(const QString& name);

// Turns off the engine's global memory statistics before the first connection opens: they take a
// process-wide lock on every allocation, which connections on several threads would wait for.
inline void withoutMemoryStatistics()
{
    static const bool aus = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)aus;
}

// What was written to the file (or the folder) is on the disk; throws when it cannot be.
void syncPath(const QString& path, bool folder);

// The work files a repair into dst writes beside it while it runs: the rows of the damaged tables
// (each with its journal).
QStringList repairWorkNames(const QString& dst);

// Field type from a declared column type; size = width of a text field.
FieldDef parseDeclaredType(const QString& name, const QString& declType);

// The one binder: a value onto a statement's parameter; an SQLite result code.
int bindValue(sqlite3_stmt* s, int i, const Value& v);
// A column of the current row as a value.
Value columnValue(sqlite3_stmt* s, int i);

// A value of a row handed to the bulk writer; a text's or a blob's bytes lie elsewhere.
struct BulkValue {
    enum Kind : unsigned char { Null, Int, Real, Text, Blob } kind = Null;
    quint32 len = 0;  // text and blob: their bytes
    union {
        qint64 i = 0;
        double r;
        quint32 off;  // text and blob: their place in the batch's bytes
    };
};

// Idle prepared read-only statements of one connection by their text, handed out again instead of
// being prepared anew (a look-up run once per printed record parses its text once). Bounded; a
// statement that writes is never kept.
class StmtCache {
public:
    ~StmtCache() { clear(); }
    // An idle statement of this text, reset, without bindings; nullptr when none is kept.
    sqlite3_stmt* take(const QByteArray& sql);
    // Back from use: kept for the next take, or finalised (full, closed, or a writing statement).
    void give(const QByteArray& sql, sqlite3_stmt* s);
    // Finalises every idle statement; with `close`, later ones are finalised as they come back.
    void clear(bool close = false);

private:
    QHash<QByteArray, std::vector<sqlite3_stmt*>> idle_;
    int count_ = 0;
    bool closed_ = false;
};

// Called before a statement is stepped: a statement that changes the file ends the read
// transaction of its connection first (see ReadTransaction).
void beforeStep(sqlite3* h, sqlite3_stmt* s);

// Prepared statement, finalised on destruction (the layer's own, without column names). Prepared
// through a cache, it goes back to it instead.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3* h, const QString& sql);
    Stmt(sqlite3* h, const QString& sql, std::shared_ptr<StmtCache> cache);
    ~Stmt();
    Stmt(Stmt&& o) noexcept : h_(o.h_), s_(o.s_), cache_(std::move(o.cache_)), sql_(std::move(o.sql_)) { o.s_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void prepare(sqlite3* h, const QString& sql);
    void prepare(sqlite3* h, const QString& sql, std::shared_ptr<StmtCache> cache);
    bool valid() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    void bind(int i, const Value& v);
    void bindAll(const std::vector<Value>& params, int first = 1);
    bool step();  // true = row; throws on error
    void reset();
    void finalize();
    Value column(int i) const;
    int columnCount() const { return sqlite3_column_count(s_); }

private:
    sqlite3* h_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
    std::shared_ptr<StmtCache> cache_;
    QByteArray sql_;  // the text it is kept under in cache_
};

// Converts a value for a column of the given declared type; throws 6, 13 or 3163.
Value coerceForField(const FieldDef& f, const Value& v);

struct SelectShape {
    bool ok = false;  // SELECT over one plain table without DISTINCT/GROUP BY/aggregates/compounds
    QString table;    // table name as written (unquoted, trimmed)
    QString alias;
    QString selectList;
    int selectListBegin = 0, selectListEnd = 0;  // range in the text
    int orderByPos = -1;                         // offset of the top-level ORDER BY keyword, -1 when none
    int orderByEnd = -1;                         // end of the ORDER BY clause
    int tailPos = 0;                             // where a clause may be appended (before LIMIT or the end)
    bool tailIsLimit = false;
    bool orderHasRowid = false;      // the ORDER BY already names the rowid
    int fromBegin = 0, fromEnd = 0;  // the FROM clause's table (and alias) in the text
    bool hasTopLevelParam = false;
};
SelectShape analyseSelect(const QString& sql);

// Lets h's statements wait for other connections' locks as the innermost LockWait scope of this
// thread does (its time and its display); without such a scope they do not wait at all.
void waitAsLockWait(sqlite3* h);

// A connection without this layer's settings, so that opening changes nothing in the file.
class Connection {
public:
    // `vfs`: the file layer to open it through, the engine's default when none.
    Connection(const QString& path, int flags, const char* vfs = nullptr)
    {
        withoutMemoryStatistics();
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_NOMUTEX, vfs);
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

}  // namespace db::detail

namespace db {

struct Database::Impl {
    sqlite3* h = nullptr;
    QString path, canonical;
    QString held;  // the path announced as held (sys::gehalten) while the connection is open
    Options opt;
    int txDepth = 0;
    bool txState = false;    // the open transaction holds its state of the file
    bool txChecked = false;  // and other connections' commits were looked for inside it
    // ReadTransaction: the scopes open and whether their transaction is open now (a write ends
    // it; only the outermost scope begins it).
    int readDepth = 0;
    bool readOpen = false;
    void readEnd();
    // Waiting for the outer commit: each with the depth it was handed in at.
    struct Waiting {
        int depth;
        QString key;
        std::function<void()> f;
    };
    std::vector<Waiting> afterCommit;
    // The keys of the waiting calls (every waiting call belongs to the open transaction or one
    // around it, so a key waiting at all is waiting at a depth the new call reaches).
    QSet<QString> afterCommitKeys;
    bool inDdl = false;               // while a schema statement is prepared
    std::function<void()> writeGate;  // see Database::setWriteGate
    bool passWriteGate();             // false: the gate's error waits for the failing statement
    std::vector<Table*> tables;
    std::vector<Dynaset*> dynasets;
    // Change counters: per table (update hook) and global (DDL, execute, other connections).
    QHash<QString, quint64> tableGen;
    quint64 globalGen = 1;
    qint64 dataVersion = -1;
    detail::Stmt dataVersionStmt;
    std::shared_ptr<detail::StmtCache> stmtCache = std::make_shared<detail::StmtCache>();
    quint64 stamp(const QString& table) const { return globalGen + tableGen.value(table.toLower()); }
    void checkExternal();  // notices commits by other connections
    // The schema as last read, while the file's schema cookie stays (-1: nothing held).
    qint64 schemaCookie = -1;
    detail::Stmt schemaCookieStmt;
    std::optional<QStringList> tablesHeld;
    QHash<QString, std::vector<FieldDef>> fieldsHeld;
    QHash<QString, std::vector<IndexDef>> indexesHeld;
    bool schemaHeld();  // drops what the cookie no longer vouches for; false: hold nothing
    void schemaDrop();  // also gives up the cookie's statement
    void schemaForget();
    void releaseStatements();  // finalises the record sets' statements (before DDL)
    sqlite3* handle() const;   // throws when closed
    // The wait for other connections' locks: a connection opened inside a LockWait scope waits
    // through the layer's own handler, which follows the scope while it lives and waits busyMs
    // afterwards.
    bool ownBusyHandler = false;
    int busyMs = 5000;
    QElapsedTimer busySince;
    void setBusyWait(int ms);
};

namespace detail {
// Access to the record sets' internals from the other files of the layer.
struct Access {
    static std::unique_ptr<Table> openTable(std::shared_ptr<Database> db, const QString& name);
    static std::unique_ptr<Dynaset> openDynaset(std::shared_ptr<Database> db, const QString& sql,
                                                const std::vector<Value>& params, const QStringList* columns = nullptr,
                                                const Database::RowValues* row = nullptr);
    static void releaseStatements(Table* t);
    static void releaseStatements(Dynaset* d);
    static Database::Impl* impl(Database& db) { return db.d.get(); }
    static void updateHook(void* p, int op, const char* dbName, const char* table, sqlite3_int64 rowid);
    static int authorizer(void* p, int action, const char* a1, const char* a2, const char* dbName, const char* trigger);
    static int busyHandler(void* p, int count);
    // The connections whose read transaction is open (see beforeStep).
    static void readRegister(Database::Impl* d, bool open);
    static void beforeStep(sqlite3* h, sqlite3_stmt* s);
};
}  // namespace detail

}  // namespace db
