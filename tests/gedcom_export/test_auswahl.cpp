// Person selection: ancestor and descendant walks, moves, and the list queries of the first page.
#include "pruefung.h"

#include "gedcom/export/auswahl.h"
#include "genealogy/datum.h"

using namespace Gedcomexport;

namespace {

// Ten persons, none of them chosen, so each test starts from an empty choice and the moves alone
// decide what markiert() returns.
class GedcomAuswahl : public kdtest::Exportdb {
protected:
    void SetUp() override
    {
        Exportdb::SetUp();
        // 1 x 2 -> 3 (W); 3 x 4 -> 5, 6; 5 -> 7; 8 has no sex and is the mother of 9 (by Mutter)
        person(1, "Adam", "Alt", "M", 0, 0, false);
        person(2, "Berta", "Alt", "W", 0, 0, false);
        person(3, "Clara", "Alt", "W", 1, 2, false);
        person(4, "Dieter", "Neu", "M", 0, 0, false);
        person(5, "Emil", "Neu", "M", 4, 3, false);
        person(6, "Frieda", "Neu", "W", 4, 3, false);
        // With no mother entered, the ancestor walk from 7 can go on only through the father, 5.
        person(7, "Gustav", "Neu", "M", 5, 0, false);
        person(8, "Hilde", "Ohne", "", 0, 0, false);
        person(9, "Ida", "Ohne", "W", 0, 8, false);
        // The apostrophe is there for the search in ListQueries, where it must not end a string in
        // the query.
        person(10, "Liam", "O'Neill", "M", 0, 0, false);
    }
    // A chosen person has -1 in Markierung. Reading in Counter order lets tests compare with
    // ascending lists without sorting.
    std::vector<qint64> markiert()
    {
        std::vector<qint64> v;
        auto ds = d->openDynaset(QStringLiteral("SELECT Counter FROM Daten WHERE Markierung = -1 ORDER BY Counter"));
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                v.push_back(ds->field(QStringLiteral("Counter")).toInt());
        return v;
    }
    // For results where only the members count, not the order in which a walk or list yields them.
    // Duplicates stay, so a person returned twice fails the comparison.
    static std::vector<qint64> sortiert(std::vector<qint64> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    // The first page's inputs as the wizard holds them: the search text and the date boxes.
    struct Eingaben {
        QString suche;
        bool soundex = false;
        QString von, bis;
        bool geburt = false, tod = false, geaendert = false;
        bool maenner = false, frauen = false;
    };
    // Carries the inputs into the filter, with the two date texts turned into days by Datumstag().
    // gewaehlt picks the side: true lists the chosen persons, false those not chosen.
    std::vector<qint64> liste(const Eingaben& f, bool gewaehlt)
    {
        Saetze::Personenfilter::Zeile z;
        z.muster = f.suche;
        z.soundex = f.soundex;
        z.von = Datumstag(f.von);
        z.bis = Datumstag(f.bis);
        z.geburt = f.geburt;
        z.tod = f.tod;
        z.geaendert = f.geaendert;
        z.maenner = f.maenner;
        z.frauen = f.frauen;
        std::vector<qint64> v;
        for (const Saetze::Eintrag& e : Personenliste(*d, z, gewaehlt))
            v.push_back(e.nummer);
        return sortiert(v);
    }
};

}  // namespace

TEST_F(GedcomAuswahl, Walks)
{
    // The parent column is picked anew for each person: 5 and 6 are found by Mutter = 3, then 7 by
    // Vater = 5, since 5 is a man.
    EXPECT_EQ(sortiert(Nachfahren(*d, 3)), (std::vector<qint64>{3, 5, 6, 7}));  // a woman: by Mutter
    EXPECT_EQ(sortiert(Nachfahren(*d, 4)), (std::vector<qint64>{4, 5, 6, 7}));  // a man: by Vater
    EXPECT_EQ(sortiert(Nachfahren(*d, 8)), (std::vector<qint64>{8, 9}));        // no sex: either
    // Left unsorted because the order is what is tested: 7, father 5, his mother 3, her mother 2
    // and father 1, and only then 5's father 4.
    EXPECT_EQ(Vorfahren(*d, 7), (std::vector<qint64>{7, 5, 3, 2, 1, 4}));       // mother's line first
    // An unknown number gives an empty result, not a list holding just that number.
    EXPECT_EQ(Vorfahren(*d, 99), std::vector<qint64>{});
}

// The update closes the ring 7, 5, 3, 1, 7. A walk that did not remember whom it had visited would
// never end, and the exact lists also show that nobody comes back twice.
TEST_F(GedcomAuswahl, WalksEndOnCycles)
{
    // 1 is entered as a child of 7, and 20 is its own father
    setze(QStringLiteral("UPDATE Daten SET Vater = 7 WHERE Counter = 1"));
    person(20, "Zirkel", "Selbst", "M", 20, 0, false);
    EXPECT_EQ(sortiert(Vorfahren(*d, 7)), (std::vector<qint64>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(sortiert(Nachfahren(*d, 1)), (std::vector<qint64>{1, 3, 5, 6, 7}));
    EXPECT_EQ(Vorfahren(*d, 20), std::vector<qint64>{20});
    EXPECT_EQ(Nachfahren(*d, 20), std::vector<qint64>{20});
}

TEST_F(GedcomAuswahl, MovesSetAndClearTheChoice)
{
    QStringList namen;
    // The flags after the number are choose or unchoose, with descendants, with ancestors. The
    // callback gets one name for each person moved.
    EXPECT_EQ(person_verschieben(*d, 3, true, true, false, [&](const QString& n) { namen << n; }), 4);
    EXPECT_EQ(markiert(), (std::vector<qint64>{3, 5, 6, 7}));
    EXPECT_EQ(namen.size(), 4);
    // The result counts the persons covered, not those changed: 7 and its five ancestors make 6,
    // although 3, 5 and 7 were already chosen. Person 6 stays chosen from the first move.
    EXPECT_EQ(person_verschieben(*d, 7, true, true, true), 6);
    EXPECT_EQ(markiert(), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    person_verschieben(*d, 5, false, false, true);  // unchoose 5 and its ancestors
    EXPECT_EQ(markiert(), (std::vector<qint64>{6, 7}));
    person_verschieben(*d, 6, false, false, false);
    EXPECT_EQ(markiert(), (std::vector<qint64>{7}));
    // Adds to the choice without clearing it, so 7 remains; 99 has no record and changes nothing.
    Markierung_setzen(*d, {1, 2, 99}, true);
    EXPECT_EQ(markiert(), (std::vector<qint64>{1, 2, 7}));
}

TEST_F(GedcomAuswahl, ListQueries)
{
    // The text is trimmed and wrapped in stars, a star already there is not doubled, and empty
    // text becomes the pattern that matches everything.
    EXPECT_EQ(Suchmuster(QString()), QStringLiteral("*"));
    EXPECT_EQ(Suchmuster(QStringLiteral(" Alt ")), QStringLiteral("*Alt*"));
    EXPECT_EQ(Suchmuster(QStringLiteral("*Alt")), QStringLiteral("*Alt*"));

    Eingaben f;
    EXPECT_EQ(liste(f, false).size(), 10u);
    EXPECT_TRUE(liste(f, true).empty());
    f.suche = QStringLiteral("O'Neill");
    EXPECT_EQ(liste(f, false), std::vector<qint64>{10});
    f.suche = QStringLiteral("neu");
    EXPECT_EQ(liste(f, false), (std::vector<qint64>{4, 5, 6, 7}));
    f.frauen = true;
    EXPECT_EQ(liste(f, false), std::vector<qint64>{6});
    f = {};
    // Read as a character class, [a] would find names such as Alt.
    f.suche = QStringLiteral("[a]*");  // pattern characters other than * and ? are literal
    EXPECT_TRUE(liste(f, false).empty());

    // birth range: an empty box keeps persons with unknown dates
    setze(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________' WHERE Counter = 1"),
          {db::Value(double(ZIVIR1::Serial_aus_Datum(QDate(1800, 1, 1))))});
    setze(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________' WHERE Counter = 2"),
          {db::Value(double(ZIVIR1::Serial_aus_Datum(QDate(1850, 1, 1))))});
    f = {};
    // The untouched input mask has to count as an empty box, so no limit applies and all ten
    // remain.
    f.geburt = true;
    f.von = f.bis = QStringLiteral("__-__-____");
    EXPECT_EQ(liste(f, false).size(), 10u);
    // With only a lower limit, 1 (born 1800) drops out while 3 to 10, whose birth dates are
    // unknown, pass.
    f.von = QStringLiteral("01-01-1801");  // the no-date value lies after every date
    EXPECT_EQ(liste(f, false), (std::vector<qint64>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // An upper limit shuts out the unknown dates, leaving 2, born 1850; moving the limit to 1849
    // then removes 2 as well.
    f.bis = QStringLiteral("01-01-1900");
    EXPECT_EQ(liste(f, false), std::vector<qint64>{2});
    f.bis = QStringLiteral("01-01-1849");
    EXPECT_TRUE(liste(f, false).empty());

    // The two lists divide the persons between them: 5 moves to the chosen side and the other nine
    // stay.
    Markierung_setzen(*d, {5}, true);
    f = {};
    EXPECT_EQ(liste(f, true), std::vector<qint64>{5});
    EXPECT_EQ(liste(f, false).size(), 9u);
}
