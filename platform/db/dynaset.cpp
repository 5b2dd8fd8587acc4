// Dynasets: keyset over a SELECT (rowids of a single-table query, or the rows themselves).
#include "internal.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace db {

using namespace detail;

namespace {

struct Condition {
    QString column;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike, IsNull, NotNull } op = Eq;
    Value value;  // Int/Real for numbers, Text for texts
};

[[noreturn]] void badCriteria(const QString& c)
{
    throwError(ErrGeneral, QStringLiteral("Invalid search criteria: %1").arg(c));
}

std::vector<Condition> parseCriteria(const QString& text)
{
    std::vector<Condition> out;
    const QString s = text;
    int i = 0;
    const int n = int(s.size());
    auto skip = [&] {
        while (i < n && s[i].isSpace())
            ++i;
    };
    auto word = [&](const char* w) {
        skip();
        const int len = int(qstrlen(w));
        if (i + len <= n && QStringView(s).mid(i, len).compare(QLatin1String(w), Qt::CaseInsensitive) == 0 &&
            (i + len == n || !(s[i + len].isLetterOrNumber() || s[i + len] == u'_'))) {
            i += len;
            return true;
        }
        return false;
    };
    while (true) {
        skip();
        Condition c;
        // column: name, [name] or "name"; a table prefix is dropped
        auto ident = [&]() -> QString {
            skip();
            if (i < n && (s[i] == u'[' || s[i] == u'"' || s[i] == u'`')) {
                const QChar close = s[i] == u'[' ? u']' : s[i];
                const int e = int(s.indexOf(close, i + 1));
                if (e < 0)
                    badCriteria(text);
                const QString r = s.mid(i + 1, e - i - 1);
                i = e + 1;
                return r.trimmed();
            }
            const int b = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            if (i == b)
                badCriteria(text);
            return s.mid(b, i - b);
        };
        c.column = ident();
        while (i < n && s[i] == u'.') {
            ++i;
            c.column = ident();
        }
        skip();
        if (word("IS")) {
            c.op = word("NOT") ? Condition::NotNull : Condition::IsNull;
            if (!word("NULL"))
                badCriteria(text);
        } else {
            if (word("NOT")) {
                if (!word("LIKE"))
                    badCriteria(text);
                c.op = Condition::NotLike;
            } else if (word("LIKE")) {
                c.op = Condition::Like;
            } else {
                skip();
                const QStringView rest = QStringView(s).mid(i);
                if (rest.startsWith(u"<>"))
                    c.op = Condition::Ne, i += 2;
                else if (rest.startsWith(u"<="))
                    c.op = Condition::Le, i += 2;
                else if (rest.startsWith(u">="))
                    c.op = Condition::Ge, i += 2;
                else if (rest.startsWith(u"="))
                    c.op = Condition::Eq, i += 1;
                else if (rest.startsWith(u"<"))
                    c.op = Condition::Lt, i += 1;
                else if (rest.startsWith(u">"))
                    c.op = Condition::Gt, i += 1;
                else
                    badCriteria(text);
            }
            skip();
            if (i < n && (s[i] == u'\'' || s[i] == u'"')) {
                const QChar q = s[i++];
                QString v;
                while (true) {
                    if (i >= n)
                        badCriteria(text);
                    if (s[i] == q) {
                        if (i + 1 < n && s[i + 1] == q) {
                            v += q;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    v += s[i++];
                }
                c.value = Value(v);
            } else if (word("TRUE")) {
                c.value = Value(qint64(-1));
            } else if (word("FALSE")) {
                c.value = Value(qint64(0));
            } else if (word("NULL")) {
                c.op = c.op == Condition::Ne ? Condition::NotNull : Condition::IsNull;
            } else {
                const int b = i;
                if (i < n && (s[i] == u'-' || s[i] == u'+'))
                    ++i;
                while (i < n && (s[i].isDigit() || s[i] == u'.'))
                    ++i;
                const QString num = s.mid(b, i - b);
                bool ok = false;
                const qlonglong iv = num.toLongLong(&ok);
                if (ok) {
                    c.value = Value(iv);
                } else {
                    const double dv = num.toDouble(&ok);
                    if (!ok)
                        badCriteria(text);
                    c.value = Value(dv);
                }
            }
        }
        out.push_back(c);
        skip();
        if (i >= n)
            break;
        if (!word("AND"))
            badCriteria(text);
    }
    return out;
}

// A column named by its place in an ORDER BY.
const QRegularExpression& ordinalInOrder()
{
    static const QRegularExpression r(QStringLiteral("\\b\\d+\\b"));
    return r;
}

bool conditionHolds(const Condition& c, const Value& v)
{
    if (c.op == Condition::IsNull)
        return v.isNull();
    if (c.op == Condition::NotNull)
        return !v.isNull();
    if (v.isNull())
        return false;
    if (c.op == Condition::Like || c.op == Condition::NotLike)
        return likeMatch(v.text(), c.value.text()) == (c.op == Condition::Like);
    int cmp;
    if (c.value.kind() == Value::Kind::Text) {
        cmp = compareText(v.text(), c.value.text());
    } else {
        const double a = v.toDouble(), b = c.value.toDouble();
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    }
    switch (c.op) {
    case Condition::Eq: return cmp == 0;
    case Condition::Ne: return cmp != 0;
    case Condition::Lt: return cmp < 0;
    case Condition::Gt: return cmp > 0;
    case Condition::Le: return cmp <= 0;
    case Condition::Ge: return cmp >= 0;
    default: return false;
    }
}

}  // namespace

struct Dynaset::Impl {
    std::shared_ptr<Database> db;
    QString sql;  // translated
    std::vector<Value> params;
    bool keyset = false;
    QString table;  // real table name (keyset mode)
    std::vector<FieldDef> tableFieldsRead;
    bool tableFieldsKnown = false;
    QString keysSql, rereadSql;
    Stmt reread;
    QStringList cols;
    QStringList origin;  // table column behind each result column ("" for expressions)
    QHash<QString, int> colIndex;
    std::vector<qint64> keys;
    std::vector<std::vector<Value>> rows;
    qsizetype pos = -1;
    bool bof = true, eof = true;
    bool noMatch = false;
    std::vector<Value> row;
    qsizetype rowPos = -1;
    quint64 rowStamp = 0;
    bool editing = false;
    std::vector<std::optional<Value>> buffer;
    QString lastCriteria;
    std::vector<Condition> lastParsed;

    Database::Impl* dbi() const
    {
        if (!db || !Access::impl(*db)->h)
            throwError(ErrGeneral, QStringLiteral("The record set is closed"));
        return Access::impl(*db);
    }

    qsizetype count() const { return keyset ? qsizetype(keys.size()) : qsizetype(rows.size()); }

    void setColumns(sqlite3_stmt* st, int n)
    {
        cols.clear();
        colIndex.clear();
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            cols << name;
            const QString key = name.toLower();
            if (!colIndex.contains(key))
                colIndex.insert(key, i);
        }
    }

    // Indexes of the named result columns.
    std::vector<int> columnIndexes(const QStringList& names) const
    {
        std::vector<int> r;
        for (const QString& c : names)
            r.push_back(column(c));
        return r;
    }

    // Runs the query; with `capture` the values of those columns of every row go to `out`.
    void run(const QStringList* capture = nullptr, const Database::RowValues* out = nullptr)
    {
        Database::Impl* di = dbi();
        std::vector<Value> captured;
        di->checkExternal();
        sqlite3* h = di->h;
        keys.clear();
        rows.clear();
        reread.finalize();
        keyset = false;
        const SelectShape shape = analyseSelect(sql);
        if (shape.ok && !shape.hasTopLevelParam) {
            rereadSql = QStringLiteral("SELECT ") + shape.selectList + QStringLiteral(" FROM ") +
                        sql.mid(shape.fromBegin, shape.fromEnd - shape.fromBegin) + QStringLiteral(" WHERE rowid = ?");
            try {
                Stmt rr(h, rereadSql, di->stmtCache);
                const int n = rr.columnCount();
                setColumns(rr.get(), n);
                origin.clear();
                for (int i = 0; i < n; ++i) {
                    const char* o = sqlite3_column_origin_name(rr.get(), i);
                    origin << (o ? QString::fromUtf8(o) : QString());
                }
                const char* t = n > 0 ? sqlite3_column_table_name(rr.get(), 0) : nullptr;
                table = t ? QString::fromUtf8(t) : shape.table;
                const std::vector<int> ci = capture && out ? columnIndexes(*capture) : std::vector<int>();
                // The key pass reads only the key and the columns asked for when the rows are all
                // of the table's columns and the order names no column by its place; else the
                // whole select list.
                int keyColumn = n;
                std::vector<int> from = ci;
                if (shape.selectList.trimmed() == QLatin1String("*") &&
                    (shape.orderByPos < 0 ||
                     (shape.orderByEnd > shape.orderByPos &&
                      !sql.mid(shape.orderByPos, shape.orderByEnd - shape.orderByPos).contains(ordinalInOrder())))) {
                    QString liste = QStringLiteral("rowid AS kd_rowid__");
                    for (size_t c = 0; c < ci.size(); ++c) {
                        liste += QStringLiteral(", ") + quoteIdent(cols[ci[c]]);
                        from[c] = int(c) + 1;
                    }
                    keysSql = QStringLiteral("SELECT ") + liste + sql.mid(shape.selectListEnd);
                    keyColumn = 0;
                } else {
                    keysSql =
                        sql.left(shape.selectListEnd) + QStringLiteral(", rowid AS kd_rowid__") + sql.mid(shape.selectListEnd);
                }
                Stmt st(h, keysSql, di->stmtCache);
                st.bindAll(params);
                captured.resize(ci.size());
                while (st.step()) {
                    keys.push_back(sqlite3_column_int64(st.get(), keyColumn));
                    if (!ci.empty()) {
                        for (size_t c = 0; c < ci.size(); ++c)
                            captured[c] = st.column(from[c]);
                        (*out)(qint64(keys.size()) - 1, captured);
                    }
                }
                st.finalize();
                reread = std::move(rr);
                keyset = true;
                tableFieldsRead.clear();
                tableFieldsKnown = false;
            } catch (const Error& e) {
                if (e.number == ErrLocked)
                    throw;
                keys.clear();
                keyset = false;  // a view or something the keyset cannot follow: keep the rows
            }
        }
        if (!keyset) {
            Stmt st(h, sql, di->stmtCache);
            st.bindAll(params);
            setColumns(st.get(), st.columnCount());
            origin.clear();
            const std::vector<int> ci = capture && out ? columnIndexes(*capture) : std::vector<int>();
            captured.resize(ci.size());
            while (st.step()) {
                std::vector<Value> r;
                r.reserve(size_t(st.columnCount()));
                for (int i = 0; i < st.columnCount(); ++i)
                    r.push_back(st.column(i));
                if (!ci.empty()) {
                    for (size_t c = 0; c < ci.size(); ++c)
                        captured[c] = r[size_t(ci[c])];
                    (*out)(qint64(rows.size()), captured);
                }
                rows.push_back(std::move(r));
            }
        }
        rowPos = -1;
        editing = false;
        buffer.clear();
        if (count() > 0) {
            pos = 0;
            bof = eof = false;
        } else {
            pos = -1;
            bof = eof = true;
        }
    }

    int column(const QString& name) const
    {
        const QString key = name.trimmed().toLower();
        auto it = colIndex.constFind(key);
        if (it == colIndex.constEnd()) {
            const qsizetype dot = key.lastIndexOf(u'.');
            if (dot >= 0)
                it = colIndex.constFind(key.mid(dot + 1));
        }
        if (it == colIndex.constEnd())
            throwError(ErrObjectNotFound, QStringLiteral("no such column: %1").arg(name));
        return *it;
    }

    bool onRow() const { return pos >= 0 && pos < count(); }

    // Values of the row at p; nullptr when the row is gone.
    const std::vector<Value>* rowAt(qsizetype p)
    {
        if (!keyset)
            return &rows[size_t(p)];
        Database::Impl* di = dbi();
        const quint64 st = di->stamp(table);
        if (rowPos == p && rowStamp == st)
            return &row;
        if (!reread.valid())
            reread.prepare(di->h, rereadSql, di->stmtCache);
        reread.bind(1, Value(keys[size_t(p)]));
        bool found = false;
        try {
            found = reread.step();
            if (found) {
                row.clear();
                for (int i = 0; i < reread.columnCount(); ++i)
                    row.push_back(reread.column(i));
            }
        } catch (...) {
            reread.reset();
            throw;
        }
        reread.reset();
        if (!found) {
            rowPos = -1;
            return nullptr;
        }
        rowPos = p;
        rowStamp = st;
        return &row;
    }

    void goTo(qsizetype p)
    {
        editing = false;
        buffer.clear();
        const qsizetype n = count();
        if (p < 0) {
            pos = -1;
            bof = true;
            eof = n == 0;
        } else if (p >= n) {
            pos = n;
            eof = true;
            bof = n == 0;
        } else {
            pos = p;
            bof = eof = false;
        }
    }

    bool matches(qsizetype p, const std::vector<Condition>& conds)
    {
        const std::vector<Value>* r = rowAt(p);
        if (!r)
            return false;
        for (const Condition& c : conds) {
            const int i = column(c.column);
            if (!conditionHolds(c, size_t(i) < r->size() ? (*r)[size_t(i)] : Value()))
                return false;
        }
        return true;
    }

    // The table's declared fields, read when first needed (most record sets only read).
    const std::vector<FieldDef>& tableFields()
    {
        if (!tableFieldsKnown && keyset) {
            tableFieldsRead = db->fields(table);
            tableFieldsKnown = true;
        }
        return tableFieldsRead;
    }

    // A single "column = whole number" on a numeric column of the table: the rows holding the
    // number are taken from the table (through its index) and the first of them in the search
    // direction that still matches becomes current. False when the criteria do not have that form.
    bool findByKey(const std::vector<Condition>& conds, qsizetype from, int step)
    {
        if (!keyset || conds.size() != 1 || conds[0].op != Condition::Eq || conds[0].value.kind() != Value::Kind::Int)
            return false;
        const int c = column(conds[0].column);
        const QString col = c < origin.size() ? origin[c] : QString();
        if (col.isEmpty())
            return false;
        const std::vector<FieldDef>& tableFields = this->tableFields();
        const auto f = std::find_if(tableFields.begin(), tableFields.end(),
                                    [&](const FieldDef& d) { return d.name.compare(col, Qt::CaseInsensitive) == 0; });
        if (f == tableFields.end() || f->type == FieldType::Text || f->type == FieldType::Memo || f->type == FieldType::Blob)
            return false;
        QSet<qint64> rowids;
        try {
            Stmt st(dbi()->h, QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?1").arg(quoteIdent(table), quoteIdent(col)),
                    dbi()->stmtCache);
            st.bind(1, conds[0].value);
            while (st.step())
                rowids.insert(sqlite3_column_int64(st.get(), 0));
        } catch (const Error& e) {
            if (e.number == ErrLocked)
                throw;
            return false;
        }
        const qsizetype n = count();
        if (!rowids.isEmpty())
            for (qsizetype p = from; p >= 0 && p < n; p += step)
                if (rowids.contains(keys[size_t(p)]) && matches(p, conds)) {
                    goTo(p);
                    noMatch = false;
                    return true;
                }
        noMatch = true;
        return true;
    }

    void find(const QString& criteria, qsizetype from, int step)
    {
        dbi()->checkExternal();
        if (criteria != lastCriteria || lastParsed.empty()) {
            lastParsed = parseCriteria(criteria);
            lastCriteria = criteria;
        }
        for (const Condition& c : lastParsed)
            column(c.column);  // unknown names fail before the search
        if (findByKey(lastParsed, from, step))
            return;
        const qsizetype n = count();
        for (qsizetype p = from; p >= 0 && p < n; p += step)
            if (matches(p, lastParsed)) {
                goTo(p);
                noMatch = false;
                return;
            }
        noMatch = true;
    }
};

std::unique_ptr<Dynaset> detail::Access::openDynaset(std::shared_ptr<Database> db, const QString& sql,
                                                     const std::vector<Value>& params, const QStringList* columns,
                                                     const Database::RowValues* values)
{
    std::unique_ptr<Dynaset> ds(new Dynaset);
    ds->d = std::make_unique<Dynaset::Impl>();
    ds->d->db = db;
    ds->d->sql = translateSql(sql);
    ds->d->params = params;
    try {
        ds->d->run(columns, values);
    } catch (const Error&) {
        // the translated text may not suit a statement the translator misread: try it as given
        if (ds->d->sql == sql.trimmed())
            throw;
        ds->d->sql = sql;
        ds->d->run(columns, values);
    }
    impl(*db)->dynasets.push_back(ds.get());
    return ds;
}

void detail::Access::releaseStatements(Dynaset* ds)
{
    if (ds->d) {
        ds->d->reread.finalize();
        ds->d->rowPos = -1;
    }
}

Dynaset::~Dynaset()
{
    try {
        close();
    } catch (...) {
    }
}

void Dynaset::close()
{
    if (!d || !d->db)
        return;
    d->reread.finalize();
    auto& list = Access::impl(*d->db)->dynasets;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    d->db.reset();
    d->keys.clear();
    d->rows.clear();
    d->pos = -1;
    d->bof = d->eof = true;
}

void Dynaset::moveFirst()
{
    d->dbi()->checkExternal();
    if (d->count() == 0)
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    d->goTo(0);
}

void Dynaset::moveLast()
{
    d->dbi()->checkExternal();
    if (d->count() == 0)
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    d->goTo(d->count() - 1);
}

void Dynaset::moveNext()
{
    d->dbi()->checkExternal();
    if (d->eof)
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    d->goTo(d->pos + 1);
}

void Dynaset::movePrevious()
{
    d->dbi()->checkExternal();
    if (d->bof)
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    d->goTo(d->pos - 1);
}

void Dynaset::move(qint64 position)
{
    d->dbi()->checkExternal();
    d->goTo(qsizetype(position));
}

qint64 Dynaset::position() const
{
    return d->onRow() ? d->pos : -1;
}
bool Dynaset::eof() const
{
    return d->eof;
}
bool Dynaset::bof() const
{
    return d->bof;
}
qint64 Dynaset::recordCount() const
{
    return d->count();
}

void Dynaset::findFirst(const QString& criteria)
{
    d->find(criteria, 0, 1);
}
void Dynaset::findLast(const QString& criteria)
{
    d->find(criteria, d->count() - 1, -1);
}
void Dynaset::findNext(const QString& criteria)
{
    d->find(criteria, d->pos < 0 ? 0 : d->pos + 1, 1);
}
void Dynaset::findPrevious(const QString& criteria)
{
    d->find(criteria, d->pos >= d->count() ? d->count() - 1 : d->pos - 1, -1);
}
bool Dynaset::noMatch() const
{
    return d->noMatch;
}

void Dynaset::requery()
{
    d->run();
    d->noMatch = false;
}

Value Dynaset::field(const QString& name) const
{
    const int c = d->column(name);
    if (!d->onRow())
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    if (d->editing && size_t(c) < d->buffer.size() && d->buffer[size_t(c)])
        return *d->buffer[size_t(c)];
    const std::vector<Value>* r = d->rowAt(d->pos);
    if (!r)
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record (the row was deleted)"));
    return size_t(c) < r->size() ? (*r)[size_t(c)] : Value();
}

Value Dynaset::valueAt(qint64 position, const QString& name) const
{
    const int c = d->column(name);
    if (position < 0 || position >= d->count())
        return {};
    if (!d->keyset) {
        const std::vector<Value>& r = d->rows[size_t(position)];
        return size_t(c) < r.size() ? r[size_t(c)] : Value();
    }
    Database::Impl* di = d->dbi();
    if (d->rowPos == position && d->rowStamp == di->stamp(d->table))
        return size_t(c) < d->row.size() ? d->row[size_t(c)] : Value();
    // Read past the current row's copy, which stays as it is.
    if (!d->reread.valid())
        d->reread.prepare(di->h, d->rereadSql, di->stmtCache);
    d->reread.bind(1, Value(d->keys[size_t(position)]));
    Value v;
    try {
        if (d->reread.step() && c < d->reread.columnCount())
            v = d->reread.column(c);
    } catch (...) {
        d->reread.reset();
        throw;
    }
    d->reread.reset();
    return v;
}

QStringList Dynaset::columns() const
{
    return d->cols;
}

void Dynaset::edit()
{
    d->dbi();
    if (!d->keyset)
        throwError(ErrGeneral, QStringLiteral("The record set cannot be updated"));
    if (!d->onRow() || !d->rowAt(d->pos))
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    d->editing = true;
    d->buffer.assign(size_t(d->cols.size()), std::nullopt);
}

void Dynaset::setField(const QString& name, const Value& v)
{
    if (!d->editing)
        throwError(ErrGeneral, QStringLiteral("Update without Edit"));
    const int c = d->column(name);
    const QString col = c < d->origin.size() ? d->origin[c] : QString();
    if (col.isEmpty())
        throwError(ErrGeneral, QStringLiteral("The field %1 cannot be updated").arg(name));
    for (const FieldDef& f : d->tableFields())
        if (f.name.compare(col, Qt::CaseInsensitive) == 0) {
            d->buffer[size_t(c)] = coerceForField(f, v);
            return;
        }
    d->buffer[size_t(c)] = v;
}

void Dynaset::update()
{
    Database::Impl* di = d->dbi();
    if (!d->editing)
        throwError(ErrGeneral, QStringLiteral("Update without Edit"));
    const auto buffer = d->buffer;
    d->editing = false;
    d->buffer.clear();
    if (!d->onRow())
        throwError(ErrNoCurrentRecord, QStringLiteral("No current record"));
    QStringList sets;
    std::vector<Value> values;
    for (size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i]) {
            sets << quoteIdent(d->origin[qsizetype(i)]) + QStringLiteral(" = ?%1").arg(values.size() + 1);
            values.push_back(*buffer[i]);
        }
    if (sets.isEmpty())
        return;
    Stmt st(di->h, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                       .arg(quoteIdent(d->table), sets.join(QStringLiteral(", ")))
                       .arg(values.size() + 1));
    st.bindAll(values);
    st.bind(int(values.size()) + 1, Value(d->keys[size_t(d->pos)]));
    st.step();
    d->rowPos = -1;
}

void Dynaset::cancelUpdate()
{
    d->editing = false;
    d->buffer.clear();
}

}  // namespace db
