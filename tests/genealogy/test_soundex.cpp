#include "base/soundexmodul.h"

#include "fixture.h"

using Soundexmodul::Soundex_bilden;

TEST(Soundex, Cases)
{
    struct Fall {
        const char* text;
        const char* code;
    };
    const Fall faelle[] = {
        {"", " "},
        {"Meyer Schmidt", "M6 S253 "},
        {"Straße", "S362 "},
        {"Pfaff", "P1 "},
        {"Papp", "P1 "},
        {"Müller", "M46 "},
        {"müller", "M46 "},
        {"MÜLLER", "M46 "},
        {"äbel", "Ä14 "},
        {"Gaßner", "G256 "},  // ß after a vowel: one 2
        {"Kißling", "K2452 "},
        {"Sschuster", "S236 "},  // the first letter's own digit is never considered
        {"  Meyer  ", "M6 "},
        {"Meyer  Schmidt", "M6   S253 "},
        {"Hans-Peter", "H52136 "},
        {"1870 Wien", "1 W5 "},
        {"Wolfgang Amadeus Mozart", "W41252 A532 M263 "},
        {"Schwarzenberger", "S26251626 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Soundex_bilden(QString::fromUtf8(f.text)), QString::fromUtf8(f.code));
    }
}

TEST(Soundex, SearchBySoundFindsSpellingVariants)
{
    // A search by sound tests whether the stored code contains the code of the searched word.
    const QString gespeichert = Soundex_bilden(QStringLiteral("Maier Johann"));
    for (const char* v : {"Meyer", "Mayr", "Meier", "Maier"})
        EXPECT_TRUE(gespeichert.contains(Soundex_bilden(QString::fromUtf8(v)).trimmed())) << v;
    EXPECT_FALSE(gespeichert.contains(Soundex_bilden(QStringLiteral("Müller")).trimmed()));
}
