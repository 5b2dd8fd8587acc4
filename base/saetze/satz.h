// What every record table has: the creation and change dates of a record.
#pragma once

#include "db/db.h"
#include "melder.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Satz {

// The list query of a record window over the table: every column of the rows whose list column
// matches the pattern bound as ?1, by that column and number; by the sound code column instead
// with nachSoundex.
QString listenabfrage(const QString& tabelle, const QString& listenspalte, bool nachSoundex = false);

// The columns a save writes, in order: column name and value.
using Spaltenwerte = std::vector<std::pair<QString, db::Value>>;
// The writes below are the caller's transaction, if any, and announce the record of a record
// table (melder.h) once it has committed: saved, created or deleted.
// Writes the columns of record n, announced as saved (a scratch row that the write makes a
// record: as created); false when there is no record n (nothing announced).
bool aendern(db::Database& kd, const QString& tabelle, qint64 n, const Spaltenwerte& werte,
             Satzaenderung als = Satzaenderung::Gespeichert);
// A new row n with these columns (Counter is n).
void anlegen(db::Database& kd, const QString& tabelle, qint64 n, const Spaltenwerte& werte);
// The same on the table of a kind of record.
bool aendern(db::Database& kd, Satzart art, qint64 n, const Spaltenwerte& werte, Satzaenderung als = Satzaenderung::Gespeichert);
void anlegen(db::Database& kd, Satzart art, qint64 n, const Spaltenwerte& werte);
// A new row n with a blank list text, the moment as creation and change date and, when given,
// the marker.
void leer_anlegen(db::Database& kd, const QString& tabelle, const QString& listenspalte, qint64 n, double jetzt,
                  std::optional<qint64> marker);
// Every column of record n of the table (a name of the caller's own), positioned on it; nullptr
// for a missing record.
std::unique_ptr<db::Dynaset> zeile(db::Database& kd, const QString& tabelle, qint64 n);
// Deletes row n.
void loeschen(db::Database& kd, const QString& tabelle, qint64 n);
// Sets the marker of row n.
void marker_setzen(db::Database& kd, const QString& tabelle, qint64 n, bool an);

// Creation and change date (day serials, 0 when unset) of record n of the record table
// ("Daten", "Dokument" ...); nullopt for a missing record.
struct Stempel {
    double erfasst = 0, geaendert = 0;
};
std::optional<Stempel> stempel(db::Database& kd, const QString& tabelle, qint64 n);

// The records of the table whose link column (a column of names the caller's own, never outside
// input) holds the number: number, list text of the name column and filing reference, in row
// order. Throws db::Error when the table lacks a column.
struct Verwendung {
    qint64 nummer = 0;
    QString eintrag;
    qint64 ablage = 0;
};
std::vector<Verwendung> verwendungen(db::Database& kd, const QString& tabelle, const QString& namensspalte, const QString& spalte,
                                     qint64 nummer);
// The same as a query to prepare once (number bound as ?1) and its rows read from the statement.
QString verwendungsabfrage(const QString& tabelle, const QString& namensspalte, const QString& spalte);
std::vector<Verwendung> verwendungen(db::Statement& st, qint64 nummer);

// The day serial a record of the kind letter stands by in date order: an event ("E") its from
// date, a person ("D") its birth or else its death, a document ("U") or picture ("B") its date.
// nullopt when it has none (0 or the no-date value 767011), for a missing record and for the
// kinds without a date.
std::optional<double> ordnungsdatum(db::Database& kd, const QString& art, qint64 nummer);
// The same as a query to prepare once (nullptr for a kind without a date) and its value read
// from the statement.
const char* ordnungsabfrage(const QString& art);
std::optional<double> ordnungsdatum(db::Statement& st, const QString& art, qint64 nummer);

// Table and column names below are the caller's own, never outside input.
// A number column (a parent link ...) of record n of the table as stored; 0 when unset or for a
// missing record.
qint64 zahl(db::Database& kd, const QString& tabelle, const QString& spalte, qint64 n);
// The first record (by number) of the table whose column equals the value (the database's text
// compare); nullopt for none.
std::optional<qint64> erster_mit(db::Database& kd, const QString& tabelle, const QString& spalte, const db::Value& wert);

// Every record table's key column, the record number.
QString nummernspalte();
// The record number of the row a record set over a record table stands on.
qint64 nummer(const db::Dynaset& zeile);

}  // namespace Saetze::Satz
