#pragma once

#include <QtGlobal>

#include <vector>

namespace Gedcomimport {

// Birth-year estimate of the import: own birth, death minus the life expectancy, the nearest
// descendant's birth (at most 100 queue entries, each person once), the father's or mother's birth.
struct Stammbaum {
    std::vector<qint64> vater, mutter;   // by person Counter (index 0 unused)
    std::vector<double> geburt, sterbe;  // day serials, 767011 none
    std::vector<int> plaus;              // estimates stored so far
    std::vector<std::vector<qint64>> kinder;
    void kinderBauen();
};
int plausgeburtermitteln(const Stammbaum& b, qint64 person, int spanne, int lebenserwartung, double heute);

}  // namespace Gedcomimport
