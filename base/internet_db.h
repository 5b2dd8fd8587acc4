// The exclusion list of the online query: internet\internet_db.mdb with the table Ausschluss of
// the hits' GUID texts.
#pragma once

#include <QString>

#include <memory>

namespace db {
class Database;
}

namespace Internetdb {

// <program folder>/internet/internet_db.mdb
QString Datei();
// Creates the table Ausschluss (column GUID, index GUID) when it is missing.
void anlegen(db::Database& d);
// Opens the file, creating it and its table when missing. Throws db::Error.
std::shared_ptr<db::Database> oeffnen(const QString& datei = Datei());

bool enthaelt(db::Database& d, const QString& guid);
// Adds the GUID unless it is there.
void hinzufuegen(db::Database& d, const QString& guid);
void entfernen(db::Database& d, const QString& guid);

}  // namespace Internetdb
