// The GEDCOM reader: line splitting, records, continuation lines, the "N" drop, character sets,
// line ends, bad input, and the staging rows.
#include "umgebung.h"

#include "gedcom/import/zeichensatz.h"

#include <QBuffer>
#include <QRandomGenerator>

using namespace Gedcomimport;
using namespace testhilfe;

TEST(GedcomZeile, LevelTagPointerAndValue)
{
    struct Fall {
        const char* zeile;
        const char *ebene, *tag, *zweit, *wert;
    } faelle[] = {
        {"0 @I1@ INDI", "0", "@I1@", "INDI", ""},
        {"1 FAMC @F2@", "1", "FAMC", "@F2@", ""},
        {"2 DATE 3 MAR 1890", "2", "DATE", "", "3 MAR 1890"},
        {"0 HEAD", "0", "HEAD", "", " "},
        {"1 SEX M", "1", "SEX", "", "M "},
        {"0 @N1@ NOTE Erste Zeile", "0", "@N1@", "NOTE", "Erste Zeile"},
        {"1 NAME Anna /Schmidt/", "1", "NAME", "", "Anna /Schmidt/"},
        // a calendar escape is part of the date, no pointer
        {"2 DATE @#DJULIAN@ 1 JAN 1700", "2", "DATE", "", "@#DJULIAN@ 1 JAN 1700"},
        {"2 DATE @#DFRENCH R@ 1 VEND 12", "2", "DATE", "", "@#DFRENCH R@ 1 VEND 12"},
    };
    for (const Fall& f : faelle) {
        const Satzzeile z = zeileZerlegen(QString::fromLatin1(f.zeile));
        EXPECT_EQ(z.ebene, QLatin1String(f.ebene)) << f.zeile;
        EXPECT_EQ(z.tag, QLatin1String(f.tag)) << f.zeile;
        EXPECT_EQ(z.zweit, QLatin1String(f.zweit)) << f.zeile;
        EXPECT_EQ(z.wert, QLatin1String(f.wert)) << f.zeile;
    }
    EXPECT_EQ(val(u"12 x"), 12);
    EXPECT_EQ(val(u"x 1"), 0);
    EXPECT_EQ(val(u""), 0);
}

TEST(GedcomLeser, ContinuationLinesJoinIntoTheirOwnLine)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n"
                               "0 @I1@ INDI\n"
                               "1 NOTE Good mor\n"
                               "2 CONC ning all\n"
                               "1 NOTE Good mor\n"
                               "2 CONT ning all\n"
                               "2 CONT third\n"
                               "1 SEX M\n"
                               "2 CONC x\n"
                               "0 TRLR\n"));
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    const auto z = zeilen(*e.staging);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[2], (Zeile{3, 1, "NOTE", "", "Good morning all "}));
    EXPECT_EQ(z[3], (Zeile{4, 1, "NOTE", "", "Good mor\r\nning all\r\nthird  "}));
    EXPECT_EQ(z[4], (Zeile{5, 1, "SEX", "", "Mx  "}));  // CONC goes on where the line ended
    EXPECT_EQ(z[5], (Zeile{6, 0, "TRLR", " ", " "}));   // the trailer row; the file's TRLR is not stored
    EXPECT_EQ(e.personen, 1);
    EXPECT_EQ(e.saetze, 2);
}

// The value a line stores: second token, one blank and the rest, then the stored blank; blanks
// and tabs around the tokens as real files have them.
TEST(GedcomLeser, EachLineShapeStoresItsValue)
{
    struct Fall {
        const char* zeile;
        const char *tag, *zweit, *text;
    } faelle[] = {
        {"1 SEX M", "SEX", "", "M  "},
        {"1 SEX M   ", "SEX", "", "M  "},
        {"1 BIRT", "BIRT", "", "  "},
        {"1 BIRT  ", "BIRT", "", "  "},
        {"1 NOTE  zwei Blanks", "NOTE", "", " zwei Blanks "},
        {"1 NOTE   drei", "NOTE", "", "  drei "},
        {"1 NOTE \tx", "NOTE", "", "x  "},
        {"1 NOTE x\t", "NOTE", "", "x  "},
        {"1 NOTE x\t y", "NOTE", "", "x y "},
        {"1 NAME Anna /Schmidt/  ", "NAME", "", "Anna /Schmidt/ "},
        {"1 FAMC @F2@", "FAMC", "@F2@", " "},
        {"1 FAMC @F2@ ", "FAMC", "@F2@", " "},
        {"1 NOTE @N1@ Rest", "NOTE", "@N1@", "Rest "},
        {"1 DATE 1890", "DATE", "", "1890  "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Importordner u;
        const QByteArray text = QByteArray("0 HEAD\n0 @I1@ INDI\n") + f.zeile + "\n1 SEX F\n0 TRLR\n";
        const auto z = zeilen(*u.lesen(ged(text.constData())).staging);
        ASSERT_EQ(z.size(), 5u);
        EXPECT_EQ(z[2], (Zeile{3, 1, f.tag, f.zweit, f.text}));
    }
}

TEST(GedcomLeser, ConcGoesOnWhereTheLineEnded)
{
    // the blank at a line's end before CONC is part of the text; the level's own blanks are not
    struct Fall {
        const char* zeilen;
        const char* text;  // trimmed
    } faelle[] = {
        {"1 NOTE The Lord's \n2 CONC supper\n", "The Lord's supper"},
        {"1 NOTE Lord\n2 CONC 's supper\n", "Lord's supper"},
        {"1 NOTE ab \n2 CONC cd \n2 CONC  ef\n", "ab cd  ef"},
        {"1 NOTE a\n2 CONT b \n2 CONC c\n", "a \r\nb c"},
        {"  1 NOTE x  \n   2 CONC y\n", "x  y"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        Importordner u;
        const QByteArray text = QByteArray("0 HEAD\n0 @I1@ INDI\n") + f.zeilen + "0 TRLR\n";
        const auto e = u.lesen(ged(text.constData()));
        EXPECT_EQ(zeileMit(*e.staging, QStringLiteral("NOTE")).text.trimmed(), QString::fromUtf8(f.text));
    }
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n0 @N1@ NOTE Good \n1 CONC morning\n0 TRLR\n"));
    EXPECT_EQ(zeileMit(*e.staging, QStringLiteral("@N1@")).text.trimmed(), QStringLiteral("Good morning"));
}

TEST(GedcomLeser, ValueNIsDroppedOnlyWithoutLinesBelow)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n"
                               "0 @I1@ INDI\n"
                               "1 DEAT N\n"
                               "1 BURI N\n"
                               "2 DATE 1890\n"
                               "1 CHR N\n"
                               "0 TRLR\n"));
    const auto z = zeilen(*e.staging);
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[1].kennung, QStringLiteral("@I1@"));
    EXPECT_EQ(z[2], (Zeile{4, 1, "BURI", "", "N  "}));  // line 3 (DEAT) dropped, its number used up
    EXPECT_EQ(z[3], (Zeile{5, 2, "DATE", "", "1890  "}));
    EXPECT_EQ(z[4].counter, 7);  // CHR (line 6) dropped as the last line
}

TEST(GedcomLeser, ApostrophesStayApostrophes)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n0 @I1@ INDI\n1 NAME O'Brien Smith\n0 TRLR\n"));
    EXPECT_EQ(zeileMit(*e.staging, "NAME").text, QStringLiteral("O'Brien Smith "));
}

TEST(GedcomLeser, BlankLinesAndTrailer)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n"
                               "\n"
                               "0 @I1@ INDI\n"
                               "1 SEX F\n"
                               "\n"
                               "1 NAME Eva //\n"));
    const auto z = zeilen(*e.staging);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[1], (Zeile{2, 0, "", "", "  "}));  // blank line between records
    EXPECT_EQ(z[3].kennung, QStringLiteral("SEX"));
    EXPECT_EQ(z[4].kennung, QStringLiteral("NAME"));  // the blank line inside is dropped
    EXPECT_EQ(z[4].nr, 1);
    EXPECT_EQ(z[5].kennung, QStringLiteral("TRLR"));  // trailer row without a TRLR line
    EXPECT_TRUE(e.protokoll.join(u'\n').contains(QStringLiteral("TRLR")));
}

TEST(GedcomLeser, HeaderAndTrailerOnly)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n1 CHAR ANSI\n0 TRLR\n"));
    EXPECT_EQ(e.status, Leseergebnis::Gelesen);
    EXPECT_EQ(e.saetze, 1);
    EXPECT_EQ(e.personen, 0);
}

TEST(GedcomLeser, NoHeaderIsNoGedcomFile)
{
    Importordner u;
    for (const QByteArray& d : {QByteArray(), ged("0 @I1@ INDI\n1 NAME A\n0 HEAD\n0 TRLR\n"), QByteArray("hello\r\n")})
        EXPECT_EQ(u.lesen(d).status, Leseergebnis::KeinGedcom);
}

TEST(GedcomLeser, LineEndsReadAlike)
{
    Importordner u;
    const QByteArray crlf = ged("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 NOTE x\n2 CONT y\n0 TRLR\n");
    const auto erwartet = zeilen(*u.lesen(crlf).staging);
    QByteArray lf = crlf, cr = crlf;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    for (const QByteArray& d : {lf, cr}) {
        const auto z = zeilen(*u.lesen(d).staging);
        EXPECT_EQ(z, erwartet);
    }
    EXPECT_EQ(zeileMit(*u.lesen(lf).staging, "NOTE").text, QStringLiteral("x \r\ny  "));
}

// A line's end is found wherever it falls among the bytes before it, also after bytes of a
// character whose low bits are those of a carriage return or a line feed (UTF-8 of "Í", "Ê");
// a value of one word is stored with two blanks behind it, as a CONT line's "y" above.
TEST(GedcomLeser, LineEndsFoundAtEveryPlaceOfALine)
{
    Importordner u;
    const QString zeichen = QStringLiteral("a\u00CDb\u00CAcdefghijklmnopqrstuvw");
    for (const char* ende : {"\n", "\r", "\r\n"}) {
        QByteArray d = QByteArray("0 HEAD") + ende + "1 CHAR UTF-8" + ende + "0 @I1@ INDI" + ende;
        for (int k = 1; k <= 20; ++k)
            d += "1 NOTE " + zeichen.left(k).toUtf8() + ende;
        d += QByteArray("0 TRLR") + ende;
        std::vector<QString> notizen;
        for (const auto& z : zeilen(*u.lesen(d).staging))
            if (z.kennung == QStringLiteral("NOTE"))
                notizen.push_back(z.text);
        ASSERT_EQ(notizen.size(), 20u) << ende;
        for (int k = 1; k <= 20; ++k)
            EXPECT_EQ(notizen[size_t(k - 1)], zeichen.left(k) + QStringLiteral("  ")) << k;
    }
}

// The file is read in pieces of 1 MB: a line across a piece's end, and a CR LF split by it, read
// as anywhere else.
TEST(GedcomLeser, LinesAcrossThePiecesOfAFile)
{
    Importordner u;
    constexpr int Stueck = 1 << 20;
    for (const int cr : {Stueck - 1, Stueck - 7}) {  // the CR of a CR LF at the piece's end, or before it
        QByteArray d = "0 HEAD\r\n0 @I1@ INDI\r\n";
        int notizen = 0;
        while (d.size() < Stueck - 230) {
            d += "1 NOTE " + QByteArray(200, char('a' + notizen % 26)) + "\r\n";
            ++notizen;
        }
        // the last note's CR lands on `cr`
        d += "1 NOTE ";
        d += QByteArray(cr - d.size(), 'z') + "\r\n";
        d += "1 NAME Nach /Grenze/\r\n0 TRLR\r\n";
        ASSERT_EQ(d[cr], '\r');
        const Leseergebnis e = u.lesen(d);
        ASSERT_EQ(e.status, Leseergebnis::Gelesen);
        const auto z = zeilen(*e.staging);
        ASSERT_EQ(int(z.size()), notizen + 5);  // head, person, notes, the last note, name, trailer
        EXPECT_EQ(z[size_t(notizen + 2)].text.trimmed(), QString(cr - (d.lastIndexOf("1 NOTE zz") + 7), QLatin1Char('z')));
        EXPECT_EQ(z[size_t(notizen + 3)].kennung, QStringLiteral("NAME"));
        EXPECT_EQ(z[size_t(notizen + 3)].text, QStringLiteral("Nach /Grenze/ "));
        EXPECT_EQ(z[size_t(notizen + 3)].counter, notizen + 4);
    }
}

namespace {
QString nameText(const Importordner& u, const QByteArray& d, QStringList* meldungen = nullptr)
{
    return zeileMit(*u.lesen(d, meldungen).staging, "NAME").text;
}
QByteArray mitKopf(const char* zeichensatz, const QByteArray& name)
{
    QByteArray d = "0 HEAD\r\n";
    if (zeichensatz)
        d += QByteArray("1 CHAR ") + zeichensatz + "\r\n";
    return d + "0 @I1@ INDI\r\n1 NAME " + name + "\r\n0 TRLR\r\n";
}
QByteArray utf16(const QString& s, bool le)
{
    QByteArray b = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : s) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        b += le ? QByteArray{1, lo} + QByteArray{1, hi} : QByteArray{1, hi} + QByteArray{1, lo};
    }
    return b;
}
}  // namespace

TEST(GedcomZeichensatz, EachCharacterSet)
{
    Importordner u;
    // ANSEL: marks before their letter, spacing characters
    EXPECT_EQ(nameText(u, mitKopf("ANSEL", "M\xE8uller \xE2"
                                           "Eva \xA1od\xB8 \xF0"
                                           "c\xE8x")),
              QString::fromUtf8("Müller Éva Łodı çẍ "));
    // code page 1252 as it is
    EXPECT_EQ(nameText(u, mitKopf("ANSI", "M\xFCller \x80")), QString::fromUtf8("Müller € "));
    // no declaration: code page 1252, no table
    EXPECT_EQ(nameText(u, mitKopf(nullptr, "M\xFCller")), QString::fromUtf8("Müller  "));
    // UTF-8 declared, with and without byte-order mark; the mark wins over the declaration
    EXPECT_EQ(nameText(u, mitKopf("UTF-8", "M\xC3\xBCller \xC5\x81")), QString::fromUtf8("Müller Ł "));
    EXPECT_EQ(nameText(u, "\xEF\xBB\xBF" + mitKopf("ANSEL", "M\xC3\xBCller")), QString::fromUtf8("Müller  "));
    // UTF-16 with byte-order mark, both orders
    const QString text = QString::fromUtf8(mitKopf("UNICODE", "Żółw /Müller/").constData());
    EXPECT_EQ(
        nameText(u,
                 utf16(QString::fromUtf8("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Żółw /Müller/\r\n0 TRLR\r\n"), true)),
        QString::fromUtf8("Żółw /Müller/ "));
    EXPECT_EQ(nameText(u, utf16(QString::fromUtf8("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Żółw\r\n"), false)),
              QString::fromUtf8("Żółw  "));
    Q_UNUSED(text);
    // a set without a table: the message and the ANSEL table
    QStringList meldungen;
    EXPECT_EQ(nameText(u, mitKopf("EBCDIC", "M\xE8uller"), &meldungen), QString::fromUtf8("Müller  "));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(Sprachtext(1332)));
    // invalid UTF-8 in a file declared UTF-8 is read as code page 1252 instead of being lost
    EXPECT_EQ(nameText(u, mitKopf("UTF-8", "M\xFCller")), QString::fromUtf8("Müller  "));
}

// A CHAR value names a table of the importer's folder, never a file elsewhere: a value with a path
// separator or ".." is an unknown set (the message and the ANSEL table), though the file exists.
TEST(GedcomZeichensatz, ValueThatLooksLikeAPathIsAnUnknownSet)
{
    Importordner u;
    const QDir oben(u.dir.path());
    ASSERT_TRUE(oben.mkpath(QStringLiteral("ordner")) && oben.mkpath(QStringLiteral("abs")));
    ASSERT_TRUE(QFile::copy(u.pfad(QStringLiteral("ansel.char")), oben.filePath(QStringLiteral("ordner/ansel.char"))));
    // the tables outside the folder would keep the bytes as code page 1252
    for (const char* ziel : {"x.char", "abs/x.char"})
        ASSERT_TRUE(QFile::copy(u.pfad(QStringLiteral("ansi.char")), oben.filePath(QString::fromLatin1(ziel))));
    Leseoptionen o = u.optionen();
    o.importordner = oben.filePath(QStringLiteral("ordner"));
    for (const QByteArray& wert : {QByteArray("../x"), oben.filePath(QStringLiteral("abs/x")).toUtf8()}) {
        SCOPED_TRACE(wert.toStdString());
        QStringList meldungen;
        o.meldung = [&meldungen](const QString& m) { meldungen << m; };
        const Leseergebnis e = gedLesen(mitKopf(wert.constData(), "M\xE8uller"), o, &u.tags);
        ASSERT_EQ(e.status, Leseergebnis::Gelesen);
        EXPECT_EQ(zeileMit(*e.staging, "NAME").text, QString::fromUtf8("Müller  "));
        EXPECT_EQ(e.tabelle, QStringLiteral("ansel"));
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0], Sprachtext(1332) + QString::fromUtf8(wert));
    }
}

TEST(GedcomZeichensatz, TableReplacesOncePerCharacter)
{
    Zeichentabelle t;
    t.setzen({{QStringLiteral("Xa"), QStringLiteral("ä")},
              {QStringLiteral("än"), QStringLiteral("ñ")},
              {QStringLiteral("X"), QStringLiteral("#")}});
    EXPECT_EQ(t.anwenden(QStringLiteral("Xan Xb än")), QString::fromUtf8("än #b ñ"));
    EXPECT_EQ(tabellenfelder(QStringLiteral("\"a, b\",x\r\n  c  ,\" \"\nodd")),
              (QStringList{QStringLiteral("a, b"), QStringLiteral("x"), QStringLiteral("c"), QStringLiteral(" "),
                           QStringLiteral("odd")}));
}

TEST(GedcomLeser, BadInputNeverCrashes)
{
    Importordner u;
    // a line longer than the standard allows is kept and reported
    const QByteArray lang(300, 'x');
    auto e = u.lesen("0 HEAD\r\n0 @I1@ INDI\r\n1 NOTE " + lang + "\r\n0 TRLR\r\n");
    EXPECT_EQ(zeileMit(*e.staging, "NOTE").text.size(), 302);
    EXPECT_TRUE(e.protokoll.join(u'\n').contains(QStringLiteral("255")));
    // truncated in the middle of a line
    e = u.lesen(ged("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Sch"));
    EXPECT_EQ(zeileMit(*e.staging, "NAME").text, QStringLiteral("Anna /Sch "));
    EXPECT_EQ(e.staging->kennung(e.staging->size() - 1), u"TRLR");
    // unknown tags and lines that are no GEDCOM are stored as parsed
    e = u.lesen(ged("0 HEAD\n0 @I1@ INDI\n1 _FOO bar\nkein gedcom\n1 NAME A\n0 TRLR\n"));
    EXPECT_EQ(zeileMit(*e.staging, "_FOO").text, QStringLiteral("bar  "));
    EXPECT_TRUE(e.protokoll.join(u'\n').contains(QStringLiteral("keine GEDCOM-Zeile")));
    // control characters become blanks
    e = u.lesen(QByteArray("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A\0B\x01", 31) + "\r\n0 TRLR\r\n");
    EXPECT_EQ(zeileMit(*e.staging, "NAME").text, QStringLiteral("A B "));
    // many lines of two kinds: the first ones of each kind, then how many more of that kind
    QByteArray viele = "0 HEAD\r\n0 @I1@ INDI\r\n";
    for (int i = 0; i < 23; ++i)
        viele += "kein gedcom\r\n1 NOTE " + lang + "\r\n";
    e = u.lesen(viele + "0 TRLR\r\n");
    for (const char* art : {"keine GEDCOM-Zeile", "255"}) {
        qsizetype letzte = -1, anzahl = 0;
        for (qsizetype i = 0; i < e.protokoll.size(); ++i)
            if (e.protokoll[i].contains(QLatin1String(art)))
                letzte = i, ++anzahl;
        EXPECT_EQ(anzahl, 20) << art;
        EXPECT_EQ(e.protokoll.value(letzte + 1), QStringLiteral("... und 3 weitere Zeilen dieser Art"))
            << art << "\n"
            << e.protokoll.join(u'\n').toStdString();
    }
    // binary garbage after a header, many times over
    QRandomGenerator zufall(42);
    for (int runde = 0; runde < 50; ++runde) {
        QByteArray d = "0 HEAD\r\n";
        for (int i = 0; i < 2000; ++i)
            d += char(zufall.bounded(256));
        const auto g = u.lesen(d);
        EXPECT_EQ(g.status, Leseergebnis::Gelesen);
        EXPECT_EQ(g.staging->kennung(g.staging->size() - 1), u"TRLR");
    }
}

TEST(GedcomLeser, HeaderSummary)
{
    Importordner u;
    const auto e = u.lesen(ged("0 HEAD\n1 SOUR GENBENCH\n1 SUBM @U1@\n1 NOTE a\\b\n2 CONT c\n1 GEDC\n"
                               "0 @U1@ SUBM\n1 NAME Hans\n0 TRLR\n"));
    const QString rtf = e.kopfRtf;
    EXPECT_TRUE(rtf.startsWith(RtfKopf));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{ \\b Quelle: \\b0 } \\tab {GENBENCH  } \\par "))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("{ \\b Notiz: \\b0 } \\tab {a/b } \\par \\tab {c  } \\par "))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\tab { \\b \\ul GEDCOM: \\ulnone \\b0 } \\par"))) << rtf.toStdString();
    EXPECT_TRUE(
        rtf.contains(QStringLiteral("\\tab { \\b \\ul Einsender: \\ulnone \\b0} \\par { \\b Name: \\b0 } \\tab {Hans  } \\par ")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith(QLatin1Char('}')));
}

// A file read through the importer's folder: its rows in memory, no file of them in the folder;
// without the folder's template nothing is read.
TEST(GedcomStaging, FileReadIntoRowsInMemoryOnly)
{
    Importordner u;
    QStringList meldungen;
    QFile f(u.pfad(QStringLiteral("family.ged")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ged("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Schmidt/\n0 @F1@ FAM\n1 WIFE @I1@\n0 TRLR\n"));
    f.close();
    const QStringList vorher = QDir(u.dir.path()).entryList(QDir::Files);
    Tagtexte tags;
    auto e = gedoeffnen(f.fileName(), u.optionen(&meldungen), tags);
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    const std::vector<Zeile> erwartet{
        {1, 0, "HEAD", "", "  "},   {2, 0, "@I1@", "INDI", " "}, {3, 1, "NAME", "", "Anna /Schmidt/ "},
        {4, 0, "@F1@", "FAM", " "}, {5, 1, "WIFE", "@I1@", " "}, {6, 0, "TRLR", " ", " "}};
    EXPECT_EQ(zeilen(*e.staging), erwartet);
    EXPECT_EQ(e.staging->suchen(u"@i1@", u"indi "), 1);  // without regard to case and trailing blanks
    EXPECT_EQ(e.staging->suchen(u"@I1@", u"FAM"), -1);
    EXPECT_EQ(e.staging->suchen(u"NAME", u""), -1);  // only record heads are found
    EXPECT_EQ(QDir(u.dir.path()).entryList(QDir::Files), vorher);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    // the template missing: nothing is read
    QFile::remove(u.pfad(QStringLiteral("gedtmpvorlage.mdb")));
    e = gedoeffnen(f.fileName(), u.optionen(), tags);
    EXPECT_EQ(e.status, Leseergebnis::VorlageFehlt);
    EXPECT_TRUE(e.staging->leer());
}

TEST(GedcomLeser, CancelKeepsTheRowsReadSoFar)
{
    Importordner u;
    auto o = u.optionen();
    int n = 0;
    o.abbrechen = [&n] { return ++n >= 3; };
    const auto e = gedLesen(ged("0 HEAD\n0 @I1@ INDI\n1 NAME A\n1 SEX M\n0 @I2@ INDI\n0 TRLR\n"), o, &u.tags);
    EXPECT_EQ(e.status, Leseergebnis::Abgebrochen);
    ASSERT_EQ(e.staging->size(), 4);  // three lines and the trailer row
    EXPECT_EQ(e.staging->kennung(2), u"NAME");
    EXPECT_EQ(e.staging->kennung(3), u"TRLR");
}

// Record heads are found by identifier and type without regard to case or trailing blanks; the
// first head of an identifier and type wins.
TEST(GedcomStaging, RecordHeadsFoundAsTheDatabaseCompares)
{
    Importordner u;
    const Leseergebnis e = u.lesen(ged("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME A\n0 @\xC4"
                                       "1@ INDI\n1 NAME B\n0 @I1@ INDI\n1 NAME C\n0 @I1@ FAM\n0 TRLR\n"));
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    const Staging& s = *e.staging;
    const int erster = s.suchen(u"@I1@", u"INDI");
    ASSERT_GE(erster, 0);
    EXPECT_EQ(s.text(erster + 1).trimmed(), u"A");
    const struct {
        const char16_t *kennung, *typ;
        int zeile;  // -1: none, 0: the first @I1@ INDI, else the row of that name
    } faelle[] = {
        {u"@i1@", u"indi", 0},       {u"@I1@  ", u"INDI ", 0}, {u"@I1@", u"FAM", 99}, {u"@I2@", u"INDI", -1},
        {u"@\u00e41@", u"INDI", 98}, {u"I1", u"INDI", -1},     {u"", u"", -1},
    };
    for (const auto& f : faelle) {
        const int z = s.suchen(f.kennung, f.typ);
        if (f.zeile == -1) {
            EXPECT_EQ(z, -1) << QString::fromUtf16(f.kennung).toStdString();
        } else if (f.zeile == 0) {
            EXPECT_EQ(z, erster) << QString::fromUtf16(f.kennung).toStdString();
        } else {
            ASSERT_GE(z, 0) << QString::fromUtf16(f.kennung).toStdString();
            EXPECT_EQ(s.kennung2(z).trimmed(), f.zeile == 99 ? u"FAM" : u"INDI");
            if (f.zeile == 98) {
                EXPECT_EQ(s.text(z + 1).trimmed(), u"B");
            }
        }
    }
}

// A file of many records read from a device, whole or cancelled: every row read so far, in order,
// and the trailer row after them.
TEST(GedcomStaging, ManyRecordsReadFromADevice)
{
    Importordner u;
    QByteArray text = "0 HEAD\n";
    for (int p = 1; p <= 3000; ++p)
        text += "0 @I" + QByteArray::number(p) + "@ INDI\n1 NAME Vor /Nach" + QByteArray::number(p) + "/\n1 SEX M\n";
    text += "0 TRLR\n";
    QByteArray daten = ged(text.constData());
    for (const bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen);
        auto o = u.optionen();
        int n = 0;
        if (abbrechen)
            o.abbrechen = [&n] { return ++n >= 5000; };
        QBuffer puffer(&daten);
        ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
        const Leseergebnis e = gedLesen(puffer, o, &u.tags);
        ASSERT_EQ(e.status, abbrechen ? Leseergebnis::Abgebrochen : Leseergebnis::Gelesen);
        const Staging& s = *e.staging;
        ASSERT_EQ(s.size(), abbrechen ? 5001 : 9002);
        for (int i = 1; i + 1 < s.size(); ++i) {
            const int p = (i - 1) / 3 + 1;
            const QString erwartet = (i - 1) % 3 == 0   ? QStringLiteral("@I%1@").arg(p)
                                     : (i - 1) % 3 == 1 ? QStringLiteral("NAME")
                                                        : QStringLiteral("SEX");
            ASSERT_EQ(s.kennung(i), erwartet) << i;
            ASSERT_EQ(s[i].counter, i + 1) << i;
        }
        EXPECT_EQ(s.text(s.suchen(u"@I1234@", u"INDI") + 1), u"Vor /Nach1234/ ");
        EXPECT_EQ(s.kennung(s.size() - 1), u"TRLR");
        EXPECT_EQ(s[s.size() - 1].counter, s[s.size() - 2].counter + 1);
    }
}

// Dropped lines leave gaps in the line numbers: every row keeps its own line number, gaps or
// none, found again by it, and each stands at its line of the file.
TEST(GedcomStaging, LineNumbersWithGapsStayTheRowsNumbers)
{
    Importordner u;
    QByteArray text = "0 HEAD\n";
    int zeile = 1;
    std::vector<int> kopfzeilen;  // the file line of each person's head
    for (int p = 1; p <= 400; ++p) {
        text += "0 @I" + QByteArray::number(p) + "@ INDI\n1 NAME Vor /Nach" + QByteArray::number(p) + "/\n";
        kopfzeilen.push_back(++zeile);
        ++zeile;
        if (p % 7 == 0) {
            text += "1 DEAT N\n";  // dropped: a level-1 line follows
            ++zeile;
        }
        text += "1 SEX F\n";
        ++zeile;
        if (p % 50 == 0)
            for (int k = 0; k < 40; ++k) {  // long runs without a gap between them
                text += "1 NOTE n" + QByteArray::number(k) + "\n";
                ++zeile;
            }
    }
    text += "0 TRLR\n";
    const Leseergebnis e = u.lesen(ged(text.constData()));
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    const Staging& s = *e.staging;
    int luecken = 0;
    for (int i = 1; i < s.size(); ++i)
        luecken += s[i].counter != s[i - 1].counter + 1;
    EXPECT_EQ(luecken, 400 / 7);
    int deat = 0;
    for (int i = 0; i < s.size(); ++i) {
        deat += s.kennung(i) == u"DEAT";
        ASSERT_EQ(s.zeileVon(s[i].counter), i) << i;
        ASSERT_EQ(s[i].kdnr, 0) << i;  // no record numbers before a run
    }
    EXPECT_EQ(deat, 0);
    for (int p = 1; p <= 400; ++p) {
        const int i = s.suchen(QStringLiteral("@I%1@").arg(p), u"INDI");
        ASSERT_GE(i, 0) << p;
        EXPECT_EQ(s.dateizeile(i), kopfzeilen[size_t(p - 1)]) << p;
        EXPECT_EQ(s.text(i + 1), QStringLiteral("Vor /Nach%1/ ").arg(p)) << p;
    }
    EXPECT_EQ(s.zeileVon(s[s.size() - 1].counter + 1), -1);
}
