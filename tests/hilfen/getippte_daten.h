// Test helper: dates as users type them into a date box, with what a save stores of each (date,
// mask, qualifier column) or, for a date the columns cannot hold, what its message names.
#pragma once

#include <QDate>

#include <vector>

namespace testhilfe {

struct Getipptes {
    const char* getippt;
    bool verlassen;  // Tab out of the box before saving (else saved straight from the box)
    QDate datum;
    const char* maske;                 // nullptr: refused
    const char* ca;                    // the qualifier column
    std::vector<const char*> meldung;  // parts of the message of a refused date
};

inline const std::vector<Getipptes>& Getippte_Daten()
{
    static const std::vector<Getipptes> faelle = {
        {"ABT 1850", true, QDate(1850, 1, 1), "XX________", "um    ", {}},
        {"ca. 1850", false, QDate(1850, 1, 1), "XX________", "ca.   ", {}},
        {"um 1850", true, QDate(1850, 1, 1), "XX________", "um    ", {}},
        {"1850", false, QDate(1850, 1, 1), "XX________", "      ", {}},
        {"05.1855", true, QDate(1855, 5, 1), "X_________", "      ", {}},
        {"05-1855", false, QDate(1855, 5, 1), "X_________", "      ", {}},
        {"12.05.1855", true, QDate(1855, 5, 12), "__________", "      ", {}},
        {"BEF 10 JAN 1850", false, QDate(1850, 1, 10), "__________", "vor   ", {}},
        {"AFT MAY 1855", true, QDate(1855, 5, 1), "X_________", "nach  ", {}},
        {"31-02-1920", true, {}, nullptr, nullptr, {"31-02-1920", "31.", "Februar 1920", "29 Tage"}},
        {"1637/1638", false, {}, nullptr, nullptr, {"1637/1638", "Doppeljahr"}},
        {"ABT 85", true, {}, nullptr, nullptr, {"ABT 85", "vor dem Jahr 200"}},
        {"50 v. Chr.", false, {}, nullptr, nullptr, {"50 v. Chr.", "vor Christi Geburt"}},
        {"44 B.C.", true, {}, nullptr, nullptr, {"44 B.C.", "vor Christi Geburt"}},
    };
    return faelle;
}

}  // namespace testhilfe
