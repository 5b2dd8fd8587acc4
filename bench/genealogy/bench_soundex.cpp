// Phonetic codes of 1,000,000 generated names, against the names walked plainly (the bound is
// a ratio to that).
#include "base/soundexmodul.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>

// Builds a million names from a fixed seed, times Soundex_bilden over them and then a plain
// upper-case copy of the same names, and turns the quotient of the two times into the exit code.
// The names are finished before the first clock starts, so their generation is in neither figure.
int main()
{
    const QStringList vornamen{"Johann",  "Maria",     "Friedrich", "Anna",       "Karl",     "Elisabeth", "Georg", "Theresia",
                               "Wilhelm", "Katharina", "Joseph",    "Margaretha", "Heinrich", "Barbara",   "Franz", "Sophie"};
    const QStringList silben{"Mü",  "ller", "Schm", "idt", "Wa",  "gner", "Be", "cker",  "Ho",  "ffmann", "Schu", "lz",
                             "Kra", "uß",   "Brau", "n",   "Zim", "mer",  "Ri", "chter", "Pfa", "ff",     "Sto",  "ck"};
    // For a given seed mt19937 yields the same sequence on every platform, so each run codes the
    // same names.
    std::mt19937 rng(4711);
    std::vector<QString> namen;
    namen.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
        QString n = vornamen[int(rng() % vornamen.size())];
        if (rng() % 2)
            n += u' ' + vornamen[int(rng() % vornamen.size())];
        n += u' ';
        const int teile = 2 + int(rng() % 3);
        for (int t = 0; t < teile; ++t)
            n += silben[int(rng() % silben.size())];
        namen.push_back(n);
    }

    QElapsedTimer uhr;
    uhr.start();
    // Summing the code lengths uses every result, so the calls cannot be dropped as dead work.
    qsizetype laenge = 0;
    for (const QString& n : namen)
        laenge += Soundexmodul::Soundex_bilden(n).size();
    const qint64 ms = uhr.elapsed();
    // Read before the printing and the extra example call, so the ratio below covers the loop
    // alone.
    const qint64 nsZeit = uhr.nsecsElapsed();
    std::printf("Soundex_bilden: %zu names in %lld ms (%.0f ns per name), code characters %lld\n", namen.size(),
                static_cast<long long>(ms), double(uhr.nsecsElapsed()) / double(namen.size()), static_cast<long long>(laenge));
    std::printf("example: \"%s\" -> \"%s\"\n", qPrintable(namen[0]), qPrintable(Soundexmodul::Soundex_bilden(namen[0])));

    // The yardstick: the same names walked plainly, each character folded to upper case into a
    // new text of the same reserve, as the code's pass does.
    uhr.restart();
    qsizetype schlicht = 0;
    for (const QString& n : namen) {
        QString k;
        k.reserve(n.size() * 2 + 2);
        for (const QChar c : n)
            if (c != u' ')
                k.append(c.toUpper());
        schlicht += k.size();
    }
    // The floor of 1 ns keeps the division defined should the clock report no time passed.
    const double grenze = std::max(double(uhr.nsecsElapsed()), 1.0);
    const double verhaeltnis = double(nsZeit) / grenze;
    std::printf("yardstick: the names' characters folded plainly in %.0f ms (%lld characters); ratio %.2f (bound 4)\n",
                grenze / 1e6, static_cast<long long>(schlicht), verhaeltnis);
    return verhaeltnis <= 4 ? 0 : 1;
}
