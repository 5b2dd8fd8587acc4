// Times a report of tables and text (a tenth of a page a person: 5,000 persons make 500 pages),
// built, paginated and written as PDF, with the peak memory after each step (the resident set's
// high-water mark), and the ratio of the run to writing the pages' own texts and pictures with
// QPdfWriter alone, with that run's own peak memory.
#include "bench/common/ohne_anzeige.h"
#include "bench/common/pdfgrenze.h"
#include "print/control.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <malloc.h>
#include <memory>

using namespace print;

// Takes an optional output path and an optional person count. The exit code depends on the PDF
// export of the report alone; the limit measured afterwards doesn't change it.
int main(int argc, char** argv)
{
    // Has to come before the QApplication, whose constructor picks the platform plugin.
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("kd_bench_print.pdf"));
    const int persons = argc > 2 ? atoi(argv[2]) : 5000;

    // Two clocks: this one runs through to the total, while t is restarted at each step.
    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    // A high-water mark never falls by itself, so this value, with Qt already loaded, is the base
    // subtracted from the later peaks.
    const double atStart = kd_bench::statusMb("VmHWM");
    // Held by pointer so that the whole document can be freed before the limit's memory is
    // measured.
    auto c_ = std::make_unique<Control>();
    Control& c = *c_;
    c.startDoc();
    c.setHeader(QStringLiteral("Ahnenliste|Familie Muster|- %d -"));
    c.setFooter(QStringLiteral("||Seite: %d"));
    c.setPageBorder(3);
    // The three fixed columns take 400 + 1000 + 2000 = 3400; the third gets the rest of the
    // printable width.
    c.startTable(4, 1, {400, 1000, c.document().page.printableWidth() - 3400, 2000});
    QImage symbol(16, 16, QImage::Format_RGB32);
    symbol.fill(Qt::darkBlue);
    const QString rich = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}"
                                        "\\f0\\fs18 Notiz mit \\b fetter\\b0  und \\cf1 farbiger\\cf0  Schrift, "
                                        "\\line zweite Zeile der Notiz.}");
    // Appends a row by raising the row count by one; the new count is also the index of the row
    // the caller then fills.
    auto row = [&c] {
        const int r = c.tableCell(Rows).toInt() + 1;
        c.setTableCell(Rows, 0, 0, r);
        return r;
    };
    // Each person adds five rows, every fifth a sixth, every hundredth person a heading: 5,000
    // persons add 25,000 + 1,000 + 50 = 26,050.
    for (int p = 1; p <= persons; ++p) {
        // A heading before persons 1, 101, 201 and so on; for p = 101 the number is 101 / 100 + 1
        // = 2.
        if (p % 100 == 1) {
            const int h = row();
            c.setTableCell(Text, h, 1, QStringLiteral("Generation %1").arg(p / 100 + 1));
            c.setTableCell(ColSpan, h, 1, 4);
            c.setTableCell(FontBold, h, 1, true);
            c.setTableCell(Align, h, 1, 6);
            c.setTableCell(KeepWithNext, h, 0, true);
        }
        const int first = row();
        // The keep-with-next chain runs from here to the person's last text row, so the event row
        // joins it only when a note follows.
        c.setTableCell(KeepWithNext, first, 0, true);
        c.setTableCell(Picture, first, 1, symbol);
        c.setTableCell(PictureAlign, first, 1, 2);
        c.setTableCell(Text, first, 2, QString::number(p));
        c.setTableCell(Text, first, 3, QStringLiteral("Müller, Anna Maria Elisabeth %1").arg(p));
        c.setTableCell(FontBold, first, 3, true);
        const int life = row();
        c.setTableCell(KeepWithNext, life, 0, true);
        c.setTableCell(Text, life, 3, QStringLiteral("* 12.03.1801 in Hamburg, + 04.11.1870 in Altona"));
        const int ev = row();
        c.setTableCell(Text, ev, 2, QStringLiteral("Beruf"));
        c.setTableCell(Text, ev, 3,
                       QStringLiteral("Sie war von 1820 bis 1850 als Schneiderin in der Neustadt tätig und zog "
                                      "danach mit ihrer Familie nach Altona, wo sie bis zu ihrem Tod lebte."));
        c.setTableCell(Align, ev, 3, 3);
        if (p % 5 == 0) {
            c.setTableCell(KeepWithNext, ev, 0, true);
            const int memo = row();
            c.setTableCell(Text, memo, 2, QStringLiteral("Notiz"));
            c.setTableCell(Text, memo, 3, rich);
        }
        // Two rows without text close each person: a small gap, then a coloured bar across all
        // four columns.
        const int a = row();
        c.setTableCell(FontSize, a, 0, 1.0);
        const int b = row();
        c.setTableCell(FontSize, b, 0, 1.0);
        c.setTableCell(RowHeight, b, 0, 30);
        c.setTableCell(BackColor, b, 1, 1);
        c.setTableCell(ColSpan, b, 1, 4);
    }
    c.endTable();
    c.endDoc();
    // restart() returns the elapsed time and starts anew in one call, so the memory reading below
    // falls into the next step.
    const qint64 build = t.restart();
    const double afterBuild = kd_bench::statusMb("VmHWM");
    // Asked before the export so that pagination is timed apart from writing the PDF.
    const int pages = c.pageCount();
    const qint64 paginate = t.restart();
    const double afterPaginate = kd_bench::statusMb("VmHWM");
    const bool ok = c.pdfExport(out);
    const qint64 pdf = t.elapsed();
    const double afterPdf = kd_bench::statusMb("VmHWM");
    const double total = all.elapsed() / 1000.0;
    std::printf("print bench: %d persons, %d rows, %d pages\n", persons, c.tableCell(Rows).toInt(), pages);
    std::printf("  build     %8.3f s   peak memory %7.1f MB\n", build / 1000.0, afterBuild);
    std::printf("  paginate  %8.3f s   peak memory %7.1f MB\n", paginate / 1000.0, afterPaginate);
    std::printf("  pdf       %8.3f s   peak memory %7.1f MB%s\n", pdf / 1000.0, afterPdf, ok ? "" : "  (FAILED)");
    // Growth per page in kB: 50 MB above the start over 500 pages gives 50 * 1024 / 500 = 102.4.
    std::printf("  total     %8.3f s   peak memory %7.1f MB (%.1f MB at the start, %.1f kB a page above it)\n", total, afterPdf,
                atStart, pages > 0 ? (afterPdf - atStart) * 1024.0 / pages : 0.0);

    // The limit's own peak: the pages' contents taken, the document gone, the high-water mark
    // started anew.
    const kd_bench::Seiteninhalt inhalt = kd_bench::seiteninhalt(c.document(), c.layout());
    // The contents must be taken before this, as c refers to the object freed here and may not be
    // used afterwards.
    c_.reset();
    // Hands freed heap back to the system; otherwise it would stay resident and hide part of the
    // limit's own use.
    malloc_trim(0);
    const bool reset = kd_bench::resetPeak();
    const double before = kd_bench::statusMb("VmRSS");
    kd_bench::grenzeDrucken(total, inhalt, out + QStringLiteral(".limit.pdf"));
    // Without a successful reset the mark would still hold the report's peak, so nothing is
    // printed.
    if (reset)
        std::printf("  limit's peak memory %.1f MB above the %.1f MB left resident; the run's peak %.1f MB above "
                    "its start\n",
                    kd_bench::statusMb("VmHWM") - before, before, afterPdf - atStart);
    return ok ? 0 : 1;
}
