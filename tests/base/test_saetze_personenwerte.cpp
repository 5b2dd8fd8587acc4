// The record layer's reads and writes for the computed person columns (ancestor numbers,
// estimated birth year, list names, chart boxes), on a copy of the sample with a small family of
// its own: the writes stored and announced only after the commit, the look-ups on messy links.
#include "schreibweg.h"

#include "base/saetze/melder.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personenwerte.h"
#include "db/db.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;
using namespace Saetze::Personen;

namespace {

class Werte : public Beispielkopie {
protected:
    void SetUp() override
    {
        Beispielkopie::SetUp();
        if (!kd)
            return;
        // 901 and 902 are the parents of 903 (ancestor number 5) and 904 (none); 905 is 903's
        // child through its father column.
        for (const char* sql : {
                 "INSERT INTO Daten (Counter, vnamen, nnamen, vater, mutter, Kekuel, plausgeburt) VALUES "
                 "(901, 'Karl', 'Brandt', 0, 0, 0, 0), (902, 'Anna', 'Weber', 0, 0, 0, 0), "
                 "(903, 'Paul', 'Brandt', 901, 902, 5, 0), (904, 'Lena', 'Brandt', 901, 902, 0, 0), "
                 "(905, 'Max', 'Brandt', 903, 0, 0, 0)",
                 // Name words 9901, 9902; the link to 9999 points at no word.
                 "INSERT INTO Namen (Counter, Namen) VALUES (9901, 'Paul '), (9902, 'Brandt')",
                 "INSERT INTO Namen_DS (Quelle, Ziel, Art, Stellung) VALUES (903, 9902, 'N ', 2), "
                 "(903, 9901, 'VR ', 1), (903, 9999, 'V ', 1), (904, 9902, 'N ', 1)",
                 // 9801 the wedding of 903 and 902 (901 a further person), 9800 another event of
                 // 903, 9802 a role other than main or further person.
                 "INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, Ort) VALUES "
                 "(9800, 1, 700000, 'XXX_______', 3), (9801, 4, 710000, 'XX________', 0), (9802, 5, NULL, ' ', 0)",
                 "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (903, 9801, 'd'), (903, 9801, 'D'), "
                 "(901, 9801, 'D'), (902, 9801, 'd'), (903, 9800, 'D'), (903, 9802, 'K')",
                 // Spouse rows of 901: 902 twice (both ways), one to a person that is not there, one
                 // family row.
                 "INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (901, 902, 'E'), (9990, 901, 'E'), (902, 901, 'E'), "
                 "(901, 902, 'E'), (901, 904, 'F')",
             })
            kd->execute(QString::fromLatin1(sql));
    }
    void gemeldet_hinzu(Satzart t, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(t, n, a); }

    QString stand(const QString& sql) { return kd->scalar(sql).text(); }

    using Meldung = std::tuple<Satzart, qint64, Satzaenderung>;
    std::vector<Meldung> gemeldet;
};

}  // namespace

TEST_F(Werte, WritesStoreOnCommitAndAnnounceAfterIt)
{
    using A = Satzaenderung;
    struct Fall {
        const char* was;
        std::function<void()> schreiben;
        QString stand;  // a query over what the write changes
        QString danach;
        std::vector<Meldung> meldungen;
    } const faelle[] = {
        {"ancestor number of one person",
         [&] { EXPECT_TRUE(kekule_setzen(*kd, 904, 12)); },
         QStringLiteral("SELECT Kekuel FROM Daten WHERE Counter = 904"),
         QStringLiteral("12"),
         {{Satzart::Person, 904, A::Gespeichert}}},
        // A recomputation over every person is no edit of a record.
        {"ancestor numbers of every person",
         [&] {
             kekule_eintragen(*kd, {{905, 1}, {903, 2}});
         },
         QStringLiteral("SELECT group_concat(Counter || '=' || Kekuel, ' ') FROM "
                        "(SELECT Counter, Kekuel FROM Daten WHERE Kekuel <> 0 OR Counter = 904 ORDER BY Counter)"),
         QStringLiteral("903=2 904=0 905=1"),
         {}},
        {"estimated birth year",
         [&] { plausgeburt_nachtragen(*kd, 903, 1890); },
         QStringLiteral("SELECT plausgeburt FROM Daten WHERE Counter = 903"),
         QStringLiteral("1890"),
         {}},
        {"name columns",
         [&] {
             Namensschreiber s(*kd);
             s.schreiben(kd->scalar(QStringLiteral("SELECT rowid FROM Daten WHERE Counter = 904")).toInt(),
                         {QStringLiteral("Brandt Lena"), QStringLiteral("Lena "), QStringLiteral("Brandt "), QStringLiteral(" "),
                          QStringLiteral(" "), QStringLiteral("L500"), QStringLiteral("B653")});
         },
         QStringLiteral("SELECT listname || '|' || vnamen || '|' || nnamen || '|' || Geburtsname || '|' || Titel || '|' || "
                        "VNSoundex || '|' || NNSoundex FROM Daten WHERE Counter = 904"),
         QStringLiteral("Brandt Lena|Lena |Brandt | | |L500|B653"),
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString vorher = stand(f.stand);
        ASSERT_NE(vorher, f.danach);
        gemeldet.clear();
        schreibweg::zuruecknehmen_und_festschreiben(
            *kd, f.schreiben, [&] { return stand(f.stand); }, gemeldet, f.meldungen);
        EXPECT_EQ(stand(f.stand), f.danach);
    }
    // A missing person, and a number beyond the column's range: nothing written or announced.
    gemeldet.clear();
    EXPECT_FALSE(kekule_setzen(*kd, 9999, 3));
    EXPECT_FALSE(kekule_setzen(*kd, 905, 3'000'000'000LL));
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(stand(QStringLiteral("SELECT Kekuel FROM Daten WHERE Counter = 905")), QStringLiteral("1"));
}

// The rebuild's writes of many rows: when most of the first rows change the list-name index is
// dropped and built once at the end, a few rows are written with it in place; either way the rows
// hold what was written, the index comes back as the file had it, whole, and orders by the new names.
TEST_F(Werte, NameColumnsOfManyRowsComeBackWithTheListNameIndexAsItWas)
{
    // A thousand persons more, so that the first rows are a part of them.
    kd->execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2000 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                       "INSERT INTO Daten (Counter, vnamen, nnamen, listname) SELECT i, 'Lena', 'Alt', 'Alt ' || i FROM n"));
    const QString index_vorher =
        stand(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'Daten.listname'"));
    ASSERT_FALSE(index_vorher.isEmpty());
    const qint64 alle = kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    struct Fall {
        const char* was;
        qint64 zeilen;
        const char* klein;  // the new names' surname, lower and upper case
        const char* gross;
    };
    for (const Fall& f : {Fall{"every row", alle, "ärger", "Ärger"}, Fall{"one row", 1, "öde", "Öde"}}) {
        SCOPED_TRACE(f.was);
        // New names that sort the rows backwards by number, umlauts and case mixed, written in row order.
        std::vector<std::pair<qint64, Namensspalten>> neu;
        std::vector<qint64> rueckwaerts;
        {
            db::Statement q(*kd, "SELECT rowid, Counter FROM Daten ORDER BY Counter DESC");
            for (int i = 0; q.step() && i < f.zeilen; ++i) {
                const QString name = QStringLiteral("%1 %2, Lena")
                                         .arg(QString::fromUtf8(i % 2 ? f.gross : f.klein))
                                         .arg(i, 5, 10, QLatin1Char('0'));
                neu.emplace_back(q.integer(0), Namensspalten{name, QStringLiteral("Lena "), QString::fromUtf8(f.gross) + u' ',
                                                             QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("L500"),
                                                             QStringLiteral("A626")});
                rueckwaerts.push_back(q.integer(1));
            }
        }
        std::sort(neu.begin(), neu.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        db::Transaction t(*kd);
        Namensschreiber s(*kd, qint64(neu.size()));
        for (const auto& [zeile, spalten] : neu)
            s.schreiben(zeile, spalten);
        s.ende();
        t.commit();
        for (const auto& [zeile, spalten] : neu)
            EXPECT_EQ(stand(QStringLiteral("SELECT listname || '|' || vnamen || '|' || nnamen || '|' || NNSoundex FROM Daten "
                                           "WHERE rowid = %1")
                                .arg(zeile)),
                      spalten.listname + u'|' + spalten.vnamen + u'|' + spalten.nnamen + u'|' + spalten.nnsoundex);
        EXPECT_EQ(stand(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'Daten.listname'")),
                  index_vorher);
        EXPECT_EQ(stand(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        std::vector<qint64> geordnet;
        db::Statement q(*kd,
                        "SELECT Counter, listname FROM Daten INDEXED BY \"Daten.listname\" ORDER BY listname COLLATE KDTEXT");
        while (q.step())
            if (q.text(1).startsWith(QString::fromUtf8(f.klein), Qt::CaseInsensitive))
                geordnet.push_back(q.integer(0));
        EXPECT_EQ(geordnet, rueckwaerts);
    }
}

TEST_F(Werte, LookUpsOverMessyLinks)
{
    // Children with an ancestor number, through either parent column.
    EXPECT_EQ(kinder_mit_kekule(*kd, 901), (std::vector<Kekulekind>{{5, 901}}));
    EXPECT_EQ(kinder_mit_kekule(*kd, 902), (std::vector<Kekulekind>{{5, 901}}));
    EXPECT_TRUE(kinder_mit_kekule(*kd, 903).empty());  // 905 has none

    std::vector<qint64> kinder;
    for (const Geburtsangaben& g : geburtsangaben_der_kinder(*kd, 902))
        kinder.push_back(g.nummer);
    EXPECT_EQ(kinder, (std::vector<qint64>{903, 904}));
    const auto g = geburtsangaben(*kd, 903);
    ASSERT_TRUE(g);
    EXPECT_EQ(std::tuple(g->vater, g->mutter), std::tuple(901, 902));
    EXPECT_FALSE(geburtsangaben(*kd, 9999));

    // Name words by position: the list name passes a missing word over, the box keeps its place
    // as Null (position 1 in link order: the missing word's link came after Paul's).
    EXPECT_EQ(namenwoerter(*kd, 903), (std::vector<Namenwort>{{QStringLiteral("Paul "), QStringLiteral("VR "), 1},
                                                              {QStringLiteral("Brandt"), QStringLiteral("N "), 2}}));
    const auto worte = tafelworte(*kd, 903);
    ASSERT_EQ(worte.size(), 3u);
    EXPECT_EQ(std::pair(worte[0].first.text(), worte[0].second), std::pair(QStringLiteral("Paul "), QStringLiteral("VR ")));
    EXPECT_TRUE(worte[1].first.isNull());
    EXPECT_EQ(std::pair(worte[2].first.text(), worte[2].second), std::pair(QStringLiteral("Brandt"), QStringLiteral("N ")));

    // Events as main or further person, each once, by number; the wedding's other main person.
    EXPECT_EQ(eigene_ereignisse(*kd, 903), (std::vector<qint64>{9800, 9801}));
    EXPECT_EQ(ehegatte(*kd, 9801, 903), std::optional<qint64>(902));
    EXPECT_EQ(ehegatte(*kd, 9801, 902), std::optional<qint64>(903));
    EXPECT_FALSE(ehegatte(*kd, 9800, 903));
    const auto hochzeit = tafelereignis(*kd, 9801);
    ASSERT_TRUE(hochzeit);
    EXPECT_EQ(std::tuple(hochzeit->art, hochzeit->datum_von.toInt(), hochzeit->datum_von_xx, hochzeit->ort),
              std::tuple(4, 710000, QStringLiteral("XX________"), 0));
    EXPECT_TRUE(tafelereignis(*kd, 9802)->datum_von.isNull());

    // Spouses at each distinct spouse row that leads to a person: 902 both ways, the missing one
    // left out, the family row not a spouse.
    EXPECT_EQ(vorhandene_ehepartner(*kd, 901), (std::vector<qint64>{902, 902}));
    EXPECT_EQ(vorhandene_ehepartner(*kd, 902), (std::vector<qint64>{901, 901}));

    const auto box = tafelfelder(*kd, 903);
    ASSERT_TRUE(box);
    EXPECT_EQ(std::pair(box->vnamen, box->nnamen), std::pair(QStringLiteral("Paul"), QStringLiteral("Brandt")));
    EXPECT_FALSE(tafelfelder(*kd, 9999));
}

TEST_F(Werte, NameMarkersAndWidthsOfTheFirstVersionRow)
{
    kd->execute(QStringLiteral("UPDATE Version SET KzRufnamevor = '<', KzRufnamenach = NULL, KzTitelvor = '[', "
                               "KzTitelnach = ']', KzGeburtsnamevor = '{ ', KzGeburtsnamenach = '}', Vornamen_Laenge = 25, "
                               "Nachnamen_Laenge = NULL"));
    kd->execute(QStringLiteral("INSERT INTO Version (KzRufnamevor, Vornamen_Laenge) VALUES ('#', 40)"));
    EXPECT_EQ(namenszeichen(*kd), (Namenszeichen{QStringLiteral("<"), QString(), QStringLiteral("["), QStringLiteral("]"),
                                                 QStringLiteral("{ "), QStringLiteral("}")}));
    EXPECT_EQ(namensbreiten(*kd), (Namensbreiten{25, 0}));
    kd->execute(QStringLiteral("DELETE FROM Version"));
    EXPECT_FALSE(namenszeichen(*kd));
    EXPECT_FALSE(namensbreiten(*kd));
}
