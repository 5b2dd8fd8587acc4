// kd_bench_dbrepair IN.KD [OUT.KD]: runs the repair tool's run on a copy of IN.KD in a temporary
// folder and prints the seconds of its steps (the copy, the repair in its parts: the check of the
// file beside its compaction, the recovery of a damaged one, the check of the result; the rename
// of the result, the replacement), the sizes before and after, and the rows kept (and lost) per table; then the same
// on a second copy with one damaged page (the middle leaf page of the largest table). Beside each
// total stands its limit, a VACUUM INTO of the same file in the same run just before and just after
// it (their mean, so that a change of the machine's load counts alike), and the ratio, where the
// file lets it be made; and the run's peak memory. IN.KD may be damaged or held open by another
// program; OUT.KD, when given, receives the repaired database. IN.KD itself is not touched. A
// failure ends with a message and exit code 1.
#include "tools/dbrepair/reparatur.h"

#include "bench/common/ohne_anzeige.h"
#include "bench/common/speicher.h"
#include "tests/hilfen/beschaedigt.h"

#include "base/benutzer.h"
#include "db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double prozessorzeit()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The engine's compaction of the file p into a new one beside it: its seconds, -1 when it cannot be
// made.
double vakuum(const QString& p, bool sagen)
{
    const QString kompakt = p + QStringLiteral(".grenze");
    QElapsedTimer uhr;
    uhr.start();
    double s = -1;
    try {
        db::compact(p, kompakt);
        s = double(uhr.nsecsElapsed()) / 1e9;
    } catch (const db::Error& e) {
        if (sagen)
            std::printf("VACUUM INTO of the file cannot be made (%s): no limit\n", qPrintable(e.text));
    }
    QFile::remove(kompakt);
    return s;
}

// The run on p: its steps, total and rows; the total in seconds, -1 when it failed. Its limit the
// mean of `vorher` and of what `nachher` measures after it, where they could be made.
double lauf(const QString& p, double vorher, const std::function<double()>& nachher, bool zeilenZeigen)
{
    QStringList meldungen;
    Benutzer::setSkript([&](const Benutzer::Frage& f) {
        meldungen << f.text;
        return Benutzer::Antwort{};
    });
    QElapsedTimer uhr;
    struct Schritt {
        QString name;
        qint64 ab;
        double cpu;
    };
    std::vector<Schritt> schritte;
    Dbrepair::setSchritthaken([&](const QString& s) { schritte.push_back({s, uhr.nsecsElapsed(), prozessorzeit()}); });
    const qint64 groesse = QFileInfo(p).size();
    kd_bench::laufBeginnt();
    const double cpu0 = prozessorzeit();
    uhr.start();
    db::RepairResult gerettet;
    const Dbrepair::Ausgang a = Dbrepair::reparieren(p, &gerettet);
    const qint64 ende = uhr.nsecsElapsed();
    const double cpu = prozessorzeit() - cpu0;
    // (before the compaction that measures the limit)
    const double spitze = kd_bench::statusMb("VmHWM");
    Dbrepair::setSchritthaken({});
    const double danach = nachher();
    const double grenze = vorher > 0 && danach > 0 ? (vorher + danach) / 2 : std::max(vorher, danach);
    // The copy runs in steps of its own; they count as the copy.
    std::erase_if(schritte, [](const Schritt& s) { return s.name == QLatin1String("kopie laeuft"); });
    for (size_t i = 0; i < schritte.size(); ++i) {
        const qint64 bis = i + 1 < schritte.size() ? schritte[i + 1].ab : ende;
        const double cpuBis = i + 1 < schritte.size() ? schritte[i + 1].cpu : cpu0 + cpu;
        std::printf("%-12s %8.3f s (processor %.3f s)\n", qPrintable(schritte[i].name), double(bis - schritte[i].ab) / 1e9,
                    cpuBis - schritte[i].cpu);
    }
    const double gesamt = double(ende) / 1e9;
    if (grenze > 0)
        std::printf("%-12s %8.3f s (processor %.3f s); VACUUM INTO of the same file %.3f s (before %.3f s, after %.3f s): "
                    "ratio %.2f (goal <= 3)\n",
                    "total", gesamt, cpu, grenze, vorher, danach, gesamt / grenze);
    else
        std::printf("%-12s %8.3f s (processor %.3f s)\n", "total", gesamt, cpu);
    std::printf("size before %lld bytes, after %lld bytes, result %s\n", static_cast<long long>(groesse),
                static_cast<long long>(QFileInfo(p).size()), a == Dbrepair::Ausgang::Erfolg ? "repaired" : "failed");
    std::printf("peak memory %.0f MB (%.0f MB resident when the run began)\n", spitze, kd_bench::laufbeginn());
    if (a != Dbrepair::Ausgang::Erfolg) {
        for (const QString& m : meldungen)
            std::fprintf(stderr, "%s\n", qPrintable(m));
        return -1;
    }
    for (const db::RepairedTable& t : gerettet.tables) {
        if (!zeilenZeigen && !t.gaps && t.lost() == 0)
            continue;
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
    return gesamt;
}

// The table with the most pages of the file.
QString groessteTabelle(const QString& p)
{
    auto d = db::Database::open(p, db::Database::Options{true, false, false});
    const QString t = d->scalar(QStringLiteral("SELECT s.name FROM dbstat s JOIN sqlite_master m ON m.name = s.name "
                                               "WHERE m.type = 'table' GROUP BY s.name ORDER BY count(*) DESC LIMIT 1"))
                          .text();
    d->close();
    return t;
}

// IN.KD as the new file `to`: through the engine (its last committed state, whoever holds it
// open), else, for a file the engine cannot copy whole, its bytes with its log.
bool kopieren(const QString& von, const QString& nach)
{
    try {
        db::snapshot(von, nach);
        return true;
    } catch (const db::Error& e) {
        if (e.number != db::ErrNotADatabase)
            std::fprintf(stderr, "cannot copy %s through the engine (%s); copying its bytes\n", qPrintable(von),
                         qPrintable(e.text));
    }
    for (const char* suffix : {"", "-wal"}) {
        const QString q = von + QLatin1String(suffix), z = nach + QLatin1String(suffix);
        QFile::remove(z);
        if (*suffix && !QFileInfo::exists(q))
            continue;
        if (!QFile::copy(q, z))
            return false;
    }
    return true;
}

int ausfuehren(const QStringList& args)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("Bench.KD"));
    if (!dir.isValid() || !kopieren(args[1], p)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args[1]));
        return 1;
    }
    // Every message is answered with its default, silently; without a language database their
    // texts have no fields to fill.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));

    // The limit: the engine's compaction of the same file into a new one, where it can be made,
    // before and after each run.
    double grenze = vakuum(p, true);
    const auto nachmessen = [&] {
        if (grenze > 0)
            grenze = vakuum(p, false);
        return grenze;
    };
    std::printf("the file as given:\n");
    if (lauf(p, grenze, nachmessen, true) < 0)
        return 1;

    // A second copy with one damaged page, where the file's pages can be told apart.
    const QString b = dir.filePath(QStringLiteral("Beschaedigt.KD"));
    try {
        const QString tabelle = groessteTabelle(p);
        if (!kopieren(p, b) || !testhilfe::Blatt_beschaedigen(b, tabelle)) {
            std::printf("\nno copy with a damaged page: the largest table has fewer than three leaf pages\n");
        } else {
            std::printf("\nthe same with a damaged leaf page of %s:\n", qPrintable(tabelle));
            if (lauf(b, grenze, nachmessen, false) < 0)
                return 1;
        }
    } catch (const db::Error& e) {
        std::printf("\nno copy with a damaged page: %s\n", qPrintable(e.text));
    }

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

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args[1]).isFile()) {
        std::fprintf(stderr, "usage: kd_bench_dbrepair IN.KD [OUT.KD]\n");
        return 2;
    }
    try {
        return ausfuehren(args);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "kd_bench_dbrepair: %s (error %d)\n", qPrintable(e.text), e.number);
        return 1;
    }
}
