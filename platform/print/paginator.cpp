#include "print/paginator.h"

#include "rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace print {

namespace {

using Boxes = std::vector<std::pair<double, double>>;

double lineHeight(const Font& f)
{
    static Font last;
    static double h = -1;
    if (h < 0 || !(last == f)) {
        last = f;
        h = QFontMetricsF(qfont(f)).height();
    }
    return h;
}

// The height of plain text that fits on one line at a width, told from its characters' advances
// without laying it out; 0 where that cannot be told (then the text is laid out). A character is
// taken only from a set the font holds itself (no fallback font, whose ascent could make the line
// taller), and the sum of the advances leaves room for what shaping adds (kerning): a text near the
// width is laid out.
class OneLine {
public:
    double height(const QString& text, const Font& font, double width)
    {
        Metrics& m = metrics(font);
        if (text.size() * m.narrowest > width)
            return 0;
        double sum = 0;
        for (const QChar ch : text) {
            const int i = slot(ch.unicode());
            if (i < 0)
                return 0;
            float& a = m.advance[size_t(i)];
            if (a == Unknown)
                a = m.raw.supportsCharacter(ch) ? float(m.fm.horizontalAdvance(ch)) : NotInFont;
            if (a == NotInFont)
                return 0;
            sum += a;
        }
        return sum * 1.02 + 2 * m.em <= width ? m.line : 0;
    }

private:
    static constexpr float Unknown = -1, NotInFont = -2;
    static constexpr int Slots = 0x180 - 0x20 + 16;

    // Printable Latin, Latin-1 and Latin Extended-A, and some punctuation; -1 for the others.
    static int slot(char16_t c)
    {
        if (c >= 0x20 && c < 0x7F)
            return c - 0x20;
        if (c >= 0xA0 && c < 0x180 && c != 0xAD)
            return c - 0x20;
        static constexpr char16_t more[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D,
                                            0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x20AC};
        for (size_t k = 0; k < std::size(more); ++k)
            if (more[k] == c)
                return 0x180 - 0x20 + int(k);
        return -1;
    }

    struct Metrics {
        Font font;
        QFontMetricsF fm;
        QRawFont raw;     // the font the text's script is drawn with, without fallbacks
        double line = 0;  // the height of a line of text in the font alone
        double em = 0;
        double narrowest = 0;  // every character of the set is wider
        std::array<float, Slots> advance;
    };

    Metrics& metrics(const Font& f)
    {
        for (Metrics& m : fonts_)
            if (m.font == f)
                return m;
        // Room for every font of a report's elements (a data sheet has more than ten): a report
        // that cycles through more fonts than are kept would measure each anew.
        if (fonts_.size() >= 32)
            fonts_.erase(fonts_.begin());
        const QFont q = qfont(f);
        Metrics& m = fonts_.emplace_back(Metrics{f, QFontMetricsF(q), QRawFont::fromFont(q), 0, 0, 0, {}});
        m.advance.fill(Unknown);
        m.line = layoutPlain(QStringLiteral("x"), f, Qt::AlignLeft, 1e9).height;
        m.em = q.pixelSize();
        m.narrowest = m.fm.horizontalAdvance(QLatin1Char(' ')) * 0.5;
        return m;
    }

    std::vector<Metrics> fonts_;
};

// Plain text's height at a width: the one-line height where the characters tell it, else laid out.
double plainHeight(const QString& text, const Font& font, Qt::Alignment h, double width)
{
    thread_local OneLine oneLine;
    if (const double line = oneLine.height(text, font, std::max(1.0, width)); line > 0)
        return line;
    return layoutPlain(text, font, h, width).height;
}

QString layoutText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return t;
}

// Top and bottom of every text line of a rich document.
void documentLines(QTextDocument* doc, double dy, Boxes& out)
{
    auto* lay = doc->documentLayout();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF br = lay->blockBoundingRect(b);
        QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            out.emplace_back(dy + br.top() + line.y(), dy + br.top() + line.y() + line.height());
        }
    }
}

// Where the content of a row may be cut: the line boxes of every cell, relative to the row top.
Boxes rowLines(const Table& t, int row, int rowHeight, const std::vector<std::vector<char>>& covered)
{
    Boxes out;
    const Row& r = t.rows[row];
    for (int c = 0; c < t.columns(); ++c) {
        if (coveredCell(covered, row, c))
            continue;
        const Cell& cell = r.cells[c];
        const double w = cellWidth(t, c, cell.colSpan) - 2 * CellPadding;
        const double content = Paginator::contentHeight(t, row, c);
        double dy = 0;
        const Qt::Alignment v = vertical(cell.align);
        if (v & Qt::AlignVCenter)
            dy = (rowHeight - content) / 2;
        else if (v & Qt::AlignBottom)
            dy = rowHeight - content;
        if (cell.isRich()) {
            QTextDocument* d = cell.richDocument();
            d->setTextWidth(std::max(1.0, w));
            documentLines(d, dy, out);
        } else if (!cell.text.isEmpty()) {
            PlainText p = layoutPlain(cell.text, cell.font, horizontal(cell.align), w);
            for (int i = 0; i < p.layout->lineCount(); ++i) {
                const QTextLine l = p.layout->lineAt(i);
                out.emplace_back(dy + l.y(), dy + l.y() + l.height());
            }
        }
        if (!cell.picture.isNull()) {
            const QSizeF s = Paginator::pictureSize(cell.picture, w, rowHeight);
            out.emplace_back(0, s.height());
        }
    }
    return out;
}

// The cut at or above `limit` that leaves no line in two parts; `from` when there is none.
int cutAt(const Boxes& lines, int from, int limit)
{
    double c = limit;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [top, bottom] : lines)
            if (top < c - 0.5 && bottom > c + 0.5) {
                c = std::floor(top);
                changed = true;
            }
    }
    return c <= from ? from : static_cast<int>(c);
}

class Placer {
public:
    Placer(const Document& doc, Layout& lay) : doc_(doc), lay_(lay) { newPage(); }

    void run()
    {
        for (int b = 0; b < static_cast<int>(doc_.blocks.size()); ++b) {
            const Block& block = doc_.blocks[b];
            if (const auto* t = std::get_if<Table>(&block)) {
                table(b, *t);
                // Passed: packed again, so that the pagination holds one table's rows at a time.
                if (b + 1 < static_cast<int>(doc_.blocks.size()))
                    t->rows.release();
            } else if (const auto* body = std::get_if<RichBody>(&block))
                richBody(b, *body);
            else if (std::get_if<PlacedPicture>(&block))
                page().items.push_back(Fragment{Fragment::Picture, b, 0, 0, 0, 0});
            else if (std::get_if<PageBreak>(&block))
                newPage();
        }
    }

private:
    Page& page() { return lay_.pages.back(); }
    int top() const { return lay_.body.top(); }
    int bottom() const { return lay_.body.top() + lay_.body.height(); }
    int room() const { return bottom() - y_; }
    bool atTop() const { return y_ <= top(); }

    void newPage()
    {
        // A page's list is done: held at its size (thousands of pages otherwise keep the spare
        // room of each list's last growth).
        if (!lay_.pages.empty())
            lay_.pages.back().items.shrink_to_fit();
        lay_.pages.emplace_back();
        y_ = top();
    }

    void place(Fragment::Kind kind, int b, int row, int offset, int height)
    {
        page().items.push_back(Fragment{kind, b, row, y_, offset, height});
        y_ += height;
    }

    // Places content of the given height, split at line boundaries where it does not fit.
    void flow(Fragment::Kind kind, int b, int row, int height, const std::function<Boxes()>& lines)
    {
        int offset = 0;
        Boxes boxes;
        bool haveBoxes = false;
        while (offset < height) {
            const int rest = height - offset;
            if (rest <= room()) {
                place(kind, b, row, offset, rest);
                return;
            }
            if (room() <= 0) {
                newPage();
                continue;
            }
            if (!haveBoxes) {
                boxes = lines();
                haveBoxes = true;
            }
            int cut = cutAt(boxes, offset, offset + room());
            if (cut <= offset) {
                if (!atTop()) {
                    newPage();
                    continue;
                }
                cut = offset + room();  // a line taller than the page: cut it
            }
            place(kind, b, row, offset, cut - offset);
            offset = cut;
            newPage();
        }
    }

    void table(int b, const Table& t)
    {
        const int n = static_cast<int>(t.rows.size());
        const int cols = t.columns();
        // One pass over the rows (a long table unpacks each chunk of rows once): which cells lie
        // under a span, the row heights from the cells that span one row, the flags the placing
        // needs, and the cells that span rows, whose heights are settled once all rows are known.
        // Rows are listed only once a cell lies under a span: most tables have none.
        auto& cov = lay_.covered[b];
        cov.clear();
        auto& heights = lay_.rowHeights[b];
        heights.assign(n, 0);
        std::vector<char> joinNext(n, 0), breakBefore(n, 0), mayBreak(n, 0);
        struct Spanning {
            int row, rows, need;
        };
        std::vector<Spanning> spanning;
        auto mark = [&cov, cols, n](int r, int c) {
            if (cov.empty())
                cov.assign(n, {});
            if (cov[r].empty())
                cov[r].assign(cols, 0);
            cov[r][c] = 1;
        };
        for (int r = 0; r < n; ++r) {
            const Row& row = t.rows[r];
            const int have = std::min(cols, static_cast<int>(row.cells.size()));
            for (int c = 0; c < have; ++c) {
                if (coveredCell(cov, r, c))
                    continue;
                const Cell& cell = row.cells[c];
                const int cs = std::clamp(cell.colSpan, 1, cols - c);
                const int rs = std::clamp(cell.rowSpan, 1, n - r);
                for (int rr = r; rr < r + rs; ++rr)
                    for (int cc = c; cc < c + cs; ++cc)
                        if (rr != r || cc != c)
                            mark(rr, cc);
            }
            int h = std::max(0, row.height);
            for (int c = 0; c < cols; ++c) {
                if (coveredCell(cov, r, c))
                    continue;
                const int rs = std::clamp(row.cells[c].rowSpan, 1, n - r);
                if (rs == 1)
                    h = std::max(h, Paginator::contentHeight(t, r, c));
                else
                    spanning.push_back(Spanning{r, rs, Paginator::contentHeight(t, r, c)});
            }
            heights[r] = h;
            bool title = row.title;
            for (const Cell& c : row.cells)
                title = title || c.title;
            if (r + 1 < n && (row.keepWithNext || title))
                joinNext[r] = 1;
            breakBefore[r] = row.pageBreakBefore;
            mayBreak[r] = row.mayBreak;
        }
        // A cell spanning rows makes the last of them taller when its content needs it.
        for (const Spanning& sp : spanning) {
            int sum = 0;
            for (int rr = sp.row; rr < sp.row + sp.rows; ++rr)
                sum += heights[rr];
            if (sp.need > sum)
                heights[sp.row + sp.rows - 1] += sp.need - sum;
            for (int rr = sp.row; rr < sp.row + sp.rows - 1; ++rr)
                joinNext[rr] = 1;
        }

        for (const KeepBlock& k : t.keepTogether) {
            if (n == 0)
                break;
            const int a = std::clamp(k.first, 0, n - 1);
            const int z = std::clamp(k.last, 0, n - 1);
            for (int r = a; r < z; ++r)
                joinNext[r] = 1;
        }

        auto rowFlow = [&](int r) {
            flow(Fragment::TableRow, b, r, heights[r], [&t, r, &heights, &cov] { return rowLines(t, r, heights[r], cov); });
        };

        int r = 0;
        while (r < n) {
            int e = r;
            while (e + 1 < n && joinNext[e])
                ++e;
            if (breakBefore[r] && !atTop())
                newPage();
            long long total = 0;
            for (int k = r; k <= e; ++k)
                total += heights[k];
            const int bodyHeight = lay_.body.height();
            if (total <= room()) {
                for (int k = r; k <= e; ++k)
                    place(Fragment::TableRow, b, k, 0, heights[k]);
            } else if (e == r && mayBreak[r]) {
                rowFlow(r);
            } else if (total <= bodyHeight && !atTop()) {
                newPage();
                for (int k = r; k <= e; ++k)
                    place(Fragment::TableRow, b, k, 0, heights[k]);
            } else {
                // The group is taller than a page: row by row, splitting only where allowed.
                for (int k = r; k <= e; ++k) {
                    if (k > r && breakBefore[k] && !atTop())
                        newPage();
                    if (heights[k] <= room())
                        place(Fragment::TableRow, b, k, 0, heights[k]);
                    else if (mayBreak[k] || heights[k] > bodyHeight)
                        rowFlow(k);
                    else {
                        newPage();
                        place(Fragment::TableRow, b, k, 0, heights[k]);
                    }
                }
            }
            r = e + 1;
        }
    }

    void richBody(int b, const RichBody& body)
    {
        QTextDocument* d = body.document(lay_.body.width());
        const int h = static_cast<int>(std::ceil(d->size().height()));
        flow(Fragment::Body, b, 0, h, [d] {
            Boxes out;
            documentLines(d, 0, out);
            return out;
        });
    }

    const Document& doc_;
    Layout& lay_;
    int y_ = 0;
};

// `parts` keeps the height of each part laid out so far in this font and width (a document of a
// section per record repeats most of its header and footer parts).
int headerHeight(const QString& kopf, const Font& font, int width, QHash<QString, double>& parts)
{
    if (kopf.isEmpty())
        return 0;
    if (rtf::isRtf(kopf)) {
        RichBody b{kopf, font, 0, {}, -1};
        return static_cast<int>(std::ceil(b.document(width)->size().height()));
    }
    const HeaderParts p = headerParts(kopf, 1);
    if (p.left.trimmed().isEmpty() && p.centre.trimmed().isEmpty() && p.right.trimmed().isEmpty())
        return 0;
    double h = 0;
    for (const QString& s : {p.left, p.centre, p.right}) {
        if (s.isEmpty())
            continue;
        auto it = parts.constFind(s);
        if (it == parts.constEnd())
            it = parts.insert(s, layoutPlain(s, font, Qt::AlignLeft, width).height);
        h = std::max(h, *it);
    }
    return static_cast<int>(std::ceil(h));
}

}  // namespace

PlainText layoutPlain(const QString& text, const Font& font, Qt::Alignment h, double width)
{
    PlainText p;
    p.layout = std::make_unique<QTextLayout>(layoutText(text), qfont(font));
    QTextOption o(h);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.layout->setTextOption(o);
    // The glyphs stay for drawing (else drawing shapes the text again).
    p.layout->setCacheEnabled(true);
    p.layout->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = p.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    p.layout->endLayout();
    p.height = y;
    return p;
}

int cellWidth(const Table& t, int col, int span)
{
    int w = 0;
    for (int c = col; c < col + std::max(1, span) && c < t.columns(); ++c)
        w += t.widths[c];
    return w;
}

QSizeF Paginator::pictureSize(const QImage& img, double maxWidth, double maxHeight)
{
    if (img.isNull())
        return {};
    QSizeF s(img.width() * TwipsPerPixel, img.height() * TwipsPerPixel);
    if (maxWidth > 0 && s.width() > maxWidth)
        s = QSizeF(maxWidth, s.height() * maxWidth / s.width());
    if (maxHeight > 0 && s.height() > maxHeight)
        s = QSizeF(s.width() * maxHeight / s.height(), maxHeight);
    return s;
}

int Paginator::contentHeight(const Table& t, int row, int col)
{
    const Cell& cell = t.rows[row].cells[col];
    const double w = cellWidth(t, col, cell.colSpan) - 2 * CellPadding;
    double h = 0;
    if (cell.isRich()) {
        QTextDocument* d = cell.richDocument();
        d->setTextWidth(std::max(1.0, w));
        h = d->size().height();
    } else if (!cell.text.isEmpty()) {
        h = plainHeight(cell.text, cell.font, horizontal(cell.align), w);
    } else if (cell.picture.isNull()) {
        h = lineHeight(cell.font);
    }
    if (!cell.picture.isNull())
        h = std::max(h, pictureSize(cell.picture, w, 0).height());
    return static_cast<int>(std::ceil(h));
}

Layout Paginator::paginate(const Document& doc)
{
    Layout lay;
    lay.rowHeights.resize(doc.blocks.size());
    lay.covered.resize(doc.blocks.size());
    const QRect p = doc.page.printable();
    // Every page has the same body: the areas take the tallest header and footer in use.
    int hh = 0, fh = 0;
    QHash<QString, double> teile;
    if (doc.sections.empty() || doc.sectionAt(0, 0) < 0) {
        hh = headerHeight(doc.header, doc.headerFont, p.width(), teile);
        fh = headerHeight(doc.footer, doc.headerFont, p.width(), teile);
    }
    for (const Section& s : doc.sections) {
        hh = std::max(hh, headerHeight(s.header, doc.headerFont, p.width(), teile));
        fh = std::max(fh, headerHeight(s.footer, doc.headerFont, p.width(), teile));
    }
    const bool ruleTop = doc.pageBorder == 2 || doc.pageBorder == 3;
    const bool ruleBottom = doc.pageBorder == 1 || doc.pageBorder == 3;
    lay.headerArea = QRect(p.left(), p.top(), p.width(), hh);
    lay.footerArea = QRect(p.left(), p.top() + p.height() - fh, p.width(), fh);
    const int top = p.top() + hh + (hh > 0 || ruleTop ? HeaderGap : 0);
    const int bottom = p.top() + p.height() - fh - (fh > 0 || ruleBottom ? HeaderGap : 0);
    // A page always keeps room for content, however large the margins and header.
    lay.body = QRect(p.left(), top, p.width(), std::max(TwipsPerInch / 4, bottom - top));
    Placer placer(doc, lay);
    placer.run();
    lay.pages.back().items.shrink_to_fit();
    lay.pages.shrink_to_fit();
    // A page carries the section of its first content; an empty page that of the page before.
    int running = doc.sectionAt(0, 0);
    for (Page& page : lay.pages) {
        if (!page.items.empty())
            running = doc.sectionAt(page.items.front().block, page.items.front().row);
        page.section = running;
    }
    return lay;
}

}  // namespace print
