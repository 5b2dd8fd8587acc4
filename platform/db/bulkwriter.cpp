// The bulk writer: rows collected in batches, written on a thread of its own, many rows per insert.
#include "bulk.h"

namespace db {

using namespace detail;

namespace {
constexpr size_t BatchRows = 4096;
constexpr size_t BatchBytes = size_t(1) << 20;
constexpr size_t MostInFlight = 3;  // batches handed over but not written

// The table an INSERT or UPDATE writes (rows of one table keep their order).
QString tableOf(const QByteArray& sql)
{
    // "INSERT INTO T(a) ..." gives "t": the column list is cut off and the case dropped, so that
    // differently spelled statements share one table. In "UPDATE OR IGNORE t" the name follows
    // IGNORE, two words after UPDATE. A statement that matches nothing is its own key.
    const QList<QByteArray> w = sql.simplified().split(' ');
    for (qsizetype i = 0; i + 1 < w.size(); ++i) {
        const QByteArray u = w[i].toUpper();
        if (u == "INTO" || (u == "UPDATE" && w[i + 1].toUpper() != "OR") ||
            ((u == "FAIL" || u == "IGNORE" || u == "REPLACE" || u == "ABORT" || u == "ROLLBACK") && i >= 2 &&
             w[i - 2].toUpper() == "UPDATE"))
            return QString::fromUtf8(w[i + 1]).section(QLatin1Char('('), 0, 0).toLower();
    }
    return QString::fromUtf8(sql);
}

// The engine's smallest limits by default: the highest parameter number, the length of a statement.
constexpr qint64 kMaxParameterNumber = 32766;
constexpr qint64 kMaxSqlLength = 1000000000;

}  // namespace

// Gives the insert with its VALUES tuple written `rows` times, or an empty array when it cannot be
// widened. With 3 rows, (?1,?2) becomes (?1,?2),(?3,?4),(?5,?6): row r adds r * n to each number.
QByteArray repeatedInsert(const QByteArray& sql, int rows)
{
    if (!sql.trimmed().toUpper().startsWith("INSERT") || rows < 1 || rows > kMaxParameterNumber)
        return {};
    const qsizetype v = sql.toUpper().lastIndexOf("VALUES");
    if (v < 0)
        return {};
    // The tuple must run to the end of the statement: a tail such as RETURNING id fails the
    // bracket test.
    const QByteArray tuple = sql.mid(v + 6).trimmed();
    if (!tuple.startsWith('(') || !tuple.endsWith(')'))
        return {};
    int n = 0;  // the highest parameter number of the tuple
    QByteArray out = sql.left(v + 6) + ' ';
    // The first pass only reads one tuple to find n and refuse what cannot be shifted; the second
    // writes, as each shift needs the final n.
    for (int pass = 0; pass < 2; ++pass) {
        // 16 rows of 2048 parameters would need number 32768, so they are refused. The 64-bit
        // products cannot overflow here.
        if (pass == 1 && (qint64(n) * rows > kMaxParameterNumber || qint64(tuple.size() + 1) * rows > kMaxSqlLength))
            return {};
        for (int r = 0; r < (pass == 0 ? 1 : rows); ++r) {
            if (pass == 1 && r > 0)
                out += ',';
            bool quoted = false;
            for (qsizetype i = 0; i < tuple.size(); ++i) {
                const char c = tuple[i];
                // A doubled quote inside a literal flips the state twice and leaves it right; a
                // question mark within a literal is copied as text.
                if (c == '\'')
                    quoted = !quoted;
                if (quoted || c != '?') {
                    if (pass == 1)
                        out += c;
                    continue;
                }
                qsizetype e = i + 1;
                while (e < tuple.size() && tuple[e] >= '0' && tuple[e] <= '9')
                    ++e;
                if (e == i + 1)
                    return {};  // unnumbered parameters are not shifted
                bool ok = false;
                const int number = tuple.mid(i + 1, e - i - 1).toInt(&ok);
                if (!ok || number < 1 || number > kMaxParameterNumber)
                    return {};
                if (pass == 0)
                    n = std::max(n, number);
                else
                    out += '?' + QByteArray::number(number + qint64(r) * n);
                i = e - 1;
            }
        }
    }
    return out;
}

BulkWriter::BulkWriter(Database& db) : d(std::make_unique<Impl>(detail::Access::impl(db)->handle())) {}

BulkWriter::~BulkWriter() = default;

void BulkWriter::wait()
{
    d->wait();
}

void BulkWriter::stop()
{
    d->stop();
}

BulkWriter::Impl::Impl(sqlite3* handle) : h(handle)
{
    t = std::thread([this] { run(); });
}

// stop() comes first, as the thread may still be using the statements finalized here. Rows not yet
// written are dropped, so wait() has to come before when they count. `multi` belongs to the
// writer, `single` to its owner, which must not keep a pointer to this object.
BulkWriter::Impl::~Impl()
{
    stop();
    for (Kind& k : kinds) {
        if (k.multi)
            sqlite3_finalize(k.multi);
        if (k.owner)
            k.owner->writer = nullptr;
    }
}

// Registers a statement; its index in `kinds` is the number its rows carry. `tables` and
// `perTable` grow together, so one index serves both.
void BulkWriter::Impl::add(Statement::Impl* st)
{
    Kind k;
    k.owner = st;
    k.single = st->s;
    const QByteArray sql(sqlite3_sql(st->s));
    const QString table = tableOf(sql);
    k.table = int(tables.indexOf(table));
    if (k.table < 0) {
        k.table = int(tables.size());
        tables << table;
        perTable.emplace_back();
    }
    const int n = st->params;
    const int rows = n <= 8 ? 32 : 16;
    const QByteArray multi = n > 0 ? repeatedInsert(sql, rows) : QByteArray();
    // The wide form is kept only if its parameter count is n * rows, since writeRows() finds row
    // r's values at r * n. Otherwise `multi` stays null and each row goes through `single`.
    if (!multi.isEmpty() &&
        sqlite3_prepare_v3(h, multi.constData(), -1, SQLITE_PREPARE_PERSISTENT, &k.multi, nullptr) == SQLITE_OK &&
        sqlite3_bind_parameter_count(k.multi) == n * rows) {
        k.rows = rows;
    } else if (k.multi) {
        sqlite3_finalize(k.multi);
        k.multi = nullptr;
    }
    kinds.push_back(k);
    st->writer = this;
    st->kind = int(kinds.size() - 1);
}

// This ends the whole writer, not just this statement: queued rows are dropped and a later row()
// throws. The entry stays in `kinds`, so the other statements keep their numbers, and the
// destructor still finalizes its `multi`.
void BulkWriter::Impl::remove(Statement::Impl* st)
{
    // the thread may still be running the statement: it ends before the statement goes
    stop();
    Kind& k = kinds[size_t(st->kind)];
    k.owner = nullptr;
    k.single = nullptr;
    st->writer = nullptr;
}

// Copies one row into the current batch, which the writing thread does not touch, so no lock is
// needed unless `halted` is set. A write error surfaces here at some later row, not at the one
// that failed.
void BulkWriter::Impl::row(int kind, const BulkValue* values, quint32 count, const char* const* texts)
{
    if (halted.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> l(m);
        if (error)
            throw Error{errorNumber, errorText};
        if (ended)
            throwError(ErrGeneral, QStringLiteral("The bulk writer has stopped"));
    }
    Batch& b = current;
    const quint32 first = quint32(b.values.size());
    b.values.resize(first + count);
    BulkValue* out = b.values.data() + first;
    for (quint32 k = 0; k < count; ++k) {
        BulkValue w = values[k];
        if (w.kind == BulkValue::Text || w.kind == BulkValue::Blob) {
            // An offset, not a pointer: `bytes` may move as it grows.
            w.off = quint32(b.bytes.size());
            b.bytes.append(texts[k], w.len);
        }
        out[k] = w;
    }
    b.rows.push_back(Row{kind, first, count});
    if (b.rows.size() >= BatchRows || b.bytes.size() >= BatchBytes)
        handOver();
}

void BulkWriter::Impl::handOver()
{
    std::unique_lock<std::mutex> l(m);
    // Holds the caller back while three batches are queued, which bounds the memory. The batch
    // being written has already left the queue and does not count.
    cv.wait(l, [this] { return queue.size() < MostInFlight || error || ended; });
    if (error)
        throw Error{errorNumber, errorText};
    if (ended)
        throwError(ErrGeneral, QStringLiteral("The bulk writer has stopped"));
    std::unique_ptr<Batch> next;
    if (!spare.empty()) {
        next = std::move(spare.back());
        spare.pop_back();
    } else {
        next = std::make_unique<Batch>();
    }
    // The filled batch goes to the queue and an emptied one takes its place, keeping the room it
    // has already allocated.
    std::swap(*next, current);
    queue.push_back(std::move(next));
    cv.notify_all();
}

void BulkWriter::Impl::wait()
{
    if (!current.rows.empty())
        handOver();
    std::unique_lock<std::mutex> l(m);
    // `busy` covers the batch that has left the queue but is still being written. After stop()
    // without an error this returns quietly, as no rows are left in `current`.
    cv.wait(l, [this] { return (queue.empty() && !busy) || error || ended; });
    if (error)
        throw Error{errorNumber, errorText};
}

// Discards what is queued, but a batch already being written is finished before the join returns.
// A second call does no harm, as the thread is then no longer joinable.
void BulkWriter::Impl::stop()
{
    {
        std::lock_guard<std::mutex> l(m);
        ended = true;
        halted.store(true, std::memory_order_release);
        queue.clear();
        cv.notify_all();
    }
    if (t.joinable())
        t.join();
    current = Batch{};
}

void BulkWriter::Impl::run()
{
    for (;;) {
        std::unique_ptr<Batch> b;
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [this] { return !queue.empty() || ended; });
            // Tested before the queue is touched: stopping wins over waiting batches.
            if (ended)
                return;
            b = std::move(queue.front());
            queue.pop_front();
            busy = true;
        }
        // Read without the lock because only failed() sets it, on this same thread. After an
        // error, further batches are emptied unwritten.
        if (!error)
            write(*b);
        b->rows.clear();
        b->values.clear();
        b->bytes.clear();
        std::lock_guard<std::mutex> l(m);
        spare.push_back(std::move(b));
        busy = false;
        cv.notify_all();
    }
}

void BulkWriter::Impl::failed(int rc, const QString& text)
{
    std::lock_guard<std::mutex> l(m);
    error = true;
    // Qualified because the member of the same name hides the function.
    errorNumber = detail::errorNumber(rc, text);
    errorText = text;
    halted.store(true, std::memory_order_release);
}

bool BulkWriter::Impl::execute(sqlite3_stmt* s, sqlite3_stmt* forText)
{
    int rc;
    // Rows a statement returns are stepped over; the reset then frees it for new bindings, whether
    // it succeeded or not. The error text quotes `forText`, the single-row form, even when the
    // wide one failed.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    if (rc == SQLITE_DONE)
        return true;
    failed(rc, QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral(" (") + QString::fromUtf8(sqlite3_sql(forText)) +
                   QLatin1Char(')'));
    return false;
}

// The rows of one table keep their order; the tables are written one after the other, and
// consecutive rows of one insert go in as one statement. False at the first failed row.
bool BulkWriter::Impl::writeRows(Batch& b)
{
    // Sorts the row indexes by table. Tables are written in the order they were first registered,
    // so within a batch the order between rows of different tables is not kept.
    for (auto& v : perTable)
        v.clear();
    for (size_t i = 0; i < b.rows.size(); ++i)
        perTable[size_t(kinds[size_t(b.rows[i].kind)].table)].push_back(quint32(i));
    // Parameters count from 1: with two values per row, the third row has base 4 and fills 5 and
    // 6. SQLITE_STATIC lets the engine read straight from the batch's bytes, which must stay
    // unchanged until write() clears the bindings.
    const auto bind = [&](sqlite3_stmt* s, int base, const Row& z) {
        for (quint32 k = 0; k < z.count; ++k) {
            const BulkValue& w = b.values[z.first + k];
            const int i = base + int(k) + 1;
            switch (w.kind) {
            case BulkValue::Null: sqlite3_bind_null(s, i); break;
            case BulkValue::Int: sqlite3_bind_int64(s, i, w.i); break;
            case BulkValue::Real: sqlite3_bind_double(s, i, w.r); break;
            case BulkValue::Text: sqlite3_bind_text(s, i, b.bytes.data() + w.off, int(w.len), SQLITE_STATIC); break;
            case BulkValue::Blob: sqlite3_bind_blob(s, i, b.bytes.data() + w.off, int(w.len), SQLITE_STATIC); break;
            }
        }
    };
    for (const auto& list : perTable) {
        size_t k = 0;
        while (k < list.size()) {
            const Row& z = b.rows[list[k]];
            const Kind& a = kinds[size_t(z.kind)];
            // A run ends where another statement on the same table comes in, so an update between
            // two inserts keeps its place.
            size_t run = 1;
            while (k + run < list.size() && b.rows[list[k + run]].kind == z.kind)
                ++run;
            size_t j = k;
            if (a.multi) {
                // A run of 70 rows with a 32-row form takes two wide inserts; the loop after it
                // writes the remaining 6 singly.
                for (; j + size_t(a.rows) <= k + run; j += size_t(a.rows)) {
                    for (int r = 0; r < a.rows; ++r) {
                        const Row& zr = b.rows[list[j + size_t(r)]];
                        bind(a.multi, r * int(zr.count), zr);
                    }
                    if (!execute(a.multi, a.single))
                        return false;
                }
            }
            for (; j < k + run; ++j) {
                bind(a.single, 0, b.rows[list[j]]);
                if (!execute(a.single, a.single))
                    return false;
            }
            k += run;
        }
    }
    return true;
}

// The result of writeRows() can be dropped, as execute() has already recorded the failure through
// failed(). The bindings are cleared in either case.
void BulkWriter::Impl::write(Batch& b)
{
    writeRows(b);
    // the bytes of this batch go away: no statement may keep pointing at them
    for (const Kind& k : kinds) {
        if (k.single)
            sqlite3_clear_bindings(k.single);
        if (k.multi)
            sqlite3_clear_bindings(k.multi);
    }
}

}  // namespace db
