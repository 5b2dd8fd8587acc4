// The GEDCOM reader: line splitting, records, continuation lines, the "N" drop, character sets,
// line ends, bad input, and the staging database.
#include "umgebung.h"

#include "gedcom/import/zeichensatz.h"

#include "db/db.h"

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

TEST(GedcomStaging, DatabaseRoundTripAndNumbers)
{
    Importordner u;
    QStringList meldungen;
    QFile f(u.pfad(QStringLiteral("family.ged")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ged("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Schmidt/\n0 @F1@ FAM\n1 WIFE @I1@\n0 TRLR\n"));
    f.close();
    Tagtexte tags;
    auto e = gedoeffnen(f.fileName(), u.optionen(&meldungen), tags);
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    ASSERT_TRUE(e.schreiber);
    ASSERT_TRUE(e.schreiber->warten());
    const QString datei = e.schreiber->datei();
    EXPECT_EQ(QFileInfo(datei).absolutePath(), QFileInfo(u.dir.path()).absoluteFilePath());
    const Staging geladen = stagingLaden(datei);
    EXPECT_EQ(zeilen(geladen), zeilen(*e.staging));
    EXPECT_EQ(geladen.suchen(u"@i1@", u"indi"), 1);  // the index compares as the database does
    EXPECT_EQ(geladen.suchen(u"@I1@", u"FAM"), -1);
    {
        auto d = db::Database::open(datei);
        bool index = false;
        for (const db::IndexDef& i : d->indexes(QStringLiteral("GED")))
            index = index || i.name.endsWith(QStringLiteral("Satzkennung"));
        EXPECT_TRUE(index);
        // a query on the file finds a record head whatever the case and trailing blanks
        db::Statement q(*d, "SELECT Counter FROM GED WHERE Kennung = ?1 AND Kennung2 = ?2");
        q.bind(1, u"@i1@").bind(2, u"indi ");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.integer(0), geladen[1].counter);
        EXPECT_FALSE(q.step());
        // the index holds the record heads, not the lines below them
        db::Statement k(*d, "SELECT Counter FROM GED INDEXED BY \"GED.Satzkennung\" WHERE Kennung = ?1 COLLATE BINARY "
                            "AND Kennung2 = ?2 COLLATE BINARY AND nr = 0");
        k.bind(1, u"@I1@").bind(2, u"INDI");
        ASSERT_TRUE(k.step());
        EXPECT_EQ(k.integer(0), geladen[1].counter);
        db::Statement n(*d, "SELECT count(*) FROM GED INDEXED BY \"GED.Satzkennung\" WHERE nr = 0");
        ASSERT_TRUE(n.step());
        EXPECT_EQ(n.integer(0), 4);  // HEAD, @I1@, @F1@ and the trailer row
        d->close();
    }
    e.staging->zeile(1).kdnr = 7;
    e.staging->zeile(1).kdtyp = 'D';
    stagingNummernSchreiben(datei, *e.staging);
    const Staging nachher = stagingLaden(datei);
    EXPECT_EQ(nachher[1].kdnr, 7);
    EXPECT_EQ(nachher[1].kdtyp, 'D');
    EXPECT_EQ(nachher[3].kdnr, 0);
    // the template missing: nothing is read
    QFile::remove(u.pfad(QStringLiteral("gedtmpvorlage.mdb")));
    EXPECT_EQ(gedoeffnen(f.fileName(), u.optionen(), tags).status, Leseergebnis::VorlageFehlt);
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

// The staging database is written while the file is read: what the reading handed over, in full,
// or (a failed reading) nothing.
TEST(GedcomStaging, WrittenWhileTheFileIsRead)
{
    Importordner u;
    QByteArray text = "0 HEAD\n";
    for (int p = 1; p <= 3000; ++p)
        text += "0 @I" + QByteArray::number(p) + "@ INDI\n1 NAME Vor /Nach" + QByteArray::number(p) + "/\n1 SEX M\n";
    text += "0 TRLR\n";
    const QString datei = u.pfad(QStringLiteral("gedtmp.mdb"));
    for (const bool abbrechen : {false, true}) {
        auto o = u.optionen();
        o.stagingVorlage = u.pfad(QStringLiteral("gedtmpvorlage.mdb"));
        o.stagingDatei = datei;
        int n = 0;
        if (abbrechen)
            o.abbrechen = [&n] { return ++n >= 5000; };
        const Leseergebnis e = gedLesen(ged(text.constData()), o, &u.tags);
        ASSERT_EQ(e.status, abbrechen ? Leseergebnis::Abgebrochen : Leseergebnis::Gelesen);
        ASSERT_TRUE(e.schreiber);
        ASSERT_TRUE(e.schreiber->warten());
        EXPECT_EQ(e.staging->size(), abbrechen ? 5001 : 9002);
        EXPECT_EQ(zeilen(stagingLaden(datei)), zeilen(*e.staging));
    }

    // a reading that fails keeps no rows
    auto s = std::make_shared<Staging>();
    auto zufluss = std::make_shared<Zufluss>();
    Stagingschreiber w(u.pfad(QStringLiteral("gedtmpvorlage.mdb")), datei, s, zufluss);
    for (int i = 1; i <= 100; ++i)
        s->anhaengen(i, 0, u"NOTE", u"", u"x");
    zufluss->bereit(s->size());
    zufluss->ende(false);
    EXPECT_FALSE(w.warten());
    EXPECT_EQ(stagingLaden(datei).size(), 0);
}

// Dropped lines leave gaps in the line numbers: the staging database keeps every row under its own
// line number, gaps or none, and the record numbers written afterwards reach their heads.
TEST(GedcomStaging, LineNumbersWithGapsStayTheRowsNumbers)
{
    Importordner u;
    QByteArray text = "0 HEAD\n";
    for (int p = 1; p <= 400; ++p) {
        text += "0 @I" + QByteArray::number(p) + "@ INDI\n1 NAME Vor /Nach" + QByteArray::number(p) + "/\n";
        if (p % 7 == 0)
            text += "1 DEAT N\n";  // dropped: a level-1 line follows
        text += "1 SEX F\n";
        if (p % 50 == 0)
            for (int k = 0; k < 40; ++k)  // long runs without a gap between them
                text += "1 NOTE n" + QByteArray::number(k) + "\n";
    }
    text += "0 TRLR\n";
    auto o = u.optionen();
    o.stagingVorlage = u.pfad(QStringLiteral("gedtmpvorlage.mdb"));
    o.stagingDatei = u.pfad(QStringLiteral("gedtmp.mdb"));
    const Leseergebnis e = gedLesen(ged(text.constData()), o, &u.tags);
    ASSERT_EQ(e.status, Leseergebnis::Gelesen);
    ASSERT_TRUE(e.schreiber->warten());
    const Staging& s = *e.staging;
    int luecken = 0;
    for (int i = 1; i < s.size(); ++i)
        luecken += s[i].counter != s[i - 1].counter + 1;
    EXPECT_EQ(luecken, 400 / 7);
    EXPECT_EQ(zeilen(stagingLaden(o.stagingDatei)), zeilen(s));
    {
        auto d = db::Database::open(o.stagingDatei);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM GED WHERE rowid <> Counter")).toInt(), 0);
        d->close();
    }
    std::vector<Kopfnummer> n;
    for (int i = 0; i < s.size(); ++i)
        if (s.nr(i) == 0 && s.kennung2(i) == u"INDI")
            n.push_back({s[i].counter, qint32(n.size() + 1), 'D'});
    ASSERT_EQ(n.size(), 400u);
    stagingNummernSchreiben(o.stagingDatei, n, true);
    const Staging geladen = stagingLaden(o.stagingDatei);
    for (const Kopfnummer& k : n) {
        const int i = geladen.zeileVon(k.counter);
        ASSERT_GE(i, 0);
        EXPECT_EQ(geladen[i].kdnr, k.kdnr);
        EXPECT_EQ(geladen[i].kdtyp, 'D');
    }
    EXPECT_EQ(kopfnummern(geladen).size(), 400u);  // no other row got a number
}

// Record numbers given while the staging database is still written go in with its rows; once the
// rows are in, they are refused (the caller writes them itself).
TEST(GedcomStaging, NumbersGoInWithTheRows)
{
    Importordner u;
    const QString datei = u.pfad(QStringLiteral("gedtmp.mdb"));
    auto s = std::make_shared<Staging>();
    s->anhaengen(1, 0, u"@I1@", u"INDI", u" ");
    s->anhaengen(2, 1, u"NAME", u"", u"A /B/");
    s->anhaengen(3, 0, u"@F1@", u"FAM", u" ");
    s->anhaengen(4, 0, u"TRLR", u" ", u" ");
    auto zufluss = std::make_shared<Zufluss>();
    Stagingschreiber w(u.pfad(QStringLiteral("gedtmpvorlage.mdb")), datei, s, zufluss);
    zufluss->bereit(s->size());
    EXPECT_TRUE(w.nummernGeben({{1, 7, 'D'}, {3, 2, 'F'}}));
    zufluss->ende(true);
    ASSERT_TRUE(w.warten());
    EXPECT_FALSE(w.nummernGeben({{1, 8, 'D'}}));
    EXPECT_FALSE(w.ersteNummern());  // the file holds numbers now
    const Staging geladen = stagingLaden(datei);
    ASSERT_EQ(geladen.size(), 4);
    EXPECT_EQ(geladen[0].kdnr, 7);
    EXPECT_EQ(geladen[0].kdtyp, 'D');
    EXPECT_EQ(geladen[1].kdnr, 0);
    EXPECT_EQ(geladen[2].kdnr, 2);
    EXPECT_EQ(geladen[2].kdtyp, 'F');

    // numbers given before the rows, between them, or twice for a head: every head gets its own
    // (the last given), no other row one, whichever rows were written when they came
    for (const int vorher : {0, 10000, 30000}) {
        SCOPED_TRACE(vorher);
        QFile::remove(datei);
        auto viele = std::make_shared<Staging>();
        std::vector<Kopfnummer> n;
        for (int c = 1; c <= 30000; ++c) {
            const bool kopf = c % 3 == 1;
            viele->anhaengen(c, kopf ? 0 : 1, kopf ? u"@I@" : u"NAME", kopf ? u"INDI" : u"", u"x");
            if (kopf)
                n.push_back({c, qint32(c / 3 + 1), c % 2 ? 'D' : char(0xE4)});
        }
        n.push_back({1, 99, 'D'});  // the head of line 1 once more
        n.push_back({2, 5, 'D'});   // no head: not written
        auto z = std::make_shared<Zufluss>();
        Stagingschreiber sw(u.pfad(QStringLiteral("gedtmpvorlage.mdb")), datei, viele, z);
        z->bereit(vorher);
        EXPECT_TRUE(sw.nummernGeben(n));
        z->bereit(viele->size());
        z->ende(true);
        ASSERT_TRUE(sw.warten());
        const Staging l = stagingLaden(datei);
        ASSERT_EQ(l.size(), 30000);
        for (int i = 0; i < l.size(); ++i) {
            const int c = l[i].counter;
            const bool kopf = c % 3 == 1;
            EXPECT_EQ(l[i].kdnr, !kopf ? 0 : c == 1 ? 99 : c / 3 + 1) << c;
            EXPECT_EQ(l[i].kdtyp, !kopf ? ' ' : c % 2 ? 'D' : char(0xE4)) << c;
        }
        auto d = db::Database::open(datei);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM GED WHERE kdtyp = ?1"), {QStringLiteral("ä")}).toInt(), 5000);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM GED WHERE typeof(kdnr) <> 'integer'")).toInt(), 0);
        d->close();
    }
}
