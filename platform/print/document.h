// The print document: page setup, header and footer, and a flow of blocks (tables, text,
// pictures, page breaks). All geometry is in twips (1440 per inch). The model stays after the
// document ends, so preview, printing, PDF and the exports all use the same document.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class QTextDocument;

namespace print {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;
// Twips per picture pixel; pinned so layouts do not depend on the screen.
constexpr double TwipsPerPixel = 15.0;

// A colour is a number 0xBBGGRR: red in the lowest byte, blue in the highest.
QColor bgrColor(qint64 value);
qint64 bgrValue(const QColor& c);
constexpr qint64 White = 0xFFFFFF;

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    qint64 color = 0;  // 0xBBGGRR, red in the lowest byte
    bool operator==(const Font&) const = default;
};

// The font family actually used for a name ("Arial" is drawn with Liberation Sans).
QString mappedFamily(const QString& name);
// A QFont whose pixel size is the size in twips, for painters working in twips.
QFont qfont(const Font& f);

// Alignment code = h + 4·v; h: 0 left, 1 right, 2 centre, 3 justify; v: 0 top, 1 middle, 2 bottom.
Qt::Alignment horizontal(int code);
Qt::Alignment vertical(int code);

struct Cell {
    QString text;     // plain text or RTF (rtf::isRtf)
    QString rawHtml;  // markup the report made itself; the HTML export writes it unescaped
    Font font;
    qint64 backColor = White;
    int align = 0;
    int colSpan = 1;
    int rowSpan = 1;
    bool title = false;  // cell flag 12
    QImage picture;
    int pictureAlign = 0;  // same code scheme as align
    bool covered = false;  // inside another cell's span (derived by the paginator)

    bool isRich() const;
    // The rich text as a document in twips, laid out when its width is set; built on first use
    // and cached.
    QTextDocument* richDocument() const;
    mutable std::shared_ptr<QTextDocument> rich_;
};

struct Row {
    int height = 0;             // minimum, twips; content may make the row taller
    bool keepWithNext = false;  // flag 11
    bool title = false;         // flag 12: kept with the next row, never split
    bool mayBreak = false;      // flag 39
    bool pictureRow = false;    // flag 31
    bool pageBreakBefore = false;
    std::vector<Cell> cells;
};

// The rows of a table, in chunks of ChunkRows. A long table keeps the HotChunks chunks used last
// as rows and the others packed (serialised and compressed, pictures too), so a document of
// thousands of pages holds a few kilobytes a page; a packed chunk is unpacked when one of its rows
// is read or changed. A document of many tables packs each one that is done with (release()): the
// control when the next table starts, the pagination and the painter when they have passed it. A
// reference to a row stays valid until HotChunks other chunks have been used, the rows are resized
// smaller or the table is released. Reading unpacks: a table is read from one thread at a time.
class RowStore {
public:
    static constexpr int ChunkRows = 256;
    static constexpr int HotChunks = 16;

    template <typename Store, typename Ref>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;
        Iter() = default;
        Iter(Store* s, size_t i) : s_(s), i_(i) {}
        Ref operator*() const { return (*s_)[i_]; }
        pointer operator->() const { return &(*s_)[i_]; }
        Iter& operator++()
        {
            ++i_;
            return *this;
        }
        Iter operator++(int)
        {
            Iter t = *this;
            ++i_;
            return t;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }

    private:
        Store* s_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iter<RowStore, Row&>;
    using const_iterator = Iter<const RowStore, const Row&>;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Unpacks the row's chunk; the non-const access marks it changed (packed anew when it goes).
    Row& operator[](size_t i);
    const Row& operator[](size_t i) const;
    Row& front() { return (*this)[0]; }
    const Row& front() const { return (*this)[0]; }
    Row& back() { return (*this)[size_ - 1]; }
    const Row& back() const { return (*this)[size_ - 1]; }
    void resize(size_t n);
    void clear();
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    // Chunks held as rows now.
    int unpackedChunks() const { return hot_; }
    // Packs every chunk held as rows; the next use unpacks again.
    void release() const;

private:
    // A picture of a packed chunk: its pixels compressed, or the image itself where that does not
    // pay (small, or with a colour table).
    struct PackedPicture {
        QImage image;
        QByteArray bits;
        int width = 0, height = 0, format = 0, dpmX = 0, dpmY = 0;
        qint64 key = 0;  // the cacheKey of the image it was packed from
    };
    struct Chunk {
        std::optional<std::vector<Row>> rows;  // unpacked
        QByteArray packed;                     // the rows as they were packed last
        std::vector<PackedPicture> pictures;   // the packed rows' pictures, by number
        size_t count = 0;
        bool changed = true;  // the unpacked rows differ from `packed`
        quint64 used = 0;
    };
    static PackedPicture packPicture(const QImage& img);
    static QImage unpackPicture(const PackedPicture& p);
    std::vector<Row>& unpack(size_t chunk, bool change) const;
    void pack(Chunk& c) const;
    void makeRoom(size_t keep) const;

    mutable std::vector<Chunk> chunks_;
    mutable int hot_ = 0;
    mutable quint64 clock_ = 0;
    size_t size_ = 0;
};

// Rows first..last (0-based, inclusive) stay on one page when they fit on one.
struct KeepBlock {
    int first = 0;
    int last = 0;
};

struct Table {
    std::vector<int> widths;  // twips per column
    RowStore rows;
    std::vector<KeepBlock> keepTogether;
    int border = 0;  // 0 no rules; otherwise thin rules round every cell
    int columns() const { return static_cast<int>(widths.size()); }
    int width() const;
    // Appends rows up to n; new cells take the font given.
    void resizeRows(int n, const Font& font);
};

// A paragraph of plain or rich text that flows over as many pages as it needs.
struct RichBody {
    QString text;  // plain or RTF
    Font font;     // for plain text
    int align = 0;
    QTextDocument* document(int width) const;  // laid out at the given width in twips
    mutable std::shared_ptr<QTextDocument> doc_;
    mutable int docWidth_ = -1;
};

// A picture drawn into a rectangle of the current page (page coordinates, twips).
struct PlacedPicture {
    QImage image;
    QRect rect;
};

struct PageBreak {};

using Block = std::variant<Table, RichBody, PlacedPicture, PageBreak>;

struct PageSetup {
    int paperWidth = 11906;  // A4 portrait, twips
    int paperHeight = 16838;
    int orientation = 0;  // 1 landscape
    int marginLeft = 1440;
    int marginTop = 1440;
    int marginRight = 1440;
    int marginBottom = 1440;
    int pageWidth() const { return orientation == 1 ? paperHeight : paperWidth; }
    int pageHeight() const { return orientation == 1 ? paperWidth : paperHeight; }
    int printableWidth() const { return pageWidth() - marginLeft - marginRight; }
    int printableHeight() const { return pageHeight() - marginTop - marginBottom; }
    QRect printable() const { return QRect(marginLeft, marginTop, printableWidth(), printableHeight()); }
};

// A run of the flow, from a block (and a row of it, for a table) on, with its own page header
// and footer. A page carries the header and footer of the section its first content belongs to.
struct Section {
    int block = 0;
    int row = 0;
    QString header;
    QString footer;
};

struct Document {
    PageSetup page;
    // "left|centre|right" with %d, or RTF (then the whole width). The values set last; the
    // RTF and HTML exports write these. Without sections every page carries them.
    QString header;
    QString footer;
    Font headerFont;
    int pageBorder = 0;             // 1 rule above the footer, 2 rule under the header, 3 both
    std::deque<Block> blocks;       // grows without moving (or spare room for) thousands of tables
    std::vector<Section> sections;  // in flow order
    QString title;                  // the HTML page's title; empty: the program's name

    void clear()
    {
        blocks.clear();
        sections.clear();
        title.clear();
    }
    // The section running at a place of the flow; -1 before the first one (or with none).
    int sectionAt(int block, int row) const;
    const QString& headerOf(int section) const;
    const QString& footerOf(int section) const;
};

// The parts of a header or footer text with %d replaced by the page number. One part is the
// left, two are left and centre, three left, centre and right; further parts join the right
// part, so "ref|name||- %d -" keeps its page number.
struct HeaderParts {
    QString left, centre, right;
};
HeaderParts headerParts(const QString& kopf, int page);

// Plain text of a cell or body text (RTF converted).
QString plainText(const QString& text);

}  // namespace print
