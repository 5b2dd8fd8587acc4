// The age statistics on a family database (a copy of IN.KD in a temporary folder; the file itself
// is not changed): with every person chosen, the list lines, the figures and the century table;
// choosing and unchoosing a whole list, each with both lists read again. Prints the figures and
// each one's ratio to the same work done plainly; exits 1 when a ratio is past its bound.
// kd_bench_altersstatistik IN.KD [--report OUT.pdf|.rtf|.html]: then also the report of everyone
// printed without a window into OUT (the report frame started on the copy): the time of its print
// run, pagination and export, the page count and the ratio to the plain-text limit.
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "reports/altersstatistik/alter.h"
#include "reports/altersstatistik/bericht.h"
#include "reports/altersstatistik/einstellungen.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"

#include "base/datenbankmodul.h"
#include "base/saetze/personen.h"
#include "db/db.h"
#include "print/control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace P = Saetze::Personen;

// The bounds the benchmark checks, as ratios to the same work done plainly.
constexpr double Grenze_rechnen = 6, Grenze_waehlen = 7;

namespace {

// The report of every person of the copy into aus, as the window prints it (with its sex icons; the
// chart picture left out).
bool bericht(const QString& ordner, const QString& kopie, const QString& aus)
{
    Datenbankmodul::Offen* o = kd_bench::berichtsrahmen_starten(ordner, QFileInfo(kopie));
    if (!o)
        return false;
    print::Control pv;
    Modul::setPrintView(&pv);
    Datenbankmodul::Offen& offen = *o;
    db::Database& kd = *offen.kd;
    const QString ini = Altersstatistik::iniDatei(ordner + QStringLiteral("/listen"));
    Modul::einstellungen_laden(Altersstatistik::berichtsangabe(), ini, Modul::druckelemente(), pv);
    P::alle_waehlen(kd, Saetze::Personenfilter().gewaehlt(false), true);
    Altersstatistik::Berichtsinhalt b;
    b.datenbank = offen.pfad();
    b.titel = QStringLiteral("Altersstatistik");
    b.mann = Modul::allgemein().Quellenimage.value(QStringLiteral("Mann"));
    b.frau = Modul::allgemein().Quellenimage.value(QStringLiteral("Frau"));
    {
        // The figures and the list the window holds; the life data read for them not.
        const auto personen = P::gewaehlte_lebensdaten(kd);
        b.zahlen = Altersstatistik::zahlen(personen, b.wahl);
        b.liste = Altersstatistik::altersliste(personen, true, true);
    }
    const QString endung = QFileInfo(aus).suffix().toLower();
    pv.setExportFormat(endung == QStringLiteral("rtf") ? 4 : endung.startsWith(QStringLiteral("htm")) ? 1 : 0);
    pv.setExportFile(pv.exportFormat() ? aus : QString());
    Altersstatistik::Berichtslauf l;
    l.kd = &kd;
    l.pv = &pv;
    l.ini = ini;
    const qint64 lauf = kd_bench::berichtslauf(offen, [&] { Altersstatistik::auswahldrucken(l, b); });
    std::printf("report: %zu persons in the age list, print run %lld ms", b.liste.size(), lauf);
    if (!l.fehler.isEmpty())
        std::fprintf(stderr, "\n%s\n", qPrintable(l.fehler));
    return kd_bench::abschliessen(pv, aus, lauf) && l.fehler.isEmpty();
}

// The yardstick of the figures: the rows they are computed from read plainly, once.
double rows_plainly(db::Database& kd)
{
    QElapsedTimer t;
    t.start();
    db::Statement q(kd, QStringLiteral("SELECT Counter, Geburtsdatum, Sterbedatum, Geschlecht, Listname, vnamen, nnamen "
                                       "FROM Daten WHERE Markierung <> 0"));
    std::vector<std::array<db::Value, 7>> rows;
    while (q.step()) {
        std::array<db::Value, 7> r;
        for (int i = 0; i < 7; ++i)
            r[size_t(i)] = q.value(i);
        rows.push_back(std::move(r));
    }
    return std::max(t.elapsed(), qint64(1)) / 1000.0;
}

// The yardstick of choosing a whole list: every person's mark set in one plain statement and the
// two lists' rows read plainly, undone afterwards.
double choosing_plainly(db::Database& kd)
{
    QElapsedTimer t;
    t.start();
    db::Transaction tr(kd);
    kd.execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Markierung = 0"));
    for (int i = 0; i < 2; ++i) {
        db::Statement q(kd, QStringLiteral("SELECT Counter, Listname FROM Daten WHERE (Markierung <> 0) = ?1"));
        q.bind(1, qint64(i));
        size_t n = 0;
        while (q.step())
            n += size_t(q.text(1).size() > 0);
        (void)n;
    }
    const double s = std::max(t.elapsed(), qint64(1)) / 1000.0;
    return s;  // the transaction ends uncommitted: nothing stays
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QString aus;
    for (int i = 2; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--report") == 0)
            aus = QFileInfo(QString::fromLocal8Bit(argv[i + 1])).absoluteFilePath();
    if (argc < 2 || (argc > 2 && aus.isEmpty())) {
        std::fprintf(stderr, "usage: kd_bench_altersstatistik IN.KD [--report OUT.pdf|.rtf|.html]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString kopie = dir.filePath(QStringLiteral("bench.KD"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), kopie)) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 2;
    }
    std::shared_ptr<db::Database> kd;
    try {
        kd = db::Database::open(kopie);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], qPrintable(e.text));
        return 2;
    }
    if (!kd) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    // The figures part's data is gone before the report, as the window keeps only its list and
    // figures. Each step is held against the same work done plainly in the same run.
    bool schnell = false;
    try {
        const double waehlen_schlicht = choosing_plainly(*kd);
        QElapsedTimer t;

        auto listen = [&kd] {
            return Saetze::Personenfilter().gewaehlt(false).liste(*kd).size() +
                   Saetze::Personenfilter().gewaehlt(true).liste(*kd).size();
        };
        t.start();
        const int gewaehlt = P::alle_waehlen(*kd, Saetze::Personenfilter().gewaehlt(false), true);
        const double setzen = t.elapsed() / 1000.0;
        const size_t n1 = listen();
        const double waehlen = t.elapsed() / 1000.0;

        const double zeilen_schlicht = rows_plainly(*kd);
        t.restart();
        const auto personen = P::gewaehlte_lebensdaten(*kd);
        const auto zeilen = Altersstatistik::altersliste(personen, true, true);
        const Altersstatistik::Diagrammwahl w;
        const Altersstatistik::Zahlen z = Altersstatistik::zahlen(personen, w);
        const Altersstatistik::Zahltexte texte = Altersstatistik::zahltexte(z);
        const Altersstatistik::Diagrammdaten d = Altersstatistik::diagramm(z, w);
        const double rechnen = t.elapsed() / 1000.0;

        t.restart();
        const int frei = P::alle_waehlen(*kd, Saetze::Personenfilter().gewaehlt(true), false);
        const size_t n2 = listen();
        const double loesen = t.elapsed() / 1000.0;

        std::printf("persons: %zu chosen (%d marked), %zu list lines, %zu century rows, average %s / %s / %s\n", personen.size(),
                    gewaehlt, zeilen.size(), d.zeilen.size(), qPrintable(texte.schnitt[0]), qPrintable(texte.schnitt[1]),
                    qPrintable(texte.schnitt[2]));
        const double r_rechnen = rechnen / zeilen_schlicht, r_waehlen = waehlen / waehlen_schlicht,
                     r_loesen = loesen / waehlen_schlicht;
        std::printf("list lines, figures and century table: %.3f s, %.2f times reading their rows plainly (%.3f s)\n", rechnen,
                    r_rechnen, zeilen_schlicht);
        std::printf("choosing every person (%.3f s) and reloading both lists (%zu rows): %.3f s, %.2f times doing it plainly "
                    "(%.3f s)\n",
                    setzen, n1, waehlen, r_waehlen, waehlen_schlicht);
        std::printf("unchoosing every person (%d) and reloading both lists (%zu rows): %.3f s, %.2f times\n", frei, n2, loesen,
                    r_loesen);
        schnell = r_rechnen <= Grenze_rechnen && r_waehlen <= Grenze_waehlen && r_loesen <= Grenze_waehlen;
        std::printf("bounds: figures at most %.0f times, choosing at most %.0f times: %s\n", Grenze_rechnen, Grenze_waehlen,
                    schnell ? "held" : "missed");
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(e.text));
        return 2;
    }
    if (aus.isEmpty())
        return schnell ? 0 : 1;
    kd.reset();
    try {
        return bericht(dir.path(), kopie, aus) && schnell ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(e.text));
        return 2;
    }
}
