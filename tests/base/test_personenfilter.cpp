// The person filter of the record layer as one table of conditions, on a tree imported from GEDCOM
// with the shapes real trees have (a person without a name, no sex, no dates, partial and dual
// dates, umlauts, quotes and pattern characters in names, a choice written as 1 or left unset).
#include "base/saetze/personen.h"
#include "base/saetze/personenfilter.h"
#include "base/soundexmodul.h"
#include "tests/hilfen/gedcom_import.h"

#include "db/db.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>

using Saetze::Personenfilter;

namespace {

const char* const Baum = "0 HEAD\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Hans Wilhelm /Müller/\n1 SEX M\n1 BIRT\n2 DATE 10 MAY 1850\n1 DEAT\n2 DATE 1920\n"
                         "0 @I2@ INDI\n1 NAME Anna /MÜLLER/\n1 SEX F\n1 BIRT\n2 DATE ABT 1900\n"
                         "0 @I3@ INDI\n1 NAME Karl /Meier/\n1 SEX M\n"
                         "0 @I4@ INDI\n1 NAME Greta /Schmidt/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1905\n1 DEAT\n2 DATE 1 JAN 1980\n"
                         "0 @I5@ INDI\n"
                         "0 @I6@ INDI\n1 NAME Seán /O'Brien/\n1 SEX M\n1 BIRT\n2 DATE 1637/1638\n"
                         "0 @I7@ INDI\n1 NAME Zoë /Pro[z]ent%#1/\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n"
                         "0 TRLR\n";

qint64 tag(int j, int m, int t)
{
    return qint64(db::toSerial(QDateTime(QDate(j, m, t), QTime(0, 0))));
}

class Filtertabelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString pfad = testhilfe::gedcomImportieren(QByteArray(Baum), dir.path(), QStringLiteral("baum"));
        ASSERT_FALSE(pfad.isEmpty());
        kd = db::Database::open(pfad);
        ASSERT_EQ(kd->scalar(QStringLiteral("SELECT count(*) FROM Daten")).toInt(), 7);
        // What the windows and older programs leave in the columns the filter reads.
        const auto setze = [this](const char* sql, std::vector<db::Value> werte = {}) {
            kd->execute(QString::fromUtf8(sql), werte);
        };
        setze("UPDATE Daten SET vnamen = 'Hans °Wilhelm°' WHERE Counter = 1");
        setze("UPDATE Daten SET Titel = 'Dr.' WHERE Counter = 3");
        setze("UPDATE Daten SET Marker = CASE WHEN Counter IN (1, 4) THEN 1 ELSE 0 END");
        setze("UPDATE Daten SET Markierung = CASE Counter WHEN 1 THEN -1 WHEN 2 THEN 1 WHEN 3 THEN NULL ELSE 0 END");
        setze("UPDATE Daten SET Lebt = CASE WHEN Counter IN (2, 3) THEN -1 ELSE 0 END");
        setze("UPDATE Daten SET geaendert = ?1", {db::Value(double(tag(2019, 1, 1)))});
        setze("UPDATE Daten SET geaendert = ?1 WHERE Counter = 1", {db::Value(double(tag(2020, 5, 5)) + 0.6)});  // 14:24
        setze("UPDATE Daten SET geaendert = ?1 WHERE Counter = 2", {db::Value(double(tag(2020, 5, 6)) + 0.1)});
        setze("UPDATE Daten SET Plausgeburt = CASE Counter WHEN 1 THEN 1850 WHEN 2 THEN 1900 WHEN 3 THEN 1870 WHEN 4 THEN 1905 "
              "WHEN 6 THEN 1637 ELSE 0 END");
        setze("UPDATE Daten SET Vater = 1 WHERE Counter = 2");
        setze("UPDATE Daten SET Vater = 3, Mutter = 2 WHERE Counter = 4");
    }
    void TearDown() override
    {
        if (kd)
            kd->close();
    }
    std::set<qint64> treffer(const Personenfilter& f)
    {
        std::set<qint64> r;
        for (const Saetze::Eintrag& e : f.liste(*kd))
            r.insert(e.nummer);
        return r;
    }
    QTemporaryDir dir;
    std::shared_ptr<db::Database> kd;
};

}  // namespace

TEST_F(Filtertabelle, EachConditionAndTheirComposition)
{
    using F = Personenfilter;
    using Z = Personenfilter::Zeile;
    const std::set<qint64> alle{1, 2, 3, 4, 5, 6, 7};
    const auto zeile = [](const std::function<void(Z&)>& setzen) {
        Z z;
        setzen(z);
        return F(z);
    };
    const struct Fall {
        const char* name;
        F filter;
        std::set<qint64> erwartet;
    } faelle[] = {
        // Names: "*" and "" add nothing (the person without a name stays); case and umlauts ignored.
        {"no condition", F(), alle},
        {"star", F().name(QStringLiteral("*")), alle},
        {"empty pattern", F().name(QString()), alle},
        {"stars alone", F().name(QStringLiteral("**")), alle},
        {"umlaut in any case", F().name(QStringLiteral("*müller*")), {1, 2}},
        {"one-character wildcard", F().name(QStringLiteral("*M?ller*")), {1, 2}},
        {"a quote is a character", F().name(QStringLiteral("*O'Brien*")), {6}},
        {"percent is a character", F().name(QStringLiteral("*%*")), {7}},
        {"percent alone matches nothing", F().name(QStringLiteral("%")), {}},
        {"brackets are characters", F().name(QStringLiteral("*[z]*")), {7}},
        {"a hash is no digit", F().name(QStringLiteral("*#1*")), {7}},
        {"brackets are no set", F().name(QStringLiteral("*[a]*")), {}},
        {"call-name marker in the given names", F().name(QStringLiteral("*°Wilhelm°*"), F::Vornamen), {1}},
        {"given names only", F().name(QStringLiteral("*müller*"), F::Vornamen), {}},
        {"title only when asked", F().name(QStringLiteral("Dr*")), {}},
        {"title", F().name(QStringLiteral("Dr*"), F::Namen | F::Titel), {3}},
        // A search: every word anywhere in the names, umlauts, ß and ae/oe/ue alike both ways.
        {"search: umlaut written out", F().suche(QStringLiteral("Mueller")), {1, 2}},
        {"search: umlaut dropped", F().suche(QStringLiteral("*muller*")), {1, 2}},
        {"search: a mark dropped", F().suche(QStringLiteral("sean")), {6}},
        {"search: a mark given", F().suche(QStringLiteral("Zoé")), {7}},
        {"search: a second given name", F().suche(QStringLiteral("Wilhelm")), {1}},
        {"search: words in any order", F().suche(QStringLiteral("müller hans")), {1}},
        {"search: every word must be found", F().suche(QStringLiteral("hans karl")), {}},
        {"search: the title", F().suche(QStringLiteral("dr.")), {3}},
        {"search: a date of the list name", F().suche(QStringLiteral("1850")), {1}},
        {"search: brackets and percent are characters", F().suche(QStringLiteral("[z]ent%")), {7}},
        {"search: stars alone", F().suche(QStringLiteral(" * ")), alle},
        {"phonetic code, stars and blanks dropped", F().soundex(QStringLiteral(" *Mler* ")), {1, 2}},
        // Sex: one box of a pair its sex, neither or both nothing; two sexes asked at once: nobody.
        {"men", F().geschlecht(true, false), {1, 3, 6}},
        {"women", F().geschlecht(false, true), {2, 4, 7}},
        {"both boxes", F().geschlecht(true, true), alle},
        {"neither box", F().geschlecht(false, false), alle},
        {"each sex as a condition", F().geschlecht(QStringLiteral("M")).geschlecht(QStringLiteral("W")), {}},
        // Ranges: an open end admits unknown dates, the no-date value lies above every from-date,
        // a to-date drops it.
        {"birth, open range", F().bereich(F::Datum::Geburt, {}, {}), alle},
        {"birth within", F().bereich(F::Datum::Geburt, tag(1890, 1, 1), tag(1910, 12, 31)), {2, 4}},
        {"birth from", F().bereich(F::Datum::Geburt, tag(1890, 1, 1), {}), {2, 3, 4, 5, 7}},
        {"birth to", F().bereich(F::Datum::Geburt, {}, tag(1899, 12, 31)), {1, 6}},
        {"death to", F().bereich(F::Datum::Tod, {}, tag(1990, 1, 1)), {1, 4}},
        {"death from", F().bereich(F::Datum::Tod, tag(1950, 1, 1), {}), {2, 3, 4, 5, 6, 7}},
        {"birth and death",
         F().bereich(F::Datum::Geburt, tag(1800, 1, 1), tag(1950, 12, 31))
             .bereich(F::Datum::Tod, tag(1800, 1, 1), tag(1950, 12, 31)),
         {1}},
        // The change date holds the time of day: the to-day counts whole.
        {"changed on the day", F().bereich(F::Datum::Geaendert, tag(2020, 5, 5), tag(2020, 5, 5)), {1}},
        {"changed from", F().bereich(F::Datum::Geaendert, tag(2020, 5, 6), {}), {2}},
        {"changed, open range", F().bereich(F::Datum::Geaendert, {}, {}), alle},
        // The choosers' lifetime window: born in it or birth unknown; died in it or death unknown.
        {"lifetime from", F().lebenszeit(tag(1840, 1, 1), {}), {1, 2, 3, 4, 5, 7}},
        {"lifetime to: an open start", F().lebenszeit({}, tag(1925, 12, 31)), {1, 2, 3, 5, 6, 7}},
        {"lifetime window", F().lebenszeit(tag(1840, 1, 1), tag(1925, 12, 31)), {1, 2, 3, 5, 7}},
        {"lifetime open", F().lebenszeit({}, {}), alle},
        // Marks: the user's mark; the choice set whatever its value (-1, or 1 from an older
        // program), unset when 0 or empty: every person in exactly one of the two lists.
        {"marker", F().marker(), {1, 4}},
        {"chosen", F().gewaehlt(true), {1, 2}},
        {"not chosen", F().gewaehlt(false), {3, 4, 5, 6, 7}},
        {"marked and chosen", F().marker().gewaehlt(true), {1}},
        {"living", F().lebt(true), {2, 3}},
        {"dead", F().lebt(false), {1, 4, 5, 6, 7}},
        // The choosers and the relatives picker.
        {"left out", F().ohne(3), {1, 2, 4, 5, 6, 7}},
        {"kept beside the filter", F().name(QStringLiteral("*müller*")).auch(4), {1, 2, 4}},
        {"kept wins over left out", F().ohne(3).auch(3), alle},
        {"estimated birth year", F().plausgeburt(1850, 1900), {1, 2, 3}},
        {"died from (unknown counts)", F().gestorben_ab(tag(1950, 1, 1)), {2, 3, 4, 5, 6, 7}},
        {"a child the person may take", F().elternteil_frei(1), {1, 2, 3, 5, 6, 7}},
        // A window's filter row.
        {"row: pattern and marker",
         zeile([](Z& z) {
             z.muster = QStringLiteral("*mül*");
             z.marker = true;
         }),
         {1}},
        {"row: soundex and sex",
         zeile([](Z& z) {
             z.muster = QStringLiteral("Mler");
             z.soundex = true;
             z.frauen = true;
         }),
         {2}},
        {"row: the date checks share the range",
         zeile([](Z& z) {
             z.geburt = z.tod = true;
             z.bis = tag(1990, 1, 1);
         }),
         {1, 4}},
        {"row: list name only", F(Z{}, F::Listname).name(QStringLiteral("*wilhelm*"), F::Listname), {1}},
        // The record windows' row as their filter hands it over.
        {"row: soundex ignores stars",
         zeile([](Z& z) {
             z.muster = QStringLiteral("*Mler*");
             z.soundex = true;
         }),
         {1, 2}},
        {"row: one sex box", zeile([](Z& z) { z.maenner = true; }), {1, 3, 6}},
        {"row: both sex boxes", zeile([](Z& z) { z.maenner = z.frauen = true; }), alle},
        {"row: birth window",
         zeile([](Z& z) {
             z.geburt = true;
             z.von = tag(1890, 1, 1);
             z.bis = tag(1910, 12, 31);
         }),
         {2, 4}},
        {"row: birth from only",
         zeile([](Z& z) {
             z.geburt = true;
             z.von = tag(1890, 1, 1);
         }),
         {2, 3, 4, 5, 7}},
        {"row: death check without dates", zeile([](Z& z) { z.tod = true; }), alle},
        {"row: death before",
         zeile([](Z& z) {
             z.tod = true;
             z.bis = tag(1990, 1, 1);
         }),
         {1, 4}},
        {"row: death after (unknown counts)",
         zeile([](Z& z) {
             z.tod = true;
             z.von = tag(1990, 1, 1);
         }),
         {2, 3, 5, 6, 7}},
        {"row: marked", zeile([](Z& z) { z.marker = true; }), {1, 4}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(treffer(c.filter), c.erwartet);
        // Every text is bound: the statement holds none of the values.
        std::vector<db::Value> werte;
        const QString sql = c.filter.abfrage(werte);
        EXPECT_FALSE(sql.contains(QStringLiteral("Brien")) || sql.contains(QStringLiteral("müller")) || sql.contains(u'%'))
            << sql.toStdString();
    }
}

TEST_F(Filtertabelle, ListByListNameAndTheChoiceOfAFilter)
{
    // The list by list name, the placeholders counting on from values already bound.
    const std::vector<Saetze::Eintrag> l = Personenfilter().geschlecht(false, true).liste(*kd);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_TRUE(l[0].text <= l[1].text && l[1].text <= l[2].text);
    std::vector<db::Value> werte{db::Value(qint64(7))};
    const QString w = Personenfilter().name(QStringLiteral("*a*")).bedingung(werte);
    EXPECT_TRUE(w.contains(QStringLiteral("?2")) && !w.contains(QStringLiteral("?1"))) << w.toStdString();

    // Choosing through a filter writes exactly its persons, as chosen (-1).
    EXPECT_EQ(Saetze::Personen::alle_waehlen(*kd, Personenfilter().name(QStringLiteral("*Schmidt*")), true), 1);
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT Markierung FROM Daten WHERE Counter = 4")).toInt(), -1);
    EXPECT_EQ(Saetze::Personen::alle_waehlen(*kd, Personenfilter().gewaehlt(true), false), 3);
    EXPECT_TRUE(Personenfilter().gewaehlt(true).liste(*kd).empty());
    EXPECT_EQ(Personenfilter().gewaehlt(false).liste(*kd).size(), 7u);
}

namespace {

// Names as real trees bring them: call names between the markers, given names longer than their
// list-name column, a woman known only by her birth name.
const char* const NamenGedcom =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME °Johann° °Friedrich° Wilhelm /Ammerbach/\n1 SEX M\n1 BIRT\n2 DATE 4 JUN 1738\n"
    "0 @I2@ INDI\n1 NAME Johann Georg /Ammerbach/\n1 SEX M\n1 BIRT\n2 DATE 1740\n"
    "0 @I3@ INDI\n1 NAME Elizabeth Alexandra Mary /Windsor/\n1 SEX F\n1 BIRT\n2 DATE 21 APR 1926\n"
    "0 @I4@ INDI\n1 NAME Victoria\n2 _GEBNAME Zimmermann\n1 SEX F\n1 BIRT\n2 DATE 1819\n"
    "0 @I5@ INDI\n1 NAME Anna /Zeller/\n1 SEX F\n"
    "0 TRLR\n";

}  // namespace

// Imported names with joined words and titles: the list shows the surname column with its titles
// and the given names whole, their joined words as words, the dates behind them.
TEST(Listennamen, ATitleAndJoinedWordsAreShownWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME Henry /Tudor/\n1 TITL Duke of Cornwall\n1 TITL King of England\n1 BIRT\n2 DATE 1491\n"
                   "0 @I2@ INDI\n1 NAME Elizabeth_II Alexandra Mary /Windsor/\n1 BIRT\n2 DATE 21 APR 1926\n"
                   "0 @I3@ INDI\n1 NAME Anna /Zeller/\n1 TITL Gr\xC3\xA4"
                   "fin\n0 TRLR\n"),
        dir.path(), QStringLiteral("titel"));
    ASSERT_FALSE(pfad.isEmpty());
    const std::shared_ptr<db::Database> kd = db::Database::open(pfad);
    // the stored list name keeps its widths (a sort key)
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = 1")).text().left(30),
              QStringLiteral("Tudor [Duke of Cornwall] [Kin "));
    const std::vector<Saetze::Eintrag> l = Personenfilter().liste(*kd);
    const auto text = [&](qint64 n) {
        const auto e = std::find_if(l.begin(), l.end(), [&](const Saetze::Eintrag& x) { return x.nummer == n; });
        return e == l.end() ? QString() : e->text;
    };
    EXPECT_TRUE(text(1).startsWith(QStringLiteral("Tudor [Duke of Cornwall] [King of England] Henry "))) << text(1).toStdString();
    EXPECT_TRUE(text(1).contains(QStringLiteral("*"))) << text(1).toStdString();
    EXPECT_TRUE(text(2).startsWith(QStringLiteral("Windsor").leftJustified(30) +
                                   QStringLiteral("Elizabeth II Alexandra Mary *21-04-1926")))
        << text(2).toStdString();
    // a title that fits leaves the columns in place
    EXPECT_EQ(text(3).indexOf(QStringLiteral("Anna")), 30) << text(3).toStdString();
    EXPECT_TRUE(text(3).startsWith(QStringLiteral("Zeller [Gr\u00e4fin]"))) << text(3).toStdString();
    EXPECT_EQ(Saetze::Personen::gezeigter_listname(*kd, 1).value_or(QString()).simplified(),
              QStringLiteral("Tudor [Duke of Cornwall] [King of England] Henry * 1491"));
}

TEST(Listennamen, ShownWithoutMarkersWholeAndSortedAsTheyRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = testhilfe::gedcomImportieren(QByteArray(NamenGedcom), dir.path(), QStringLiteral("namen"));
    ASSERT_FALSE(pfad.isEmpty());
    const std::shared_ptr<db::Database> kd = db::Database::open(pfad);
    // The stored list names keep their markers.
    EXPECT_TRUE(kd->scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = 1")).text().contains(u'°'));

    // By surname, then by the given names as they read; the birth name stands for the surname.
    const std::vector<Saetze::Eintrag> l = Personenfilter().liste(*kd);
    std::vector<qint64> folge;
    for (const Saetze::Eintrag& e : l)
        folge.push_back(e.nummer);
    EXPECT_EQ(folge, (std::vector<qint64>{1, 2, 3, 5, 4}));

    // Surname column of 30, given names whole from column 31, dates after them.
    const struct {
        qint64 nummer;
        const char* name;
        const char* vornamen;
        const char* daten;
    } zeilen[] = {{1, "Ammerbach", "Johann Friedrich Wilhelm", "04-06-1738"},
                  {2, "Ammerbach", "Johann Georg", "1740"},
                  {3, "Windsor", "Elizabeth Alexandra Mary", "21-04-1926"},
                  {4, "{Zimmermann}", "Victoria", "1819"}};
    for (const auto& z : zeilen) {
        const auto e = std::find_if(l.begin(), l.end(), [&](const Saetze::Eintrag& x) { return x.nummer == z.nummer; });
        ASSERT_NE(e, l.end());
        const QString& t = e->text;
        SCOPED_TRACE(t.toStdString());
        EXPECT_FALSE(t.contains(u'°'));
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(z.name) + u' '));
        EXPECT_EQ(t.indexOf(QString::fromUtf8(z.vornamen)), 30);
        EXPECT_TRUE(t.contains(QString::fromUtf8(z.daten)));
        // A row whose given names fit keeps its dates in column 51.
        EXPECT_EQ(t.indexOf(u'*'), std::max<qsizetype>(50, 30 + qsizetype(qstrlen(z.vornamen)) + 1));
    }
}
