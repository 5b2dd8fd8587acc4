#include "fixture.h"

#include "reports/altersstatistik/alter.h"

#include "genealogy/datum.h"

#include "base/programm.h"

#include <cmath>
#include <limits>

using namespace Altersstatistik;

namespace {

Altersangaben person(qint64 nr, const char* g, QDate geburt, QDate tod, const QString& listname = {})
{
    Altersangaben a;
    a.nummer = nr;
    a.geschlecht = QString::fromLatin1(g);
    a.geburt = geburt.isValid() ? db::Value(ZIVIR1::Serial_aus_Datum(geburt)) : db::Value(ZIVIR1::Datum_unbekannt);
    a.tod = tod.isValid() ? db::Value(ZIVIR1::Serial_aus_Datum(tod)) : db::Value(ZIVIR1::Datum_unbekannt);
    a.listname = listname.isEmpty() ? QStringLiteral("Person %1").arg(nr) : listname;
    return a;
}

}  // namespace

// The age column in the decimal format of the interface language: a comma in German, a point in
// English.
TEST(Alter, SpalteAusTagen)
{
    const struct {
        qint64 tage;
        const char *deutsch, *englisch;
    } faelle[] = {
        {36, "   ,0  ", "   .0  "},    {182, "   ,4  ", "   .4  "},   {365, "  1,0  ", "  1.0  "},  {400, "  1,0  ", "  1.0  "},
        {29219, " 80,0  ", " 80.0  "}, {36900, "101,0  ", "101.0  "}, {3650, " 10,0  ", " 10.0  "}, {26645, " 73,0  ", " 73.0  "},
    };
    const QString vorher = Programm::zustand().sprache;
    for (const auto& f : faelle) {
        Programm::zustand().sprache = QStringLiteral("Deutsch");
        EXPECT_EQ(alterspalte(zehntel(f.tage)), QString::fromLatin1(f.deutsch)) << f.tage;
        Programm::zustand().sprache = QStringLiteral("English");
        EXPECT_EQ(alterspalte(zehntel(f.tage)), QString::fromLatin1(f.englisch)) << f.tage;
    }
    Programm::zustand().sprache = vorher;
}

TEST(Alter, ListeOrdnetNachAlterDannNamenUndZeigtNurGueltigeAlter)
{
    const QString lang = QStringLiteral("Langer Name").leftJustified(42, u'x') + QStringLiteral("12345678*1.1.1900");
    // In list-name order, as the record layer reads them.
    std::vector<Altersangaben> p = {
        person(2, "M", QDate(1910, 1, 1), QDate(1990, 1, 1), QStringLiteral("Abe")),
        person(9, "M", QDate(1800, 1, 1), QDate(1890, 1, 1), QStringLiteral("Mo")),
        person(1, "M", QDate(1900, 1, 1), QDate(1980, 1, 1), QStringLiteral("Zed")),
        person(3, "W", QDate(1900, 1, 1), QDate(1900, 2, 6), lang),
        person(4, "W", QDate(1900, 1, 1), QDate(1900, 1, 1)),  // died on the day of birth
        person(5, "W", QDate(1900, 1, 1), QDate(1899, 1, 1)),  // death before birth
        person(6, "", QDate(1900, 1, 1), QDate(1950, 1, 1)),   // no sex letter
        person(7, "m", QDate(1900, 1, 1), QDate(1950, 1, 1)),  // compared exactly
        person(8, "M", QDate(), QDate(1950, 1, 1)),
    };
    const auto beide = altersliste(p, true, false);
    ASSERT_EQ(beide.size(), 3u);
    EXPECT_EQ(beide[0].nummer, 2);  // equal age in tenths: by list name
    EXPECT_EQ(beide[1].nummer, 1);
    EXPECT_EQ(beide[2].nummer, 9);
    EXPECT_EQ(beide[0].text, QStringLiteral(" 80,0  Abe"));
    EXPECT_EQ(beide[0].alter(), QStringLiteral("80,0"));

    const auto frauen = altersliste(p, false, true);
    ASSERT_EQ(frauen.size(), 1u);
    EXPECT_EQ(frauen[0].text, QStringLiteral("   ,0  ") + lang);
    // A list name of the database's widths (surnames 30, given names 20) that holds the given names
    // cut: the line shows them whole, then the dates.
    p[3].vnamen = QStringLiteral("Friedrich Wilhelm Maximilian");
    p[3].nnamen = QStringLiteral("Ammerbach");
    p[3].listname = QStringLiteral("Ammerbach").leftJustified(30) + QStringLiteral("Friedrich Wilhelm M ") +
                    QStringLiteral("*01-01-1900  \u202006-02-1900");
    const auto breit = altersliste(p, false, true, Saetze::Listenanzeige{QString(), QString(), 20, 30});
    ASSERT_EQ(breit.size(), 1u);
    EXPECT_EQ(breit[0].text, QStringLiteral("   ,0  ") + QStringLiteral("Ammerbach").leftJustified(30) +
                                 QStringLiteral("Friedrich Wilhelm Maximilian *01-01-1900  \u202006-02-1900"));
    EXPECT_TRUE(altersliste(p, false, false).empty());
    EXPECT_EQ(altersliste(p, true, true).size(), 4u);
}

TEST_F(Statistik, ZahlenDerGewaehltenPersonen)
{
    setzeMarken({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto personen = gewaehlt();
    ASSERT_EQ(personen.size(), 9u);
    Diagrammwahl w;
    const Zahlen z = zahlen(personen, w);
    EXPECT_EQ(z.gruppe[0].anzahl, 2);
    EXPECT_EQ(z.gruppe[1].anzahl, 1);
    EXPECT_EQ(z.gruppe[2].anzahl, 4);  // the person without a sex letter counts among all
    EXPECT_EQ(z.ohneDatum, 3);         // "ABT 85", "10 JAN" with an unset death, B.C.
    const Zahltexte t = zahltexte(z);
    EXPECT_EQ(t.schnitt[0], QStringLiteral("70,2"));
    EXPECT_EQ(t.schnitt[1], QStringLiteral("61,8"));
    EXPECT_EQ(t.schnitt[2], QStringLiteral("68,1"));
    EXPECT_EQ(t.anzahl[2], QStringLiteral("4"));
    EXPECT_EQ(t.altervonbis.value_or(QString()), QStringLiteral(" 61,8 (Dora Berg) |  70,4 (Bert Alt)"));
    EXPECT_EQ(t.ohneDatum, QStringLiteral(" 3 ohne * / + Datum"));

    // By birth: the dual year's person in 1600-99, the men in 1800-99, the empty century between at 0.
    const Diagrammdaten g = diagramm(z, w);
    EXPECT_EQ(g.spalten, (QStringList{QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("Alle")}));
    ASSERT_EQ(g.zeilen.size(), 3u);
    EXPECT_EQ(g.zeilen[0].beschriftung, QStringLiteral("1600-99"));
    EXPECT_EQ(g.zeilen[1].beschriftung, QStringLiteral("1700-99"));
    EXPECT_DOUBLE_EQ(g.zeilen[0].werte[0], 0);
    EXPECT_NEAR(g.zeilen[0].werte[1], 22575 / 365.0, 1e-9);
    EXPECT_NEAR(g.zeilen[0].werte[2], 22575 / 365.0, 1e-9);
    EXPECT_EQ(g.zeilen[1].werte, (std::vector<double>{0, 0, 0}));
    EXPECT_NEAR(g.zeilen[2].werte[0], (25568 + 25722) / 2 / 365.0, 1e-9);
    EXPECT_DOUBLE_EQ(g.zeilen[2].werte[1], 0);

    // By death: 1700 (Dora), 1890 (Adam), 1920 (Bert); only women: one column.
    w.nachGeburt = false;
    w.maenner = false;
    const Diagrammdaten nachTod = diagramm(zahlen(personen, w), w);
    EXPECT_EQ(nachTod.spalten, QStringList{QStringLiteral("W")});
    ASSERT_EQ(nachTod.zeilen.size(), 1u);
    EXPECT_EQ(nachTod.zeilen[0].beschriftung, QStringLiteral("1700-99"));
    w.maenner = true;
    const Diagrammdaten beide = diagramm(zahlen(personen, w), w);
    ASSERT_EQ(beide.zeilen.size(), 3u);
    EXPECT_EQ(beide.zeilen[2].beschriftung, QStringLiteral("1900-99"));
    EXPECT_EQ(beide.zeilen[2].werte[0], 25722 / 365.0);
}

TEST(Alter, RandfaelleDerZahlen)
{
    // Every person without dates: no averages, no youngest / oldest, no chart rows.
    std::vector<Altersangaben> ohne = {person(1, "M", QDate(), QDate()), person(2, "W", QDate(1900, 1, 1), QDate())};
    Zahlen z = zahlen(ohne, {});
    Zahltexte t = zahltexte(z);
    EXPECT_EQ(t.schnitt[0], QStringLiteral("-"));
    EXPECT_EQ(t.anzahl[0], QStringLiteral("0"));
    EXPECT_EQ(t.ohneDatum, QStringLiteral(" 2 ohne * / + Datum"));
    EXPECT_FALSE(t.altervonbis);
    EXPECT_TRUE(diagramm(z, {}).zeilen.empty());

    // Both chart boxes unticked: the figures still computed, youngest / oldest and chart empty.
    std::vector<Altersangaben> jung = {person(1, "M", QDate(1901, 1, 1), QDate(1970, 1, 1)),
                                       person(2, "W", QDate(1950, 1, 1), QDate(1990, 6, 1))};
    Diagrammwahl keine{false, false, true};
    z = zahlen(jung, keine);
    EXPECT_EQ(z.gruppe[2].anzahl, 2);
    EXPECT_FALSE(zahltexte(z).altervonbis);
    const Diagrammdaten leer = diagramm(z, keine);
    EXPECT_EQ(leer.spalten, QStringList{QStringLiteral("Alle")});
    EXPECT_TRUE(leer.zeilen.empty());

    // Born only in the 1900s: the chart starts at 1800-99 with zeros.
    const Diagrammdaten d = diagramm(zahlen(jung, {}), {});
    ASSERT_EQ(d.zeilen.size(), 2u);
    EXPECT_EQ(d.zeilen[0].beschriftung, QStringLiteral("1800-99"));
    EXPECT_EQ(d.zeilen[0].werte, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(d.zeilen[1].beschriftung, QStringLiteral("1900-99"));

    // One person: youngest and oldest are the same age.
    const Zahlen eins = zahlen({jung[0]}, {});
    EXPECT_EQ(zahltexte(eins).altervonbis.value_or(QString()), QStringLiteral(" 69 |  69"));

    // More persons than a 16-bit count holds.
    std::vector<Altersangaben> viele(40000, person(1, "W", QDate(1900, 1, 1), QDate(1960, 1, 1)));
    const Zahlen v = zahlen(viele, {});
    EXPECT_EQ(v.gruppe[1].anzahl, 40000);
    EXPECT_EQ(zahltexte(v).schnitt[1], QStringLiteral("60"));
    EXPECT_EQ(altersliste(viele, true, true).size(), 40000u);
}

// Stored day numbers of any size: a number beyond any date is no date, so that the ages, their sum
// and the century table keep to real dates.
TEST(Alter, RiesigeUndUngueltigeTagnummern)
{
    auto roh = [](qint64 nr, const char* g, const db::Value& geburt, const db::Value& tod) {
        Altersangaben a;
        a.nummer = nr;
        a.geschlecht = QString::fromLatin1(g);
        a.geburt = geburt;
        a.tod = tod;
        a.listname = QStringLiteral("Person %1").arg(nr);
        return a;
    };
    const db::Value g1900(ZIVIR1::Serial_aus_Datum(QDate(1900, 1, 1))), t1970(ZIVIR1::Serial_aus_Datum(QDate(1970, 1, 1)));
    const struct {
        db::Value geburt, tod;
    } ohneAlter[] = {
        {db::Value(1e300), t1970},
        {g1900, db::Value(1e300)},
        {db::Value(-1e300), db::Value(1e300)},
        {db::Value(9223372036854775807.0), db::Value(-9223372036854775807.0)},
        {db::Value(std::numeric_limits<double>::infinity()), t1970},
        {db::Value(std::nan("")), t1970},
        {db::Value(QStringLiteral("1e300")), t1970},
        {g1900, db::Value(ZIVIR1::Datum_unbekannt)},
        {db::Value(-5000000.0), t1970},
    };
    std::vector<Altersangaben> personen;
    qint64 nr = 1;
    for (const auto& f : ohneAlter) {
        const Altersangaben p = roh(nr++, "M", f.geburt, f.tod);
        EXPECT_FALSE(alter_tage(p)) << nr - 1;
        personen.push_back(p);
    }
    // One real person among them, born before the year 1 (a negative day number).
    personen.push_back(roh(nr, "W", db::Value(-700000.0), db::Value(-700000.0 + 365 * 50)));
    const Zahlen z = zahlen(personen, {});
    EXPECT_EQ(z.gruppe[2].anzahl, 1);
    EXPECT_EQ(z.gruppe[2].summe, 365 * 50);
    const Zahltexte t = zahltexte(z);
    EXPECT_EQ(t.schnitt[1], QStringLiteral("50"));
    EXPECT_EQ(t.ohneDatum, QStringLiteral(" 9 ohne * / + Datum"));
    const auto liste = altersliste(personen, true, true);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].nummer, nr);
    EXPECT_LE(diagramm(z, {}).zeilen.size(), 100u);
}
