/*
 * Tests the life course list of a person, the plausibility check of its dates and the estimate of
 * a birth year. Lebenslauf_laden turns participant rows, partner links and parent fields into
 * lines of key, date, icon key, text and sort date, which Lebenslauf_anzeigen puts into a tree
 * widget. Lebenslauf_befunde yields finding numbers, and Lebenslauf_meldung makes text of such
 * numbers. Geburt_plausibel works from a person's own dates, descendants and ancestors. The list
 * tests share the family built in SetUp, so a new row for person 1 changes several expected
 * results.
 */
#include "fixture.h"

#include "genealogy/geburtsjahr.h"
#include "genealogy/lebenslauf.h"
#include "main/core/anzeige.h"

#include <QTreeWidget>

using namespace ZIVIR1;
using kdtest::tag;
using kdtest::unbekannt;

namespace {

TEST(Lebenslaufdatum, RangesAsTheListShowsThem)
{
    struct Fall {
        db::Value von;
        QString vm;
        db::Value bis;
        QString bm, ca, erwartet;
    };
    const db::Value u(unbekannt);
    const QString X = Maske_unbekannt, V = Maske_voll;
    // The result starts with a blank, then comes the trimmed qualifier, then the date cut down by
    // its mask. When an end date follows, the start is padded to ten characters plus one blank, so
    // the ends line up: "1850-03" gets four blanks before "1851-04-02" and "1850" gets seven
    // before "1852". Without an end date there is no padding.
    const std::vector<Fall> faelle{
        {tag(1850, 3, 12), V, u, X, "      ", " 1850-03-12"},
        // the qualifier as stored, in front: "vor" and "nach" are no "about"
        {tag(1850, 3, 12), V, u, X, "ca.   ", " ca. 1850-03-12"},
        {tag(1850, 3, 12), V, u, X, "vor", " vor 1850-03-12"},
        {tag(1850, 3, 1), Maske_ohne_Tag, tag(1851, 4, 2), V, "", " 1850-03    1851-04-02"},
        {tag(1850, 3, 1), Maske_ohne_Tag, u, X, "", " 1850-03"},
        {tag(1850, 1, 1), Maske_nur_Jahr, u, X, "", " 1850"},
        {tag(1850, 1, 1), Maske_nur_Jahr, tag(1852, 1, 1), Maske_nur_Jahr, "um", " um 1850       1852"},
        {tag(1850, 3, 12), V, tag(1850, 3, 12), V, "", " 1850-03-12"},  // same end: dropped
        {u, X, u, X, "", " "},
        {u, X, u, X, "ca", " "},  // a qualifier without a date says nothing
        {db::Value(), X, db::Value(), X, "", " "},
        {tag(800, 6, 15), V, u, X, "", " 0800-06-15"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Lebenslauf_datumsbereich(f.von, f.vm, f.bis, f.bm, f.ca), f.erwartet) << f.erwartet.toStdString();
}

// Persons 1 and 2 are the couple, 3 and 4 their children, and 5 is a child of person 1 alone. The
// setup also holds repeated and dangling rows, which must not show up as extra lines.
class Lebenslauf : public kdtest::Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        arten.zeilen = {{1, "Geburt", "Geburt von", "geboren", "", 0, std::nullopt, std::nullopt},
                        {4, "Heirat", "Heirat von", "mit", "", 1, std::nullopt, std::nullopt}};
        person(1, "Karl", "Müller", "M");
        person(2, "Anna", "Schmidt", "W");
        person(3, "Hans", "Müller", "M", tag(1881, 3, 1), 1, 2);
        person(4, "Grete", "Müller", "W", tag(1879, 1, 1), 1, 2);
        person(5, "Fritz", "Müller", "M", unbekannt, 1, 0);
        // a year with its qualifier; the list name's own dates are not what the line shows
        setze("Daten", 4, "geburt_XX", db::Value(Maske_nur_Jahr));
        // The trailing blanks are there on purpose; the expected line has "um" followed by a
        // single blank.
        setze("Daten", 4, "ca1", db::Value("um    "));
        setze("Daten", 4, "vnamen", db::Value("Grete "));  // as the data sheet stores names, a blank behind
        setze("Daten", 4, "listname", db::Value(QString(49, u'x') + " *1800"));
        ort(7, "Berlin");
        // The bride's row is inserted before the groom's, yet each of the two is to see the other
        // in the event text.
        ereignis(10, 4, tag(1878, 5, 1), Maske_voll, 7);
        teilnehmer(2, 10, "d");
        teilnehmer(1, 10, "d");
        // The mask hides the day, so the stored 1 March must appear as "1881-03" only.
        ereignis(11, 1, tag(1881, 3, 1), Maske_ohne_Tag, 0);
        teilnehmer(3, 11, "d");
        teilnehmer(1, 11, "D");
        teilnehmer(1, 11, "P");   // a second row for the same event
        teilnehmer(1, 404, "D");  // the event is gone
        ehe(1, 2);
        ehe(2, 1);   // the same spouse once more, the other way round
        ehe(1, 77);  // a spouse who is gone
    }
    Ereignisarten arten;
};

TEST_F(Lebenslauf, EventLinesThenRelatives)
{
    using Z = Lebenslaufzeile;
    const std::vector<Z> ereignisse{
        {"I10", " 1878-05-01", "I4", "mit Anna Schmidt in Berlin", "1878-05-01"},
        {"I11", " 1881-03", "I1", "geboren Hans Müller", "1881-03   "},
    };
    EXPECT_EQ(Lebenslauf_laden(*db, arten, 1, false), ereignisse);

    // Relatives follow the events. Anna appears once although two links join her to person 1, and
    // the missing spouse 77 does not appear. Their common sort date of 4000-01-01 lies behind the
    // event dates used here.
    std::vector<Z> mit = ereignisse;
    mit.push_back({"P2", "T8040", "FP", "Anna Schmidt", "4000-01-01"});
    // Children by birth date; the one without a date sorts last.
    mit.push_back({"P4", "T8043", "WP", "Grete Müller *um 1879", "4000-01-01"});
    // The birth date in a name is written day first, unlike the date column: 1 March 1881 is
    // "01-03-1881" here and "1881-03" with its hidden day in the event line.
    mit.push_back({"P3", "T8044", "MP", "Hans Müller *01-03-1881", "4000-01-01"});
    mit.push_back({"P5", "T8044", "MP", "Fritz Müller", "4000-01-01"});
    EXPECT_EQ(Lebenslauf_laden(*db, arten, 1, true), mit);

    // A child's list holds the father, then the mother. Grete, who has the same parents, is not
    // listed.
    const std::vector<Z> kind{
        {"I11", " 1881-03", "I1", "", "1881-03   "},  // own birth without place: nothing else to say
        {"P1", "T8042", "MP", "Karl Müller", "4000-01-01"},
        {"P2", "T8041", "WP", "Anna Schmidt", "4000-01-01"},
    };
    EXPECT_EQ(Lebenslauf_laden(*db, arten, 3, true), kind);

    EXPECT_TRUE(Lebenslauf_laden(*db, arten, 999, true).empty());
}

TEST_F(Lebenslauf, AChildOfUnknownSexIsNeitherSonNorDaughter)
{
    // A blank sex still gets the icon key "MP" of a son, but the relation is T258 instead of T8044
    // or T8043. With no birth date the child comes last, behind the equally undated Fritz.
    person(6, "Kim", "Müller", " ", unbekannt, 1, 0);
    const std::vector<Lebenslaufzeile> z = Lebenslauf_laden(*db, arten, 1, true);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), (Lebenslaufzeile{"P6", "T258", "MP", "Kim Müller", "4000-01-01"}));
}

TEST_F(Lebenslauf, EventsInDateOrderUndatedLast)
{
    struct Fall {
        qint64 ereignis;
        db::Value von;
        QString maske;
        db::Value bis;  // the to date, for an event known only by its end
    };
    const db::Value u(unbekannt);
    // Stored in an order that is not the date order; the messy shapes of imported trees.
    const std::vector<Fall> gespeichert{
        {20, u, Maske_unbekannt, u},  // no date
        {21, tag(1881, 3, 1), Maske_voll, u},
        {22, tag(85, 1, 1), Maske_nur_Jahr, u},           // ABT 85
        {23, tag(1637, 1, 1), Maske_nur_Jahr, u},         // 1637/1638
        {24, tag(-50, 3, 1), Maske_voll, u},              // B.C.
        {25, db::Value(), Maske_unbekannt, db::Value()},  // Null
        {26, tag(1881, 1, 1), Maske_nur_Jahr, u},
        {27, u, Maske_unbekannt, tag(1700, 1, 1)},  // BEF 1700
        {28, tag(1650, 6, 1), Maske_unbekannt, u},  // year unknown by its mask
        {29, tag(-300, 1, 1), Maske_nur_Jahr, u},
    };
    for (const Fall& f : gespeichert) {
        // The helper only creates the row here. The dates are overwritten one by one below, so
        // that Null and a separate end date can be stored.
        ereignis(f.ereignis, 1, 0, Maske_unbekannt);
        setze("Ereignis", f.ereignis, "datum_von", f.von);
        setze("Ereignis", f.ereignis, "datum_von_xx", db::Value(f.maske));
        setze("Ereignis", f.ereignis, "datum_bis", f.bis);
        setze("Ereignis", f.ereignis, "datum_bis_xx", db::Value(f.bis == u ? Maske_unbekannt : Maske_nur_Jahr));
        teilnehmer(5, f.ereignis, "d");
    }
    std::vector<QString> reihe;
    for (const Lebenslaufzeile& z : Lebenslauf_laden(*db, arten, 5, true))
        reihe.push_back(z.schluessel);
    // Years count as numbers: -300, -50, 85, 1637. Event 27 is placed by its end date 1700. The
    // bare year 1881 comes before 1 March 1881. The undated 20, 25 and 28 keep their stored order,
    // 28 among them because its mask overrules the stored 1650. The father P1 closes the list,
    // behind even the undated events.
    const std::vector<QString> erwartet{"I29", "I24", "I22", "I23", "I27", "I26", "I21", "I20", "I25", "I28", "P1"};
    EXPECT_EQ(reihe, erwartet);
}

TEST_F(Lebenslauf, AdapterFillsSelectsAndShowsIcons)
{
    QTreeWidget liste;
    liste.addTopLevelItem(new QTreeWidgetItem(QStringList{"alt"}));
    QPixmap bild(8, 8);
    bild.fill(Qt::blue);
    // The map assigns pictures by icon key, and a key without an entry leaves the line without
    // one. The last argument is the number of the event to select, here I11.
    Lebenslauf_anzeigen(&liste, Lebenslauf_laden(*db, arten, 1, true), {{"I4", QIcon(bild)}, {"FP", QIcon(bild)}}, 11);
    // Two events and four relatives; the old item "alt" must be gone.
    ASSERT_EQ(liste.topLevelItemCount(), 6);
    EXPECT_EQ(liste.topLevelItem(0)->text(1), "mit Anna Schmidt in Berlin");
    EXPECT_FALSE(liste.topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(liste.topLevelItem(1)->icon(0).isNull());  // no picture for kind 1
    EXPECT_EQ(liste.topLevelItem(2)->text(2), "4000-01-01");
    ASSERT_NE(liste.currentItem(), nullptr);
    EXPECT_EQ(liste.currentItem()->data(0, Qt::UserRole).toString(), "I11");
    Lebenslauf_anzeigen(&liste, {}, {}, 11);  // nothing to select: no error
    EXPECT_EQ(liste.topLevelItemCount(), 0);
}

TEST_F(Lebenslauf, DateCheckFindings)
{
    // The role is the person's own part in the event, "d" unless a case says otherwise.
    struct E {
        int art;
        double datum;
        QString maske;
        QString rolle = "d";
    };
    struct Fall {
        const char* name;
        std::vector<E> ereignisse;
        std::vector<int> befunde;
    };
    // The mask decides how exact a stored date is. A year-only date is stored as 1 January but
    // stands for the whole year, so a birth in 1850 does not clash with an event on 15 June 1850,
    // nor a death in 1900 with a burial in December 1900.
    const QString V = Maske_voll, J = Maske_nur_Jahr, M = Maske_ohne_Tag;
    // The numbers tell the findings apart: 9912 for a birth after death, 9913 for one after
    // burial, 9914 for a death after burial, 9915 for an event before birth and 9920 for one after
    // the end of life. Order and repeats matter, as the case with 9912 twice shows. Of two deaths
    // in 1900 and 1840 the earlier is taken, which puts it before the birth in 1850. An event in
    // April 1850 without a day still precedes a birth on 1 May, since even the last day of April
    // does.
    const std::vector<Fall> faelle{
        {"birth year after death", {{1, tag(1900, 1, 1), J}, {5, tag(1899, 6, 5), V}}, {9912}},
        {"event a month before birth", {{1, tag(1850, 5, 1), V}, {3, tag(1850, 4, 1), M}}, {9915}},
        {"birth year only", {{1, tag(1850, 1, 1), J}, {3, tag(1850, 6, 15), V}}, {}},
        {"earliest of a kind counts", {{1, tag(1850, 5, 1), V}, {5, tag(1900, 1, 1), V}, {5, tag(1840, 1, 1), V}}, {9912}},
        {"death after burial", {{5, tag(1900, 1, 1), V}, {21, tag(1899, 1, 1), V}}, {9914}},
        {"birth after burial and kind 29",
         {{1, tag(1900, 1, 1), V}, {5, tag(1899, 1, 1), V}, {21, tag(1898, 1, 1), V}, {29, tag(1850, 1, 1), V}},
         {9912, 9913, 9912, 9914}},
        {"event after the end of life", {{1, tag(1850, 1, 1), V}, {5, tag(1900, 1, 1), V}, {3, tag(1905, 1, 1), V}}, {9920}},
        {"burial late in the year of death", {{5, tag(1900, 1, 1), J}, {21, tag(1900, 12, 1), V}}, {}},
        {"unknown dates are passed over", {{1, tag(1850, 1, 1), V}, {3, unbekannt, Maske_unbekannt}}, {}},
        {"kinds outside 0-1000 and kind 0", {{1, tag(1850, 1, 1), V}, {1001, tag(1800, 1, 1), V}, {0, tag(1800, 1, 1), V}}, {}},
        {"day and month: whole month may follow", {{1, tag(1850, 4, 1), M}, {3, tag(1850, 4, 30), V}}, {}},
        // a child's birth and a parent's burial are not the person's own
        {"others' birth, death, burial",
         {{1, tag(1880, 1, 1), V, "D"}, {4, tag(1878, 1, 1), V}, {21, tag(1870, 1, 1), V, "P"}, {5, tag(1860, 1, 1), V, "D"}},
         {}},
        {"other roles count for other kinds", {{1, tag(1850, 1, 1), V}, {3, tag(1849, 1, 1), V, "D"}}, {9915}},
    };
    // Each case gets a person and events of its own, so findings cannot leak from one case into
    // the next. Event numbers start above 404, which the fixture already uses for a dangling row.
    qint64 p = 100, e = 1000;
    for (const Fall& f : faelle) {
        person(++p, "P", "Q", "M");
        for (const E& x : f.ereignisse) {
            ereignis(++e, x.art, x.datum, x.maske);
            teilnehmer(p, e, x.rolle);
        }
        EXPECT_EQ(Lebenslauf_befunde(*db, p), f.befunde) << f.name;
    }
}

TEST_F(Lebenslauf, CheckMessageAndItsSwitches)
{
    person(50, "P", "Q", "M");
    ereignis(51, 1, tag(1900, 1, 1), Maske_voll);
    ereignis(52, 5, tag(1899, 1, 1), Maske_voll);
    teilnehmer(50, 51, "d");
    teilnehmer(50, 52, "d");
    // 9912 is introduced by the heading T9911, and each finding ends in a carriage return.
    EXPECT_EQ(Lebenslauf_pruefen(*db, 50), "T9911T9912\r");
    EXPECT_EQ(Lebenslauf_pruefen(*db, 1), "");
    ini("Ansicht", "Daten_automatisch_ueberarbeiten", "1");
    EXPECT_EQ(Lebenslauf_pruefen(*db, 50), "");
    // Set back to "0" so that the silence after the next setting can only come from that setting.
    ini("Ansicht", "Daten_automatisch_ueberarbeiten", "0");
    ini("Ereignisse", "Lebenslaufplausibel", "0");
    EXPECT_EQ(Lebenslauf_pruefen(*db, 50), "");
    // Formatting does not look at the switches: the check is still turned off here. 9913 gets the
    // heading T9911, while 9920 stands without one.
    EXPECT_EQ(Lebenslauf_meldung({9913, 9920}), "T9911T9913\rT9920\r");
}

class Geburtsjahr : public kdtest::Familie {
protected:
    Datenbankmodul::Geburtsschaetzung werte()
    {
        Datenbankmodul::Geburtsschaetzung w;
        // A fixed day keeps the results independent of when the test runs and makes the birth in
        // 2010 lie in the future.
        w.heute = QDate(2000, 1, 1);
        return w;
    }
    // Both ways of computing must agree.
    int schaetzung(qint64 p, const Datenbankmodul::Geburtsschaetzung& w)
    {
        // Returns the value computed from the database; the one from the preloaded persons is only
        // compared with it.
        const int aus_db = Datenbankmodul::Geburt_plausibel(*db, p, w);
        EXPECT_EQ(Datenbankmodul::Geburt_plausibel(Datenbankmodul::Personenstamm_laden(*db), p, w), aus_db) << p;
        return aus_db;
    }
};

TEST_F(Geburtsjahr, FromOwnDatesDescendantsAndAncestors)
{
    person(1, "Eigen", "", "M", tag(1845, 3, 3));
    person(2, "Tod", "", "M", unbekannt, 0, 0, tag(1900, 5, 5));
    person(3, "Vater von Sohn", "", "M");
    person(4, "Sohn", "", "M", tag(1880, 1, 1), 3);
    person(5, "Grossvater", "", "M");
    person(6, "Kind ohne Datum", "", "M", unbekannt, 5);
    person(7, "Enkel", "", "M", tag(1910, 1, 1), 0, 6);
    person(8, "Vater", "", "M", tag(1820, 1, 1));
    person(9, "Kind mit Vater", "", "M", unbekannt, 8);
    person(10, "Allein", "", "M");
    person(11, "Mit Zukunftskind", "", "M", unbekannt, 8);
    person(12, "Zukunft", "", "M", tag(2010, 1, 1), 11);
    // If this birth counted, person 11 would come out as 1980 instead of 1850.
    person(13, "Mit Schaetzkind", "", "M");
    person(14, "Schaetzkind", "", "M", unbekannt, 13);
    setze("Daten", 14, "Plausgeburt", db::Value(1900));
    person(15, "Schaetzenkel", "", "M", unbekannt, 14);
    setze("Daten", 15, "Plausgeburt", db::Value(1990));
    person(16, "Alter Vater", "", "M", tag(1700, 1, 1));
    person(17, "Zwischen", "", "M", unbekannt, 16);
    person(18, "Sohn 1880", "", "M", tag(1880, 1, 1), 17);

    const auto w = werte();
    struct Fall {
        qint64 person;
        int jahr;
    };
    // The defaults are 80 years of life and 30 per generation. Person 2 died in 1900, giving 1820.
    // Person 3 has a son of 1880, giving 1850, and person 5 a grandchild of 1910, two generations
    // back, also 1850. Person 9 goes the other way: father 1820 plus 30. For 13 the child's stored
    // 1900 gives 1870, and the grandchild's 1990 is not used. For 17 the father of 1700 would give
    // 1730. Zero means that no estimate was possible.
    const std::vector<Fall> faelle{
        {1, 1845},  {2, 1820}, {3, 1850}, {5, 1850},
        {9, 1850},  {10, 0},   {999, 0},  {11, 1850},  // a child born after today does not count; the father does
        {13, 1870},                                    // only a stored estimate: the first one met
        {17, 1850},                                    // the son wins over the father
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(schaetzung(f.person, w), f.jahr) << f.person;

    auto andere = w;
    andere.lebenserwartung = 70;
    andere.generationenzeitraum = 25;
    // 1900 less 70 gives 1830; below, 1910 less two generations of 25 gives 1860.
    EXPECT_EQ(schaetzung(2, andere), 1830);
    EXPECT_EQ(schaetzung(5, andere), 1860);
    // Nothing is stored.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Daten WHERE Plausgeburt <> 0"), 2);
}

TEST_F(Geburtsjahr, CyclesEndAndSettingsAreRead)
{
    // A search that follows parents and children without remembering where it has been would never
    // return from this pair.
    person(1, "A", "", "M", unbekannt, 2);
    person(2, "B", "", "M", unbekannt, 1);  // each the other's father
    EXPECT_EQ(schaetzung(1, werte()), 0);

    person(3, "Sohn", "", "M", tag(1880, 1, 1), 4);
    person(4, "Vater", "", "M");
    ini("Ereignisse", "Generationenzeitraum", "20");
    ini("Ereignisse", "Lebenserwartung", "60");
    // This overload takes no settings and reads them from the ini values above: 1880 less 20 gives
    // 1860, and below 1900 less 60 gives 1840.
    EXPECT_EQ(Datenbankmodul::Geburt_plausibel(*db, 4), 1860);
    person(5, "Tod", "", "M", unbekannt, 0, 0, tag(1900, 1, 1));
    EXPECT_EQ(Datenbankmodul::Geburt_plausibel(*db, 5), 1840);
}

}  // namespace
