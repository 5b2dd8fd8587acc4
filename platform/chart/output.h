// Pictures, files and printed pages of a chart.
#pragma once

#include "chart/chart.h"

#include <QSizeF>

class QPagedPaintDevice;

namespace fc {

// Charts farther than this from the origin (units) cannot be drawn, printed or written.
constexpr double kMaxExtent = 1e8;
// True when the document rectangle, every box and every line lie at finite coordinates within
// kMaxExtent of the origin.
bool geometryFinite(const Chart& chart);

// The largest scale (at most 1) at which neither side of `doc` exceeds `limit` units.
double fittingScale(const QSizeF& doc, double limit = 3200);

// The writer an ending selects, in any case: "png", "jpg", "bmp", "svg", "pdf", "gnx"/"kdv"
// (the chart text); "" for any other ending.
QString exportKind(const QString& path);

// Writes the document rectangle at `scale` to `path` by its ending; without `withBackground`
// the background colour and picture are left out. A chart whose geometry is not finite is
// refused (nothing written). A PDF page is at most 14400 points on either side.
bool exportChart(Chart& chart, const QString& path, double scale, bool withBackground, QString* error = nullptr);
bool exportChart(Chart& chart, const QString& path, double scale, const RenderOptions& o, QString* error = nullptr);

// Header formats of the printed pages.
QString headerFormat(int choice);  // 0 none, 1 "%D", 2 "%D    %P %C", 3 "... / %N", 4 "...     [%X:%Y]"
// %D document name, %P page label, %C page number, %N page count, %X:%Y column and row.
QString expandHeader(const QString& format, const QString& docName, const QString& pageLabel, int page, int pages, int column,
                     int row);

struct PrintSettings {
    QString docName;
    QString pageLabel;
    QString header;  // a format for expandHeader; empty prints no header
    RenderOptions render;
    bool frame = false;    // a frame drawn around the printed part of the drawing on each page
    bool onePage = false;  // the whole document scaled to fill one page (a gallery page)
};

// The grid of pages covering the document at 1 unit = 1/96 inch.
struct PageGrid {
    int columns = 1;
    int rows = 1;
    QSizeF cell;  // units a page holds (below the header)
};
PageGrid pageGrid(const QSizeF& doc, const QSizeF& pageUnits, double headerUnits);

// Paints the part of the document that holds items (or the whole document with onePage) over the
// grid of pages of the device at 1 unit = 1/96 inch, column by column within each row; with
// onePage scaled to fill one page. False (nothing painted) for a chart whose geometry is not finite.
bool printChart(Chart& chart, QPagedPaintDevice& device, const PrintSettings& settings);
// The document area printChart prints.
QRectF printedArea(const Chart& chart, const PrintSettings& settings);
bool printChartPdf(Chart& chart, const QString& path, const PrintSettings& settings, QString* error = nullptr);

}  // namespace fc
