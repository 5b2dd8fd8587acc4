// kd_stammbaum N OUT.ged [SEED]: writes a synthetic GEDCOM file of N persons.
#include "stammbaum.h"

#include <cstdio>
#include <cstdlib>

// Returns 2 for a wrong argument count, 1 when writing fails and 0 on success, so scripts can tell
// these apart.
int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: kd_stammbaum N OUT.ged [SEED]\n");
        return 2;
    }
    Synthetisch::Stammbaum s;
    // Without SEED the seed is fixed at 1 rather than random; text that doesn't start with a
    // number gives 0.
    const quint32 seed = argc == 4 ? quint32(std::strtoul(argv[3], nullptr, 10)) : 1;
    if (!Synthetisch::stammbaumSchreiben(QString::fromLocal8Bit(argv[2]), std::atoi(argv[1]), seed, &s)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%lld persons, %lld families -> %s\n", s.personen, s.familien, argv[2]);
    return 0;
}
