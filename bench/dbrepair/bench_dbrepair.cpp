// kd_bench_dbrepair IN.KD: runs the repair tool's run on a copy of IN.KD in a temporary folder and
// prints the seconds of its steps (the copies, the repair, the compaction, the replacement) and the
// sizes before and after. IN.KD itself is not touched.
#include "tools/dbrepair/reparatur.h"

#include "bench/common/ohne_anzeige.h"

#include "base/benutzer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args[1]).isFile()) {
        std::fprintf(stderr, "usage: kd_bench_dbrepair IN.KD\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("Bench.KD"));
    if (!dir.isValid() || !QFile::copy(args[1], p)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args[1]));
        return 1;
    }
    // Every message is answered with its default, silently.
    QStringList meldungen;
    Benutzer::setSkript([&](const Benutzer::Frage& f) {
        meldungen << f.text;
        return Benutzer::Antwort{};
    });
    QElapsedTimer uhr;
    std::vector<std::pair<QString, qint64>> schritte;
    Dbrepair::setSchritthaken([&](const QString& s) { schritte.emplace_back(s, uhr.nsecsElapsed()); });
    const qint64 vorher = QFileInfo(p).size();
    uhr.start();
    const Dbrepair::Ausgang a = Dbrepair::reparieren(p);
    const qint64 ende = uhr.nsecsElapsed();
    for (size_t i = 0; i < schritte.size(); ++i) {
        const qint64 bis = i + 1 < schritte.size() ? schritte[i + 1].second : ende;
        std::printf("%-12s %8.3f s\n", qPrintable(schritte[i].first), double(bis - schritte[i].second) / 1e9);
    }
    std::printf("%-12s %8.3f s\n", "total", double(ende) / 1e9);
    std::printf("size before %lld bytes, after %lld bytes, result %s\n", static_cast<long long>(vorher),
                static_cast<long long>(QFileInfo(p).size()), a == Dbrepair::Ausgang::Erfolg ? "repaired" : "failed");
    if (a != Dbrepair::Ausgang::Erfolg)
        for (const QString& m : meldungen)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    return a == Dbrepair::Ausgang::Erfolg ? 0 : 1;
}
