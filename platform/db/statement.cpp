// Prepared statements: binding by position or name, stepping, columns by index or name.
#include "bulk.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace db {
namespace detail {

// Wraps SQLite prepared statements, from binding a Value to reading a column back. A Statement
// takes its handle from the cache of its connection, or prepares one, and gives it back on
// destruction under the same SQL text. Binds go straight to SQLite, except for a statement built
// with a BulkWriter: there they are staged as BulkValues and execute passes the row to the writer,
// while step is refused. Text bound as UTF-16 is converted into a buffer kept per parameter, since
// SQLite is told not to copy it.
int bindValue(sqlite3_stmt* s, int i, const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Null: return sqlite3_bind_null(s, i);
    case Value::Kind::Int: return sqlite3_bind_int64(s, i, v.toInt());
    case Value::Kind::Real: return sqlite3_bind_double(s, i, v.toDouble());
    case Value::Kind::Text: {
        const QByteArray u = v.text().toUtf8();
        // SQLite has to copy the bytes here: u dies at the end of this case, before the statement
        // is stepped.
        return sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    case Value::Kind::Blob: {
        const QByteArray b = v.bytes();
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

Value columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        // Text first, then its length: the call may convert the column to UTF-8, and
        // sqlite3_column_bytes then counts the converted form.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return Value(QString::fromUtf8(t, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(s, i));
        return Value(QByteArray(b, sqlite3_column_bytes(s, i)));
    }
    default: return Value();
    }
}

}  // namespace detail

using namespace detail;

namespace {

// Equal ignoring the case of ASCII letters (column names are short: no table, no locale).
bool sameName(const std::string& a, const char* b)
{
    const char* p = a.c_str();
    for (;; ++p, ++b) {
        unsigned char x = static_cast<unsigned char>(*p), y = static_cast<unsigned char>(*b);
        if (x != y) {
            // Setting bit 0x20 folds A (0x41) to a (0x61). The range test is needed because other
            // pairs differ in that bit as well, such as @ and the backquote, and because a
            // terminator would otherwise match a blank.
            x |= 0x20;
            if (x != (y | 0x20) || x < 'a' || x > 'z')
                return false;
        } else if (!x) {
            return true;
        }
    }
}

bool asciiOnly(const char* s)
{
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) >= 0x80)
            return false;
    return true;
}

}  // namespace

Statement::Statement(Database& db, const QString& sql) : Statement(db, sql.toUtf8().constData()) {}

Statement::Statement(Database& db, const char* sqlUtf8) : d(std::make_unique<Impl>())
{
    auto* di = detail::Access::impl(db);
    d->h = di->handle();
    d->sql = QByteArray(sqlUtf8);
    // A cached handle skips the preparation; the text is the key, so the same d->sql is used again
    // when the destructor gives the handle back.
    d->s = di->stmtCache->take(d->sql);
    if (!d->s) {
        const int rc = sqlite3_prepare_v3(d->h, sqlUtf8, -1, SQLITE_PREPARE_PERSISTENT, &d->s, nullptr);
        if (rc != SQLITE_OK) {
            d->s = nullptr;
            throwSqlite(d->h, sqlite3_extended_errcode(d->h), QString::fromUtf8(sqlUtf8));
        }
        // Text made of blanks or comments prepares without an error but yields no handle.
        if (!d->s)
            throwError(ErrGeneral, QStringLiteral("Empty statement"));
    }
    d->cache = di->stmtCache;
    d->params = sqlite3_bind_parameter_count(d->s);
    d->columns = sqlite3_column_count(d->s);
    // Parameters count from 1, so slot 0 stays unused and a parameter number can serve directly as
    // the index.
    d->buffers.resize(size_t(d->params) + 1);
}

Statement::Statement(Database& db, BulkWriter& writer, const char* sqlUtf8) : Statement(db, sqlUtf8)
{
    d->bulk = true;
    // Without the cache the destructor finalizes the handle instead of giving it back.
    d->cache.reset();
    d->values.resize(size_t(d->params) + 1);
    d->texts.resize(size_t(d->params) + 1);
    // The writer gets the address of the Impl, which does not change when the Statement is moved.
    writer.d->add(d.get());
}

Statement::~Statement()
{
    if (!d)
        return;
    if (d->writer)
        d->writer->remove(d.get());
    if (d->cache)
        d->cache->give(d->sql, d->s);
    else
        sqlite3_finalize(d->s);
}

Statement::Statement(Statement&& o) noexcept = default;

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        // The old Impl moves into a local whose destructor releases it like that of an ordinary
        // statement: removed from its writer, then cached or finalized.
        Statement gone(std::move(*this));
        d = std::move(o.d);
    }
    return *this;
}

void Statement::Impl::fail(int rc) const
{
    throwGateError(rc);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
    throw Error{errorNumber(rc, msg), msg + QStringLiteral(" (") + QString::fromUtf8(sqlite3_sql(s)) + u')'};
}

int Statement::parameterCount() const
{
    return d->params;
}

namespace {

// A parameter given by a number in range, as nearly every bind gives it: taken without the call
// of parameterIndex.
inline bool byNumber(const Statement::Param& p, int params)
{
    return !p.name && p.view.isNull() && p.number >= 1 && p.number <= params;
}

}  // namespace

// Gives SQLite's parameter number, counted from 1, or throws. A name with its mark is looked up as
// it stands; a bare id is tried as :id, @id and $id, and the first hit wins.
int Statement::parameterIndex(const Param& p) const
{
    if (!p.name && p.view.isNull()) {
        if (p.number < 1 || p.number > d->params)
            throwError(ErrObjectNotFound,
                       QStringLiteral("no such parameter: %1 (%2)").arg(p.number).arg(QString::fromUtf8(sqlite3_sql(d->s))));
        return p.number;
    }
    const QByteArray owned = p.name ? QByteArray() : p.view.toUtf8();
    const char* name = p.name ? p.name : owned.constData();
    int i = 0;
    if (*name == ':' || *name == '@' || *name == '$' || *name == '?') {
        i = sqlite3_bind_parameter_index(d->s, name);
    } else {
        const size_t n = std::strlen(name);
        std::string marked(n + 1, ':');
        std::memcpy(marked.data() + 1, name, n);
        for (const char mark : {':', '@', '$'}) {
            marked[0] = mark;
            if ((i = sqlite3_bind_parameter_index(d->s, marked.c_str())) > 0)
                break;
        }
    }
    if (i <= 0)
        throwError(
            ErrObjectNotFound,
            QStringLiteral("no such parameter: %1 (%2)").arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_sql(d->s))));
    return i;
}

Statement& Statement::bind(const Param& p, const Value& v)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    if (!d->bulk) {
        d->check(bindValue(d->ready(), i, v));
        return *this;
    }
    switch (v.kind()) {
    case Value::Kind::Null: return bindNull(i);
    case Value::Kind::Int: return bind(i, v.toInt());
    case Value::Kind::Real: return bind(i, v.toDouble());
    case Value::Kind::Text: return bind(i, QStringView(v.text()));
    case Value::Kind::Blob: break;
    }
    // bytes is local to this call, so the staged value is given the parameter's buffer, which
    // stays.
    std::string& b = d->buffers[size_t(i)];
    const QByteArray bytes = v.bytes();
    b.assign(bytes.constData(), size_t(bytes.size()));
    d->stage(i, BulkValue::Blob, b);
    return *this;
}

Statement& Statement::bind(const Param& p, qint64 v)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    if (d->bulk)
        d->stage(i, BulkValue::Int).i = v;
    else
        d->check(sqlite3_bind_int64(d->ready(), i, v));
    return *this;
}

Statement& Statement::bind(const Param& p, double v)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    if (d->bulk)
        d->stage(i, BulkValue::Real).r = v;
    else
        d->check(sqlite3_bind_double(d->ready(), i, v));
    return *this;
}

Statement& Statement::bind(const Param& p, QStringView v)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    // One buffer per parameter: binding parameter 2 leaves the text of parameter 1 alone.
    // SQLITE_STATIC below means that SQLite reads from this buffer when it steps, so it must not
    // change until this parameter is bound anew.
    std::string& b = d->buffers[size_t(i)];
    b.clear();
    appendUtf8(v, b);
    if (d->bulk)
        d->stage(i, BulkValue::Text, b);
    else
        d->check(sqlite3_bind_text(d->ready(), i, b.data(), int(b.size()), SQLITE_STATIC));
    return *this;
}

// Outside bulk mode the caller's memory is used without a copy; it has to stay alive and unchanged
// until the statement has run or the parameter is bound again.
Statement& Statement::bindUtf8(const Param& p, std::string_view utf8)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    if (d->bulk)
        d->stage(i, BulkValue::Text, utf8);
    else
        d->check(sqlite3_bind_text(d->ready(), i, utf8.data(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

Statement& Statement::bindNull(const Param& p)
{
    const int i = byNumber(p, d->params) ? p.number : parameterIndex(p);
    if (d->bulk)
        d->stage(i, BulkValue::Null);
    else
        d->check(sqlite3_bind_null(d->ready(), i));
    return *this;
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(d->s);
    // Staged values are cleared too, as in bulk mode the binds sit there and not in SQLite.
    for (BulkValue& w : d->values)
        w = BulkValue{};
}

bool Statement::step()
{
    if (d->bulk)
        throwError(ErrGeneral, QStringLiteral("A statement of the bulk writer is only executed"));
    detail::beforeStep(d->h, d->s);
    const int rc = sqlite3_step(d->s);
    if (rc == SQLITE_ROW)
        return true;
    // Resetting ends the read and readies the statement for another run with the same bindings. rc
    // was saved before, and the message for fail survives the reset.
    sqlite3_reset(d->s);
    if (rc != SQLITE_DONE)
        d->fail(rc);
    return false;
}

// Runs to completion and throws away any rows. The result is the number of changed rows, or 0 in
// bulk mode, where the row is handed to the writer and nothing is stepped here.
int Statement::execute()
{
    if (d->bulk) {
        if (!d->writer)
            throwError(ErrGeneral, QStringLiteral("The bulk writer of this statement is gone"));
        d->writer->row(d->kind, d->values.data() + 1, quint32(d->params), d->texts.data() + 1);
        return 0;
    }
    int rc;
    detail::beforeStep(d->h, d->s);
    while ((rc = sqlite3_step(d->s)) == SQLITE_ROW) {
    }
    sqlite3_reset(d->s);
    if (rc != SQLITE_DONE)
        d->fail(rc);
    // sqlite3_changes keeps the count of the last write on the connection, so a SELECT would
    // report an older statement's number.
    return sqlite3_stmt_readonly(d->s) ? 0 : sqlite3_changes(d->h);
}

void Statement::reset()
{
    sqlite3_reset(d->s);
}

int Statement::columnCount() const
{
    return d->columns;
}

QString Statement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(d->s, columnIndex(index)));
}

// Columns count from 0, unlike parameters. Names match without regard to case, first in ASCII and
// byte by byte, then through QString for names the quick comparison cannot settle.
int Statement::columnIndex(const Column& c) const
{
    if (!c.name && c.view.isNull()) {
        if (c.index < 0 || c.index >= d->columns)
            throwError(ErrObjectNotFound,
                       QStringLiteral("no such column: %1 (%2)").arg(c.index).arg(QString::fromUtf8(sqlite3_sql(d->s))));
        return c.index;
    }
    if (d->names.empty())
        for (int i = 0; i < d->columns; ++i)
            d->names.emplace_back(sqlite3_column_name(d->s, i));
    const int n = d->columns;
    // Columns are mostly read in the order of the select list: the search starts after the last one found.
    if (c.name) {
        // With three columns and the last hit at 0 the order is 1, 2, 0, so reading in select
        // order finds each name at the first try.
        for (int k = 0, i = d->lastColumn + 1; k < n; ++k, ++i) {
            if (i >= n)
                i = 0;
            if (sameName(d->names[size_t(i)], c.name))
                return d->lastColumn = i;
        }
    }
    if (!c.name || !asciiOnly(c.name)) {
        const QString name = c.name ? QString::fromUtf8(c.name) : c.view.toString();
        for (int i = 0; i < n; ++i)
            if (QString::fromStdString(d->names[size_t(i)]).compare(name, Qt::CaseInsensitive) == 0)
                return d->lastColumn = i;
    }
    throwError(ErrObjectNotFound,
               QStringLiteral("no such column: %1 (%2)")
                   .arg(c.name ? QString::fromUtf8(c.name) : c.view.toString(), QString::fromUtf8(sqlite3_sql(d->s))));
}

bool Statement::isNull(const Column& c) const
{
    return sqlite3_column_type(d->s, columnIndex(c)) == SQLITE_NULL;
}

// NULL reads as 0, so isNull has to be asked where the difference matters.
qint64 Statement::integer(const Column& c) const
{
    return sqlite3_column_int64(d->s, columnIndex(c));
}

double Statement::real(const Column& c) const
{
    return sqlite3_column_double(d->s, columnIndex(c));
}

QString Statement::text(const Column& c) const
{
    const int i = columnIndex(c);
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(d->s, i));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(d->s, i));
}

QByteArray Statement::bytes(const Column& c) const
{
    const int i = columnIndex(c);
    if (sqlite3_column_type(d->s, i) == SQLITE_NULL)
        return QByteArray();
    const char* p = static_cast<const char*>(sqlite3_column_blob(d->s, i));
    return QByteArray(p, sqlite3_column_bytes(d->s, i));
}

Value Statement::value(const Column& c) const
{
    return columnValue(d->s, columnIndex(c));
}

// The view points into SQLite's memory and lasts until the statement is stepped, reset or
// destroyed, or the column is read in another type; text copies instead.
std::string_view Statement::utf8(const Column& c) const
{
    const int i = columnIndex(c);
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(d->s, i));
    if (!p)
        return {};
    return std::string_view(p, size_t(sqlite3_column_bytes(d->s, i)));
}

namespace {

// Narrows the leading ASCII units of p[0, n) into o; their number.
qsizetype asciiPrefix(const char16_t* p, qsizetype n, char* o)
{
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; k + 16 <= n; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 8));
        const __m128i over = _mm_and_si128(_mm_or_si128(a, b), high);
        // One wide unit ends the fast loop for its whole block of 16; the loop below then finds
        // the exact place.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + k), _mm_packus_epi16(a, b));
    }
#endif
    for (; k < n && p[k] < 0x80; ++k)
        o[k] = char(p[k]);
    return k;
}

}  // namespace

// Appends to out and keeps what is there. Unpaired surrogates become U+FFFD, so the appended part
// is valid UTF-8 for every input.
void appendUtf8(QStringView v, std::string& out)
{
    const size_t start = out.size();
    const char16_t* p = v.utf16();
    const qsizetype n = v.size();
    // nearly every text is ASCII, most of the others up to their first umlaut
    out.resize(start + size_t(n));
    qsizetype k = asciiPrefix(p, n, out.data() + start);
    if (k == n)
        return;
    // the rest at most three bytes per UTF-16 unit, written straight into the buffer
    out.resize(start + size_t(k + 3 * (n - k)));
    // Taken after the resize, which may move the storage. Three bytes per unit are enough, as a
    // surrogate pair needs four for its two units.
    char* o = out.data() + start + k;
    for (; k < n; ++k) {
        char32_t c = p[k];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && k + 1 < n && QChar::isLowSurrogate(p[k + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++k]);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        // ä (U+00E4) gives C3 here and A4 from the last line of the loop; € (U+20AC) gives E2 82
        // AC.
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(o - out.data()));
}

}  // namespace db
