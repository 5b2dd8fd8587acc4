// Loadable SQLite extension: the family database's text collation and pattern matching for other
// SQLite tools (".load ./kdtext" in the sqlite3 shell).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "functions.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_kdtext_init(sqlite3* h, char** err, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int rc = db::detail::registerFunctions(h);
    if (rc != SQLITE_OK && err)
        *err = sqlite3_mprintf("kdtext: %s", sqlite3_errstr(rc));
    return rc;
}
