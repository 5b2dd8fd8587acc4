// Family table, record writers and the run, on a small family database and on the sample database.
#include "pruefung.h"

#include "gedcom/export/bestand.h"
#include "genealogy/datum.h"

#include "base/sprachemodul.h"
#include "sys/cp1252.h"
#include "tests/hilfen/kleine_platte.h"
#include "tests/hilfen/volle_platte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <optional>

using namespace Gedcomexport;
using kdtest::gedcomFehler;
using kdtest::gedcomSaetze;

namespace {

// ---- family table over persons and spouse links made by hand ----

struct Stamm {
    std::vector<Mitglied> personen;
    std::vector<std::pair<qint64, qint64>> ehen;
    void person(qint64 c, const char* sex, qint64 vater = 0, qint64 mutter = 0)
    {
        personen.push_back({c, vater, mutter, *sex == 'M' || *sex == 'W' ? *sex : char(0)});
    }
    // a stored spouse link
    void ehe(qint64 a, qint64 z) { ehen.emplace_back(a, z); }
    // the chosen persons in Counter order with every spouse link
    Kreis kreis(const std::vector<qint64>& gewaehlt) const
    {
        Kreis k;
        for (const Mitglied& m : personen)
            if (std::find(gewaehlt.begin(), gewaehlt.end(), m.counter) != gewaehlt.end())
                k.personen.push_back(m);
        std::sort(k.personen.begin(), k.personen.end(),
                  [](const Mitglied& x, const Mitglied& y) { return x.counter < y.counter; });
        k.ehen = ehen;
        return k;
    }
};

}  // namespace

TEST(GedcomFamilientabelle, ParentAndSpouseCouples)
{
    struct Fall {
        const char* name;
        std::function<void(Stamm&)> bauen;
        std::vector<qint64> gewaehlt;
        std::vector<Familie> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"siblings with both parents chosen",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.person(3, "M", 1, 2);
             s.person(4, "W", 1, 2);
         },
         {1, 2, 3, 4},
         {{1, 2}}},
        {"mother not chosen, two children",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.person(3, "M", 1, 2);
             s.person(4, "W", 1, 2);
         },
         {1, 3, 4},
         {{1, 0}}},
        {"parents unknown or unchosen",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(3, "M", 1, 77);
         },
         {3},
         {}},
        {"spouse link stored both ways",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.ehe(1, 2);
             s.ehe(2, 1);
         },
         {1, 2},
         {{1, 2}}},
        {"unchosen spouse gives no couple",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.ehe(1, 2);
         },
         {1},
         {}},
        {"parents already in the table",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.person(3, "W", 1, 2);
             s.ehe(2, 1);
         },
         {1, 2, 3},
         {{1, 2}}},
        {"mother chosen only as spouse",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.person(3, "W", 1, 2);
             s.ehe(1, 2);
         },
         {1, 3},
         {{1, 0}}},
        {"two men",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "M");
             s.ehe(1, 2);
         },
         {1, 2},
         {{2, 1}, {1, 2}}},
        {"a woman and a spouse of unknown sex",
         [](Stamm& s) {
             s.person(1, "W");
             s.person(2, " ");
             s.ehe(1, 2);
         },
         {1, 2},
         {{2, 1}}},
        {"a man and a spouse of unknown sex",
         [](Stamm& s) {
             s.person(1, " ");
             s.person(2, "M");
             s.ehe(1, 2);
         },
         {1, 2},
         {{2, 1}}},
        {"second marriage numbered after",
         [](Stamm& s) {
             s.person(1, "M");
             s.person(2, "W");
             s.person(5, "W");
             s.person(3, "M", 1, 2);
             s.ehe(1, 5);
             s.ehe(1, 2);
         },
         {1, 2, 3, 5},
         {{1, 2}, {1, 5}}},
    };
    for (const Fall& f : faelle) {
        Stamm s;
        f.bauen(s);
        EXPECT_EQ(Familientabelle(s.kreis(f.gewaehlt)), f.erwartet) << f.name;
    }
}

// ---- the run on a small family ----

class GedcomExport : public kdtest::Exportdb {
protected:
    void SetUp() override
    {
        Exportdb::SetUp();
        person(1, "Hans", "Meier", "M");
        person(2, "Anna", "Schulz", "W");
        person(3, "Karl", "Meier", "M", 1, 2);
        person(4, "Lisa", "Meier", "W", 1, 9);
        person(5, "Emma", "Roth", "W");
        person(6, "Otto", "Kurz", "M", 0, 0, false);
        person(9, "Berta", "Alt", "W", 0, 0, false);
        person(10, "", "Niemand", "");
        ehe(1, 2);
        ehe(2, 1);
        ehe(1, 5);
        ehe(2, 6);
        ort(1, "Köln", 2);
        ort(2, "Bonn");
        ort(3, "Nirgends");
        notiz(1, "Kirchenbuch", "{\\rtf1\\ansi\\deff0 Erste Zeile\\par Zweite Zeile}");
        notiz(2, "Ortsnotiz");
        const double geb = double(ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 5)));
        setze(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________', ort = 1, referenz = 1, "
                             "ahnennummer = '12', memo = ?2 WHERE Counter = 1"),
              {db::Value(geb), db::Value("{\\rtf1\\ansi\\deff0 Lebenslauf\\par zweiter Absatz}")});
        ereignis(1, 1, "05-03-1850", "__________", "", 1);
        teilnahme(1, 1);
        ereignis(2, 1, "01-01-1851", "XX________");
        teilnahme(3, 2);
        ereignis(3, 4, "12-06-1875", "__________", "ca", 2);
        teilnahme(1, 3);
        teilnahme(2, 3);
        teilnahme(3, 3, "D");  // a witness: not his event
        ereignis(4, 50, "");
        setze(QStringLiteral("UPDATE Ereignis SET Kurztext = 'Schmied' WHERE Counter = 4"));
        teilnahme(1, 4);
        ereignis(5, 12, "", "XXX_______");
        setze(QStringLiteral("UPDATE Ereignis SET Kurztext = 'Hauptstraße', Grund = 'Umzug' WHERE Counter = 5"));
        teilnahme(1, 5);
        ereignis(8, 99, "1890", "XX________");
        teilnahme(2, 8);
        setze(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, Datum, datum_xx, ca, Dok_Art, Vorlage, "
                             "Anmerkung, Ort, Referenz, markierung) VALUES (1, 'Trauregister', ' ', 767011, "
                             "'XXX_______', ' ', 'H', 'K', 'am Rand', 3, 0, 0)"));
        setze(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Memo, markierung) VALUES "
                             "(1, 'Archiv', '{\\rtf1\\ansi Postweg 1\\par 50667 Köln}', 'post@archiv.de', 0)"));
        verweis(3, "E", 1, "U");
        verweis(1, "U", 1, "A");
    }

    // Person c (a man) as the only person, with his one event c and its text; the list text too
    // when one is given.
    void alleinMitEreignis(qint64 c, const char* vn, const char* nn, int art, const char* datum, const char* maske,
                           const char* ca, const QString& text, const QString& liste = QString())
    {
        setze(QStringLiteral("DELETE FROM Daten"));
        setze(QStringLiteral("DELETE FROM Ereignis_DS"));
        setze(QStringLiteral("DELETE FROM Ereignis WHERE Counter = ?1"), {db::Value(c)});
        person(c, vn, nn, "M");
        ereignis(c, art, datum, maske, ca);
        setze(QStringLiteral("UPDATE Ereignis SET Text = ?1 WHERE Counter = ?2"), {db::Value(text), db::Value(c)});
        if (!liste.isNull())
            setze(QStringLiteral("UPDATE Ereignis SET Listentext = ?1 WHERE Counter = ?2"), {db::Value(liste), db::Value(c)});
        teilnahme(c, c);
    }
};

TEST_F(GedcomExport, WritesEveryRecordAndEveryPointerResolves)
{
    Ergebnis r;
    const QString t = ausfuehren(alles(), &r);
    EXPECT_EQ(gedcomFehler(t), QStringList());
    EXPECT_FALSE(r.utf8);
    EXPECT_EQ(r.personen, 6);
    EXPECT_EQ(r.familien, 3);
    const auto s = gedcomSaetze(t);

    EXPECT_EQ(
        s.value(QStringLiteral("@I1@")),
        QStringList({"0 @I1@ INDI", "1 REFN 12", "1 NAME Hans /Meier/", "1 SEX M", "1 NOTE Lebenslauf", "2 CONT zweiter Absatz",
                     "1 PLAC @P1@", "1 NOTE @N1@", "1 BIRT", "2 DATE 05 MAR 1850", "2 PLAC @P1@", "1 EVEN", "2 TYPE Beruf",
                     "2 NOTE Schmied", "1 RESI Hauptstraße", "2 CAUS Umzug", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@"}));
    // a birth that is not the person's birth date is still a birth; a witness's event left out
    EXPECT_EQ(s.value(QStringLiteral("@I3@")),
              QStringList({"0 @I3@ INDI", "1 NAME Karl /Meier/", "1 SEX M", "1 BIRT", "2 DATE 1851", "1 FAMC @F1@"}));
    // unknown kind: the first kind of the list
    EXPECT_TRUE(s.value(QStringLiteral("@I2@")).contains(QStringLiteral("2 TYPE Ereignis")));
    EXPECT_EQ(s.value(QStringLiteral("@I2@")).filter(QStringLiteral("FAMS")), QStringList({"1 FAMS @F1@"}));
    // the mother is not chosen: the child points to (father, none), and that family lists it
    EXPECT_TRUE(s.value(QStringLiteral("@I4@")).contains(QStringLiteral("1 FAMC @F2@")));
    EXPECT_EQ(s.value(QStringLiteral("@F2@")), QStringList({"0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I4@"}));
    EXPECT_EQ(s.value(QStringLiteral("@I10@")), QStringList({"0 @I10@ INDI", "1 NAME /Niemand/"}));
    EXPECT_FALSE(s.contains(QStringLiteral("@I6@")));

    EXPECT_EQ(s.value(QStringLiteral("@F1@")), QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 MARR",
                                                            "2 DATE ABT 12 JUN 1875", "2 PLAC @P2@", "2 SOUR @S1@"}));
    EXPECT_EQ(s.value(QStringLiteral("@F3@")), QStringList({"0 @F3@ FAM", "1 HUSB @I1@", "1 WIFE @I5@"}));
    // records reached only through families and other records are written too
    EXPECT_EQ(s.value(QStringLiteral("@P1@")), QStringList({"0 @P1@ PLAC", "1 TITL Köln", "1 NOTE @N2@"}));
    EXPECT_TRUE(s.contains(QStringLiteral("@P2@")));
    EXPECT_TRUE(s.contains(QStringLiteral("@P3@")));
    EXPECT_TRUE(s.contains(QStringLiteral("@N2@")));
    EXPECT_EQ(s.value(QStringLiteral("@N1@")),
              QStringList({"0 @N1@ NOTE", "1 TITL Kirchenbuch", "1 NOTE Erste Zeile", "2 CONT Zweite Zeile"}));
    EXPECT_EQ(s.value(QStringLiteral("@S1@")), QStringList({"0 @S1@ SOUR", "1 TYPE T2071     T2081", "1 TITL Trauregister",
                                                            "1 NOTE am Rand", "1 PLAC @P3@", "1 ADDR @A1@"}));
    EXPECT_EQ(s.value(QStringLiteral("@A1@")),
              QStringList({"0 @A1@ ADDR", "1 NAME Archiv", "1 ADDR Postweg 1", "2 CONT 50667 Köln", "1 NOTE post@@archiv.de"}));
    // record order: header, submitter, persons, sources, notes, places, addresses, families
    QStringList reihenfolge;
    for (const QString& z : t.split(QStringLiteral("\r\n")))
        if (z.startsWith(QLatin1String("0 ")))
            reihenfolge << (z == QLatin1String("0 @SUBM@ SUBM") ? QStringLiteral("SU") : z.section(u' ', 1, 1).left(2));
    reihenfolge.removeDuplicates();
    EXPECT_EQ(reihenfolge, QStringList({"HE", "SU", "@I", "@S", "@N", "@P", "@A", "@F", "TR"}));
    EXPECT_EQ(s.value(QStringLiteral("HEAD")).mid(0, 15),
              QStringList({"0 HEAD", "1 SOUR Kindrel", "2 VERS 4", "2 NAME Kindrel", "2 CORP Quorn-Soft", "3 ADDR Postfach 1",
                           "4 CONT 00000 Kindrel, Deutschland", "3 PHON +49 0 0", "1 DEST PAF", "1 DATE 14 DEC 2026",
                           "2 TIME 09:05:07", "1 SUBM @SUBM@", "1 CHAR ANSI", QStringLiteral("1 FILE ") + ziel, "1 GEDC"}));
}

TEST_F(GedcomExport, DefaultOptionsLeaveLinkedRecordsOutAndNamePlaces)
{
    Optionen o;
    QFile::remove(ziel);
    const QString t = ausfuehren(o);
    EXPECT_EQ(gedcomFehler(t), QStringList());
    const auto s = gedcomSaetze(t);
    for (const QString& k : s.keys())
        EXPECT_FALSE(k != QLatin1String("@SUBM@") && (k.startsWith(QLatin1String("@P")) || k.startsWith(QLatin1String("@N")) ||
                                                      k.startsWith(QLatin1String("@S")) || k.startsWith(QLatin1String("@A"))))
            << k.toStdString();
    EXPECT_FALSE(t.contains(QLatin1String("PLAC @")));
    EXPECT_FALSE(s.value(QStringLiteral("@I1@")).contains(QStringLiteral("1 PLAC Köln")));  // places left out
    o.ohneOrte = false;
    const QString u = ausfuehren(o);
    const auto v = gedcomSaetze(u);
    EXPECT_TRUE(v.value(QStringLiteral("@I1@")).contains(QStringLiteral("1 PLAC Köln")));
    EXPECT_TRUE(v.value(QStringLiteral("@F1@")).contains(QStringLiteral("2 PLAC Bonn")));
    // ANSI: the umlaut is one byte
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("1 PLAC K\xF6ln"));
}

// A file that says ANSI is read by others as ISO-8859-1: a character that would read otherwise
// there (outside code page 1252, or in its 0x80-0x9F) makes the file UTF-8.
TEST_F(GedcomExport, CharactersAReaderOfAnsiWouldLoseGiveUtf8)
{
    struct Fall {
        const char* vnamen;
        bool utf8;
    } faelle[] = {
        {"Łucja", true},                          // not in the code page
        {"Anna–Maria", true},                     // en dash, 0x96 in the code page
        {"“Nina”", true},                         // curly quotes
        {"Euro€", true},      {"Zoë ©½", false},  // 0xA0-0xFF reads the same in both
        {"Anna", false},
    };
    for (const Fall& f : faelle) {
        const QString name = QString::fromUtf8(f.vnamen);
        SCOPED_TRACE(f.vnamen);
        setze(QStringLiteral("UPDATE Daten SET vnamen = ?1 WHERE Counter = 5"), {db::Value(name)});
        Ergebnis r;
        const QString t = ausfuehren(alles(), &r);
        EXPECT_EQ(r.utf8, f.utf8);
        QFile datei(ziel);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray b = datei.readAll();
        // read back as a peer reads it: by the header's character set, ANSI as ISO-8859-1
        const bool kopfUtf8 = b.contains("\r\n1 CHAR UTF-8\r\n");
        EXPECT_EQ(kopfUtf8, f.utf8);
        EXPECT_EQ(b.contains("\r\n1 CHAR ANSI\r\n"), !f.utf8);
        const QString gelesen = kopfUtf8 ? QString::fromUtf8(b) : QString::fromLatin1(b);
        EXPECT_TRUE(gelesen.contains(QStringLiteral("1 NAME ") + name + QStringLiteral(" /Roth/\r\n"))) << gelesen.toStdString();
        EXPECT_TRUE(gelesen.contains(QStringLiteral("Köln")));
        if (!kopfUtf8) {
            EXPECT_FALSE(std::any_of(b.begin(), b.end(), [](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; }));
        }
        EXPECT_EQ(gedcomFehler(t), QStringList());
    }
}

TEST_F(GedcomExport, LeavesTheMarksOfTheDatabaseAsTheyWere)
{
    setze(QStringLiteral("UPDATE Ort SET markierung = -1 WHERE Counter = 3"));
    setze(QStringLiteral("UPDATE Adressen SET markierung = -1"));
    setze(QStringLiteral("UPDATE Ereignis SET markierung = 0"));
    const auto stand = [&] {
        QStringList l;
        for (const char* t : {"Ort", "Referenz", "Dokument", "Adressen", "Ereignis", "Daten"})
            l << d->scalar(QStringLiteral("SELECT group_concat(Counter || ':' || markierung) FROM %1").arg(QLatin1String(t)))
                     .text();
        return l;
    };
    const QStringList vorher = stand();
    ausfuehren(alles());
    EXPECT_EQ(stand(), vorher);
}

TEST_F(GedcomExport, ExcludedEventKinds)
{
    Optionen o = alles();
    o.ausschlussImmer = {4};
    o.ausschlussNachDatum = {1, 12};
    o.datumNach = ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 4));
    const auto s = gedcomSaetze(ausfuehren(o));
    EXPECT_FALSE(s.value(QStringLiteral("@F1@")).contains(QStringLiteral("1 MARR")));
    EXPECT_FALSE(s.value(QStringLiteral("@I1@")).contains(QStringLiteral("1 BIRT")));             // after the date
    EXPECT_TRUE(s.value(QStringLiteral("@I1@")).contains(QStringLiteral("1 RESI Hauptstraße")));  // no date
    EXPECT_FALSE(s.contains(QStringLiteral("@S1@")));           // only the marriage pointed to it
    o.datumNach = ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 5));  // on the day: kept
    EXPECT_TRUE(gedcomSaetze(ausfuehren(o)).value(QStringLiteral("@I1@")).contains(QStringLiteral("1 BIRT")));
}

// A marriage with one spouse: in a family of that spouse, the one of a child or one of its own.
TEST_F(GedcomExport, MarriagesOfOneSpouse)
{
    person(20, "Witwe", "Ohne", "W");
    ereignis(20, 4, "01-01-1880", "XX________");
    teilnahme(20, 20);
    person(21, "Vater", "Allein", "M");
    person(22, "Kind", "Allein", "W", 21, 0);
    ereignis(21, 4, "03-05-1890");
    teilnahme(21, 21);
    ereignis(22, 7, "", "XXX_______");  // a divorce of the same man
    teilnahme(21, 22);
    Ergebnis r;
    const QString t = ausfuehren(alles(), &r);
    EXPECT_EQ(gedcomFehler(t), QStringList());
    const auto s = gedcomSaetze(t);
    EXPECT_EQ(r.familien, 5);
    EXPECT_EQ(s.value(QStringLiteral("@F3@")),
              QStringList({"0 @F3@ FAM", "1 HUSB @I21@", "1 CHIL @I22@", "1 MARR", "2 DATE 03 MAY 1890", "1 DIV Y"}));
    EXPECT_EQ(s.value(QStringLiteral("@F5@")), QStringList({"0 @F5@ FAM", "1 WIFE @I20@", "1 MARR", "2 DATE 1880"}));
    EXPECT_TRUE(s.value(QStringLiteral("@I20@")).contains(QStringLiteral("1 FAMS @F5@")));
    EXPECT_FALSE(s.value(QStringLiteral("@I20@")).contains(QStringLiteral("1 MARR")));
    // a couple's marriage stays with the couple only
    EXPECT_EQ(t.count(QStringLiteral("2 DATE ABT 12 JUN 1875")), 1);
}

// What a transaction of the caller has not committed yet goes into the file: the records and
// their events are read on the caller's connection then.
TEST_F(GedcomExport, WritesWhatTheCallersOpenTransactionChanged)
{
    db::Transaction t(*d);
    setze(QStringLiteral("UPDATE Ereignis SET Kurztext = 'Schlosser' WHERE Counter = 4"));
    setze(QStringLiteral("UPDATE Daten SET vnamen = 'Johann' WHERE Counter = 1"));
    const auto s = gedcomSaetze(ausfuehren(alles()));
    const QStringList hans = s.value(QStringLiteral("@I1@"));
    EXPECT_TRUE(hans.contains(QStringLiteral("1 NAME Johann /Meier/"))) << hans.join(u'\n').toStdString();
    EXPECT_TRUE(hans.contains(QStringLiteral("2 NOTE Schlosser"))) << hans.join(u'\n').toStdString();
    EXPECT_FALSE(hans.contains(QStringLiteral("2 NOTE Schmied")));
}

// An event of a kind the list lacks counts as the list's first kind: the couple's record carries
// one of both spouses when that kind is one couples share (EVEN), else each spouse's own record.
TEST_F(GedcomExport, AnEventOfAKindNotInTheListCountsAsTheFirstKind)
{
    ereignis(20, 77, "01-05-1880");
    teilnahme(1, 20);
    teilnahme(2, 20);
    std::vector<Ereignisart> geburtZuerst = kdtest::testarten();
    std::swap(geburtZuerst[0], geburtZuerst[1]);
    struct Fall {
        const char* name;
        std::vector<Ereignisart> arten;
        QStringList paar, person;  // the event's lines in the couple's and in each spouse's record
    };
    const std::vector<Fall> faelle = {
        {"first kind EVEN", kdtest::testarten(), {"1 EVEN", "2 TYPE Ereignis", "2 DATE 01 MAY 1880"}, {}},
        {"first kind BIRT", geburtZuerst, {}, {"1 BIRT", "2 DATE 01 MAY 1880"}},
    };
    for (const Fall& f : faelle) {
        Optionen o = alles();
        o.ereignisarten = f.arten;
        const auto s = gedcomSaetze(ausfuehren(o));
        // the record's lines of the event: from its line of level 1 to its date
        const auto zeilen = [&](const char* satz) {
            const QStringList l = s.value(QString::fromLatin1(satz));
            qsizetype bis = l.indexOf(QStringLiteral("2 DATE 01 MAY 1880")), von = bis;
            while (von > 0 && !l[von].startsWith(u"1 "))
                --von;
            return bis < 0 ? QStringList() : l.mid(von, bis - von + 1);
        };
        EXPECT_EQ(zeilen("@F1@"), f.paar) << f.name;
        EXPECT_EQ(zeilen("@I1@"), f.person) << f.name;
        EXPECT_EQ(zeilen("@I2@"), f.person) << f.name;
    }
}

// Several births or deaths: each under its own tag, the first by date first, an undated one last.
TEST_F(GedcomExport, SeveralBirthsAndDeaths)
{
    person(30, "Zwei", "Mal", "M");
    ereignis(30, 1, "", "XXX_______");
    teilnahme(30, 30);
    ereignis(31, 1, "01-02-1820");
    teilnahme(30, 31);
    ereignis(32, 5, "01-01-1901", "XX________");
    teilnahme(30, 32);
    ereignis(33, 12, "01-01-1890", "XX________");
    teilnahme(30, 33);
    ereignis(34, 5, "10-10-1899");
    teilnahme(30, 34);
    setze(QStringLiteral("UPDATE Daten SET sterbedatum = ?1, sterbe_XX = 'XX________' WHERE Counter = 30"),
          {db::Value(double(ZIVIR1::Serial_aus_Datum(QDate(1901, 1, 1))))});
    const auto s = gedcomSaetze(ausfuehren(alles()));
    EXPECT_EQ(s.value(QStringLiteral("@I30@")),
              QStringList({"0 @I30@ INDI", "1 NAME Zwei /Mal/", "1 SEX M", "1 BIRT", "2 DATE 01 FEB 1820", "1 BIRT Y", "1 DEAT",
                           "2 DATE 10 OCT 1899", "1 RESI", "2 DATE 1890", "1 DEAT", "2 DATE 1901"}));
}

// The event's own type: in the list text's type column, whole in the text's type line.
TEST_F(GedcomExport, OwnTypesOfGeneralEvents)
{
    const QString kopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    struct Fall {
        const char *liste, *memo;
        int art;
        QStringList zeilen;
    } faelle[] = {
        {"1850       | Race         | Race  Max",
         "{ \\b Art \\b0 } {Race } \\par }",
         0,
         {"1 EVEN", "2 TYPE Race", "2 DATE 1850"}},
        {"1850       | Militärdiens | Militärdienst in Connecticut  Max",
         "{ \\b Art \\b0 } {Militärdienst in Connecticut } \\par Erste Zeile\\par }",
         0,
         {"1 EVEN", "2 TYPE Militärdienst in Connecticut", "2 DATE 1850", "2 NOTE Erste Zeile"}},
        // a type whose twelfth character is a blank, cut there, or one of just 11 characters
        {"1850       | Other event  | Other event type Max",
         "{ \\b Art \\b0 } {Other event type } \\par }",
         0,
         {"1 EVEN", "2 TYPE Other event type", "2 DATE 1850"}},
        {"1850       | Other event  | Other event Max",
         "{ \\b Art \\b0 } {Other event } \\par }",
         0,
         {"1 EVEN", "2 TYPE Other event", "2 DATE 1850"}},
        // a type that is another program's tag goes out under that tag, its line not as a note
        {"1850       | _MILT        | _MILT Max", "{ \\b _MILT \\b0 } { } \\par }", 0, {"1 _MILT", "2 DATE 1850"}},
        // the kind's own name, a list text of another shape, a kind with a tag
        {"1850       | Ereignis     | Max", "}", 0, {"1 EVEN", "2 TYPE Ereignis", "2 DATE 1850"}},
        {"Race", "}", 0, {"1 EVEN", "2 TYPE Ereignis", "2 DATE 1850"}},
        {"1850       | Beruf        | Max", "}", 50, {"1 EVEN", "2 TYPE Beruf", "2 DATE 1850"}},
        {"1850       | Race         | Race  Max", "}", 12, {"1 RESI", "2 DATE 1850"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.liste);
        alleinMitEreignis(40, "Max", "Typ", f.art, "01-01-1850", "XX________", "", kopf + QString::fromUtf8(f.memo),
                          QString::fromUtf8(f.liste));
        const auto s = gedcomSaetze(ausfuehren(alles()));
        EXPECT_EQ(s.value(QStringLiteral("@I40@")).mid(3), f.zeilen);
    }
    // the same in a couple's record
    person(41, "Eva", "Typ", "W");
    ehe(40, 41);
    teilnahme(41, 40);
    setze(QStringLiteral("UPDATE Ereignis SET Art = 0, Listentext = '1850       | Race         | Race  Max', "
                         "Text = ?1 WHERE Counter = 40"),
          {kopf + QStringLiteral("{ \\b Art \\b0 } {Race } \\par }")});
    const auto s = gedcomSaetze(ausfuehren(alles()));
    EXPECT_EQ(s.value(QStringLiteral("@F1@")),
              QStringList({"0 @F1@ FAM", "1 HUSB @I40@", "1 WIFE @I41@", "1 EVEN", "2 TYPE Race", "2 DATE 1850"}));
}

// A date kept with its dual year in the event's text: written in the dual form, the line not as a note.
TEST_F(GedcomExport, DualYears)
{
    struct Fall {
        const char *datum, *maske, *ca, *memo;
        QStringList zeilen;
    } faelle[] = {
        {"21-01-1653", "__________", "", "{ \\b Datum \\b0 } {21 JAN 1652/53 } \\par }", {"2 DATE 21 JAN 1652/53"}},
        {"12-03-1638",
         "__________",
         "",
         "{ \\b Datum \\b0 } {12 MAR 1637/1638 } \\par Taufe\\par }",
         {"2 DATE 12 MAR 1637/1638", "2 NOTE Taufe"}},
        {"01-01-1700", "XX________", "um", "{ \\b Datum \\b0 } {ABT 1699/00 } \\par }", {"2 DATE ABT 1699/00"}},
        {"02-03-1653", "__________", "", "{ \\b Datum \\b0 } {2 MAR 1652/3 } \\par }", {"2 DATE 02 MAR 1652/3"}},
        // a text of another date, or no dual year, stays a note
        {"21-01-1653",
         "__________",
         "",
         "{ \\b Datum \\b0 } {22 JAN 1652/53 } \\par }",
         {"2 DATE 21 JAN 1653", "2 NOTE Datum  22 JAN 1652/53"}},
        {"21-01-1653", "__________", "", "{Seite 1652/53 } \\par }", {"2 DATE 21 JAN 1653", "2 NOTE Seite 1652/53"}},
        {"01-01-1653", "XX________", "", "{Akte 1652/53 } \\par }", {"2 DATE 1653", "2 NOTE Akte 1652/53"}},
        {"01-01-1653", "XX________", "", "{1652/53 } \\par }", {"2 DATE 1652/53"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.memo);
        alleinMitEreignis(41, "Alt", "Stil", 12, f.datum, f.maske, f.ca,
                          QStringLiteral("{\\rtf1\\ansi\\deff0 ") + QString::fromUtf8(f.memo));
        const auto s = gedcomSaetze(ausfuehren(alles()));
        EXPECT_EQ(s.value(QStringLiteral("@I41@")).mid(3), QStringList{"1 RESI"} + f.zeilen);
    }
}

// A date the date columns do not hold exactly, kept as read in a line of the event's text: the
// line's text is the DATE, as a date phrase where it is no date value, and no note repeats it.
TEST_F(GedcomExport, DatesKeptAsReadInTheText)
{
    struct Fall {
        const char *datum, *maske, *memo;
        QStringList zeilen;
    } faelle[] = {
        {"", "XXX_______", "{ \\b Datum \\b0 } {ABT 973 B.C. } \\par }", {"1 RESI", "2 DATE ABT 973 B.C."}},
        {"", "XXX_______", "{ \\b Datum \\b0 } {10 JAN } \\par }", {"1 RESI", "2 DATE (10 JAN)"}},
        {"", "XXX_______", "{ \\b Date \\b0 } {ABT 85 } \\par }", {"1 RESI", "2 DATE ABT 85"}},
        {"", "XXX_______", "{ \\b Datum \\b0 } {(no idea) } \\par }", {"1 RESI", "2 DATE (no idea)"}},
        {"", "XXX_______", "{ \\b Datum \\b0 } {@#DJULIAN@ 1 JAN 1700 } \\par }", {"1 RESI", "2 DATE @#DJULIAN@ 1 JAN 1700"}},
        {"",
         "XXX_______",
         "{ \\b Datum \\b0 } {@#DFRENCH R@ 1 VEND 10 } \\par Zweite Zeile\\par }",
         {"1 RESI", "2 DATE @#DFRENCH R@ 1 VEND 10", "2 NOTE Zweite Zeile"}},
        // partly kept: the columns' numbers stand in the text
        {"01-01-1088", "XX________", "{ \\b Datum \\b0 } {1076 or 1088 } \\par }", {"1 RESI", "2 DATE (1076 or 1088)"}},
        {"01-01-1850", "XX________", "{ \\b Datum \\b0 } {INT 1850 (about) } \\par }", {"1 RESI", "2 DATE INT 1850 (about)"}},
        {"01-01-1850", "XX________", "{ \\b Datum \\b0 } {1850? } \\par }", {"1 RESI", "2 DATE (1850?)"}},
        // a citation's date, or a line of another date, is no kept date of the event
        {"31-12-1997",
         "__________",
         "{ \\b Daten \\b0 } { } \\par { \\b Datum \\b0 } {31 DEC 1900 } \\par }",
         {"1 RESI", "2 DATE 31 DEC 1997", "2 NOTE Daten\n3 CONT Datum 31 DEC 1900"}},
        {"",
         "XXX_______",
         "{ \\b Daten \\b0 } { } \\par { \\b Datum \\b0 } {31 DEC 1900 } \\par }",
         {"1 RESI", "2 NOTE Daten\n3 CONT Datum 31 DEC 1900"}},
        {"05-03-1850", "__________", "{ \\b Datum \\b0 } {1900 } \\par }", {"1 RESI", "2 DATE 05 MAR 1850", "2 NOTE Datum 1900"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.memo);
        alleinMitEreignis(42, "Alt", "Text", 12, f.datum, f.maske, "",
                          QStringLiteral("{\\rtf1\\ansi\\deff0 ") + QString::fromUtf8(f.memo));
        const QString t = ausfuehren(alles());
        EXPECT_EQ(gedcomFehler(t), QStringList());
        QStringList zeilen = gedcomSaetze(t).value(QStringLiteral("@I42@")).mid(3);
        // a note's continuation lines joined to it, the blanks of the text's lines as one
        for (QString& z : zeilen)
            z = z.simplified();
        for (qsizetype i = zeilen.size() - 1; i > 0; --i)
            if (zeilen[i].startsWith(u"3 CONT"))
                zeilen[i - 1] += u'\n' + zeilen.takeAt(i);
        EXPECT_EQ(zeilen, f.zeilen) << zeilen.join(u"|").toStdString();
    }
}

// The name words the NAME line lacks: a NAME of their own with the TYPE of their kind.
TEST_F(GedcomExport, NamesOfOtherKindsAsNamesOfTheirOwn)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, const char*>> woerter;  // word, kind letters
        QStringList zeilen;
    } faelle[] = {
        {"married name and birth name",
         {{"Anna", "V"}, {"Meier", "N"}, {"Schulz", "D"}, {"Roth", "G"}},
         {"1 NAME Anna /Meier/", "1 NAME Anna /Schulz/", "2 TYPE married", "1 NAME Anna /Roth/", "2 TYPE birth"}},
        {"birth name of two words, nickname, pet name",
         {{"Anna", "V "}, {"Meier", "N "}, {"von_der", "G "}, {"Au", "G "}, {"Änne", "S "}, {"Nanni", "K "}},
         {"1 NAME Anna /Meier/", "1 NAME Anna /von der Au/", "2 TYPE birth", "1 NAME Änne", "2 TYPE aka", "1 NAME Nanni",
          "2 TYPE aka"}},
        {"a suffix, a surname that is also a birth name",
         {{"Anna", "V"}, {"Meier", "NG"}, {"Jr.", "D"}, {"III", "D"}},
         {"1 NAME Anna /Meier/", "2 NSFX Jr. III"}},
        {"a suffix of its own kind, a married name of several words, one equal to the surname",
         {{"Anna", "V"}, {"Meier", "N"}, {"Princess", "DZ"}, {"Duke_of_Normandy", "D"}, {"Meier", "D"}},
         {"1 NAME Anna /Meier/", "2 NSFX Princess", "1 NAME Anna /Duke of Normandy/", "2 TYPE married", "1 NAME Anna /Meier/",
          "2 TYPE married"}},
        {"two married names side by side are two names",
         {{"Anna", "V"}, {"Meier", "N"}, {"Lang", "D"}, {"Roth", "D"}},
         {"1 NAME Anna /Meier/", "1 NAME Anna /Lang/", "2 TYPE married", "1 NAME Anna /Roth/", "2 TYPE married"}},
        {"words the NAME line holds, titles, given names kept out",
         {{"Anna", "V"}, {"Meier", "N"}, {"Anna", "S"}, {"Dr.", "T"}, {"Lotte", "VD"}},
         {"1 NAME Anna /Meier/", "1 TITL Dr."}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setze(QStringLiteral("DELETE FROM Daten"));
        setze(QStringLiteral("DELETE FROM Namen_DS"));
        person(43, "Anna", "Meier", "W");
        int stellung = 0;
        for (const auto& w : f.woerter)
            setze(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) "
                                 "VALUES (43, ?1, ?2, ?3, ?1, 'D')"),
                  {db::Value(++stellung), db::Value(QString::fromUtf8(w.first)), db::Value(w.second)});
        const QString t = ausfuehren(alles());
        EXPECT_EQ(gedcomFehler(t), QStringList());
        const QStringList indi = gedcomSaetze(t).value(QStringLiteral("@I43@"));
        EXPECT_EQ(indi.mid(1, indi.indexOf(QStringLiteral("1 SEX F")) - 1), f.zeilen);
    }
}

// Texts that do not recur are read again when written, not held: each record still gets its own,
// and the notes come in the order of their numbers.
TEST_F(GedcomExport, TextsOfTheirOwnInEveryRecord)
{
    setze(QStringLiteral("DELETE FROM Daten"));
    const int n = 2500;  // more texts of their own than the snapshot keeps
    d->begin();
    for (int i = 1; i <= n; ++i) {
        const QByteArray nr = QByteArray::number(i);
        person(1000 + i, "Eigen", "Text", "M");
        // the notes in the reverse order of the persons who point to them
        setze(
            QStringLiteral("UPDATE Daten SET memo = ?1, referenz = ?2 WHERE Counter = ?3"),
            {db::Value(QStringLiteral("{\\rtf1\\ansi Lebenslauf %1}").arg(i)), db::Value(1000 + n + 1 - i), db::Value(1000 + i)});
        notiz(1000 + i, ("Notiz " + nr).constData(), ("{\\rtf1\\ansi Inhalt " + nr + "}").constData());
        ereignis(1000 + i, 12, "01-01-1850", "XX________");
        setze(QStringLiteral("UPDATE Ereignis SET Kurztext = ?1, Text = ?2, Grund = ?3 WHERE Counter = ?4"),
              {db::Value(QStringLiteral("Haus %1").arg(i)), db::Value(QStringLiteral("{\\rtf1\\ansi Akte %1}").arg(i)),
               db::Value(QStringLiteral("Umzug %1").arg(i)), db::Value(1000 + i)});
        teilnahme(1000 + i, 1000 + i);
    }
    d->commit();
    const QString t = ausfuehren(alles());
    const auto s = gedcomSaetze(t);
    for (int i : {1, 1999, 2001, n}) {
        SCOPED_TRACE(i);
        const QString k = QString::number(i);
        const QString c = QString::number(1000 + i);
        EXPECT_EQ(s.value(QStringLiteral("@I%1@").arg(c)).mid(3),
                  QStringList({"1 NOTE Lebenslauf " + k, "1 NOTE @N" + QString::number(1000 + n + 1 - i) + "@",
                               "1 RESI Haus " + k, "2 DATE 1850", "2 NOTE Akte " + k, "2 CAUS Umzug " + k}));
        EXPECT_EQ(s.value(QStringLiteral("@N%1@").arg(c)),
                  QStringList({"0 @N" + c + "@ NOTE", "1 TITL Notiz " + k, "1 NOTE Inhalt " + k}));
    }
    static const QRegularExpression kopf(QStringLiteral("^0 @N(\\d+)@ NOTE"), QRegularExpression::MultilineOption);
    std::vector<int> folge;
    for (QRegularExpressionMatchIterator it = kopf.globalMatch(t); it.hasNext();)
        folge.push_back(it.next().captured(1).toInt());
    EXPECT_EQ(folge.size(), size_t(n));
    EXPECT_TRUE(std::is_sorted(folge.begin(), folge.end()));
}

// Where the records cannot be kept while they are written, the run ends with a message and no file.
TEST_F(GedcomExport, NoRoomForTheRecordsEndsTheRunWithAMessage)
{
    // the folder for temporary files is a file
    const QString keinOrdner = dir.filePath(QStringLiteral("keinordner"));
    {
        QFile f(keinOrdner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const bool gesetzt = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray alt = qgetenv("TMPDIR");
    qputenv("TMPDIR", keinOrdner.toLocal8Bit());
    Optionen o = alles();
    o.zieldatei = ziel;
    o.ereignisarten = kdtest::testarten();
    const Ergebnis r = exportieren(*d, o);
    if (gesetzt)
        qputenv("TMPDIR", alt);
    else
        qunsetenv("TMPDIR");
    EXPECT_EQ(r.status, Ergebnis::Fehler);
    EXPECT_FALSE(r.fehler.isEmpty());
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(GedcomExport, ChosenPersonsAndCancel)
{
    Optionen o = alles();
    o.personen = std::vector<qint64>{3, 1, 3, 777};
    Ergebnis r;
    const QString t = ausfuehren(o, &r);
    EXPECT_EQ(r.personen, 2);
    EXPECT_EQ(gedcomFehler(t), QStringList());
    const auto s = gedcomSaetze(t);
    EXPECT_TRUE(s.contains(QStringLiteral("@I1@")));
    EXPECT_FALSE(s.contains(QStringLiteral("@I2@")));
    EXPECT_TRUE(s.value(QStringLiteral("@I3@")).contains(QStringLiteral("1 FAMC @F1@")));
    EXPECT_EQ(s.value(QStringLiteral("@F1@")).mid(0, 3), QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@"}));

    QFile::remove(ziel);
    int n = 0;
    o.abbrechen = [&] { return ++n > 3; };
    o.zieldatei = ziel;
    o.ereignisarten = kdtest::testarten();
    EXPECT_EQ(exportieren(*d, o).status, Ergebnis::Abgebrochen);
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(GedcomExport, SummaryShowsWhatTheRunApplies)
{
    Optionen o;
    o.ereignisarten = kdtest::testarten();
    o.text = [](int n) { return QStringLiteral("T%1").arg(n); };
    o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = o.nurOrtsnamen = false;
    EXPECT_EQ(Zusammenfassung(o, 7, QStringLiteral("01-01-1900")), QStringLiteral("T20747\r\n"));
    o.ausschlussImmer = {4};
    o.ausschlussNachDatum = {1, 4};
    o.ohneOrte = true;
    EXPECT_EQ(Zusammenfassung(o, 7, QStringLiteral("01-01-1900")),
              QStringLiteral("T20747\r\n\r\nT2075\r\nHeirat\r\n\r\nT2076\r\nT2048\r\n"));
    o.datumNach = 0;
    EXPECT_TRUE(
        Zusammenfassung(o, 7, QStringLiteral("01-01-1900")).endsWith(QStringLiteral("\r\nT207701-01-1900:\r\nGeburt\r\n")));
}

TEST_F(GedcomExport, UnwritableTargetIsReported)
{
    Optionen o = alles();
    o.zieldatei = dir.filePath(QStringLiteral("fehlt/x.ged"));
    o.ereignisarten = kdtest::testarten();
    const Ergebnis r = exportieren(*d, o);
    EXPECT_EQ(r.status, Ergebnis::Fehler);
    EXPECT_TRUE(r.fehler.startsWith(QStringLiteral("Die Zieldatei kann nicht erstellt werden.")));
}

// A disk that fills up while the file is written: the run fails and says why in the user's
// language, an earlier file of the name stays byte for byte, and neither the cut file nor a work
// file is left. On a small file system of its own where the test may mount one (a write fails
// with ENOSPC), and under a file-size limit (EFBIG) everywhere.
TEST_F(GedcomExport, AFullDiskKeepsTheEarlierFileAndNamesTheCause)
{
    // enough persons that the file does not fit into what is left of the disk
    for (qint64 c = 100; c < 400; ++c) {
        person(c, "Johann Friedrich", "Grossmann", "M");
        ereignis(c, 1, "05-03-1850");
        teilnahme(c, c);
    }
    QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/ADD-IN-LANGUAGE.MDB"), dir.filePath(QStringLiteral("texte.mdb")));
    Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("texte.mdb")));
    Optionen o = alles();
    o.ereignisarten = kdtest::testarten();
    o.text = [](int n) { return Sprachemodul::Text_holen(n); };
    o.zieldatei = dir.filePath(QStringLiteral("ganz.ged"));
    const Ergebnis ganz = exportieren(*d, o);
    ASSERT_EQ(ganz.status, Ergebnis::Fertig) << ganz.fehler.toStdString();
    ASSERT_GT(ganz.bytes, 20000);
    const QByteArray frueher = "0 HEAD\r\n1 NOTE die frühere Datei\r\n0 TRLR\r\n";

    const struct {
        const char* fall;
        const char* ursache;
    } faelle[] = {{"a small disk of its own", "Kein Speicherplatz auf dem Datenträger"},
                  {"a file-size limit", "Die Datei ist für den Datenträger zu groß"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const bool platte = QLatin1String(f.fall) == QLatin1String("a small disk of its own");
        const QString ordner = dir.filePath(platte ? QStringLiteral("klein") : QStringLiteral("begrenzt"));
        std::optional<testhilfe::KleinePlatte> klein;
        if (platte) {
            klein.emplace(ordner, 1 << 20);
            if (!klein->ok()) {
                std::cerr << "no right to mount a file system: the small disk is left out\n";
                continue;
            }
        } else {
            QDir().mkpath(ordner);
        }
        o.zieldatei = QDir(ordner).filePath(QStringLiteral("Familie.ged"));
        {
            QFile alt(o.zieldatei);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            ASSERT_EQ(alt.write(frueher), frueher.size());
        }
        Ergebnis r;
        if (platte) {
            // 8 KB left of the disk
            ASSERT_TRUE(klein->fuellen(QStringLiteral("fuell"), 8192));
            r = exportieren(*d, o);
            QFile::remove(klein->pfad(QStringLiteral("fuell")));
        } else {
            // the limit lets every temporary piece through but not the whole file
            testhilfe::VollePlatte voll(rlim_t(ganz.bytes - 1));
            ASSERT_TRUE(voll.ok());
            r = exportieren(*d, o);
        }
        EXPECT_EQ(r.status, Ergebnis::Fehler);
        EXPECT_TRUE(r.fehler.startsWith(Sprachemodul::Text_holen(20000) + QDir::toNativeSeparators(o.zieldatei)))
            << r.fehler.toStdString();
        EXPECT_TRUE(r.fehler.endsWith(QString::fromUtf8(f.ursache))) << r.fehler.toStdString();
        QFile alt(o.zieldatei);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), frueher);
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Familie.ged")});
    }
    Sprachemodul::Sprachdatenbank_schliessen();
}

// The call-name, title and birth-name markers are the program's own: the file has the names
// without them, a marked call name as a line of its own; markers a database chose for itself too.
TEST_F(GedcomExport, NamesWithoutTheMarkersOfTheNameModel)
{
    struct Fall {
        const char *vn, *nn, *marken;
        QStringList zeilen;
    } faelle[] = {
        {"Johann °Georg°", "Ammerbach", nullptr, {"1 NAME Johann Georg /Ammerbach/", "2 _RUFNAME Georg"}},
        {"[Dr.] Karl", "Meier {Schulz}", nullptr, {"1 NAME Dr. Karl /Meier Schulz/"}},
        {"Anna", "Berg", nullptr, {"1 NAME Anna /Berg/"}},
        {"Hans #Peter#", "Roth", "#", {"1 NAME Hans Peter /Roth/", "2 _RUFNAME Peter"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vn);
        setze(QStringLiteral("DELETE FROM Daten"));
        if (f.marken)
            setze(QStringLiteral("UPDATE Version SET KzRufnamevor = ?1, KzRufnamenach = ?1"), {QString::fromLatin1(f.marken)});
        person(1, f.vn, f.nn, "M");
        const auto s = gedcomSaetze(ausfuehren(alles()));
        const QStringList indi = s.value(QStringLiteral("@I1@"));
        EXPECT_EQ(indi.filter(QRegularExpression(QStringLiteral("^1 NAME|_RUFNAME"))), f.zeilen);
    }
}

// ---- the sample database ----

TEST(GedcomExportBeispiel, EveryRecordWriterOnTheSampleDatabase)
{
    const QString quelle = QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD");
    if (!QFile::exists(quelle))
        GTEST_SKIP() << "no sample database";
    QTemporaryDir dir;
    const QString kopie = dir.filePath(QStringLiteral("Beispiel.KD"));
    ASSERT_TRUE(QFile::copy(quelle, kopie));
    QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
    auto d = db::Database::open(kopie);
    Optionen o;
    o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = o.nurOrtsnamen = false;
    const QString ereignisMdb = QStringLiteral(KD_PROGRAM_DIR "/Ereignis.mdb");
    if (QFile::exists(ereignisMdb))
        o.ereignisarten = ereignisartenLaden(ereignisMdb, QStringLiteral("Deutsch"));
    std::vector<qint64> alle;
    auto ds = d->openDynaset(QStringLiteral("SELECT Counter FROM Daten"));
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        alle.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ds->close();
    o.personen = alle;
    o.zieldatei = dir.filePath(QStringLiteral("beispiel.ged"));
    o.text = [](int n) { return QStringLiteral("T%1").arg(n); };
    const Ergebnis r = exportieren(*d, o);
    ASSERT_EQ(r.status, Ergebnis::Fertig) << r.fehler.toStdString();
    QFile f(o.zieldatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const QString t = r.utf8 ? QString::fromUtf8(b) : cp1252::decode(b);
    EXPECT_EQ(gedcomFehler(t), QStringList());
    EXPECT_EQ(r.personen, qint64(alle.size()));
    EXPECT_GT(r.familien, 0);
    EXPECT_GT(r.orte, 0);
    EXPECT_GT(r.quellen + r.notizen + r.adressen, 0);
    const auto s = gedcomSaetze(t);
    qint64 indi = 0, fam = 0, marr = 0, fams = 0;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it.key().startsWith(QLatin1String("@I")))
            ++indi, fams += it.value().filter(QStringLiteral("1 FAMS")).size();
        if (it.key().startsWith(QLatin1String("@F")))
            ++fam, marr += it.value().filter(QStringLiteral("1 MARR")).size();
    }
    EXPECT_EQ(indi, r.personen);
    EXPECT_EQ(fam, r.familien);
    EXPECT_GT(marr, 0);
    // every spouse of every family has a FAMS line for it
    qint64 ehegatten = 0;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key().startsWith(QLatin1String("@F")))
            ehegatten += it.value().filter(QRegularExpression(QStringLiteral("^1 (HUSB|WIFE) "))).size();
    EXPECT_EQ(fams, ehegatten);
    // no event of a kind that belongs to couples in the person records
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key().startsWith(QLatin1String("@I"))) {
            EXPECT_TRUE(it.value().filter(QRegularExpression(QStringLiteral("^1 (MARR|DIV)\\b"))).isEmpty());
        }
    d->close();
}
