/*
 * Checks how persons move between the unchosen and the chosen list, how filter rows narrow those
 * lists, and how the date boxes and date input behave. The list tests share the database kd, where
 * the column Markierung of Daten holds the choice: moving functions change it, and a
 * Personenfilter with gewaehlt reads it back. Expected persons are given as sets of record numbers
 * taken from the fixture's families. The last test needs no database and works on plain values.
 */
#include "fixture.h"

#include "reports/altersstatistik/wahl.h"

#include "reportframe/suche.h"

#include "genealogy/datum.h"

#include <set>

using namespace Altersstatistik;
namespace P = Saetze::Personen;

namespace {

// Turning the list into a set makes the comparisons independent of its order; it also means that a
// person listed twice would not show up as a difference.
std::set<qint64> nummern(const std::vector<Saetze::Eintrag>& l)
{
    std::set<qint64> r;
    for (const auto& e : l)
        r.insert(e.nummer);
    return r;
}

}  // namespace

TEST_F(Statistik, BewegenMitVerwandten)
{
    // Both walks begin at the start person and do not mix: from 22 the descendants give 20 and the
    // ancestors 25, 26 and 27, but 21, the other parent of 20, stays out. An unknown number such
    // as 999 chooses nobody and still reports no message.
    const struct {
        qint64 start;
        bool nachfahren, vorfahren;
        std::set<qint64> gewaehlt;
    } faelle[] = {
        {20, false, false, {20}},
        // The common ancestor 27 is reached along both lines and walked once; 26's mother 999 is missing.
        {20, false, true, {20, 21, 22, 23, 24, 25, 26, 27}},
        // A man's children through Vater, a woman's through Mutter.
        {27, true, false, {27, 23, 25, 21, 22, 20}},
        {24, true, false, {24, 21, 20}},
        {22, true, true, {22, 20, 25, 26, 27}},
        // Each other's father: both walks end.
        {32, false, true, {32, 30, 31}},
        {30, true, false, {30, 31, 32}},
        {999, false, false, {}},
    };
    for (const auto& f : faelle) {
        // Clears the choice left by the previous case; otherwise its persons would be counted in
        // this one.
        kd->execute(QStringLiteral("UPDATE Daten SET Markierung = 0"));
        const Bewegung b = bewegen(*kd, f.start, true, f.nachfahren, f.vorfahren);
        // The result is read from the database, not from the returned Bewegung, so the test sees
        // what was really stored.
        EXPECT_EQ(nummern(Saetze::Personenfilter().gewaehlt(true).liste(*kd)), f.gewaehlt) << f.start;
        EXPECT_EQ(b.meldung, 0) << f.start;
    }

    // Back from the chosen list with the ancestors: relatives chosen on their own go back too.
    kd->execute(QStringLiteral("UPDATE Daten SET Markierung = 0"));
    bewegen(*kd, 27, true, false, false);
    bewegen(*kd, 1, true, false, false);
    bewegen(*kd, 20, true, false, false);
    std::vector<QString> namen;
    // Only 20 and 27 of this family were chosen, yet the callback runs for all eight persons from
    // 20 to 27, including those already in the other list. Person 1 is no relative and remains
    // chosen.
    bewegen(*kd, 20, false, false, true, [&namen](const QString& n) { namen.push_back(n.trimmed()); });
    EXPECT_EQ(nummern(Saetze::Personenfilter().gewaehlt(true).liste(*kd)), (std::set<qint64>{1}));
    EXPECT_EQ(namen.size(), 8u);
}

TEST_F(Statistik, FilterDerListen)
{
    // Adds a person whose name holds an apostrophe, which would end a text early if the pattern
    // were pasted unquoted into the SQL. The birth in 1412 also makes 40 appear in the date cases
    // below.
    roh(40, QStringLiteral("Jean"), QStringLiteral("D'Arc"), QStringLiteral("W"), 0, 0, tag(1412, 1, 6),
        QStringLiteral("__________"), tag(1431, 5, 30), QStringLiteral("__________"));
    kd->execute(QStringLiteral("UPDATE Daten SET Marker = 1 WHERE Counter IN (1, 5)"));
    kd->execute(QStringLiteral("UPDATE Daten SET geaendert = ?1 WHERE Counter = 3"), {tag(2020, 5, 5)});
    const qint64 v1850 = *Modul::datumszahl(QStringLiteral("01-01-1850"));
    const qint64 b1850 = *Modul::datumszahl(QStringLiteral("31-12-1850"));
    const qint64 v2020 = *Modul::datumszahl(QStringLiteral("01-01-2020"));
    auto filter = [](const char* muster) {
        Saetze::Personenfilter::Zeile f;
        f.muster = Modul::suchmuster(QString::fromUtf8(muster));
        return f;
    };
    // Every person of the fixture plus 40. A person added to the fixture has to be added here, and
    // to each case below that it matches.
    const std::set<qint64> alle{1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 40};
    struct Fall {
        const char* name;
        Saetze::Personenfilter::Zeile f;
        std::set<qint64> erwartet;
    };
    std::vector<Fall> faelle;
    faelle.push_back({"leer", filter(""), alle});
    faelle.push_back({"Muster", filter("cramer"), {7, 8}});
    faelle.push_back({"Apostroph", filter("d'a"), {40}});
    faelle.push_back({"Stern vorn", filter("*Zwei"), {31}});
    {
        auto f = filter("Alt");
        // Each push_back stores a copy of f, so the later changes build the next case on this one
        // without altering it. With both boxes set, the result is the union of men and women.
        f.maenner = true;
        faelle.push_back({"nur Maenner", f, {1, 3, 6, 9}});
        f.frauen = true;
        faelle.push_back({"beide Geschlechter", f, {1, 2, 3, 4, 6, 9}});
    }
    {
        auto f = filter("");
        f.geburt = true;
        faelle.push_back({"Geburt ohne Grenzen", f, alle});
        f.von = v1850;
        // 767011 (no date) lies above every from-date.
        faelle.push_back({"Geburt ab", f, {2, 3, 4, 6, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32}});
        // Persons without a birth date drop out again here, because their 767011 lies above the
        // upper limit as well.
        f.bis = b1850;
        faelle.push_back({"Geburt im Jahr", f, {3}});
        // With only the upper limit left, the result is person 3 from the year 1850 plus the four
        // that the from-date had kept out: 1, 5, 7 and 40.
        f.von.reset();
        faelle.push_back({"Geburt bis", f, {1, 3, 5, 7, 40}});
        // One pair of limits serves both dates, and both must lie inside it. Once birth is
        // switched off below, 1 and 7 come back: born before 1850, but with a death inside the
        // range.
        f.tod = true;
        f.von = v1850;
        f.bis = *Modul::datumszahl(QStringLiteral("31-12-1950"));
        faelle.push_back({"Geburt und Tod im Bereich", f, {3, 6, 8}});
        f.geburt = false;
        faelle.push_back({"Tod im Bereich", f, {1, 2, 3, 6, 7, 8}});
    }
    {
        auto f = filter("");
        f.geaendert = true;
        faelle.push_back({"Aenderung ohne Datum", f, alle});
        f.von = v2020;
        faelle.push_back({"Aenderung ab", f, {3}});
    }
    {
        // The doubled s is deliberate: the sound code has to find the same eight persons that the
        // plain pattern "Kreis" finds further down.
        auto f = filter("Kreiss");
        f.soundex = true;
        faelle.push_back({"Soundex", f, {20, 21, 22, 23, 24, 25, 26, 27}});
        f = filter("");
        f.marker = true;
        faelle.push_back({"Marker", f, {1, 5}});
    }
    // The lists' pattern looks at the list name only.
    const auto liste = [&](const Saetze::Personenfilter::Zeile& z, bool gewaehlt) {
        return Saetze::Personenfilter(z, Saetze::Personenfilter::Listname).gewaehlt(gewaehlt);
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(nummern(liste(c.f, false).liste(*kd)), c.erwartet) << c.name;

    // Choosing every person the filtered list shows chooses exactly those; the other list then
    // holds them, the filtered list is empty.
    const auto f = filter("Kreis");
    EXPECT_EQ(P::alle_waehlen(*kd, liste(f, false), true), 8);
    EXPECT_EQ(nummern(Saetze::Personenfilter().gewaehlt(true).liste(*kd)), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_TRUE(liste(f, false).liste(*kd).empty());
    // Goes back without a pattern, so the whole chosen list is emptied. The returned 8 is the
    // number of persons moved, as it was when choosing.
    EXPECT_EQ(P::alle_waehlen(*kd, Saetze::Personenfilter().gewaehlt(true), false), 8);
    EXPECT_TRUE(Saetze::Personenfilter().gewaehlt(true).liste(*kd).empty());
}

TEST(Wahl, DatumsartenUndDatumseingabe)
{
    using Z = std::array<bool, 3>;
    // nachKlick is the state with the click already applied, and box tells which was clicked: 0
    // birth, 1 death, 2 change date. Clearing the last of birth and death sets the other one, but
    // clearing the change date may leave all three off.
    const struct {
        Z nachKlick;
        int box;
        Z danach;
    } faelle[] = {
        {{true, false, false}, 0, {true, false, false}},
        {{false, false, false}, 0, {false, true, false}},  // birth unchecked with death unchecked: death
        {{false, false, false}, 1, {true, false, false}},
        {{true, true, true}, 2, {false, false, true}},  // the change date unchecks birth and death
        {{false, false, false}, 2, {false, false, false}},
        {{false, true, true}, 0, {false, true, true}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datumsarten_klick(f.nachKlick, f.box), f.danach) << f.box;

    // Missing parts are filled from the left only when they are blank: without a month the day
    // counts for nothing, so 15-__-1900 becomes 01-01-1900. A wholly blank date is valid and stays
    // blank. A missing or partial year is invalid, though blank day and month are still filled,
    // and 31-02-1900 keeps its text but is refused.
    const struct {
        const char* eingabe;
        const char* text;
        bool gueltig;
    } daten[] = {
        {"__-__-1900", "01-01-1900", true},  {"__-03-1900", "01-03-1900", true},  {"15-__-1900", "01-01-1900", true},
        {"__-__-____", "__-__-____", true},  {"15-03-____", "15-03-____", false}, {"__-__-19__", "01-01-19__", false},
        {"31-02-1900", "31-02-1900", false},
    };
    for (const auto& d : daten) {
        const Modul::Datumseingabe e = Modul::datum_eingeben(QString::fromLatin1(d.eingabe));
        EXPECT_EQ(e.text, QString::fromLatin1(d.text)) << d.eingabe;
        EXPECT_EQ(e.gueltig, d.gueltig) << d.eingabe;
    }
}
