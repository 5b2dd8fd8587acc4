// Phonetic codes of 1,000,000 generated names.
#include "base/soundexmodul.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <random>

int main()
{
    const QStringList vornamen{"Johann",  "Maria",     "Friedrich", "Anna",       "Karl",     "Elisabeth", "Georg", "Theresia",
                               "Wilhelm", "Katharina", "Joseph",    "Margaretha", "Heinrich", "Barbara",   "Franz", "Sophie"};
    const QStringList silben{"Mü",  "ller", "Schm", "idt", "Wa",  "gner", "Be", "cker",  "Ho",  "ffmann", "Schu", "lz",
                             "Kra", "uß",   "Brau", "n",   "Zim", "mer",  "Ri", "chter", "Pfa", "ff",     "Sto",  "ck"};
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
    qsizetype laenge = 0;
    for (const QString& n : namen)
        laenge += Soundexmodul::Soundex_bilden(n).size();
    const qint64 ms = uhr.elapsed();
    std::printf("Soundex_bilden: %zu names in %lld ms (%.0f ns per name), code characters %lld\n", namen.size(),
                static_cast<long long>(ms), double(uhr.nsecsElapsed()) / double(namen.size()), static_cast<long long>(laenge));
    std::printf("example: \"%s\" -> \"%s\"\n", qPrintable(namen[0]), qPrintable(Soundexmodul::Soundex_bilden(namen[0])));
    return ms < 1000 ? 0 : 1;
}
