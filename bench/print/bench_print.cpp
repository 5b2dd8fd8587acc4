// Times a report of about 500 pages of tables and text, built, paginated and written as PDF.
#include "bench/common/ohne_anzeige.h"
#include "print/control.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

using namespace print;

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("kd_bench_print.pdf"));
    const int persons = argc > 2 ? atoi(argv[2]) : 5000;

    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    Control c;
    c.startDoc();
    c.setHeader(QStringLiteral("Ahnenliste|Familie Muster|- %d -"));
    c.setFooter(QStringLiteral("||Seite: %d"));
    c.setPageBorder(3);
    c.startTable(4, 1, {400, 1000, c.document().page.printableWidth() - 3400, 2000});
    QImage symbol(16, 16, QImage::Format_RGB32);
    symbol.fill(Qt::darkBlue);
    const QString rich = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}"
                                        "\\f0\\fs18 Notiz mit \\b fetter\\b0  und \\cf1 farbiger\\cf0  Schrift, "
                                        "\\line zweite Zeile der Notiz.}");
    auto row = [&c] {
        const int r = c.tableCell(Rows).toInt() + 1;
        c.setTableCell(Rows, 0, 0, r);
        return r;
    };
    for (int p = 1; p <= persons; ++p) {
        if (p % 100 == 1) {
            const int h = row();
            c.setTableCell(Text, h, 1, QStringLiteral("Generation %1").arg(p / 100 + 1));
            c.setTableCell(ColSpan, h, 1, 4);
            c.setTableCell(FontBold, h, 1, true);
            c.setTableCell(Align, h, 1, 6);
            c.setTableCell(KeepWithNext, h, 0, true);
        }
        const int first = row();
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
    const qint64 build = t.restart();
    const int pages = c.pageCount();
    const qint64 paginate = t.restart();
    const bool ok = c.pdfExport(out);
    const qint64 pdf = t.elapsed();
    std::printf("print bench: %d persons, %d rows, %d pages\n", persons, c.tableCell(Rows).toInt(), pages);
    std::printf("  build     %8.3f s\n", build / 1000.0);
    std::printf("  paginate  %8.3f s\n", paginate / 1000.0);
    std::printf("  pdf       %8.3f s%s\n", pdf / 1000.0, ok ? "" : "  (FAILED)");
    std::printf("  total     %8.3f s (target < 10 s for 500 pages)\n", all.elapsed() / 1000.0);
    return ok ? 0 : 1;
}
