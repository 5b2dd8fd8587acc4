// Database exchange benchmark.
//   kd_bench_dbswap SRC.KD DST.KD [KIND...]
// Copies the marked rows of SRC.KD into DST.KD as the exchange tool does (backup of DST.KD into a
// temporary folder, one transaction), for all seven kinds or the named ones (personen ereignisse
// orte notizen dokumente bilder adressen), and prints the time and the rows added per table; with
// KD_BENCH_STEPS=1 also the time at each progress step.
#include "bench/common/ohne_anzeige.h"

#include "tools/dbswap/lauf.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kd_bench_dbswap SRC.KD DST.KD [KIND...]\n");
        return 2;
    }
    static const char* const namen[Dbswap::Artenzahl] = {"personen",  "ereignisse", "orte",    "notizen",
                                                         "dokumente", "bilder",     "adressen"};
    Dbswap::Umfang u{};
    if (args.size() == 2)
        u.fill(true);
    for (const QString& a : args.mid(2)) {
        bool bekannt = false;
        for (int k = 0; k < Dbswap::Artenzahl; ++k)
            if (a.compare(QLatin1String(namen[k]), Qt::CaseInsensitive) == 0 ||
                a.compare(Dbswap::tabelle(Dbswap::Art(k)), Qt::CaseInsensitive) == 0) {
                u[size_t(k)] = true;
                bekannt = true;
            }
        if (!bekannt) {
            std::fprintf(stderr, "unknown kind: %s\n", qPrintable(a));
            return 2;
        }
    }
    QTemporaryDir tmp;
    std::shared_ptr<db::Database> quelle;
    try {
        quelle = db::Database::open(QFileInfo(args[0]).absoluteFilePath());
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(args[0]), qPrintable(e.text));
        return 1;
    }
    std::printf("kinds:");
    for (int k = 0; k < Dbswap::Artenzahl; ++k)
        if (u[size_t(k)])
            std::printf(" %s", namen[k]);
    std::printf("\n");
    Dbswap::Auftrag a;
    a.zielpfad = QFileInfo(args[1]).absoluteFilePath();
    a.programmIni = QDir(tmp.path()).filePath(QStringLiteral("programm.ini"));
    a.eigenerOrdner = tmp.path();
    a.optionen.umfang = u;
    QElapsedTimer t;
    qint64 sicherung = -1;
    const bool schritte = qEnvironmentVariableIntValue("KD_BENCH_STEPS") == 1;
    a.optionen.fortschritt = [&](int p) {
        if (p == 5)
            sicherung = t.elapsed();
        if (schritte)
            std::printf("  %3d%% at %.3f s\n", p, t.elapsed() / 1000.0);
    };
    t.start();
    const Dbswap::Ergebnis r = Dbswap::austauschen(*quelle, a);
    const qint64 ms = t.elapsed();
    if (r.stand != Dbswap::Ergebnis::Fertig) {
        std::fprintf(stderr, "exchange failed (%d): %s\n", int(r.stand), qPrintable(r.fehler));
        return 1;
    }
    std::printf("time: %.3f s (backup %.3f s)\n", ms / 1000.0, sicherung / 1000.0);
    for (const auto& z : r.zeilen)
        std::printf("  %-12s %lld rows added\n", qPrintable(z.first), static_cast<long long>(z.second));
    quelle->close();
    return 0;
}
