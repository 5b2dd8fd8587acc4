// The plausibility checks over a large family database: kd_bench_plausi IN.KD runs each of the
// seventeen checks on a copy of IN.KD without a window and prints its time and its number of
// findings, then the total.
//   kd_bench_plausi IN.KD [MORE.KD ...] [--laeufe N] [--funde FILE]
// With more files (say 10,000 and 100,000 persons) it prints per check the time on each and its
// growth from the first to the last beside the growth of n log n over the same persons. --laeufe
// runs the checks N times on each copy and takes the median; --funde writes every finding of the
// first file (key, text and detail, in the order reported) to FILE, for comparing two builds.
// The total stands beside its yardstick of the same run: every row of the tables the checks read
// (persons, events, their links, the person links, the name links) read by one plain query a
// table, each column's value taken (median of the runs too); the figure is the ratio.
#include "main/pruefung/pruefungen.h"

#include "base/programm.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <vector>

using namespace Pruefung;

namespace {

struct Messung {
    qint64 personen = 0;
    std::vector<double> zeiten;  // per check, median of the runs
    double plain = 0;            // the yardstick, median of the runs
};

// The yardstick: every row of the tables the checks read, one plain query a table.
double plain_lesen(db::Database& kd)
{
    QElapsedTimer uhr;
    uhr.start();
    qint64 summe = 0;
    for (const char* sql : {"SELECT * FROM Daten", "SELECT * FROM Ereignis", "SELECT * FROM Ereignis_DS",
                            "SELECT * FROM Daten_DS", "SELECT * FROM Namen_DS"}) {
        db::Statement q(kd, sql);
        const int spalten = q.columnCount();
        while (q.step())
            for (int i = 0; i < spalten; ++i)
                summe += q.value(i).isNull() ? 0 : 1;
    }
    return summe >= 0 ? double(uhr.nsecsElapsed()) / 1e9 : 0;
}

bool messen(const QString& quelle, const QTemporaryDir& dir, int laeufe, QTextStream* funde, Messung& m)
{
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    QFile::remove(datei);
    if (!QFile::copy(quelle, datei)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(quelle));
        return false;
    }
    auto kd = db::Database::open(datei);
    m.personen = kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    const qint64 proband = kd->scalar(QStringLiteral("SELECT MIN(Counter) FROM Daten")).toInt();
    std::printf("%s: %lld persons, %lld events\n", qPrintable(quelle), static_cast<long long>(m.personen),
                static_cast<long long>(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt()));
    double gesamt = 0;
    for (const Pruefungseintrag& e : Pruefungstabelle()) {
        std::vector<double> t;
        size_t funde_n = 0;
        for (int lauf = 0; lauf < laeufe; ++lauf) {
            Ergebnisbaum baum;
            Bericht b(baum, {}, dir.filePath(QStringLiteral("bench.INI")), false);
            b.proband = proband;
            b.anstehender_titel = Titelschluessel(e.nummer / 10 * 10);
            b.anstehende_pruefung = Pruefschluessel(e.nummer);
            QElapsedTimer uhr;
            uhr.start();
            e.funktion(*kd, b);
            t.push_back(double(uhr.nsecsElapsed()) / 1e9);
            funde_n = baum.knoten.size() >= 2 ? baum.knoten.size() - 2 : 0;
            if (funde && lauf == 0)
                for (size_t i = 0; i < baum.knoten.size(); ++i)
                    *funde << baum.knoten[i].schluessel << '|' << baum.knoten[i].text << '|' << Fehlerdetail_holen(int(i) + 1)
                           << '\n';
        }
        std::sort(t.begin(), t.end());
        const double s = t[t.size() / 2];
        m.zeiten.push_back(s);
        gesamt += s;
        std::printf("%d %-45s %8.3f s %8zu findings\n", e.nummer, e.name, s, funde_n);
    }
    std::vector<double> p;
    for (int lauf = 0; lauf < laeufe; ++lauf)
        p.push_back(plain_lesen(*kd));
    std::sort(p.begin(), p.end());
    m.plain = p[p.size() / 2];
    std::printf("all checks: %.3f s, plain %.3f s: ratio %.2f\n", gesamt, m.plain, gesamt / m.plain);
    kd->close();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList dateien;
    int laeufe = 1;
    QString fundeDatei;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--laeufe") && i + 1 < args.size())
            laeufe = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--funde") && i + 1 < args.size())
            fundeDatei = args[++i];
        else
            dateien << args[i];
    }
    if (dateien.isEmpty()) {
        std::fprintf(stderr, "usage: kd_bench_plausi IN.KD [MORE.KD ...] [--laeufe N] [--funde FILE]\n");
        return 2;
    }
    QTemporaryDir dir;
    Programm::zustand().programmordner = dir.path();
    QFile fundeFile(fundeDatei);
    std::optional<QTextStream> funde;
    if (!fundeDatei.isEmpty()) {
        if (!fundeFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(fundeDatei));
            return 1;
        }
        funde.emplace(&fundeFile);
    }
    std::vector<Messung> messungen;
    for (const QString& d : dateien) {
        Messung m;
        try {
            if (!messen(d, dir, laeufe, messungen.empty() && funde ? &*funde : nullptr, m))
                return 1;
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(d), qPrintable(e.text));
            return 1;
        }
        messungen.push_back(std::move(m));
    }
    if (funde)
        funde->flush();
    if (messungen.size() < 2)
        return 0;
    // The growth of each check from the first file to the last, beside that of n log n.
    const Messung &a = messungen.front(), &z = messungen.back();
    if (a.personen < 2 || z.personen < 2)
        return 0;
    const double n = double(z.personen) / double(a.personen);
    const double nlogn = n * std::log(double(z.personen)) / std::log(double(a.personen));
    std::printf("\ngrowth from %lld to %lld persons (n log n: %.1fx)\n", static_cast<long long>(a.personen),
                static_cast<long long>(z.personen), nlogn);
    double sa = 0, sz = 0;
    for (size_t i = 0; i < Pruefungstabelle().size(); ++i) {
        const Pruefungseintrag& e = Pruefungstabelle()[i];
        sa += a.zeiten[i];
        sz += z.zeiten[i];
        if (a.zeiten[i] >= 0.001)
            std::printf("%d %-45s %8.3f s %8.3f s %6.1fx%s\n", e.nummer, e.name, a.zeiten[i], z.zeiten[i],
                        z.zeiten[i] / a.zeiten[i], z.zeiten[i] / a.zeiten[i] > nlogn ? "  above n log n" : "");
        else
            std::printf("%d %-45s %8.3f s %8.3f s      -\n", e.nummer, e.name, a.zeiten[i], z.zeiten[i]);
    }
    std::printf("all checks                                         %8.3f s %8.3f s %6.1fx%s\n", sa, sz, sz / sa,
                sz / sa > nlogn ? "  above n log n" : "");
    std::printf("plain yardstick                                    %8.3f s %8.3f s %6.1fx\n", a.plain, z.plain,
                z.plain / a.plain);
    return 0;
}
