// The age statistics on a family database (a copy of IN.KD in a temporary folder; the file itself
// is not changed): with every person chosen, the list lines, the figures and the century table;
// choosing and unchoosing a whole list, each with both lists read again. Prints the figures.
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
#include "print/control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace P = Saetze::Personen;

namespace {

// The report of every person of the copy into aus, as the window prints it (with its sex icons; the
// chart picture left out).
bool bericht(const QString& ordner, const QString& kopie, const QString& aus)
{
    if (!kd_bench::berichtsrahmen_starten(ordner, QFileInfo(kopie)))
        return false;
    print::Control pv;
    Modul::setPrintView(&pv);
    db::Database& kd = *Datenbankmodul::offen().kd;
    const QString ini = Altersstatistik::iniDatei(ordner + QStringLiteral("/listen"));
    Modul::einstellungen_laden(Altersstatistik::berichtsangabe(), ini, Modul::druckelemente(), pv);
    P::alle_waehlen(kd, Saetze::Personenfilter().gewaehlt(false), true);
    Altersstatistik::Berichtsinhalt b;
    b.datenbank = Datenbankmodul::offen().pfad();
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
    const qint64 lauf = kd_bench::berichtslauf([&] { Altersstatistik::auswahldrucken(l, b); });
    std::printf("report: %zu persons in the age list, print run %lld ms", b.liste.size(), lauf);
    if (!l.fehler.isEmpty())
        std::fprintf(stderr, "\n%s\n", qPrintable(l.fehler));
    return kd_bench::abschliessen(pv, aus, lauf) && l.fehler.isEmpty();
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
    auto kd = db::Database::open(kopie);
    if (!kd) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    // The figures part's data is gone before the report, as the window keeps only its list and
    // figures.
    bool schnell = false;
    {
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
        std::printf("list lines, figures and century table: %.3f s\n", rechnen);
        std::printf("choosing every person (%.3f s) and reloading both lists (%zu rows): %.3f s\n", setzen, n1, waehlen);
        std::printf("unchoosing every person (%d) and reloading both lists (%zu rows): %.3f s\n", frei, n2, loesen);
        schnell = rechnen < 1 && waehlen < 1 && loesen < 1;
    }
    if (aus.isEmpty())
        return schnell ? 0 : 1;
    kd.reset();
    return bericht(dir.path(), kopie, aus) && schnell ? 0 : 1;
}
