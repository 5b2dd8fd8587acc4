// The age statistics on a family database (a copy of IN.KD in a temporary folder; the file itself
// is not changed): with every person chosen, the list lines, the figures and the century table;
// choosing and unchoosing a whole list, each with both lists read again. Prints the figures.
#include "bench/common/ohne_anzeige.h"
#include "reports/altersstatistik/alter.h"

#include "base/saetze/personen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace P = Saetze::Personen;

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kd_bench_altersstatistik IN.KD\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString kopie = dir.filePath(QStringLiteral("bench.KD"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), kopie)) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 2;
    }
    auto kd = db::Database::open(kopie);
    QElapsedTimer t;

    auto listen = [&kd] { return P::auswahl(*kd, false).size() + P::auswahl(*kd, true).size(); };
    t.start();
    const int gewaehlt = P::auswahl_setzen(*kd, false, nullptr, true);
    const double setzen = t.elapsed() / 1000.0;
    const size_t n1 = listen();
    const double waehlen = t.elapsed() / 1000.0;

    t.restart();
    const auto personen = P::gewaehlte_lebensdaten(*kd);
    const auto zeilen = Altersstatistik::altersliste(personen, true, true);
    const Altersstatistik::Diagrammwahl w;
    const Altersstatistik::Zahlen z = Altersstatistik::zahlen(personen, w);
    const Altersstatistik::Zahltexte texte = Altersstatistik::zahltexte(z);
    const Altersstatistik::Diagrammdaten d = Altersstatistik::diagramm(z, w);
    const double rechnen = t.elapsed() / 1000.0;

    t.restart();
    const int frei = P::auswahl_setzen(*kd, true, nullptr, false);
    const size_t n2 = listen();
    const double loesen = t.elapsed() / 1000.0;

    std::printf("persons: %zu chosen (%d marked), %zu list lines, %zu century rows, average %s / %s / %s\n",
                personen.size(), gewaehlt, zeilen.size(), d.zeilen.size(), qPrintable(texte.schnitt[0]),
                qPrintable(texte.schnitt[1]), qPrintable(texte.schnitt[2]));
    std::printf("list lines, figures and century table: %.3f s\n", rechnen);
    std::printf("choosing every person (%.3f s) and reloading both lists (%zu rows): %.3f s\n", setzen, n1, waehlen);
    std::printf("unchoosing every person (%d) and reloading both lists (%zu rows): %.3f s\n", frei, n2, loesen);
    return rechnen < 1 && waehlen < 1 && loesen < 1 ? 0 : 1;
}
