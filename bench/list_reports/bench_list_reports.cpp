// kd_bench_list_reports IN.KD REPORT OUT [--per-record] [--count N] [COUNTER...]
// Prints records of a list report (Familien, Dokumente, Ereignisse, Orte, Bilder) without a window into OUT (.pdf,
// .rtf or .html; --per-record: one HTML file per record, then the preview run), all records when
// none are named (--count N: the first N of the list). Prints the time of a filter of the record
// list, of the print run and of the export, and the page count.
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "reports/bilder/bilder.h"
#include "reports/dokumente/dokumente.h"
#include "reports/ereignisse/ereignisse.h"
#include "reports/familien/familien.h"
#include "reports/orte/orte.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/suche.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// Processor time of this thread in nanoseconds.
qint64 prozessorzeit()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QStringList a = app.arguments();
    a.removeFirst();
    bool einzeln = a.removeAll(QStringLiteral("--per-record")) > 0;
    qint64 anzahl = -1;
    if (const int i = a.indexOf(QStringLiteral("--count")); i >= 0 && i + 1 < a.size()) {
        anzahl = a[i + 1].toLongLong();
        a.remove(i, 2);
    }
    if (a.size() < 3) {
        std::fprintf(stderr, "kd_bench_list_reports IN.KD REPORT OUT [--per-record] [--count N] [COUNTER...]\n");
        return 2;
    }
    const QFileInfo ein(a[0]);
    if (!ein.isFile()) {
        std::fprintf(stderr, "no database %s\n", qPrintable(a[0]));
        return 2;
    }
    const QString bericht = a[1], aus = QFileInfo(a[2]).absoluteFilePath();
    Listen::Bericht b;
    if (bericht.compare(QStringLiteral("Familien"), Qt::CaseInsensitive) == 0)
        b = Familien::bericht();
    else if (bericht.compare(QStringLiteral("Orte"), Qt::CaseInsensitive) == 0)
        b = Orte::bericht();
    else if (bericht.compare(QStringLiteral("Ereignisse"), Qt::CaseInsensitive) == 0)
        b = Ereignisse::bericht();
    else if (bericht.compare(QStringLiteral("Dokumente"), Qt::CaseInsensitive) == 0)
        b = Dokumente::bericht();
    else if (bericht.compare(QStringLiteral("Bilder"), Qt::CaseInsensitive) == 0)
        b = Bilder::bericht();
    else {
        std::fprintf(stderr, "unknown report %s\n", qPrintable(bericht));
        return 2;
    }

    QTemporaryDir dir;
    if (!kd_bench::berichtsrahmen_starten(dir.path(), ein))
        return 1;
    print::Control pv;
    Modul::setPrintView(&pv);
    Modul::allgemein().ereignis_art_laden();
    db::Database& kd = *Datenbankmodul::offen().kd;

    QElapsedTimer t;
    if (bericht.compare(QStringLiteral("Ereignisse"), Qt::CaseInsensitive) == 0) {
        // A name, the same with a kind and a date range, and a wide one (a kind word and 150 years).
        const QString name = kd.scalar(QStringLiteral("SELECT nnamen FROM Daten GROUP BY nnamen ORDER BY COUNT(*) DESC LIMIT 1"))
                                 .text()
                                 .trimmed();
        struct Fall {
            QString muster;
            int art;
            const char *von, *bis;
        };
        const Fall faelle[] = {{name, -1, "", ""},
                               {name, 1, "01-01-1700", "31-12-1850"},
                               {QStringLiteral("Geburt"), -1, "01-01-1700", "31-12-1850"}};
        for (const Fall& x : faelle) {
            Ereignisse::Filter f;
            f.muster = Modul::suchmuster(x.muster);
            f.art = x.art;
            f.ereignisdatum = *x.von != 0;
            f.von = QString::fromLatin1(x.von);
            f.bis = QString::fromLatin1(x.bis);
            // The best of three runs, with the processor time it took (a busy machine stretches the
            // elapsed time).
            qint64 best = -1, cpu = 0;
            size_t zeilen = 0;
            for (int lauf = 0; lauf < 3; ++lauf) {
                const qint64 c0 = prozessorzeit();
                t.start();
                const auto z = Listen::zeilen(kd, Ereignisse::abfrage(f), b.feld);
                const qint64 ms = t.elapsed();
                if (best < 0 || ms < best) {
                    best = ms;
                    cpu = (prozessorzeit() - c0) / 1000000;
                }
                zeilen = z.size();
            }
            std::printf("filter \"%s\" kind %d %s-%s: %lld rows in %lld ms (processor %lld ms)\n", qPrintable(f.muster), x.art,
                        x.von, x.bis, qlonglong(zeilen), best, cpu);
        }
        t.start();
        const auto alle = Listen::zeilen(kd, Listen::alle(b.tabelle, b.feld), b.feld);
        std::printf("whole list: %lld rows in %lld ms\n", qlonglong(alle.size()), t.elapsed());
    }

    std::vector<Listen::Eintrag> liste;
    if (a.size() > 3) {
        for (int i = 3; i < a.size(); ++i)
            liste.push_back({a[i], a[i].toLongLong()});
    } else {
        liste = Listen::zeilen(kd, Listen::alle(b.tabelle, b.feld), b.feld);
        if (anzahl >= 0 && qint64(liste.size()) > anzahl)
            liste.resize(size_t(anzahl));
    }
    Modul::einstellungen_laden(b.einstellungen, dir.filePath(QStringLiteral("listen/") + b.inidatei), Modul::druckelemente(), pv);

    const QString endung = QFileInfo(aus).suffix().toLower();
    if (endung == QStringLiteral("rtf"))
        pv.setExportFormat(4);
    else if (endung == QStringLiteral("html") || endung == QStringLiteral("htm"))
        pv.setExportFormat(1);
    pv.setExportFile(pv.exportFormat() ? aus : QString());
    Listen::Lauf l;
    l.pv = &pv;
    l.buchstabe = b.buchstabe;
    l.drucken = b.drucken;
    l.einzelnFragen = [einzeln] { return einzeln; };
    l.fehlerMelden = [](const QString& f) { std::fprintf(stderr, "%s\n", qPrintable(f)); };
    t.start();
    Listen::auswahldrucken(l, liste);
    const qint64 lauf = t.elapsed();
    std::printf("%s: %lld records, print run %lld ms", qPrintable(bericht), qlonglong(liste.size()), lauf);
    if (einzeln)
        std::printf(" (%lld HTML files and the preview run)", qlonglong(l.dateien.size()));
    kd_bench::abschliessen(pv, aus, lauf);
    return 0;
}
