#include "fixture.h"

#include "reports/kinlist/markieren.h"

#include "base/sprachemodul.h"

using namespace Kinlist;

namespace {

QList<qint64> marken(db::Database& d)
{
    QList<qint64> l;
    auto ds = d.openDynaset(QStringLiteral("SELECT Counter FROM Daten WHERE markierung = -1 ORDER BY Counter"));
    for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
        l << ds->field(QStringLiteral("Counter")).toInt();
    return l;
}

}  // namespace

TEST_F(Familie, MarkiertNachfahrenUndVorfahren)
{
    setzeMarken({5, 7});  // marks from elsewhere are cleared first
    Markierung m = Kinlist::markieren(*kd, 1, false);
    EXPECT_EQ(marken(*kd), (QList<qint64>{1, 3, 4, 6, 8, 9}));
    EXPECT_EQ(m.markiert, 6);
    EXPECT_EQ(m.meldung, 0);
    EXPECT_EQ(m.caption, Sprachemodul::Text_holen(886) + QStringLiteral("Adam Alt *01-01-1820"));

    m = Kinlist::markieren(*kd, 9, true);
    EXPECT_EQ(marken(*kd), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m.caption, Sprachemodul::Text_holen(888) + QStringLiteral("Hans Alt *01-01-1900"));

    // No start person: every mark cleared, none set; a childless person alone.
    Kinlist::markieren(*kd, 0, false);
    EXPECT_TRUE(marken(*kd).isEmpty());
    Kinlist::markieren(*kd, 9, false);
    EXPECT_EQ(marken(*kd), (QList<qint64>{9}));
    Kinlist::markieren(*kd, 5, true);
    EXPECT_EQ(marken(*kd), (QList<qint64>{5}));
}

TEST_F(Familie, ZyklischeElternEnden)
{
    EXPECT_EQ(Kinlist::markieren(*kd, 20, true).markiert, 2);
    EXPECT_EQ(Kinlist::markieren(*kd, 21, false).markiert, 2);
}

// A foundling home's father of 110 children, the first-born alone with a child of its own: the
// walk meets more than a hundred childless persons before it comes back to the first-born, and
// still marks the grandchild and says nothing.
TEST_F(Liste, VieleKinderloseBrechenDenGangNichtAb)
{
    person(1, QStringLiteral("Unbekannt"), QStringLiteral("Findelhaus"), QStringLiteral("M"), 0, 0);
    for (int i = 0; i < 110; ++i)
        person(100 + i, QStringLiteral("K"), QStringLiteral("Kind"), QStringLiteral("M"), 1, 0);
    person(300, QStringLiteral("Enkel"), QStringLiteral("Kind"), QStringLiteral("M"), 100, 0);
    const Markierung m = Kinlist::markieren(*kd, 1, false);
    EXPECT_EQ(m.meldung, 0);
    EXPECT_EQ(m.markiert, 112);
    EXPECT_EQ(markiert(), 112);
    EXPECT_TRUE(marken(*kd).contains(300));
}

TEST(Namensteile, Fortschritt)
{
    const QString l = QStringLiteral("Alt").leftJustified(29) + u' ' + QStringLiteral("Bert").leftJustified(19) + u' ' +
                      QStringLiteral("*12.03.1850 +05.06.1920");
    EXPECT_EQ(fortschrittname(l), QStringLiteral("Bert Alt*12.03.1850 +05.06.1920"));
}
