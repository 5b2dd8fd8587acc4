// The text functions of every connection: collation KDTEXT, like() with the engine's patterns,
// lower() and upper() over all of Unicode. Built into the layer and, with KD_SQLITE_EXTENSION, into
// the loadable extension that gives other SQLite tools the same functions.
#ifdef KD_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include "collation.h"
#include "functions.h"
#include "likepattern.h"

#include <string>

namespace db::detail {
namespace {

int collateText(void*, int na, const void* va, int nb, const void* vb)
{
    return compareUtf8(static_cast<const char*>(va), na, static_cast<const char*>(vb), nb);
}

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void likeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape])
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    auto* pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pat) {
        char32_t esc = 0;
        if (argc == 3) {
            const QString e = argText(argv[2]);
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            esc = e[0].unicode();
        }
        const QString ps = argText(argv[0]);
        sqlite3_set_auxdata(ctx, 0, new LikePattern(ps, esc), [](void* x) { delete static_cast<LikePattern*>(x); });
        pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pat) {  // not kept (e.g. pattern not constant): matched once
            sqlite3_result_int(ctx, LikePattern(ps, esc).matches(argText(argv[1])) ? 1 : 0);
            return;
        }
    }
    // "*" matches every text: no need to read it; other text is matched in place.
    if (pat->matchesEverything()) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int n = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, pat->matchesUtf8(t ? t : "", size_t(n > 0 ? n : 0)) ? 1 : 0);
}

void caseFunc(sqlite3_context* ctx, sqlite3_value** argv, bool upper)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(argv[0]);
    const QByteArray r = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// kd_suchform(text): the search form of the text (db::searchForm), read in place.
void suchformFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;
    searchFormUtf8(t ? t : "", size_t(n > 0 ? n : 0), out);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

int registerFunctions(sqlite3* h)
{
    // The former name too, so that files written before the rename still open.
    int rc = sqlite3_create_collation_v2(h, kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(h, kFormerTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(
            h, "lower", 1, flags, nullptr, [](sqlite3_context* c, int, sqlite3_value** v) { caseFunc(c, v, false); }, nullptr,
            nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(
            h, "upper", 1, flags, nullptr, [](sqlite3_context* c, int, sqlite3_value** v) { caseFunc(c, v, true); }, nullptr,
            nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "kd_suchform", 1, flags, nullptr, suchformFunc, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace db::detail
