// The name words of the names box as plain functions: the word around a position, the walk that
// numbers the words, re-reading the box into the word table, the kinds of a new word, the check
// states of the kind menu and what choosing an entry does to them, the style a word is drawn with,
// and the completion of a typed word from the name dictionary.
#pragma once

#include "genealogy/listenname.h"

#include "db/db.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ZIVIR1 {

// The word around a position of the text (line breaks count as blanks; positions from 1, 0 taken
// as 1): anfang = the last blank at or before it (0 without one), ende = the first blank at or
// after it (the text's length without one).
void namen_position(const QString& text, int cursorpos, int& anfang, int& ende);

// The places of the text's words in order: (anfang, ende) of namen_position for each.
std::vector<std::pair<int, int>> namen_grenzen(const QString& text);

// The number of the word at the cursor (1 for the first word), 0 behind the last word. When the
// number lies past the table's last row, the table is extended to it and that row filled from the
// text with no kind.
int namen_nummer_ermitteln(const QString& text, int cursorpos, Namenwoerter& tabelle);

// The table of the box's words: a word that stays in its row keeps its row's kinds, a word found in
// another row of the old table (from its own row on, then from the start) takes that row's kinds,
// any other takes wort_neu's; a found row without a kind (made while the word was typed) takes
// wort_neu's when that gives one; every row's place is its number.
Namenwoerter namen_ueberarbeiten_alle(const QString& text, const Namenwoerter& alt,
                                      const std::function<QString(const QString&)>& wort_neu);

// The kinds of a word new in the box: the first letter of its Vorkommen in the family's Namen and
// one blank; else, from the name reference database, the same after kopieren(its Counter) has
// copied it into the family database; else "". A never-used word ("_" first) has no kind.
QString namen_wort_neu(db::Database& kd, db::Database* namenDb, const QString& wort, const std::function<void(qint64)>& kopieren);

// The kind menu: entries 0 to 9 (5 is the separator line) and their letters.
inline constexpr int Namensmenue_eintraege = 10;
using Namensmenue = std::array<bool, Namensmenue_eintraege>;
// The letter of an entry (V N G T D - R P K S), a null character for the separator.
QChar Namensmenue_buchstabe(int eintrag);
// The entries checked for a word's kinds: D and the first of V N G T R P K S it holds.
Namensmenue namen_art_haken(const QString& arten);
// Choosing entry k (not 5): a checked entry other than D is unchecked, the others stay. Otherwise
// the checked entries are cleared up to and with the first one that is not D; then k is checked,
// except D when it was checked before.
Namensmenue namen_art_waehlen(const Namensmenue& haken, int k);
// The kind letters of the checked entries in menu order, then one blank.
QString namenart_speichern(const Namensmenue& haken);
// The kind display: the captions of the checked entries each followed by a blank, text 32300
// when none is checked. text(k) gives the caption of entry k.
QString namen_art_anzeige(const Namensmenue& haken, const std::function<QString(int)>& text);

// One row of the style table Namenfont.
struct Namenfontzeile {
    QString name = QStringLiteral("Arial");
    double groesse = 10;
    bool fett = false, kursiv = false, durchgestrichen = false, unterstrichen = false;
    qint64 farbe = 0;
    bool operator==(const Namenfontzeile&) const = default;
};
using Namenfonts = std::array<Namenfontzeile, 10>;
// The rows 0 to 9 of Namenfont by Counter; a missing row keeps the default above.
Namenfonts Namenfonts_laden(db::Database& ereignisDb);
// Writes style row zeile back into Namenfont (a missing row is added).
void Namenfont_speichern(db::Database& ereignisDb, int zeile, const Namenfontzeile& z);
// The style rows of a word's kinds: the first (N 1, V 0, T 2, D 3) and the second (? 9, G 8, R 7,
// S 6, K 5, P 4), -1 where none applies.
std::pair<int, int> namen_stilzeilen(const QString& arten);
// The look of a word: the second style wins over the first; with neither, row 3 in red (255).
Namenfontzeile namen_formatierung(const QString& arten, const Namenfonts& fonts);

// The first dictionary word that begins with the typed part, "*", "?", "#" and "[" in it taken
// as plain characters; the stored word without its trailing blank and its Vorkommen (" " when
// Null).
struct Namenvorschlag {
    QString wort;
    QString vorkommen;
};
std::optional<Namenvorschlag> Namen_vervollstaendigen(db::Database& kd, const QString& teil);

// A LIKE pattern that matches the text literally.
QString Muster_woertlich(const QString& text);

}  // namespace ZIVIR1
