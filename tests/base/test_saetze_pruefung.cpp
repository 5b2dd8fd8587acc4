// The reads of the plausibility checks on a copy of the sample, with persons and events of the
// shapes each condition tells apart, and their one repair, which announces nothing.
#include "base/saetze/diagramme.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Checks the plausibility reads against rows that each test adds to a copy of the sample, so every
// expectation is built by hand next to its rows. Rows are inserted through the record layer.
// setzen() then bends single columns into Null or other special shapes, and davon() cuts a read's
// result down to the test's own rows, because rows of the sample may match as well. The helpers
// share the database handle kd from the base class. The repair is judged by the stored values and
// by the counter gemeldet, which has to be reset after the setup.
class Pruefdaten : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override { ++gemeldet; }

    // Goes through the normal insert and returns the new number, which is the Counter that
    // setzen() and the raw statements use. Tests that check the order of a read pass a list name.
    qint64 person(const QString& vnamen, const QString& nnamen, const QString& titel, const QString& listname = {})
    {
        Person p;
        p.vnamen = vnamen;
        p.nnamen = nnamen;
        p.titel = titel;
        p.listname = listname;
        return Personen::einfuegen(*kd, p);
    }
    // Writes one column past the record layer. Table and column are pasted into the text because a
    // statement parameter cannot stand for an identifier, so pass only literals; the value and the
    // number are bound. A number without a row changes nothing and is not reported here.
    void setzen(const char* tabelle, qint64 n, const char* spalte, const db::Value& wert)
    {
        kd->execute(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(QLatin1String(tabelle), QLatin1String(spalte)),
                    {wert, db::Value(n)});
    }
    // The numbers of the given rows that a read returned, in its order.
    template <class Z>
    static std::vector<qint64> davon(const std::vector<Z>& zeilen, const std::set<qint64>& neue)
    {
        // Keeps the order of the read, not that of the set, so a comparison with the result also
        // checks the sorting. A row returned twice would show up twice.
        std::vector<qint64> r;
        for (const Z& z : zeilen)
            if (neue.count(z.nummer))
                r.push_back(z.nummer);
        return r;
    }

    int gemeldet = 0;
};

}  // namespace

TEST_F(Pruefdaten, PersonsWithoutNameByTheEnginesTrim)
{
    // The list names zz, aa, mm give the order blanks, null, leer, which is neither the order of
    // creation nor its reverse, so a read sorted by number would fail.
    const qint64 leer = person({}, {}, {}, QStringLiteral("zz"));
    const qint64 blanks = person(QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("aa"));
    const qint64 null = person({}, {}, {}, QStringLiteral("mm"));
    // Sets Null explicitly, so that this row holds it whatever the insert stored for the empty
    // strings.
    for (const char* s : {"vnamen", "nnamen", "titel"})
        setzen("Daten", null, s, db::Value());
    setzen("Daten", null, "namenrtf", db::Value(QStringLiteral("{\\rtf1 x}")));
    // One filled name word is enough to keep a person off the list: here a title alone, then a
    // first name alone, then a surname with blanks around it.
    const qint64 titel = person({}, {}, QStringLiteral("Dr."));
    const qint64 vorname = person(QStringLiteral("Anna"), {}, {});
    const qint64 nachname = person({}, QStringLiteral(" Weber "), {});

    const std::vector<Personen::Namenlos> l = Personen::ohne_namen(*kd);
    // Only the three without any name word, in list-name order.
    EXPECT_EQ(davon(l, {leer, blanks, null, titel, vorname, nachname}), (std::vector<qint64>{blanks, null, leer}));
    const auto z = std::find_if(l.begin(), l.end(), [&](const Personen::Namenlos& n) { return n.nummer == null; });
    // Stops the test here, since reading through end() would be undefined.
    ASSERT_NE(z, l.end());
    EXPECT_EQ(z->namenrtf, QStringLiteral("{\\rtf1 x}"));
    EXPECT_EQ(z->listname, QStringLiteral("mm"));
    // A null and an empty QString compare equal, so this accepts either for the three Null
    // columns.
    EXPECT_EQ(z->name, QString());
}

TEST_F(Pruefdaten, NameWordsWithoutKind)
{
    const qint64 a = person(QStringLiteral("Anna"), QStringLiteral("Weber"), {});
    const qint64 b = person(QStringLiteral("Bert"), QStringLiteral("Weber"), {});
    const qint64 c = person(QStringLiteral("Carl"), QStringLiteral("Weber"), {});
    const qint64 d = person(QStringLiteral("Dora"), QStringLiteral("Weber"), {});
    struct Fall {
        qint64 person;
        db::Value art;
    };
    // One word without a kind is enough: a has only blanks, b has Null, and d is expected although
    // its other word has the kind V. Only c, whose single word has a kind, stays out.
    for (const Fall& f : {Fall{a, db::Value(QStringLiteral("  "))}, Fall{b, db::Value()}, Fall{c, db::Value(QStringLiteral("V"))},
                          Fall{d, db::Value(QStringLiteral("V"))}, Fall{d, db::Value(QString())}})
        kd->execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, art) VALUES (?1, 1, ?2)"), {db::Value(f.person), f.art});

    std::vector<qint64> ohne = davon(Personen::mit_namenwort_ohne_art(*kd), {a, b, c, d});
    // Sorted first, so the test does not depend on the order of this read.
    std::sort(ohne.begin(), ohne.end());
    EXPECT_EQ(ohne, (std::vector<qint64>{a, b, d}));
}

TEST_F(Pruefdaten, LifeSpansOfAtLeastTheGivenDays)
{
    struct Fall {
        db::Value geburt, tod;
        bool dabei;
    };
    const double g = 10000;
    // The span is death minus birth in days: 11000 - 10000 = 1000 meets the bound, 999 does not.
    // 767011 must be excluded as a value of its own, because 767011 - 10000 would pass the bound
    // easily.
    const Fall faelle[] = {
        {db::Value(g), db::Value(g + 1000), true},   // exactly the bound
        {db::Value(g), db::Value(g + 999), false},   // a day short
        {db::Value(g), db::Value(g + 5000), true},   //
        {db::Value(), db::Value(g + 5000), false},   // no birth
        {db::Value(767011.0), db::Value(g), false},  // the no-date value
        {db::Value(g), db::Value(767011.0), false},  //
        {db::Value(-620910.0), db::Value(g), true},  // the lower bound is a date here
    };
    std::set<qint64> neue;
    std::vector<qint64> erwartet;
    int i = 0;
    for (const Fall& f : faelle) {
        // list names in reverse order of creation
        const qint64 n = person(QStringLiteral("A"), QStringLiteral("B"), {}, QStringLiteral("Lz%1").arg(9 - i++));
        setzen("Daten", n, "Geburtsdatum", f.geburt);
        setzen("Daten", n, "Sterbedatum", f.tod);
        neue.insert(n);
        // The list names run from Lz9 down to Lz3, so each later row sorts earlier and goes to the
        // front. The first case therefore ends up last, which is why erwartet.back() below is the
        // row with exactly 1000 days.
        if (f.dabei)
            erwartet.insert(erwartet.begin(), n);
    }
    const std::vector<Personen::Lebensspanne> l = Personen::lebensspannen(*kd, 1000);
    EXPECT_EQ(davon(l, neue), erwartet);
    const auto z = std::find_if(l.begin(), l.end(), [&](const Personen::Lebensspanne& s) { return s.nummer == erwartet.back(); });
    ASSERT_NE(z, l.end());
    EXPECT_EQ(z->geburt, g);
    EXPECT_EQ(z->tod, g + 1000);
    EXPECT_EQ(z->vnamen, QStringLiteral("A"));
    EXPECT_EQ(z->nnamen, QStringLiteral("B"));
}

TEST_F(Pruefdaten, PeriodsEndingBeforeTheyBegin)
{
    struct Fall {
        double von, bis;
        bool dabei;
    };
    // Comparing the numbers is not enough: 20000 to -620910 runs backwards and is still not
    // reported, and neither is a period that begins at -620910 or 767011. Equal days are no error
    // either. Unlike the life spans, this read does not take -620910 as a date.
    const Fall faelle[] = {
        {20000, 19999, true},    {20000, 20000, false},     {19999, 20000, false},  {767011, 20000, false},
        {20000, -620910, false}, {-620910, -700000, false}, {20000, 767011, false}, {30000, 10000, true},
    };
    std::set<qint64> neue;
    std::vector<qint64> erwartet;
    int i = 0;
    for (const Fall& f : faelle) {
        Ereignis e;
        e.art = 1;
        e.datum_von = db::Value(f.von);
        e.datum_bis = db::Value(f.bis);
        // Counts down from 9 to 2, so the order by list text is the reverse of creation. The
        // blanks around the text are there to show that the read returns it trimmed, as "Zeitraum
        // 2".
        e.listentext = QStringLiteral("  Zeitraum %1  ").arg(9 - i++);
        const qint64 n = Ereignisse::einfuegen(*kd, e);
        neue.insert(n);
        if (f.dabei)
            erwartet.insert(erwartet.begin(), n);
    }
    const std::vector<Ereignisse::Zeitraum> l = Ereignisse::verkehrte_zeitraeume(*kd);
    EXPECT_EQ(davon(l, neue), erwartet);
    const auto z = std::find_if(l.begin(), l.end(), [&](const Ereignisse::Zeitraum& s) { return s.nummer == erwartet.front(); });
    ASSERT_NE(z, l.end());
    EXPECT_EQ(z->listentext, QStringLiteral("Zeitraum 2"));
    EXPECT_EQ(z->von, 30000);
    EXPECT_EQ(z->bis, 10000);
}

TEST_F(Pruefdaten, NullBirthNamesFilledWithoutAnnouncement)
{
    const qint64 null = person(QStringLiteral("A"), QStringLiteral("B"), {});
    const qint64 leer = person(QStringLiteral("C"), QStringLiteral("B"), {});
    const qint64 meier = person(QStringLiteral("D"), QStringLiteral("B"), {});
    const qint64 andere = person(QStringLiteral("E"), QStringLiteral("B"), {});
    setzen("Daten", null, "geburtsname", db::Value());
    setzen("Daten", leer, "geburtsname", db::Value(QStringLiteral("")));
    setzen("Daten", meier, "geburtsname", db::Value(QStringLiteral("Meier")));
    setzen("Daten", andere, "geburtsname", db::Value());
    // Reset after the setup, so that only announcements of the repair are counted.
    gemeldet = 0;

    // Only Null is replaced, by a single blank. Empty text and a real name stay as they are, and
    // andere, which is Null too, is left out of the list to show that the repair keeps to the
    // given numbers.
    Personen::geburtsnamen_fuellen(*kd, {null, leer, meier});

    auto gelesen = [&](qint64 n) {
        return kd->scalar(QStringLiteral("SELECT geburtsname FROM Daten WHERE Counter = ?1"), {db::Value(n)});
    };
    EXPECT_EQ(gelesen(null).text(), QStringLiteral(" "));
    EXPECT_EQ(gelesen(leer).text(), QString());
    // Needed beside the text comparison, which cannot tell an empty string from a null one.
    EXPECT_FALSE(gelesen(leer).isNull());
    EXPECT_EQ(gelesen(meier).text(), QStringLiteral("Meier"));
    EXPECT_TRUE(gelesen(andere).isNull());  // not named
    EXPECT_EQ(gemeldet, 0);
}

TEST_F(Pruefdaten, ChartItemsWithoutPerson)
{
    const qint64 da = person(QStringLiteral("A"), QStringLiteral("B"), {});
    const qint64 weg = person(QStringLiteral("C"), QStringLiteral("B"), {});
    // Deleted by a plain statement, which leaves weg as a number that no longer has a row.
    kd->execute(QStringLiteral("DELETE FROM Daten WHERE Counter = ?1"), {db::Value(weg)});
    struct Fall {
        const char* name;
        std::vector<std::pair<db::Value, QString>> eintraege;  // person, kind
        bool fehlt;
    };
    // One missing person of the requested kind is enough, and 0 and Null count as missing. The
    // item of kind S must not count, because the question is asked for D.
    const Fall faelle[] = {
        {"every person there", {{db::Value(da), QStringLiteral("D")}, {db::Value(da), QStringLiteral("D")}}, false},
        {"a deleted person", {{db::Value(da), QStringLiteral("D")}, {db::Value(weg), QStringLiteral("D")}}, true},
        {"number 0", {{db::Value(0), QStringLiteral("D")}}, true},
        {"no number", {{db::Value(), QStringLiteral("D")}}, true},
        {"a deleted person of another kind",
         {{db::Value(da), QStringLiteral("D")}, {db::Value(weg), QStringLiteral("S")}},
         false},
        {"no items", {}, false},
    };
    // One above the highest chart number, so no chart of the sample is touched. No row is added to
    // Baum itself; the read is asked about the items alone.
    const qint64 baum = 1 + kd->scalar(QStringLiteral("SELECT max(Counter) FROM Baum")).toInt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases share one chart number, so the items of the previous case have to go first.
        kd->execute(QStringLiteral("DELETE FROM Baum_DS WHERE Baum = ?1"), {db::Value(baum)});
        for (const auto& [p, art] : f.eintraege)
            kd->execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (?1, ?2, ?3)"),
                        {db::Value(baum), p, db::Value(art)});
        EXPECT_EQ(Diagramme::mit_fehlender_person(*kd, baum, QStringLiteral("D")), f.fehlt);
    }
}
