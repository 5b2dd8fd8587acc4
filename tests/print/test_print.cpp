/*
 * Drives the print layer the way a report does: text, tables and pictures go into a Control
 * between startDoc and endDoc, the layout is computed from that document, and the result is
 * checked in layout fragments, in written PDF, RTF and HTML files or in the preview widget. The
 * fixture supplies a started Control and a temporary folder, and its helpers add rows and find the
 * pages they land on. The export format and file must be set before endDoc, which writes RTF and
 * HTML, while pdfExport is a separate call after it. PDF contents are read with the poppler
 * command line tools, and checks that need them are skipped where they are not installed.
 */
#include "print/control.h"
#include "tests/hilfen/anwendung.h"
#include "print/export.h"
#include "print/paginator.h"
#include "printui/previewwidget.h"
#include "print/render.h"
#include "print/savefile.h"
#include "printui/printer.h"
#include "rtf/rtf.h"
#include "../hilfen/volle_platte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>

using namespace print;

namespace {

void app()
{
    testhilfe::anwendung("test_print");
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before any font or widget work, so it comes ahead of
        // startDoc. Tests therefore begin inside an open document; some call startDoc again to
        // begin an empty one.
        app();
        ASSERT_TRUE(dir.isValid());
        c.startDoc();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Appends a row the way the reports do: raise the row count by one.
    int addRow(int height = 0, const QString& text = {})
    {
        // Rows belongs to the table as a whole and is addressed with row and column 0. The new
        // count is also the 1-based number of the new row, which is returned. Height 0 leaves the
        // height to the content, and the text goes into column 1.
        const int r = c.tableCell(Rows).toInt() + 1;
        c.setTableCell(Rows, 0, 0, r);
        if (height > 0)
            c.setTableCell(RowHeight, r, 0, height);
        if (!text.isEmpty())
            c.setTableCell(Text, r, 1, text);
        return r;
    }
    // The pages (1-based) on which parts of a row (1-based) of the first table appear.
    std::vector<int> pagesOf(int row) const
    {
        // A row split over pages gives one entry per part, so {1, 2, 3} means three parts.
        // Fragments count rows from 0, hence row - 1. Rows are matched by number alone, which
        // suits documents with one table.
        std::vector<int> out;
        const Layout& l = c.layout();
        for (int p = 0; p < l.pageCount(); ++p)
            for (const Fragment& f : l.pages[p].items)
                if (f.kind == Fragment::TableRow && f.row == row - 1)
                    out.push_back(p + 1);
        return out;
    }
    std::vector<Fragment> fragmentsOf(int row) const
    {
        std::vector<Fragment> out;
        for (const Page& p : c.layout().pages)
            for (const Fragment& f : p.items)
                if (f.kind == Fragment::TableRow && f.row == row - 1)
                    out.push_back(f);
        return out;
    }
    // Rows of 1000 twips that leave between 1000 and 2000 twips free on page 1.
    void fillPage()
    {
        // Example: a body of 14300 twips gives 14 - 1 = 13 rows and leaves 1300 free. One more row
        // of 1000 then fits on the page and a second does not, which the pagination tests build
        // on. This holds only when the table starts on an empty page.
        const int h = c.layout().body.height();
        for (int i = 0; i < h / 1000 - 1; ++i)
            addRow(1000, QStringLiteral("Füller %1").arg(i + 1));
    }

    QTemporaryDir dir;
    Control c;
};

QString pdfText(const QString& pdf, int page)
{
    QProcess p;
    // The same number for first and last page picks a single page, -layout keeps text that stands
    // side by side on one output line, and the final "-" sends it to standard output. If the tool
    // cannot run, the text is empty, so callers ask havePoppler first.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    // Without a readable page count the result is -1, which no real document has, so a comparison
    // with the layout fails instead of passing by chance.
    return -1;
}

bool havePoppler()
{
    for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

// ---- model ----------------------------------------------------------------------------------

TEST_F(PrintTest, TableCellSettingsBuildTheModel)
{
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    // The arguments are columns, rows to begin with, and the column widths in twips. The table
    // takes the font set before it.
    c.startTable(4, 1, {400, 1000, 4000, 2000});
    EXPECT_EQ(c.tableCell(Rows).toInt(), 1);
    EXPECT_EQ(c.tableCell(Cols).toInt(), 4);
    c.setTableCell(Rows, 0, 0, 3);
    EXPECT_EQ(c.tableCell(Rows).toInt(), 3);
    EXPECT_EQ(c.tableCell(FontSize, 3, 2).toDouble(), 12.0);  // new rows take the current font

    // The range runs from row 2, column 1 to row 3, column 4, both ends included; row 1 has to
    // stay as it was.
    c.setTableCell(FontBold, 2, 1, 3, 4, true);  // a range
    EXPECT_TRUE(c.tableCell(FontBold, 2, 1).toBool());
    EXPECT_TRUE(c.tableCell(FontBold, 3, 4).toBool());
    EXPECT_FALSE(c.tableCell(FontBold, 1, 1).toBool());
    c.setTableCell(FontSize, 1, 0, 1.0);  // column 0: the whole row
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(c.tableCell(FontSize, 1, col).toDouble(), 1.0);

    c.setTableCell(ColSpan, 1, 1, 4);
    c.setTableCell(Align, 1, 1, 6);
    c.setTableCell(KeepWithNext, 1, 0, true);
    c.setTableCell(TitleRow, 2, 0, true);
    // Given a column, the title flag stays with that cell: asked for the whole row, row 3 says
    // false. KeepTogether, set over a range of cells, does answer for its rows.
    c.setTableCell(TitleRow, 3, 2, true);
    c.setTableCell(KeepTogether, 2, 1, 3, 3, true);
    EXPECT_EQ(c.tableCell(ColSpan, 1, 1).toInt(), 4);
    EXPECT_EQ(c.tableCell(Align, 1, 1).toInt(), 6);
    EXPECT_TRUE(c.tableCell(KeepWithNext, 1).toBool());
    EXPECT_TRUE(c.tableCell(TitleRow, 2).toBool());
    EXPECT_TRUE(c.tableCell(TitleRow, 3, 2).toBool());
    EXPECT_FALSE(c.tableCell(TitleRow, 3).toBool());
    EXPECT_TRUE(c.tableCell(KeepTogether, 3).toBool());
    EXPECT_FALSE(c.tableCell(KeepTogether, 1).toBool());

    // Rows outside the table are passed over, not created.
    c.setTableCell(Text, 9, 1, QStringLiteral("x"));
    EXPECT_EQ(c.tableCell(Rows).toInt(), 3);
    EXPECT_FALSE(c.tableCell(Text, 9, 1).isValid());

    // Alignment codes: h + 4·v.
    const std::pair<int, Qt::Alignment> codes[] = {
        {0, Qt::AlignLeft | Qt::AlignTop},        {1, Qt::AlignRight | Qt::AlignTop},
        {2, Qt::AlignHCenter | Qt::AlignTop},     {3, Qt::AlignJustify | Qt::AlignTop},
        {5, Qt::AlignRight | Qt::AlignVCenter},   {6, Qt::AlignHCenter | Qt::AlignVCenter},
        {7, Qt::AlignJustify | Qt::AlignVCenter}, {8, Qt::AlignLeft | Qt::AlignBottom}};
    // For example 6 = 2 + 4·1 is centred both ways, and 8 = 0 + 4·2 is left at the bottom.
    for (const auto& [code, want] : codes)
        EXPECT_EQ(horizontal(code) | vertical(code), want) << code;

    EXPECT_EQ(bgrColor(255), QColor(255, 0, 0));  // red in the lowest byte
    // The byte order is the reverse of QRgb: blue 128 lands in the highest of the three bytes, 128
    // · 65536 = 0x800000.
    EXPECT_EQ(bgrValue(QColor(0, 0, 128)), 0x800000);
    EXPECT_EQ(mappedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
}

TEST_F(PrintTest, PageSetupAndModelSurviveTheEndOfTheDocument)
{
    c.setOrientation(1);
    EXPECT_GT(c.pageWidth(), c.pageHeight());
    c.setOrientation(0);
    EXPECT_LT(c.pageWidth(), c.pageHeight());
    c.startTable(2, 1, {2000, 3000});
    c.setTableCell(Text, 1, 1, QStringLiteral("bleibt"));
    ASSERT_TRUE(c.endDoc());
    EXPECT_EQ(c.tableCell(Text, 1, 1).toString(), QStringLiteral("bleibt"));
    EXPECT_EQ(c.pageCount(), 1);

    // Page set-up through Action 14 (the dialog replaced): the new margins give a new layout.
    const int before = c.layout().body.width();
    // The hook takes the dialog's place. Returning true accepts what it wrote into p; returning
    // false drops it, which is why the margin is still 2880 after the second call.
    c.pageSetupHook = [](PageSetup& p) {
        p.marginLeft = 2880;
        p.orientation = 1;
        return true;
    };
    c.action(14);
    EXPECT_EQ(c.marginLeft(), 2880);
    EXPECT_EQ(c.orientation(), 1);
    EXPECT_NE(c.layout().body.width(), before);
    c.pageSetupHook = [](PageSetup& p) {
        p.marginLeft = 1;
        return false;  // cancelled
    };
    c.action(14);
    EXPECT_EQ(c.marginLeft(), 2880);

    // Margins and orientation survive the way through the printer's page layout (millimetres).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // 1134 twips are 20 mm, as 1440 twips make an inch. The detour through millimetres rounds, so
    // one twip of difference is allowed.
    PageSetup set;
    set.marginLeft = 1134;
    set.marginTop = 850;
    set.marginRight = 567;
    set.marginBottom = 2000;
    set.orientation = 1;
    applyToPrinter(set, printer);
    PageSetup back;
    readFromPrinter(printer, back);
    EXPECT_NEAR(back.marginLeft, 1134, 1);
    EXPECT_NEAR(back.marginTop, 850, 1);
    EXPECT_NEAR(back.marginRight, 567, 1);
    EXPECT_NEAR(back.marginBottom, 2000, 1);
    EXPECT_EQ(back.orientation, 1);
    // The paper is A4, and its width and height come back in upright measure although the
    // orientation is landscape; only the orientation value tells that the page is turned.
    EXPECT_NEAR(back.paperWidth, 11906, 20);
    EXPECT_NEAR(back.paperHeight, 16838, 20);

    int printed = 0;
    // Receives the finished document and layout in place of a printer, so Action 12 can be checked
    // without one.
    c.printHook = [&](const Document& d, const Layout& l) {
        printed = l.pageCount();
        return true;
    };
    c.action(12);
    EXPECT_EQ(printed, 1);
}

// A table longer than the rows kept unpacked: every setting read back from rows that were packed,
// changes made to a packed row kept, and the table paginated and printed as a short one would be.
TEST_F(PrintTest, LongTablesKeepEveryRowThroughPacking)
{
    // Four chunks more than the store keeps unpacked, so the first rows are sure to have been
    // packed by the time the last are added.
    const int n = RowStore::ChunkRows * (RowStore::HotChunks + 4) + 17;
    QImage picture(10, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // A photo-sized picture with transparency: packed as its compressed pixels.
    QImage photo(160, 120, QImage::Format_ARGB32_Premultiplied);
    // The format stores colours already multiplied by alpha, so setPixel needs qPremultiply.
    // Colour and transparency vary across the picture and the two resolutions differ, so a swapped
    // or lost value shows up in the comparison.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qPremultiply(qRgba(x, y * 2, (x * y) % 256, (x + y) % 256)));
    photo.setDotsPerMeterX(5906);
    photo.setDotsPerMeterY(2953);
    c.setFontName(QStringLiteral("Times New Roman"));
    c.setFontSize(9);
    c.startTable(3, 0, {1500, 3000, 3000});
    for (int i = 0; i < n; ++i)
        addRow(0, QStringLiteral("Zeile %1 äöü").arg(i + 1));
    // Row 2 carries every setting; it was packed long ago.
    struct Set {
        int setting, row, col;
        QVariant value;
    };
    const Set settings[] = {
        {RowHeight, 2, 0, 777},
        {KeepWithNext, 2, 0, true},
        {MayBreak, 2, 0, true},
        {PictureRow, 2, 0, true},
        {PageBreakBefore, 2, 0, true},
        {TitleRow, 2, 2, true},
        {ColSpan, 2, 2, 2},
        {Html, 2, 2, QStringLiteral("<b>roh</b>")},
        {Align, 2, 2, 6},
        {BackColor, 2, 2, qint64(0x00FFFF)},
        {ForeColor, 2, 2, qint64(0x0000FF)},
        {FontName, 2, 2, QStringLiteral("Courier New")},
        {FontSize, 2, 2, 14.5},
        {FontBold, 2, 2, true},
        {FontItalic, 2, 2, true},
        {FontUnderline, 2, 2, true},
        {FontStrike, 2, 2, true},
        {PictureAlign, 2, 1, 9},
        {RowSpan, 3, 1, 2},
    };
    // These writes reach a row that is already packed, so each has to unpack it, change it and
    // survive the next packing.
    for (const Set& k : settings)
        c.setTableCell(k.setting, k.row, k.col, k.value);
    c.setTableCell(Picture, 2, 1, picture);
    c.setTableCell(Picture, 2, 3, photo);
    c.setTableCell(Picture, 5, 3, photo);
    c.setTableCell(Text, 3, 1, QString());  // a null text stays empty
    for (int i = n - RowStore::ChunkRows * RowStore::HotChunks; i <= n; ++i)
        c.setTableCell(Text, i, 3, QStringLiteral("später %1").arg(i));  // packs rows 1 to 4
    const Table& t = *c.table();
    EXPECT_LE(t.rows.unpackedChunks(), RowStore::HotChunks);

    EXPECT_EQ(c.tableCell(Rows).toInt(), n);
    for (const Set& k : settings)
        EXPECT_EQ(c.tableCell(k.setting, k.row, k.col), k.value)
            << k.setting << ": " << c.tableCell(k.setting, k.row, k.col).toString().toStdString();
    EXPECT_FALSE(c.tableCell(KeepWithNext, 1).toBool());
    EXPECT_EQ(c.tableCell(FontName, 2, 3).toString(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(c.tableCell(FontSize, 1, 1).toDouble(), 9.0);
    // The flags were set on column 2 only and must not spread to its neighbour in the same packed
    // row.
    for (int s : {FontBold, FontItalic, FontUnderline, FontStrike})
        EXPECT_FALSE(c.tableCell(s, 2, 1).toBool()) << s;
    EXPECT_EQ(qvariant_cast<QImage>(c.tableCell(Picture, 2, 1)), picture);
    // The comparison of two QImages covers the pixels, not the resolution, so the dots per metre
    // are checked on their own. Both rows hold the same photo.
    for (int row : {2, 5}) {
        const QImage back = qvariant_cast<QImage>(c.tableCell(Picture, row, 3));
        EXPECT_EQ(back, photo) << row;
        EXPECT_EQ(back.format(), photo.format()) << row;
        EXPECT_EQ(back.dotsPerMeterX(), 5906) << row;
        EXPECT_EQ(back.dotsPerMeterY(), 2953) << row;
    }
    EXPECT_TRUE(qvariant_cast<QImage>(c.tableCell(Picture, 1, 1)).isNull());
    EXPECT_TRUE(c.tableCell(Text, 3, 1).toString().isEmpty());
    EXPECT_EQ(c.tableCell(Text, 1, 1).toString(), QStringLiteral("Zeile 1 äöü"));
    EXPECT_EQ(c.tableCell(Text, n, 3).toString(), QStringLiteral("später %1").arg(n));

    // Every row in its place, read in order through the iterator and by number.
    int i = 0;
    for (const Row& r : t.rows) {
        // Index 2 is row 3, whose text was emptied above.
        if (i != 2) {
            ASSERT_EQ(r.cells[0].text, QStringLiteral("Zeile %1 äöü").arg(i + 1)) << i;
        }
        ++i;
    }
    EXPECT_EQ(i, n);
    EXPECT_EQ(t.rows[size_t(n - 1)].cells[0].text, QStringLiteral("Zeile %1 äöü").arg(n));

    // Shrinking and growing again: the dropped rows come back empty.
    c.setTableCell(Rows, 0, 0, 3);
    c.setTableCell(Rows, 0, 0, n);
    EXPECT_EQ(c.tableCell(Text, 3, 2).toString(), QString());
    EXPECT_EQ(c.tableCell(Text, 4, 1).toString(), QString());
    EXPECT_EQ(c.tableCell(RowHeight, 2).toInt(), 777);
    EXPECT_EQ(c.tableCell(FontSize, n, 1).toDouble(), 9.0);  // new rows take the current font
    c.setTableCell(Rows, 0, 0, 40);
    c.endDoc();

    // The row breaking before it starts page 2, as in a short table.
    ASSERT_EQ(pagesOf(2), std::vector<int>{2});
    EXPECT_EQ(pagesOf(1), std::vector<int>{1});
}

TEST_F(PrintTest, LongTablePrintsEveryRowOnItsPage)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext not installed";
    const int n = RowStore::ChunkRows * (RowStore::HotChunks + 3);
    c.setHeader(QStringLiteral("Kopf||Seite %d"));
    c.startTable(2, 0, {2000, 4000});
    for (int i = 1; i <= n; ++i) {
        addRow(0, QStringLiteral("Nummer %1").arg(i));
        c.setTableCell(Text, i, 2, QStringLiteral("Rich %1").arg(i));
        // Every seventh row carries RTF instead of plain text, so both kinds of cell pass through
        // packing and printing. The checks below choose the expected words by the same division.
        if (i % 7 == 0)
            c.setTableCell(Text, i, 2,
                           QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b Notiz\\b0  %1}").arg(i));
    }
    c.endDoc();
    const Layout& l = c.layout();
    ASSERT_GT(l.pageCount(), 10);
    const QString pdf = path(QStringLiteral("lang.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf)) << c.lastError().toStdString();
    ASSERT_EQ(pdfPages(pdf), l.pageCount());
    // The first, a middle and the last page are compared. On each, the first and last row the
    // layout puts there must be in the PDF text of that very page, which ties the drawing to the
    // pagination.
    for (int p : {1, l.pageCount() / 2, l.pageCount()}) {
        const Page& page = l.pages[size_t(p - 1)];
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1").arg(p))) << p;
        for (const Fragment& f : {page.items.front(), page.items.back()}) {
            const int row = f.row + 1;
            EXPECT_TRUE(text.contains(QStringLiteral("Nummer %1").arg(row))) << p << " " << row;
            EXPECT_TRUE(text.contains(row % 7 == 0 ? QStringLiteral("Notiz %1").arg(row) : QStringLiteral("Rich %1").arg(row)))
                << p << " " << row;
        }
    }
}

// A report of a table per record (its own header section each): the tables it is done with stay
// packed through the run, the pagination and the PDF, and every record still prints on its page.
TEST_F(PrintTest, TablePerRecordKeepsOnlyTheTableInUseAsRows)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext not installed";
    const int records = 300;
    for (int k = 1; k <= records; ++k) {
        // Header, section, table is the order for each record. The break is asked for while the
        // table is still open and is left out after the last record, so the document has exactly
        // as many pages as records.
        c.setHeader(QStringLiteral("Satz %1||Seite %d").arg(k));
        c.startSection();
        c.startTable(2, 0, {2000, 4000});
        for (int i = 1; i <= 4; ++i) {
            addRow(0, QStringLiteral("Satz %1 Zeile %2").arg(k).arg(i));
            c.setTableCell(Text, i, 2, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Notiz %1}").arg(k));
        }
        if (k < records)
            c.action(4);
    }
    // Counts the tables that hold at least one unpacked chunk. During the run one may be in use,
    // endDoc leaves none, and layout and export may again open one at a time.
    auto rowsHeld = [this] {
        int tables = 0;
        for (const Block& b : c.document().blocks)
            if (const auto* t = std::get_if<Table>(&b); t && t->rows.unpackedChunks() > 0)
                ++tables;
        return tables;
    };
    EXPECT_LE(rowsHeld(), 1);
    c.endDoc();
    EXPECT_EQ(rowsHeld(), 0);
    const Layout& l = c.layout();
    ASSERT_EQ(l.pageCount(), records);
    EXPECT_LE(rowsHeld(), 1);
    const QString pdf = path(QStringLiteral("saetze.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf)) << c.lastError().toStdString();
    EXPECT_LE(rowsHeld(), 1);
    // Each record fills exactly one page, so p is both the page number and the record number.
    for (int p : {1, records / 2, records}) {
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Satz %1").arg(p))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1").arg(p))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Satz %1 Zeile 4").arg(p))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Notiz %1").arg(p))) << p;
    }
}

// A picture that the tables of many records show stays itself through their packing: every record
// shows its own pixels again (two pictures of one size alternate), and the PDF holds each of the
// two once.
TEST_F(PrintTest, PictureOfManyTablesIsPackedAndWrittenOnce)
{
    // Same size and format, different colour: if pictures were told apart by their measures alone,
    // the colours would be mixed up.
    QImage gruen(120, 80, QImage::Format_RGB32), rot(120, 80, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    rot.fill(Qt::red);
    const int records = 40;
    for (int k = 1; k <= records; ++k) {
        c.startSection();
        c.startTable(2, 0, {2000, 4000});
        addRow(0, QStringLiteral("Satz %1").arg(k));
        // With the picture's row this makes one row more than a chunk holds, so the table goes on
        // into a second chunk after the one with the picture.
        for (int i = 0; i < RowStore::ChunkRows; ++i)
            addRow(0, QStringLiteral("Zeile %1").arg(i));
        c.setTableCell(Picture, 1, 2, k % 2 ? gruen : rot);
        if (k < records)
            c.action(4);
    }
    c.endDoc();
    std::vector<QRgb> farben;
    for (const Block& b : c.document().blocks)
        if (const auto* t = std::get_if<Table>(&b))
            for (const Cell& cell : t->rows[0].cells)
                if (!cell.picture.isNull())
                    farben.push_back(cell.picture.pixel(60, 40));
    ASSERT_EQ(farben.size(), size_t(records));
    for (int k = 1; k <= records; ++k)
        EXPECT_EQ(farben[size_t(k - 1)], (k % 2 ? gruen : rot).pixel(0, 0)) << k;

    // The skip stands after the checks on the model, so those run even where the tool is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages not installed";
    const QString pdf = path(QStringLiteral("bilder.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf)) << c.lastError().toStdString();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    // page, num, type, width, height, color, comp, bpc, enc, interp, object, generation, ...
    int gezeigt = 0;
    std::map<QString, int> objekte;
    // The first two lines are the column titles and a rule. Columns 3 and 4 are width and height,
    // column 10 is the object number: 40 pictures shown with two different object numbers means
    // each was written once.
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')).mid(2)) {
        const QStringList f = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 10 && f[3] == u"120" && f[4] == u"80") {
            ++gezeigt;
            ++objekte[f[10]];
        }
    }
    EXPECT_EQ(gezeigt, records);
    EXPECT_EQ(objekte.size(), size_t(2));
}

// ---- pagination -------------------------------------------------------------------------------

TEST_F(PrintTest, KeepFlagsMoveWholeGroups)
{
    // After fillPage there is room for one row of 1000 but not for two. Without flags the first
    // row of the group therefore stays on page 1; every flag tested has to take it along to page
    // 2.
    struct Case {
        const char* name;
        std::function<void(Control&, int first)> flags;
        int pageOfFirst;
    };
    const Case cases[] = {
        {"no flags", [](Control&, int) {}, 1},
        {"keep with next (11)",
         [](Control& c, int r) {
             // Each flag binds a row only to the one after it, so two of them are needed to hold
             // three rows together.
             c.setTableCell(KeepWithNext, r, 0, true);
             c.setTableCell(KeepWithNext, r + 1, 0, true);
         },
         2},
        {"keep together (40)", [](Control& c, int r) { c.setTableCell(KeepTogether, r, 1, r + 2, 3, true); }, 2},
        {"title row (12) chained",
         [](Control& c, int r) {
             c.setTableCell(TitleRow, r, 1, true);
             c.setTableCell(KeepWithNext, r + 1, 0, true);
         },
         2},
        {"page break before", [](Control& c, int r) { c.setTableCell(PageBreakBefore, r, 0, true); }, 2},
    };
    for (const Case& k : cases) {
        // Each case begins with a fresh document, otherwise the rows and flags of the former one
        // would shift the pages.
        c.startDoc();
        c.startTable(3, 0, {2000, 2000, 2000});
        fillPage();
        const int first = addRow(1000, QStringLiteral("a"));
        addRow(1000, QStringLiteral("b"));
        addRow(1000, QStringLiteral("c"));
        k.flags(c, first);
        c.endDoc();
        EXPECT_EQ(pagesOf(first), std::vector<int>{k.pageOfFirst}) << k.name;
        EXPECT_EQ(pagesOf(first + 2), std::vector<int>{2}) << k.name;
        // The filler row before the group stays where it was, which shows that only the group
        // moved.
        EXPECT_EQ(pagesOf(first - 1), std::vector<int>{1}) << k.name;
    }
}

TEST_F(PrintTest, TitleRowAtThePageEndGoesWithItsRow)
{
    c.startTable(2, 0, {3000, 3000});
    // The rows of 1000 leave 1000 to 1999 twips, the row of 500 leaves 500 to 1499, and the title
    // of 400 leaves at most 1099. The entry of 1500 cannot follow, so without the flag the title
    // would end page 1 alone.
    const int h = c.layout().body.height();
    for (int i = 0; i < h / 1000 - 1; ++i)
        addRow(1000);
    addRow(500);  // leaves room for the title, not for its row
    const int title = addRow(400, QStringLiteral("Überschrift"));
    c.setTableCell(TitleRow, title, 0, true);
    addRow(1500, QStringLiteral("Eintrag"));
    c.endDoc();
    EXPECT_EQ(pagesOf(title), std::vector<int>{2});
    EXPECT_EQ(pagesOf(title + 1), std::vector<int>{2});
}

TEST_F(PrintTest, RowHeightIsSetHeightOrContent)
{
    c.startTable(2, 0, {1500, 3000});
    const int tall = addRow(2000, QStringLiteral("kurz"));
    // The set height is a minimum: 30 twips give way to three lines of text.
    const int small = addRow(30, QStringLiteral("eins\r\nzwei\r\ndrei"));
    const int hair = addRow(30);
    // Even an empty cell has the height of a line in its font. At the usual size it would push the
    // row above 30 twips, so the font of the whole row is set to 1 pt.
    c.setTableCell(FontSize, hair, 0, 1.0);
    c.setTableCell(BackColor, hair, 1, 1);
    // A picture spanning three rows (100 × 200 pixels = 1500 × 3000 twips) makes the last taller.
    const int block = addRow(500);
    addRow(500);
    addRow(500);
    QImage img(100, 200, QImage::Format_RGB32);
    img.fill(Qt::gray);
    c.setTableCell(Picture, block, 2, img);
    // The three rows have 1500 twips together and the picture needs 3000. The first two keep their
    // 500 and the last gets the rest, 3000 - 500 - 500 = 2000.
    c.setTableCell(RowSpan, block, 2, 3);
    c.endDoc();
    const Layout& l = c.layout();
    const auto& hs = l.rowHeights[0];
    EXPECT_EQ(hs[tall - 1], 2000);
    EXPECT_GT(hs[small - 1], 3 * 200);  // three lines of 10 pt
    EXPECT_EQ(hs[hair - 1], 30);        // the separator hairline stays thin
    EXPECT_EQ(hs[block - 1], 500);
    EXPECT_EQ(hs[block], 500);
    EXPECT_EQ(hs[block + 1], 2000);
    // Indexes count from 0 here while block counts from 1, so [block] is the row below the one
    // with the picture. Column index 1 is covered there by the spanning cell, column index 0 is
    // free.
    EXPECT_TRUE(l.covered[0][block][1]);
    EXPECT_TRUE(l.covered[0][block + 1][1]);
    EXPECT_FALSE(l.covered[0][block][0]);
}

TEST_F(PrintTest, PlainCellHeightIsThatOfItsLaidOutLines)
{
    // Texts growing a character at a time, so that every width is met just below and just above
    // the length that still fits on one line; fonts of every kind and characters a font lacks.
    const QString satz = QStringLiteral("Müller, Anna Maria Elisabeth † 04.11.1870 in Groß-Äschersleben „an der Öse“ "
                                        "– Schneiderin; WAVE AVAVAV ffi fl ½ € … Ärger Ŝŧ Łódź");
    // Characters from other scripts, a tab, a combining accent, right-to-left text and a character
    // of two UTF-16 units, each of which can change how a line is measured or broken.
    const QString fremd[] = {QStringLiteral("Anna 中文 Maria"), QStringLiteral("Anna\tMaria"), QStringLiteral("Anna Ma\u0301ria"),
                             QStringLiteral("Anna עברית Maria"), QStringLiteral("Anna Maria 😀")};
    Font klein;
    klein.size = 8;
    Font fett{QStringLiteral("Times New Roman"), 12, true, true};
    Font fest{QStringLiteral("Courier New"), 9};
    Font gross{QStringLiteral("Arial"), 20, true, false, true};
    for (const Font& f : {Font{}, klein, fett, fest, gross})
        for (const int breite : {150, 700, 1500, 3000, 5200}) {
            c.startDoc();
            // The padding on both sides is added to the column, so the text inside has exactly the
            // width given to layoutPlain below.
            c.startTable(1, 0, {breite + 2 * CellPadding});
            std::vector<QString> texte;
            for (qsizetype n = 1; n <= satz.size(); ++n)
                texte.push_back(satz.left(n));
            for (const QString& t : fremd)
                texte.push_back(t);
            for (const QString& t : texte) {
                const int r = addRow(0, t);
                c.setTableCell(FontName, r, 1, f.name);
                c.setTableCell(FontSize, r, 1, f.size);
                c.setTableCell(FontBold, r, 1, f.bold);
                c.setTableCell(FontItalic, r, 1, f.italic);
                c.setTableCell(FontUnderline, r, 1, f.underline);
            }
            c.endDoc();
            const Table& t = *c.table();
            for (int r = 0; r < static_cast<int>(texte.size()); ++r) {
                // The real layout is the measure, rounded up to whole twips as row heights are
                // integers. The two must be equal, not just near: a height too small would cut off
                // text, and differences would add up over the rows of a page.
                const int laidOut = static_cast<int>(std::ceil(layoutPlain(texte[size_t(r)], f, Qt::AlignLeft, breite).height));
                ASSERT_EQ(Paginator::contentHeight(t, r, 0), laidOut)
                    << texte[size_t(r)].toStdString() << " in " << f.name.toStdString() << " " << f.size << " at " << breite;
            }
        }
}

TEST_F(PrintTest, RowsSplitOnlyWhereAllowedAndPaginationEnds)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Zeile %1 des langen Textes").arg(i);
    c.startTable(2, 0, {2000, 4000});
    // The page is nearly full when the long row comes, so it has to begin in the small rest of
    // page 1 instead of moving to the next page.
    fillPage();
    const int breakable = addRow(0, lines.join(QStringLiteral("\r\n")));
    c.setTableCell(MayBreak, breakable, 0, true);
    const int solid = addRow(3000, QStringLiteral("fest"));
    // Two and a half page bodies high, so it cannot fit on two pages and needs at least three
    // parts.
    const int huge = addRow(c.layout().body.height() * 5 / 2, QStringLiteral("riesig"));
    c.endDoc();
    const Layout& l = c.layout();
    const int rowH = l.rowHeights[0][breakable - 1];
    ASSERT_GT(rowH, l.body.height());

    // The breakable row starts right after the filler rows and continues over the next pages.
    const auto parts = fragmentsOf(breakable);
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(pagesOf(breakable).front(), 1);
    int sum = 0, offset = 0;
    // Each part must begin where the one before ended, so no strip of the row is lost or printed
    // twice; together they make the whole row height. No part may reach below the page body.
    for (const Fragment& f : parts) {
        EXPECT_EQ(f.offset, offset);
        offset += f.height;
        sum += f.height;
        EXPECT_LE(f.y + f.height, l.body.top() + l.body.height());
    }
    EXPECT_EQ(sum, rowH);
    // Cuts fall between lines: the first part is a whole number of lines.
    PlainText pt = layoutPlain(lines.join(QStringLiteral("\r\n")), Font{}, Qt::AlignLeft, 4000 - 2 * CellPadding);
    bool onLine = false;
    // A line's y is its upper edge. If the height of the first part equals one of them, within a
    // twip for rounding, the cut lies between two lines and not through the letters.
    for (int i = 0; i < pt.layout->lineCount(); ++i)
        onLine = onLine || std::abs(pt.layout->lineAt(i).y() - parts[0].height) <= 1.0;
    EXPECT_TRUE(onLine);

    // A row without the flag is not split; one taller than a page is split anyway.
    EXPECT_EQ(fragmentsOf(solid).size(), 1u);
    const auto hugeParts = fragmentsOf(huge);
    EXPECT_GE(hugeParts.size(), 3u);
    // The oversized row is the last of the table, so splitting has to come to an end on the last
    // page with nothing after it.
    EXPECT_EQ(pagesOf(huge).back(), l.pageCount());
}

TEST_F(PrintTest, ActionFourAndBodyTextStartPages)
{
    c.addText(QStringLiteral("erste Seite"));
    c.action(4);
    c.addText(QStringLiteral("zweite Seite"));
    c.startTable(1, 1, {3000});
    // The table has one row at this point, and that row stays on page 2 below the text. The break
    // is kept for the row added next, so row 2 opens page 3.
    c.action(4);  // inside a table: the next row starts a page
    addRow(0, QStringLiteral("dritte Seite"));
    c.endDoc();
    EXPECT_EQ(c.pageCount(), 3);
    EXPECT_EQ(pagesOf(1), std::vector<int>{2});
    EXPECT_EQ(pagesOf(2), std::vector<int>{3});
}

// ---- PDF --------------------------------------------------------------------------------------

TEST_F(PrintTest, PdfHasPagesHeaderFooterPartsAndPageNumbers)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    c.setHeader(QStringLiteral("Links|Mitte|Rechts"));
    c.setFooter(QStringLiteral("Kindrel Tips||Seite: %d"));
    c.setPageBorder(3);
    c.startTable(3, 0, {1500, 4000, 3000});
    for (int i = 1; i <= 150; ++i) {
        const int r = addRow(0, QStringLiteral("Zeile %1").arg(i));
        c.setTableCell(Text, r, 2, QStringLiteral("Müller, Anna"));
    }
    c.endTable();
    c.endDoc();
    const QString pdf = path(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf)) << c.lastError().toStdString();
    const int n = c.pageCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(pdfPages(pdf), n);
    for (int p = 1; p <= n; ++p) {
        const QString t = pdfText(pdf, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Links"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Mitte"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Rechts"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Kindrel Tips"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Seite: %1").arg(p))) << p;
        // The placeholder must be replaced on every page, not only where the number was looked
        // for.
        EXPECT_FALSE(t.contains(QStringLiteral("%d"))) << p;
    }
    const QString first = pdfText(pdf, 1);
    // The blank at the end keeps "Zeile 10" and the like from matching.
    EXPECT_TRUE(first.contains(QStringLiteral("Zeile 1 ")));
    EXPECT_TRUE(first.contains(QStringLiteral("Müller, Anna")));
    // Header parts sit left, centre and right on one line.
    const QString headerLine = first.split(QLatin1Char('\n')).filter(QStringLiteral("Mitte")).value(0);
    // If no line holds "Mitte", value(0) is an empty text, both searches give -1, and the
    // comparison fails as it should.
    EXPECT_LT(headerLine.indexOf(QStringLiteral("Links")), headerLine.indexOf(QStringLiteral("Mitte")));
    EXPECT_LT(headerLine.indexOf(QStringLiteral("Mitte")), headerLine.indexOf(QStringLiteral("Rechts")));
    EXPECT_TRUE(pdfText(pdf, n).contains(QStringLiteral("Zeile 150")));
    // "Arial" is drawn with Liberation Sans, embedded.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    fonts.waitForFinished(30000);
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    const QString sans = list.split(QLatin1Char('\n')).filter(QStringLiteral("LiberationSans")).value(0);
    EXPECT_TRUE(sans.contains(QStringLiteral(" yes "))) << list.toStdString();

    // The PDF is the document shown: a second export needs no new run and gives the same pages.
    const QString again = path(QStringLiteral("again.pdf"));
    ASSERT_TRUE(c.pdfExport(again));
    EXPECT_EQ(pdfPages(again), n);
}

// Three records as a list run prints them: each starts a section after a page break asked for
// inside the open table, the second runs over two pages.
TEST_F(PrintTest, EachPageCarriesTheHeaderAndFooterOfItsSection)
{
    const QString kopf[] = {QStringLiteral("R1|Ammerbach||- %d -"), QStringLiteral("R2|Brenner||- %d -"),
                            QStringLiteral("R3|Cordes||- %d -")};
    c.setPageBorder(2);
    const int rows[] = {3, 90, 2};
    // The break comes first, while the former table is still open, then the section. The header is
    // emptied and set again only after the new table has started; it must still count for the
    // whole section, including its first page.
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            c.action(4);
        c.startSection();
        c.setHeader(QString());
        c.setFooter(QStringLiteral("Satz %1||").arg(k + 1));
        c.startTable(2, 0, {2000, 6000});
        c.setHeader(kopf[k]);
        for (int i = 0; i < rows[k]; ++i)
            addRow(0, QStringLiteral("Zeile %1.%2").arg(k + 1).arg(i + 1));
    }
    c.endDoc();
    const Layout& l = c.layout();
    ASSERT_GE(l.pageCount(), 4);
    const Document& d = c.document();
    std::vector<QString> expected;
    for (int p = 0; p < l.pageCount(); ++p) {
        const Fragment& first = l.pages[p].items.front();
        const Table& t = std::get<Table>(d.blocks[first.block]);
        // The text is "Zeile 2.17" for row 17 of record 2, so the character at index 6 is the
        // record number. It tells from the content alone which header the page has to carry.
        const int satz = t.rows[first.row].cells[0].text.mid(6, 1).toInt();
        ASSERT_GE(satz, 1) << p;
        EXPECT_EQ(d.headerOf(l.pages[p].section), kopf[satz - 1]) << p;
        EXPECT_EQ(d.footerOf(l.pages[p].section), QStringLiteral("Satz %1||").arg(satz)) << p;
        expected.push_back(QStringLiteral("R%1").arg(satz));
    }
    EXPECT_EQ(expected.front(), QStringLiteral("R1"));
    EXPECT_EQ(expected[1], QStringLiteral("R2"));
    EXPECT_EQ(expected[2], QStringLiteral("R2"));
    EXPECT_EQ(expected.back(), QStringLiteral("R3"));
    // The exports keep one header: the one set last.
    EXPECT_EQ(d.header, kopf[2]);

    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = path(QStringLiteral("saetze.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf)) << c.lastError().toStdString();
    ASSERT_EQ(pdfPages(pdf), l.pageCount());
    const QString namen[] = {QStringLiteral("Ammerbach"), QStringLiteral("Brenner"), QStringLiteral("Cordes")};
    for (int p = 1; p <= l.pageCount(); ++p) {
        const QString t = pdfText(pdf, p);
        const int satz = expected[size_t(p - 1)].mid(1).toInt();
        // The names stand only in headers and "Satz" only in footers, since the rows say "Zeile".
        // A page may therefore show its own record's name and number and neither of the others.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(t.contains(namen[k - 1]), k == satz) << p << " " << k;
            EXPECT_EQ(t.contains(QStringLiteral("Satz %1").arg(k)), k == satz) << p << " " << k;
        }
        // pdftotext drops the narrow blanks around the number.
        EXPECT_TRUE(QString(t).remove(u' ').contains(QStringLiteral("-%1-").arg(p))) << p;
    }
}

// Content before the first section keeps the header set before it; a document without
// sections carries the one header on every page.
TEST_F(PrintTest, ContentBeforeTheFirstSectionKeepsItsHeader)
{
    c.setHeader(QStringLiteral("Vorspann||"));
    c.addText(QStringLiteral("Einleitung"));
    c.action(4);
    c.startSection();
    c.setHeader(QStringLiteral("Hauptteil||"));
    c.addText(QStringLiteral("Text"));
    c.endDoc();
    ASSERT_EQ(c.pageCount(), 2);
    const Document& d = c.document();
    EXPECT_EQ(d.headerOf(c.layout().pages[0].section), QStringLiteral("Vorspann||"));
    EXPECT_EQ(d.headerOf(c.layout().pages[1].section), QStringLiteral("Hauptteil||"));

    // Without startSection a later header replaces the earlier one for the whole document, so page
    // 1 also shows "Zwei" although it was filled while "Eins" was set.
    Control ohne;
    ohne.startDoc();
    ohne.setHeader(QStringLiteral("Eins||"));
    ohne.addText(QStringLiteral("a"));
    ohne.action(4);
    ohne.setHeader(QStringLiteral("Zwei||"));
    ohne.addText(QStringLiteral("b"));
    ohne.endDoc();
    for (const Page& p : ohne.layout().pages)
        EXPECT_EQ(ohne.document().headerOf(p.section), QStringLiteral("Zwei||"));
}

TEST(HeaderParts, EveryFormKeepsItsPartsAndPageNumber)
{
    struct Fall {
        const char* kopf;
        const char* left;
        const char* centre;
        const char* right;
    };
    // The parts fill left, centre and right in turn, so two parts leave the right empty. A fourth
    // part joins the third with a blank between them, or stands alone if the third is empty.
    // Blanks at the start are kept, and %d becomes 7 in whichever part it stands.
    const Fall faelle[] = {
        {"Seite %d", "Seite 7", "", ""},
        {"Ref 4|- %d -", "Ref 4", "- 7 -", ""},
        {"- %d -|Mitte", "- 7 -", "Mitte", ""},
        {"Ref 4||- %d -", "Ref 4", "", "- 7 -"},
        {"|Name|- %d -", "", "Name", "- 7 -"},
        {" Tips||Seite: %d", " Tips", "", "Seite: 7"},
        {"Ref 4|Ammerbach||- %d -", "Ref 4", "Ammerbach", "- 7 -"},
        {"Ref 4|Ammerbach|Rechts|- %d -", "Ref 4", "Ammerbach", "Rechts - 7 -"},
        {"%d|Ammerbach||", "7", "Ammerbach", ""},
    };
    for (const Fall& f : faelle) {
        const HeaderParts h = headerParts(QString::fromUtf8(f.kopf), 7);
        EXPECT_EQ(h.left, QString::fromUtf8(f.left)) << f.kopf;
        EXPECT_EQ(h.centre, QString::fromUtf8(f.centre)) << f.kopf;
        EXPECT_EQ(h.right, QString::fromUtf8(f.right)) << f.kopf;
    }
}

TEST_F(PrintTest, FourPartHeaderPrintsItsPageNumber)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    c.setHeader(QStringLiteral("Ref 12|Ammerbach - Schäfer||- %d -"));
    c.startTable(1, 0, {4000});
    for (int i = 1; i <= 120; ++i)
        addRow(0, QStringLiteral("Zeile %1").arg(i));
    c.endDoc();
    const QString pdf = path(QStringLiteral("vier.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf));
    ASSERT_GE(c.pageCount(), 2);
    for (int p = 1; p <= c.pageCount(); ++p) {
        // Only the header line contains the name, so the reference and the page number are proved
        // to stand on that same line. The blanks are removed as in the section test, because the
        // number's surroundings may lose them in the tool's output.
        const QString line = pdfText(pdf, p).split(QLatin1Char('\n')).filter(QStringLiteral("Ammerbach")).value(0);
        EXPECT_TRUE(line.contains(QStringLiteral("Ref 12"))) << p;
        EXPECT_TRUE(QString(line).remove(u' ').contains(QStringLiteral("-%1-").arg(p))) << line.toStdString();
    }
}

TEST_F(PrintTest, RichHeaderAndFlowingLetterBody)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // Header and footer may be RTF themselves, with %d replaced inside it. After \b0 the first
    // blank only ends the control word and the second is printed; \'df is the byte of ß.
    c.setHeader(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\b Briefkopf\\b0  Seite %d}"));
    c.setFooter(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 Fu\\'dfzeile}"));
    c.setPageBorder(3);
    QString body = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    // The body is flowing text, not a table, and must run over several pages without losing its
    // end: paragraph 1 is looked for on the first page and paragraph 200 on the last.
    for (int i = 1; i <= 200; ++i)
        body += QStringLiteral("Absatz %1 des Briefes mit etwas Text.\\par ").arg(i);
    body += QLatin1Char('}');
    c.addText(body);
    c.endDoc();
    const QString pdf = path(QStringLiteral("brief.pdf"));
    ASSERT_TRUE(c.pdfExport(pdf));
    const int n = c.pageCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(pdfPages(pdf), n);
    for (int p = 1; p <= n; ++p) {
        const QString t = pdfText(pdf, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Briefkopf Seite %1").arg(p))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Fußzeile"))) << p;
    }
    EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("Absatz 1 des")));
    EXPECT_TRUE(pdfText(pdf, n).contains(QStringLiteral("Absatz 200 des")));
}

TEST_F(PrintTest, PdfIntoMissingFolderFailsAndLeavesNothing)
{
    c.addText(QStringLiteral("x"));
    c.endDoc();
    // The export does not create the folder: it returns false, sets an error text and leaves no
    // file.
    const QString bad = path(QStringLiteral("fehlt/liste.pdf"));
    EXPECT_FALSE(c.pdfExport(bad));
    EXPECT_FALSE(c.lastError().isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

// A failed write leaves the former file of the name as it was and no half file beside it; a
// write that succeeds replaces it by the whole new file.
TEST_F(PrintTest, AFailedExportKeepsTheFormerFileAndASuccessfulOneReplacesIt)
{
    c.startTable(1, 0, {6000});
    for (int i = 1; i <= 20; ++i)
        addRow(0, QStringLiteral("Zeile %1 mit etwas Text, damit die Datei wächst").arg(i));
    c.endDoc();
    const QByteArray alt = "der frühere Inhalt";
    // The export the document ends with (4 RTF, 1 HTML), on a disk with room for 512 bytes.
    const auto voll = [](int format) {
        // The disk is limited only around endDoc, which does the writing. The format goes back to
        // 0 afterwards, so that later cases with the same Control do not start from this one's
        // export.
        return [format](Control& k, const QString& f) {
            k.setExportFormat(format);
            k.setExportFile(f);
            testhilfe::VollePlatte platte(512);
            const bool ok = k.endDoc();
            k.setExportFormat(0);
            return ok;
        };
    };
    const struct {
        const char* fall;
        const char* datei;
        std::function<bool(Control&, const QString&)> schreiben;
    } faelle[] = {
        {"PDF on a full disk", "liste.pdf",
         [](Control& k, const QString& f) {
             testhilfe::VollePlatte platte(512);
             EXPECT_TRUE(platte.ok());
             return k.pdfExport(f);
         }},
        {"RTF on a full disk", "liste.rtf", voll(4)},
        {"HTML on a full disk", "liste.html", voll(1)},
        {"a writer that stops half way", "halb.pdf",
         [](Control&, const QString& f) {
             // The bytes are written without error, but the writer returns false; that alone has
             // to count as a failure and keep the old file.
             return saveFile(f, [](QIODevice& d) {
                 d.write("%PDF-1.4 halb");
                 return false;
             });
         }},
    };
    // Alone, and inside a batch of files that are not synced one by one (a per-record export).
    for (const bool stapel : {false, true})
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(fall.fall) + (stapel ? " in a batch" : ""));
            // Kept in an optional so that one loop body serves both runs: where it is filled, the
            // batch lasts until the end of the pass and covers the write and the checks.
            std::optional<SaveBatch> b;
            if (stapel)
                b.emplace();
            // A new folder for each pass, so that the listing at the end can name exactly one
            // file.
            QTemporaryDir ordner;
            const QString datei = ordner.filePath(QString::fromLatin1(fall.datei));
            {
                QFile f(datei);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(alt);
            }
            EXPECT_FALSE(fall.schreiben(c, datei));
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), alt);
            // Hidden files are listed too, since a temporary file left behind may have a name that
            // starts with a dot.
            EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(fall.datei)});
        }
    {
        // In a batch a page stands whole in its place, a former one's permissions kept, and a
        // folder that is missing is said.
        const SaveBatch b;
        QTemporaryDir ordner;
        const QString neu = ordner.filePath(QStringLiteral("neu.html")), alt2 = ordner.filePath(QStringLiteral("alt.html"));
        {
            QFile f(alt2);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(alt);
        }
        // Readable by the owner alone, which a newly created file normally is not. Replacing the
        // file must not open it to others, while neu gets the usual rights.
        ASSERT_TRUE(QFile::setPermissions(alt2, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The text has 6 + 4 + 7 = 17 bytes, so the writer reports success only when all of them
        // were taken.
        for (const QString& ziel : {neu, alt2})
            EXPECT_TRUE(saveFile(ziel, [](QIODevice& d) { return d.write("<html>ganz</html>") == 17; }));
        for (const QString& ziel : {neu, alt2}) {
            QFile f(ziel);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "<html>ganz</html>");
        }
        EXPECT_FALSE(QFile::permissions(alt2) & QFileDevice::ReadOther);
        EXPECT_TRUE(QFile::permissions(neu) & QFileDevice::ReadOther);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("alt.html"), QStringLiteral("neu.html")}));
        QString fehler;
        EXPECT_FALSE(saveFile(
            ordner.filePath(QStringLiteral("fehlt/x.html")), [](QIODevice& d) { return d.write("x") == 1; }, &fehler));
        EXPECT_FALSE(fehler.isEmpty());
    }

    // With room the new PDF stands in the old one's place, whole.
    const QString datei = path(QStringLiteral("liste.pdf"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    ASSERT_TRUE(c.pdfExport(datei)) << c.lastError().toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // The mark at the start and the one at the end are both needed to tell a whole PDF from one
    // that was cut off.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    if (havePoppler()) {
        EXPECT_TRUE(pdfText(datei, 1).contains(QStringLiteral("Zeile 20 mit etwas Text")));
    }
}

// ---- RTF export ---------------------------------------------------------------------------------

TEST_F(PrintTest, RtfExportIsReadBackByTheRtfLayer)
{
    c.setExportFormat(4);
    c.setExportFile(path(QStringLiteral("liste.rtf")));
    c.startTable(3, 1, {1000, 3000, 2000});
    // Braces and backslash are RTF's own signs and have to be escaped to be read back as text; the
    // umlaut tests the encoding.
    c.setTableCell(Text, 1, 1, QStringLiteral("a{b}\\c <x> Ärger"));
    c.setTableCell(Text, 1, 2,
                   QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red255"
                                  "\\green0\\blue0;}\\f0\\fs20\\cf1\\b Fett rot\\b0\\cf0 \\line\\f1 normal}"));
    // Text and span together: the cell covers columns 2 and 3, so its right edge is 1000 + 3000 +
    // 2000 = 6000, the \cellx6000 looked for below.
    c.setTableCell(ColSpan, 1, 2, 2);
    const int r = addRow(0, QStringLiteral("zweite Zeile"));
    c.setTableCell(ForeColor, r, 1, 0x800000);  // navy
    c.setTableCell(FontName, r, 1, QStringLiteral("Courier New"));
    c.setTableCell(Text, r, 3, QStringLiteral("rechts"));
    c.endTable();
    ASSERT_TRUE(c.endDoc()) << c.lastError().toStdString();

    QFile f(path(QStringLiteral("liste.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(rtf::isRtf(rtf));
    // The rich cell brings its own font and colour tables. They must be merged into the document's
    // and their numbers adapted, otherwise the cell's \f1 and \cf1 would point at the wrong
    // entries.
    EXPECT_EQ(rtf.count(QStringLiteral("\\fonttbl")), 1);  // one merged font table
    EXPECT_EQ(rtf.count(QStringLiteral("\\colortbl")), 1);
    EXPECT_EQ(rtf.count(QStringLiteral("\\trowd")), 2);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx1000")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx6000")));  // the spanning cell ends at the table's end

    const QString plain = rtf::toPlain(rtf);
    EXPECT_TRUE(plain.contains(QStringLiteral("a{b}\\c <x> Ärger")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Fett rot")));
    EXPECT_TRUE(plain.contains(QStringLiteral("normal")));
    EXPECT_TRUE(plain.contains(QStringLiteral("zweite Zeile")));
    EXPECT_TRUE(plain.contains(QStringLiteral("rechts")));

    QTextDocument doc;
    ASSERT_TRUE(rtf::read(rtf, doc));
    std::map<QString, QTextCharFormat> fmt;
    // Files each format under the trimmed text of its fragment, so a piece of text can be asked
    // for its font and colour. "Fett rot" is a key only if it was read as one fragment of one
    // format.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            fmt[it.fragment().text().trimmed()] = it.fragment().charFormat();
    ASSERT_TRUE(fmt.count(QStringLiteral("Fett rot")));
    const QTextCharFormat red = fmt[QStringLiteral("Fett rot")];
    EXPECT_EQ(red.fontWeight(), QFont::Bold);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    // \fs counts half points, so \fs20 is 10 pt.
    EXPECT_EQ(red.fontPointSize(), 10.0);
    ASSERT_TRUE(fmt.count(QStringLiteral("zweite Zeile")));
    EXPECT_EQ(fmt[QStringLiteral("zweite Zeile")].foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(fmt[QStringLiteral("zweite Zeile")].fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
}

TEST_F(PrintTest, RtfExportCarriesCellAndPlacedPictures)
{
    QImage klein(40, 20, QImage::Format_RGB32);  // 600 x 300 twips
    klein.fill(Qt::red);
    QImage breit(400, 100, QImage::Format_RGB32);  // 6000 twips: wider than its cell
    breit.fill(Qt::blue);
    QImage stempel(10, 10, QImage::Format_RGB32);
    stempel.fill(Qt::green);
    c.setExportFormat(4);
    c.setExportFile(path(QStringLiteral("bilder.rtf")));
    c.startTable(3, 1, {1000, 3000, 2000});
    c.setTableCell(Text, 1, 1, QStringLiteral("Paul"));
    c.setTableCell(Picture, 1, 2, QVariant::fromValue(breit));  // picture only
    c.setTableCell(Picture, 1, 3, QVariant::fromValue(klein));  // picture and text
    c.setTableCell(PictureAlign, 1, 3, 2);
    c.setTableCell(Text, 1, 3, QStringLiteral("Unterschrift"));
    c.endTable();
    // Placed on the page after the table has ended. The rectangle is in twips, so the 10-pixel
    // picture is enlarged to 1500, not kept at its 150.
    c.drawPicture(stempel, QRect(2000, 3000, 1500, 1500));
    ASSERT_TRUE(c.endDoc()) << c.lastError().toStdString();

    QFile f(path(QStringLiteral("bilder.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(f.readAll());
    EXPECT_EQ(rtf.count(QStringLiteral("\\pngblip")), 3);
    EXPECT_EQ(rtf.count(QStringLiteral("\\cell\n")), 3);  // the pictures stay inside their cells

    QTextDocument doc;
    ASSERT_TRUE(rtf::read(rtf, doc));
    struct Gelesen {
        QImage bild;
        double breite, hoehe;  // pixels of the document (15 twips each)
    };
    std::vector<Gelesen> bilder;
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            // A picture in a QTextDocument is a fragment with an image format; its pixels are a
            // resource under the format's name, and the format holds the size shown.
            if (cf.isImageFormat()) {
                const QTextImageFormat imf = cf.toImageFormat();
                bilder.push_back(
                    {doc.resource(QTextDocument::ImageResource, QUrl(imf.name())).value<QImage>(), imf.width(), imf.height()});
            } else {
                text += it.fragment().text();
            }
        }
    ASSERT_EQ(bilder.size(), 3u);
    // In document order: the wide one shrunk to its cell's width less the padding, the small one
    // at its own size, the placed one at its rectangle.
    EXPECT_EQ(bilder[0].bild.size(), breit.size());
    EXPECT_EQ(bilder[0].bild.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_NEAR(bilder[0].breite * 15, 3000 - 2 * CellPadding, 1);
    EXPECT_NEAR(bilder[0].hoehe * 15, (3000 - 2 * CellPadding) / 4.0, 1);
    EXPECT_EQ(bilder[1].bild.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_NEAR(bilder[1].breite * 15, 600, 1);
    EXPECT_NEAR(bilder[1].hoehe * 15, 300, 1);
    EXPECT_EQ(bilder[2].bild.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_NEAR(bilder[2].breite * 15, 1500, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Paul")));
    EXPECT_TRUE(text.contains(QStringLiteral("Unterschrift")));
}

// ---- HTML export --------------------------------------------------------------------------------

TEST_F(PrintTest, HtmlExportEscapesTextAndKeepsOnlyReportMarkup)
{
    const QString base = path(QStringLiteral("liste"));
    EXPECT_EQ(htmlPageName(base, QStringLiteral("D"), 17), base + QStringLiteral("-D17.html"));

    // One document per record, each written when it ends.
    const std::pair<QString, long long> records[] = {{QStringLiteral("D"), 1}, {QStringLiteral("F"), 22}};
    for (const auto& [letter, counter] : records) {
        // The format and the file name are set anew before each startDoc, so every record goes to
        // its own page and neither overwrites the other.
        c.setExportFormat(1);
        c.setExportFile(htmlPageName(base, letter, counter));
        c.startDoc();
        c.startTable(3, 1, {400, 1000, 4000});
        c.setTableCell(Text, 1, 1, QStringLiteral("<script>alert(1)</script> & \"Anna\""));
        c.setTableCell(ColSpan, 1, 1, 3);
        // This text already looks escaped. It must be escaped once more, to &amp;lt;, or the
        // browser would show <b> where the user typed &lt;b&gt;.
        const int r = addRow(0, QStringLiteral("&lt;b&gt;"));
        // setCellHtml passes markup through unchanged, unlike Text, so its caller answers for what
        // is inside.
        c.setCellHtml(r, 2, QStringLiteral("<a href=./liste-D1.html><img src=\"./Mann.JPG\" Border=0 Alt=\"\">"));
        c.setTableCell(Text, r, 3, QStringLiteral("Zeile 1\r\nZeile 2"));
        c.setTableCell(BackColor, r, 3, 0x0000FF);
        c.setTableCell(FontBold, r, 3, true);
        ASSERT_TRUE(c.endDoc()) << c.lastError().toStdString();
    }
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("-D1.html")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("-F22.html")));

    QFile f(base + QStringLiteral("-F22.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // Each file holds the table of its own document only, although the same Control wrote both.
    EXPECT_EQ(html.count(QStringLiteral("<table")), 1);
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Anna&quot;")));
    EXPECT_TRUE(html.contains(QStringLiteral("&amp;lt;b&amp;gt;")));  // escaped user text stays text
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=./liste-D1.html><img src=\"./Mann.JPG\" Border=0 Alt=\"\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"3\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("Zeile 1<br>Zeile 2")));
    EXPECT_TRUE(html.contains(QStringLiteral("background-color:#ff0000")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold")));
}

// Every cell of an HTML page carries its own font and fill, also where many cells of a few
// styles alternate over several tables (more styles than a page usually holds, and cells that
// differ only in their fill, their size or one flag).
TEST_F(PrintTest, HtmlCellsKeepTheirOwnStyleAcrossTablesAndRepeats)
{
    struct Stil {
        double groesse;
        bool fett, kursiv;
        qint64 fuellung;
    };
    std::vector<Stil> stile;
    // Styles i and i + 10 agree in size, bold and italic and differ only in the fill: 2 and 12 are
    // both 10 pt, not bold and italic, one white and one red. A style reused without looking at
    // the fill would be caught by such a pair.
    for (int i = 0; i < 20; ++i)
        stile.push_back({8.0 + i % 5, i % 2 == 1, i % 10 % 3 == 2, i < 10 ? White : 0x0000FF});
    const QString datei = path(QStringLiteral("stile.html"));
    c.setExportFormat(int(ExportKind::Html));
    c.setExportFile(datei);
    c.startDoc();
    std::vector<QString> erwartet;
    for (int tabelle = 0; tabelle < 2; ++tabelle) {
        c.startTable(2, 0);
        for (int k = 0; k < 30; ++k) {
            // Back and forth through the styles, each later table from another start.
            const Stil& s = stile[size_t((k * 7 + tabelle * 3) % int(stile.size()))];
            const int r = addRow();
            c.setTableCell(FontName, r, 1, QStringLiteral("Courier New"));
            c.setTableCell(FontSize, r, 1, s.groesse);
            c.setTableCell(FontBold, r, 1, s.fett);
            c.setTableCell(FontItalic, r, 1, s.kursiv);
            c.setTableCell(BackColor, r, 1, s.fuellung);
            const QString text = QStringLiteral("Zelle %1-%2").arg(tabelle).arg(k);
            c.setTableCell(Text, r, 1, text);
            // The style text is built here by hand, in the order the export writes the properties,
            // and joined to the cell's own text so that a style cannot pass on the wrong cell. A
            // white fill is left out of it.
            QString css = QStringLiteral("font-family:&#39;Courier New&#39;;font-size:%1pt").arg(s.groesse);
            if (s.fett)
                css += QStringLiteral(";font-weight:bold");
            if (s.kursiv)
                css += QStringLiteral(";font-style:italic");
            css += QStringLiteral(";color:#000000");
            if (s.fuellung != White)
                css += QStringLiteral(";background-color:#ff0000");
            erwartet.push_back(QStringLiteral("style=\"") + css + QStringLiteral("\">") + text + QStringLiteral("</td>"));
        }
        c.endTable();
    }
    ASSERT_TRUE(c.endDoc()) << c.lastError().toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (const QString& zelle : erwartet)
        EXPECT_TRUE(html.contains(zelle)) << zelle.toStdString();
    // The second column's empty cells keep the control's font.
    EXPECT_EQ(html.count(QStringLiteral("&nbsp;</td>")), 60);
}

// Attribute values are quoted and escaped, links to files URL-encoded; a font name cannot leave
// the style attribute either.
TEST_F(PrintTest, HtmlAttributesAreQuotedAndEscaped)
{
    // For links the characters a URL cannot carry become percent codes first and the result is
    // then escaped for HTML. In the last case % turns into %25 and the quotes into %22, while &
    // stays in the URL and is written as &amp;.
    const struct {
        const char* wert;
        const char* attribut;
        bool datei;
    } faelle[] = {
        {"a b", "\"a b\"", false},
        {"x\" onclick=\"y\"><script>", "\"x&quot; onclick=&quot;y&quot;&gt;&lt;script&gt;\"", false},
        {"O'Neil & S\xC3\xB6hne", "\"O&#39;Neil &amp; S\xC3\xB6hne\"", false},
        {"eins\r\nzwei", "\"eins&#13;&#10;zwei\"", false},
        {"./Mein Bericht #2-D1.html", "\"./Mein%20Bericht%20%232-D1.html\"", true},
        {"./M\xC3\xBCller?.JPG", "\"./M%C3%BCller%3F.JPG\"", true},
        {"./100% & \"x\".html", "\"./100%25%20&amp;%20%22x%22.html\"", true},
    };
    for (const auto& f : faelle) {
        const QString wert = QString::fromUtf8(f.wert);
        EXPECT_EQ(f.datei ? htmlFileAttribute(wert) : htmlAttribute(wert), QString::fromUtf8(f.attribut)) << f.wert;
    }

    c.setExportFormat(1);
    c.setExportFile(path(QStringLiteral("stil.html")));
    c.startDoc();
    c.startTable(1, 1, {2000});
    // The name tries to end the attribute with its double quote and the CSS text with its
    // apostrophe. The first is written as &quot;, the second gets a backslash for CSS before it is
    // escaped for HTML.
    c.setTableCell(FontName, 1, 1, QStringLiteral("A\"><b>x</b>'y"));
    c.setTableCell(Text, 1, 1, QStringLiteral("t"));
    ASSERT_TRUE(c.endDoc()) << c.lastError().toStdString();
    QFile f(path(QStringLiteral("stil.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:&#39;A&quot;&gt;&lt;b&gt;x&lt;/b&gt;\\&#39;y&#39;")));
}

TEST_F(PrintTest, ExportIntoMissingFolderReportsFailure)
{
    // The same rule as for the PDF, but here the failure comes back from endDoc, since that is
    // where this format is written.
    c.setExportFormat(4);
    c.setExportFile(path(QStringLiteral("fehlt/x.rtf")));
    c.startTable(1, 1, {1000});
    EXPECT_FALSE(c.endDoc());
    EXPECT_FALSE(c.lastError().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fehlt/x.rtf"))));
}

// ---- preview --------------------------------------------------------------------------------------

TEST_F(PrintTest, PreviewPagesThroughTheDocument)
{
    c.startTable(1, 0, {4000});
    for (int i = 1; i <= 3; ++i) {
        const int r = addRow(0, QStringLiteral("Seite %1").arg(i));
        // The flag is set on rows 2 and 3 only, so the three short rows make three pages.
        c.setTableCell(PageBreakBefore, r, 0, i > 1);
    }
    c.endDoc();
    PreviewWidget w(c);
    w.setZoomChoices(QStringLiteral("Ganze &Seite|Seiten&breite|&Zwei Seiten|Minia&tur"));
    w.resize(800, 600);
    w.show();
    w.refresh(1);
    // Lets the show and resize events be handled before the widget is asked for its state.
    QApplication::processEvents();
    EXPECT_EQ(w.pageCount(), 3);
    w.setCurrentPage(3);
    EXPECT_EQ(w.currentPage(), 3);
    // A page past the end leaves the preview on page 3 instead of going to one that does not
    // exist.
    w.setCurrentPage(9);
    EXPECT_EQ(w.currentPage(), 3);
    // One pass for each of the four names given above, separated by |; the test only asks that
    // each choice can be applied.
    for (int z = 0; z < 4; ++z)
        w.setZoomChoice(z);
}

}  // namespace
