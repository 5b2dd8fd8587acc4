// GEDCOM lines: the line writer (record line, CONT per line break, CONC cuts), the date text of a
// stored date and its mask, and the small text helpers of the writers.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Gedcomexport {

// Collects the lines of the file (CR LF after each). Values go through wert(); pointer lines and
// fixed lines through zeile().
class Zeilen {
public:
    // One record line with its continuation lines, or nothing when the value holds no text.
    // Line breaks are CR LF, a lone CR or a lone LF; they become CONT lines, long stretches are cut
    // into CONC lines of 101 to 202 characters, never next to a blank, never inside a "@@" or a
    // surrogate pair. "@" is doubled, other control characters but the tab become blanks.
    // Returns whether a line was written.
    bool wert(int ebene, const QString& tag, const QString& wert);
    // A DATE line: as wert(), but the "@" of a calendar escape ("@#DJULIAN@") stays single.
    bool datum(int ebene, const QString& wert);
    // A line as given (level, tag and value already joined), CR LF appended.
    void zeile(const QString& text);
    void zeile(int ebene, const QString& tag);
    // "<level> <tag> @<art><n>@"
    void verweis(int ebene, QLatin1StringView tag, char art, qint64 n);
    // "0 @<art><n>@ <typ>"
    void satzkopf(char art, qint64 n, QLatin1StringView typ);

    const QString& text() const { return text_; }
    QString& text() { return text_; }
    void leeren()
    {
        text_.clear();
        anzahl_ = 0;
    }
    qint64 anzahl() const { return anzahl_; }  // lines written

private:
    void stueck(int ebene, QStringView tag, QStringView s);
    void ebene(int e);
    void zahl(qint64 n);
    QString text_;
    qint64 anzahl_ = 0;
};

// The cut of a stretch longer than 101 characters: the length of its first piece (101..202).
qsizetype schnittstelle(QStringView s);

// GEDCOM date of a day serial by the first three characters of its mask: "05 MAR 1850",
// "MAR 1850", "1850"; empty for an unknown date or any other mask.
QString GEDdatum(double datum, const QString& maske);
// The GEDCOM word of a qualifier: "vor" BEF, "nach" AFT, "gesch." EST, "ber." CAL, "ab" and
// "von" FROM, "bis" TO, "zw." BET; "" for none; ABT for "um", "ca" and every other word.
QString Datumswort(const QString& ca);
// The value of a DATE line: the qualifier's word, then GEDdatum; with a to date that differs,
// "BET .. AND .." ("zw.") or "FROM .. TO ..". Empty when the mask marks the year unknown, the
// date is the no-date value or GEDdatum gives nothing.
QString Datumswert(double datum, const QString& maske, const QString& ca, double bis = 767011,
                   const QString& bisMaske = QString());

// The dual-year form of a DATE value ("21 JAN 1652/53") when a line of an event's text keeps the
// date as it was read, alone or after the date tag's text ("Datum", "Date"), and that date with
// either of its years is the value; the line is then taken out of the text. Otherwise the value.
QString Doppeldatum(const QString& datum, QString& text);

// Whether a text is a GEDCOM 5.5 date value: a date (with a calendar escape, a dual year, B.C.),
// a qualified date, a period, a range, "INT <date> (<text>)" or "(<text>)"; capitals as GEDCOM
// writes them.
bool gueltigesDatum(const QString& t);

// The value of an event's DATE line and the event's text without the line it takes. A line that
// keeps the date as it was read ("Datum <text>" or "Date <text>", not under a citation's "Daten"
// or "Data" line) gives the value when the date columns give none, or when every number they give
// stands in it too; its text goes out as it stands when it is a date value, else as a date phrase
// in parentheses. Otherwise the dual-year form (Doppeldatum) or the columns' value.
QString Ereignisdatum(const QString& datum, QString& text);

// The value of a DATE line for a date text as read: a date value in the capitals GEDCOM writes
// ("FROM 27 OCT 1485" for "FROM 27 Oct 1485"; the text of a phrase in parentheses as it stands),
// anything else as a date phrase in parentheses.
QString Datumszeile(const QString& text);

// A line below one of the person's TITL lines: the title's position in the titles, -1 for the
// titles joined (Titel_verbinden); its tag and value.
struct Titelzeile {
    qsizetype titel = -1;
    QString tag, wert;
    bool operator==(const Titelzeile&) const = default;
};

// The lines below the person's TITL lines, as the import keeps them in the person's text: after
// each line "Titel <title>" (or "Title") naming one of the titles, or all of them joined, the
// lines "Datum <date>" ("Date") and "Ort <place>" ("Place"), blank lines between them passed
// over. Each with its title, tag and value (a date through Datumszeile), in the order of the text;
// the lines taken are taken out of the text.
std::vector<Titelzeile> Titelzeilen(const QStringList& titel, QString& text);

// A type text that is a tag of its own ("_MILT"): an underscore, then capitals, digits or
// underscores, 31 characters at most.
bool eigenerTag(const QString& typ);

// An event's short text without the type that leads it (the import puts the type of an event of
// the general kind there, so that its sentences name it): "" when it is the type alone.
QString ohneTyp(const QString& kurz, const QString& typ);

// A name word of a person, as the names box keeps it: the word and its kind letters.
struct Namenswort {
    QString wort, art;
    int stellung = 0;
};

// A name of a person beside the one of the NAME line: its value and the TYPE it goes out with.
struct Weiterer_Name {
    QString wert, typ;
    bool operator==(const Weiterer_Name&) const = default;
};

// The names that name words of other kinds give, in word order: a birth name (G) "birth", a word
// kept out of the given names alone (D) "married", a nickname or pet name (S, K) "aka".
// Neighbouring words of the same kind letters make one name, but for married names, of which each
// word is one (its parts joined by "_", as the names box keeps them); a birth or married name goes out
// with the given names (vornamen + " /" + words + "/"), the others alone. Words other than married
// names that the NAME line holds already (vornamen, nachnamen) are passed over. A name suffix (a D
// word with Z, or a D word Jr., Sen., III, ...) goes to suffix instead, joined by blanks.
std::vector<Weiterer_Name> weitereNamen(const QString& vornamen, const QString& nachnamen, const std::vector<Namenswort>& woerter,
                                        QString* suffix = nullptr);

// The value of a NAME line: "given /surname/", the blank left out without given names.
QString Namenswert(const QString& vornamen, const QString& nachnamen);

// A name as the user typed it with the markers of the name model taken out (each pair of before and
// after texts; empty ones are passed over). rufname, when given, gets the first text the call-name
// markers enclose, "" when there is none.
QString ohneNamensmarken(const QString& name, const QStringList& marken, QString* rufname = nullptr,
                         const QString& rufVor = QString(), const QString& rufNach = QString());

// Titles joined by " / ", "_" turned into a blank.
QString Titel_verbinden(const QStringList& titel);

// List name for the progress line: "__." removed, the dagger as "+", runs of blanks as one.
QString listnamekorrektur(const QString& text);

}  // namespace Gedcomexport
