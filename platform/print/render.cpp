/*
 * Paints a paginated document through QPainter, in twips from the paper corner. writePdf hands
 * renderPages to savePdf as a callback; renderPages scales the device from twips to dots and calls
 * paintPage for each page in turn. paintPage draws header, footer and page rules, then walks the
 * page's fragments, sending table rows through tableRow to cell and drawing bodies and pictures
 * itself. Nothing is measured for page breaks here: positions, row heights and covered cells come
 * from the Layout, whose block and row numbers index the Document, so both must belong together
 * and outlive the Renderer.
 */
#include "print/render.h"
#include "print/savefile.h"

#include "rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <QTextDocument>

#include <cmath>

namespace print {

namespace {

constexpr double RuleWidth = 15.0;  // one pixel

// `at` and `clip` are page coordinates. After the translation the painter works in the document's
// own coordinates, so the clip is shifted back by `at`: a clip top of 1440 with the document at
// 440 becomes 1000, and the part above it stays hidden. IntersectClip keeps a clip the caller has
// already set. The palette colour reaches only text that has no colour of its own.
void drawDocument(QPainter& p, QTextDocument* d, const QPointF& at, const QRectF& clip, const QColor& text)
{
    p.save();
    p.translate(at);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, text);
    ctx.clip = clip.translated(-at);
    p.setClipRect(ctx.clip, Qt::IntersectClip);
    d->documentLayout()->draw(&p, ctx);
    p.restore();
}

// Content larger than the box gets a negative remainder when centred and overhangs both sides
// equally: 500 high in a box of 300 starts 100 above its top.
QPointF aligned(const QSizeF& s, const QRectF& box, int code)
{
    double x = box.left();
    const Qt::Alignment h = horizontal(code);
    if (h & Qt::AlignRight)
        x = box.right() - s.width();
    else if (h & (Qt::AlignHCenter | Qt::AlignJustify))
        x = box.left() + (box.width() - s.width()) / 2;
    double y = box.top();
    const Qt::Alignment v = vertical(code);
    if (v & Qt::AlignVCenter)
        y = box.top() + (box.height() - s.height()) / 2;
    else if (v & Qt::AlignBottom)
        y = box.bottom() - s.height();
    return {x, y};
}

}  // namespace

void Renderer::header(QPainter& p, const QString& kopf, const QRect& area, int page) const
{
    if (kopf.isEmpty() || area.height() <= 0)
        return;
    const QColor colour = bgrColor(doc_.headerFont.color);
    if (rtf::isRtf(kopf)) {
        QString s = kopf;
        // The page number goes in before the RTF is parsed, at every place the mark occurs; `page`
        // counts from 1.
        s.replace(QLatin1String("%d"), QString::number(page));
        RichBody b{s, doc_.headerFont, 0, {}, -1};
        drawDocument(p, b.document(area.width()), area.topLeft(), QRectF(area), colour);
        return;
    }
    const HeaderParts parts = headerParts(kopf, page);
    p.setPen(colour);
    const std::pair<const QString*, Qt::Alignment> list[] = {
        {&parts.left, Qt::AlignLeft}, {&parts.centre, Qt::AlignHCenter}, {&parts.right, Qt::AlignRight}};
    for (const auto& [text, align] : list)
        if (!text->isEmpty()) {
            // Each part is laid out over the full width of the area and drawn from the same
            // corner; the alignment alone keeps them apart, so long parts can run into each other.
            PlainText t = layoutPlain(*text, doc_.headerFont, align, area.width());
            t.layout->draw(&p, area.topLeft());
        }
}

void Renderer::cell(QPainter& p, const Table& t, int row, int col, const QRectF& r, const QRectF& clip, bool whole) const
{
    const Cell& c = t.rows[row].cells[col];
    const bool back = c.backColor != White && c.backColor >= 0;
    // A cell that draws nothing writes nothing into the page.
    if (!back && c.picture.isNull() && c.text.isEmpty() && t.border == 0)
        return;
    // Padding is taken off left and right only; vertically the box is the whole cell.
    const QRectF box = r.adjusted(CellPadding, 0, -CellPadding, 0);
    const QColor colour = bgrColor(c.font.color);
    QSizeF picture;
    if (!c.picture.isNull())
        picture = Paginator::pictureSize(c.picture, box.width(), r.height());
    PlainText pt;
    QTextDocument* rich = nullptr;
    double content = 0;
    if (c.isRich()) {
        rich = c.richDocument();
        // A column narrower than both paddings (90 twips) gives a negative box width, and
        // QTextDocument reads a text width of -1 as no limit; at least 1 keeps the lines wrapping.
        rich->setTextWidth(std::max(1.0, box.width()));
        content = rich->size().height();
    } else if (!c.text.isEmpty()) {
        pt = layoutPlain(c.text, c.font, horizontal(c.align), box.width());
        content = pt.height;
    }
    // A cell of its row's height whose content fits inside it needs no clip (a clip costs the PDF a
    // new graphics state); a cell of a row cut by the page, spanning rows, with rules, a picture or
    // content wider or taller than the cell is clipped to its part. Rich text clips itself to the
    // cell.
    const bool inside = whole && t.border == 0 && c.picture.isNull() && content <= r.height() &&
                        (!pt.layout || pt.layout->maximumWidth() <= box.width());
    if (!inside) {
        p.save();
        p.setClipRect(clip, Qt::IntersectClip);
    }
    if (back)
        p.fillRect(r, bgrColor(c.backColor));
    if (!c.picture.isNull())
        p.drawImage(QRectF(aligned(picture, box, c.pictureAlign), picture), c.picture);
    if (rich) {
        // Only y is used from here: the lines are already aligned within the full box width, so
        // the text starts at the box's left edge.
        const QPointF at = aligned(QSizeF(box.width(), content), box, c.align & ~3);
        drawDocument(p, rich, QPointF(box.left(), at.y()), r, colour);
    } else if (pt.layout) {
        const QPointF at = aligned(QSizeF(box.width(), pt.height), box, c.align & ~3);
        p.setPen(colour);
        pt.layout->draw(&p, QPointF(box.left(), at.y()));
    }
    // Drawn last, so that neither fill nor picture covers the rule. The rectangle is the whole
    // cell, so a row cut by the page gets no line at the cut: that edge lies outside the clip.
    if (t.border != 0) {
        p.setPen(QPen(Qt::black, RuleWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    if (!inside)
        p.restore();
}

void Renderer::tableRow(QPainter& p, const Table& t, int block, const Fragment& f) const
{
    const auto& heights = lay_.rowHeights[block];
    const auto& cov = lay_.covered[block];
    // Top of the whole row, which for a continued row lies above its visible part: f.y 1440 with
    // offset 1000 gives 440.
    const double rowTop = f.y - f.offset;
    const int n = static_cast<int>(t.rows.size());
    double x = lay_.body.left();
    for (int c = 0; c < t.columns(); ++c) {
        const double colWidth = t.widths[c];
        if (!coveredCell(cov, f.row, c)) {
            const Cell& owner = t.rows[f.row].cells[c];
            // A span reaching past the table's end is cut: rowSpan 5 in row 8 of 10 (counted from
            // 0) counts as 2.
            const int rs = std::clamp(owner.rowSpan, 1, n - f.row);
            double h = 0;
            for (int r = f.row; r < f.row + rs; ++r)
                h += heights[r];
            // A cell spanning rows reaches into the rows below on this page.
            const double clipBottom = rs > 1 ? lay_.body.bottom() + 1.0 : f.y + f.height;
            const int w = cellWidth(t, c, owner.colSpan);
            // Half the pen's width falls outside the cell, so the clip is a rule wider at either
            // side.
            const QRectF clip(x - RuleWidth, f.y, w + 2 * RuleWidth, clipBottom - f.y);
            cell(p, t, f.row, c, QRectF(x, rowTop, w, h), clip, rs == 1 && f.offset == 0 && f.height >= h);
        }
        // Advances by the single column even after a spanning cell, since the covered columns are
        // still stepped through.
        x += colWidth;
    }
}

void Renderer::paintPage(QPainter& p, int index) const
{
    if (index < 0 || index >= lay_.pageCount())
        return;
    p.save();
    const int section = lay_.pages[size_t(index)].section;
    header(p, doc_.headerOf(section), lay_.headerArea, index + 1);
    header(p, doc_.footerOf(section), lay_.footerArea, index + 1);
    p.setPen(QPen(Qt::black, RuleWidth));
    // Left plus width, because QRect::right() is one less than the true edge.
    const int l = lay_.body.left(), r = lay_.body.left() + lay_.body.width();
    // 2 draws the upper rule, 1 the lower, 3 both, each 60 twips off the body, half of HeaderGap.
    if (doc_.pageBorder == 2 || doc_.pageBorder == 3) {
        const double y = lay_.body.top() - HeaderGap / 2.0;
        p.drawLine(QPointF(l, y), QPointF(r, y));
    }
    if (doc_.pageBorder == 1 || doc_.pageBorder == 3) {
        const double y = lay_.body.top() + lay_.body.height() + HeaderGap / 2.0;
        p.drawLine(QPointF(l, y), QPointF(r, y));
    }
    for (const Fragment& f : lay_.pages[index].items) {
        const Block& b = doc_.blocks[f.block];
        switch (f.kind) {
        case Fragment::TableRow: {
            const Table& t = std::get<Table>(b);
            tableRow(p, t, f.block, f);
            // A table is packed again once its last row is painted.
            if (f.row + 1 >= static_cast<int>(t.rows.size()))
                t.rows.release();
            break;
        }
        case Fragment::Body: {
            const RichBody& body = std::get<RichBody>(b);
            QTextDocument* d = body.document(lay_.body.width());
            drawDocument(p, d, QPointF(lay_.body.left(), f.y - f.offset),
                         QRectF(lay_.body.left(), f.y, lay_.body.width(), f.height), bgrColor(body.font.color));
            break;
        }
        case Fragment::Picture: {
            // Placed by its own rectangle in page coordinates; the fragment's y, offset and height
            // play no part.
            const PlacedPicture& pic = std::get<PlacedPicture>(b);
            if (!pic.image.isNull())
                p.drawImage(QRectF(pic.rect), pic.image);
            break;
        }
        }
    }
    p.restore();
}

// Twips become points, 11906 wide giving 595.3; FuzzyMatch takes a size that is slightly off a
// standard one as that standard size. QPageLayout swaps width and height itself for Landscape.
QPageLayout pageLayout(const PageSetup& page)
{
    const QPageSize size(QSizeF(page.paperWidth / double(TwipsPerPoint), page.paperHeight / double(TwipsPerPoint)),
                         QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

bool renderPages(const Document& doc, const Layout& lay, QPagedPaintDevice& dev, int dpi)
{
    QPainter p;
    if (!p.begin(&dev))
        return false;
    p.setRenderHint(QPainter::Antialiasing, false);
    Renderer r(doc, lay);
    // Device dots per twip: 1200 dpi over 1440 gives 0.833.
    const double scale = dpi / double(TwipsPerInch);
    for (int i = 0; i < lay.pageCount(); ++i) {
        // The device starts on its first page, so a new one is asked for only from the second on.
        if (i > 0 && !dev.newPage())
            break;
        // Saved and restored around each page, or the scale would multiply from page to page.
        p.save();
        p.scale(scale, scale);
        r.paintPage(p, i);
        p.restore();
    }
    return p.end();
}

bool writePdf(const Document& doc, const Layout& lay, const QString& path, QString* error)
{
    return savePdf(
        path,
        [&](QPdfWriter& w) {
            // Resolution and layout must be set before the painter begins, as the first page takes
            // them from there; the resolution is then read back so that the scale matches the
            // writer.
            w.setResolution(1200);
            w.setPageLayout(pageLayout(doc.page));
            return renderPages(doc, lay, w, w.resolution());
        },
        error);
}

}  // namespace print
