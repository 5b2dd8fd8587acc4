// The shipped reference databases (places, names, notes, addresses) without a window: the editing
// gate, the search, the entries' defaults, the parent-chain copy into the family database, the
// address copy, the name day's box form and the reading of a column that may fail.
#pragma once

#include "base/saetze/referenzbank.h"

#include "db/db.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Referenzdb {

// A reference table with a name column and (except the addresses) a parent column.
struct Bankart {
    Saetze::Referenzbank::Art art;
    QString tabelle;
    QString namenspalte;
    QString elternspalte;       // "" = none
    QString editierschluessel;  // key of section Editieren in entwicklung.ini
};
const Bankart& Orte();
const Bankart& Namen();
const Bankart& Notizen();
const Bankart& Adressen();

// Editing mode of the shipped data: the key of section Editieren in entwicklung.ini is "1" and the
// main window's Editon is down.
bool Editiermodus(const QString& schluessel, bool editon);
bool Editiermodus(const Bankart& art, bool editon);

// The search pattern: a star on each side (containment); names: the trimmed text with one star
// at its end unless it holds one (prefix). Empty text: "*".
QString Suchmuster(const QString& text, bool praefix);

struct Zeile {
    qint64 nr = 0;
    QString text;
};
// The entries whose name matches the pattern (* and ? as wild cards), ordered by name.
std::vector<Zeile> Liste(db::Database& bank, const Bankart& art, const QString& muster = QStringLiteral("*"));
// The first entry whose name begins with the text, 0 when none (also on any error).
qint64 Erster_Treffer(db::Database& bank, const Bankart& art, const QString& text);

// The notes database of the current language (the file named by text 960) and the address bank:
// only a file of that name in the program folder; "" when there is none.
QString Notizdatenbank_pfad();
QString Adressbank_pfad();
// Opens an existing bank file; nullptr when it cannot be opened.
std::shared_ptr<db::Database> Bank_oeffnen(const QString& pfad);

// A column read with one second try; a column that stays unreadable reads as Null.
db::Value Spalte_lesen(const std::function<db::Value()>& lesen);

// ---- Entries of the reference databases (editing mode) ------------------------------------------

// Adds entry n with its name and the kind's defaults.
void Eintrag_anlegen(db::Database& bank, const Bankart& art, qint64 n, const QString& name);
// Writes the entry's name (nothing when the entry is missing).
void Name_schreiben(db::Database& bank, const Bankart& art, qint64 n, const QString& name);
// Removes the entry; its children become top-level entries. One transaction.
void Eintrag_loeschen(db::Database& bank, const Bankart& art, qint64 n);
// Whether entry n is there.
bool Eintrag_vorhanden(db::Database& bank, const Bankart& art, qint64 n);
// Entry n with the columns of its kind; nullopt when it is missing.
std::optional<Saetze::Referenzbank::Bankeintrag> Eintrag_lesen(db::Database& bank, const Bankart& art, qint64 n);
// The picture file of place n.
void Ortbild_setzen(db::Database& orte, qint64 n, const QString& bildfile);

// The shown entry's texts (the browsers write them in editing mode only; nothing for a missing
// entry). The place keeps only the picture's file name and its caption with one trailing blank.
void Ort_speichern(db::Database& orte, qint64 n, const QString& memo, const QString& bildpfad, const QString& bildtext);
void Name_speichern(db::Database& namen, qint64 n, const QString& name, const QString& vorkommen, const QString& namenstag,
                    const QString& text);
void Notiz_speichern(db::Database& notizen, qint64 n, const QString& memo);

// Name days: stored "mm-dd", the box shows "dd/mm"; an empty box stores "__-__".
QString Namenstag_anzeigen(const QString& gespeichert);
QString Namenstag_speichern(const QString& box);

// ---- Copies into the family database ------------------------------------------------------------

struct Kopie {
    qint64 erster = 0;        // the family number of the chosen entry's copy (0 = nothing copied)
    std::vector<qint64> neu;  // family numbers of the rows created, in chain order
    bool kreis = false;       // the chain of parents ran in a circle; the walk stopped there
};

// The place with its chain of larger places; for each place created, its picture as a Bilder row
// (one row per file). bilderordner is where a picture is searched.
Kopie Ort_kopieren(db::Database& orte, db::Database& kd, qint64 n, const QString& bilderordner, qint64 marker);
// The note with its chain of parent entries.
Kopie Notiz_kopieren(db::Database& notizen, db::Database& kd, qint64 n);
// The name of namen.mdb with its chain of parent names into the open family database (through the
// name copy of the record windows); the family number of the chosen name's copy, 0 when none.
qint64 Name_kopieren(qint64 n);

// ---- Address bank --------------------------------------------------------------------------------

// Addresses whose list name or special field match the pattern, of the kind (compared with the
// trailing blank a save stores) and of the country, when given.
std::vector<Zeile> Adressen_suchen(db::Database& bank, const QString& muster, const QString& art, const QString& land);
// The distinct kinds or countries, trimmed, blank ones left out.
QStringList Adresswerte(db::Database& bank, Saetze::Referenzbank::Adresswert spalte);

// The fields as the window has them: the list name gets one trailing blank, kind and country are
// trimmed and cut to 254 with one blank, the special field trimmed with one blank.
using Adressfelder = Saetze::Referenzbank::Adressfelder;
void Adresse_speichern(db::Database& bank, qint64 n, const Adressfelder& f);

using Adresskopie = Saetze::Referenzbank::Adresskopie;
// Copies address n into the family database unless an address of that list name is there.
Adresskopie Adresse_kopieren(db::Database& bank, db::Database& kd, qint64 n);

}  // namespace Referenzdb
