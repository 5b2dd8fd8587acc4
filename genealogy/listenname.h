// A person's list name (Daten.listname) and the name columns stored beside it, built from the
// person's name words with their kinds, the name markers and widths of the Version row and the
// birth and death dates; the rebuild of every person's list name; the list text of a person's own
// birth or death event; and the quick list name of the quick event entry.
#pragma once

#include "base/saetze/personenwerte.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace ZIVIR1 {

// One name word of a person: the word, its kind letters (V N G T D R P K S ?, then one blank; a
// single blank without kind) and its place (Stellung, 1 and up; 0 for the empty row 0).
struct Namenwort {
    QString wort;
    QString arten = QStringLiteral(" ");
    int stellung = 0;
    bool operator==(const Namenwort&) const = default;
};
// Row 0 is always the empty row; rows 1 to n are the words in their order.
using Namenwoerter = std::vector<Namenwort>;
Namenwoerter Namenwoerter_leer();

// The name markers (blanks around them removed) and the column widths of the Version row.
// Widths of 0 or less count as 20 (given names) and 30 (surnames).
struct Namensmarken {
    QString rufvor = QStringLiteral("°"), rufnach = QStringLiteral("°");
    QString titelvor = QStringLiteral("["), titelnach = QStringLiteral("]");
    QString geburtvor = QStringLiteral("{"), geburtnach = QStringLiteral("}");
    int vornamen_laenge = 20;
    int nachnamen_laenge = 30;
};
// Read from the first row of Version; a missing row gives the defaults, a Null marker none.
Namensmarken Namensmarken_laden(db::Database& kd);

// [Ansicht] ohneNamen of programm.ini (default "N.N.").
QString ohneNamen_lesen();
// The name shown for a person: name itself, or that text (trimmed) when name is empty.
QString benannt(const QString& name);

// The dates of the list name's date blocks.
struct Lebensdaten {
    double geburt = 767011;
    QString geburt_xx = QStringLiteral("XXX_______");
    QString ca1;
    double tod = 767011;
    QString tod_xx = QStringLiteral("XXX_______");
    QString ca2;
};

// What the list name is built with besides the list name itself.
struct Listenname {
    QString listname;
    QString vornamen;     // given names with the call-name markers, underscores as blanks
    QString nachnamen;    // surnames
    QString geburtsname;  // birth names in their markers, followed by one blank; "" without
    QString titel;        // titles in their markers
    QString svornamen;    // plain given names (for the phonetic code)
    QString snachnamen;   // plain surnames and birth names
};

// The list name. Line breaks in the words from the first surname on are turned into blanks in
// the table itself. ohneNamen stands for the surname of a person without any name.
Listenname listtextermitteln(Namenwoerter& woerter, const Namensmarken& marken, const Lebensdaten& daten,
                             const QString& ohneNamen);

// The seven stored columns: as the save writes them (neubau = false) or as the rebuild of all
// persons does (given names and surnames followed by one more blank).
using Namensspalten = Saetze::Personen::Namensspalten;
Namensspalten Namensspalten_bilden(const Listenname& l, bool neubau);

// A person's name words in Stellung order; rows whose word is missing in Namen are passed over.
Namenwoerter Namenwoerter_laden(db::Database& kd, qint64 person);

// Rebuilds list name, name columns and phonetic codes of every person in one transaction (geaendert
// stays; a row that already holds the new values is not written). fortschritt, when given, is called after each person with its
// number in the run (from 1), the count and the new list name. Returns the count of persons rewritten. Throws db::Error.
int listennamenueberarbeiten(db::Database& kd, const QString& ohneNamen,
                             const std::function<void(int, int, const QString&)>& fortschritt = {});

// The list text of a person's own birth or death event: the sortable from date with its circa
// mark, "| ", the kind's name in 12 characters, " | ", given names, surnames, the short text and
// " in " with the place when there is one; at most 254 characters. aktualisiert = true drops the
// trailing blanks (an existing event being updated).
QString Lebensereignis_listentext(double datum_von, const QString& maske, const QString& ca, const QString& artname,
                                  const QString& vornamen, const QString& nachnamen, const QString& kurztext, const QString& ort,
                                  bool aktualisiert);

// The quick list name of the quick event entry: surname in 20, given names in 30 characters, "*"
// and the birth date with its circa mark in 12, one blank, "+" and the death date in 10; an
// unknown day or month stays blank.
QString Schnelllistenname(const QString& nnamen, const QString& vnamen, double geburt, const QString& geburt_xx,
                          const QString& ca1, double tod, const QString& tod_xx, const QString& ca2);

// The quick data sheet's list name, in its parts. The name block (50 characters): surnames (N
// without G, T, D), birth names (N and G) in their markers and titles (T) in theirs, cut to 29,
// then the given names as typed, cut to 19; without surnames and birth names the given names and
// the titles in 49. No "N.N.", no call-name markers, widths fixed.
QString Schnellnamenblock(const Namenwoerter& woerter, const QString& vornamen, const Namensmarken& marken);
// A date block: the mark, the date "dd-mm-yyyy" with "__" for an unknown day or month, then "~"
// when ca is not blank, else a blank; `leer` blanks when the year is unknown.
QString Schnelldatumsblock(qint64 tag, const QString& maske, const QString& ca, QChar zeichen, int leer);

}  // namespace ZIVIR1
