/*
 * Builds a print document call by call and passes it to pagination, printing or an export writer.
 * startDoc() empties it, later calls append text, tables, pictures and page breaks to doc_.blocks,
 * and endDoc() closes it and writes the file for HTML or RTF. table_ is the index of the open
 * table and lastTable_ that of the latest one, so cells stay reachable after endTable(). A page
 * break asked for inside a table waits in pendingBreak_ until rows are added or the table ends.
 * layout() paginates when layout_ is empty, and methods that alter the document call changed().
 */
#include "print/control.h"

#include "print/export.h"
#include "print/render.h"

namespace print {

Control::Control() = default;
Control::~Control() = default;

const Layout& Control::layout() const
{
    if (!layout_)
        layout_ = Paginator::paginate(doc_);
    return *layout_;
}

void Control::setPaperSize(int w, int h)
{
    // The smaller number becomes the width whatever the order of the arguments: 297 by 210 is
    // stored as 210 by 297. Both are at least 1.
    doc_.page.paperWidth = std::max(1, std::min(w, h));
    doc_.page.paperHeight = std::max(1, std::max(w, h));
    changed();
}

namespace {

// A section's header or footer as it is kept: the text of the section before when they are the
// same, else a copy without spare room (a document of a section per record keeps thousands).
QString kept(const QString& s, const std::vector<Section>& sections, QString Section::*part)
{
    // The last section is the one being changed, so the one before it is at size() - 2. Returning
    // its QString shares the text instead of holding a second copy.
    if (sections.size() >= 2 && sections[sections.size() - 2].*part == s)
        return sections[sections.size() - 2].*part;
    QString k = s;
    k.squeeze();
    return k;
}

}  // namespace

void Control::setHeader(const QString& s)
{
    // doc_.header is what the next startSection() copies, and the latest section is changed along
    // with it. A header meant for a new section therefore has to be set after startSection(), or
    // the section before gets it too.
    doc_.header = s;
    if (!doc_.sections.empty())
        doc_.sections.back().header = kept(s, doc_.sections, &Section::header);
    changed();
}

void Control::setFooter(const QString& s)
{
    doc_.footer = s;
    if (!doc_.sections.empty())
        doc_.sections.back().footer = kept(s, doc_.sections, &Section::footer);
    changed();
}

void Control::startSection()
{
    // A section starts at a block and a row. Without an open table that is the next block to be
    // appended; inside one it is the table itself and the next row to be added, so with 5 rows
    // present row is 5.
    Section s{static_cast<int>(doc_.blocks.size()), 0, doc_.header, doc_.footer};
    if (const Table* t = table_ >= 0 ? std::get_if<Table>(&doc_.blocks[size_t(table_)]) : nullptr) {
        s.block = table_;
        s.row = static_cast<int>(t->rows.size());
    }
    // Content already there needs a section of its own: if the first call comes after three
    // blocks, {0, 0} is added ahead of {3, 0}.
    if (doc_.sections.empty() && (s.block > 0 || s.row > 0))
        doc_.sections.push_back(Section{0, 0, doc_.header, doc_.footer});
    // Two starts at the same place leave one section, the later, rather than an empty one between
    // them.
    if (!doc_.sections.empty() && doc_.sections.back().block == s.block && doc_.sections.back().row == s.row)
        doc_.sections.back() = s;
    else
        doc_.sections.push_back(s);
    changed();
}

void Control::startDoc()
{
    doc_.clear();
    open_ = true;
    table_ = lastTable_ = -1;
    pendingBreak_ = false;
    error_.clear();
    changed();
}

bool Control::endDoc()
{
    // Has to come before the export, since endTable() turns a break still pending into a block of
    // the document.
    if (table_ >= 0)
        endTable();
    open_ = false;
    changed();
    if (exportFormat_ != int(ExportKind::Html) && exportFormat_ != int(ExportKind::Rtf)) {
        if (const Table* last = tableAt(lastTable_))
            last->rows.release();
        return true;
    }
    // An exported document is written from its rows as they are (packing the last table first
    // would only unpack it again; the next document discards it).
    if (exportFile_.isEmpty()) {
        error_ = QStringLiteral("No export file");
        return false;
    }
    return exportFormat_ == int(ExportKind::Html) ? writeHtml(doc_, exportFile_, &error_) : writeRtf(doc_, exportFile_, &error_);
}

void Control::action(int n)
{
    switch (n) {
    case 4:
        if (table_ >= 0)
            pendingBreak_ = true;
        else
            doc_.blocks.emplace_back(PageBreak{});
        changed();
        break;
    case 12:
        if (printHook)
            printHook(doc_, layout());
        else
            printWithDialog();
        break;
    case 14: {
        // The hook or dialog works on a copy, so a cancelled set-up leaves the document's page as
        // it was.
        PageSetup p = doc_.page;
        const bool ok = pageSetupHook ? pageSetupHook(p) : pageSetupDialog(p);
        if (ok) {
            doc_.page = p;
            changed();
        }
        break;
    }
    default: break;
    }
}

bool Control::printWithDialog()
{
    error_ = QStringLiteral("No printer");
    return false;
}

bool Control::pageSetupDialog(PageSetup&)
{
    error_ = QStringLiteral("No page set-up dialog");
    return false;
}

void Control::startTable(int cols, int rows, const std::vector<int>& widths, int border)
{
    if (table_ >= 0)
        endTable();
    // The table before is done with: its rows are packed (a document of a table per record would
    // otherwise hold every page as rows).
    if (Table* before = tableAt(lastTable_)) {
        before->rows.release();
        before->keepTogether.shrink_to_fit();
    }
    Table t;
    cols = std::max(1, cols);
    t.widths.assign(cols, 0);
    const int rest = doc_.page.printableWidth();
    // A column without a given width gets an equal share of the whole printable width, whatever
    // the given ones take: with 4 columns, 9000 printable and only 1000 given, the others get 2250
    // each.
    for (int c = 0; c < cols; ++c)
        t.widths[c] = c < static_cast<int>(widths.size()) ? std::max(0, widths[c]) : rest / cols;
    t.border = border;
    t.resizeRows(std::max(0, rows), font_);
    doc_.blocks.emplace_back(std::move(t));
    table_ = lastTable_ = static_cast<int>(doc_.blocks.size()) - 1;
    changed();
}

void Control::endTable()
{
    // No row came after the break was asked for, so it becomes a block behind the table.
    if (pendingBreak_) {
        doc_.blocks.emplace_back(PageBreak{});
        pendingBreak_ = false;
    }
    // lastTable_ keeps its value, which lets table() and tableCell() still reach the closed table.
    table_ = -1;
    changed();
}

Table* Control::tableAt(int block)
{
    // Gives null for -1 and for a block that is not a table. The pointer looks into doc_.blocks,
    // so fetch it anew after blocks are added or cleared.
    if (block < 0 || block >= static_cast<int>(doc_.blocks.size()))
        return nullptr;
    return std::get_if<Table>(&doc_.blocks[block]);
}

Table* Control::table()
{
    return tableAt(table_ >= 0 ? table_ : lastTable_);
}

QVariant Control::tableCell(int setting, int row, int col) const
{
    // Rows and columns count from 1 here, while the stored vectors count from 0. Without a table
    // Rows and Cols read as 0 and other settings as an invalid QVariant, as does a row or column
    // out of range.
    const int b = table_ >= 0 ? table_ : lastTable_;
    if (b < 0 || b >= static_cast<int>(doc_.blocks.size()))
        return setting == Rows || setting == Cols ? QVariant(0) : QVariant();
    const Table& t = std::get<Table>(doc_.blocks[b]);
    if (setting == Rows)
        return static_cast<int>(t.rows.size());
    if (setting == Cols)
        return t.columns();
    if (setting == ColWidth)
        return col >= 1 && col <= t.columns() ? QVariant(t.widths[col - 1]) : QVariant();
    if (row < 1 || row > static_cast<int>(t.rows.size()))
        return {};
    const Row& r = t.rows[row - 1];
    switch (setting) {
    case RowHeight: return r.height;
    case KeepWithNext: return r.keepWithNext;
    case MayBreak: return r.mayBreak;
    case PictureRow: return r.pictureRow;
    case PageBreakBefore: return r.pageBreakBefore;
    case KeepTogether: {
        // The stored ranges count from 0 and include both ends: row 5 lies in {2, 4}.
        for (const KeepBlock& k : t.keepTogether)
            if (row - 1 >= k.first && row - 1 <= k.last)
                return true;
        return false;
    }
    default: break;
    }
    // Column 0 asks for the row's own title flag, a column from 1 up for that of the cell.
    if (setting == TitleRow && col == 0)
        return r.title;
    if (col < 1 || col > t.columns())
        return {};
    const Cell& c = r.cells[col - 1];
    switch (setting) {
    case TitleRow: return c.title;
    case RowSpan: return c.rowSpan;
    case ColSpan: return c.colSpan;
    case Text: return c.text;
    case Html: return c.rawHtml;
    case Align: return c.align;
    case BackColor: return c.backColor;
    case ForeColor: return c.font.color;
    case FontName: return c.font.name;
    case FontSize: return c.font.size;
    case FontBold: return c.font.bold;
    case FontItalic: return c.font.italic;
    case FontUnderline: return c.font.underline;
    case FontStrike: return c.font.strike;
    case Picture: return c.picture;
    case PictureAlign: return c.pictureAlign;
    default: return {};
    }
}

void Control::setTableCell(int setting, int row, int col, const QVariant& value)
{
    setTableCell(setting, row, col, row, col, value);
}

// Takes row and column from 0; the caller must have checked the row. Settings of a whole row
// return before the column is looked at, so they work with any column.
void Control::applyCell(Table& t, int setting, int r, int c, const QVariant& v)
{
    Row& row = t.rows[r];
    switch (setting) {
    case RowHeight: row.height = std::max(0, v.toInt()); return;
    case KeepWithNext: row.keepWithNext = v.toBool(); return;
    case MayBreak: row.mayBreak = v.toBool(); return;
    case PictureRow: row.pictureRow = v.toBool(); return;
    case PageBreakBefore: row.pageBreakBefore = v.toBool(); return;
    default: break;
    }
    // Column -1 stands for the row as a whole and is passed only for TitleRow.
    if (setting == TitleRow && c < 0) {
        row.title = v.toBool();
        return;
    }
    // Drops columns beyond the table, which the calling loop does not limit.
    if (c < 0 || c >= static_cast<int>(row.cells.size()))
        return;
    Cell& cell = row.cells[c];
    switch (setting) {
    case TitleRow: cell.title = v.toBool(); break;
    case RowSpan: cell.rowSpan = std::max(1, v.toInt()); break;
    case ColSpan: cell.colSpan = std::max(1, v.toInt()); break;
    case Text: cell.text = v.toString(); break;
    case Html: cell.rawHtml = v.toString(); break;
    case Align: cell.align = std::clamp(v.toInt(), 0, 11); break;
    case BackColor: cell.backColor = v.toLongLong(); break;
    case ForeColor: cell.font.color = v.toLongLong(); break;
    case FontName: cell.font.name = v.toString(); break;
    case FontSize: cell.font.size = v.toDouble(); break;
    case FontBold: cell.font.bold = v.toBool(); break;
    case FontItalic: cell.font.italic = v.toBool(); break;
    case FontUnderline: cell.font.underline = v.toBool(); break;
    case FontStrike: cell.font.strike = v.toBool(); break;
    case Picture: cell.picture = qvariant_cast<QImage>(v); break;
    case PictureAlign: cell.pictureAlign = std::clamp(v.toInt(), 0, 11); break;
    default: return;
    }
    // Every cell setting applied ends here and clears rich_; a setting not known returned above
    // and leaves it alone.
    cell.rich_.reset();
}

void Control::setTableCell(int setting, int row, int col, int row2, int col2, const QVariant& value)
{
    Table* t = table();
    if (!t)
        return;
    changed();
    if (setting == Rows) {
        const int old = static_cast<int>(t->rows.size());
        const int n = std::max(0, value.toInt());
        t->resizeRows(n, font_);
        // old is the index of the first new row: with 10 rows, a pending break and Rows set to 12,
        // the row at index 10 gets the break. When no row is added, the break goes on waiting.
        if (pendingBreak_ && n > old) {
            t->rows[old].pageBreakBefore = true;
            pendingBreak_ = false;
        }
        return;
    }
    if (setting == Cols) {
        const int n = std::max(1, value.toInt());
        // New columns start with width 0, and their cells take the current font in the loop below.
        t->widths.resize(n, 0);
        for (Row& r : t->rows) {
            const int had = static_cast<int>(r.cells.size());
            r.cells.resize(n);
            for (int c = had; c < n; ++c)
                r.cells[c].font = font_;
        }
        return;
    }
    if (setting == ColWidth) {
        for (int c = std::max(1, col); c <= std::max(col, col2) && c <= t->columns(); ++c)
            t->widths[c - 1] = std::max(0, value.toInt());
        return;
    }
    const int n = static_cast<int>(t->rows.size());
    // The two rows may come in either order and are cut to the table: of 10 rows, 20 and 8 give 8
    // to 10. A range wholly outside leaves r1 above r2, and nothing is done.
    const int r1 = std::max(1, std::min(row, row2)), r2 = std::min(n, std::max(row, row2));
    if (setting == KeepTogether) {
        // Rows 3 to 5 are stored as {2, 4}. Since the range was cut to the rows present, the rows
        // have to exist first.
        if (value.toBool() && r1 <= r2)
            t->keepTogether.push_back(KeepBlock{r1 - 1, r2 - 1});
        return;
    }
    // A column of 0 or less means all columns; for TitleRow it sets the row's flag once instead of
    // each cell's.
    const bool allCols = col <= 0;
    const int c1 = allCols ? 1 : std::min(col, std::max(col, col2));
    const int c2 = allCols ? t->columns() : std::max(col, col2);
    for (int r = r1; r <= r2; ++r) {
        if (setting == TitleRow && allCols) {
            applyCell(*t, setting, r - 1, -1, value);
            continue;
        }
        for (int c = c1; c <= c2; ++c)
            applyCell(*t, setting, r - 1, c - 1, value);
    }
}

void Control::addText(const QString& text, int align)
{
    // Closing the table first puts a pending page break ahead of the text.
    if (table_ >= 0)
        endTable();
    RichBody b;
    b.text = text;
    b.font = font_;
    b.align = align;
    doc_.blocks.emplace_back(std::move(b));
    changed();
}

void Control::drawPicture(const QImage& img, const QRect& rect)
{
    // Leaves an open table open: rows set afterwards still go to that table, which stands before
    // the picture in the list of blocks.
    doc_.blocks.emplace_back(PlacedPicture{img, rect});
    changed();
}

bool Control::pdfExport(const QString& path)
{
    return writePdf(doc_, layout(), path, &error_);
}

}  // namespace print
