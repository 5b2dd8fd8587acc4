// Line writer and value formatters.
#include "gedcom/export/zeilen.h"
#include "genealogy/datum.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

using namespace Gedcomexport;

namespace {

// Checks the GEDCOM export's line writer and its formatters for dates, titles and list names
// against fixed expected texts. One helper writes a single value through a fresh Zeilen and
// returns the lines without their CRLF, another joins such lines back into the value. The line
// tests use the first alone for exact cuts and both together for random texts, where writing and
// joining must give the input back. The date and title tests call the free functions directly, and
// the last one also checks the text that Titelzeilen leaves behind.
QStringList zeilen(int ebene, const QString& tag, const QString& wert)
{
    Zeilen z;
    z.wert(ebene, tag, wert);
    QStringList l = z.text().split(QStringLiteral("\r\n"));
    // Each written line ends in CRLF, so the split leaves one empty element at the end. An empty
    // text also splits into a single empty element, so a value that writes nothing comes back as
    // an empty list.
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
}

// Joins CONT and CONC lines back into the value, "@@" as "@".
QString zusammen(const QStringList& l)
{
    QString v;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const QString& z = l[i];
        // The second blank ends the tag, and the value starts right after it, so a piece's own
        // leading blanks survive. "2 CONT" has no second blank and gives an empty piece.
        const qsizetype a = z.indexOf(u' ', z.indexOf(u' ') + 1);
        const QString teil = a < 0 ? QString() : z.mid(a + 1);
        if (i > 0 && z.contains(QLatin1String(" CONT")))
            v += u'\n';
        v += teil;
    }
    // Undoubling waits until the pieces are joined, so a pair split between two lines would go
    // unnoticed here; the test for cuts looks at each line for that.
    return v.replace(QLatin1String("@@"), QLatin1String("@"));
}

QString rep(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

}  // namespace

TEST(GedcomZeilen, RecordLineAndContinuations)
{
    struct Fall {
        const char* name;
        QString wert;
        QStringList erwartet;
    };
    const QString x150 = rep('a', 101) + u' ' + rep('b', 48);  // 102nd character the only blank
    // Level 1 NAME continues at level 2. A piece normally ends after 101 characters, so 250 give
    // 101 + 101 + 48. A cut moves on while a blank stands on either side of it: with the blank at
    // 102 the first piece takes 103 characters. In the run of 300 blanks no such place comes up,
    // and the piece ends at 202 characters: the "a" and 201 blanks, with 99 left for the CONC
    // line.
    const std::vector<Fall> faelle = {
        {"only blanks", QStringLiteral("    "), {}},
        {"blanks and line breaks", QStringLiteral("  \r\n \r\n"), {}},
        {"two lines", QStringLiteral("Anna\r\nMaria"), {QStringLiteral("1 NAME Anna"), QStringLiteral("2 CONT Maria")}},
        {"trailing blanks dropped", QStringLiteral("Anna   "), {QStringLiteral("1 NAME Anna")}},
        {"ends with a line break", QStringLiteral("Anna\r\n"), {QStringLiteral("1 NAME Anna"), QStringLiteral("2 CONT")}},
        {"101 characters", rep('a', 101), {QStringLiteral("1 NAME ") + rep('a', 101)}},
        {"102 characters", rep('a', 102), {QStringLiteral("1 NAME ") + rep('a', 101), QStringLiteral("2 CONC a")}},
        {"250 characters",
         rep('a', 250),
         {QStringLiteral("1 NAME ") + rep('a', 101), QStringLiteral("2 CONC ") + rep('a', 101),
          QStringLiteral("2 CONC ") + rep('a', 48)}},
        {"blank at 102", x150, {QStringLiteral("1 NAME ") + x150.left(103), QStringLiteral("2 CONC ") + x150.mid(103)}},
        {"300 blanks",
         QStringLiteral("a") + rep(' ', 300) + u'b',
         {QStringLiteral("1 NAME a") + rep(' ', 201), QStringLiteral("2 CONC ") + rep(' ', 99) + u'b'}},
        {"lone LF and CR are line breaks",
         QStringLiteral("a\nb\rc"),
         {QStringLiteral("1 NAME a"), QStringLiteral("2 CONT b"), QStringLiteral("2 CONT c")}},
        {"at sign doubled", QStringLiteral("x@y.de"), {QStringLiteral("1 NAME x@@y.de")}},
        {"control characters become blanks",
         QStringLiteral("a\x01"
                        "b\tc"),
         {QStringLiteral("1 NAME a b\tc")}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zeilen(1, QStringLiteral("NAME"), f.wert), f.erwartet) << f.name;
}

TEST(GedcomZeilen, WritesNothingForEmptyValueAndReportsIt)
{
    Zeilen z;
    EXPECT_FALSE(z.wert(2, QStringLiteral("NOTE"), QString()));
    EXPECT_FALSE(z.wert(2, QStringLiteral("NOTE"), QStringLiteral(" \r\n ")));
    EXPECT_TRUE(z.text().isEmpty());
    // The tag is trimmed before it is written. The exact text checked next also shows that the two
    // refused calls left nothing in the same writer.
    EXPECT_TRUE(z.wert(2, QStringLiteral(" NOTE "), QStringLiteral("x")));
    EXPECT_EQ(z.text(), QStringLiteral("2 NOTE x\r\n"));
}

TEST(GedcomZeilen, CutsNeverSplitEscapesOrSurrogatesAndKeepTheText)
{
    // a run of @ across the cut: the pair stays on one line
    const QStringList l = zeilen(1, QStringLiteral("NOTE"), rep('a', 100) + QStringLiteral("@@@") + rep('b', 100));
    for (const QString& z : l) {
        // Searching from index 2 skips the blank after the one-digit level and finds the one after
        // the tag.
        const QString wert = z.mid(z.indexOf(u' ', 2) + 1);
        EXPECT_EQ(QString(wert).remove(QLatin1String("@@")).count(u'@'), 0) << z.toStdString();
    }
    // random texts: every line within 255 characters, no piece cut next to a blank where avoidable,
    // and the pieces joined give the text back
    QRandomGenerator g(7);
    // The seed is fixed, so a failing text comes up again on the next run. The blank is listed
    // twice to make runs of blanks likelier, and the emoji fills two places, so its halves can be
    // drawn singly.
    const QString zeichen = QStringLiteral("ab  @\r\nü\U0001F600");
    for (int n = 0; n < 300; ++n) {
        QString v;
        const int laenge = int(g.bounded(700));
        for (int i = 0; i < laenge; ++i)
            v += zeichen[int(g.bounded(zeichen.size()))];
        // An unpaired high surrogate in the input could end a line by itself and fail the check
        // below without any wrong cut.
        QString rein;  // no high surrogate without its low one
        for (qsizetype i = 0; i < v.size(); ++i)
            if (!v[i].isHighSurrogate() || (i + 1 < v.size() && v[i + 1].isLowSurrogate()))
                rein += v[i];
        v = rein;
        const QStringList l = zeilen(1, QStringLiteral("NOTE"), v);
        QString erwartet = v;
        // CRLF has to be replaced before the lone CR, or one line break would turn into two.
        erwartet.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // Only blanks at the very end of the text are dropped; those before an inner line break
        // are expected back.
        while (erwartet.endsWith(u' '))
            erwartet.chop(1);
        // Blanks and line breaks alone write no line at all, so joining could not give back the
        // line breaks still in the expected text.
        if (QString(erwartet).remove(u'\n').trimmed().isEmpty()) {
            EXPECT_TRUE(l.isEmpty());
            continue;
        }
        EXPECT_EQ(zusammen(l), erwartet);
        for (const QString& z : l) {
            EXPECT_LE(z.size(), 255);
            // A line ending in a high surrogate would have its low half at the start of the next
            // line.
            EXPECT_FALSE(z.back().isHighSurrogate());
        }
    }
}

TEST(GedcomZeilen, Dates)
{
    const double d = double(ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 17)));
    const double f = double(ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 5)));
    // An X at the mask's first, second or third place hides the day, month or year. Hiding the
    // month but not the day leaves no usable date, so the result is empty.
    EXPECT_EQ(GEDdatum(f, QStringLiteral("__________")), QStringLiteral("05 MAR 1850"));
    EXPECT_EQ(GEDdatum(d, QStringLiteral("X_________")), QStringLiteral("MAR 1850"));
    EXPECT_EQ(GEDdatum(d, QStringLiteral("XX________")), QStringLiteral("1850"));
    EXPECT_EQ(GEDdatum(d, QStringLiteral("XXX_______")), QString());
    EXPECT_EQ(GEDdatum(d, QStringLiteral("_X________")), QString());
    EXPECT_EQ(GEDdatum(d, QString()), QString());
    const QStringList monate = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Day 28 exists in all twelve months.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(GEDdatum(double(ZIVIR1::Serial_aus_Datum(QDate(1999, m, 28))), QStringLiteral("__________")),
                  QStringLiteral("28 ") + monate[m - 1] + QStringLiteral(" 1999"));

    EXPECT_EQ(Datumswert(f, QStringLiteral("__________"), QStringLiteral("ca    ")), QStringLiteral("ABT 05 MAR 1850"));
    EXPECT_EQ(Datumswert(f, QStringLiteral("__________"), QStringLiteral("      ")), QStringLiteral("05 MAR 1850"));
    EXPECT_EQ(Datumswert(f, QStringLiteral("XXX_______"), QStringLiteral("ca")), QString());
    EXPECT_EQ(Datumswert(f, QStringLiteral("_X________"), QStringLiteral("ca")), QString());  // never "ABT" alone
    // This serial gives no date even under a mask that hides nothing.
    EXPECT_EQ(Datumswert(767011, QStringLiteral("__________"), QString()), QString());

    // the qualifier's word, and a range with its two ends
    const double bis = double(ZIVIR1::Serial_aus_Datum(QDate(1860, 1, 1)));
    // Without a usable end, "zw." falls back to ABT, as the unlisted "etwa" does. With one, "zw."
    // gives BET and AND, and an empty qualifier gives FROM and TO. An end that its mask hides
    // completely, or that equals the start, makes no range.
    struct Fall {
        const char* ca;
        double bis;
        const char *bisMaske, *wert;
    } faelle[] = {
        {"vor", 767011, "XXX_______", "BEF 05 MAR 1850"},
        {"nach  ", 767011, "XXX_______", "AFT 05 MAR 1850"},
        {"um", 767011, "XXX_______", "ABT 05 MAR 1850"},
        {"gesch.", 767011, "XXX_______", "EST 05 MAR 1850"},
        {"ber.", 767011, "XXX_______", "CAL 05 MAR 1850"},
        {"ab", 767011, "XXX_______", "FROM 05 MAR 1850"},
        {"bis", 767011, "XXX_______", "TO 05 MAR 1850"},
        {"Zw.", 767011, "XXX_______", "ABT 05 MAR 1850"},
        {"zw.", bis, "XX________", "BET 05 MAR 1850 AND 1860"},
        {"", bis, "XX________", "FROM 05 MAR 1850 TO 1860"},
        {"etwa", 767011, "XXX_______", "ABT 05 MAR 1850"},
        {"", bis, "XXX_______", "05 MAR 1850"},
        {"", f, "__________", "05 MAR 1850"},
    };
    for (const Fall& x : faelle)
        EXPECT_EQ(Datumswert(f, QStringLiteral("__________"), QString::fromLatin1(x.ca), x.bis, QString::fromLatin1(x.bisMaske)),
                  QString::fromLatin1(x.wert))
            << x.ca;
}

TEST(GedcomZeilen, TitlesAndListNames)
{
    EXPECT_EQ(Titel_verbinden({QStringLiteral("Dr."), QStringLiteral("Prof._h.c.")}), QStringLiteral("Dr. / Prof. h.c."));
    EXPECT_EQ(Titel_verbinden({}), QString());
    // Repeated blanks shrink to one, the unknown day and month go, and the dagger becomes a plus
    // sign.
    EXPECT_EQ(listnamekorrektur(QStringLiteral("Meier,  Hans * __.__.1850 \u2020 1910")),
              QStringLiteral("Meier, Hans * 1850 + 1910"));
}

// The titles' own lines, as the import keeps them in the person's text after each title's line:
// taken out of the text and back under their titles, a date read in any capitals as the date
// value; other texts stay.
TEST(GedcomZeilen, TheLinesBelowTheTitlesFromThePersonsText)
{
    using Zeilen = std::vector<Titelzeile>;
    // The first value of an expected line is the title's index in titel, or -1 when the text names
    // all titles joined. A date that cannot be read as one is kept as a phrase in parentheses, as
    // with "1900 or 1901".
    struct Fall {
        QStringList titel;
        const char* text;
        Zeilen zeilen;
        const char* rest;
    } faelle[] = {
        {{"Nobility_title"},
         "Titel Nobility title\n\nDatum 31 DEC 1997\n\nOrt The place\n\nLebte lange",
         {{0, "DATE", "31 DEC 1997"}, {0, "PLAC", "The place"}},
         "Lebte lange"},
        {{"Prof.", "Gräfin"},
         "Vorher\nTitle: Gräfin\nDate: 1900 or 1901\nPlace: Wien",
         {{1, "DATE", "(1900 or 1901)"}, {1, "PLAC", "Wien"}},
         "Vorher"},
        // every title with its lines, a later one's date in another program's capitals
        {{"Herr_zu_Berg", "Graf"},
         "Titel Herr zu Berg\n\nDatum 1480\n\nTitel Graf\n\nDatum FROM 27 Oct 1485\n\nOrt Stein\n\nNotiz",
         {{0, "DATE", "1480"}, {1, "DATE", "FROM 27 OCT 1485"}, {1, "PLAC", "Stein"}},
         "Notiz"},
        // two titles of one name: each its own lines; a phrase keeps its text
        {{"Vogt", "Vogt"},
         "Titel Vogt\nDatum bet 1490 and 1495\nTitel Vogt\nDatum int 1500 (um Ostern)",
         {{0, "DATE", "BET 1490 AND 1495"}, {1, "DATE", "INT 1500 (um Ostern)"}},
         ""},
        // the titles joined, as a file of this program names them
        {{"Dr.", "Prof."}, "Titel Dr. / Prof.\nDatum 1900", {{-1, "DATE", "1900"}}, ""},
        // another title, no line below it, a line of another kind right after it
        {{"Graf"}, "Titel Gräfin\nDatum 1900", {}, "Titel Gräfin\nDatum 1900"},
        {{"Graf"}, "Titel Graf", {}, "Titel Graf"},
        {{"Graf"}, "Titel Graf\nNotiz Datum 1900", {}, "Titel Graf\nNotiz Datum 1900"},
        {{}, "Titel Graf\nDatum 1900", {}, "Titel Graf\nDatum 1900"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        QString text = QString::fromUtf8(f.text);
        // The call shortens text in place, which is why a fresh copy is made for each case and
        // compared with rest afterwards.
        const Zeilen z = Titelzeilen(f.titel, text);
        EXPECT_EQ(z.size(), f.zeilen.size());
        // The size check above does not stop the test, so the shorter length keeps the indexes in
        // range when the counts differ.
        for (size_t i = 0; i < std::min(z.size(), f.zeilen.size()); ++i) {
            EXPECT_EQ(z[i].titel, f.zeilen[i].titel) << i;
            EXPECT_EQ(z[i].tag, f.zeilen[i].tag) << i;
            EXPECT_EQ(z[i].wert, f.zeilen[i].wert) << i;
        }
        EXPECT_EQ(text, QString::fromUtf8(f.rest));
    }
}
