// Writes the ancestor-table templates listed in a source file into a folder:
//   kd_vorlagen <ahnentafeln.tsv> <target folder>
#include "main/charts/ahnentafel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// Saves one ancestor table per data line, file name and generation count from its first two
// tab-separated columns, and stops with 1 at the first bad line or failed save, leaving earlier
// files in place.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kd_vorlagen <ahnentafeln.tsv> <target folder>\n");
        return 2;
    }
    QFile quelle(QString::fromLocal8Bit(argv[1]));
    if (!quelle.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "kd_vorlagen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[2]));
    ziel.mkpath(QStringLiteral("."));
    QTextStream in(&quelle);
    bool kopf = true;
    while (!in.atEnd()) {
        const QString zeile = in.readLine();
        if (zeile.startsWith(QLatin1Char('#')) || zeile.trimmed().isEmpty())
            continue;
        // The first line neither blank nor starting with # is the column header and is dropped.
        if (kopf) {
            kopf = false;
            continue;
        }
        const QStringList f = zeile.split(QLatin1Char('\t'));
        bool ok = false;
        // value(1) gives an empty string when the column is missing, so ok stays false.
        const int generationen = f.value(1).toInt(&ok);
        if (f.size() < 2 || !ok || f[0].contains(QLatin1Char('/')) || f[0].contains(QLatin1Char('\\'))) {
            std::fprintf(stderr, "kd_vorlagen: bad line: %s\n", qPrintable(zeile));
            return 1;
        }
        fc::Chart chart;
        Flowchart::ahnentafel_vorlage_bauen(chart, generationen);
        QString fehler;
        if (!chart.saveFile(ziel.filePath(f[0]), &fehler)) {
            std::fprintf(stderr, "kd_vorlagen: %s: %s\n", qPrintable(f[0]), qPrintable(fehler));
            return 1;
        }
    }
    return 0;
}
