// Layout of the companion databases in the program folder: the event kinds per language with the
// name fonts (Ereignis.mdb), the world-history events (Geschichte.mdb), the name reference
// (namen.mdb), the place reference (Orte.mdb), the address bank (Adressen.mdb) and the notes
// reference (one file per language, named by language text 960). Built at build time from this
// description and compared with it by the tests.
#pragma once

#include "schema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace SchemaBegleit {

enum class Datenbank { Ereignis, Geschichte, Namen, Orte, Adressen, Notizen };

// File name in the program folder ("Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb",
// "Adressen.mdb"; the notes reference of the German texts, "Referenzen.mdb": the file of a language
// is named by its text 960).
QString dateiname(Datenbank which);

// Languages with an event-kind table in Ereignis.mdb; each table is named after its language.
const QStringList& sprachen();

// The tables of one companion database, in creation order.
const std::vector<Schema::Tabelle>& tabellen(Datenbank which);
// The table of that name (case-insensitive), nullptr when the database has none.
const Schema::Tabelle* tabelle(Datenbank which, const QString& name);

// Creates every table and index of the companion database in an empty database file, in one
// transaction.
void anlegen(db::Database& d, Datenbank which);

}  // namespace SchemaBegleit
