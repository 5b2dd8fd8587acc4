// Genealogical dates: a day serial, a ten-character mask of the unknown parts and a qualifier.
// The codec between the text of a date entry box ("dd-mm-yyyy", "_" where empty) and the stored
// values, the display form, the sortable date text of list texts, weekday and age.
// Years are always written with four digits.
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace ZIVIR1 {

// Day serial of 01-01-4000: no date or an open end; sorts after every real date.
inline constexpr qint64 Datum_unbekannt = 767011;
// A stored day serial that names no date: 0 (never set) or 01-01-4000 and after.
inline bool kein_Datum(double serial)
{
    return serial == 0 || serial >= double(Datum_unbekannt);
}
// Day serial of 01-01-0200: the lowest accepted date and the open start of date filters.
inline constexpr qint64 Datum_Untergrenze = -620910;

// Masks of the _XX columns.
inline const QString Maske_voll = QStringLiteral("__________");
inline const QString Maske_ohne_Tag = QStringLiteral("X_________");
inline const QString Maske_nur_Jahr = QStringLiteral("XX________");
inline const QString Maske_unbekannt = QStringLiteral("XXX_______");

// Day serial (days from 30 December 1899) and calendar date, proleptic Gregorian. A serial that is
// not a number or lies beyond Serial_Grenze days either way gives an invalid date.
inline constexpr qint64 Serial_Grenze = 1000000000;
qint64 Serial_aus_Datum(const QDate& datum);
QDate Datum_aus_Serial(double serial);

// A date text of day, month and year separated by "-", "." or "/" (digits only, four-digit or
// shorter year read as written, never shifted into a century). Invalid date: nullopt.
std::optional<QDate> Datum_lesen(const QString& text);

// "dd-mm-yyyy" (trenner "-") or "dd.mm.yyyy" of a day serial, always with four year digits.
QString Datumtext(double serial, QChar trenner = u'.');

// The codec. With an empty mask the text is an entry: it comes back normalised and the mask comes
// back as the entry's mask. With a mask the text is a stored date and the mask is applied to it.
// Result: the date text in the first ten characters, then blanks and the day serial; an invalid
// entry gives ten blanks and "767011".
QString Datum_pruefen(QString& text, QString& maske);
// The day serial of a codec result (the number from its eleventh character on).
qint64 Datum_serial(const QString& ergebnis);
// A date box's text as the codec reads it: the day serial and mask; nullopt when it cannot be read
// (an empty box reads as no date, 767011).
std::optional<std::pair<qint64, QString>> Datumsbox_lesen(const QString& box);

// What a typed date says is wrong; Keiner for a date the columns can hold.
enum class Datumsfehler {
    Keiner,
    Unlesbar,         // no date of day, month and year, month and year, or year
    Jahr_fehlt,       // a day or month without a year
    Monat_ungueltig,  // a month outside 1 to 12
    Tag_ungueltig,    // a day the month does not have
    Jahr_zu_frueh,    // before the year 200
    Jahr_zu_spaet,    // after the year 3999
    Doppeljahr,       // "1637/1638": two years for one date
    Vor_Christus,     // a date before Christ
};

// A date as the user types it into a date box: "12.05.1855", "05-1855", "1850", "ABT 1850",
// "ca. 1850", "um 10 JAN 1850" or the box's own "__-__-1850". A word before the date is its
// qualifier (the GEDCOM words ABT, BEF, AFT, EST, CAL as the import keeps them: "um", "vor",
// "nach", "gesch.", "ber."; any other word as typed). Month names (German or English, their
// first three letters at least) stand for the month's number.
struct Getipptes_Datum {
    Datumsfehler fehler = Datumsfehler::Keiner;
    QString box = QStringLiteral("__-__-____");  // "dd-mm-yyyy", "__" for an unknown day or month
    qint64 serial = Datum_unbekannt;
    QString maske = Maske_unbekannt;
    std::optional<QString> wort;                  // the qualifier typed with the date, trimmed; nullopt for none
    int tag = 0, monat = 0, jahr = 0, jahr2 = 0;  // the numbers read (jahr2: the second of a dual year)
    QString getippt;                              // the text as typed, trimmed
    bool gueltig() const { return fehler == Datumsfehler::Keiner; }
};
Getipptes_Datum Datum_eingeben(const QString& getippt);

// The month a whole German or English month name names ("Dezember", "march", "Jänner"); 0 for
// any other word.
int Monat_aus_namen(const QString& wort);
// The message that says what is wrong with the entry (texts 32400-32421); empty for a valid one.
QString Datumsfehler_meldung(const Getipptes_Datum& e);

// The first and the last day a stored date may mean: the day itself, the month of an unknown day,
// the year of an unknown day and month; nullopt for no date.
std::optional<std::pair<QDate, QDate>> Datumsspanne(double serial, const QString& maske);

// Display text of a stored date "dd-mm-yyyy" or "dd.mm.yyyy": "__" for an unknown day or month,
// empty for 01-01-4000 or an unknown year.
QString Datum_maskieren(const QString& datumtext, const QString& maske);
// The display text of a stored date given as day serial and mask.
QString Datum_anzeigen(double serial, const QString& maske);

// Drops every "__." and "__-": "__.06.1870" -> "06.1870", "__.__.1870" -> "1870".
QString Datumluecken_entfernen(const QString& text);

// A date text as a person reads it: its qualifier (trimmed) and a blank in front ("um 1850",
// "vor 12-03-1921"); a blank date text gives "" and drops the qualifier.
QString Datum_mit_Qualifier(const QString& datumtext, const QString& ca);
// A stored date as a person reads it: "dd-mm-yyyy" (trenner "-", the form of the date boxes) or
// "dd.mm.yyyy", an unknown day or month left out (kept as "__" without luecken_weg), the qualifier
// in front; "" for no date (0, 01-01-4000 and after, not a number) or an unknown year.
QString Datum_zeigen(double serial, const QString& maske, const QString& ca, QChar trenner = u'-', bool luecken_weg = true);

// Weekday number 1 (Sunday) to 7 (Saturday); 0 for no date or a date in the year 4000.
int Wochentag_nummer(const QString& datumtext);
// Weekday name: text 1500 + weekday number; empty where Wochentag_nummer gives 0.
QString Wochentag_holen(const QString& datumtext);

// Completed years from the first to the second date ("dd.mm.yyyy"); an empty second text means
// today; 0 when the first is no date or the span is negative.
qint16 Alter_berechnen(const QString& von, const QString& bis);

// Sortable date text: year, then "-" month when known, then "-" day when known, padded to ten
// characters; ten blanks when the year is unknown.
QString Sortierdatum(double serial, const QString& maske);
// Head of a list text: the sortable date text, then "~" when the qualifier is not blank, else " ".
QString Listendatum(double serial, const QString& maske, const QString& ca);

// Qualifier column value: trimmed, padded with blanks to six characters and cut to six.
QString Qualifier(const QString& wort);

}  // namespace ZIVIR1
