// The repair: what can be read of a damaged file, copied row by row into a new one.
#include "internal.h"
#include "collation.h"
#include "overlay.h"
#include "pages.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace db {

using detail::Connection;
using detail::Overlay;
using detail::quoteIdent;
using detail::throwError;
using detail::throwSqlite;

bool RepairResult::lostRows() const
{
    if (schemaGaps)
        return true;
    for (const RepairedTable& t : tables)
        if (t.gaps || t.lost() > 0)
            return true;
    return false;
}

namespace {

constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// A result code of a page or row that cannot be read (a page beyond a cut-off end reads short).
bool unreadable(int rc)
{
    const int p = rc & 0xff;
    return p == SQLITE_CORRUPT || p == SQLITE_NOTADB || rc == SQLITE_IOERR_SHORT_READ;
}

// A raw statement: its result codes are the repair's signal, so they are not turned into errors.
class Raw {
public:
    Raw(sqlite3* h, const QString& sql) : h_(h)
    {
        const QByteArray u = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s_, nullptr);
    }
    ~Raw() { sqlite3_finalize(s_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && s_; }
    int rc() const { return rc_; }
    void need() const
    {
        if (!ok())
            throwSqlite(h_, rc_);
    }
    sqlite3_stmt* get() const { return s_; }
    int step() { return sqlite3_step(s_); }
    void reset()
    {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    void bindText(int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    QString text(int i) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s_, i)), sqlite3_column_bytes(s_, i));
    }

private:
    sqlite3* h_;
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_OK;
};

void run(sqlite3* h, const QString& sql)
{
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(h, rc);
}

// A whole number of a pragma; -1 when it cannot be read.
qint64 pragmaNumber(sqlite3* h, const char* name)
{
    Raw st(h, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return st.ok() && st.step() == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

// Threads worth running side by side: the processors this process may run on, at most 4.
int helperThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// The helper threads of an index build's sort.
int sortThreads()
{
    return helperThreads() > 2 ? helperThreads() : 0;
}

// The connection reads the file's pages through its own bounded cache, never through a memory
// map: a map keeps each page it read resident, in each connection that read it, so that the
// checks and copies side by side would hold the file several times over.
void withoutMap(sqlite3* h)
{
    sqlite3_exec(h, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
}

struct SchemaEntry {
    QString type, name, table, sql;
    qint64 root = 0;
};

// The rows of a table in rowid order, as far as they can be read. A scan that meets a page or row
// it cannot read looks for the next rowid from which a fresh scan reads again: first in growing
// steps, then by halving the stretch between the last failing and the first readable start.
class RowScan {
public:
    // `select` reads the rows from rowid ?1 on in rowid order, the rowid first.
    RowScan(sqlite3* from, const QString& select) : from_(from)
    {
        sel_.emplace(from, select);
        sel_->need();
    }

    // Hands each readable row to `row`; true when rows or pages could not be read. `resumed`,
    // when given, is told each time the scan starts again behind what it could not read.
    bool scan(const std::function<void(sqlite3_stmt*)>& row, const std::function<void()>& resumed = {})
    {
        bool gaps = false;
        qint64 next = kMin;
        bool have = false;
        qint64 last = 0;
        for (;;) {
            sel_->reset();
            sqlite3_bind_int64(sel_->get(), 1, next);
            int rc;
            bool atEnd = false;
            while ((rc = sel_->step()) == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(sel_->get(), 0);
                // A garbled page may hand rows out of order: each rowid is taken once.
                if (have && id <= last)
                    continue;
                row(sel_->get());
                last = id;
                have = true;
                if (id == kMax) {
                    atEnd = true;
                    break;
                }
            }
            if (atEnd || rc == SQLITE_DONE)
                break;
            if (!unreadable(rc))
                throwSqlite(from_, rc);
            gaps = true;
            const qint64 from = have && last >= next ? last + 1 : next;
            const std::optional<qint64> again = resume(from);
            if (!again)
                break;
            next = *again;
            if (resumed)
                resumed();
        }
        sel_->reset();
        return gaps;
    }

private:
    enum class Probe { Row, End, Unreadable };

    Probe probe(qint64 at)
    {
        sel_->reset();
        sqlite3_bind_int64(sel_->get(), 1, at);
        const int rc = sel_->step();
        if (rc == SQLITE_ROW)
            return Probe::Row;
        if (rc == SQLITE_DONE)
            return Probe::End;
        if (!unreadable(rc))
            throwSqlite(from_, rc);
        return Probe::Unreadable;
    }

    // The smallest start after `from` (which fails) from which a scan reads; none when nothing
    // beyond can be read.
    std::optional<qint64> resume(qint64 from)
    {
        qint64 lo = from, hi = 0;
        Probe ph = Probe::End;
        const quint64 raum = quint64(kMax) - quint64(from);
        for (quint64 d = 1;; d = d >= raum / 2 ? raum : d * 2) {
            const qint64 x = raum <= d ? kMax : qint64(quint64(from) + d);
            const Probe p = probe(x);
            if (p != Probe::Unreadable) {
                hi = x;
                ph = p;
                break;
            }
            lo = x;
            if (x == kMax)
                return std::nullopt;
        }
        while (quint64(hi) - quint64(lo) > 1) {
            const qint64 mid = lo + qint64((quint64(hi) - quint64(lo)) / 2);
            const Probe p = probe(mid);
            if (p == Probe::Unreadable) {
                lo = mid;
            } else {
                hi = mid;
                ph = p;
            }
        }
        if (ph == Probe::End)
            return std::nullopt;
        return hi;
    }

    sqlite3* from_;
    std::optional<Raw> sel_;
};

// The rows of one table from rowid `von` to `bis` into the same table of the new file, one by one,
// stepping past pages and rows that cannot be read.
void copyRows(sqlite3* from, sqlite3* to, const QString& table, const QStringList& columns, RepairedTable& t, qint64 von,
              qint64 bis)
{
    QStringList cols, marks;
    for (const QString& c : columns) {
        cols << quoteIdent(c);
        marks << QStringLiteral("?%1").arg(marks.size() + 2);
    }
    const QString list = cols.isEmpty() ? QString() : QStringLiteral(", ") + cols.join(QStringLiteral(", "));
    const auto zahl = [](qint64 v) { return v == kMin ? QStringLiteral("(-9223372036854775807 - 1)") : QString::number(v); };
    RowScan scan(from, QStringLiteral("SELECT rowid%1 FROM %2 WHERE rowid >= ?1 AND rowid BETWEEN %3 AND %4 ORDER BY rowid")
                           .arg(list, quoteIdent(table), zahl(von), zahl(bis)));
    Raw ins(to, QStringLiteral("INSERT INTO main.%1 (rowid%2) VALUES (?1%3)")
                    .arg(quoteIdent(table), list,
                         marks.isEmpty() ? QString() : QStringLiteral(", ") + marks.join(QStringLiteral(", "))));
    ins.need();
    const int n = int(columns.size());
    t.gaps = scan.scan([&](sqlite3_stmt* row) {
        ins.reset();
        for (int i = 0; i <= n; ++i)
            sqlite3_bind_value(ins.get(), i + 1, sqlite3_column_value(row, i));
        const int rc = ins.step();
        if (rc == SQLITE_DONE) {
            ++t.kept;
            return;
        }
        // A row that breaks a rule of its table's own definition is left out as lost.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            t.gaps = true;
            return;
        }
        throwSqlite(to, rc);
    }) || t.gaps;
}

// The rows of one table (made already, empty) into the same table of the new file, as far as
// they can be read. A first pass over the rowids alone finds the stretches that read; each goes
// over in one statement from the source attached as "quelle", in a transaction of its own, and a
// stretch whose statement fails (a row that cannot be read or breaks a rule of the table's
// definition) row by row.
void copyTable(sqlite3* from, sqlite3* to, const QString& table, const QStringList& columns, bool attached, RepairedTable& t)
{
    // A table whose schema entry lies beyond a damaged page of the schema is not known to the
    // connection: its rows cannot be reached.
    if (!Raw(from, QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(quoteIdent(table))).ok()) {
        t.gaps = true;
        return;
    }
    if (!attached) {
        run(to, QStringLiteral("BEGIN"));
        copyRows(from, to, table, columns, t, kMin, kMax);
        run(to, QStringLiteral("COMMIT"));
        return;
    }
    // Each stretch: its first and last rowid and its rows.
    struct Strecke {
        qint64 von, bis, zeilen;
    };
    std::vector<Strecke> strecken;
    bool neu = true;
    {
        RowScan ids(from, QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ?1 ORDER BY rowid").arg(quoteIdent(table)));
        t.gaps = ids.scan(
            [&](sqlite3_stmt* row) {
                const qint64 id = sqlite3_column_int64(row, 0);
                if (neu)
                    strecken.push_back({id, id, 0});
                strecken.back().bis = id;
                ++strecken.back().zeilen;
                neu = false;
            },
            [&] { neu = true; });
    }
    QStringList cols;
    for (const QString& c : columns)
        cols << quoteIdent(c);
    const QString list = cols.isEmpty() ? QString() : QStringLiteral(", ") + cols.join(QStringLiteral(", "));
    // Counted rows: a scan that looked for the row after the last would meet what it cannot read.
    Raw ins(to, QStringLiteral("INSERT INTO main.%1 (rowid%2) SELECT rowid%2 FROM quelle.%1 WHERE rowid BETWEEN ?1 AND ?2 "
                               "ORDER BY rowid LIMIT ?3")
                    .arg(quoteIdent(table), list));
    ins.need();
    for (const auto& [von, bis, zeilen] : strecken) {
        run(to, QStringLiteral("BEGIN"));
        ins.reset();
        sqlite3_bind_int64(ins.get(), 1, von);
        sqlite3_bind_int64(ins.get(), 2, bis);
        sqlite3_bind_int64(ins.get(), 3, zeilen);
        if (ins.step() == SQLITE_DONE) {
            ins.reset();
            t.kept += sqlite3_changes64(to);
            run(to, QStringLiteral("COMMIT"));
            continue;
        }
        ins.reset();
        if (!sqlite3_get_autocommit(to))
            run(to, QStringLiteral("ROLLBACK"));
        RepairedTable teil;
        run(to, QStringLiteral("BEGIN"));
        copyRows(from, to, table, columns, teil, von, bis);
        run(to, QStringLiteral("COMMIT"));
        t.kept += teil.kept;
        t.gaps = true;
    }
}

// The affinity of a declared column type, as the engine gives it.
char affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return 'I';
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return 'T';
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return 'B';
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return 'R';
    return 'N';
}

// The rows that lie whole on the leaf pages of the tables `wanted` (each made already and holding
// what its tree gave) and that their trees did not give: read page by page, each rowid kept once,
// the copy already taken first. `counted` of each table then counts at least the rows read.
// Where the file's write-ahead log holds pages, its pages on the disk are not the last state
// and are not read.
void rescuePages(sqlite3* from, sqlite3* to, const QString& src, const std::vector<SchemaEntry>& schema,
                 const std::vector<std::pair<const SchemaEntry*, RepairedTable*>>& wanted, bool schemaGaps)
{
    if (QFileInfo(src + QStringLiteral("-wal")).size() > 0)
        return;
    std::vector<detail::PageTable> trees{{1, QByteArray("TTTIT"), -1, false}};
    struct Ziel {
        RepairedTable* r = nullptr;
        QStringList columns;
        int alias = -1;
        std::map<int, std::unique_ptr<Raw>> insert;  // by the number of values
        std::unique_ptr<Raw> has, range;
        qint64 rejected = 0;
    };
    std::vector<Ziel> ziele(1);
    for (const SchemaEntry& e : schema) {
        if (e.root < 2)
            continue;
        detail::PageTable t{e.root, {}, -1, false};
        Ziel z;
        const auto w = std::find_if(wanted.begin(), wanted.end(), [&](const auto& x) { return x.first == &e; });
        if (w != wanted.end() && e.type == u"table" && !e.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)) {
            Raw info(from, QStringLiteral("SELECT name, type, pk FROM pragma_table_xinfo(?1) WHERE hidden = 0 ORDER BY cid"));
            info.need();
            info.bindText(1, e.name);
            int pks = 0, alias = -1;
            while (info.step() == SQLITE_ROW) {
                const QString type = info.text(1);
                if (sqlite3_column_int(info.get(), 2) > 0) {
                    ++pks;
                    if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        alias = int(t.affinity.size());
                }
                z.columns << info.text(0);
                t.affinity.append(affinityOf(type));
            }
            t.alias = pks == 1 ? alias : -1;
            t.wanted = !t.affinity.isEmpty();
            z.r = w->second;
            z.alias = t.alias;
            z.has = std::make_unique<Raw>(to, QStringLiteral("SELECT 1 FROM main.%1 WHERE rowid = ?1").arg(quoteIdent(e.name)));
            z.has->need();
        }
        trees.push_back(t);
        ziele.push_back(std::move(z));
    }
    const auto holds = [&](size_t i, qint64 rowid) {
        Raw& h = *ziele[i].has;
        h.reset();
        sqlite3_bind_int64(h.get(), 1, rowid);
        const bool da = h.step() == SQLITE_ROW;
        h.reset();
        return da;
    };
    // A page its tree reaches was mostly read whole already: its stretch of rowids is counted.
    const auto holdsAll = [&](size_t i, qint64 first, qint64 last, qint64 count) {
        Ziel& z = ziele[i];
        if (!z.range) {
            z.range = std::make_unique<Raw>(
                to, QStringLiteral("SELECT count(*) FROM main.%1 WHERE rowid BETWEEN ?1 AND ?2").arg(quoteIdent(z.r->name)));
            z.range->need();
        }
        Raw& st = *z.range;
        st.reset();
        sqlite3_bind_int64(st.get(), 1, first);
        sqlite3_bind_int64(st.get(), 2, last);
        const bool alle = st.step() == SQLITE_ROW && sqlite3_column_int64(st.get(), 0) == count;
        st.reset();
        return alle;
    };
    int encoding = SQLITE_UTF8;
    const auto row = [&](size_t i, const detail::PageRow& r) {
        Ziel& z = ziele[i];
        if (holds(i, r.rowid))
            return;  // taken already
        const int n = int(r.values.size());
        std::unique_ptr<Raw>& ins = z.insert[n];
        if (!ins) {
            QStringList cols, marks;
            for (int c = 0; c < n; ++c) {
                cols << quoteIdent(z.columns[c]);
                marks << QStringLiteral("?%1").arg(c + 2);
            }
            ins = std::make_unique<Raw>(
                to, QStringLiteral("INSERT INTO main.%1 (rowid, %2) VALUES (?1, %3)")
                        .arg(quoteIdent(z.r->name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            ins->need();
        }
        Raw& st = *ins;
        st.reset();
        sqlite3_bind_int64(st.get(), 1, r.rowid);
        for (int c = 0; c < n; ++c) {
            const detail::PageValue& v = r.values[size_t(c)];
            if (c == z.alias) {
                sqlite3_bind_int64(st.get(), c + 2, r.rowid);
                continue;
            }
            switch (v.kind) {
            case detail::PageValue::Null: sqlite3_bind_null(st.get(), c + 2); break;
            case detail::PageValue::Int: sqlite3_bind_int64(st.get(), c + 2, v.i); break;
            case detail::PageValue::Real: sqlite3_bind_double(st.get(), c + 2, v.r); break;
            case detail::PageValue::Text:
                sqlite3_bind_text64(st.get(), c + 2, v.bytes.constData(), sqlite3_uint64(v.bytes.size()), SQLITE_TRANSIENT,
                                    static_cast<unsigned char>(encoding));
                break;
            case detail::PageValue::Blob:
                sqlite3_bind_blob64(st.get(), c + 2, v.bytes.constData(), sqlite3_uint64(v.bytes.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        const int rc = st.step();
        st.reset();
        if (rc == SQLITE_DONE)
            ++z.r->kept;
        else if (rc == SQLITE_CONSTRAINT_ROWID || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return;  // the row was taken already
        else if ((rc & 0xff) == SQLITE_CONSTRAINT)
            ++z.rejected;  // it breaks a rule of its table's own definition: lost
        else
            throwSqlite(to, rc);
    };
    {
        // The encoding only matters once a row is bound: read from the header first.
        Raw enc(from, QStringLiteral("PRAGMA encoding"));
        if (enc.ok() && enc.step() == SQLITE_ROW) {
            const QString e = enc.text(0);
            encoding = e == u"UTF-16le" ? SQLITE_UTF16LE : e == u"UTF-16be" ? SQLITE_UTF16BE : SQLITE_UTF8;
        }
    }
    run(to, QStringLiteral("BEGIN"));
    // A page no tree reaches is taken only where the schema names every tree.
    detail::scanPages(src, trees, !schemaGaps, holds, holdsAll, row);
    run(to, QStringLiteral("COMMIT"));
    for (const Ziel& z : ziele)
        if (z.r)
            z.r->counted = std::max(z.r->counted, z.r->kept + z.rejected);
}

// The number of rows of a table in the schema `db` of the connection, and its lowest and highest
// rowid: a copy that numbered them anew would differ here. Empty when they cannot be read.
std::vector<std::pair<int, qint64>> rowSpan(sqlite3* h, const QString& db, const QString& table)
{
    Raw st(h, QStringLiteral("SELECT count(*), min(rowid), max(rowid) FROM %1.%2").arg(db, quoteIdent(table)));
    std::vector<std::pair<int, qint64>> r;
    if (st.ok() && st.step() == SQLITE_ROW)
        for (int i = 0; i < 3; ++i)
            r.emplace_back(sqlite3_column_type(st.get(), i), sqlite3_column_int64(st.get(), i));
    return r;
}

// Whether the table holds as many rows in "main" as in the attached `other`, between the same
// lowest and highest rowid. When it does, `t` counts them as kept.
bool sameRows(sqlite3* h, const QString& other, const QString& table, RepairedTable& t)
{
    const auto a = rowSpan(h, QStringLiteral("main"), table);
    if (a.empty() || a != rowSpan(h, other, table))
        return false;
    t.kept = t.counted = a.front().second;
    return true;
}

// A table the full check found sound, made with its indexes and copied in one statement from the
// source attached as "quelle": the engine carries its rows and index entries over as they are,
// rowids included, inside the caller's transaction. True when it went over whole with every
// rowid; otherwise nothing of it is left (and `verloren` tells whether the failure took the
// caller's transaction with it).
bool copySound(sqlite3* to, const SchemaEntry& tabelle, const std::vector<SchemaEntry>& schema, RepairedTable& t, bool& verloren)
{
    const QString name = quoteIdent(tabelle.name);
    run(to, QStringLiteral("SAVEPOINT tafel"));
    const auto zurueck = [&] {
        verloren = sqlite3_get_autocommit(to) != 0;
        if (!verloren) {
            run(to, QStringLiteral("ROLLBACK TO tafel"));
            run(to, QStringLiteral("RELEASE tafel"));
        }
        return false;
    };
    if (sqlite3_exec(to, tabelle.sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return zurueck();
    for (const SchemaEntry& e : schema)
        if (e.type == u"index" && !e.sql.isEmpty() && e.table.compare(tabelle.name, Qt::CaseInsensitive) == 0 &&
            sqlite3_exec(to, e.sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return zurueck();
    if (sqlite3_exec(to, QStringLiteral("INSERT INTO main.%1 SELECT * FROM quelle.%1").arg(name).toUtf8().constData(), nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return zurueck();
    // The same rows under the same rowids: a copy that numbered them anew would differ here.
    if (!sameRows(to, QStringLiteral("quelle"), tabelle.name, t))
        return zurueck();
    run(to, QStringLiteral("RELEASE tafel"));
    return true;
}

// The most rows any of the table's trees can count: the table itself or one of its indexes over
// every row. -1 when none can.
qint64 countRows(sqlite3* h, const QString& table)
{
    QStringList ways{QStringLiteral("NOT INDEXED")};
    {
        Raw list(h, QStringLiteral("SELECT name, partial FROM pragma_index_list(?1)"));
        if (list.ok()) {
            list.bindText(1, table);
            while (list.step() == SQLITE_ROW)
                if (sqlite3_column_int(list.get(), 1) == 0)
                    ways << QStringLiteral("INDEXED BY ") + quoteIdent(list.text(0));
        }
    }
    qint64 most = -1;
    for (const QString& way : ways) {
        Raw st(h, QStringLiteral("SELECT count(*) FROM %1 %2").arg(quoteIdent(table), way));
        if (st.ok() && st.step() == SQLITE_ROW)
            most = std::max(most, qint64(sqlite3_column_int64(st.get(), 0)));
    }
    return most;
}

// Gives each later row of a duplicate value of the unique index `index` the next free number.
// False when the index is not one over a single field of whole numbers.
bool renumber(sqlite3* from, sqlite3* to, const QString& index, const QString& table, RepairResult& result)
{
    QStringList fields;
    {
        Raw info(from, QStringLiteral("SELECT name FROM pragma_index_info(?1)"));
        info.need();
        info.bindText(1, index);
        while (info.step() == SQLITE_ROW) {
            if (sqlite3_column_type(info.get(), 0) == SQLITE_NULL)
                return false;
            fields << info.text(0);
        }
    }
    if (fields.size() != 1)
        return false;
    const QString t = quoteIdent(table), f = quoteIdent(fields.front());
    struct Row {
        qint64 rowid, value;
    };
    std::vector<Row> rows;
    {
        Raw dup(to, QStringLiteral("SELECT rowid, %2, typeof(%2) = 'integer' FROM %1 WHERE %2 IN "
                                   "(SELECT %2 FROM %1 GROUP BY %2 HAVING count(*) > 1) ORDER BY %2, rowid")
                        .arg(t, f));
        dup.need();
        int rc;
        while ((rc = dup.step()) == SQLITE_ROW) {
            if (sqlite3_column_int(dup.get(), 2) == 0)
                return false;
            rows.push_back({sqlite3_column_int64(dup.get(), 0), sqlite3_column_int64(dup.get(), 1)});
        }
        if (rc != SQLITE_DONE)
            throwSqlite(to, rc);
    }
    if (rows.empty())
        return false;
    qint64 free = 0;
    {
        Raw top(to, QStringLiteral("SELECT max(%2) FROM %1 WHERE typeof(%2) = 'integer'").arg(t, f));
        top.need();
        if (top.step() == SQLITE_ROW)
            free = sqlite3_column_int64(top.get(), 0);
    }
    Raw set(to, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(t, f));
    set.need();
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].value != rows[i - 1].value)
            continue;
        if (free == kMax)
            return false;
        ++free;
        set.reset();
        sqlite3_bind_int64(set.get(), 1, free);
        sqlite3_bind_int64(set.get(), 2, rows[i].rowid);
        if (const int rc = set.step(); rc != SQLITE_DONE)
            throwSqlite(to, rc);
        result.renumbered.push_back({table, fields.front(), rows[i].value, free, {}, {}, false});
    }
    return true;
}

void removeFile(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// The page size the file's header gives; 0 when it gives none.
qint64 pageSizeOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return 0;
    const int raw = (uchar(h[16]) << 8) | uchar(h[17]);
    const qint64 size = raw == 1 ? 65536 : raw;
    return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

// A part of a check: the quick check of the whole file (every page once, the free pages; no
// table named) or of one table with its indexes, or its full check (every index entry against
// its row as well).
struct Teil {
    QString table;
    bool full = false;
    qint64 weight = 0;  // the largest first
    QStringList problems;
    QString index;        // when given: that index of the table against its rows (indexScan)
    QStringList indexes;  // when given: the table's rows read once for each of these (rowScan)
    qint64 count = -1;
    std::vector<QByteArray> sums;  // of the rows, or of the index's entries (matchIndexes)
    QString summen;                // of a read of the rows: its sums over the indexes' columns
};

// A value of an index column as compareValues reads it: its type, its number, its bytes (of a
// text or blob, not owned).
struct Wert {
    int typ = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    const char* p = nullptr;
    int n = 0;
};

Wert wertVon(sqlite3_value* v)
{
    Wert w;
    w.typ = sqlite3_value_type(v);
    if (w.typ == SQLITE_INTEGER) {
        w.i = sqlite3_value_int64(v);
    } else if (w.typ == SQLITE_FLOAT) {
        w.d = sqlite3_value_double(v);
    } else if (w.typ == SQLITE_TEXT || w.typ == SQLITE_BLOB) {
        w.p = static_cast<const char*>(w.typ == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                            : sqlite3_value_blob(v));
        w.n = sqlite3_value_bytes(v);
    }
    return w;
}

// The order of two values of an index column: NULL, then numbers, then texts (by the column's
// collation), then blobs. `collation` is 0 binary, 1 the family text, 2 ASCII case ignored, 3
// trailing blanks ignored.
int compareValues(const Wert& a, const Wert& b, int collation)
{
    const auto klasse = [](int t) {
        return t == SQLITE_NULL ? 0 : t == SQLITE_INTEGER || t == SQLITE_FLOAT ? 1 : t == SQLITE_TEXT ? 2 : 3;
    };
    const int ta = a.typ, tb = b.typ;
    if (klasse(ta) != klasse(tb))
        return klasse(ta) < klasse(tb) ? -1 : 1;
    switch (klasse(ta)) {
    case 0: return 0;
    case 1:
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
            return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        } else {
            const long double x = ta == SQLITE_INTEGER ? (long double)a.i : a.d;
            const long double y = tb == SQLITE_INTEGER ? (long double)b.i : b.d;
            return x < y ? -1 : x > y ? 1 : 0;
        }
    default: break;
    }
    const char* x = a.p;
    int nx = a.n;
    const char* y = b.p;
    int ny = b.n;
    if (klasse(ta) == 2 && collation == 1)
        return compareUtf8(x, nx, y, ny);
    if (klasse(ta) == 2 && collation == 3) {
        while (nx > 0 && x[nx - 1] == ' ')
            --nx;
        while (ny > 0 && y[ny - 1] == ' ')
            --ny;
    }
    const int r = klasse(ta) == 2 && collation == 2 ? sqlite3_strnicmp(x, y, std::min(nx, ny))
                                                    : (std::min(nx, ny) > 0 ? std::memcmp(x, y, size_t(std::min(nx, ny))) : 0);
    return r != 0 ? (r < 0 ? -1 : 1) : nx < ny ? -1 : nx > ny ? 1 : 0;
}

// A sum over rows of two hashes of (rowid, values), with the number of rows: equal sums over a
// table and over an index mean the same entries in both. Numbers equal as values hash alike.
struct Summe {
    quint64 a = 0, b = 0;
    qint64 n = 0;
};

inline quint64 mischen(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

void summieren(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* s = static_cast<Summe*>(sqlite3_aggregate_context(ctx, sizeof(Summe)));
    if (!s)
        return;
    // (inlined: it runs for every word of every value)
    struct Zwei {
        quint64 h = 0x243f6a8885a308d3ULL, g = 0x13198a2e03707344ULL;
        [[gnu::always_inline]] void operator()(quint64 v)
        {
            h = mischen(h ^ v);
            g = mischen(g + v * 0x2545f4914f6cdd1dULL);
        }
    } nehmen;
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const int t = sqlite3_value_type(v);
        if (t == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(v);
            if (d >= -9.2e18 && d <= 9.2e18 && double(qint64(d)) == d) {
                nehmen(SQLITE_INTEGER);
                nehmen(quint64(qint64(d)));
            } else {
                quint64 bits;
                std::memcpy(&bits, &d, sizeof bits);
                nehmen(t);
                nehmen(bits);
            }
        } else if (t == SQLITE_INTEGER) {
            nehmen(t);
            nehmen(quint64(sqlite3_value_int64(v)));
        } else if (t == SQLITE_NULL) {
            nehmen(t);
        } else {
            const auto* p = static_cast<const unsigned char*>(t == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                                               : sqlite3_value_blob(v));
            const int n = sqlite3_value_bytes(v);
            nehmen(quint64(t) << 32 | quint32(n));
            for (int k = 0; k < n; k += 8) {
                quint64 w = 0;
                std::memcpy(&w, p + k, size_t(std::min(8, n - k)));
                nehmen(w);
            }
        }
    }
    s->a += nehmen.h;
    s->b += nehmen.g;
    ++s->n;
}

void summeEnde(sqlite3_context* ctx)
{
    auto* s = static_cast<Summe*>(sqlite3_aggregate_context(ctx, 0));
    const Summe z = s ? *s : Summe{};
    sqlite3_result_blob(ctx, &z, sizeof z, SQLITE_TRANSIENT);
}

// The entries of an index in the order read: how many stand before the entry ahead of them (by
// the columns' collations and directions, then the rowid, the last argument).
// Of a unique index, also how many keys (without NULL) equal the one ahead of them.
struct Folge {
    std::vector<int> collation;
    std::vector<bool> absteigend;
    bool eindeutig = false;
};

// The entry ahead, kept in buffers of its own that the next entries reuse.
struct Vorige {
    std::vector<Wert> werte;
    std::vector<std::string> bytes;
};

struct FolgeStand {
    Vorige* vorige = nullptr;
    qint64 falsch = 0, doppelt = 0;
};

void folgen(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* f = static_cast<const Folge*>(sqlite3_user_data(ctx));
    auto* s = static_cast<FolgeStand*>(sqlite3_aggregate_context(ctx, sizeof(FolgeStand)));
    if (!s)
        return;
    const bool erstes = !s->vorige;
    if (erstes)
        s->vorige = new Vorige{std::vector<Wert>(size_t(argc)), std::vector<std::string>(size_t(argc))};
    Vorige& v = *s->vorige;
    if (!erstes && v.werte.size() == size_t(argc)) {
        int r = 0, i = 0;
        bool null = false;
        for (; i < argc && r == 0; ++i) {
            const Wert w = wertVon(argv[i]);
            // the key without the rowid, the last argument
            if (f->eindeutig && i == argc - 1 && !null)
                ++s->doppelt;
            null = null || w.typ == SQLITE_NULL;
            r = compareValues(v.werte[size_t(i)], w, f->collation[size_t(i)]);
            if (f->absteigend[size_t(i)])
                r = -r;
        }
        if (r >= 0)
            ++s->falsch;
    }
    v.werte.resize(size_t(argc));
    v.bytes.resize(size_t(argc));
    for (size_t i = 0; i < size_t(argc); ++i) {
        Wert w = wertVon(argv[i]);
        if (w.p) {
            v.bytes[i].assign(w.p, size_t(w.n));
            w.p = v.bytes[i].data();
        }
        v.werte[i] = w;
    }
}

void folgeEnde(sqlite3_context* ctx)
{
    auto* s = static_cast<FolgeStand*>(sqlite3_aggregate_context(ctx, 0));
    qint64 zahlen[2] = {0, 0};
    if (s && s->vorige) {
        zahlen[0] = s->falsch;
        zahlen[1] = s->doppelt;
        delete s->vorige;
    }
    sqlite3_result_blob(ctx, zahlen, sizeof zahlen, SQLITE_TRANSIENT);
}

// The collation of an index column as compareValues knows it; -1 for one it does not know.
int collationKind(const QString& c)
{
    if (c.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
        return 0;
    if (c.compare(QLatin1String(kTextCollation), Qt::CaseInsensitive) == 0 ||
        c.compare(QLatin1String(kFormerTextCollation), Qt::CaseInsensitive) == 0)
        return 1;
    if (c.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        return 2;
    if (c.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0)
        return 3;
    return -1;
}

// The condition of a partial index as its definition gives it (what follows the WHERE outside
// quotes and brackets); empty for an index over every row.
QString partialCondition(sqlite3* h, const QString& index)
{
    Raw q(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1"));
    q.need();
    q.bindText(1, index);
    if (q.step() != SQLITE_ROW)
        return {};
    const QString sql = q.text(0);
    const auto wort = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    int tiefe = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar ende = c == u'[' ? QChar(u']') : c;
            for (++i; i < sql.size() && sql[i] != ende; ++i) {
            }
        } else if (c == u'(') {
            ++tiefe;
        } else if (c == u')') {
            --tiefe;
        } else if (tiefe == 0 && (c == u'w' || c == u'W') && (i == 0 || !wort(sql[i - 1])) &&
                   sql.mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0 &&
                   (i + 5 >= sql.size() || !wort(sql[i + 5]))) {
            return sql.mid(i + 5).trimmed();
        }
    }
    return {};
}

// The key columns of an index and the rowid, quoted, with their order.
QString indexColumns(sqlite3* h, const QString& index, Folge& folge)
{
    QStringList spalten;
    Raw x(h, QStringLiteral("SELECT name, coll, desc FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"));
    x.need();
    x.bindText(1, index);
    while (x.step() == SQLITE_ROW) {
        spalten << quoteIdent(x.text(0));
        const QString c = x.text(1);
        const int k = collationKind(c);
        if (k < 0)
            throwError(ErrDamaged, QStringLiteral("The index %1 orders by the unknown collation %2").arg(index, c));
        folge.collation.push_back(k);
        folge.absteigend.push_back(sqlite3_column_int(x.get(), 2) != 0);
    }
    spalten << QStringLiteral("rowid");
    folge.collation.push_back(0);
    folge.absteigend.push_back(false);
    return spalten.join(QStringLiteral(", "));
}

// Runs `sql` (one row: a count, then sums, then, when `folge` is given, the entries out of order)
// with the check's functions on the connection.
void scanSums(sqlite3* h, const QString& sql, Teil& t, Folge* folge, const QString& index)
{
    int rc = sqlite3_create_function_v2(h, "kd_summe", -1, SQLITE_UTF8, nullptr, nullptr, summieren, summeEnde, nullptr);
    if (rc == SQLITE_OK && folge)
        rc = sqlite3_create_function_v2(h, "kd_folge", -1, SQLITE_UTF8, folge, nullptr, folgen, folgeEnde, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(h, rc);
    Raw st(h, sql);
    st.need();
    rc = st.step();
    if (rc != SQLITE_ROW) {
        // (interrupted where its table was found unsound by another part)
        if (!unreadable(rc) && rc != SQLITE_INTERRUPT)
            throwSqlite(h, rc);
        t.problems << QString::fromUtf8(sqlite3_errmsg(h));
        return;
    }
    const int n = sqlite3_column_count(st.get());
    t.count = sqlite3_column_int64(st.get(), 0);
    for (int i = 1; i < n - (folge ? 1 : 0); ++i)
        t.sums.emplace_back(static_cast<const char*>(sqlite3_column_blob(st.get(), i)), sqlite3_column_bytes(st.get(), i));
    if (folge && sqlite3_column_bytes(st.get(), n - 1) == 2 * int(sizeof(qint64))) {
        qint64 zahlen[2];
        std::memcpy(zahlen, sqlite3_column_blob(st.get(), n - 1), sizeof zahlen);
        if (zahlen[0] != 0)
            t.problems << QStringLiteral("%1 entries of index %2 out of order").arg(zahlen[0]).arg(index);
        if (zahlen[1] != 0)
            t.problems << QStringLiteral("%1 keys of the unique index %2 given more than once").arg(zahlen[1]).arg(index);
    }
}

// The sums of a read of a table's rows over the columns and rowid of each of its `indexes`, as the
// connection's schema defines them.
QString rowSums(sqlite3* h, const QStringList& indexes)
{
    QStringList summen;
    for (const QString& i : indexes) {
        Folge f;
        const QString bedingung = partialCondition(h, i);
        summen << QStringLiteral("kd_summe(%1)").arg(indexColumns(h, i, f)) +
                      (bedingung.isEmpty() ? QString() : QStringLiteral(" FILTER (WHERE %1)").arg(bedingung));
    }
    return summen.join(QStringLiteral(", "));
}

// The rows of a table read once: their number and, for each index of `t.indexes`, the sum of its
// columns and rowid.
void rowScan(sqlite3* h, Teil& t)
{
    scanSums(h, QStringLiteral("SELECT count(*), %1 FROM %2 NOT INDEXED").arg(t.summen, quoteIdent(t.table)), t, nullptr, {});
}

// The entries of an index read in its order: their number, their sum, and that each stands behind
// the one before it (so that a search through its tree finds each of them).
void indexScan(sqlite3* h, Teil& t)
{
    Folge folge;
    const QString s = indexColumns(h, t.index, folge);
    {
        Raw u(h, QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?1) WHERE name = ?2"));
        u.need();
        u.bindText(1, t.table);
        u.bindText(2, t.index);
        folge.eindeutig = u.step() == SQLITE_ROW && sqlite3_column_int(u.get(), 0) != 0;
    }
    // A partial index is read by its own condition, which its entries hold.
    const QString bedingung = partialCondition(h, t.index);
    scanSums(h,
             QStringLiteral("SELECT count(*), kd_summe(%1), kd_folge(%1) FROM %2 INDEXED BY %3%4")
                 .arg(s, quoteIdent(t.table), quoteIdent(t.index),
                      bedingung.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingung),
             t, &folge, t.index);
}

// Each index read against the rows of its table: the same number, the same sum (each row has its
// entry with the same values and rowid, and there is no other).
void matchIndexes(std::vector<Teil>& teile)
{
    for (const Teil& z : teile) {
        if (z.indexes.isEmpty() || !z.problems.isEmpty() || z.count < 0)
            continue;
        for (Teil& t : teile) {
            if (t.index.isEmpty() || t.table != z.table || !t.problems.isEmpty() || t.count < 0 || t.sums.size() != 1)
                continue;
            const qsizetype i = z.indexes.indexOf(t.index);
            if (i < 0 || size_t(i) >= z.sums.size() || z.sums[size_t(i)].size() != sizeof(Summe))
                continue;
            // The rows the index holds: all, or those of its condition.
            Summe zeilen;
            std::memcpy(&zeilen, z.sums[size_t(i)].constData(), sizeof zeilen);
            if (t.count != zeilen.n)
                t.problems << QStringLiteral("%1 entries of index %2 for %3 rows")
                                  .arg(t.count > zeilen.n ? QStringLiteral("more") : QStringLiteral("fewer"), t.index, t.table);
            else if (t.sums.front() != z.sums[size_t(i)])
                t.problems << QStringLiteral("rows of %1 missing from index %2").arg(t.table, t.index);
        }
    }
}

// The parts of the full check of a table: the quick check of its trees, one read of its rows and
// one of each index, matched at the end (matchIndexes); the full check of the table, each row
// looked up in each index, as one part when it has no index, an index is over expressions or
// orders by a collation the reads cannot compare, or the table has no rowid.
std::vector<Teil> tableParts(sqlite3* h, const QString& table, qint64 rows)
{
    std::vector<Teil> teile{{table, false, rows, {}, {}, {}, -1, {}, {}}};
    QStringList indexe;
    bool einfach = true;
    {
        Raw l(h, QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
        l.need();
        l.bindText(1, table);
        while (l.step() == SQLITE_ROW) {
            const QString name = l.text(0);
            Raw x(h, QStringLiteral("SELECT cid, coll FROM pragma_index_xinfo(?1) WHERE key = 1"));
            x.need();
            x.bindText(1, name);
            while (einfach && x.step() == SQLITE_ROW)
                einfach = sqlite3_column_int(x.get(), 0) >= 0 && collationKind(x.text(1)) >= 0;
            teile.push_back({table, false, rows, {}, name, {}, -1, {}, {}});
            indexe << name;
        }
        Raw rowid(h, QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(quoteIdent(table)));
        einfach = einfach && rowid.ok();
    }
    if (!einfach || indexe.isEmpty())
        return {{table, true, rows, {}, {}, {}, -1, {}, {}}};
    // The trees first (they find most damage): the reads of a table found damaged are left out.
    teile.front().weight = rows * (1 + indexe.size());
    // The read of the rows, over the columns of every index, before the reads of single indexes.
    if (!indexe.isEmpty())
        teile.push_back({table, false, rows * 2, {}, {}, indexe, -1, {}, rowSums(h, indexe)});
    return teile;
}

// The parts side by side, each on a connection of its own. A part
// that finds a problem tells `found` its table (none for the whole file, and once more at the end
// when any part found one), and with `first` ends there (where only whether it is sound counts).
// Problems of a file that cannot be read count as problems. Where `arbeiter` is given, only that
// many of the connections take a next part (the others wait), and none once `halt` is set.
void checkParts(const QString& path, std::vector<Teil>& teile, int limit, const std::function<void(const QString&)>& found = {},
                bool first = false, const std::atomic<int>* arbeiter = nullptr, const std::atomic<bool>* halt = nullptr)
{
    std::stable_sort(teile.begin(), teile.end(), [](const Teil& a, const Teil& b) { return a.weight > b.weight; });
    std::atomic<size_t> naechster{0};
    std::exception_ptr fehler;
    std::atomic<bool> gescheitert{false};
    // With `first`, the tables found unsound already: their other parts are left out; and the
    // connections checking the whole file at the moment, which end once anything is found
    // unsound (the file is not sound then; the tables' own parts tell which are).
    std::mutex m;
    QSet<QString> unsound;
    std::vector<sqlite3*> ganzeDatei;
    const auto arbeiten = [&](int nummer) {
        try {
            Connection c(path, SQLITE_OPEN_READWRITE);
            c.exec("PRAGMA query_only=ON");
            withoutMap(c.h);
            // A part waits as long as a commit beside it (of the repair's writer) takes.
            sqlite3_busy_timeout(c.h, 10 * 60 * 1000);
            // With `first`, a part ends once another part found its table unsound.
            struct Wache {
                std::mutex& m;
                const QSet<QString>& unsound;
                const QString* table = nullptr;
            } wache{m, unsound};
            if (first)
                sqlite3_progress_handler(
                    c.h, 20000,
                    [](void* w) -> int {
                        auto* x = static_cast<Wache*>(w);
                        if (!x->table)
                            return 0;
                        std::lock_guard<std::mutex> g(x->m);
                        return x->unsound.contains(*x->table) ? 1 : 0;
                    },
                    &wache);
            for (size_t i;;) {
                // (a connection beyond the `arbeiter` waits until they are more)
                while (arbeiter && nummer >= *arbeiter && !gescheitert && !(halt && *halt) && naechster < teile.size())
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (gescheitert || (halt && *halt) || (i = naechster++) >= teile.size())
                    break;
                Teil& t = teile[i];
                wache.table = t.table.isEmpty() ? nullptr : &t.table;
                if (first && !t.table.isEmpty()) {
                    std::lock_guard<std::mutex> g(m);
                    if (unsound.contains(t.table)) {
                        t.problems << QStringLiteral("%1 is damaged").arg(t.table);
                        continue;
                    }
                }
                const auto gefunden = [&] {
                    if (t.problems.isEmpty())
                        return;
                    if (first) {
                        std::lock_guard<std::mutex> g(m);
                        unsound << t.table;
                        for (sqlite3* h : ganzeDatei)
                            if (h != c.h)
                                sqlite3_interrupt(h);
                    }
                    if (found)
                        found(t.table);
                };
                if (!t.index.isEmpty() || !t.indexes.isEmpty()) {
                    if (t.index.isEmpty())
                        rowScan(c.h, t);
                    else
                        indexScan(c.h, t);
                    gefunden();
                    continue;
                }
                QString name = t.table;
                name.replace(u'\'', QStringLiteral("''"));
                const QString sql = QStringLiteral("PRAGMA %1(%2)")
                                        .arg(t.full ? QStringLiteral("integrity_check") : QStringLiteral("quick_check"),
                                             t.table.isEmpty() ? QString::number(std::max(1, limit)) : u'\'' + name + u'\'');
                const bool ganz = first && t.table.isEmpty();
                if (ganz) {
                    std::lock_guard<std::mutex> g(m);
                    if (!unsound.isEmpty()) {
                        t.problems << QStringLiteral("%1 is damaged").arg(*unsound.begin());
                        continue;
                    }
                    ganzeDatei.push_back(c.h);
                }
                Raw st(c.h, sql);
                int rc = st.rc();
                if (st.ok()) {
                    while ((rc = st.step()) == SQLITE_ROW)
                        if (const QString m = st.text(0); m != u"ok") {
                            t.problems << m;
                            if (first) {
                                rc = SQLITE_DONE;
                                break;
                            }
                        }
                    if (rc == SQLITE_DONE)
                        rc = SQLITE_OK;
                }
                if (ganz) {
                    // (while the statement is still open: no interruption reaches a later part)
                    std::lock_guard<std::mutex> g(m);
                    std::erase(ganzeDatei, c.h);
                }
                if (rc != SQLITE_OK) {
                    if (!unreadable(rc) && rc != SQLITE_INTERRUPT)
                        throwSqlite(c.h, rc);
                    t.problems << QString::fromUtf8(sqlite3_errmsg(c.h));
                }
                gefunden();
            }
        } catch (...) {
            if (!gescheitert.exchange(true))
                fehler = std::current_exception();
        }
    };
    const size_t n = std::min<size_t>(teile.size(), size_t(helperThreads()));
    std::vector<std::thread> helfer;
    for (size_t i = 1; i < n; ++i)
        helfer.emplace_back(arbeiten, int(i));
    arbeiten(0);
    for (std::thread& h : helfer)
        h.join();
    if (fehler)
        std::rethrow_exception(fehler);
    matchIndexes(teile);
    if (found && std::any_of(teile.begin(), teile.end(), [](const Teil& t) { return !t.problems.isEmpty(); }))
        found({});
}

// src as the engine would compact it without the schema entries `ohne` (type and name) into dst
// (which must not exist): the pages of the other tables read once, their rowids, the views,
// triggers and the header's values kept; `spannen` receives the rows of each of `tabellen` in dst
// (rowSpan). The schema is changed in a private map of src (its pages
// in memory as the system holds them; only the pages changed are copied), src itself is only
// read. Throws when it cannot be made.
void compactWithout(const QString& src, const QString& dst, const std::vector<std::pair<QString, QString>>& ohne,
                    const QStringList& tabellen, std::vector<std::vector<std::pair<int, qint64>>>& spannen)
{
    // Read from the disk page by page, the changes held in memory: only what is read at the moment
    // is held, whatever the file's size.
    Overlay quelle(src);
    Connection c(quelle.name(), SQLITE_OPEN_READWRITE, Overlay::vfs());
    c.exec("PRAGMA journal_mode=MEMORY");
    c.exec("PRAGMA writable_schema=ON");
    c.exec("BEGIN");
    {
        Raw weg(c.h, QStringLiteral("DELETE FROM sqlite_master WHERE type = ?1 AND name = ?2"));
        weg.need();
        for (const auto& [type, name] : ohne) {
            weg.reset();
            weg.bindText(1, type);
            weg.bindText(2, name);
            if (const int rc = weg.step(); rc != SQLITE_DONE)
                throwSqlite(c.h, rc);
        }
    }
    c.exec("COMMIT");
    c.exec("PRAGMA writable_schema=OFF");
    c.exec("PRAGMA cell_size_check=ON");
    withoutMap(c.h);
    Raw st(c.h, QStringLiteral("VACUUM INTO ?1"));
    st.need();
    st.bindText(1, QFileInfo(dst).absoluteFilePath());
    const int rc = st.step();
    if (rc != SQLITE_DONE)
        throwSqlite(c.h, rc);
    // The rows of the tables kept, as dst holds them.
    Connection d(dst, SQLITE_OPEN_READONLY);
    for (const QString& t : tabellen)
        spannen.push_back(rowSpan(d.h, QStringLiteral("main"), t));
}

// The salvage of src into dst, stage by stage. The members hold what the stages share, in the
// order it is made: the connections and files close in reverse, after what reads them.
// `sound`: the tables (by their lower-case names) the full check found sound with their indexes,
// `gezaehlt` the rows its reads counted of them. With `seitenweise`, tables rebuilt beside the
// compaction may join dst page for page (`angehaengt` then tells that they did).
class Salvage {
public:
    Salvage(const QString& src, const QString& dst, const QSet<QString>& sound, const QHash<QString, qint64>& gezaehlt,
            const std::function<void(bool)>& abwarten, bool seitenweise, bool& angehaengt,
            const std::function<void(const char*)>& melden)
        : src(src), dst(dst), sound(sound), gezaehlt(gezaehlt), abwarten(abwarten), vorlaeufig(sound), seitenweise(seitenweise),
          angehaengt(angehaengt), melden(melden), from(src, SQLITE_OPEN_READWRITE)
    {
        from.exec("PRAGMA query_only=ON");
        withoutMap(from.h);
        // A file cut short is read as far as it goes, and a schema entry that cannot be parsed does
        // not stop the others.
        from.exec("PRAGMA writable_schema=ON");
        // Cells that point outside their page count as unreadable instead of being followed.
        from.exec("PRAGMA cell_size_check=ON");
    }

    RepairResult perform()
    {
        schemaLesen();
        wegWaehlen();
        gesundeUndIndexe();
        neuBauen(spaeter);
        abschliessen();
        return std::move(result);
    }

private:
    struct Tabelle {
        const SchemaEntry* e;
        QStringList columns;
    };

    static bool internal(const QString& name) { return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); }

    void schemaLesen();
    std::unique_ptr<Connection> neueDatei(const QString& path);
    RepairedTable& ergebnis(const Tabelle& t) { return result.tables[size_t(&t - tabellen.data())]; }
    // An index of a table that holds no entry: the engine's copy of a table with an index into an
    // empty one keeps the rowids (without, it would number the rows anew).
    QString leererName(const Tabelle& t) const { return quoteIdent(QStringLiteral("kd_leer_%1").arg(&t - tabellen.data())); }
    QString leererIndex(const Tabelle& t) const
    {
        return t.columns.isEmpty() ? QString()
                                   : QStringLiteral("CREATE INDEX %1 ON %2 (%3) WHERE 0")
                                         .arg(leererName(t), quoteIdent(t.e->name), quoteIdent(t.columns.front()));
    }
    QSet<QString> zeilenKopieren(const std::vector<const Tabelle*>& liste);
    void indexeBauen(const QSet<QString>& diese, const std::function<void()>& nachEindeutigen = {});
    void neuBauen(const std::vector<const Tabelle*>& liste) { indexeBauen(zeilenKopieren(liste)); }
    void wegWaehlen();
    bool getrenntRetten(const std::vector<const Tabelle*>& ganz);
    void aufraeumen(const QString& teil);
    void arbeitsdateiFuellen(const QString& teil, const std::vector<const Tabelle*>& ganz,
                             std::vector<std::vector<std::pair<int, qint64>>>& quellSpannen,
                             const std::function<void(std::vector<qint64>)>& tabellenFertig);
    std::vector<SchemaEntry> arbeitsSchemaLesen(bool& zaehlerTabelle);
    void seitenweiseAnhaengen(const QString& teil, const std::vector<SchemaEntry>& teilSchema,
                              const std::map<qint64, qint64>& frueh);
    void zeilenAnhaengen(const QString& teil, const std::vector<SchemaEntry>& teilSchema);
    void gesundeUndIndexe();
    void gesundeKopieren();
    void abschliessen();

    const QString& src;
    const QString& dst;
    const QSet<QString>& sound;
    const QHash<QString, qint64>& gezaehlt;
    // Waits for the check still going on, which then gives `sound` and `gezaehlt` (from any
    // thread; with true, letting the check take the caller's processor meanwhile); `vorlaeufig`
    // the tables taken as sound until then.
    const std::function<void(bool)>& abwarten;
    const QSet<QString> vorlaeufig;
    const bool seitenweise;
    bool& angehaengt;
    const std::function<void(const char*)>& melden;

    RepairResult result;
    Connection from;
    std::vector<SchemaEntry> schema;
    // The tables made; an index or trigger whose table the schema no longer names has nothing to
    // belong to.
    QSet<QString> made;
    std::vector<Tabelle> tabellen;
    // src is on the connection of the file the rows go into as "quelle" where it can be attached.
    bool attached = false;
    // The file the rows go into: dst, or a work file of their own while dst is being compacted.
    std::unique_ptr<Connection> ziel, zeilenDatei;
    Connection* to = nullptr;
    std::vector<const Tabelle*> zuerst, gesund;
    // (vorgebaut: those of them whose indexes were built in the work file already)
    QSet<QString> zuerstKopiert, vorgebaut;
    bool getrennt = false;
    // The sound tables whose copy failed, rebuilt after.
    std::vector<const Tabelle*> spaeter;
};

// The schema as far as its pages can be read, and the tables it makes with their columns.
void Salvage::schemaLesen()
{
    {
        RowScan scan(
            from.h, QStringLiteral(
                        "SELECT rowid, type, name, tbl_name, sql, rootpage FROM sqlite_master WHERE rowid >= ?1 ORDER BY rowid"));
        result.schemaGaps = scan.scan([&](sqlite3_stmt* row) {
            const auto text = [&](int i) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, i)),
                                         sqlite3_column_bytes(row, i));
            };
            schema.push_back({text(1), text(2), text(3), text(4), sqlite3_column_int64(row, 5)});
        });
    }

    for (const SchemaEntry& e : schema) {
        if (e.type != u"table" || internal(e.name) || e.sql.isEmpty() ||
            e.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            continue;
        made << e.name.toLower();
        Tabelle t{&e, {}};
        Raw info(from.h, QStringLiteral("SELECT name FROM pragma_table_xinfo(?1) WHERE hidden = 0"));
        info.need();
        info.bindText(1, e.name);
        while (info.step() == SQLITE_ROW)
            t.columns << info.text(0);
        tabellen.push_back(t);
        RepairedTable r;
        r.name = e.name;
        result.tables.push_back(r);
    }
}

// A new file with the header values of src, src on its connection as "quelle" where it can be
// attached (`attached`): a table whose pages and rows all read goes over in one statement, in a
// transaction of its own; any other is copied row by row.
std::unique_ptr<Connection> Salvage::neueDatei(const QString& path)
{
    auto c = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A work file, written whole before anyone uses it; the journal in memory still undoes a
    // failed statement (an index that finds a duplicate).
    c->exec("PRAGMA journal_mode=MEMORY");
    c->exec("PRAGMA synchronous=OFF");
    // The indexes are built by sorts on helper threads where more than two processors are free: on
    // two, the compaction beside takes the second, and helpers there only add work.
    run(c->h, QStringLiteral("PRAGMA threads=%1").arg(sortThreads()));
    if (const qint64 size = pragmaNumber(from.h, "page_size"); size > 0)
        run(c->h, QStringLiteral("PRAGMA page_size=%1").arg(size));
    if (const qint64 av = pragmaNumber(from.h, "auto_vacuum"); av >= 0)
        run(c->h, QStringLiteral("PRAGMA auto_vacuum=%1").arg(av));
    {
        Raw enc(from.h, QStringLiteral("PRAGMA encoding"));
        if (enc.ok() && enc.step() == SQLITE_ROW)
            run(c->h, QStringLiteral("PRAGMA encoding='%1'").arg(enc.text(0)));
    }
    for (const char* p : {"user_version", "application_id"})
        if (const qint64 v = pragmaNumber(from.h, p); v != -1)
            run(c->h, QStringLiteral("PRAGMA %1=%2").arg(QLatin1String(p)).arg(v));
    Raw at(c->h, QStringLiteral("ATTACH DATABASE ?1 AS quelle"));
    attached = false;
    if (at.ok()) {
        at.bindText(1, src);
        attached = at.step() == SQLITE_DONE;
    }
    if (attached) {
        c->exec("PRAGMA cell_size_check=ON");
        withoutMap(c->h);
    }
    return c;
}

// Rows of tables not found sound, copied row by row into `to`, and what the trees could not reach
// read from the pages; the names of the tables copied.
QSet<QString> Salvage::zeilenKopieren(const std::vector<const Tabelle*>& liste)
{
    QSet<QString> diese;
    for (const Tabelle* t : liste) {
        RepairedTable& r = result.tables[size_t(t - tabellen.data())];
        r = RepairedTable{};
        r.name = t->e->name;
        to->exec("BEGIN");
        run(to->h, t->e->sql);
        if (to == zeilenDatei.get())
            sqlite3_exec(to->h, leererIndex(*t).toUtf8().constData(), nullptr, nullptr, nullptr);
        to->exec("COMMIT");
        copyTable(from.h, to->h, t->e->name, t->columns, attached, r);
        r.counted = countRows(from.h, t->e->name);
        diese << t->e->name.toLower();
    }
    // What the trees could not reach of a table, its pages may still hold.
    std::vector<std::pair<const SchemaEntry*, RepairedTable*>> luecken;
    std::vector<qint64> baumZahl;
    for (const Tabelle* t : liste)
        if (RepairedTable& r = result.tables[size_t(t - tabellen.data())]; r.gaps) {
            luecken.emplace_back(t->e, &r);
            baumZahl.push_back(r.counted);
        }
    if (!luecken.empty()) {
        melden("seiten");
        rescuePages(from.h, to->h, src, schema, luecken, result.schemaGaps);
        melden("rettung");
        // Every row that a tree of the table counts is there, and every row read was kept:
        // nothing was lost.
        for (size_t i = 0; i < luecken.size(); ++i)
            if (RepairedTable* r = luecken[i].second; baumZahl[i] >= 0 && r->kept >= baumZahl[i] && r->kept >= r->counted)
                r->gaps = false;
    }
    return diese;
}

// The indexes of the tables `diese`, each built anew; a unique index that finds a value twice
// gives the later rows new numbers where it can. The unique ones first: only they may change
// their tables' pages so. With `nachEindeutigen`, those are committed before the others, and it
// is told in between.
void Salvage::indexeBauen(const QSet<QString>& diese, const std::function<void()>& nachEindeutigen)
{
    melden("indexe");
    to->exec("BEGIN");
    // Each sort in runs of little memory of their own, sorted side by side on the sort's helper
    // threads where it has any.
    to->exec("PRAGMA cache_size=-1024");
    const auto bauen = [&](const SchemaEntry& e) {
        char* msg = nullptr;
        int rc = sqlite3_exec(to->h, e.sql.toUtf8().constData(), nullptr, nullptr, &msg);
        sqlite3_free(msg);
        if (rc == SQLITE_CONSTRAINT_UNIQUE && renumber(from.h, to->h, e.name, e.table, result))
            rc = sqlite3_exec(to->h, e.sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_CONSTRAINT_UNIQUE)
            throwError(ErrDuplicateKey,
                       QStringLiteral("The table %1 holds a value of its unique index %2 more than once").arg(e.table, e.name));
        if (rc != SQLITE_OK)
            throwSqlite(to->h, rc, e.name);
    };
    for (const bool eindeutig : {true, false}) {
        if (!eindeutig && nachEindeutigen) {
            to->exec("COMMIT");
            nachEindeutigen();
            to->exec("BEGIN");
        }
        for (const SchemaEntry& e : schema)
            if (e.type == u"index" && !e.sql.isEmpty() && !internal(e.table) && diese.contains(e.table.toLower()) &&
                e.sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive) == eindeutig)
                bauen(e);
    }
    to->exec("COMMIT");
}

// The way the tables go over: apart from the compaction where the file allows it, else all into
// dst, the sound tables with indexes by the engine's copy and the others row by row.
void Salvage::wegWaehlen()
{
    {
        std::vector<const Tabelle*> ganz;
        for (const Tabelle& t : tabellen)
            (sound.contains(t.e->name.toLower()) ? ganz : zuerst).push_back(&t);
        const bool virtuell = std::any_of(schema.begin(), schema.end(), [](const SchemaEntry& e) {
            return e.type == u"table" && e.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        });
        if (!result.schemaGaps && !virtuell && !ganz.empty() && pragmaNumber(from.h, "auto_vacuum") == 0 &&
            QFileInfo(src + QStringLiteral("-wal")).size() <= 0)
            getrennt = getrenntRetten(ganz);
        if (!getrennt)
            zuerst.clear();
    }
    // (the way below takes what the check found in the end)
    abwarten(true);
    if (!getrennt) {
        ziel = neueDatei(dst);
        to = ziel.get();
        for (const Tabelle& t : tabellen) {
            // A sound table with indexes goes over as it is; one without would be numbered anew by
            // that copy.
            const bool indiziert = std::any_of(schema.begin(), schema.end(), [&](const SchemaEntry& i) {
                return i.type == u"index" && !i.sql.isEmpty() && i.table.compare(t.e->name, Qt::CaseInsensitive) == 0;
            });
            if (attached && !result.schemaGaps && indiziert && sound.contains(t.e->name.toLower()))
                gesund.push_back(&t);
            else
                zuerst.push_back(&t);
        }
        zuerstKopiert = zeilenKopieren(zuerst);
    }
}

// Where the schema read whole, the tables the check found sound go over through a plain copy
// of the file without the others in its schema, compacted by the engine into dst (one pass
// over their pages; rowids, views, triggers and header values kept), while the rows of the
// others go into a work file beside it; they join dst after, and their indexes are built there.
// Whatever fails on this way is left to the one below (false).
bool Salvage::getrenntRetten(const std::vector<const Tabelle*>& ganz)
{
    // The schema entries of the other tables, with their indexes and triggers.
    std::vector<std::pair<QString, QString>> ohne;
    for (const SchemaEntry& e : schema)
        if (std::any_of(zuerst.begin(), zuerst.end(),
                        [&](const Tabelle* t) { return e.table.compare(t->e->name, Qt::CaseInsensitive) == 0; }))
            ohne.emplace_back(e.type, e.name);
    const QString teil = detail::repairWorkNames(dst).front();
    const size_t nummernVorher = result.renumbered.size();
    std::vector<std::vector<std::pair<int, qint64>>> quellSpannen;
    aufraeumen(teil);
    QStringList namen;
    for (const Tabelle* t : ganz)
        namen << t->e->name;
    std::vector<std::vector<std::pair<int, qint64>>> spannen;
    std::exception_ptr kompressionFehler;
    // Once compacted, dst takes the trees of the rebuilt tables page for page while their other
    // indexes are still being built (their pages no longer change): `frueh` maps each root given
    // to its new page.
    std::promise<std::vector<qint64>> tabellen;
    std::future<std::vector<qint64>> fertig = tabellen.get_future();
    bool gegeben = false;
    const auto geben = [&](std::vector<qint64> wurzeln) {
        if (!gegeben)
            tabellen.set_value(std::move(wurzeln));
        gegeben = true;
    };
    std::map<qint64, qint64> frueh;
    size_t nummernFrueh = 0;
    std::thread kompressor([&] {
        try {
            // (the tables taken as sound must be those the check found sound)
            abwarten(false);
            if (sound != vorlaeufig)
                throwError(ErrDamaged, QStringLiteral("More tables of %1 are damaged").arg(src));
            compactWithout(src, dst, ohne, namen, spannen);
        } catch (...) {
            kompressionFehler = std::current_exception();
        }
        const std::vector<qint64> wurzeln = fertig.get();
        if (kompressionFehler || wurzeln.empty())
            return;
        try {
            if (const std::optional<std::vector<qint64>> neu = detail::appendTrees(teil, wurzeln, dst))
                for (size_t i = 0; i < wurzeln.size(); ++i)
                    frueh.emplace(wurzeln[i], (*neu)[i]);
        } catch (...) {
            // (out of memory: dst is thrown away below)
            kompressionFehler = std::current_exception();
        }
    });
    try {
        arbeitsdateiFuellen(teil, ganz, quellSpannen, [&](std::vector<qint64> wurzeln) {
            nummernFrueh = result.renumbered.size();
            geben(std::move(wurzeln));
        });
    } catch (...) {
        geben({});
        kompressor.join();
        aufraeumen(teil);
        throw;
    }
    geben({});
    melden("gesunde");
    kompressor.join();
    try {
        if (kompressionFehler)
            std::rethrow_exception(kompressionFehler);
        // (a row given a new number after its table's pages were taken: they are not its last state)
        if (!frueh.empty() && result.renumbered.size() != nummernFrueh)
            throwError(ErrDamaged, QStringLiteral("The rebuilt tables changed after they joined %1").arg(dst));
        bool zaehlerTabelle = false;
        const std::vector<SchemaEntry> teilSchema = arbeitsSchemaLesen(zaehlerTabelle);
        // Where the files allow it, the tables and their indexes join dst page for page, their
        // pages behind those of the compacted ones; the engine's copy below otherwise.
        angehaengt = false;
        if (seitenweise && !zaehlerTabelle && !teilSchema.empty())
            seitenweiseAnhaengen(teil, teilSchema, frueh);
        else if (!frueh.empty())
            throwError(ErrDamaged, QStringLiteral("The rebuilt tables cannot join %1").arg(dst));
        ziel = neueDatei(dst);
        to = ziel.get();
        if (!attached)
            throwError(ErrDamaged, QStringLiteral("Cannot read %1 beside its compacted tables").arg(src));
        for (size_t i = 0; i < ganz.size(); ++i) {
            if (spannen.size() != ganz.size() || spannen[i].empty() || spannen[i] != quellSpannen[i])
                throwError(ErrDamaged, QStringLiteral("The compacted table %1 differs").arg(ganz[i]->e->name));
            RepairedTable& r = ergebnis(*ganz[i]);
            r.kept = r.counted = spannen[i].front().second;
        }
        zeilenAnhaengen(teil, teilSchema);
    } catch (const Error&) {
        aufraeumen(teil);
        vorgebaut.clear();
        result.renumbered.erase(result.renumbered.begin() + qsizetype(nummernVorher), result.renumbered.end());
        return false;
    }
    zeilenDatei.reset();
    removeFile(teil);
    return true;
}

// The files of the way apart closed and removed.
void Salvage::aufraeumen(const QString& teil)
{
    to = nullptr;
    zeilenDatei.reset();
    ziel.reset();
    for (const QString& f : {teil, dst})
        removeFile(f);
}

// The rows of the other tables and their indexes into the work file `teil`, while the compaction
// runs; `quellSpannen` receives the rows of each of `ganz` as src holds them.
void Salvage::arbeitsdateiFuellen(const QString& teil, const std::vector<const Tabelle*>& ganz,
                                  std::vector<std::vector<std::pair<int, qint64>>>& quellSpannen,
                                  const std::function<void(std::vector<qint64>)>& tabellenFertig)
{
    zeilenDatei = neueDatei(teil);
    to = zeilenDatei.get();
    zuerstKopiert = zeilenKopieren(zuerst);
    // Their indexes are built there too while the compaction runs, and go over with them. Once
    // no more of their rows can change, `tabellenFertig` is given the root pages of the tables
    // that may join dst page for page (none where they cannot).
    indexeBauen(zuerstKopiert, [&] {
        std::vector<qint64> wurzeln;
        bool zaehler = false;
        Raw st(to->h, QStringLiteral("SELECT type, name, rootpage FROM sqlite_master"));
        st.need();
        while (st.step() == SQLITE_ROW) {
            const QString name = st.text(1);
            zaehler = zaehler || name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0;
            if (st.text(0) == u"table" && zuerstKopiert.contains(name.toLower()))
                wurzeln.push_back(sqlite3_column_int64(st.get(), 2));
        }
        tabellenFertig(seitenweise && !zaehler ? wurzeln : std::vector<qint64>{});
    });
    vorgebaut = zuerstKopiert;
    // The rows of the sound tables in src, while they are compacted: as many as the check
    // counted, else counted here.
    abwarten(true);
    for (const Tabelle* t : ganz) {
        const auto zahl = gezaehlt.constFind(t->e->name.toLower());
        if (zahl == gezaehlt.constEnd()) {
            quellSpannen.push_back(rowSpan(from.h, QStringLiteral("main"), t->e->name));
            continue;
        }
        // (each on its own, so that the engine reads one end of the tree only)
        std::vector<std::pair<int, qint64>> r{{SQLITE_INTEGER, *zahl}};
        for (const char* ende : {"min", "max"}) {
            Raw st(from.h, QStringLiteral("SELECT %1(rowid) FROM main.%2").arg(QLatin1String(ende), quoteIdent(t->e->name)));
            if (st.ok() && st.step() == SQLITE_ROW)
                r.emplace_back(sqlite3_column_type(st.get(), 0), sqlite3_column_int64(st.get(), 0));
        }
        quellSpannen.push_back(r.size() == 3 ? r : std::vector<std::pair<int, qint64>>{});
    }
}

// The work file's schema entries of the tables, their indexes with them (not the empty one of
// the copy below); `zaehlerTabelle` tells whether it holds the AUTOINCREMENT table.
std::vector<SchemaEntry> Salvage::arbeitsSchemaLesen(bool& zaehlerTabelle)
{
    std::vector<SchemaEntry> teilSchema;
    Raw st(zeilenDatei->h, QStringLiteral("SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid"));
    st.need();
    while (st.step() == SQLITE_ROW) {
        SchemaEntry e{st.text(0), st.text(1), st.text(2), st.text(3), sqlite3_column_int64(st.get(), 4)};
        zaehlerTabelle = zaehlerTabelle || e.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0;
        if (std::any_of(zuerst.begin(), zuerst.end(), [&](const Tabelle* t) {
                return e.table.compare(t->e->name, Qt::CaseInsensitive) == 0 && quoteIdent(e.name) != leererName(*t);
            }))
            teilSchema.push_back(e);
    }
    return teilSchema;
}

// The trees of the work file's tables and indexes appended to dst page for page and entered in
// its schema (`angehaengt`), where the files allow it.
void Salvage::seitenweiseAnhaengen(const QString& teil, const std::vector<SchemaEntry>& teilSchema,
                                   const std::map<qint64, qint64>& frueh)
{
    // (the trees `frueh` names joined already)
    std::vector<qint64> wurzeln;
    for (const SchemaEntry& e : teilSchema)
        if (!frueh.count(e.root))
            wurzeln.push_back(e.root);
    std::optional<std::vector<qint64>> dazu =
        wurzeln.empty() ? std::optional<std::vector<qint64>>(std::vector<qint64>{}) : detail::appendTrees(teil, wurzeln, dst);
    // Pages that joined without the others would belong to no tree of dst's schema.
    const bool alleGenannt = std::all_of(frueh.begin(), frueh.end(), [&](const auto& w) {
        return std::any_of(teilSchema.begin(), teilSchema.end(), [&](const SchemaEntry& e) { return e.root == w.first; });
    });
    if ((!dazu || !alleGenannt) && !frueh.empty())
        throwError(ErrDamaged, QStringLiteral("The indexes of the rebuilt tables cannot join %1").arg(dst));
    if (dazu) {
        std::map<qint64, qint64> neu = frueh;
        for (size_t i = 0; i < wurzeln.size(); ++i)
            neu.emplace(wurzeln[i], (*dazu)[i]);
        Connection c(dst, SQLITE_OPEN_READWRITE);
        // (a work file still: written to the disk once whole)
        c.exec("PRAGMA journal_mode=MEMORY");
        c.exec("PRAGMA synchronous=OFF");
        c.exec("PRAGMA writable_schema=ON");
        c.exec("BEGIN");
        Raw ein(c.h,
                QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES (?1, ?2, ?3, ?4, ?5)"));
        ein.need();
        for (size_t i = 0; i < teilSchema.size(); ++i) {
            const SchemaEntry& e = teilSchema[i];
            ein.reset();
            ein.bindText(1, e.type);
            ein.bindText(2, e.name);
            ein.bindText(3, e.table);
            sqlite3_bind_int64(ein.get(), 4, neu.at(e.root));
            if (e.sql.isEmpty())  // (an index of a constraint of the table's definition)
                sqlite3_bind_null(ein.get(), 5);
            else
                ein.bindText(5, e.sql);
            if (const int rc = ein.step(); rc != SQLITE_DONE)
                throwSqlite(c.h, rc);
        }
        ein.reset();
        c.exec("COMMIT");
        c.close();
        angehaengt = true;
    }
}

// The rows of the other tables join dst as they are, rowids included; a copy of the engine's own
// that would number them anew is made again column by column. Where they joined page for page,
// their rows are only compared.
void Salvage::zeilenAnhaengen(const QString& teil, const std::vector<SchemaEntry>& teilSchema)
{
    Raw at(to->h, QStringLiteral("ATTACH DATABASE ?1 AS zeilen"));
    at.need();
    at.bindText(1, teil);
    if (const int rc = at.step(); rc != SQLITE_DONE)
        throwSqlite(to->h, rc);
    to->exec("BEGIN");
    for (const Tabelle* t : zuerst) {
        RepairedTable zahl;
        if (angehaengt) {
            if (!sameRows(to->h, QStringLiteral("zeilen"), t->e->name, zahl))
                throwError(ErrDamaged, QStringLiteral("The rows of %1 did not go over").arg(t->e->name));
            continue;
        }
        run(to->h, t->e->sql);
        const QString name = quoteIdent(t->e->name);
        sqlite3_exec(to->h, leererIndex(*t).toUtf8().constData(), nullptr, nullptr, nullptr);
        // Its indexes as the work file holds them: the engine's copy carries their entries over.
        for (const SchemaEntry& e : teilSchema)
            if (e.type == u"index" && !e.sql.isEmpty() && e.table.compare(t->e->name, Qt::CaseInsensitive) == 0)
                run(to->h, e.sql);
        const auto ohneLeeren = [&] { run(to->h, QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(leererName(*t))); };
        to->exec("SAVEPOINT zeilen");
        if (sqlite3_exec(to->h, QStringLiteral("INSERT INTO main.%1 SELECT * FROM zeilen.%1").arg(name).toUtf8().constData(),
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sameRows(to->h, QStringLiteral("zeilen"), t->e->name, zahl)) {
            to->exec("RELEASE zeilen");
            ohneLeeren();
            continue;
        }
        to->exec("ROLLBACK TO zeilen");
        to->exec("RELEASE zeilen");
        ohneLeeren();
        QStringList cols;
        for (const QString& c : t->columns)
            cols << quoteIdent(c);
        const QString list = cols.isEmpty() ? QString() : QStringLiteral(", ") + cols.join(QStringLiteral(", "));
        run(to->h, QStringLiteral("INSERT INTO main.%1 (rowid%2) SELECT rowid%2 FROM zeilen.%1 ORDER BY rowid").arg(name, list));
        if (!sameRows(to->h, QStringLiteral("zeilen"), t->e->name, zahl))
            throwError(ErrDamaged, QStringLiteral("The rows of %1 did not go over").arg(t->e->name));
    }
    to->exec("COMMIT");
    to->exec("DETACH DATABASE zeilen");
}

// The sound tables go over and the indexes of the tables rebuilt into dst are built.
void Salvage::gesundeUndIndexe()
{
    gesundeKopieren();
    indexeBauen(zuerstKopiert - vorgebaut);
}

// The sound tables with indexes by the engine's copy in one transaction; those that fail go to
// `spaeter`, to be rebuilt row by row.
void Salvage::gesundeKopieren()
{
    if (gesund.empty())
        return;
    melden("gesunde");
    // A cache of a good size keeps the index pages' spills few, and bounded whatever the
    // file's size.
    to->exec("PRAGMA cache_size=-131072");
    to->exec("BEGIN");
    bool verloren = false;
    for (const Tabelle* t : gesund) {
        if (!copySound(to->h, *t->e, schema, ergebnis(*t), verloren))
            spaeter.push_back(t);
        if (verloren) {
            // The failure ended the transaction: what went over in it is gone as well.
            spaeter = gesund;
            break;
        }
    }
    if (!verloren)
        to->exec("COMMIT");
    to->exec("PRAGMA cache_size=-2000");
}

// The views, triggers, AUTOINCREMENT numbers and statistics into dst, and both files closed.
void Salvage::abschliessen()
{
    if (attached)
        to->exec("DETACH DATABASE quelle");
    to->exec("BEGIN");
    // (the compacted file holds the views and the sound tables' triggers already)
    for (const SchemaEntry& e : schema)
        if (((e.type == u"view" && !getrennt) ||
             (e.type == u"trigger" && (getrennt ? zuerstKopiert : made).contains(e.table.toLower()))) &&
            !e.sql.isEmpty())
            run(to->h, e.sql);
    // What the rows' own numbering of AUTOINCREMENT tables had reached, also of a table left
    // without rows.
    {
        Raw seq(from.h, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        Raw set(to->h, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
        Raw add(to->h, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
        if (seq.ok() && set.ok() && add.ok())
            while (seq.step() == SQLITE_ROW) {
                set.reset();
                sqlite3_bind_value(set.get(), 1, sqlite3_column_value(seq.get(), 0));
                sqlite3_bind_value(set.get(), 2, sqlite3_column_value(seq.get(), 1));
                if (set.step() != SQLITE_DONE || sqlite3_changes(to->h) > 0 ||
                    !made.contains(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(seq.get(), 0))).toLower()))
                    continue;
                add.reset();
                sqlite3_bind_value(add.get(), 1, sqlite3_column_value(seq.get(), 0));
                sqlite3_bind_value(add.get(), 2, sqlite3_column_value(seq.get(), 1));
                if (const int rc = add.step(); rc != SQLITE_DONE)
                    throwSqlite(to->h, rc);
            }
    }
    for (const SchemaEntry& e : schema)
        if (e.name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive)) {
            to->exec("ANALYZE");
            break;
        }
    to->exec("COMMIT");
    to->exec("PRAGMA journal_mode=DELETE");
    to->close();
    from.close();
}

RepairResult salvage(const QString& src, const QString& dst, const QSet<QString>& sound, const QHash<QString, qint64>& gezaehlt,
                     const std::function<void(bool)>& abwarten, bool seitenweise, bool& angehaengt,
                     const std::function<void(const char*)>& melden)
{
    return Salvage(src, dst, sound, gezaehlt, abwarten, seitenweise, angehaengt, melden).perform();
}

QStringList problemsOf(const std::vector<Teil>& teile, int limit)
{
    QStringList problems;
    for (const Teil& t : teile)
        problems << t.problems;
    problems.removeDuplicates();
    return problems.mid(0, std::max(1, limit));
}

// The tables of the file in the order of its schema, each with the number of its indexes; empty
// when the schema cannot be read.
std::vector<std::pair<QString, int>> tablesOf(sqlite3* h)
{
    std::vector<std::pair<QString, int>> r;
    Raw st(h, QStringLiteral("SELECT t.name, (SELECT count(*) FROM sqlite_master i WHERE i.type = 'index' AND "
                             "lower(i.tbl_name) = lower(t.name)) FROM sqlite_master t WHERE t.type = 'table' AND "
                             "t.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND t.sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY t.rowid"));
    if (!st.ok())
        return {};
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        r.emplace_back(st.text(0), sqlite3_column_int(st.get(), 1));
    return rc == SQLITE_DONE ? r : std::vector<std::pair<QString, int>>{};
}

// The full check of a file, on a thread of its own (`pruefer`); `frueh` receives the tables found
// damaged while the compaction beside still runs. Once the repair took them (`entlassen`), the
// check goes on with the other tables on one connection, and at the end `sound` and `gezaehlt`
// hold what it found (soundOf).
struct Restpruefung {
    std::vector<Teil> teile;
    std::thread pruefer;
    std::atomic<int> arbeiter{1};
    std::atomic<bool> halt{false};
    std::mutex m;
    std::condition_variable signal;
    sqlite3* kompression = nullptr;  // the compaction beside, while it runs
    bool abbrechen = false, entlassen = false, fertig = false;
    QSet<QString> frueh, sound;
    QHash<QString, qint64> gezaehlt;
    std::exception_ptr fehler;
    ~Restpruefung()
    {
        halt = true;
        if (pruefer.joinable())
            pruefer.join();
    }
};

// The tables (by their lower-case names) of `tabellen` whose parts found no problem, and the rows
// the reads of each of them counted.
void soundOf(const std::vector<Teil>& teile, const std::vector<std::pair<QString, int>>& tabellen, QSet<QString>& sound,
             QHash<QString, qint64>& gezaehlt)
{
    QSet<QString> unsound;
    for (const Teil& t : teile)
        if (!t.problems.isEmpty())
            unsound << t.table.toLower();
    for (const auto& [name, indexe] : tabellen)
        if (!unsound.contains(name.toLower()))
            sound << name.toLower();
    for (const Teil& t : teile)
        if (!t.indexes.isEmpty() && t.count >= 0 && sound.contains(t.table.toLower()))
            gezaehlt.insert(t.table.toLower(), t.count);
}

// The full check of src (the quick check of the whole file beside the full check of each table)
// while the engine compacts it into dst on a thread of its own (VACUUM INTO: tables and index
// entries carried over as they are, rowids, schema and header values kept). When both succeed,
// dst is checked again (its pages, and its rows counted against src's) and the result returned.
// Otherwise dst is gone, `sound` holds the tables the check found sound and `gezaehlt` the rows
// its reads counted of them; or, once a table was found damaged while the check still runs, it
// goes on in `rest`, and `sound` holds the tables not found damaged so far.
std::optional<RepairResult> compactSound(const QString& src, const QString& dst, QSet<QString>& sound,
                                         QHash<QString, qint64>& gezaehlt, std::unique_ptr<Restpruefung>& rest)
{
    std::vector<std::pair<QString, int>> tabellen;
    std::vector<Teil> teile{{QString(), false, std::numeric_limits<qint64>::max(), {}, {}, {}, -1, {}, {}}};
    {
        Connection c(src, SQLITE_OPEN_READWRITE);
        c.exec("PRAGMA query_only=ON");
        tabellen = tablesOf(c.h);
        if (tabellen.empty())
            return std::nullopt;
        // Rows weighed by the highest rowid (no count is cheap).
        for (const auto& [name, indexe] : tabellen) {
            Raw top(c.h, QStringLiteral("SELECT max(rowid) FROM %1").arg(quoteIdent(name)));
            const qint64 zeilen = top.ok() && top.step() == SQLITE_ROW ? sqlite3_column_int64(top.get(), 0) : 0;
            for (Teil& t : tableParts(c.h, name, std::max<qint64>(zeilen, 0)))
                teile.push_back(std::move(t));
        }
    }

    auto p = std::make_unique<Restpruefung>();
    Restpruefung& pr = *p;
    pr.teile = std::move(teile);
    pr.arbeiter = helperThreads();
    bool kompakt = false;
    const auto anhalten = [&pr] {
        std::lock_guard<std::mutex> g(pr.m);
        pr.abbrechen = true;
        if (pr.kompression)
            sqlite3_interrupt(pr.kompression);
    };
    std::thread kompressor([&] {
        try {
            Connection c(src, SQLITE_OPEN_READWRITE);
            withoutMap(c.h);
            {
                std::lock_guard<std::mutex> g(pr.m);
                if (pr.abbrechen)
                    return;
                pr.kompression = c.h;
            }
            Raw st(c.h, QStringLiteral("VACUUM INTO ?1"));
            if (st.ok()) {
                st.bindText(1, QFileInfo(dst).absoluteFilePath());
                kompakt = st.step() == SQLITE_DONE;
            }
            std::lock_guard<std::mutex> g(pr.m);
            pr.kompression = nullptr;
        } catch (const Error&) {
        }
    });
    // The check on a thread of its own: once a table is found damaged, the repair may begin with
    // it while the check goes on with the others on one connection.
    pr.pruefer = std::thread([&pr, src, tabellen] {
        try {
            checkParts(
                src, pr.teile, 10,
                [&pr](const QString& table) {
                    std::lock_guard<std::mutex> g(pr.m);
                    pr.abbrechen = true;
                    if (pr.kompression)
                        sqlite3_interrupt(pr.kompression);
                    if (!table.isEmpty() && !pr.entlassen) {
                        pr.frueh << table.toLower();
                        pr.signal.notify_all();
                    }
                },
                true, &pr.arbeiter, &pr.halt);
            soundOf(pr.teile, tabellen, pr.sound, pr.gezaehlt);
        } catch (...) {
            pr.fehler = std::current_exception();
        }
        std::lock_guard<std::mutex> g(pr.m);
        pr.fertig = true;
        pr.signal.notify_all();
    });
    {
        std::unique_lock<std::mutex> g(pr.m);
        pr.signal.wait(g, [&pr] { return pr.fertig || !pr.frueh.isEmpty(); });
        if (!pr.fertig) {
            pr.entlassen = true;
            // (a processor for the repair)
            pr.arbeiter = std::max(1, helperThreads() - 1);
            for (const auto& [name, indexe] : tabellen)
                if (!pr.frueh.contains(name.toLower()))
                    sound << name.toLower();
        }
    }
    if (!pr.fertig) {
        kompressor.join();
        removeFile(dst);
        rest = std::move(p);
        return std::nullopt;
    }
    pr.pruefer.join();
    if (pr.fehler)
        anhalten();
    kompressor.join();
    if (pr.fehler) {
        removeFile(dst);
        std::rethrow_exception(pr.fehler);
    }
    teile = std::move(pr.teile);
    sound = pr.sound;
    gezaehlt = pr.gezaehlt;
    const bool ganz = std::all_of(teile.begin(), teile.end(), [](const Teil& t) { return t.problems.isEmpty(); });
    if (!ganz || !kompakt) {
        removeFile(dst);
        return std::nullopt;
    }

    std::vector<Teil> nach{{QString(), false, 0, {}, {}, {}, -1, {}, {}}};
    checkParts(dst, nach, 10);
    if (const QStringList problems = problemsOf(nach, 10); !problems.isEmpty())
        throwError(ErrDamaged, problems.join(QLatin1Char('\n')));
    RepairResult r;
    Connection a(src, SQLITE_OPEN_READWRITE), b(dst, SQLITE_OPEN_READWRITE);
    a.exec("PRAGMA query_only=ON");
    withoutMap(a.h);
    withoutMap(b.h);
    for (const auto& [name, indexe] : tabellen) {
        const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(name));
        Raw x(a.h, sql), y(b.h, sql);
        x.need();
        y.need();
        RepairedTable t;
        t.name = name;
        t.counted = x.step() == SQLITE_ROW ? sqlite3_column_int64(x.get(), 0) : -1;
        t.kept = y.step() == SQLITE_ROW ? sqlite3_column_int64(y.get(), 0) : -1;
        if (t.kept != t.counted)
            throwError(ErrDamaged,
                       QStringLiteral("The compacted table %1 holds %2 rows of %3").arg(name).arg(t.kept).arg(t.counted));
        r.tables.push_back(t);
    }
    return r;
}

}  // namespace

QStringList detail::repairWorkNames(const QString& dst)
{
    return {dst + QStringLiteral(".kdteil")};
}

RepairResult repair(const QString& src, const QString& dst, const std::function<void(const QString&)>& step)
{
    if (!QFileInfo(src).isFile())
        throwError(ErrLocked, QStringLiteral("Cannot open the file %1: it does not exist").arg(src));
    removeFile(dst);
    const QString ganz = dst + QStringLiteral(".kdwork");
    const auto melden = [&](const char* name) {
        if (step)
            step(QString::fromLatin1(name));
    };
    try {
        // A file cut off inside a page is read from a copy of its whole pages: the rest of the
        // last page would read as zeros, rows that look sound but are not.
        QString quelle = src;
        const qint64 groesse = QFileInfo(src).size();
        if (const qint64 seite = pageSizeOf(src); seite > 0 && groesse % seite != 0) {
            removeFile(ganz);
            if (!QFile::copy(src, ganz) || !QFile::resize(ganz, groesse - groesse % seite))
                throwError(ErrLocked, QStringLiteral("Cannot copy %1").arg(src));
            quelle = ganz;
        }
        // A sound file is compacted once; a damaged one gives its sound tables over as they are
        // and the rest row by row, with their indexes built anew.
        QSet<QString> sound;
        QHash<QString, qint64> gezaehlt;
        // The check that goes on beside the repair of the tables it found damaged first: its
        // findings replace those `sound` holds meanwhile once it ended (a failed check finds none
        // sound). A thread that waits for it and has nothing else to do lets it take one more
        // connection (`helfen`).
        std::unique_ptr<Restpruefung> rest;
        std::mutex restM;
        const std::function<void(bool)> abwarten = [&](bool helfen) {
            // (the caller's processor takes parts of the check meanwhile)
            if (helfen && rest)
                rest->arbeiter = helperThreads();
            std::lock_guard<std::mutex> g(restM);
            if (!rest || !rest->pruefer.joinable())
                return;
            rest->pruefer.join();
            sound.clear();
            gezaehlt.clear();
            if (rest->fehler) {
                try {
                    std::rethrow_exception(rest->fehler);
                } catch (const Error&) {
                }
                return;
            }
            sound = rest->sound;
            gezaehlt = rest->gezaehlt;
        };
        if (quelle == src && hasDatabaseHeader(src)) {
            melden("pruefung");
            try {
                if (std::optional<RepairResult> r = compactSound(src, dst, sound, gezaehlt, rest))
                    return std::move(*r);
            } catch (const Error&) {
                // What went wrong on this way is left to the row by row one.
                removeFile(dst);
            }
        }
        // A result whose rebuilt tables joined it page for page and that is not found sound is made
        // again with their rows copied by the engine.
        for (const bool seitenweise : {true, false}) {
            melden("rettung");
            bool angehaengt = false;
            RepairResult r = salvage(quelle, dst, sound, gezaehlt, abwarten, seitenweise, angehaengt, melden);
            // The quick check of the whole file: every tree, every record, every page once. The
            // tables carried over as they were had the full check in src; each index of a table
            // rebuilt was written by the engine from that table's rows in the same file (its
            // CREATE INDEX, its upkeep on INSERT and UPDATE, or its copy of a work file so made),
            // and pages appended as they were only had their page numbers moved: their entries
            // fit their rows as built, and the quick check finds what a move got wrong.
            melden("nachpruefung");
            std::vector<Teil> teile{{QString(), false, std::numeric_limits<qint64>::max(), {}, {}, {}, -1, {}, {}}};
            {
                // The new file goes to the disk while its pages are checked.
                struct Schreiber {
                    std::thread t;
                    ~Schreiber() { t.join(); }
                } schreiber{std::thread([&] {
                    try {
                        detail::syncPath(dst, false);
                    } catch (const Error&) {
                        // its replacement writes it to the disk and says when it cannot
                    }
                })};
                checkParts(dst, teile, 10);
            }
            const QStringList problems = problemsOf(teile, 10);
            if (problems.isEmpty()) {
                removeFile(ganz);
                return r;
            }
            if (!angehaengt || !seitenweise)
                throwError(ErrDamaged, problems.join(QLatin1Char('\n')));
            removeFile(dst);
        }
        throwError(ErrDamaged, QStringLiteral("Cannot repair %1").arg(src));
    } catch (...) {
        removeFile(ganz);
        removeFile(dst);
        throw;
    }
}

}  // namespace db
