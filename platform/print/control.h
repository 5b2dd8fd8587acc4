// The print control: the members report code uses to build a document (start and end, new page,
// header and footer, margins, the current font, tables through TableCell settings, text and
// pictures), the exports that run when the document ends, printing, page set-up and PDF. The
// printer and its dialogs are the print UI's control (printui/printer.h).
#pragma once

#include "print/document.h"
#include "print/paginator.h"

#include <QVariant>

#include <functional>
#include <optional>

namespace print {

// TableCell settings. Numbers from 1 to 40 are those the report code uses; RowSpan,
// ColWidth, PageBreakBefore and Html are this layer's own.
enum Setting {
    Rows = 1,           // row count; setting it to n appends (or drops) rows up to n
    Cols = 2,           // column count
    ColWidth = 3,       // column width, twips (col)
    RowHeight = 7,      // minimum row height, twips (row)
    KeepWithNext = 11,  // row flag
    TitleRow = 12,      // row flag (col 0) or cell flag
    RowSpan = 16,
    ColSpan = 17,
    Text = 18,       // plain text or RTF
    Align = 19,      // h + 4·v
    BackColor = 20,  // 0xBBGGRR, red in the lowest byte; 16777215 (white) is no fill
    ForeColor = 21,
    FontName = 23,
    FontSize = 24,
    FontBold = 25,
    FontItalic = 26,
    FontUnderline = 27,
    FontStrike = 28,
    Picture = 29,  // QImage
    PictureAlign = 30,
    PictureRow = 31,       // row flag
    MayBreak = 39,         // row flag: the row may split across pages
    KeepTogether = 40,     // over the row range: kept on one page
    PageBreakBefore = 41,  // row flag
    Html = 1001,           // markup the report made itself, written unescaped by the HTML export
};

enum class ExportKind { None = 0, Html = 1, Rtf = 4, Other = 5 };

class Control {
public:
    Control();
    virtual ~Control();

    // ---- document ----
    // Discards the previous document and starts a new one (the page setup, header and footer
    // settings and the export settings stay).
    void startDoc();
    // Ends the document; runs the export chosen by ExportFormat. Returns false when the export
    // file could not be written (lastError() says why).
    bool endDoc();
    bool docOpen() const { return open_; }
    // 4: new page; 12: print; 14: page set-up dialog. Other values do nothing.
    void action(int n);

    Document& document() { return doc_; }
    const Document& document() const { return doc_; }
    // The pagination of the current document (computed on demand, cached until a change).
    const Layout& layout() const;
    int pageCount() const { return layout().pageCount(); }
    void changed() { layout_.reset(); }

    // ---- page ----
    int marginLeft() const { return doc_.page.marginLeft; }
    int marginTop() const { return doc_.page.marginTop; }
    int marginRight() const { return doc_.page.marginRight; }
    int marginBottom() const { return doc_.page.marginBottom; }
    void setMarginLeft(int v)
    {
        doc_.page.marginLeft = std::max(0, v);
        changed();
    }
    void setMarginTop(int v)
    {
        doc_.page.marginTop = std::max(0, v);
        changed();
    }
    void setMarginRight(int v)
    {
        doc_.page.marginRight = std::max(0, v);
        changed();
    }
    void setMarginBottom(int v)
    {
        doc_.page.marginBottom = std::max(0, v);
        changed();
    }
    int orientation() const { return doc_.page.orientation; }
    void setOrientation(int v)
    {
        doc_.page.orientation = v == 1 ? 1 : 0;
        changed();
    }
    // Paper size in the current orientation, twips.
    int pageWidth() const { return doc_.page.pageWidth(); }
    int pageHeight() const { return doc_.page.pageHeight(); }
    void setPaperSize(int portraitWidth, int portraitHeight);

    // The title of the exported HTML page (plain text); startDoc clears it.
    void setTitle(const QString& s) { doc_.title = s; }
    QString header() const { return doc_.header; }
    QString footer() const { return doc_.footer; }
    // Set the header (footer) of the running section, and the document's.
    void setHeader(const QString& s);
    void setFooter(const QString& s);
    // Starts a section at the current place of the flow (after the rows of an open table), with
    // the current header and footer until the caller sets its own. Pages that begin in it carry
    // its header and footer; content before the first section keeps the values set before it.
    void startSection();
    Font& headerFont()
    {
        changed();
        return doc_.headerFont;
    }
    int pageBorder() const { return doc_.pageBorder; }
    void setPageBorder(int v)
    {
        doc_.pageBorder = std::clamp(v, 0, 3);
        changed();
    }

    // ---- current font: new table rows and text take it ----
    Font& font() { return font_; }
    const Font& font() const { return font_; }
    void setFontName(const QString& v) { font_.name = v; }
    void setFontSize(double v) { font_.size = v; }
    void setFontBold(bool v) { font_.bold = v; }
    void setFontItalic(bool v) { font_.italic = v; }
    void setFontUnderline(bool v) { font_.underline = v; }
    void setFontStrikethru(bool v) { font_.strike = v; }
    void setTextColor(qint64 v) { font_.color = v; }

    // ---- tables (rows and columns 1-based, as the report code counts) ----
    void startTable(int cols, int rows, const std::vector<int>& widths = {}, int border = 0);
    void endTable();
    bool tableOpen() const { return table_ >= 0; }
    Table* table();

    // Reads a setting of one cell (or of the row for row settings, of the table for 1 and 2).
    QVariant tableCell(int setting, int row = 0, int col = 0) const;
    // Sets a setting over one cell, or over rows row..row2 and columns col..col2. A column of
    // 0 means every column of the row(s). A row outside the table is passed over.
    void setTableCell(int setting, int row, int col, const QVariant& value);
    void setTableCell(int setting, int row, int col, int row2, int col2, const QVariant& value);
    void setCellHtml(int row, int col, const QString& html) { setTableCell(Html, row, col, html); }

    // ---- free content ----
    // A paragraph of plain text (current font) or RTF flowing over as many pages as it needs.
    void addText(const QString& text, int align = 0);
    // A picture drawn into a rectangle of the current page (twips from the paper corner).
    void drawPicture(const QImage& img, const QRect& rect);

    // ---- exports ----
    int exportFormat() const { return exportFormat_; }
    void setExportFormat(int v) { exportFormat_ = v; }
    QString exportFile() const { return exportFile_; }
    void setExportFile(const QString& f) { exportFile_ = f; }
    // Writes the document shown as PDF; no new run.
    bool pdfExport(const QString& path);
    QString lastError() const { return error_; }

    // ---- printing (Action 12 and 14) ----
    // For tests and callers that handle the dialogs themselves: replaces the page-setup dialog
    // (returns false when cancelled) and the print step.
    std::function<bool(PageSetup&)> pageSetupHook;
    std::function<bool(const Document&, const Layout&)> printHook;

protected:
    // The print step and the page-setup dialog of Action 12 and 14 where no hook replaces them.
    // This control has no printer: both fail, and lastError() says so.
    virtual bool printWithDialog();
    virtual bool pageSetupDialog(PageSetup& page);

private:
    Table* tableAt(int block);
    void applyCell(Table& t, int setting, int r, int c, const QVariant& v);

    Document doc_;
    Font font_;
    bool open_ = false;
    int table_ = -1;  // block index of the open table, -1 none
    int lastTable_ = -1;
    bool pendingBreak_ = false;  // Action 4 inside a table: the next new row starts a page
    int exportFormat_ = 0;
    QString exportFile_;
    QString error_;
    mutable std::optional<Layout> layout_;
};

}  // namespace print
