// What every record table has: the creation and change dates of a record.
#pragma once

#include "eintrag.h"
#include "melder.h"

#include "db/db.h"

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
// Sets the parent column (a catalogue tree's: "OberOrt" ...) of row n, announced as saved; nothing
// for a missing row.
void oberbegriff_setzen(db::Database& kd, const QString& tabelle, const QString& elternspalte, qint64 n, qint64 eltern);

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

namespace Saetze::Satz {

// The places (art Ort) or notes (art Notiz) whose name matches the engine pattern, by number:
// number and name as stored. Empty for any other kind.
std::vector<Eintrag> nach_namen(db::Database& kd, Satzart art, const QString& muster);

// What every record row holds, read from the row a record set over every column stands on: its
// creation and change dates (0 when unset) and whether its marker is set.
Satz::Stempel stempel(const db::Dynaset& zeile);
bool markiert(const db::Dynaset& zeile);
// The change date a save writes with the window's columns.
Satz::Spaltenwerte::value_type aenderungsdatum(double jetzt);
// Drops the marker from the columns a window compares (the marker is saved on its own).
void ohne_marker(Satz::Spaltenwerte& werte);

}  // namespace Saetze::Satz

namespace Saetze {

// The column of a kind of record's table that holds the text its lists show ("Listname" of a
// person, "Name" of a place ...).
QString listenspalte(Satzart art);

}  // namespace Saetze

namespace Saetze::Satz {

// The query of a list report's record list: every column of the table's rows, the conditions
// appended led by " AND ", closed by ordnen; bind appends a value and returns its placeholder.
// Table and column names are the caller's own, never outside input.
struct Listenabfrage {
    QString sql;
    std::vector<db::Value> werte;
    QString bind(const db::Value& v);
};
// Every row, ordered by the list column (then number).
Listenabfrage alle_zeilen(const QString& tabelle, const QString& feld);
// The rows whose list column matches the search pattern (* and ? wildcards, quotes taken
// literally; "*" matches every text); conditions follow.
Listenabfrage zeilen_nach_muster(const QString& tabelle, const QString& feld, const QString& muster);
// Appends the condition that the column matches the search pattern ("1" for "*").
void musterbedingung(Listenabfrage& a, const QString& feld, const QString& muster);
// Appends the change-date range: from day von on, before day bis (day numbers; none: no bound).
void geaendert_bereich(Listenabfrage& a, std::optional<qint64> von, std::optional<qint64> bis);
// Orders by the list column, then number, and closes the query.
void ordnen(Listenabfrage& a, const QString& feld);
// Whether the table holds record n.
bool zeile_vorhanden(db::Database& kd, const QString& tabelle, qint64 n);

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// The rows of a list query in its order: each row's number and the text of its list column feld.
std::vector<Eintrag> abfragezeilen(db::Database& kd, const Listenabfrage& a, const QString& feld);

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// The record number of every row of a record set over a record table, in its order (the set is
// left after its last row).
std::vector<qint64> nummern(db::Dynaset& zeilen);

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// Sets the marker of every person, address, picture, event, document, note and place to wert, in
// one transaction; announced once per kind with record 0 (every row of the kind) after commit.
void alle_markieren(db::Database& kd, qint64 wert);

}  // namespace Saetze::Satz
