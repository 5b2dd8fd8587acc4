// Database engine layer over SQLite: databases, table-type record sets with an index and Seek,
// dynasets over SELECT, schema access, compact and repair.
//
// Text comparison in every query ignores case for all of Unicode (Ä = ä) and trailing blanks
// (collation KDTEXT), LIKE takes the patterns * ? # [..] [!..] case-insensitively. Failures are
// thrown as db::Error carrying the engine error number the callers test (3021, 3022, 3051 ...).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db {

// Error numbers the callers react to.
enum ErrorNo : int {
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrNoCurrentRecord = 3021,
    ErrDuplicateKey = 3022,
    ErrObjectNotFound = 3011,  // no such table / field
    ErrLocked = 3051,          // file locked, read-only, held exclusively, cannot open
    ErrFieldTooSmall = 3163,
    ErrNotADatabase = 3343,
    ErrDamaged = 3049,    // a database file whose structure is damaged
    ErrCancelled = 3059,  // a long operation ended by its caller
    ErrReadOnly = 3027,   // a file or folder that cannot be written to
    ErrInUse = 3045,      // a database file that another connection holds open
    ErrForeign = 3342,    // a file of another kind than the caller works on (thrown by the
                          // callers' checks: no database of the engine, or not their tables)
    ErrGeneral = 3000,
};

struct Error {
    int number = ErrGeneral;
    QString text;
};

// Field types as the family database declares them.
enum class FieldType { Byte, Integer, Long, Currency, Boolean, Date, Double, Text, Memo, Blob };

// A value read from or written to a field: Null, whole number, real, text or bytes.
class Value {
public:
    enum class Kind { Null, Int, Real, Text, Blob };
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : k_(Kind::Int), i_(v) {}
    Value(long v) : k_(Kind::Int), i_(v) {}
    Value(long long v) : k_(Kind::Int), i_(v) {}
    Value(bool v) : k_(Kind::Int), i_(v ? -1 : 0) {}  // True = -1
    Value(double v) : k_(Kind::Real), d_(v) {}
    Value(const QString& v) : k_(Kind::Text), s_(v) {}
    Value(const char* v) : k_(Kind::Text), s_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : k_(Kind::Blob), b_(v) {}
    static Value fromDateTime(const QDateTime& dt);  // day serial with time fraction

    Kind kind() const { return k_; }
    bool isNull() const { return k_ == Kind::Null; }
    qint64 toInt() const;  // Null -> 0; text -> leading number
    double toDouble() const;
    bool toBool() const { return toInt() != 0 || (k_ == Kind::Real && d_ != 0.0); }
    QString text() const;  // Null -> ""
    QByteArray bytes() const;
    QDateTime toDateTime() const;  // day serial -> date/time (proleptic Gregorian, no time zone)
    QVariant toVariant() const;
    bool operator==(const Value& o) const;

private:
    Kind k_ = Kind::Null;
    qint64 i_ = 0;
    double d_ = 0.0;
    QString s_;
    QByteArray b_;
};

// Day serial counted from 30 December 1899 (fraction = time of day).
double toSerial(const QDateTime& dt);
// Invalid for a serial outside the years -9999 to 9999 and for one that is no finite number.
QDateTime fromSerial(double serial);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters for Text, 0 otherwise
};

struct IndexDef {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    bool primary = false;
    QString where = {};  // condition on the row of a partial index, empty for every row
};

class Database;
class Table;
class Dynaset;
namespace detail {
struct Access;
}

// One open database file.
class Database : public std::enable_shared_from_this<Database> {
public:
    struct Options {
        bool exclusive = false;
        bool readOnly = false;
        bool create = false;  // create the file when missing
        // Read as the file lies, without locks and without making its log and shared-memory
        // files (a look at a file that may be no database of ours; only with readOnly, and only
        // when no log file lies beside it, whose rows it would not see).
        bool unveraendert = false;
        bool operator==(const Options&) const = default;
    };
    static std::shared_ptr<Database> open(const QString& path, Options opt);
    static std::shared_ptr<Database> open(const QString& path) { return open(path, Options{}); }
    ~Database();

    QString path() const;           // as given
    QString canonicalPath() const;  // full normalised path
    bool isOpen() const;
    void close();  // closes its record sets first

    // Executes one statement with bound parameters (?1, ?2 ... or ?). Returns rows affected.
    int execute(const QString& sql, const std::vector<Value>& params = {});
    // First column of the first row, Null when no row.
    Value scalar(const QString& sql, const std::vector<Value>& params = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    // A read transaction around a long run of reads: one snapshot of the file, its read lock
    // taken once. Scopes nest; the outermost begins it, only outside a transaction and only under
    // write-ahead logging (a rollback journal's read lock would keep other programs from writing).
    // A write ends it before it runs (a transaction begun, a statement that changes the file), so
    // that nothing written waits in it; it does not begin again before the outermost scope ends.
    void beginRead();
    void endRead();
    bool inReadTransaction() const;
    // Runs `f` once the outermost transaction open now has committed, at once when none is open.
    // A rollback of the transaction (or of the savepoint it was handed in) drops it, and so does
    // closing the connection before the commit. A non-empty key already waiting in this
    // transaction (not in a savepoint opened since) is not added again. A call that fails after
    // the commit is logged: the commit stands and the calls after it still run.
    void afterCommit(std::function<void()> f, const QString& key = QString());

    // Table-type record set over one table.
    std::unique_ptr<Table> openTable(const QString& table);
    // Dynaset over a SELECT.
    std::unique_ptr<Dynaset> openDynaset(const QString& sql, const std::vector<Value>& params = {});
    // The same, also handing the values of the named result columns of every row to `row` as the
    // one pass over the query reads them, with the row's position in the set, in the set's order
    // (a list filled without reading each row again). Position 0 may come more than once: when
    // the query has to be run anew, its rows come again from the first.
    using RowValues = std::function<void(qint64 position, const std::vector<Value>& values)>;
    std::unique_ptr<Dynaset> openDynaset(const QString& sql, const std::vector<Value>& params, const QStringList& columns,
                                         const RowValues& row);

    // Schema
    QStringList tables() const;                                // user tables in creation order
    bool hasTable(const QString& table) const;                 // case-insensitive
    std::vector<FieldDef> fields(const QString& table) const;  // stored order
    std::optional<FieldDef> field(const QString& table, const QString& name) const;
    std::vector<IndexDef> indexes(const QString& table) const;
    void createTable(const QString& table, const std::vector<FieldDef>& fields);
    void addField(const QString& table, const FieldDef& field);
    void dropField(const QString& table, const QString& name);
    void createIndex(const IndexDef& index);
    void dropTable(const QString& table);

    // Lowest Counter from 1 upwards not yet used in the table.
    qint64 nextCounter(const QString& table, const QString& column = QStringLiteral("Counter"));

    sqlite3* handle() const;
    // For a bulk load on a connection of its own: its record sets no longer notice changes, and
    // statements run without the layer's filter (faster inserts and deletes).
    void disableChangeTracking();

    // True when the connection cannot write (a file the system lets it only read).
    bool isReadOnly() const;

    // The engine's quick structural check of this connection's file (every page and record, not
    // the indexes' contents): empty when sound, else up to `limit` problems.
    QStringList quickCheck(int limit = 10);

    // Called before the first statement of this connection that writes to its file is prepared
    // (a bulk load included): a check of the file made beside the opening is awaited there. A gate
    // that throws db::Error fails that statement with its error and is asked again at the next
    // one; a gate that returns is not asked again. It must not use this connection.
    void setWriteGate(std::function<void()> gate);

    // Registered on every connection; exposed for tests and tools.
    static QString declaredType(const FieldDef& f);

private:
    Database() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Table;
    friend class Dynaset;
    friend struct detail::Access;
};

// While it lives, the connections this thread opens wait up to `limitMs` in all for locks other
// connections hold (instead of the few seconds of a statement's own wait), and `waiting` is called
// on this thread about every 25 ms meanwhile with the time waited so far (it must not use the
// connection). Once the time is spent, a statement that meets a lock fails at once (ErrLocked) and
// ranOut() is true. Afterwards such a connection waits as any other. Scopes nest: the innermost
// counts.
class LockWait {
public:
    LockWait(int limitMs, std::function<void(int waitedMs)> waiting = {});
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;
    bool ranOut() const;
    int waitedMs() const;
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Compacts src into dst (dst must not exist).
void compact(const QString& src, const QString& dst);

// What a repair kept of one table.
struct RepairedTable {
    QString name;
    qint64 kept = 0;      // rows in the repaired file
    qint64 counted = -1;  // rows the damaged file held, as far as its table or an index could
                          // count them; -1 when none of them could
    bool gaps = false;    // rows or pages of the table could not be read
    // Rows known to be lost; with gaps and no count, some were lost without a number.
    qint64 lost() const { return counted > kept ? counted - kept : 0; }
};
// A row whose value of a unique single-field index an earlier row (lower rowid) held as well,
// given the next free number.
struct RenumberedRow {
    QString table, field;
    qint64 from = 0, to = 0;
    // Filled by a caller that knows what the rows are: the two rows as the user knows them, and
    // whether `to` is the number that the later row's links name (instead of the next free one).
    QString earlier, later;
    bool byLinks = false;
};
struct RepairResult {
    std::vector<RepairedTable> tables;  // in the order of the file's schema
    std::vector<RenumberedRow> renumbered;
    bool schemaGaps = false;  // entries of the schema could not be read: tables or
                              // indexes may be missing
    bool lostRows() const;    // some table has gaps or lost rows, or the schema had
};
// Copies what can be read of the database src into the new file dst (an existing dst is
// replaced). A src that the full integrity check (beside it on helper threads) finds sound is
// compacted into dst in one pass of the engine, with the same rows, rowids, schema and header
// values, and dst's pages are checked again. Otherwise the schema of src goes over, each table the
// check found sound with its indexes as it is (where the schema reads whole: through one
// compaction of src read without the other tables in its schema, changed in memory only, while
// their rows go into a work file beside dst), each other table in rowid order (the stretches that
// read each in one statement, the rest row by row, stepping past pages and rows that cannot be
// read) with its indexes built anew by the engine, views and triggers last; the whole file then
// gets the quick check (the tables taken as they were had the full one in src). A duplicate value
// of a unique single-field index of whole numbers is resolved by renumbering the later row. src
// is only read. Throws when src's schema cannot be read, on a duplicate that cannot be resolved
// (ErrDuplicateKey) and when dst fails its check; dst then does not exist. `step`, when given, is
// told the name of each part as it begins ("pruefung", "rettung", "nachpruefung"; "seiten" where
// the rows of damaged tables are read page by page, after which "rettung" goes on).
RepairResult repair(const QString& src, const QString& dst, const std::function<void(const QString&)>& step = {});

// The full integrity check (every page and every index entry against its table) on a connection
// of its own; the problems found, empty when the file is sound. Reported like quickCheck.
QStringList integrityCheck(const QString& path, int limit = 10);

// The work files a copy into dst (snapshot) or a repair into dst writes before dst is whole; a run
// that was killed may have left them. dst itself is not among them.
QStringList workFiles(const QString& dst);

// Whether the file can be opened for reading, asked by opening it through the engine's own file
// layer (a file that the connections of this process hold keeps their locks).
bool isReadableFile(const QString& path);

// Whether the file starts with a header of this engine with a valid page size and holds whole
// pages. Cheap: reads the first 100 bytes.
bool hasDatabaseHeader(const QString& path);

// The quick check on a read-only connection of its own (see Database::quickCheck). A file that
// fails its header check, is no database or is damaged beyond opening gives one problem; a file
// that cannot be read throws. `cancelled`, when given, is asked now and then; true ends the check
// with ErrCancelled.
QStringList quickCheck(const QString& path, const std::function<bool()>& cancelled = {}, int limit = 10);

// Whether another connection (of another program, or another one of this program) holds the
// database file open now: the engine's exclusive lock on it cannot be had within `waitMs`. Asked
// through the engine, never by opening the file beside it. A missing file or one that is no
// database is held by nobody.
bool isHeldOpen(const QString& path, int waitMs = 200);

// dst as a second name of the closed database file src (a hard link), for a src in the
// write-ahead log without a log holding part of its state, or one that is no database of the
// engine: a file that replaceDatabaseByRename leaves under dst as it was. False when it cannot be
// had (another journal mode, a log, a file system without links, an existing dst).
bool linkDatabase(const QString& src, const QString& dst);

// Puts the closed database file src in the place of dst by a rename: under dst's exclusive lock
// when dst is a database of the engine (a file in the write-ahead log, as every writing connection
// of this layer keeps it, is locked by every connection open on it, so one open elsewhere throws
// ErrInUse), its log first written into it and removed (the only write to dst's file, made
// without a journal); src on the disk before the rename and with dst's rights. A log beside src is
// first written into src through the engine. A kill at any point leaves dst's former file or src
// whole under dst, and no journal beside it; after success nothing lies beside dst. A missing dst,
// or one that is no database, is replaced as well (across file systems by a copy beside it); a
// database is not replaced by a src that is none. A link dst names the file replaced. Another name
// of dst's file (linkDatabase) keeps it. On every failure dst holds what it held.
void replaceDatabaseByRename(const QString& src, const QString& dst);

// A consistent copy of the database src as the new file dst (an existing dst is replaced), taken
// through the engine's backup so that it holds the last committed state even while other
// connections write; in rollback-journal mode, so that it can be read alone. The copy of an
// unchanged database is the same bytes every time. It is written under a work name (workFiles)
// and takes the name dst when whole; on failure dst is as it was and no work file is left.
void snapshot(const QString& src, const QString& dst);

// dst (which must not exist) as a copy of the closed or open database file src (a template, say):
// taken through the engine (snapshot) when a connection of this process holds src, whose locks a
// descriptor opened beside it would drop, else byte for byte. Throws ErrLocked when it fails.
void copyFile(const QString& src, const QString& dst);

struct SnapshotControl {
    // Called once the state to be copied is fixed (a read transaction of the copy's own connection;
    // a file in the rollback journal is first turned to the write-ahead log): from then on other
    // connections may write, and the copy still holds the state as it was.
    std::function<void()> held;
    std::function<void(double share)> progress;  // share of the pages copied, 0..1
    std::function<bool()> cancelled;             // asked now and then; true ends with ErrCancelled
    // Called now and then while the copy waits for a lock that another connection holds, with the
    // time waited and the most it waits (ms); a file held for all of it ends the copy with ErrInUse.
    std::function<void(int waitedMs, int limitMs)> waiting;
    // Asked with the names of src's tables before anything is written to src (the switch to the
    // write-ahead log): a db::Error it throws ends the copy with that error, src as it was.
    std::function<void(const QStringList& tables)> vet;
};
// The same, taken in steps beside other connections' writes.
void snapshot(const QString& src, const QString& dst, const SnapshotControl& control);

// Table-type record set: a current index, Seek, moves in index order (rowid order without index),
// AddNew/Edit/Update/Delete, fields by name in any case.
class Table {
public:
    ~Table();
    QString name() const;
    void setIndex(const QString& indexName);  // "" = table order; "Counter" always works on a Counter column
    QString index() const;
    // Seek with comparison "=", ">=", "<=", ">" or "<" on the index columns.
    void seek(const QString& comparison, const std::vector<Value>& keys);
    bool noMatch() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool eof() const;
    bool bof() const;
    qint64 recordCount() const;

    Value field(const QString& name) const;  // current row; throws 3021 without one
    Value operator[](const QString& name) const { return field(name); }
    void setField(const QString& name, const Value& v);  // inside addNew/edit

    void addNew();
    void edit();
    void update();  // writes the buffer; on failure the buffer is dropped and the error thrown
    void cancelUpdate();
    void remove();   // deletes the current row
    void requery();  // reread after changes by other record sets
    qint64 rowid() const;
    qint64 lastModified() const;     // rowid of the row written by the last update()
    void moveToRowid(qint64 rowid);  // makes the row current (bookmark); 3021 when it is gone
    void close();

private:
    friend class Database;
    friend struct detail::Access;
    Table() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Dynaset: keyset over a SELECT, current row reread on each access.
class Dynaset {
public:
    ~Dynaset();
    void moveFirst();  // 3021 on an empty set
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 position);  // absolute position 0..count-1
    qint64 position() const;
    bool eof() const;
    bool bof() const;
    qint64 recordCount() const;
    // Criteria: "Column = value" / "<>" / "<" / ">" / "<=" / ">=" / "LIKE 'pat'", joined with AND;
    // values are numbers or quoted text ('x' with '' for a quote). A single "Column = number" on a
    // numeric column of the set's table is looked up through the table's index, not row by row.
    void findFirst(const QString& criteria);
    void findNext(const QString& criteria);
    void findPrevious(const QString& criteria);
    void findLast(const QString& criteria);
    bool noMatch() const;
    void requery();
    Value field(const QString& name) const;
    Value operator[](const QString& name) const { return field(name); }
    // A column of the row at a position (0..count-1), read as it is stored now, without moving
    // there; Null when the row is gone or the position lies outside the set.
    Value valueAt(qint64 position, const QString& name) const;
    QStringList columns() const;
    // Edit/update on rows of a single-table query.
    void edit();
    void setField(const QString& name, const Value& v);
    void update();
    void cancelUpdate();
    void close();

private:
    friend class Database;
    friend struct detail::Access;
    Dynaset() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// RAII transaction: rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction()
    {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        db_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// The read transaction of a scope (Database::beginRead/endRead): scopes nest, the outermost
// begins it where it can; a write inside it ends it first.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db) : db_(db) { db_.beginRead(); }
    ~ReadTransaction() { db_.endRead(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
};

// Text comparison of the engine: equal ignoring case (all of Unicode) and trailing blanks.
int compareText(const QString& a, const QString& b);
bool textEquals(const QString& a, const QString& b);
// The same order on UTF-8 bytes, without allocating (the collation itself).
int compareUtf8(const char* a, int na, const char* b, int nb);
// Appends the sort key of UTF-8 text: keys compared bytewise (a shorter one first where one
// begins the other) are in compareUtf8's order, and equal exactly where it finds the texts equal.
void sortKeyUtf8(const char* text, size_t bytes, std::string& out);
// Pattern: * any run, ? one character, # one digit, [abc] [a-z] [!abc]; whole text.
bool likeMatch(const QString& text, const QString& pattern);
// A user's search text with * and ? as wildcards, every other pattern character taken literally.
QString userPattern(const QString& text);
// The form in which a search compares names: case ignored, letters without their marks (ß as "ss"),
// "ae", "oe" and "ue" as "a", "o" and "u"; every other character as it stands. The SQL function
// kd_suchform(text) gives the same; the second form writes the UTF-8 bytes into out.
QString searchForm(const QString& text);
void searchFormUtf8(const char* text, size_t bytes, std::string& out);

// ---- Prepared statements ----

class BulkWriter;

// One prepared statement, prepared once and run many times: parameters bound by position (1 ...) or
// by name (":name", "@name", "$name", written with or without the mark), stepped row by row, reset
// for the next run; binding after rows were read starts it anew. Columns by index (0 ...) or by
// name in any case. The SQL is taken as SQLite reads it (no translation). Failures, unknown
// parameter names and columns included, are thrown as db::Error. At the end of the rows the
// statement is reset, its bindings kept.
class Statement {
public:
    // A parameter: its number or its name.
    struct Param {
        Param(int number) : number(number) {}
        Param(const char* name) : name(name) {}
        Param(QStringView name) : view(name) {}
        Param(const QString& name) : view(name) {}
        int number = 0;
        const char* name = nullptr;
        QStringView view;
    };
    // A result column: its index or its name.
    struct Column {
        Column(int index) : index(index) {}
        Column(const char* name) : name(name) {}
        Column(QStringView name) : view(name) {}
        Column(const QString& name) : view(name) {}
        int index = -1;
        const char* name = nullptr;
        QStringView view;
    };

    Statement(Database& db, const QString& sql);
    Statement(Database& db, const char* sqlUtf8);
    // A statement of a bulk load: execute() hands the bound row to the writer instead of running it.
    Statement(Database& db, BulkWriter& writer, const char* sqlUtf8);
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    int parameterIndex(const Param& p) const;  // 1 ...; throws for an unknown name or number

    Statement& bind(const Param& p, const Value& v);
    Statement& bind(const Param& p, qint64 v);
    Statement& bind(const Param& p, int v) { return bind(p, qint64(v)); }
    Statement& bind(const Param& p, long v) { return bind(p, qint64(v)); }
    Statement& bind(const Param& p, bool v) { return bind(p, qint64(v ? -1 : 0)); }  // True = -1
    Statement& bind(const Param& p, double v);
    Statement& bind(const Param& p, QStringView v);  // converted once into the statement's buffer
    Statement& bind(const Param& p, const QString& v) { return bind(p, QStringView(v)); }
    Statement& bind(const Param& p, const char* utf8) { return bindUtf8(p, std::string_view(utf8)); }
    // A UTF-16 literal (u"D") is text, not a pointer taken for true.
    Statement& bind(const Param& p, const char16_t* v) { return bind(p, QStringView(v)); }
    // UTF-8 held in a string, bound where it lies as bindUtf8(); a temporary would be gone too soon.
    Statement& bind(const Param& p, const std::string& utf8) { return bindUtf8(p, utf8); }
    Statement& bind(const Param& p, std::string&& utf8) = delete;
    // UTF-8 text bound where it lies, not copied: it must stay until the statement has run.
    Statement& bindUtf8(const Param& p, std::string_view utf8);
    Statement& bindNull(const Param& p);
    void clearBindings();

    // The next row: true while there is one; false at the end.
    bool step();
    // Runs the statement to its end, then resets it; returns the rows it changed (0 for a query
    // and with a writer).
    int execute();
    void reset();

    int columnCount() const;
    QString columnName(int index) const;
    int columnIndex(const Column& c) const;  // throws for an unknown name or index
    bool isNull(const Column& c) const;
    qint64 integer(const Column& c) const;  // Null -> 0, a real number cut towards zero
    double real(const Column& c) const;
    QString text(const Column& c) const;  // Null -> ""
    QByteArray bytes(const Column& c) const;
    Value value(const Column& c) const;
    // The column's UTF-8 as SQLite holds it, valid until the next step or reset.
    std::string_view utf8(const Column& c) const;

private:
    friend class BulkWriter;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Writes the rows of a bulk load on a thread of its own, in the order they were given, while the
// caller builds the next ones. The rows of one table keep their order; consecutive rows of one
// "INSERT ... VALUES (?1, ..., ?n)" go in as one statement of many rows. A row's texts are copied
// when it is handed over (execute()). While it runs nothing else may use the connection: wait()
// before any other use of it. A statement that goes before the writer stops it first (the rows
// not yet written are dropped).
class BulkWriter {
public:
    explicit BulkWriter(Database& db);
    ~BulkWriter();
    BulkWriter(const BulkWriter&) = delete;
    BulkWriter& operator=(const BulkWriter&) = delete;
    // Waits until every row given so far is written; throws the first failure.
    void wait();
    // Drops the rows not yet written and ends the thread; rows given afterwards are refused.
    void stop();

private:
    friend class Statement;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Appends the UTF-8 of a text to a buffer (an unpaired surrogate becomes U+FFFD).
void appendUtf8(QStringView text, std::string& out);
// "INSERT ... VALUES (?1, ..., ?n[, literals])" repeated for `rows` rows, the parameter numbers
// shifted by n per row; empty when the statement is no such insert or when the rows would need
// parameter numbers beyond 32766 or a statement longer than the engine takes.
QByteArray repeatedInsert(const QByteArray& sql, int rows);

// The literal SQL of old statements turned into SQLite SQL (DELETE * FROM, TRUE/FALSE, ORDER BY rowid ties).
QString translateSql(const QString& sql);

}  // namespace db
