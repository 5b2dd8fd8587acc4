// Database exchange benchmark.
//   kd_bench_dbswap SRC.KD DST.KD [KIND...]
// Copies the marked rows of SRC.KD into DST.KD as the exchange tool does (backup of DST.KD into a
// temporary folder, one transaction), for all seven kinds or the named ones (personen ereignisse
// orte notizen dokumente bilder adressen), and prints the time and the rows added per table; with
// KD_BENCH_STEPS=1 also the time at each progress step. Beside it stands its yardstick, the same
// numbers of rows of the same tables moved plainly in the same run: into a copy of DST.KD as it was,
// one `INSERT ... SELECT` a table from SRC.KD attached, record numbers shifted past the target's,
// one transaction; and the ratio of the two.
#include "bench/common/ohne_anzeige.h"

#include "tools/dbswap/lauf.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString bezeichner(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The yardstick: as many rows of each table as the exchange added, moved from `quelle` into the
// copy `ziel` of the target by one INSERT ... SELECT a table (the columns both have; a Counter
// shifted past the target's highest), in one transaction. The milliseconds taken, -1 on failure.
qint64 schlicht(const QString& quelle, const QString& ziel, const Dbswap::Zeilen& zeilen)
{
    auto d = db::Database::open(ziel);
    d->disableChangeTracking();
    QElapsedTimer t;
    t.start();
    d->execute(QStringLiteral("ATTACH DATABASE ?1 AS quelle"), {db::Value(QFileInfo(quelle).absoluteFilePath())});
    d->begin();
    for (const auto& [tabelle, n] : zeilen) {
        if (n <= 0 || !d->hasTable(tabelle))
            continue;
        QStringList ziele, werte;
        for (const db::FieldDef& f : d->fields(tabelle)) {
            if (d->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1, 'quelle') WHERE name = ?2"),
                          {db::Value(tabelle), db::Value(f.name)})
                    .toInt() == 0)
                continue;
            ziele << bezeichner(f.name);
            werte << (f.name.compare(QLatin1String("Counter"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("Counter + (SELECT COALESCE(MAX(Counter), 0) FROM main.%1)").arg(bezeichner(tabelle))
                          : bezeichner(f.name));
        }
        d->execute(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %3 FROM quelle.%1 LIMIT ?1")
                       .arg(bezeichner(tabelle), ziele.join(u','), werte.join(u',')),
                   {db::Value(n)});
    }
    d->commit();
    d->execute(QStringLiteral("DETACH DATABASE quelle"));
    const qint64 ms = t.elapsed();
    d->close();
    return ms;
}

}  // namespace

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
    // the target as it was, for the yardstick
    const QString vorher = QDir(tmp.path()).filePath(QStringLiteral("Schlicht.KD"));
    try {
        db::snapshot(QFileInfo(args[1]).absoluteFilePath(), vorher);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot copy %s: %s\n", qPrintable(args[1]), qPrintable(e.text));
        return 1;
    }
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
    qint64 grenze = -1;
    try {
        grenze = schlicht(QFileInfo(args[0]).absoluteFilePath(), vorher, r.zeilen);
    } catch (const db::Error& e) {
        std::printf("no yardstick: %s\n", qPrintable(e.text));
    }
    if (grenze >= 0)
        std::printf("exchange %.3f s, the same rows by INSERT ... SELECT %.3f s: ratio %.2f\n", ms / 1000.0, grenze / 1000.0,
                    grenze > 0 ? double(ms) / double(grenze) : 0.0);
    return 0;
}
