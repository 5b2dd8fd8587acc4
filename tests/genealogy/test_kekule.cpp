#include "fixture.h"

#include "genealogy/kekule.h"

using namespace ZIVIR1;

TEST(Kekule, GenerationFromNumber)
{
    const std::pair<double, int> faelle[] = {{1, 0},
                                             {2, 1},
                                             {3, 1},
                                             {4, 2},
                                             {7, 2},
                                             {8, 3},
                                             {15, 3},
                                             {16, 4},
                                             {0, 0},
                                             {-5, 0},
                                             {1073741824, 30},
                                             {2147483647, 30},
                                             {4294967296.0, 32}};
    for (const auto& [n, g] : faelle)
        EXPECT_EQ(Generation_aus_Kekule(n), g) << n;
}

TEST(Kekule, WalkOverMap)
{
    // Pedigree collapse: the parents 2 and 3 are first cousins through their fathers 4 and 6,
    // whose common father 20 is reachable as 8 and as 12.
    Elternkarte k{{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {4, {20, 21}}, {6, {20, 22}}, {20, {30, 31}},
                  {5, {}},     {7, {}},     {21, {}},    {22, {}},      {30, {}},      {31, {}}};
    std::map<qint64, qint64> n;
    for (const auto& [p, z] : Kekule_zuordnen(k, 1))
        EXPECT_TRUE(n.emplace(p, z).second) << "numbered twice: " << p;
    const std::map<qint64, qint64> erwartet{{1, 1}, {2, 2},  {3, 3},  {4, 4},   {5, 5},   {6, 6},
                                            {7, 7}, {20, 8}, {21, 9}, {22, 13}, {30, 16}, {31, 17}};
    EXPECT_EQ(n, erwartet);

    // A missing proband numbers nobody; a parent number pointing at no person is passed over.
    EXPECT_TRUE(Kekule_zuordnen(k, 99).empty());
    EXPECT_EQ(Kekule_zuordnen(Elternkarte{{1, {77, 0}}}, 1).size(), 1u);
}

TEST(Kekule, CyclesEnd)
{
    // A person entered as his own grandfather, and a cycle above the proband.
    Elternkarte k{{1, {2, 0}}, {2, {1, 0}}};
    EXPECT_EQ(Kekule_zuordnen(k, 1).size(), 2u);
    Elternkarte k2{{1, {2, 0}}, {2, {3, 0}}, {3, {2, 3}}};
    const auto n = Kekule_zuordnen(k2, 1);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[2], (std::pair<qint64, qint64>{3, 4}));
}

TEST(Kekule, NumbersBeyondTheColumnStayZero)
{
    // A father line and a mother line of 33 generations.
    Elternkarte k;
    for (qint64 g = 0; g < 33; ++g) {
        k[1000 + g] = {1000 + g + 1, 0};
        k[2000 + g] = {0, 2000 + g + 1};
    }
    k[1033] = {};
    k[2033] = {};
    k[1] = {1000, 2000};
    std::map<qint64, qint64> n;
    for (const auto& [p, z] : Kekule_zuordnen(k, 1))
        n[p] = z;
    EXPECT_EQ(n[1029], 1073741824);  // 2^30, generation 30
    EXPECT_FALSE(n.count(1030));     // 2^31 does not fit
    EXPECT_EQ(n[2029], 2147483647);  // 2^31 - 1 still fits
    EXPECT_FALSE(n.count(2030));
    for (const auto& [p, z] : n)
        EXPECT_LE(z, Kekule_hoechstwert);
}

class KekuleDb : public Familie {};

TEST_F(KekuleDb, RenumberingStoresTheWalk)
{
    drei_generationen();
    person(8, "Otto", "Fremd", "M");
    setze(8, "Kekuel", db::Value(12));  // left over from an earlier proband

    EXPECT_EQ(Kekule_berechnen(*db, 1), 7);
    const std::pair<qint64, qint64> erwartet[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 0}};
    for (const auto& [p, z] : erwartet)
        EXPECT_EQ(kekuel(p), z) << p;

    // Another proband: the father's line only.
    Kekule_berechnen(*db, 2);
    EXPECT_EQ(kekuel(1), 0);
    EXPECT_EQ(kekuel(2), 1);
    EXPECT_EQ(kekuel(5), 3);
    EXPECT_EQ(kekuel(7), 0);

    // A proband that does not exist leaves every person at 0.
    Kekule_berechnen(*db, 99);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Daten WHERE Kekuel <> 0").toInt(), 0);
}

TEST_F(KekuleDb, CycleInTheDatabaseEnds)
{
    person(1, "Paul", "Probe", "M", 2, 0);
    person(2, "Franz", "Probe", "M", 1, 0);  // his own grandfather
    EXPECT_EQ(Kekule_berechnen(*db, 1), 2);
    EXPECT_EQ(kekuel(2), 2);
}

TEST_F(KekuleDb, NumberFromAChild)
{
    person(5, "Anna", "Kind", "W");
    setze(5, "Kekuel", db::Value(5));
    person(10, "Neu", "Vater", "M");
    person(11, "Neu", "Mutter", "W");
    person(12, "Neu", "Elternteil", " ");
    person(13, "Ohne", "Kind", "M");
    setze(5, "Vater", db::Value(10));
    setze(5, "Mutter", db::Value(11));
    Kekule_von_Kind(*db, 11);
    Kekule_von_Kind(*db, 10);
    Kekule_von_Kind(*db, 13);
    EXPECT_EQ(kekuel(11), 11);
    EXPECT_EQ(kekuel(10), 10);
    EXPECT_EQ(kekuel(13), 0);

    // The place comes from the child's parent column, not from the sex: unknown as mother or
    // father, a woman as father.
    setze(5, "Mutter", db::Value(12));
    Kekule_von_Kind(*db, 12);
    EXPECT_EQ(kekuel(12), 11);
    setze(5, "Vater", db::Value(12));
    setze(5, "Mutter", db::Value(11));
    Kekule_von_Kind(*db, 12);
    EXPECT_EQ(kekuel(12), 10);
    setze(5, "Vater", db::Value(11));
    setze(5, "Mutter", db::Value(0));
    Kekule_von_Kind(*db, 11);
    EXPECT_EQ(kekuel(11), 10);

    // A number beyond the column leaves the old value.
    person(20, "Hoch", "Kind", "M");
    person(21, "Hoch", "Vater", "M");
    setze(20, "Kekuel", db::Value(qint64(1500000000)));
    setze(20, "Vater", db::Value(21));
    setze(21, "Kekuel", db::Value(7));
    Kekule_von_Kind(*db, 21);
    EXPECT_EQ(kekuel(21), 7);
}
