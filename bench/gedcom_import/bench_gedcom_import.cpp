// GEDCOM import benchmark.
//   kd_bench_gedcom_import              writes synthetic files of 10,000 and 100,000 persons and imports each
//   kd_bench_gedcom_import IN.ged OUT.KD  imports IN.ged into the new family database OUT.KD
// Prints the time, the peak memory, the numbers of persons, families and events written and the
// number of messages of the reading and the run;
// with KD_BENCH_STEPS=1 also the time at each step of the run; KD_BENCH_THREADS=N builds the
// persons' texts on N threads (0: none) instead of as many as the machine gives.
#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"

#include "base/sprachemodul.h"
#include "tests/synthetisch/stammbaum.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Gedcomimport;

namespace {

long spitzeKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

int importiere(const QString& ein, const QString& aus)
{
    const QDir programm(QString::fromUtf8(KD_PROGRAM_DIR));
    const QDir exchange(programm.filePath(QStringLiteral("exchange")));
    if (QFile::exists(programm.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB"))))
        Sprachemodul::Sprachdatenbank_oeffnen(programm.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    QTemporaryDir arbeit;
    // the reader's folder: template and tables of the program folder, its own gedtmp.mdb
    for (const QString& f : exchange.entryList({QStringLiteral("*.char"), QStringLiteral("gedtmpvorlage.mdb"),
                                                QStringLiteral("gedtags-*.txt")}))
        QFile::copy(exchange.filePath(f), QDir(arbeit.path()).filePath(f));

    QElapsedTimer uhr;
    uhr.start();
    Tagtexte tags;
    Leseoptionen lo;
    lo.importordner = arbeit.path();
    lo.tagdatei = QDir(arbeit.path()).filePath(QStringLiteral("gedtags-deutsch.txt"));
    lo.meldung = [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); };
    Leseergebnis le = gedoeffnen(ein, lo, tags);
    if (le.status != Leseergebnis::Gelesen) {
        std::fprintf(stderr, "reading %s failed (status %d)\n", qPrintable(ein), int(le.status));
        return 1;
    }
    const qint64 lesen = uhr.elapsed();
    const long spitzeLesen = spitzeKb();

    Laufoptionen o;
    const QFileInfo ziel(aus);
    o.importordner = ziel.absolutePath();
    o.zielname = ziel.fileName();
    o.vorlage = programm.filePath(QStringLiteral("KD.MDB"));
    o.ereignisarten = ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
    o.gedcomDatei = ein;
    o.kopfRtf = le.kopfRtf;
    o.protokoll = true;     // the scope a new installation starts with
    o.verknuepfen = true;
    o.plausgeburt = false;
    o.stagingDatei = QDir(arbeit.path()).filePath(QStringLiteral("gedtmp.mdb"));
    o.schreiber = le.schreiber;
    o.ueberschreiben = [](const QString&) { return true; };
    if (!qEnvironmentVariableIsEmpty("KD_BENCH_THREADS"))
        o.vorbereiter = qEnvironmentVariableIntValue("KD_BENCH_THREADS");
    // KD_BENCH_STEPS=1 prints the time at each step of the run
    if (qEnvironmentVariableIntValue("KD_BENCH_STEPS")) {
        o.fortschritt = [&uhr](const QString& t) { std::fprintf(stderr, "%7.3f s  %s\n", uhr.elapsed() / 1000.0, qPrintable(t)); };
        o.stufe = [&uhr](const char* t) { std::fprintf(stderr, "%7.3f s  (%s)\n", uhr.elapsed() / 1000.0, t); };
    }
    const Laufergebnis r = importieren(*le.staging, tags, o);
    const qint64 gesamt = uhr.elapsed();
    if (r.status != Laufergebnis::Fertig) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(r.fehler));
        return 1;
    }
    std::printf("%s: %.2f s, CPU %.2f s (reading %.2f s, import %.2f s; staging database written alongside), peak memory %.0f MB (%.0f MB after reading); %lld persons, %lld families, "
                "%lld events, %lld documents, %lld notes, %lld places written; %lld messages\n",
                qPrintable(QFileInfo(ein).fileName()), gesamt / 1000.0, cpuSekunden(), lesen / 1000.0, (gesamt - lesen) / 1000.0,
                spitzeKb() / 1024.0, spitzeLesen / 1024.0, r.personen, r.familien, r.ereignisse, r.dokumente, r.notizen, r.orte,
                qint64(le.protokoll.size() + r.meldungen.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3) {
        try {
            return importiere(a[1], a[2]);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "database error %d: %s\n", e.number, qPrintable(e.text));
            return 1;
        }
    }
    if (a.size() != 1) {
        std::fprintf(stderr, "usage: kd_bench_gedcom_import [IN.ged OUT.KD]\n");
        return 2;
    }
    QTemporaryDir dir;
    for (int n : {10000, 100000}) {
        const QString ged = QDir(dir.path()).filePath(QStringLiteral("bench%1.ged").arg(n));
        if (!Synthetisch::stammbaumSchreiben(ged, n)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ged));
            return 1;
        }
        // each import in a process of its own, so that the peak memory is its own
        const QString kd = QDir(dir.path()).filePath(QStringLiteral("bench%1.KD").arg(n));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {ged, kd});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            return 1;
    }
    return 0;
}
