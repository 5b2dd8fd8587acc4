// The glossary's database: its tables, the phonetic code, the search of the term lists, reading a
// term with its links and sources, saving, new and delete, the sources, the safety copy. Every
// statement binds its values; texts compare as the engine does (case ignored, umlauts included).
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Bibliothek {

// The category letters in the order of the editor's boxes; the page's text of box i is 2250 + i.
inline constexpr char16_t Kategorien[] = u"BFLVUWAJMKT";
inline constexpr int Kategorienzahl = 11;
inline constexpr int Kategorietext = 2250;
// Box index of the category without a text on the page ("W").
inline constexpr int Kategorie_ohne_Text = 5;
// The letters of the search menu's items 1 to 11.
inline constexpr char16_t Menuebuchstaben[] = u"AUBFJKMLTVW";

// The phonetic code of a name: one code per blank-separated piece, joined by single blanks, one
// trailing blank; an empty name gives a single blank.
QString begriff_soundex(const QString& name);

// Creates the four tables and their indexes in an empty database.
void schema_anlegen(db::Database& d);

// One term as the program works with it; the explanation in the clear (RTF, or plain text for a
// term of the import).
struct Begriff {
    qint64 counter = 0;
    QString namen;
    QString soundex;
    QString erlaeuterung;
    QString vorkommen;  // category letters; empty when never set
    bool hauptbegriff = false;
    bool nochbearbeiten = false;
};
std::optional<Begriff> begriff_lesen(db::Database& d, qint64 counter);

// A line of a list: the row's number and the text shown.
struct Zeile {
    qint64 counter = 0;
    QString text;
};

// The switches of a search.
struct Suche {
    QString text;          // trimmed before use; "*" and "?" are wildcards
    bool soundex = false;  // search the phonetic code of the text instead of the name
    bool nur_nochbearbeiten = false;
    QString kategorie;         // one category letter, empty for all
    qint64 ohne = 0;           // a term left out (the picker's shown term), 0 for none
    bool nach_nummer = false;  // every term in number order, the other switches unused
};
// The terms the search finds, in name order (number order with nach_nummer).
std::vector<Zeile> suchen(db::Database& d, const Suche& s);
// Every term in name order (the filter reset).
std::vector<Zeile> alle_begriffe(db::Database& d);

// A linked term: the other side of a see-also link.
struct Verweis {
    qint64 counter = 0;
    QString namen;
    bool hauptbegriff = false;
    QString vorkommen;
};
// The term's links to existing terms, in name order (case ignored); links to missing terms are
// skipped.
std::vector<Verweis> verweise(db::Database& d, qint64 counter);

struct Quelle {
    qint64 counter = 0;
    QString titel;
    QString text;
};
// The term's existing sources in the order of their links.
std::vector<Quelle> quellen_des_begriffs(db::Database& d, qint64 counter);
// Every source by title.
std::vector<Quelle> alle_quellen(db::Database& d);

// The editor's checked category boxes as stored: a blank followed by their letters in box order.
QString vorkommen_aus_boxen(const bool (&an)[Kategorienzahl]);

// What the editors hand to the save.
struct Bearbeitung {
    qint64 counter = 0;
    QString namen;         // trimmed by the save; empty becomes a single blank
    QString erlaeuterung;  // clear RTF
    QString vorkommen;
    bool hauptbegriff = false;
    bool nochbearbeiten = false;
    std::vector<qint64> verweise;  // linked terms
    std::vector<qint64> quellen;   // linked sources
};
// Called between the writes with the step's name; a test throws from it.
using Pruefpunkt = std::function<void(const char*)>;
// Writes the term's row and rewrites its links (its own number in Begriff1) and sources in one
// transaction. False when the term is not there (nothing written); a failure rolls everything
// back and is thrown (db::Error). Returns the name as stored through `name`.
bool speichern(db::Database& d, const Bearbeitung& b, QString* name = nullptr, const Pruefpunkt& pruef = {});

// A new term with the lowest free number, a single blank as name and explanation; its number.
qint64 neuer_begriff(db::Database& d);
// Deletes the term with its links and source links in one transaction; false when it is not there.
bool loeschen(db::Database& d, qint64 counter);

// Sources of the source window.
qint64 neue_quelle(db::Database& d);  // "Quelle?" with a single blank as text
void quelle_speichern(db::Database& d, const Quelle& q);
void quelle_loeschen(db::Database& d, qint64 counter);  // the terms' links to it stay

// Plain text as the explanation's rich text (Arial 12, bold, centred); characters outside code
// page 1252 are written as Unicode escapes, so the result stays inside it.
QString rtf_aus_text(const QString& text);
// An explanation inside code page 1252, as the scrambler stores it: other characters of a rich
// text become Unicode escapes, a plain text with such characters becomes rich text.
QString in_codepage(const QString& erlaeuterung);
// The plain text of an explanation (RTF or plain).
QString klartext(const QString& erlaeuterung);

// The safety copy: the database copied through the engine under a temporary name, then put in
// place of the old copy; the old copy stays when the copy fails (thrown as db::Error).
void sicherungskopie(const QString& datenbank, const QString& kopie);

}  // namespace Bibliothek
