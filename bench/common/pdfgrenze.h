// The limit a report run is measured against: the same number of pages of plain text written with
// QPdfWriter alone (A4, 50 lines of about 70 characters a page, one font), timed in the same run.
// A report benchmark prints its own time, this limit and their ratio.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <cstdio>

namespace kd_bench {

// Seconds to write `seiten` pages of plain text into `datei` (removed afterwards).
inline double pdfGrenze(int seiten, const QString& datei)
{
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter w(datei);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setResolution(600);
        QPainter p(&w);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        p.setFont(f);
        const int zeile = p.fontMetrics().height();
        for (int s = 0; s < seiten; ++s) {
            if (s > 0)
                w.newPage();
            for (int z = 0; z < 50; ++z)
                p.drawText(300, 300 + (z + 1) * zeile,
                           QStringLiteral("Seite %1, Zeile %2: Müller, Anna Maria * 12.03.1801 in Hamburg, "
                                          "† 04.11.1870")
                               .arg(s + 1)
                               .arg(z + 1));
        }
    }
    const double sekunden = t.elapsed() / 1000.0;
    QFile::remove(datei);
    return sekunden;
}

// Prints "limit (N pages of plain text with QPdfWriter) X s, ratio R" for a run of `sekunden`.
inline void grenzeDrucken(double sekunden, int seiten, const QString& datei)
{
    if (seiten <= 0)
        return;
    const double g = pdfGrenze(seiten, datei);
    std::printf("  limit: %d pages of plain text with QPdfWriter %.3f s; ratio %.2f\n", seiten, g, g > 0 ? sekunden / g : 0.0);
}

}  // namespace kd_bench
