// Table-type record sets: a current index, Seek, moves in index order, AddNew/Edit/Update/Delete.
#include "internal.h"

#include <limits>
#include <map>
#include <optional>

namespace db {

using namespace detail;

namespace {

// A write statement run once and reset (its bindings cleared), also when the step throws.
void einmal(Stmt& st)
{
    try {
        st.step();
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
}

}  // namespace

// State of one record set. keys is the list of rowids in the current order and is read when a move
// to a neighbour needs it; keys, count and row are caches, each good while its stamp equals the
// table's present one. The position is the rowid in current plus its place pos, which may be stale
// or unknown and is put right by resolvePos before use.
struct Table::Impl {
    std::shared_ptr<Database> db;
    QString name;
    std::vector<FieldDef> fields;
    QHash<QString, int> colIndex;  // lower-case name -> column
    bool fieldsDirty = true;

    QString indexName;
    QStringList indexCols;  // real column names of the current index

    // Keyset in the current order.
    std::vector<qint64> keys;
    // Reverse of keys, built by find when first asked. Places shift when a key is erased, so
    // posOfValid has to be cleared then.
    QHash<qint64, qsizetype> posOf;
    bool posOfValid = false;
    bool keysValid = false;
    quint64 keyStamp = 0;
    // The row count asked before the keyset was read.
    qint64 count = 0;
    bool countValid = false;
    quint64 countStamp = 0;

    // Position.
    bool hasCurrent = false;
    qint64 current = 0;
    qsizetype pos = -1;    // index in keys; -1 unknown (after a seek)
    // hasCurrent stays true beside it, and pos then serves as the place from which the next move
    // goes on.
    bool deleted = false;  // the current row was removed
    // Both set together mean that there is no row to stand on, as after a failed seek or on an
    // empty table.
    bool bof = true, eof = true;
    bool noMatch = false;

    // Row cache.
    std::vector<Value> row;
    bool rowValid = false;
    qint64 rowOf = 0;
    quint64 rowStamp = 0;

    enum class Mode { None, Add, Edit } mode = Mode::None;
    // An empty optional is a column not touched since AddNew or Edit; a null Value inside one is a
    // column set to NULL.
    std::vector<std::optional<Value>> buffer;
    qint64 lastModified = 0;

    // Adding to a std::map leaves references to other entries intact, which matters because stmt
    // returns one.
    std::map<QString, Stmt> stmts;  // cached statements by key

    // Gives the connection, or throws once close has dropped it or its handle is gone.
    Database::Impl* dbi() const
    {
        if (!db || !Access::impl(*db)->h)
            throwError(ErrGeneral, QStringLiteral("The record set is closed"));
        return Access::impl(*db);
    }
    sqlite3* h() const { return dbi()->h; }

    // Finds a statement by key alone and does not compare the SQL. The key must therefore differ
    // wherever the text does, or the entries must be cleared, as setIndex does because the
    // ordering is part of the text.
    Stmt& stmt(const QString& key, const QString& sql)
    {
        auto it = stmts.find(key);
        if (it == stmts.end() || !it->second.valid()) {
            Stmt s(h(), sql, dbi()->stmtCache);
            it = stmts.insert_or_assign(key, std::move(s)).first;
        }
        return it->second;
    }

    void loadFields()
    {
        if (!fieldsDirty)
            return;
        fields = db->fields(name);
        colIndex.clear();
        for (int i = 0; i < int(fields.size()); ++i)
            colIndex.insert(fields[i].name.toLower(), i);
        fieldsDirty = false;
    }

    int column(const QString& n)
    {
        loadFields();
        const auto it = colIndex.constFind(n.trimmed().toLower());
        if (it == colIndex.constEnd())
            throwError(ErrObjectNotFound, QStringLiteral("no such column: %1.%2").arg(name, n));
        return *it;
    }

    // Rowid as the last term settles the order of rows with equal index values. Descending applies
    // to each term, so the result is the exact mirror: Name, rowid becomes Name DESC, rowid DESC.
    QString orderBy(bool desc) const
    {
        QStringList parts;
        const QString dir = desc ? QStringLiteral(" DESC") : QString();
        for (const QString& c : indexCols)
            parts << quoteIdent(c) + dir;
        parts << QStringLiteral("rowid") + dir;
        return parts.join(QStringLiteral(", "));
    }

    quint64 stamp() const { return dbi()->stamp(name); }

    bool keysCurrent(Database::Impl* di) const { return keysValid && keyStamp == di->stamp(name); }

    // The first or the last row in the current order. Without a keyset read yet it is looked up
    // alone: a large table is not read through before its first move to a neighbour.
    void goToEnd(bool last)
    {
        Database::Impl* di = dbi();
        di->checkExternal();
        if (keysCurrent(di)) {
            setCurrentAt(last ? qsizetype(keys.size()) - 1 : (keys.empty() ? -1 : 0));
            return;
        }
        Stmt& st = stmt(last ? QStringLiteral("last") : QStringLiteral("first"),
                        QStringLiteral("SELECT rowid FROM %1 ORDER BY %2 LIMIT 1").arg(quoteIdent(name), orderBy(last)));
        // Looked up in the keyset when it is read; a row gone by then leaves the place at its end.
        placeOn(firstRowid(st), last ? std::numeric_limits<qsizetype>::max() / 2 : 0);
    }

    // The rowid of a query's first row.
    static std::optional<qint64> firstRowid(Stmt& st)
    {
        // The value is copied out before the reset, and the reset is done in each case: a
        // statement left on a row would keep its read open.
        std::optional<qint64> rowid;
        try {
            if (st.step())
                rowid = sqlite3_column_int64(st.get(), 0);
        } catch (...) {
            st.reset();
            throw;
        }
        st.reset();
        return rowid;
    }

    // Makes the row current, its place in the keyset p (-1: to be looked up), or none.
    void placeOn(std::optional<qint64> rowid, qsizetype p)
    {
        cancelBuffer();
        deleted = false;
        rowValid = false;
        hasCurrent = rowid.has_value();
        current = rowid.value_or(0);
        pos = hasCurrent ? p : -1;
        bof = eof = !hasCurrent;
    }

    void ensureKeys()
    {
        Database::Impl* di = dbi();
        di->checkExternal();
        if (keysValid && keyStamp == di->stamp(name))
            return;
        Stmt& st = stmt(QStringLiteral("keys"),
                        QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(quoteIdent(name), orderBy(false)));
        keys.clear();
        try {
            while (st.step())
                keys.push_back(sqlite3_column_int64(st.get(), 0));
        } catch (...) {
            st.reset();
            throw;
        }
        st.reset();
        keysValid = true;
        keyStamp = di->stamp(name);
        posOfValid = false;
        if (hasCurrent) {
            const qsizetype p = find(current);
            if (p >= 0) {
                pos = p;
            } else {
                // The row is gone from the table. Its old place is kept within 0 and the size, so
                // a move continues near where it was; the size itself counts as past the end.
                deleted = true;
                pos = std::clamp<qsizetype>(pos, 0, qsizetype(keys.size()));
            }
        }
    }

    qsizetype find(qint64 rowid)
    {
        if (!posOfValid) {
            posOf.clear();
            posOf.reserve(qsizetype(keys.size()));
            for (size_t i = 0; i < keys.size(); ++i)
                posOf.insert(keys[i], qsizetype(i));
            posOfValid = true;
        }
        return posOf.value(rowid, -1);
    }

    // Position of the current row in the keyset (after a seek the position is looked up).
    void resolvePos()
    {
        ensureKeys();
        // pos is believed if the key at that place is the current rowid. After a seek (-1) or a
        // jump to the last row (a huge value) it is looked up in the keyset.
        if (hasCurrent && !deleted && (pos < 0 || pos >= qsizetype(keys.size()) || keys[size_t(pos)] != current)) {
            const qsizetype p = find(current);
            if (p >= 0)
                pos = p;
            else
                deleted = true, pos = std::clamp<qsizetype>(pos, 0, qsizetype(keys.size()));
        }
    }

    // Expects a current keyset. With three rows, -1 is before the first and 3 past the last, each
    // without a record; on an empty keyset both ends set both flags, so either move then throws.
    void setCurrentAt(qsizetype p)
    {
        cancelBuffer();
        if (p < 0) {
            hasCurrent = false;
            bof = true;
            eof = keys.empty();
            pos = -1;
        } else if (p >= qsizetype(keys.size())) {
            hasCurrent = false;
            eof = true;
            bof = keys.empty();
            pos = qsizetype(keys.size());
        } else {
            hasCurrent = true;
            current = keys[size_t(p)];
            pos = p;
            bof = eof = false;
        }
        deleted = false;
        rowValid = false;
    }

    void cancelBuffer()
    {
        mode = Mode::None;
        buffer.clear();
    }

    void requireCurrent()
    {
        if (!hasCurrent || deleted)
            throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    }

    // Loads the row on first use and keeps it for one rowid at one stamp. The reference stays good
    // until the next load, which refills the same vector.
    const std::vector<Value>& currentRow()
    {
        requireCurrent();
        if (rowValid && rowOf == current && rowStamp == stamp())
            return row;
        loadFields();
        Stmt& st = stmt(QStringLiteral("row"), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(quoteIdent(name)));
        st.bind(1, Value(current));
        bool found = false;
        try {
            found = st.step();
            if (found) {
                row.clear();
                for (int i = 0; i < st.columnCount(); ++i)
                    row.push_back(st.column(i));
            }
        } catch (...) {
            st.reset();
            throw;
        }
        st.reset();
        if (!found) {
            deleted = true;
            rowValid = false;
            throwError(ErrNoCurrentRecord, QStringLiteral("No current record (the row was deleted)"));
        }
        rowValid = true;
        rowOf = current;
        rowStamp = stamp();
        return row;
    }

    // Lets go of the prepared statements and marks the caches stale but keeps the position, so the
    // table can go on afterwards and reloads what it needs.
    void release()
    {
        stmts.clear();
        fieldsDirty = true;
        keysValid = false;
        countValid = false;
        rowValid = false;
    }
};

std::unique_ptr<Table> detail::Access::openTable(std::shared_ptr<Database> db, const QString& name)
{
    const QString want = name.trimmed();
    QString real;
    // The caller's spelling is replaced by the one in the database, and statements and stamps then
    // use that name.
    for (const QString& t : db->tables())
        if (t.compare(want, Qt::CaseInsensitive) == 0) {
            real = t;
            break;
        }
    if (real.isEmpty())
        throwError(ErrObjectNotFound, QStringLiteral("no such table: %1").arg(want));
    std::unique_ptr<Table> t(new Table);
    t->d = std::make_unique<Table::Impl>();
    t->d->db = db;
    t->d->name = real;
    t->d->loadFields();
    // The connection keeps a bare pointer; close takes it out again, also when goToEnd throws and
    // the new Table is destroyed.
    impl(*db)->tables.push_back(t.get());
    t->d->goToEnd(false);
    return t;
}

void detail::Access::releaseStatements(Table* t)
{
    if (t->d)
        t->d->release();
}

Table::~Table()
{
    try {
        close();
    } catch (...) {
    }
}

void Table::close()
{
    if (!d || !d->db)
        return;
    // The statements go first, while the connection is certain to exist: db may hold the last
    // reference to it.
    d->stmts.clear();
    auto& list = Access::impl(*d->db)->tables;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    d->db.reset();
    d->hasCurrent = false;
}

QString Table::name() const
{
    return d->name;
}
QString Table::index() const
{
    return d->indexName;
}

void Table::setIndex(const QString& indexName)
{
    const QString want = indexName.trimmed();
    d->dbi();
    if (!want.isEmpty() && !d->indexCols.isEmpty() && want.compare(d->indexName, Qt::CaseInsensitive) == 0) {
        // The same index again (a seek by number before each look-up): its statements stay.
        d->keysValid = false;
        d->pos = -1;
        return;
    }
    if (want.isEmpty()) {
        d->indexName.clear();
        d->indexCols.clear();
    } else {
        QStringList cols;
        QString found;
        for (const IndexDef& ix : d->db->indexes(d->name)) {
            const bool match = ix.name.compare(want, Qt::CaseInsensitive) == 0;
            if (match && !ix.columns.isEmpty()) {
                cols = ix.columns;
                found = ix.name;
                break;
            }
        }
        // Counter and PrimaryKey are accepted without an index of that name if the table has a
        // Counter field, which then gives the order.
        if (cols.isEmpty() &&
            (want.compare(u"Counter", Qt::CaseInsensitive) == 0 || want.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0)) {
            const auto f = d->db->field(d->name, QStringLiteral("Counter"));
            if (f) {
                cols << f->name;
                found = want;
            }
        }
        if (cols.isEmpty())
            throwError(ErrObjectNotFound, QStringLiteral("%1 is not an index of table %2").arg(want, d->name));
        d->indexName = found;
        d->indexCols = cols;
    }
    // The kept statements contain the old ORDER BY under keys such as first, last and keys;
    // leaving them would give the old order.
    d->stmts.clear();
    d->keysValid = false;
    d->pos = -1;
}

// Looks for the first row that fits the comparison and makes it current. Fewer values than index
// columns are allowed and compare the leading columns. A miss leaves no current record and sets
// bof and eof besides noMatch.
void Table::seek(const QString& comparison, const std::vector<Value>& keys)
{
    d->dbi()->checkExternal();
    if (d->indexCols.isEmpty())
        throwError(ErrGeneral, QStringLiteral("Seek needs a current index"));
    if (keys.empty() || keys.size() > size_t(d->indexCols.size()))
        throwError(ErrGeneral, QStringLiteral("Seek with a wrong number of key values"));
    const QString op = comparison.trimmed();
    // Searching downwards needs the mirrored order: among 10, 20 and 30, < 30 has to give 20,
    // while ascending order would give 10.
    const bool desc = op == u"<=" || op == u"<";
    if (!(op == u"=" || op == u">=" || op == u">" || desc))
        throwError(ErrGeneral, QStringLiteral("Invalid Seek comparison %1").arg(op));
    QStringList cols, params;
    for (size_t i = 0; i < keys.size(); ++i) {
        cols << quoteIdent(d->indexCols[qsizetype(i)]);
        params << QStringLiteral("?%1").arg(i + 1);
    }
    // Several values with an ordering comparison use SQLite's row values, compared from the left:
    // (2, 1) > (1, 9) holds because the first pair decides.
    QString where;
    QString key = op + QString::number(keys.size());
    if (op == u"=") {
        QStringList parts;
        for (size_t i = 0; i < keys.size(); ++i) {
            // In SQL a comparison = NULL is not true for any row, so a null value turns into IS
            // NULL. That changes the text, hence the N or V in the key: = with 5 and NULL gives
            // seek=2VN.
            const bool null = keys[i].isNull();
            parts << cols[qsizetype(i)] + (null ? QStringLiteral(" IS NULL") : QStringLiteral(" = ") + params[qsizetype(i)]);
            key += null ? u'N' : u'V';
        }
        where = parts.join(QStringLiteral(" AND "));
    } else if (keys.size() == 1) {
        where = cols[0] + u' ' + op + u' ' + params[0];
    } else {
        where = u'(' + cols.join(QStringLiteral(", ")) + QStringLiteral(") ") + op + QStringLiteral(" (") +
                params.join(QStringLiteral(", ")) + u')';
    }
    Stmt& st = d->stmt(
        QStringLiteral("seek") + key,
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1").arg(quoteIdent(d->name), where, d->orderBy(desc)));
    // A value turned into IS NULL has no placeholder. The others keep their number, so with NULL
    // and 5 the second is still ?2.
    for (size_t i = 0; i < keys.size(); ++i)
        if (!(op == u"=" && keys[i].isNull()))
            st.bind(int(i) + 1, keys[i]);
    const std::optional<qint64> rowid = Impl::firstRowid(st);
    d->noMatch = !rowid;
    d->placeOn(rowid, -1);
}

bool Table::noMatch() const
{
    return d->noMatch;
}

void Table::moveFirst()
{
    d->goToEnd(false);
}

void Table::moveLast()
{
    d->goToEnd(true);
}

void Table::moveNext()
{
    d->dbi();
    if (d->hasCurrent) {
        d->resolvePos();
        // After a removal the successor already stands at pos, so adding 1 would skip it.
        d->setCurrentAt(d->deleted ? d->pos : d->pos + 1);
    } else if (d->eof) {
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    } else {
        d->ensureKeys();
        d->setCurrentAt(0);
    }
}

void Table::movePrevious()
{
    d->dbi();
    if (d->hasCurrent) {
        d->resolvePos();
        // Works for a removed row too: what preceded it is still at pos - 1.
        d->setCurrentAt(d->pos - 1);
    } else if (d->bof) {
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    } else {
        d->ensureKeys();
        d->setCurrentAt(qsizetype(d->keys.size()) - 1);
    }
}

bool Table::eof() const
{
    return d->eof;
}
bool Table::bof() const
{
    return d->bof;
}

qint64 Table::recordCount() const
{
    Database::Impl* di = d->dbi();
    di->checkExternal();
    // A keyset that is read already knows the count; otherwise count(*) is asked once per stamp,
    // without reading the keys.
    if (d->keysCurrent(di))
        return qint64(d->keys.size());
    if (d->countValid && d->countStamp == di->stamp(d->name))
        return d->count;
    Stmt st(di->h, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(d->name)));
    st.step();
    d->count = st.column(0).toInt();
    d->countValid = true;
    d->countStamp = di->stamp(d->name);
    return d->count;
}

// Reads a pending value first. While adding, an untouched column is null and no current row is
// needed; while editing, it comes from the stored row.
Value Table::field(const QString& name) const
{
    const int c = d->column(name);
    if (d->mode != Impl::Mode::None && size_t(c) < d->buffer.size() && d->buffer[size_t(c)])
        return *d->buffer[size_t(c)];
    if (d->mode == Impl::Mode::Add)
        return Value();
    const auto& row = d->currentRow();
    return size_t(c) < row.size() ? row[size_t(c)] : Value();
}

void Table::setField(const QString& name, const Value& v)
{
    if (d->mode == Impl::Mode::None)
        throwError(ErrGeneral, QStringLiteral("Update without AddNew or Edit"));
    const int c = d->column(name);
    // Converted on the way in, so field gives back the value that update will write.
    const Value stored = coerceForField(d->fields[size_t(c)], v);
    if (d->buffer.size() < d->fields.size())
        d->buffer.resize(d->fields.size());
    d->buffer[size_t(c)] = stored;
}

// Leaves the position alone: the record being added is a buffer until update, and cancelUpdate
// returns to the same row.
void Table::addNew()
{
    d->dbi();
    d->loadFields();
    d->mode = Impl::Mode::Add;
    d->buffer.assign(d->fields.size(), std::nullopt);
}

void Table::edit()
{
    d->dbi();
    d->currentRow();
    d->mode = Impl::Mode::Edit;
    d->buffer.assign(d->fields.size(), std::nullopt);
}

void Table::cancelUpdate()
{
    d->cancelBuffer();
}

// Writes just the columns that were set. The position does not move to an added row; its rowid is
// left in lastModified, which can be passed to moveToRowid.
void Table::update()
{
    Database::Impl* di = d->dbi();
    if (d->mode == Impl::Mode::None)
        throwError(ErrGeneral, QStringLiteral("Update without AddNew or Edit"));
    const Impl::Mode mode = d->mode;
    const auto buffer = d->buffer;
    d->cancelBuffer();  // a failed update leaves no half-filled buffer
    QStringList cols;
    std::vector<Value> values;
    bool keyChanged = false;
    for (size_t i = 0; i < buffer.size() && i < d->fields.size(); ++i)
        if (buffer[i]) {
            cols << quoteIdent(d->fields[i].name);
            values.push_back(*buffer[i]);
            for (const QString& k : d->indexCols)
                if (k.compare(d->fields[i].name, Qt::CaseInsensitive) == 0)
                    keyChanged = true;
        }
    // Asked before the write, because the write itself can change the stamp.
    const bool keysWereValid = d->keysValid && d->keyStamp == di->stamp(d->name);
    if (mode == Impl::Mode::Add) {
        QString sql;
        if (cols.isEmpty()) {
            // SQLite has no INSERT with an empty column list.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(d->name));
        } else {
            QStringList ps;
            for (int i = 0; i < cols.size(); ++i)
                ps << QStringLiteral("?%1").arg(i + 1);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdent(d->name), cols.join(QStringLiteral(", ")), ps.join(QStringLiteral(", ")));
        }
        Stmt& st = d->stmt(QStringLiteral("ins:") + cols.join(u','), sql);
        st.bindAll(values);
        einmal(st);
        d->lastModified = sqlite3_last_insert_rowid(di->h);
        // Without an index the new row comes last in rowid order: the keyset stays usable.
        if (keysWereValid && d->indexCols.isEmpty() && (d->keys.empty() || d->keys.back() < d->lastModified)) {
            d->keys.push_back(d->lastModified);
            if (d->posOfValid)
                d->posOf.insert(d->lastModified, qsizetype(d->keys.size()) - 1);
            d->keyStamp = di->stamp(d->name);
            // A position past the end must stay there and not come to mean the new row.
            if (!d->hasCurrent && d->eof && d->pos >= 0)
                d->pos = qsizetype(d->keys.size());
        }
    } else {
        if (!d->hasCurrent || d->deleted)
            throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
        d->lastModified = d->current;
        if (cols.isEmpty())
            return;
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << cols[i] + QStringLiteral(" = ?%1").arg(i + 1);
        Stmt& st =
            d->stmt(QStringLiteral("upd:") + cols.join(u','), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                                                  .arg(quoteIdent(d->name), sets.join(QStringLiteral(", ")))
                                                                  .arg(cols.size() + 1));
        st.bindAll(values);
        // The rowid takes the number after the values: two columns use ?1 and ?2, the rowid ?3.
        st.bind(int(cols.size()) + 1, Value(d->current));
        einmal(st);
        d->rowValid = false;
        // Taking over the new stamp keeps the keyset. If an index column was set the old stamp
        // stays, and the next ensureKeys reads the order afresh.
        if (keysWereValid && !keyChanged)
            d->keyStamp = di->stamp(d->name);
    }
}

void Table::remove()
{
    Database::Impl* di = d->dbi();
    d->requireCurrent();
    d->cancelBuffer();
    d->resolvePos();  // the neighbours are needed for the next move
    const bool keysWereValid = d->keysValid && d->keyStamp == di->stamp(d->name);
    Stmt& st = d->stmt(QStringLiteral("del"), QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdent(d->name)));
    st.bind(1, Value(d->current));
    einmal(st);
    d->rowValid = false;
    d->deleted = true;
    // With keys 4, 7, 9 and pos 1 the removal leaves 4, 9. pos is now at 9, which is where
    // moveNext goes, and movePrevious goes to 4.
    if (keysWereValid && d->pos >= 0 && d->pos < qsizetype(d->keys.size()) && d->keys[size_t(d->pos)] == d->current) {
        d->keys.erase(d->keys.begin() + d->pos);
        d->posOfValid = false;
        d->keyStamp = di->stamp(d->name);
    }
}

void Table::requery()
{
    d->dbi();
    d->keysValid = false;
    d->rowValid = false;
    d->cancelBuffer();
    d->ensureKeys();
    // stay on the current row while it exists, else go to the first
    if (!d->hasCurrent || d->deleted || d->find(d->current) < 0)
        d->setCurrentAt(d->keys.empty() ? -1 : 0);
}

qint64 Table::rowid() const
{
    return d->hasCurrent ? d->current : 0;
}
qint64 Table::lastModified() const
{
    return d->lastModified;
}

// Sets the position first and then reads the row to prove that it exists. If it is missing, the
// table is left on a deleted row, and requireCurrent refuses access until a move or a seek finds
// another.
void Table::moveToRowid(qint64 rowid)
{
    d->dbi();
    d->cancelBuffer();
    d->hasCurrent = true;
    d->current = rowid;
    d->deleted = false;
    d->rowValid = false;
    d->pos = -1;
    d->bof = d->eof = false;
    d->currentRow();  // throws 3021 when the row is gone
}

}  // namespace db
