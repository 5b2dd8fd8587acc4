/*
 * Estimates a person's birth year from their own dates or else those of relatives. kinderBauen
 * turns the parent links into child lists; plausgeburtermitteln walks these downwards, so they
 * must be built first. The caller stores each result in plaus, where later calls find it as a
 * fallback, so the order of persons matters.
 */
#include "geburtsjahr.h"

#include "texte.h"

#include <QSet>

#include <deque>

namespace Gedcomimport {

void Stammbaum::kinderBauen()
{
    kinder.assign(vater.size(), {});
    for (size_t p = 1; p < vater.size(); ++p) {
        const qint64 v = vater[p], m = mutter[p];
        if (v > 0 && size_t(v) < kinder.size())
            kinder[size_t(v)].push_back(qint64(p));
        // With one person in both columns, the child is still listed once.
        if (m > 0 && m != v && size_t(m) < kinder.size())
            kinder[size_t(m)].push_back(qint64(p));
    }
}

int plausgeburtermitteln(const Stammbaum& b, qint64 person, int spanne, int lebenserwartung, double heute)
{
    if (person <= 0 || size_t(person) >= b.geburt.size())
        return 0;
    const size_t p = size_t(person);
    if (b.geburt[p] != KeinDatum)
        return jahrVon(b.geburt[p]);
    if (b.sterbe[p] != KeinDatum)
        return jahrVon(b.sterbe[p]) - lebenserwartung;
    int rueckfall = 0;
    // descendants, breadth first; a person is queued once, so a loop in the parent links ends
    std::deque<std::pair<qint64, int>> schlange{{person, 1}};
    QSet<qint64> gesehen{person};
    int eintraege = 0;
    while (!schlange.empty() && eintraege < 100) {
        const auto [n, gen] = schlange.front();
        schlange.pop_front();
        ++eintraege;
        if (size_t(n) >= b.kinder.size())
            continue;
        for (qint64 k : b.kinder[size_t(n)]) {
            const double g = b.geburt[size_t(k)];
            // Children have gen 1, so a grandchild born in 1900 with spanne 30 gives 1900 - 30 * 2
            // = 1840.
            if (g != KeinDatum && g < heute)
                return jahrVon(g) - spanne * gen;
            // Only remembered: a birth date found further down or at a parent wins over an
            // estimate.
            if (rueckfall == 0 && b.plaus[size_t(k)] > 0)
                rueckfall = b.plaus[size_t(k)] - spanne * gen;
            if (!gesehen.contains(k)) {
                gesehen.insert(k);
                schlange.emplace_back(k, gen + 1);
            }
        }
    }
    for (qint64 e : {b.vater[p], b.mutter[p]}) {
        if (e > 0 && size_t(e) < b.geburt.size()) {
            const double g = b.geburt[size_t(e)];
            if (g != KeinDatum && g < heute)
                return jahrVon(g) + spanne;
        }
    }
    // A fallback below year 1 counts as no estimate.
    return rueckfall >= 1 ? rueckfall : 0;
}

}  // namespace Gedcomimport
