// Tag texts, the name splitter, the date conversion and the line-break conversions to RTF that
// every part of the import uses.
#pragma once

#include "staging.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Gedcomimport {

// Head of every RTF text the import builds.
extern const QString RtfKopf;

constexpr double KeinDatum = 767011;  // 1 January 4000
extern const QString MaskeKeinDatum;  // "XXX_______"

// The display texts of the GEDCOM tags, from the tag-text file of the importer's folder.
class Tagtexte {
public:
    // Reads the file (code page 1252): one line per tag, "TAG text|rest". False when missing.
    bool laden(const QString& datei);
    void setzen(std::vector<std::pair<QString, QString>> eintraege);
    bool geladen() const { return geladen_; }
    // The text of a tag, "" when it has none: the walk in file order stops at the first tag that
    // is not smaller than the one sought. Safe to call from several threads.
    QString translate(QStringView tag) const;

private:
    std::vector<std::pair<QString, QString>> eintraege_;
    mutable std::shared_mutex sperre_;  // guards the cache
    mutable QHash<QString, QString> gefunden_;
    mutable QHash<quint64, QString> kurzGefunden_;  // by the number of a short ASCII tag as given
    bool geladen_ = false;
};

// Name parts of a person (in/out of the name splitter); a null text means "not found yet".
struct Namensteile {
    QString nachname, geburtsname, vorname, rufname, titel, spitzname;
    // NPFX (a title before the name), SPFX (the surname's prefix), NSFX (a suffix such as "Jr.")
    // and _MARNM (the married name)
    QString vorsatz, nachnamenvorsatz, nachsatz, ehename;
    bool gefunden() const;
    // The surname with its prefix, the given names without the prefix that the name line repeats.
    void vorsaetzeEinsetzen();
};

// Splits the NAME or TITL line at row i and the rows below it into name parts; returns the row of
// the last line handled. The rows below it that give no name part go into uebrig when given.
int namentranslate(const Staging& s, int i, const Tagtexte& tags, Namensteile& teile, std::vector<int>* uebrig = nullptr);

// The name words of a name part: its words between blanks, each without the quotes, commas and
// semicolons at its edges; none empty.
QStringList namenswoerter(const QString& teil);

// A name value "Given /Surname/ rest": given names and surname (the first slash pair); the words
// after it in rest (further slashes taken as blanks), or as the given names when there are none.
void nameZerlegen(const QString& wert, QString& vorname, QString& nachname, QString* rest = nullptr);

// A GEDCOM date as the date model holds it: the from date, the to date of a range ("BET .. AND ..",
// "FROM .. TO ..") and the qualifier word as a user would type it ("vor", "nach", "um" ...).
struct Datumsangabe {
    double von = KeinDatum, bis = KeinDatum;
    QString vonXX = MaskeKeinDatum, bisXX = MaskeKeinDatum;
    QString ca;         // with the to date: "zw." for BET .. AND, "" for FROM .. TO
    QString caEinzeln;  // where only the from date can be stored: "zw." or "ab" for a range
    // false when the columns do not hold the text as written (a phrase, another calendar, a year
    // below the model's, words or marks not read): the text is then kept beside the date
    bool genau = true;
    bool spanne() const { return bisXX != MaskeKeinDatum; }
};
Datumsangabe datumLesen(QStringView txt);

// GEDCOM date text -> qualifier (a word, or unchanged when the text has none), day serial of the
// from date (767011 none) and mask; genau: whether they hold the text as written.
void datumtranslate(QString txt, QString& ca, double& datum, QString& xx, bool* genau = nullptr);

// A text of the file inside an RTF text: backslashes and braces stand as written; a text that
// is RTF itself stands as the text it shows.
QString rtfWert(QString t);
// A text of several lines as one line: each line break a blank.
QString eineZeile(QString t);

// Whether a text of the file is HTML: tags such as <p>, <br> or <b>, or entities such as &uuml;.
bool istHtml(QStringView t);
// HTML as a piece of an RTF text (paragraphs and line breaks as CR LF, bold, italic and underline
// as control words, a link as its text, entities as their characters), or as plain text.
QString htmlRtf(QStringView html);
QString htmlText(QStringView html);
// A value of the file inside an RTF text: as rtfWert, or as htmlRtf when it is HTML.
QString rtfWertOderHtml(const QString& t);

// CR LF and LF -> "} \par \tab {" (header summary) or " \par " (memos).
QString rtfvbcrlftranslate(QString t);
QString rtfvbcrlftranslate2(QString t);

// Plain text as an RTF text (Arial 10), as the rich-text box gives it back; ASCII, so its own UTF-8.
std::string rtfAusText(QStringView text);

// Day serial of a date (days from 30 December 1899) and back.
double tagnummer(int jahr, int monat, int tag);
int jahrVon(double serial);
QString datumText(double serial, const QString& format);  // "yyyy", "MM", "dd" replaced
void datumTextAnhaengen(QString& out, double serial, QStringView format);

// The text of a number in the current language (the satellites' text database).
QString Sprachtext(int nummer);

// Text helpers of the writers.
QString rtrim(QStringView s);

}  // namespace Gedcomimport
