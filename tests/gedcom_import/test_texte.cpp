// Tag texts, names, dates, RTF line breaks and the text order of the import's connection.
#include "umgebung.h"

#include "db/db.h"

#include <QDate>

#include <iterator>
#include <vector>

using namespace Gedcomimport;
using namespace testhilfe;

TEST(GedcomTexte, TagTextLookupStopsAtTheFirstGreaterTag)
{
    Tagtexte t;
    t.setzen({{"BIRT", "Geburt"}, {"DEAT", "Tod"}, {"NAME", "Name"}});
    EXPECT_EQ(t.translate(u"deat"), QStringLiteral("Tod"));
    EXPECT_EQ(t.translate(u"AAAA"), QString());  // before the first line
    EXPECT_EQ(t.translate(u"CHR"), QString());   // between two lines
    Tagtexte unsortiert;
    unsortiert.setzen({{"NAME", "Name"}, {"BIRT", "Geburt"}});
    EXPECT_EQ(unsortiert.translate(u"BIRT"), QString());
    EXPECT_EQ(unsortiert.translate(u"NAME"), QStringLiteral("Name"));
    // the shipped files give the name parts their texts in every language
    for (const char* datei : {"gedtags-deutsch.txt", "gedtags-english.txt"}) {
        Tagtexte s;
        ASSERT_TRUE(s.laden(programm(QStringLiteral("exchange/")) + QLatin1String(datei)));
        EXPECT_EQ(s.translate(u"NAME"), QStringLiteral("Name"));
        EXPECT_EQ(s.translate(u"GIVN"), QStringLiteral("Vorname"));
        EXPECT_EQ(s.translate(u"_RUFNAME"), QStringLiteral("Rufname"));
        EXPECT_EQ(s.translate(u"NICK"), QStringLiteral("Spitzname"));
        EXPECT_EQ(s.translate(u"TITL"), QStringLiteral("Titel"));
        EXPECT_EQ(s.translate(u"_BIRTHNAME"), QStringLiteral("Geburtsname"));
    }
    Tagtexte de;
    de.laden(programm(QStringLiteral("exchange/gedtags-deutsch.txt")));
    EXPECT_EQ(de.translate(u"ABBR"), QString::fromUtf8("Abkürzung"));
    // texts set anew replace the ones found before, in any spelling of the tag
    t.setzen({{"DEAT", "Sterben"}});
    EXPECT_EQ(t.translate(u"deat"), QStringLiteral("Sterben"));
    EXPECT_EQ(t.translate(u"DEAT"), QStringLiteral("Sterben"));
    EXPECT_EQ(t.translate(u"BIRT"), QString());
}

TEST(GedcomTexte, DaySerialsAndDateTextsFollowTheCalendar)
{
    // every day of years around the leap rules, the first and the last year, and days that are
    // none (29 February of a common year, 31 April, month 13)
    for (const int jahr : {1, 4, 99, 100, 1582, 1600, 1700, 1899, 1900, 1904, 2000, 2100, 9999})
        for (int monat = 0; monat <= 13; ++monat)
            for (int tag = 0; tag <= 32; ++tag) {
                const QDate d(jahr, monat, tag);
                const double serial = tagnummer(jahr, monat, tag);
                EXPECT_EQ(serial, double(QDate(1899, 12, 30).daysTo(d))) << jahr << '-' << monat << '-' << tag;
                if (d.isValid()) {
                    EXPECT_EQ(datumText(serial, QStringLiteral("yyyy-MM-dd")), d.toString(QStringLiteral("yyyy-MM-dd")))
                        << jahr << '-' << monat << '-' << tag;
                }
            }
    // the day before 1 January 1 is a day of the year before, as the calendar counts it
    EXPECT_EQ(datumText(tagnummer(1, 1, 1) - 1, QStringLiteral("MM-dd")), QStringLiteral("12-31"));
}

TEST(GedcomTexte, NamesWithSlashes)
{
    // the surname is the first slash pair; what follows it is a remainder of words
    struct Fall {
        const char *wert, *vorname, *nachname, *rest;
    } faelle[] = {
        {"John /Smith/", "John", "Smith", ""},
        {"/Smith/ John", " John", "Smith", ""},
        {"John /Smith", "John", "Smith", ""},
        {"John Smith", "John Smith", "", ""},
        {"Anna Maria /Schmidt/ jun.", "Anna Maria", "Schmidt", "jun."},
        {"Gerald R/Jr/Ford/", "Gerald R", "Jr", "Ford"},
        {"John /Smith/ Jr /of/ Boston", "John", "Smith", "Jr of Boston"},
        {"/Smith/ John /Jr/", " John Jr", "Smith", ""},
        {"//", "", "", ""},
    };
    for (const Fall& f : faelle) {
        QString v, n, rest;
        nameZerlegen(QString::fromUtf8(f.wert), v, n, &rest);
        EXPECT_EQ(v, QString::fromUtf8(f.vorname)) << f.wert;
        EXPECT_EQ(n, QString::fromUtf8(f.nachname)) << f.wert;
        EXPECT_EQ(rest, QString::fromUtf8(f.rest)) << f.wert;
    }
    // in a name structure the remainder is the suffix, unless a NSFX line gives one
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n0 @I1@ INDI\n1 NAME John /Smith/ Jr /of/ Boston\n1 SEX M\n"
                               "0 @I2@ INDI\n1 NAME Jim /Smith/ Jr.\n2 NSFX Sr.\n0 TRLR\n"));
    Namensteile t;
    namentranslate(*e.staging, 2, u.tags, t);
    EXPECT_EQ(t.vorname, QStringLiteral("John"));
    EXPECT_EQ(t.nachname, QStringLiteral("Smith"));
    EXPECT_EQ(t.nachsatz, QStringLiteral("Jr_of_Boston"));
    Namensteile t2;
    namentranslate(*e.staging, 5, u.tags, t2);
    EXPECT_EQ(t2.nachname, QStringLiteral("Smith"));
    EXPECT_EQ(t2.nachsatz, QStringLiteral("Sr."));
}

TEST(GedcomTexte, NameStructure)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n0 @I1@ INDI\n1 NAME Anna Maria /Schmidt/\n2 _RUFNAME Mia\n2 NICK die Kleine\n"
                               "2 NPFX Dr. med.\n1 SEX F\n0 TRLR\n"));
    Namensteile t;
    const int letzte = namentranslate(*e.staging, 2, u.tags, t);
    EXPECT_EQ(letzte, 5);  // the level-1 line after it ends the structure
    EXPECT_EQ(t.vorname, QStringLiteral("Anna Maria"));
    EXPECT_EQ(t.nachname, QStringLiteral("Schmidt"));
    EXPECT_EQ(t.rufname, QStringLiteral("Mia"));
    EXPECT_EQ(t.spitzname, QStringLiteral("die_Kleine"));
    EXPECT_EQ(t.vorsatz, QStringLiteral("Dr._med."));  // a title of its own beside the person's
    EXPECT_TRUE(t.titel.isNull());
    EXPECT_TRUE(t.geburtsname.isNull());
    EXPECT_TRUE(t.gefunden());
}

TEST(GedcomTexte, DatesInEveryForm)
{
    const auto tag = [](int j, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(j, m, d))); };
    constexpr double keins = 767011;
    // the from date, the to date of a range, the qualifier with the range and where only the
    // from date is kept
    struct Fall {
        const char* text;
        double von;
        const char* vonXX;
        double bis;
        const char* bisXX;
        const char *ca, *caEinzeln;
        bool textBehalten;  // the columns do not hold the text as written
    } faelle[] = {
        {"12 MAR 1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "", "", false},
        {"MAR 1890", tag(1890, 3, 1), "X_________", keins, "XXX_______", "", "", false},
        {"1890", tag(1890, 1, 1), "XX________", keins, "XXX_______", "", "", false},
        {"ABT 1890", tag(1890, 1, 1), "XX________", keins, "XXX_______", "um", "um", false},
        {"abt 12 mar 1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "um", "um", false},
        {"3 MÄR 1890", tag(1890, 3, 3), "__________", keins, "XXX_______", "", "", false},
        {"3 MAR 1890", tag(1890, 3, 3), "__________", keins, "XXX_______", "", "", false},
        {"1 DEZ 1900", tag(1900, 12, 1), "__________", keins, "XXX_______", "", "", false},
        {"12.03.1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "", "", false},
        {"31 FEB 1890", tag(1890, 1, 1), "XX________", keins, "XXX_______", "", "", true},
        {"ERR 1 1 1885", tag(1885, 1, 1), "__________", keins, "XXX_______", "um", "um", false},
        {"", keins, "XXX_______", keins, "XXX_______", "", "", false},
        // qualifiers as words of the date model
        {"BEF 1890", tag(1890, 1, 1), "XX________", keins, "XXX_______", "vor", "vor", false},
        {"AFT 12 MAR 1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "nach", "nach", false},
        {"EST 1850", tag(1850, 1, 1), "XX________", keins, "XXX_______", "gesch.", "gesch.", false},
        {"CAL MAY 1850", tag(1850, 5, 1), "X_________", keins, "XXX_______", "ber.", "ber.", false},
        {"INT 1850 (laut Kirchenbuch)", tag(1850, 1, 1), "XX________", keins, "XXX_______", "", "", true},
        // ranges: both ends
        {"BET 1850 AND 1860", tag(1850, 1, 1), "XX________", tag(1860, 1, 1), "XX________", "zw.", "zw.", false},
        {"FROM 3 APR 1850 TO DEC 1860", tag(1850, 4, 3), "__________", tag(1860, 12, 1), "X_________", "", "ab", false},
        {"FROM 1850", tag(1850, 1, 1), "XX________", keins, "XXX_______", "ab", "ab", false},
        {"TO 1860", tag(1860, 1, 1), "XX________", keins, "XXX_______", "bis", "bis", false},
        // years the model holds, of three digits and dual
        {"2 APR 742", tag(742, 4, 2), "__________", keins, "XXX_______", "", "", false},
        {"APR 742", tag(742, 4, 1), "X_________", keins, "XXX_______", "", "", false},
        {"15 MAR 1815/16", tag(1816, 3, 15), "__________", keins, "XXX_______", "", "", true},
        {"1699/00", tag(1700, 1, 1), "XX________", keins, "XXX_______", "", "", true},
        {"@#DJULIAN@ 5 JAN 1700", tag(1700, 1, 5), "__________", keins, "XXX_______", "", "", true},
        {"12 MAR 1637/1638", tag(1638, 3, 12), "__________", keins, "XXX_______", "", "", true},
        {"MAR 1637/8", tag(1638, 3, 1), "X_________", keins, "XXX_______", "", "", true},
        {"BET @#DJULIAN@ 1700 AND @#DGREGORIAN@ 1710", tag(1700, 1, 1), "XX________", tag(1710, 1, 1), "XX________", "zw.", "zw.",
         true},
        // the lowest year of the model is dated; a range's end below it is not
        {"BET 99 AND 1850", tag(1850, 1, 1), "XX________", keins, "XXX_______", "bis", "bis", true},
        {"ABT 200", tag(200, 1, 1), "XX________", keins, "XXX_______", "um", "um", false},
        // the text of a date the columns do not hold as written is kept: B.C., phrases, question marks
        {"INT 1850 (about)", tag(1850, 1, 1), "XX________", keins, "XXX_______", "", "", true},
        {"@#DGREGORIAN@ 1 JAN 1700", tag(1700, 1, 1), "__________", keins, "XXX_______", "", "", false},
        // a range's end of two digits is of the start's century; an end not read keeps the text only
        {"BET OCT 1671 AND 74", tag(1671, 10, 1), "X_________", tag(1674, 1, 1), "XX________", "zw.", "zw.", true},
        {"FROM 1850 TO 62", tag(1850, 1, 1), "XX________", tag(1862, 1, 1), "XX________", "", "ab", true},
        // a range whose end is the year or month its start lies in runs forwards
        {"BET MAR 1901 AND 1901", tag(1901, 3, 1), "X_________", tag(1901, 1, 1), "XX________", "zw.", "zw.", false},
        {"FROM 12 MAR 1901 TO MAR 1901", tag(1901, 3, 12), "__________", tag(1901, 3, 1), "X_________", "", "ab", false},
        // month names written out, English and German
        {"12 December 1890", tag(1890, 12, 12), "__________", keins, "XXX_______", "", "", false},
        {"29 December 1812", tag(1812, 12, 29), "__________", keins, "XXX_______", "", "", false},
        {"14 February 1899", tag(1899, 2, 14), "__________", keins, "XXX_______", "", "", false},
        {"ABT 3 März 1890", tag(1890, 3, 3), "__________", keins, "XXX_______", "um", "um", false},
        {"Juni 1850", tag(1850, 6, 1), "X_________", keins, "XXX_______", "", "", false},
        {"BET January 1850 AND 7 Oktober 1851", tag(1850, 1, 1), "X_________", tag(1851, 10, 7), "__________", "zw.", "zw.",
         false},
        // forms of real files that are read as before
        {"abt. 1850", tag(1850, 1, 1), "XX________", keins, "XXX_______", "um", "um", true},
        {"Est 3 Jun 1850", tag(1850, 6, 3), "__________", keins, "XXX_______", "gesch.", "gesch.", false},
        {"FROM 1637/1638 TO 1640", tag(1638, 1, 1), "XX________", tag(1640, 1, 1), "XX________", "", "ab", true},
        {"3-4-1890", tag(1890, 4, 3), "__________", keins, "XXX_______", "", "", false},
        // the plain forms at their edges: case, blanks, leap days, the lowest year, leading zeros
        {"12 mar 1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "", "", false},
        {" 12 MAR 1890 ", tag(1890, 3, 12), "__________", keins, "XXX_______", "", "", false},
        {"12  MAR\t1890", tag(1890, 3, 12), "__________", keins, "XXX_______", "", "", false},
        {"29 FEB 1600", tag(1600, 2, 29), "__________", keins, "XXX_______", "", "", false},
        {"29 FEB 1700", tag(1700, 1, 1), "XX________", keins, "XXX_______", "", "", true},
        {"1 JAN 200", tag(200, 1, 1), "__________", keins, "XXX_______", "", "", false},
        {"07 MAY 0999", tag(999, 5, 7), "__________", keins, "XXX_______", "", "", false},
        {"DEC 9999", tag(9999, 12, 1), "X_________", keins, "XXX_______", "", "", false},
    };
    // texts of no date the columns hold: every column left empty, the text kept as written
    const char* ohneDatum[] = {
        // words and phrases, a range with one of them for an end
        "unbekannt",
        "(irgendwann im Krieg)",
        "BET 1850 AND irgendwann",
        // no date: a year is the number written, below the lowest year of the model nothing is dated;
        // a day and a month are no month and year; another calendar's date is not a Gregorian one
        "ABT 85",
        "ERR 1 1 85",
        "1 AUG 10",
        "AUG 10",
        "BET 99 AND 100",
        "ABT 199",
        "10 JAN",
        "JAN",
        "1 JAN 11890",
        "0 MAR 1890",
        "1 JAN 199",
        "1815/17",
        "@#DFRENCH R@ 1 VEND 12",
        "@#DHEBREW@ 5 TSH 5760",
        "ABT @#DHEBREW@ 5760",
        "@#DUNKNOWN@ 1850",
        // the text of a date the columns do not hold as written is kept: B.C., phrases, question marks
        "ABT 973 BC",
        "973 B.C.",
        "1076 or 1088",
        "(no idea)",
        "1850?",
        "ABT 1850?",
        "BET 1850",
        "ABT",
        // a text that is no date is kept as text only: none of its numbers is taken for its date
        "abt. 1066 or 1094",
        "30 Apr 782 - 783",
        "2 TVT 5758",
        "FROM 25 SVN 5757 TO 26 IYR 5757",
        "FROM 1850 TO 26 IYR 5757",
        "FROM 1850 TO",
        "Berlin 1850",
        "12 MAR 1890 ABT",
        "BET 1850 AND 1860 or so",
        "ca. 1850",
        // a date with a remark in parentheses is no GEDCOM date: its text only
        "941 (or 926)",
        "abt. 1276 (or '82)",
        "15 Nov 1037 (?)",
        "ABT 1850 (Abschrift)",
        "BET 1850 AND 1860 (laut Akte)",
        // a range that ends before it begins, and one whose end not read keeps the text only
        "FROM 1900 TO 1850",
        "BET 12 MAR 1901 AND 1 JAN 1901",
        "BET APR 1901 AND MAR 1901",
        "BET 1698 AND 02",
        "BET 1850 AND 12 MAR 90",
        // a word that only begins like a month name
        "Marchand 1850",
    };
    std::vector<Fall> alle(std::begin(faelle), std::end(faelle));
    for (const char* t : ohneDatum)
        alle.push_back({t, keins, "XXX_______", keins, "XXX_______", "", "", true});
    for (const Fall& f : alle) {
        SCOPED_TRACE(f.text);
        const Datumsangabe a = datumLesen(QString::fromUtf8(f.text));
        EXPECT_EQ(a.von, f.von);
        EXPECT_EQ(a.vonXX, QLatin1String(f.vonXX));
        EXPECT_EQ(a.bis, f.bis);
        EXPECT_EQ(a.bisXX, QLatin1String(f.bisXX));
        EXPECT_EQ(a.ca, QString::fromUtf8(f.ca));
        EXPECT_EQ(a.caEinzeln, QString::fromUtf8(f.caEinzeln));
        EXPECT_EQ(a.genau, !f.textBehalten);
        // the single date: the from date with the qualifier it keeps alone; none leaves the caller's
        QString ca = QStringLiteral("alt"), xx;
        double d = 0;
        datumtranslate(QString::fromUtf8(f.text), ca, d, xx);
        EXPECT_EQ(d, f.von);
        EXPECT_EQ(xx, QLatin1String(f.vonXX));
        EXPECT_EQ(ca, *f.caEinzeln ? QString::fromUtf8(f.caEinzeln) : QStringLiteral("alt"));
    }
}

TEST(GedcomTexte, LineBreaksToRtf)
{
    EXPECT_EQ(rtfvbcrlftranslate(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a} \\par \\tab {b} \\par \\tab {c\rd"));
    EXPECT_EQ(rtfvbcrlftranslate2(QStringLiteral("a\r\nb\nc")), QStringLiteral("a \\par b \\par c"));
    const QString r = QString::fromStdString(rtfAusText(QString::fromUtf8("Anna {x} Müller Ł")));
    EXPECT_TRUE(r.contains(QStringLiteral("rtf1")) && r.contains(QStringLiteral("ansi")));
    EXPECT_TRUE(r.contains(QStringLiteral("Anna \\{x\\} M\\'fcller \\u321?")));
    // the whole text: a back slash, a line end, a letter of the code page (a no-break blank), one
    // beyond it whose number is negative as a 16-bit number
    EXPECT_EQ(rtfAusText(QString::fromUtf8("a\\b\r\nc\u00A0\uFF71")),
              std::string(
                  "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
                  "a\\\\b\\par c\\'a0\\u-143?\\par }"));
}

TEST(GedcomTexte, FastTextOrderEqualsTheDatabaseOrder)
{
    const QStringList texte = {"", " ", "a", "A", "a ", "ab", "Ab  ", "äb", "Äb", "ab", "ss", "ß", "ßa", "sa", "st", "Müller",
                               "MÜLLER", "Mueller", "Muller", "Mülle", "é", "e", "f", "Œ", "œ", "Ł", "l", "m", "Ǖ", "ü", "u", "v",
                               "Żółw", "zolw", "Zolx", "†", "~", "1", "@I1@", "@i1@", "@I10@", "Ωmega", "ωmega", "日本",
                               "x\u0301", "xy",
                               // long shared prefixes, the difference past the first eight bytes
                               "  1850 | Beruf | Agnes", "  1850 | beruf | agnes  ", "  1850 | Beruf | Ägnes",
                               "  1850 | Beruf | Agnes Maria", "  1850 | Beruf | Agneß", "  1850 | Beruf | Agness"};
    for (const QString& a : texte)
        for (const QString& b : texte) {
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            const int schnell = db::compareUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
            const int db = db::compareText(a, b);
            EXPECT_EQ(schnell < 0, db < 0) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(schnell == 0, db == 0) << a.toStdString() << " / " << b.toStdString();
        }
}

TEST(GedcomTexte, HtmlNotesAsTheTextTheyShow)
{
    // plain text and RTF piece of an HTML value; a value without markup is no HTML
    struct Fall {
        const char *html, *text, *rtf;
    } faelle[] = {
        {"<p>Erste</p><p>Zweite</p>", "Erste\r\nZweite", "Erste\r\nZweite"},
        {"Zeile 1\r\nZeile 2 &amp; <b>fett</b>", "Zeile 1\r\nZeile 2 & fett", "Zeile 1\r\nZeile 2 &\\b  fett\\b0 "},
        {"<a href=\"http://x.org\">Link</a> &#252;&#xFC;&uuml; &nbsp;x", "Link üüü  x", "Link üüü  x"},
        {"<P ALIGN=left>M&Uuml;LLER<BR>{Kopie}</P>", "MÜLLER\r\n{Kopie}", "MÜLLER\r\n\\{Kopie\\}"},
        {"<i>schr&auml;g</i>  und   <u>unter</u>", "schräg und unter", "\\i schräg\\i0  und\\ul  unter\\ulnone "},
        {"<style>p {x}</style><span>sichtbar</span>", "sichtbar", "sichtbar"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.html);
        const QString h = QString::fromUtf8(f.html);
        EXPECT_TRUE(istHtml(h));
        EXPECT_EQ(htmlText(h), QString::fromUtf8(f.text));
        EXPECT_EQ(htmlRtf(h), QString::fromUtf8(f.rtf));
    }
    for (const char* kein : {"a < b & c", "3 < 4 > 2", "<Name>", "Tom & Jerry; Max", "&unbekannt;", "AT&T;"})
        EXPECT_FALSE(istHtml(QString::fromUtf8(kein))) << kein;
}
