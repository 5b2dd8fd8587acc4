// GEDCOM import benchmark.
//   kd_bench_gedcom_import              writes synthetic files of 10,000 and 100,000 persons and imports each
//   kd_bench_gedcom_import IN.ged OUT.KD  imports IN.ged into the new family database OUT.KD
// Prints the time, the peak memory, the numbers of persons, families and events written, the
// number of messages of the reading and the run, and the import's time as a multiple of a plain C
// load of the same file's lines into SQLite (one row per line, one prepared insert, one transaction),
// and its processor time (user and system, every thread) beside the load's;
// with KD_BENCH_STEPS=1 also the time at each step of the run; KD_BENCH_THREADS=N builds the
// persons' texts on N threads (0: none) instead of as many as the machine gives.
#include "bench/common/programmordner.h"
#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"
#include "gedcom/import/staging.h"

#include "base/sprachemodul.h"
#include "db/db.h"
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
#include <cstdlib>
#include <string_view>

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

// The file's lines into a table of a new database as a plain C program would load them: each line
// read with getline(), split in place into level, pointer, tag and value, its bytes bound where they
// lie to one prepared insert, all in one transaction on a connection without the layer's change
// tracking (what is left is the engine's own work). Returns the milliseconds taken, -1 on failure;
// cpu: its processor time in seconds.
qint64 naivLaden(const QString& ein, const QString& aus, double& cpu)
{
    const double cpuAnfang = cpuSekunden();
    QElapsedTimer uhr;
    uhr.start();
    QFile::remove(aus);
    std::FILE* f = std::fopen(QFile::encodeName(ein).constData(), "rb");
    if (!f)
        return -1;
    {
        auto d = db::Database::open(aus, db::Database::Options{false, false, true});
        d->disableChangeTracking();
        d->execute(QStringLiteral("CREATE TABLE Zeilen (Counter INTEGER PRIMARY KEY, nr INTEGER, Kennung TEXT, "
                                  "Kennung2 TEXT, Text TEXT)"));
        db::Transaction tx(*d);
        db::Statement st(*d, "INSERT INTO Zeilen (nr, Kennung, Kennung2, Text) VALUES (?1, ?2, ?3, ?4)");
        char* zeile = nullptr;
        size_t platz = 0;
        ssize_t n;
        // The next word of [p, e): its start and length; p moves past it and one blank.
        auto wort = [](const char*& p, const char* e) {
            const char* a = p;
            while (p < e && *p != ' ')
                ++p;
            const std::string_view w(a, size_t(p - a));
            if (p < e)
                ++p;
            return w;
        };
        while ((n = getline(&zeile, &platz, f)) >= 0) {
            const char* p = zeile;
            const char* e = zeile + n;
            while (e > p && (e[-1] == '\n' || e[-1] == '\r'))
                --e;
            while (p < e && (*p == ' ' || *p == '\t'))
                ++p;
            const std::string_view stufe = wort(p, e);
            if (stufe.empty() || p >= e)
                continue;
            std::string_view kennung = wort(p, e), kennung2;
            if (kennung.front() == '@' && p < e) {
                kennung2 = kennung;
                kennung = wort(p, e);
            }
            st.bind(1, qint64(std::strtol(stufe.data(), nullptr, 10)))
                .bindUtf8(2, kennung)
                .bindUtf8(3, kennung2)
                .bindUtf8(4, std::string_view(p, size_t(e - p)));
            st.execute();
        }
        std::free(zeile);
        tx.commit();
        d->close();
    }
    std::fclose(f);
    const qint64 ms = uhr.elapsed();
    cpu = cpuSekunden() - cpuAnfang;
    QFile::remove(aus);
    return ms;
}

int importiere(const QString& ein, const QString& aus)
{
    // the yardstick once before and once after the import, their mean: a passing load of the
    // machine weighs on both sides alike
    double naivCpuVor = 0;
    const qint64 naivVor = naivLaden(ein, aus + QStringLiteral(".zeilen"), naivCpuVor);
    if (naivVor < 0) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ein));
        return 1;
    }

    const QDir programm(kd_bench::programmordner());
    const QDir exchange(programm.filePath(QStringLiteral("exchange")));
    if (QFile::exists(programm.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB"))))
        Sprachemodul::Sprachdatenbank_oeffnen(programm.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    QTemporaryDir arbeit;
    // the reader's folder: template and tables of the program folder
    for (const QString& f :
         exchange.entryList({QStringLiteral("*.char"), QStringLiteral("gedtmpvorlage.mdb"), QStringLiteral("gedtags-*.txt")}))
        QFile::copy(exchange.filePath(f), QDir(arbeit.path()).filePath(f));

    const double cpuAnfang = cpuSekunden();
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
    o.protokoll = true;  // the scope a new installation starts with
    o.verknuepfen = true;
    o.plausgeburt = false;
    o.ueberschreiben = [](const QString&) { return true; };
    if (!qEnvironmentVariableIsEmpty("KD_BENCH_THREADS"))
        o.vorbereiter = qEnvironmentVariableIntValue("KD_BENCH_THREADS");
    // KD_BENCH_STEPS=1 prints the time at each step of the run
    if (qEnvironmentVariableIntValue("KD_BENCH_STEPS")) {
        o.fortschritt = [&uhr](const QString& t) {
            std::fprintf(stderr, "%7.3f s  %s\n", uhr.elapsed() / 1000.0, qPrintable(t));
        };
        o.stufe = [&uhr](const char* t) { std::fprintf(stderr, "%7.3f s  (%s)\n", uhr.elapsed() / 1000.0, t); };
    }
    const Laufergebnis r = importieren(*le.staging, tags, o);
    const qint64 gesamt = uhr.elapsed();
    const double cpu = cpuSekunden() - cpuAnfang;
    if (r.status != Laufergebnis::Fertig) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(r.fehler));
        return 1;
    }
    const long spitze = spitzeKb();
    double naivCpuNach = 0;
    const qint64 naivNach = naivLaden(ein, aus + QStringLiteral(".zeilen"), naivCpuNach);
    const double naiv = naivNach < 0 ? double(naivVor) : (naivVor + naivNach) / 2.0;
    const double naivCpu = naivNach < 0 ? naivCpuVor : (naivCpuVor + naivCpuNach) / 2.0;
    std::printf("%s: %.2f s, CPU %.2f s (reading %.2f s, import %.2f s; rows staged in memory), peak memory %.0f MB "
                "(%.0f MB after reading); %lld persons, %lld families, "
                "%lld events, %lld documents, %lld notes, %lld places written; %lld messages\n",
                qPrintable(QFileInfo(ein).fileName()), gesamt / 1000.0, cpu, lesen / 1000.0, (gesamt - lesen) / 1000.0,
                spitze / 1024.0, spitzeLesen / 1024.0, r.personen, r.familien, r.ereignisse, r.dokumente, r.notizen, r.orte,
                qint64(le.protokoll.size() + r.meldungen.size()));
    std::printf("%s: import %.2f s (CPU %.2f s), plain C load of its lines into SQLite %.2f s (CPU %.2f s; before %.2f s, "
                "after %.2f s): ratio %.2f, CPU ratio %.2f (on %d processors)\n",
                qPrintable(QFileInfo(ein).fileName()), gesamt / 1000.0, cpu, naiv / 1000.0, naivCpu, naivVor / 1000.0,
                naivNach / 1000.0, naiv > 0 ? double(gesamt) / naiv : 0.0, naivCpu > 0 ? cpu / naivCpu : 0.0, prozessoren());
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
