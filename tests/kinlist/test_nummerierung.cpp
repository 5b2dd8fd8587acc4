#include "fixture.h"

#include "reports/kinlist/markieren.h"
#include "reports/kinlist/nummerierung.h"

#include "base/sprachemodul.h"

#include <QRegularExpression>
#include <QSet>

using namespace Kinlist;

namespace {

QStringList spalte(const Nummerntabelle& t, int welche)
{
    QStringList l;
    for (const Nummernzeile& z : t)
        l << (welche == 0 ? z.ueberschrift : welche == 1 ? z.nummer : z.satz);
    return l;
}

QStringList liste(const char* s)
{
    return QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

// Descendants of Adam: the cousins' son Hans descends along two lines and has a row on each,
// after his father's and after his mother's number.
TEST_F(Familie, NachfahrenJedesSchema)
{
    Kinlist::markieren(*kd, 1, false);
    ASSERT_EQ(markiert(), 6);
    const struct {
        int code;
        const char* nummern;
    } faelle[] = {{0, "A B1 B2 C1 C2 D1 D2"},
                  {1, "A 1A 1B 2A 2B 3A 3B"},
                  {2, "1 11 12 111 121 1111 1211"},
                  {3, "A AA AB AAA ABA AAAA ABAA"}};
    for (const auto& f : faelle) {
        const Nummerntabelle t = nummerierungen(*kd, f.code, 1, false, 6);
        EXPECT_EQ(spalte(t, 2), liste("1 3 4 6 8 9 9")) << f.code;
        EXPECT_EQ(spalte(t, 1), liste(f.nummern)) << f.code;
    }
    const Nummerntabelle t = nummerierungen(*kd, 0, 1, false, 6);
    const QString kinder = Sprachemodul::Text_holen(1101), enkel = Sprachemodul::Text_holen(1102);
    const QString urenkel = Sprachemodul::Text_holen(1103) + enkel + QStringLiteral(" (1)");
    EXPECT_EQ(spalte(t, 0), (QStringList{QString(), kinder, kinder, enkel, enkel, urenkel, urenkel}));
}

// Ancestors of Hans: Adam and Eve are reached through Bert and through Clara and stand twice,
// each time with their own number.
TEST_F(Familie, VorfahrenMitAhnenschwund)
{
    Kinlist::markieren(*kd, 9, true);
    ASSERT_EQ(markiert(), 9);
    const Nummerntabelle t = nummerierungen(*kd, 2, 9, true, 9);
    EXPECT_EQ(spalte(t, 2), liste("9 6 8 3 5 7 4 1 2 1 2"));
    EXPECT_EQ(spalte(t, 1), liste("1 11 12 111 112 121 122 1111 1112 1221 1222"));
    const Nummerntabelle c = nummerierungen(*kd, 3, 9, true, 9);
    EXPECT_EQ(spalte(c, 1), liste("A AA AB AAA AAB ABA ABB AAAA AAAB ABBA ABBB"));
    EXPECT_EQ(t[1].ueberschrift, Sprachemodul::Text_holen(1150));
    EXPECT_EQ(t[3].ueberschrift, Sprachemodul::Text_holen(1151));
    EXPECT_EQ(t[7].ueberschrift, Sprachemodul::Text_holen(1152) + QStringLiteral(" (1") + Sprachemodul::Text_holen(1104));
}

// Two persons who are each other's father: both walks end, each person once.
TEST_F(Familie, ZyklusEndet)
{
    for (bool vorfahren : {true, false}) {
        Kinlist::markieren(*kd, 20, vorfahren);
        EXPECT_EQ(markiert(), 2);
        const Nummerntabelle t = nummerierungen(*kd, 0, 20, vorfahren, 2);
        EXPECT_EQ(spalte(t, 2), liste("20 21")) << vorfahren;
        EXPECT_EQ(spalte(t, 1), liste("A B1")) << vorfahren;
    }
}

TEST_F(Familie, NurStartperson)
{
    Kinlist::markieren(*kd, 9, false);
    for (int code : {0, 1, 2, 3}) {
        const Nummerntabelle t = nummerierungen(*kd, code, 9, false, 1);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].nummer, code == 2 ? QStringLiteral("1") : QStringLiteral("A"));
        EXPECT_EQ(t[0].ueberschrift, QString());
    }
    // An unknown code leaves the table as sized with empty texts.
    const Nummerntabelle u = nummerierungen(*kd, 7, 9, false, 3);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_TRUE(u[0].satz.isEmpty() && u[2].nummer.isEmpty());
}

TEST(Buchstabencode, Werte)
{
    const std::pair<int, const char*> faelle[] = {{0, "A"},   {25, "Z"},  {26, "AA"},  {27, "AB"},
                                                  {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AZA"}};
    for (const auto& [x, s] : faelle)
        EXPECT_EQ(buchstabencode(x), QString::fromLatin1(s)) << x;
}

// Birth-date order: centuries as ranges, unknown years last and never a range.
TEST_F(Liste, Geburtsdatumsfolge)
{
    person(1, QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("M"), 0, 0, QStringLiteral("01.01.1870"));
    person(2, QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("M"), 0, 0, QStringLiteral("01.01.1850"));
    person(3, QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("M"), 0, 0, QStringLiteral("01.01.1910"));
    person(4, QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("M"), 0, 0);
    setzeMarken({1, 2, 3, 4});
    const QString geb = Sprachemodul::Text_holen(896), bis = Sprachemodul::Text_holen(897);
    for (int code : {100, 101}) {
        const Nummerntabelle t = nummerierungen(*kd, code, 1, false, 4);
        EXPECT_EQ(spalte(t, 2), liste("2 1 3 4"));
        const QString a = geb + QStringLiteral("1800 ") + bis + QStringLiteral(" 1899");
        const QString b = geb + QStringLiteral("1900 ") + bis + QStringLiteral(" 1999");
        EXPECT_EQ(spalte(t, 0), (QStringList{a, a, b, Sprachemodul::Text_holen(898)}));
        EXPECT_EQ(spalte(t, 1), code == 100 ? liste("1 2 3 4") : liste("A B C D"));
    }
}

// Name order: groups of more than four rows spanning at least two initials.
TEST_F(Liste, Namensfolge)
{
    const std::pair<const char*, int> namen[] = {{"A", 3}, {"B", 4}, {"C", 2}, {"D", 6}};
    qint64 nr = 1;
    for (const auto& [n, anzahl] : namen)
        for (int i = 0; i < anzahl; ++i, ++nr) {
            person(nr, QStringLiteral("V%1").arg(nr), QString::fromLatin1(n) + QStringLiteral("name%1").arg(i),
                   QStringLiteral("M"), 0, 0);
            setzeMarken({nr});
        }
    const QString kopf = Sprachemodul::Text_holen(899), bis = Sprachemodul::Text_holen(897);
    for (int code : {200, 201}) {
        const Nummerntabelle t = nummerierungen(*kd, code, 1, false, 15);
        ASSERT_EQ(t.size(), 15u);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(t[size_t(i)].ueberschrift, i < 7 ? kopf + QStringLiteral("A ") + bis + QStringLiteral(" B")
                                                       : kopf + QStringLiteral("C ") + bis + QStringLiteral(" D"))
                << code << " " << i;
        EXPECT_EQ(t[14].nummer, code == 200 ? QStringLiteral("15") : QStringLiteral("O"));
    }
}

// Brothers and sisters marrying for 24 generations give every ancestor millions of lines: the
// ancestor list holds every ancestor once and one row more for each through the second child
// (the start person's parents have one), each generation heading once, in order.
TEST_F(Liste, AhnenschwundOhneEnde)
{
    const int generationen = 24;
    for (int g = 0; g < generationen; ++g) {
        const qint64 vater = g == 0 ? 0 : 2 * g - 1, mutter = g == 0 ? 0 : 2 * g;
        person(2 * g + 1, QStringLiteral("Sohn%1").arg(g), QStringLiteral("Leiter"), QStringLiteral("M"), vater, mutter);
        person(2 * g + 2, QStringLiteral("Tochter%1").arg(g), QStringLiteral("Leiter"), QStringLiteral("W"), vater, mutter);
    }
    const qint64 start = 2 * generationen - 1;
    Kinlist::markieren(*kd, start, true);
    ASSERT_EQ(markiert(), 2 * generationen - 1);
    const Nummerntabelle t = nummerierungen(*kd, 0, start, true, markiert());
    EXPECT_EQ(int(t.size()), 1 + 2 * (generationen - 1) + 2 * (generationen - 2));
    QSet<QString> personen;
    QStringList koepfe;
    for (const Nummernzeile& z : t) {
        personen.insert(z.satz);
        if (koepfe.isEmpty() || koepfe.back() != z.ueberschrift)
            koepfe << z.ueberschrift;
    }
    EXPECT_EQ(personen.size(), markiert());
    EXPECT_EQ(QSet<QString>(koepfe.begin(), koepfe.end()).size(), koepfe.size());  // each heading once
    EXPECT_EQ(koepfe.back(), generationstitel(generationen - 1, true));
}

// A line of 200 generations (fathers only) and a father of 30 children, of whom the first and the
// 27th have a son: every number of every scheme is made of letters and digits and stands once,
// the generations going on past "Z" as "AA", "AB" ...; a heading names its generation by its
// number once it would need more than three "Ur", on one line.
TEST_F(Liste, TiefeUndBreiteListenBleibenBeiBuchstabenUndZiffern)
{
    const int generationen = 200;
    for (int g = 1; g <= generationen; ++g)
        person(g, QStringLiteral("V%1").arg(g), QStringLiteral("Linie"), QStringLiteral("M"), g < generationen ? g + 1 : 0, 0);
    person(1000, QStringLiteral("Vater"), QStringLiteral("Breit"), QStringLiteral("M"), 0, 0);
    for (int k = 1; k <= 30; ++k)
        person(1000 + k, QStringLiteral("Kind%1").arg(k), QStringLiteral("Breit"), QStringLiteral("M"), 1000, 0,
               QStringLiteral("01.01.%1").arg(1800 + k));
    person(1101, QStringLiteral("EnkelA"), QStringLiteral("Breit"), QStringLiteral("M"), 1001, 0);
    person(1127, QStringLiteral("EnkelB"), QStringLiteral("Breit"), QStringLiteral("M"), 1027, 0);

    static const QRegularExpression buchstabenZiffern(QStringLiteral("^[A-Za-z0-9]+$"));
    const auto pruefen = [&](const Nummerntabelle& t, int code) {
        QSet<QString> nummern;
        for (const Nummernzeile& z : t) {
            EXPECT_TRUE(buchstabenZiffern.match(z.nummer).hasMatch()) << code << " " << z.nummer.toStdString();
            EXPECT_FALSE(nummern.contains(z.nummer)) << code << " " << z.nummer.toStdString();
            nummern.insert(z.nummer);
            EXPECT_FALSE(z.ueberschrift.contains(u'\n'));
            EXPECT_FALSE(z.ueberschrift.contains(QStringLiteral("UrUrUrUr"))) << z.ueberschrift.toStdString();
        }
    };
    struct Fall {
        qint64 start;
        bool vorfahren;
        int code;
        std::vector<std::pair<int, const char*>> nummern;       // row, number
        std::vector<std::pair<int, const char*>> ueberschrift;  // row, heading
    };
    const Fall faelle[] = {
        {1,
         true,
         0,
         {{1, "B1"}, {25, "Z1"}, {26, "AA1"}, {27, "AB1"}, {52, "BA1"}, {199, "GR1"}},
         {{21, "Erzurgroßeltern (19)"},
          {24, "UrUrUrAltgroßeltern (22)"},
          {25, "Vorfahren der 25. Generation"},
          {199, "Vorfahren der 199. Generation"}}},
        {1, true, 1, {{1, "1A"}, {26, "26A"}, {199, "199A"}}, {}},
        {generationen,
         false,
         0,
         {{27, "AB1"}},
         {{5, "UrUrUrEnkel (3)"}, {6, "Nachfahren der 6. Generation"}, {199, "Nachfahren der 199. Generation"}}},
        {1000, false, 0, {{1, "B1"}, {30, "B30"}, {31, "C1"}, {32, "C2"}}, {}},
        {1000, false, 1, {{1, "1A"}, {26, "1Z"}, {27, "1AA"}, {30, "1AD"}, {31, "2A"}}, {}},
        {1000, false, 3, {{1, "AA"}, {26, "AZ"}, {27, "AaA"}, {30, "AaD"}, {31, "AAA"}, {32, "AaAA"}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.start << " " << f.vorfahren << " " << f.code);
        Kinlist::markieren(*kd, f.start, f.vorfahren);
        const Nummerntabelle t = nummerierungen(*kd, f.code, f.start, f.vorfahren, markiert());
        pruefen(t, f.code);
        for (const auto& [zeile, nummer] : f.nummern) {
            ASSERT_LT(size_t(zeile), t.size());
            EXPECT_EQ(t[size_t(zeile)].nummer, QString::fromUtf8(nummer)) << zeile;
        }
        for (const auto& [zeile, kopf] : f.ueberschrift)
            EXPECT_EQ(t[size_t(zeile)].ueberschrift, QString::fromUtf8(kopf)) << zeile;
    }
}
