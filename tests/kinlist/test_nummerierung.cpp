#include "fixture.h"

#include "reports/kinlist/markieren.h"
#include "reports/kinlist/nummerierung.h"

#include "base/sprachemodul.h"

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

// Descendants of Adam: the cousins' son Hans descends along two lines and is listed once.
TEST_F(Familie, NachfahrenJedesSchema)
{
    Kinlist::markieren(*kd, 1, false);
    ASSERT_EQ(markiert(), 6);
    const struct {
        int code;
        const char* nummern;
    } faelle[] = {{0, "A B1 B2 C1 C2 D1"}, {1, "A 1A 1B 2A 2B 3A"}, {2, "1 11 12 111 121 1111"}, {3, "A AA AB AAA ABA AAAA"}};
    for (const auto& f : faelle) {
        const Nummerntabelle t = nummerierungen(*kd, f.code, 1, false, 6);
        EXPECT_EQ(spalte(t, 2), liste("1 3 4 6 8 9")) << f.code;
        EXPECT_EQ(spalte(t, 1), liste(f.nummern)) << f.code;
    }
    const Nummerntabelle t = nummerierungen(*kd, 0, 1, false, 6);
    const QString kinder = Sprachemodul::Text_holen(1101), enkel = Sprachemodul::Text_holen(1102);
    EXPECT_EQ(spalte(t, 0), (QStringList{QString(), kinder, kinder, enkel, enkel,
                                         Sprachemodul::Text_holen(1103) + enkel + QStringLiteral(" (1)")}));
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
// ancestor list ends once it holds Zeilengrenze entries, with every ancestor in it and each
// generation heading once, in order.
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
    EXPECT_GE(int(t.size()), Zeilengrenze);
    EXPECT_LE(int(t.size()), Zeilengrenze + markiert());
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

// A line of 200 generations (fathers only): letter + number goes on past "Z" with printable
// characters, a different one for every generation.
TEST_F(Liste, BuchstabenUeberZHinaus)
{
    const int generationen = 200;
    for (int g = 1; g <= generationen; ++g)
        person(g, QStringLiteral("V%1").arg(g), QStringLiteral("Linie"), QStringLiteral("M"), g < generationen ? g + 1 : 0, 0);
    Kinlist::markieren(*kd, 1, true);
    const Nummerntabelle t = nummerierungen(*kd, 0, 1, true, markiert());
    ASSERT_EQ(int(t.size()), generationen);
    QSet<QString> buchstaben;
    for (size_t g = 1; g < t.size(); ++g) {
        const QString n = t[g].nummer;
        ASSERT_EQ(n.size(), 2) << g;
        EXPECT_TRUE(n[0].isPrint() && !n[0].isSpace() && !n[0].isMark()) << g << " U+" << std::hex << int(n[0].unicode());
        EXPECT_EQ(n[1], u'1');
        buchstaben.insert(n.left(1));
    }
    EXPECT_EQ(buchstaben.size(), generationen - 1);
    EXPECT_EQ(t[25].nummer, QStringLiteral("Z1"));
    EXPECT_EQ(t[26].nummer, QStringLiteral("[1"));
}
