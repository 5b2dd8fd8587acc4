/*
 * Checks how values are read from and written to tag strings in which "|" separates the fields,
 * and how a list of such tags is searched. A code is passed with its leading "|", and its value
 * runs to the next "|" or to the end of the text. Writing follows the same rule, so a written
 * value can be read back. The searches over a list match an entry by code and can then take the
 * number at its front. The cases work on literal strings alone and share no state.
 */
#include "main/charts/kennung.h"

#include "fixture.h"

using namespace Flowchart;

TEST(Kennung, Reading)
{
    const QString person = QStringLiteral("12|P|V3|M4|");
    EXPECT_EQ(kennungwert_lesen(person, QStringLiteral("|V")), QStringLiteral("3"));
    EXPECT_EQ(kennungwert_lesen(person, QStringLiteral("|M")), QStringLiteral("4"));
    // With the closing "|" as part of the code, the value is the whole next field, here "V3".
    EXPECT_EQ(kennungwert_lesen(person, QStringLiteral("|P|")), QStringLiteral("V3"));
    EXPECT_EQ(kennungwert_lesen(person, QStringLiteral("|TU")), QString());
    // QString compares null and empty as equal, so these checks do not tell the two apart.
    EXPECT_EQ(kennungwert_lesen(QString(), QStringLiteral("|TU")), QString());
    // Codes are compared exactly and the first occurrence counts.
    EXPECT_EQ(kennungwert_lesen(QStringLiteral("5|P|V0|M0||TU8DEHO"), QStringLiteral("|TU")), QStringLiteral("8DEHO"));
    EXPECT_EQ(kennungwert_lesen(QStringLiteral("5|P|V0|M0||tu2"), QStringLiteral("|TU")), QString());
    // The dot belongs to the code, which keeps "|%BL10" and "|%BT5" from matching.
    EXPECT_EQ(kennungwert_lesen(QStringLiteral("|GP||%BL10|%B.J|%BT5"), QStringLiteral("|%B.")), QStringLiteral("J"));
    EXPECT_EQ(kennungwert_lesen(QStringLiteral("|GP||%B.J|%BL10"), QStringLiteral("|%BL")), QStringLiteral("10"));
    EXPECT_EQ(kennungwert_lesen(QStringLiteral("|T|{\\rtf1 x}|TU2"), QStringLiteral("|TU")), QStringLiteral("2"));
}

TEST(Kennung, Writing)
{
    EXPECT_EQ(kennungwert_setzen(QStringLiteral("|%L+0|%T+0"), QStringLiteral("|%L+"), QStringLiteral("10")),
              QStringLiteral("|%L+10|%T+0"));
    EXPECT_EQ(kennungwert_setzen(QStringLiteral("|%L+0|%T+0"), QStringLiteral("|%T+"), QStringLiteral("12.5")),
              QStringLiteral("|%L+0|%T+12.5"));
    // A missing code is appended without a closing "|".
    EXPECT_EQ(kennungwert_setzen(QStringLiteral("12|P|V3|M4|"), QStringLiteral("|TU"), QStringLiteral("8DEHO")),
              QStringLiteral("12|P|V3|M4||TU8DEHO"));
    // Only the first occurrence changes.
    EXPECT_EQ(kennungwert_setzen(QStringLiteral("|%G1|%G2|"), QStringLiteral("|%G"), QStringLiteral("x.bmp")),
              QStringLiteral("|%Gx.bmp|%G2|"));
    EXPECT_EQ(kennungwert_setzen(QString(), QStringLiteral("|%A"), QStringLiteral("3")), QStringLiteral("|%A3"));
    // Written and read back.
    QString k = QStringLiteral("7|P|V0|M0|");
    k = kennungwert_setzen(k, QStringLiteral("|AT"), QStringLiteral("14"));
    k = kennungwert_setzen(k, QStringLiteral("|TU"), QStringLiteral("2D"));
    // "|AT14" now stands before "|TU2D", so this replaces a value in mid-text and must leave the
    // later field intact.
    k = kennungwert_setzen(k, QStringLiteral("|AT"), QStringLiteral("15"));
    EXPECT_EQ(kennungwert_lesen(k, QStringLiteral("|AT")), QStringLiteral("15"));
    EXPECT_EQ(kennungwert_lesen(k, QStringLiteral("|TU")), QStringLiteral("2D"));
}

TEST(Kennung, LeadingNumberAndGroups)
{
    // A minus counts only in front of the digits; here it ends the number.
    EXPECT_EQ(fuehrende_zahl(QStringLiteral("12-|B|X0|Y0|")), 12);
    EXPECT_EQ(fuehrende_zahl(QStringLiteral("-1|B|")), -1);
    EXPECT_EQ(fuehrende_zahl(QStringLiteral("|GP||%B.J")), 0);
    EXPECT_EQ(fuehrende_zahl(QString()), 0);

    const QStringList gruppe{QStringLiteral("|GP||%B.J"), QStringLiteral("31|B|X0|Y0|"), QStringLiteral("12|P|V3|M4||TU8DEHO"),
                             QStringLiteral("13|P|V0|M0|")};
    EXPECT_EQ(gruppenkennung_suchen(gruppe, QStringLiteral("|P|")), QStringLiteral("12|P|V3|M4||TU8DEHO"));
    EXPECT_EQ(gruppennummer_suchen(gruppe, QStringLiteral("|P|")), 12);
    EXPECT_EQ(gruppennummer_suchen(gruppe, QStringLiteral("|B|")), 31);
    // The entry exists but has no leading number, so the result holds 0, unlike the empty optional
    // for no match.
    EXPECT_EQ(gruppennummer_suchen(gruppe, QStringLiteral("|GP|")), 0);
    EXPECT_FALSE(gruppenkennung_suchen(gruppe, QStringLiteral("|T|")).has_value());
    EXPECT_FALSE(gruppennummer_suchen(QStringList(), QStringLiteral("|P|")).has_value());
}
