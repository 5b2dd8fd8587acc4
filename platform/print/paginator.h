// Pagination of a print document: row heights from the content at the column widths, rows kept
// together as the flags ask, rows split across pages where allowed (or where a row is taller
// than a page), header and footer areas inside the margins.
#pragma once

#include "print/document.h"

#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace print {

// Space between the cell border and its content, twips.
constexpr int CellPadding = 45;
// Space between the header (footer) area and the body, twips.
constexpr int HeaderGap = 120;

// One piece of content on a page. A row or body may be split over pages: `offset` is where the
// visible part starts inside it, `height` how much of it this page shows.
struct Fragment {
    enum Kind { TableRow, Body, Picture };
    Kind kind = TableRow;
    int block = 0;
    int row = 0;
    int y = 0;  // page coordinate of the visible part's top
    int offset = 0;
    int height = 0;
};

struct Page {
    std::vector<Fragment> items;
    int section = -1;  // whose header and footer the page carries (Document::headerOf)
};

struct Layout {
    std::vector<Page> pages;
    // Per block: the row heights of a table (empty for other blocks).
    std::vector<std::vector<int>> rowHeights;
    // Per block: for each cell of a table, whether it lies under another cell's span; a row
    // without such cells has an empty list, a table without them none (coveredCell reads it).
    std::vector<std::vector<std::vector<char>>> covered;
    QRect body;        // the area the flow fills on every page
    QRect headerArea;  // the tallest header of the document; empty height when there is none
    QRect footerArea;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Whether a cell of a table lies under another cell's span (one block's list of Layout::covered).
inline bool coveredCell(const std::vector<std::vector<char>>& covered, int row, int col)
{
    if (row < 0 || size_t(row) >= covered.size())
        return false;
    const std::vector<char>& r = covered[size_t(row)];
    return col >= 0 && col < static_cast<int>(r.size()) && r[size_t(col)] != 0;
}

// Laid-out plain text of one cell or header part, coordinates relative to the text's top left.
struct PlainText {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};
PlainText layoutPlain(const QString& text, const Font& font, Qt::Alignment h, double width);

// The width of a cell including its column span (clipped to the table).
int cellWidth(const Table& t, int col, int span);

class Paginator {
public:
    static Layout paginate(const Document& doc);

    // Content height of a cell laid out at its width (text or picture, with padding).
    static int contentHeight(const Table& t, int row, int col);
    // Picture size inside a box: the picture's own size (15 twips a pixel), shrunk to fit.
    static QSizeF pictureSize(const QImage& img, double maxWidth, double maxHeight);
};

}  // namespace print
