#include "base/wahrheit.h"

#include <gtest/gtest.h>

using Wahrheit::Form;
using Wahrheit::ist_wahr;

// Flag words are exact; switches also take blanks, '#' and numbers, so every form the settings
// files hold for a switch ("True", "#True#", "Wahr", "-1", "1") reads as true.
TEST(Wahrheit, FlagwortUndSchalter)
{
    struct Fall {
        const char* text;
        bool flagwort;
        bool schalter;
    };
    const Fall faelle[] = {
        {"#TRUE#", true, true},  {"#True#", true, true},    {"True", true, true},     {"wahr", true, true},
        {"WAHR", true, true},    {" True ", false, true},   {"#wahr#", false, true},  {"-1", false, true},
        {"1", false, true},      {"2", false, true},        {"0", false, false},      {"", false, false},
        {"False", false, false}, {"#False#", false, false}, {"#False", false, false}, {"ja", false, false},
        {"yes", false, false},   {" -1 ", false, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ist_wahr(QString::fromLatin1(f.text)), f.flagwort) << f.text;
        EXPECT_EQ(ist_wahr(QString::fromLatin1(f.text), Form::Schalter), f.schalter) << f.text;
    }
}
