// The shipped reference databases (places Ort, names Namen, notes Referenz, addresses Adressen, each
// in a file of its own): their entries read whole, searched and written; and what their copies into
// the family database look up and write there.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze::Referenzbank {

enum class Art { Orte, Namen, Notizen, Adressen };

// The bank's table, its name column and its parent column ("" for the addresses).
QString tabelle(Art art);
QString namenspalte(Art art);
QString elternspalte(Art art);

// A column of the record set's row, tried once more when the read fails; Null when it stays
// unreadable (the banks and the world history are old files whose columns may be missing).
db::Value spalte_lesen(const db::Dynaset& r, const char* spalte);

// An entry of a bank with the columns of its kind; a column the kind lacks, or one that cannot be
// read (one second try), is Null.
struct Bankeintrag {
    qint64 nummer = 0;
    db::Value name, eltern, memo;
    db::Value bildfile, bildtext;          // places
    db::Value namenstag, vorkommen, text;  // names
    db::Value adresse, art, gebiet, land;  // addresses
};
// Entry n; nullopt when it is missing.
std::optional<Bankeintrag> lesen(db::Database& bank, Art art, qint64 n);
bool vorhanden(db::Database& bank, Art art, qint64 n);

// The entries whose name matches the engine pattern, by name and number (the name as stored).
std::vector<Eintrag> liste(db::Database& bank, Art art, const QString& muster);
// The first of them; 0 when none. Throws db::Error.
qint64 erster(db::Database& bank, Art art, const QString& muster);

// Writes the entry's name as given.
void name_setzen(db::Database& bank, Art art, qint64 n, const QString& name);
// Removes the entry in one transaction; its children become top-level entries.
void loeschen(db::Database& bank, Art art, qint64 n);
// Sets the parent column (a catalogue tree's) of row n of the bank's table.
void oberbegriff_setzen(db::Database& bank, const QString& tabelle, const QString& elternspalte, qint64 n, qint64 eltern);

// A new name entry n: the name as given, its sound code from the trimmed name, blank texts, no
// name day ("__-__"), the moment as creation and change date.
void name_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt);
// The name entry's texts as given, its sound code from the trimmed name; place and note cleared.
void name_speichern(db::Database& bank, qint64 n, const QString& name, const QString& vorkommen, const QString& namenstag,
                    const QString& text, double jetzt);
// Every name with a name day as stored (not Null), by name day and number: number, name, name day.
struct Namenstag {
    qint64 nummer = 0;
    QString name, namenstag;
};
std::vector<Namenstag> namenstage(db::Database& namen);

// A new address entry n with the list name as given, blank memo and address.
void adresse_anlegen(db::Database& bank, qint64 n, const QString& listenname, double jetzt);
// The addresses whose list name or special field match the engine pattern, by list name and
// number; of the kind (compared as given) when not empty, of the country when the two patterns
// (the country with and without its trailing blank) are not empty.
std::vector<Eintrag> adressen_suchen(db::Database& bank, const QString& muster, const QString& art, const QString& land1,
                                     const QString& land2);
// The kinds or countries as stored, each distinct value once, in order. Throws db::Error.
enum class Adresswert { Art, Land };
std::vector<QString> adresswerte(db::Database& bank, Adresswert spalte);
// The address entry's texts as given.
struct Adressfelder {
    QString listenname, adresse, memo, art, gebiet, land;
};
void adresse_speichern(db::Database& bank, qint64 n, const Adressfelder& f);

// ---- In the family database ----------------------------------------------------------------------

// Copies address n into the family database unless an address of that list name is there: list
// name, memo and address (a Null text as one blank), the moment as creation and change date, no
// mark; one transaction, announced as created.
enum class Adresskopie { Keine, Vorhanden, Kopiert };
Adresskopie adresse_kopieren(db::Database& bank, db::Database& kd, qint64 n, double jetzt);

// The family record of a place or note chain copy (Orte or Notizen): the first one whose name
// equals the text (the database's compare), its larger record (0 when none or missing) and the
// write of it (announced as saved).
std::optional<qint64> kopie_finden(db::Database& kd, Art art, const QString& name);
qint64 kopie_eltern(db::Database& kd, Art art, qint64 f);
void kopie_eltern_setzen(db::Database& kd, Art art, qint64 f, qint64 eltern);

// The picture record of a place copy for the file: the first picture of that file gets the caption
// (announced as saved); without one a new picture record (the folder from ordner(), called only
// then; no date; announced as created). Returns its number.
qint64 ortbild_uebernehmen(db::Database& kd, const QString& datei, const QString& bildtext, qint64 marker, double jetzt,
                           const std::function<QString()>& ordner);
// A new picture record of the folder and file with its list text and caption, no date, announced as
// created; returns its number.
qint64 bild_anlegen(db::Database& kd, const QString& ordner, const QString& datei, const QString& listentext,
                    const QString& bildtext, qint64 marker, double jetzt);

}  // namespace Saetze::Referenzbank
