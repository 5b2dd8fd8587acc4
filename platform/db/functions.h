// Registration of the text functions on a connection (include the SQLite header first).
#pragma once

namespace db::detail {

// Collation KDTEXT (also under its former name), like() with two and three arguments, lower(), upper() and kd_suchform(); an
// SQLite result code.
int registerFunctions(sqlite3* h);

}  // namespace db::detail
