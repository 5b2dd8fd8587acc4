// Translation of the programs' SQL dialect into SQLite's and the shape analysis of SELECT statements.
#include "internal.h"

namespace db {
namespace {

// Cuts SQL text into tokens and uses them for two jobs: rewriting a statement so that SQLite
// accepts it, and finding the parts of a plain SELECT over a single table. translateSql first
// repairs the text token by token, then runs analyseSelect over its own result and, when the shape
// is simple enough, adds rowid to the ordering. Both go through einmal, which keeps results per
// thread, so they must depend on the text alone. Tokens hold offsets rather than text and mean
// something just beside the string they were cut from.
struct Tok {
    enum Kind { Word, String, Ident, Number, Param, Punct, Space } kind;
    int begin, end;  // range in the text
    int depth;       // parenthesis depth at the token
};

// Consecutive tokens cover the whole text, with blanks and comments as Space, so copying every
// range in order gives the text back. Nothing is rejected: an unclosed string, bracket or comment
// runs to the end of the text.
std::vector<Tok> tokenize(const QString& s)
{
    std::vector<Tok> out;
    const int n = int(s.size());
    int depth = 0;
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const int b = i;
        Tok::Kind k;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            k = Tok::Space;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
            k = Tok::Space;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int e = int(s.indexOf(QStringLiteral("*/"), i + 2));
            i = e < 0 ? n : e + 2;
            k = Tok::Space;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is part of the content: 'it''s' stays one String token
                    // instead of ending after it.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            k = c == u'\'' ? Tok::String : Tok::Ident;
        } else if (c == u'[') {
            while (i < n && s[i] != u']')
                ++i;
            if (i < n)
                ++i;
            k = Tok::Ident;
        } else if (c.isLetter() || c == u'_') {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$'))
                ++i;
            k = Tok::Word;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'.'))
                ++i;
            k = Tok::Number;
        } else if (c == u'?' ||
                   ((c == u':' || c == u'@' || c == u'$') && i + 1 < n && (s[i + 1].isLetterOrNumber() || s[i + 1] == u'_'))) {
            ++i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            k = Tok::Param;
        } else {
            ++i;
            k = Tok::Punct;
        }
        // Both parentheses carry the depth outside them: in f(a) the tokens f, ( and ) have depth
        // 0 and a has depth 1. A surplus closing parenthesis stays at 0 instead of going negative.
        int d = depth;
        if (k == Tok::Punct && c == u'(')
            ++depth;
        else if (k == Tok::Punct && c == u')') {
            depth = std::max(0, depth - 1);
            d = depth;
        }
        out.push_back({k, b, i, d});
    }
    return out;
}

// Matches bare words and nothing else, so a quoted name such as [order] or "from" is not taken for
// a keyword.
bool isWord(const QString& s, const Tok& t, const char* w)
{
    return t.kind == Tok::Word &&
           QStringView(s).mid(t.begin, t.end - t.begin).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

QString identText(const QString& s, const Tok& t)
{
    QString x = s.mid(t.begin, t.end - t.begin);
    if (t.kind == Tok::Ident && x.size() >= 2) {
        const QChar q = x[0];
        x = x.mid(1, x.size() - 2);
        if (q != u'[')
            x.replace(QString(q) + q, QString(q));
    }
    return x.trimmed();
}

bool isRowidWord(const QString& s, const Tok& t)
{
    return isWord(s, t, "rowid") || isWord(s, t, "_rowid_") || isWord(s, t, "oid");
}

}  // namespace

// The result of `f` for a text, worked out once per thread: the record sets and look-ups open
// the same few texts again and again (a bounded number is kept).
namespace {
template <class T>
T einmal(QHash<QString, T>& seen, const QString& text, T (*f)(const QString&))
{
    if (const auto it = seen.constFind(text); it != seen.constEnd())
        return *it;
    T r = f(text);
    // The whole table is dropped at 512 entries, which bounds the memory. Results are handed out
    // by value, so a caller's copy survives the clearing.
    if (seen.size() >= 512)
        seen.clear();
    seen.insert(text, r);
    return r;
}
}  // namespace

namespace detail {

namespace {
SelectShape analyseSelectOnce(const QString& sql);
}  // namespace

SelectShape analyseSelect(const QString& sql)
{
    thread_local QHash<QString, SelectShape> seen;
    return einmal(seen, sql, analyseSelectOnce);
}

namespace {
// Works through the tokens from left to right and gives up at the first sign of anything beyond
// one table. ok is set at the very end, so after an early return some fields may be filled
// already; callers have to test ok before using the positions.
SelectShape analyseSelectOnce(const QString& sql)
{
    SelectShape r;
    std::vector<Tok> all = tokenize(sql);
    std::vector<Tok> t;
    for (const Tok& x : all)
        if (x.kind != Tok::Space)
            t.push_back(x);
    // Content end: before trailing semicolons.
    size_t n = t.size();
    while (n > 0 && t[n - 1].kind == Tok::Punct && sql[t[n - 1].begin] == u';')
        --n;
    if (n == 0 || !isWord(sql, t[0], "SELECT"))
        return r;
    // The trailing semicolons are cut off by now, so one found here separates statements. Inside a
    // string literal it belongs to a String token and does not count.
    for (size_t i = 0; i < n; ++i)
        if (t[i].kind == Tok::Punct && sql[t[i].begin] == u';')
            return r;  // several statements
    const int contentEnd = t[n - 1].end;
    size_t i = 1;
    // A DISTINCT row can stand for several table rows, so there is no single rowid to order it by.
    if (i < n && isWord(sql, t[i], "DISTINCT"))
        return r;
    if (i < n && isWord(sql, t[i], "ALL"))
        ++i;
    const size_t listBegin = i;
    size_t from = SIZE_MAX;
    static const char* aggregates[] = {"count", "sum", "min", "max", "avg", "total", "group_concat", nullptr};
    for (; i < n; ++i) {
        // Deeper tokens belong to calls or subqueries; the FROM of (SELECT max(x) FROM u) in the
        // select list must not end the list.
        if (t[i].depth != 0)
            continue;
        if (isWord(sql, t[i], "FROM")) {
            from = i;
            break;
        }
        if (t[i].kind == Tok::Param)
            r.hasTopLevelParam = true;
        // The parenthesis decides: count(*) collapses rows and ends the analysis, while a plain
        // column called count passes.
        if (t[i].kind == Tok::Word && i + 1 < n && t[i + 1].kind == Tok::Punct && sql[t[i + 1].begin] == u'(')
            for (const char** a = aggregates; *a; ++a)
                if (isWord(sql, t[i], *a))
                    return r;
    }
    // Unlike the loop above, this one looks at tokens of each depth, so SELECT f(?) FROM t sets
    // the flag too.
    for (size_t j = listBegin; j < from && j < n; ++j)
        if (t[j].kind == Tok::Param)
            r.hasTopLevelParam = true;
    if (from == SIZE_MAX || from == listBegin)
        return r;
    r.selectListBegin = t[listBegin].begin;
    r.selectListEnd = t[from - 1].end;
    r.selectList = sql.mid(r.selectListBegin, r.selectListEnd - r.selectListBegin);
    // FROM <table> [[AS] alias]
    size_t j = from + 1;
    size_t clauseEnd = j;
    while (clauseEnd < n) {
        const Tok& x = t[clauseEnd];
        if (x.depth == 0 && (isWord(sql, x, "WHERE") || isWord(sql, x, "GROUP") || isWord(sql, x, "ORDER") ||
                             isWord(sql, x, "LIMIT") || isWord(sql, x, "HAVING") || isWord(sql, x, "UNION") ||
                             isWord(sql, x, "INTERSECT") || isWord(sql, x, "EXCEPT") || isWord(sql, x, "WINDOW")))
            break;
        ++clauseEnd;
    }
    std::vector<Tok> fromToks(t.begin() + j, t.begin() + clauseEnd);
    if (fromToks.empty() || (fromToks[0].kind != Tok::Word && fromToks[0].kind != Tok::Ident))
        return r;
    r.table = identText(sql, fromToks[0]);
    size_t k = 1;
    if (k < fromToks.size() && isWord(sql, fromToks[k], "AS"))
        ++k;
    if (k < fromToks.size()) {
        if (fromToks[k].kind != Tok::Word && fromToks[k].kind != Tok::Ident)
            return r;
        if (fromToks[k].kind == Tok::Word) {
            // Without this check FROM a LEFT JOIN b would take LEFT for the alias of a.
            for (const char* w : {"JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "NATURAL", "FULL", "ON", "USING"})
                if (isWord(sql, fromToks[k], w))
                    return r;
        }
        r.alias = identText(sql, fromToks[k]);
        ++k;
    }
    // Leftover tokens mean more than a table and its alias, as in FROM a x, b, where x was read as
    // the alias and the comma remains.
    if (k != fromToks.size())
        return r;
    r.fromBegin = t[j].begin;
    r.fromEnd = t[clauseEnd - 1].end;
    r.tailPos = contentEnd;
    for (size_t m = clauseEnd; m < n; ++m) {
        const Tok& x = t[m];
        if (x.depth != 0)
            continue;
        if (isWord(sql, x, "GROUP") || isWord(sql, x, "HAVING") || isWord(sql, x, "UNION") || isWord(sql, x, "INTERSECT") ||
            isWord(sql, x, "EXCEPT") || isWord(sql, x, "WINDOW"))
            return r;
        if (isWord(sql, x, "ORDER") && m + 1 < n && isWord(sql, t[m + 1], "BY"))
            r.orderByPos = x.begin;
        if (isWord(sql, x, "LIMIT")) {
            r.tailPos = x.begin;
            r.tailIsLimit = true;
            break;
        }
    }
    if (r.orderByPos >= 0) {
        // Ends with the last token that fits before tailPos, so text inserted there lands ahead of
        // the blank: ORDER BY a LIMIT 5 becomes ORDER BY a, rowid LIMIT 5.
        for (size_t m = 0; m < n; ++m)
            if (t[m].end <= r.tailPos)
                r.orderByEnd = t[m].end;
        for (size_t m = 0; m < n; ++m)
            if (t[m].begin > r.orderByPos && t[m].end <= r.orderByEnd && isRowidWord(sql, t[m]))
                r.orderHasRowid = true;
    }
    r.ok = true;
    return r;
}

}  // namespace
}  // namespace detail

namespace {
QString translateSqlOnce(const QString& sqlIn);
}  // namespace

QString translateSql(const QString& sqlIn)
{
    thread_local QHash<QString, QString> seen;
    return einmal(seen, sqlIn, translateSqlOnce);
}

namespace {
QString translateSqlOnce(const QString& sqlIn)
{
    const QString sql = sqlIn.trimmed();
    const std::vector<Tok> all = tokenize(sql);
    std::vector<size_t> sig;  // indexes of significant tokens
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].kind != Tok::Space)
            sig.push_back(i);
    std::vector<bool> drop(all.size(), false), spaceAfter(all.size(), false);
    for (size_t s = 0; s < sig.size(); ++s) {
        const Tok& x = all[sig[s]];
        if (!isWord(sql, x, "DELETE"))
            continue;
        // DELETE * FROM / DELETE t.* FROM
        size_t e = s + 1;
        // e moves past the star, or past the name, dot and star. The text is changed just when
        // FROM follows, so DELETE * FROM t and DELETE t.* FROM t both become DELETE FROM t.
        if (e < sig.size() && all[sig[e]].kind == Tok::Punct && sql[all[sig[e]].begin] == u'*') {
            ++e;
        } else if (e + 2 < sig.size() && (all[sig[e]].kind == Tok::Word || all[sig[e]].kind == Tok::Ident) &&
                   sql[all[sig[e + 1]].begin] == u'.' && sql[all[sig[e + 2]].begin] == u'*') {
            e += 3;
        } else {
            continue;
        }
        if (e < sig.size() && isWord(sql, all[sig[e]], "FROM")) {
            // These are indexes into all, not sig, so the blanks and comments between the tokens
            // go as well; spaceAfter puts a single blank back to keep DELETE and FROM apart.
            for (size_t q = sig[s] + 1; q < sig[e]; ++q)
                drop[q] = true;
            spaceAfter[sig[s]] = true;
        }
    }
    QString out;
    out.reserve(sql.size() + 24);
    const Tok* prev = nullptr;  // previous significant token
    for (size_t i = 0; i < all.size(); ++i) {
        const Tok& x = all[i];
        const Tok* before = prev;
        if (x.kind != Tok::Space)
            prev = &x;
        if (drop[i])
            continue;
        const QString text = sql.mid(x.begin, x.end - x.begin);
        if (isWord(sql, x, "TRUE")) {
            out += QStringLiteral("-1");
        } else if (isWord(sql, x, "FALSE")) {
            out += QStringLiteral("0");
        } else if (x.kind == Tok::Ident && text.size() >= 2 &&
                   (text[0] == u'[' ||
                    (before && (isWord(sql, *before, "FROM") || isWord(sql, *before, "JOIN") || isWord(sql, *before, "INTO") ||
                                isWord(sql, *before, "UPDATE") || isWord(sql, *before, "TABLE"))))) {
            // bracketed names, and quoted names in table positions, lose stray blanks
            const QChar open = text[0], close = text[text.size() - 1];
            out += open + text.mid(1, text.size() - 2).trimmed() + close;
        } else {
            out += text;
        }
        if (spaceAfter[i])
            out += u' ';
    }
    // Analysed after the rewriting, because the insert positions have to fit out and not the
    // incoming text.
    const detail::SelectShape shape = detail::analyseSelect(out);
    if (shape.ok) {
        // tailPos is the start of LIMIT or the end of the content before semicolons, which decides
        // the side of the blank: SELECT a FROM t; becomes SELECT a FROM t ORDER BY rowid; with the
        // semicolon still last.
        if (shape.orderByPos < 0)
            out.insert(shape.tailPos, shape.tailIsLimit ? QStringLiteral("ORDER BY rowid ") : QStringLiteral(" ORDER BY rowid"));
        else if (!shape.orderHasRowid)
            out.insert(shape.orderByEnd, QStringLiteral(", rowid"));
    }
    return out;
}
}  // namespace

}  // namespace db
