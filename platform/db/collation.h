// The text collation of the family database by name: the name new schemas use, the name older
// files give it (registered as well, so that they still open), and the rename in a stored schema.
#pragma once

#include <QString>

namespace db {

class Database;

inline constexpr char kTextCollation[] = "KDTEXT";
inline constexpr char kFormerTextCollation[] = "JETTEXT";

// Whether a table, index, view or trigger of the stored schema names the collation.
bool schemaUsesCollation(Database& d, const QString& collation);

// Names `to` instead of `from` throughout the stored schema, in one transaction; both must order
// alike, as the indexes are kept. Returns the schema entries changed.
int renameCollation(Database& d, const QString& from, const QString& to);

}  // namespace db
