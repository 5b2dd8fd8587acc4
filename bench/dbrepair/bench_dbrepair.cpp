// kd_bench_dbrepair IN.KD [OUT.KD]: runs the repair tool's run on a copy of IN.KD in a temporary
// folder and prints the seconds of its steps (the copy, the repair, the compaction, the
// replacement), the sizes before and after, and the rows kept (and lost) per table. OUT.KD, when
// given, receives the repaired database. IN.KD itself is not touched.
#include "tools/dbrepair/reparatur.h"

#include "bench/common/ohne_anzeige.h"

#include "base/benutzer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args[1]).isFile()) {
        std::fprintf(stderr, "usage: kd_bench_dbrepair IN.KD [OUT.KD]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("Bench.KD"));
    if (!dir.isValid() || !QFile::copy(args[1], p)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args[1]));
        return 1;
    }
    // Every message is answered with its default, silently; without a language database their
    // texts have no fields to fill.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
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
    db::RepairResult gerettet;
    const Dbrepair::Ausgang a = Dbrepair::reparieren(p, &gerettet);
    const qint64 ende = uhr.nsecsElapsed();
    // The copy runs in steps of its own; they count as the copy.
    std::erase_if(schritte, [](const auto& s) { return s.first == QLatin1String("kopie laeuft"); });
    for (size_t i = 0; i < schritte.size(); ++i) {
        const qint64 bis = i + 1 < schritte.size() ? schritte[i + 1].second : ende;
        std::printf("%-12s %8.3f s\n", qPrintable(schritte[i].first), double(bis - schritte[i].second) / 1e9);
    }
    std::printf("%-12s %8.3f s\n", "total", double(ende) / 1e9);
    std::printf("size before %lld bytes, after %lld bytes, result %s\n", static_cast<long long>(vorher),
                static_cast<long long>(QFileInfo(p).size()), a == Dbrepair::Ausgang::Erfolg ? "repaired" : "failed");
    if (a != Dbrepair::Ausgang::Erfolg) {
        for (const QString& m : meldungen)
            std::fprintf(stderr, "%s\n", qPrintable(m));
        return 1;
    }
    for (const db::RepairedTable& t : gerettet.tables) {
        std::printf("%-20s %10lld kept", qPrintable(t.name), static_cast<long long>(t.kept));
        if (t.lost() > 0)
            std::printf(" of %lld, %lld lost", static_cast<long long>(t.counted), static_cast<long long>(t.lost()));
        else if (t.gaps)
            std::printf(", more lost (not countable)");
        std::printf("\n");
    }
    for (const db::RenumberedRow& n : gerettet.renumbered)
        std::printf("%s: %s %lld given twice, the later row now %lld\n", qPrintable(n.table), qPrintable(n.field),
                    static_cast<long long>(n.from), static_cast<long long>(n.to));
    if (args.size() > 2) {
        // Beside the target until whole.
        const QString ziel = args[2], arbeit = ziel + QStringLiteral(".kdwork");
        QFile::remove(arbeit);
        if (!QFile::copy(p, arbeit) || (QFileInfo::exists(ziel) && !QFile::remove(ziel)) || !QFile::rename(arbeit, ziel)) {
            QFile::remove(arbeit);
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ziel));
            return 1;
        }
        std::printf("repaired database written to %s\n", qPrintable(ziel));
    }
    return 0;
}
