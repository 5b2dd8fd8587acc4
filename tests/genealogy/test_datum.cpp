/*
 * Pins down how dates are coded, checked, shown and sorted, mostly with tables of cases run
 * through the ZIVIR1 routines. A date lives as a day number plus a ten-character mask whose
 * leading X marks tell which parts are missing: one for the day, two for day and month, three for
 * the whole date. Typed text is turned into that pair, and the pair back into text for boxes,
 * lists and charts. The tests use plain TEST without the Familie fixture, so they need no family
 * database; fixture.h is still included here.
 */
#include "genealogy/datum.h"

#include "base/sprachemodul.h"

#include "fixture.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace ZIVIR1;

namespace {

// Takes year, month, day. Many expected numbers below come from this helper, so the literal values
// in SerialBounds are what anchor them.
qint64 serial(int j, int m, int t)
{
    return Serial_aus_Datum(QDate(j, m, t));
}

}  // namespace

TEST(Datum, SerialBounds)
{
    // Day 0 is 30 December 1899, which makes 1 January 1900 day 2. Earlier dates have negative
    // numbers, down to -620910 for 1 January 200.
    EXPECT_EQ(serial(1899, 12, 30), 0);
    EXPECT_EQ(serial(1900, 1, 1), 2);
    // The first day of the year 4000 doubles as the mark for an unknown date, so it cannot be
    // stored as a real one.
    EXPECT_EQ(serial(4000, 1, 1), Datum_unbekannt);
    EXPECT_EQ(serial(200, 1, 1), Datum_Untergrenze);
    EXPECT_EQ(Datum_aus_Serial(-620910.0), QDate(200, 1, 1));
    // The year is padded to four digits, so the text keeps its ten characters.
    EXPECT_EQ(Datumtext(double(serial(800, 3, 9)), u'-'), QStringLiteral("09-03-0800"));
}

// A stored day number of any size gives a date or no date, never a wrapped one.
TEST(Datum, SerialOfAnySize)
{
    // Fractions round down, not towards zero: 2.9 is day 2, but -0.5 is day -1, 29 December 1899.
    // The day before 1 January of year 1 falls in year -1, as QDate has no year 0. Serial_Grenze
    // is the last number that gives a date. 9223372036854775808 is one more than a qint64 holds,
    // so it must be refused before any conversion to an integer, as must infinity and NaN.
    const struct {
        double serial;
        QDate datum;  // invalid: no date
    } faelle[] = {
        {0, QDate(1899, 12, 30)},
        {767011, QDate(4000, 1, 1)},
        {-693593, QDate(1, 1, 1)},
        {-693594, QDate(-1, 12, 31)},
        {2.9, QDate(1900, 1, 1)},
        {-0.5, QDate(1899, 12, 29)},
        {double(Serial_Grenze), QDate::fromJulianDay(Serial_Grenze + 2415019)},
        {double(Serial_Grenze) + 1, QDate()},
        {1e300, QDate()},
        {-1e300, QDate()},
        {9223372036854775808.0, QDate()},
        {std::numeric_limits<double>::infinity(), QDate()},
        {std::nan(""), QDate()},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Datum_aus_Serial(f.serial), f.datum) << f.serial;
    }
}

// With an empty mask Datum_pruefen encodes: missing parts become 01 and are noted in the mask.
// "__-06-1870" turns into "01-06-1870" with "X_________" and the number of 1 June 1870. A
// three-digit year with a trailing gap, "800_", is read as 0800.
TEST(Datum, Encoding)
{
    struct Fall {
        const char* eingabe;
        const char* text;  // normalised entry text
        const char* maske;
        qint64 serial;
    };
    const Fall faelle[] = {
        {"__-__-____", "01-01-4000", "XXX_______", Datum_unbekannt},
        {"__-__-1870", "01-01-1870", "XX________", serial(1870, 1, 1)},
        {"__-06-1870", "01-06-1870", "X_________", serial(1870, 6, 1)},
        {"15-06-1870", "15-06-1870", "__________", serial(1870, 6, 15)},
        {"15.06.1870", "15-06-1870", "__________", serial(1870, 6, 15)},
        {"01-01-0800", "01-01-0800", "__________", serial(800, 1, 1)},
        {"__-__-800_", "01-01-0800", "XX________", serial(800, 1, 1)},
        {"01-01-0200", "01-01-0200", "__________", Datum_Untergrenze},
        {"29-02-2000", "29-02-2000", "__________", serial(2000, 2, 29)},
        {"15-06-2070", "15-06-2070", "__________", serial(2070, 6, 15)},
    };
    for (const Fall& f : faelle) {
        // The mask must start empty in each round; a filled one would make the call decode
        // instead, as the Decoding test shows.
        QString text = QString::fromUtf8(f.eingabe), maske;
        const QString r = Datum_pruefen(text, maske);
        SCOPED_TRACE(f.eingabe);
        // The result is a fixed-width string with the normalised text in its first ten characters.
        // The text argument is rewritten in place to the same form.
        EXPECT_EQ(r.left(10), QString::fromUtf8(f.text));
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        EXPECT_EQ(maske, QString::fromUtf8(f.maske));
        EXPECT_EQ(Datum_serial(r), f.serial);
        EXPECT_EQ(r.mid(10, 9), QString(9, u' '));
    }
}

// Gaps may only run from the left, because the mask knows no other pattern; so a day without a
// month is refused, and so is a month without a year. 1900 was no leap year, hence no 29 February.
TEST(Datum, InvalidEntries)
{
    // Impossible days, years outside 200-4000, a two-digit year (never shifted into a century),
    // incomplete parts.
    for (const char* e : {"31-02-1870", "29-02-1900", "15-06-0150", "15-06-4001", "15-06-70__", "15-06-70", "15-__-1870",
                          "__-__-18__", "__-06-____", "1x-06-1870", "15-13-1870"}) {
        QString text = QString::fromUtf8(e), maske;
        SCOPED_TRACE(e);
        const QString r = Datum_pruefen(text, maske);
        // A refused entry yields the same number as an empty one, so Datum_serial alone cannot
        // tell them apart. The ten leading blanks do: "__-__-____" gives "01-01-4000" in that
        // place.
        EXPECT_EQ(r, QString(10, u' ') + QStringLiteral("767011"));
        EXPECT_EQ(Datum_serial(r), Datum_unbekannt);
    }
}

// With a filled mask Datum_pruefen works the other way and blots out the masked parts. The number
// follows the mask and not the text: 15 June 1870 with "X_________" counts as 1 June.
TEST(Datum, Decoding)
{
    struct Fall {
        const char* text;
        const char* maske;
        const char* anzeige;
        qint64 serial;
    };
    const Fall faelle[] = {
        {"15-06-1870", "X_________", "__-06-1870", serial(1870, 6, 1)},
        {"15-06-1870", "XX________", "__-__-1870", serial(1870, 1, 1)},
        {"15-06-1870", "XXX_______", "__-__-____", Datum_unbekannt},
        {"15-06-1870", "__________", "15-06-1870", serial(1870, 6, 15)},
        {"15.06.0800", "__________", "15-06-0800", serial(800, 6, 15)},
    };
    for (const Fall& f : faelle) {
        QString text = QString::fromUtf8(f.text), maske = QString::fromUtf8(f.maske);
        SCOPED_TRACE(f.text);
        const QString r = Datum_pruefen(text, maske);
        EXPECT_EQ(r.left(10), QString::fromUtf8(f.anzeige));
        EXPECT_EQ(r.mid(10, 10), QString(10, u' '));
        EXPECT_EQ(Datum_serial(r), f.serial);
        EXPECT_EQ(text, QString::fromUtf8(f.anzeige));
        EXPECT_EQ(maske, QString::fromUtf8(f.maske));  // the mask is left as given
    }
}

// Keeps just the number and the mask between the two calls, as a database row does. "__-06-1870"
// becomes 1 June 1870, is written out as "01-06-1870", and gets its gap back from the mask.
TEST(Datum, RoundTripOfEveryMask)
{
    for (const char* e : {"__-__-____", "__-__-1870", "__-06-1870", "15-06-1870", "03-11-0212"}) {
        QString text = QString::fromUtf8(e), maske;
        const qint64 s = Datum_serial(Datum_pruefen(text, maske));
        QString gespeichert = Datumtext(double(s), u'-');
        // The return value is not needed, since the call rewrites gespeichert in place. The mask
        // filled by the first call makes this one decode.
        Datum_pruefen(gespeichert, maske);
        EXPECT_EQ(gespeichert, QString::fromUtf8(e).replace(u'.', u'-'));
    }
}

// Unlike Datum_pruefen, Datum_maskieren keeps the separator it is given and returns empty text for
// an unknown date, whether the mask or the year 4000 says so. Removing the gaps then takes the
// separator along with them: "__.06.1870" leaves "06.1870".
TEST(Datum, DisplayFormAndGaps)
{
    struct Fall {
        const char* text;
        const char* maske;
        const char* anzeige;
        const char* ohne_luecken;
    };
    const Fall faelle[] = {
        {"15.06.1870", "X_________", "__.06.1870", "06.1870"},
        {"15.06.1870", "XX________", "__.__.1870", "1870"},
        {"15.06.1870", "__________", "15.06.1870", "15.06.1870"},
        {"15-06-1870", "X_________", "__-06-1870", "06-1870"},
        {"15.06.1870", "XXX_______", "", ""},
        {"01.01.4000", "__________", "", ""},
        {"01.01.0800", "__________", "01.01.0800", "01.01.0800"},
        // A two-digit year is never turned into a 19xx year.
        {"15.06.70", "__________", "15.06.70", "15.06.70"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString a = Datum_maskieren(QString::fromUtf8(f.text), QString::fromUtf8(f.maske));
        EXPECT_EQ(a, QString::fromUtf8(f.anzeige));
        EXPECT_EQ(Datumluecken_entfernen(a), QString::fromUtf8(f.ohne_luecken));
    }
    EXPECT_EQ(Datum_anzeigen(double(serial(1870, 6, 15)), QStringLiteral("X_________")), QStringLiteral("__.06.1870"));
    EXPECT_EQ(Datum_anzeigen(double(serial(2024, 6, 15)), Maske_voll), QStringLiteral("15.06.2024"));
}

// Days count from 1 for Sunday to 7 for Saturday. 0 means no weekday, be it for the unknown date,
// an impossible day or text that is no date.
TEST(Datum, Weekday)
{
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("15.06.1870")), 4);  // Wednesday
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("01.01.2023")), 1);  // Sunday
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("07.01.2023")), 7);  // Saturday
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("01.01.4000")), 0);
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("31.02.1870")), 0);
    EXPECT_EQ(Wochentag_nummer(QStringLiteral("kein Datum")), 0);
    // Compared with the lookup of the same text number and not with a literal, so the test does
    // not depend on which language texts are loaded.
    EXPECT_EQ(Wochentag_holen(QStringLiteral("15.06.1870")), Sprachemodul::Text_holen(1504));
    EXPECT_EQ(Wochentag_holen(QStringLiteral("01.01.4000")), QString());
}

// Counts completed years: 29 on the day before the thirtieth birthday, 30 on the day itself. Dates
// in the wrong order and impossible dates give 0, which a caller cannot tell from an age below one
// year.
TEST(Datum, Age)
{
    EXPECT_EQ(Alter_berechnen(QStringLiteral("15.06.1870"), QStringLiteral("14.06.1900")), 29);
    EXPECT_EQ(Alter_berechnen(QStringLiteral("15.06.1870"), QStringLiteral("15.06.1900")), 30);
    EXPECT_EQ(Alter_berechnen(QStringLiteral("15.06.1900"), QStringLiteral("15.06.1870")), 0);
    EXPECT_EQ(Alter_berechnen(QStringLiteral("31.02.1870"), QStringLiteral("15.06.1900")), 0);
    EXPECT_EQ(Alter_berechnen(QStringLiteral("15.06.0850"), QStringLiteral("15.06.1850")), 1000);
    // An empty second date stands for today, so the birth date is worked out from the current day
    // to keep the result at 20 whenever the test runs.
    const QDate heute = QDate::currentDate();
    const QString vor20 = heute.addYears(-20).toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Alter_berechnen(vor20, QString()), 20);
}

// The text keeps ten characters, with blanks for the missing parts. A blank sorts before "-" and
// digits, so a bare 1870 comes before 1870-06-05, and zero-padded years keep 0812 ahead of 1870.
TEST(Datum, SortableText)
{
    const double d = double(serial(1870, 6, 5));
    EXPECT_EQ(Sortierdatum(d, Maske_voll), QStringLiteral("1870-06-05"));
    EXPECT_EQ(Sortierdatum(d, Maske_ohne_Tag), QStringLiteral("1870-06   "));
    EXPECT_EQ(Sortierdatum(d, Maske_nur_Jahr), QStringLiteral("1870      "));
    EXPECT_EQ(Sortierdatum(d, Maske_unbekannt), QString(10, u' '));
    EXPECT_EQ(Sortierdatum(double(Datum_unbekannt), Maske_voll), QString(10, u' '));
    EXPECT_EQ(Sortierdatum(double(serial(812, 1, 2)), Maske_voll), QStringLiteral("0812-01-02"));
    // Ordering the texts orders the dates; a qualifier adds "~".
    EXPECT_LT(Sortierdatum(double(serial(812, 1, 2)), Maske_voll), Sortierdatum(d, Maske_nur_Jahr));
    // An eleventh character is added with or without a qualifier, so the list column keeps its
    // width.
    EXPECT_EQ(Listendatum(d, Maske_voll, QStringLiteral("ca    ")), QStringLiteral("1870-06-05~"));
    EXPECT_EQ(Listendatum(d, Maske_voll, QString(6, u' ')), QStringLiteral("1870-06-05 "));
    // Qualifiers are trimmed, then padded or cut to six characters, the width in which they are
    // stored.
    EXPECT_EQ(Qualifier(QStringLiteral("  ca ")), QStringLiteral("ca    "));
    EXPECT_EQ(Qualifier(QStringLiteral("zwischen")), QStringLiteral("zwisch"));
    EXPECT_EQ(Qualifier(QString()), QString(6, u' '));
}

// A stored date as a person reads it: the qualifier in front, the form of the date boxes (or the
// charts' "dd.mm.yyyy"), nothing for a date that names no day, month or year.
TEST(Datum, ShownWithItsQualifier)
{
    const double d = double(serial(1921, 3, 12));
    // The qualifier is trimmed before it is put in front. luecken_weg decides whether gaps vanish
    // ("um 1921") or stay ("um __.__.1921"). Number 0 shows nothing here, although
    // Datum_aus_Serial turns it into 30 December 1899.
    const struct {
        double serial;
        QString maske, ca;
        QChar trenner;
        bool luecken_weg;
        const char* gezeigt;
    } faelle[] = {
        {d, Maske_voll, QString(6, u' '), u'-', true, "12-03-1921"},
        {d, Maske_nur_Jahr, QStringLiteral("um    "), u'-', true, "um 1921"},
        {d, Maske_ohne_Tag, QStringLiteral("vor"), u'-', true, "vor 03-1921"},
        {d, Maske_ohne_Tag, QStringLiteral(" ca. "), u'.', true, "ca. 03.1921"},
        {d, Maske_nur_Jahr, QStringLiteral("um"), u'.', false, "um __.__.1921"},
        {double(serial(812, 1, 2)), Maske_voll, QString(), u'-', true, "02-01-0812"},
        {d + 0.75, Maske_voll, QString(), u'.', true, "12.03.1921"},  // a time of day is no other day
        {d, Maske_unbekannt, QStringLiteral("um"), u'-', true, ""},   // the year unknown: no qualifier alone
        {double(Datum_unbekannt), Maske_voll, QStringLiteral("um"), u'-', true, ""},
        {0, Maske_voll, QStringLiteral("um"), u'-', true, ""},
        {std::nan(""), Maske_voll, QString(), u'-', true, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Datum_zeigen(f.serial, f.maske, f.ca, f.trenner, f.luecken_weg), QString::fromUtf8(f.gezeigt)) << f.gezeigt;
    // What a date box reads is what the person reads back.
    for (const char* getippt : {"ABT 1850", "um 05.1855", "ca. 12.05.1855"}) {
        // Runs typed text through storage form and back. ABT is stored as the German "um", so the
        // expected text has it swapped; an entry without a word would pass an empty qualifier.
        const Getipptes_Datum e = Datum_eingeben(QString::fromUtf8(getippt));
        ASSERT_TRUE(e.gueltig()) << getippt;
        EXPECT_EQ(Datum_zeigen(double(e.serial), e.maske, Qualifier(e.wort.value_or(QString())), u'.'),
                  QString::fromUtf8(getippt).replace(QLatin1String("ABT"), QLatin1String("um")))
            << getippt;
    }
}

// A date as typed: the box form, mask and qualifier it is stored with, or what is wrong with it.
// Shapes of the box itself, of GEDCOM files and of hand-written entries.
TEST(Datum, TypedEntries)
{
    using F = Datumsfehler;
    // Day comes before month, so 1.2.1855 is 1 February. An empty wort means that no qualifier was
    // typed, and rows with an error leave box and mask null. A short year is taken as written: 85
    // lies below the lowest year and is too early, not 1885. 1 January 4000 is too late, as that
    // day marks the unknown date.
    struct Fall {
        const char* getippt;
        F fehler;
        const char* box;
        const char* maske;
        std::optional<const char*> wort;
    } const faelle[] = {
        {"", F::Keiner, "__-__-____", "XXX_______", {}},
        {"__-__-____", F::Keiner, "__-__-____", "XXX_______", {}},
        {"__-__-1850", F::Keiner, "__-__-1850", "XX________", {}},
        {"__.06.1870", F::Keiner, "__-06-1870", "X_________", {}},
        {"  1850 ", F::Keiner, "__-__-1850", "XX________", {}},
        {"0850", F::Keiner, "__-__-0850", "XX________", {}},
        {"6.1855", F::Keiner, "__-06-1855", "X_________", {}},
        {"1.2.1855", F::Keiner, "01-02-1855", "__________", {}},
        {"12/05/1855", F::Keiner, "12-05-1855", "__________", {}},
        {"12051855", F::Keiner, "12-05-1855", "__________", {}},
        {"10 JAN 1850", F::Keiner, "10-01-1850", "__________", {}},
        {"10. März 1850", F::Keiner, "10-03-1850", "__________", {}},
        {"ABT. DEC 1850", F::Keiner, "__-12-1850", "X_________", "um"},
        {"EST 1850", F::Keiner, "__-__-1850", "XX________", "gesch."},
        {"ca.1850", F::Keiner, "__-__-1850", "XX________", "ca."},
        {"nach 29.02.1904", F::Keiner, "29-02-1904", "__________", "nach"},
        {"29.02.1900", F::Tag_ungueltig, nullptr, nullptr, {}},
        {"00.05.1855", F::Tag_ungueltig, nullptr, nullptr, {}},
        {"13.1855", F::Monat_ungueltig, nullptr, nullptr, {}},
        {"15-__-1855", F::Unlesbar, nullptr, nullptr, {}},
        {"__-__-18__", F::Unlesbar, nullptr, nullptr, {}},
        {"10 JAN", F::Jahr_fehlt, nullptr, nullptr, {}},
        {"12-05-____", F::Jahr_fehlt, nullptr, nullptr, {}},
        {"ABT 85", F::Jahr_zu_frueh, nullptr, nullptr, {}},
        {"01.01.4000", F::Jahr_zu_spaet, nullptr, nullptr, {}},
        {"1815/16", F::Doppeljahr, nullptr, nullptr, {}},
        {"753 v. Chr.", F::Vor_Christus, nullptr, nullptr, {}},
        {"1850?", F::Unlesbar, nullptr, nullptr, {}},
        {"irgendwann", F::Unlesbar, nullptr, nullptr, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        const Getipptes_Datum e = Datum_eingeben(QString::fromUtf8(f.getippt));
        // Compared as int, so that a failure prints plain numbers for the enum values.
        EXPECT_EQ(int(e.fehler), int(f.fehler));
        // Error rows have no box, mask or number to compare, so the rest of the loop is for
        // readable entries.
        if (f.fehler != F::Keiner)
            continue;
        EXPECT_EQ(e.box, QLatin1String(f.box));
        EXPECT_EQ(e.maske, QLatin1String(f.maske));
        // The box text is read again by Datum_pruefen with an empty mask; both ways of reading an
        // entry must agree on the day number.
        QString t = e.box, m;
        EXPECT_EQ(e.serial, Datum_serial(Datum_pruefen(t, m)));
        // Presence is checked on its own, so a lost or invented qualifier fails here, and the
        // texts are compared only when both exist, since an empty optional must not be
        // dereferenced.
        EXPECT_EQ(e.wort.has_value(), f.wort.has_value());
        if (f.wort && e.wort) {
            EXPECT_EQ(*e.wort, QString::fromUtf8(*f.wort));
        }
    }
}
