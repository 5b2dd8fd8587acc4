/*
 * Turns a chart into picture files, PDF files and printed pages. exportChart() picks the writer
 * from the path's suffix and draws the whole document as one picture, while printChart() spreads
 * the printed area over a grid of pages or fits it onto one. Both check the geometry before they
 * draw, and both leave the drawing to the chart's renderChart(), handing it a target and a source
 * rectangle. printChartPdf() is printChart() on a PDF device.
 */
#include "chart/output.h"

#include "print/savefile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSvgGenerator>

#include <cmath>

namespace fc {

bool geometryFinite(const Chart& chart)
{
    // Tests the edges rather than the size, so a small rectangle lying too far out fails as well.
    // NaN and infinity are caught by isfinite().
    auto gut = [](const QRectF& r) {
        for (double v : {r.left(), r.top(), r.right(), r.bottom()})
            if (!std::isfinite(v) || std::abs(v) > kMaxExtent)
                return false;
        return true;
    };
    if (!gut(chart.docRect()))
        return false;
    for (const Box* b : chart.boxes())
        if (!gut(b->bounds()))
            return false;
    // A line with an empty path has no extent to test and does not fail the chart.
    for (const Line* l : chart.lines())
        if (!l->path().isEmpty() && !gut(l->path().boundingRect()))
            return false;
    return true;
}

// Only ever shrinks: 4000 x 1000 with a limit of 2000 gives 0.5, while a document already within
// the limit keeps 1. An empty document also gets 1, which avoids dividing by zero.
double fittingScale(const QSizeF& doc, double limit)
{
    if (doc.width() <= 0 || doc.height() <= 0)
        return 1;
    return std::min({1.0, limit / doc.width(), limit / doc.height()});
}

// Goes by the suffix alone, in any case. "jpeg" is folded into "jpg" so that callers compare one
// spelling, and an empty result means the format is unknown.
QString exportKind(const QString& path)
{
    const QString s = QFileInfo(path).suffix().toLower();
    if (s == u"png" || s == u"bmp" || s == u"svg" || s == u"pdf" || s == u"gnx" || s == u"kdv")
        return s;
    if (s == u"jpg" || s == u"jpeg")
        return QStringLiteral("jpg");
    return {};
}

bool exportChart(Chart& chart, const QString& path, double scale, bool withBackground, QString* error)
{
    RenderOptions o;
    // One flag drives both the background and its picture; the remaining options keep their
    // defaults.
    o.background = o.backgroundPicture = withBackground;
    return exportChart(chart, path, scale, o, error);
}

bool exportChart(Chart& chart, const QString& path, double scale, const RenderOptions& o, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString kind = exportKind(path);
    if (kind.isEmpty())
        return fail(QStringLiteral("unknown picture format: %1").arg(path));
    // These two kinds save the chart itself instead of drawing it, so they return before the
    // geometry and scale checks and ignore scale and options.
    if (kind == u"gnx" || kind == u"kdv")
        return chart.saveFile(path, error);
    if (!geometryFinite(chart))
        return fail(QStringLiteral("the chart's geometry is not finite"));
    if (!std::isfinite(scale) || scale <= 0)
        return fail(QStringLiteral("invalid scale"));
    const bool withBackground = o.background;
    const QRectF src = chart.docRect();
    // Whole pixels, at least one a side: 100.4 units at scale 2 become 201.
    const QSizeF out(std::max(1.0, std::round(src.width() * scale)), std::max(1.0, std::round(src.height() * scale)));
    if (kind == u"svg") {
        return print::saveFile(
            path,
            [&](QIODevice& dev) {
                QSvgGenerator g;
                g.setOutputDevice(&dev);
                g.setSize(out.toSize());
                g.setViewBox(QRectF(QPointF(0, 0), out));
                g.setTitle(QStringLiteral("Kindrel"));
                g.setResolution(96);
                QPainter p;
                if (!p.begin(&g))
                    return false;
                chart.renderChart(&p, QRectF(QPointF(0, 0), out), src, o);
                return p.end();
            },
            error);
    }
    if (kind == u"pdf") {
        return print::savePdf(
            path,
            [&](QPdfWriter& w) {
                w.setResolution(96);
                // viewers read pages up to 200 inches a side
                const double seite = std::min(1.0, 14400.0 / std::max(out.width(), out.height()));
                w.setPageSize(QPageSize(out * seite, QPageSize::Point, QString(), QPageSize::ExactMatch));
                w.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter p;
                if (!p.begin(&w))
                    return false;
                // The target is read back from the page layout, so the drawing follows the page
                // size after any reduction by seite. An output of 28800 x 7200 gives seite 0.5 and
                // a page of 14400 x 3600 points.
                const QRect page = w.pageLayout().paintRectPixels(96);
                chart.renderChart(&p, QRectF(page), src, o);
                return p.end();
            },
            error);
    }
    QImage img(out.toSize(), kind == u"png" ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (img.isNull())
        return fail(QStringLiteral("picture too large"));
    // Only PNG gets an alpha channel here. The other formats start out white even when no
    // background is wanted.
    img.fill(withBackground || kind != u"png" ? QColor(Qt::white) : QColor(Qt::transparent));
    {
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        chart.renderChart(&p, QRectF(QPointF(0, 0), out), src, o);
    }
    const QByteArray format = kind.toUpper().toLatin1();
    return print::saveFile(
        path, [&](QIODevice& dev) { return img.save(&dev, format.constData()); }, error);
}

// Any other choice gives an empty format, for which printChart() draws no header and reserves no
// height.
QString headerFormat(int choice)
{
    switch (choice) {
    case 1: return QStringLiteral("%D");
    case 2: return QStringLiteral("%D    %P %C");
    case 3: return QStringLiteral("%D    %P %C / %N");
    case 4: return QStringLiteral("%D    %P %C / %N     [%X:%Y]");
    default: return {};
    }
}

// Replaces the % codes in one pass, in either case, and inserted text is not scanned again. With
// "Plan", "Page", page 2 of 6, the format "%D %P %C / %N" becomes "Plan Page 2 / 6". A lone % at
// the end stays as it is.
QString expandHeader(const QString& format, const QString& docName, const QString& pageLabel, int page, int pages, int column,
                     int row)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const QChar c = format[++i].toUpper();
        if (c == u'D')
            out += docName;
        else if (c == u'P')
            out += pageLabel;
        else if (c == u'C')
            out += QString::number(page);
        else if (c == u'N')
            out += QString::number(pages);
        else if (c == u'X')
            out += QString::number(column);
        else if (c == u'Y')
            out += QString::number(row);
        else {
            // An unknown code is put back as it was typed, not in upper case.
            out += u'%';
            out += format[i];
        }
    }
    return out;
}

// The header takes its height from every page. A page of 700 x 1000 with a header of 20 leaves
// cells of 700 x 980, so a document of 1500 x 980 needs 3 columns and 1 row.
PageGrid pageGrid(const QSizeF& doc, const QSizeF& pageUnits, double headerUnits)
{
    PageGrid g;
    g.cell = QSizeF(std::max(1.0, pageUnits.width()), std::max(1.0, pageUnits.height() - headerUnits));
    // The small subtraction keeps a rounding error from adding an empty page: 2.0000000001 cells
    // still count as 2.
    g.columns = std::max(1, int(std::ceil(doc.width() / g.cell.width() - 1e-9)));
    g.rows = std::max(1, int(std::ceil(doc.height() / g.cell.height() - 1e-9)));
    return g;
}

QRectF printedArea(const Chart& chart, const PrintSettings& s)
{
    const QRectF doc = chart.docRect();
    if (s.onePage)
        return doc;
    // the empty margins of the document are left out
    const QRectF items = chart.itemsRect().adjusted(-10, -10, 10, 10).intersected(doc);
    return items.isEmpty() ? doc : items;
}

bool printChart(Chart& chart, QPagedPaintDevice& device, const PrintSettings& s)
{
    if (!geometryFinite(chart))
        return false;
    QPainter p;
    if (!p.begin(&device))
        return false;
    // device pixels per unit (1/96 inch), from the device's own size in millimetres
    const double mm = device.widthMM();
    // A device 12000 pixels and 254 mm wide spans 10 inches or 960 units, so k is 12.5. Without a
    // size in millimetres the logical DPI is used.
    const double k = mm > 0 ? device.width() / (mm / 25.4 * 96.0) : device.logicalDpiX() / 96.0;
    const QSizeF area(device.width() / k, device.height() / k);
    QFont headerFont(QStringLiteral("Liberation Sans"));
    headerFont.setPixelSize(12);
    const double headerH = s.header.isEmpty() ? 0 : QFontMetricsF(headerFont).height() * 1.6;
    const QRectF doc = printedArea(chart, s);
    const PageGrid g = s.onePage ? PageGrid{1, 1, doc.size()} : pageGrid(doc.size(), area, headerH);
    // Unlike fittingScale() this may also enlarge: a document of 350 x 250 on an area of 700 x
    // 1000 without a header is doubled.
    const double fill = s.onePage ? std::min(area.width() / doc.width(), (area.height() - headerH) / doc.height()) : 1.0;
    const int pages = g.columns * g.rows;
    int page = 0;
    for (int row = 1; row <= g.rows; ++row) {
        for (int col = 1; col <= g.columns; ++col) {
            // begin() has already opened the first page, so newPage() is called from the second
            // on. The increment also makes page count from 1, as the header shows it.
            if (page++ > 0 && !device.newPage())
                return false;
            // Paired with restore() below, so that the scaling by k starts afresh on each page
            // instead of multiplying.
            p.save();
            p.scale(k, k);
            if (!s.header.isEmpty()) {
                p.setFont(headerFont);
                p.setPen(Qt::black);
                p.drawText(QRectF(0, 0, area.width(), headerH), Qt::AlignLeft | Qt::AlignVCenter,
                           expandHeader(s.header, s.docName, s.pageLabel, page, pages, col, row));
            }
            const QRectF src(doc.left() + (col - 1) * g.cell.width(), doc.top() + (row - 1) * g.cell.height(), g.cell.width(),
                             g.cell.height());
            // Cells in the last column or row may reach past the document. Clipping them here,
            // with the target sized from the clipped part, keeps the scale the same on every page.
            const QRectF part = src.intersected(doc);
            const QSizeF size = part.size() * fill;
            const double left = s.onePage ? (area.width() - size.width()) / 2 : 0;
            const QRectF ziel(QPointF(left, headerH), size);
            chart.renderChart(&p, ziel, part, s.render);
            if (s.frame) {
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::NoBrush);
                // Half a unit inwards keeps the one-unit pen inside the target.
                p.drawRect(ziel.adjusted(0.5, 0.5, -0.5, -0.5));
            }
            p.restore();
        }
    }
    return p.end();
}

bool printChartPdf(Chart& chart, const QString& path, const PrintSettings& s, QString* error)
{
    return print::savePdf(
        path,
        [&](QPdfWriter& w) {
            // Resolution and margins are set first because printChart() derives its scale and page
            // grid from the device's measurements.
            w.setResolution(1200);
            w.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            return printChart(chart, w, s);
        },
        error);
}

}  // namespace fc
