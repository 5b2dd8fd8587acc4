/*
 * Turns fonts, colours and alignment codes into Qt's types, builds laid-out text for cells and
 * body text, and keeps table rows in chunks that are compressed when not in use. Row access goes
 * through RowStore::unpack, which stamps the chunk with a clock and, if it had to restore it,
 * calls makeRoom to pack the chunks used longest ago. Pictures take their own path through
 * packPicture and unpackPicture, sharing a small cache of recent images. The compressor, that
 * cache and the list of made fonts are kept per thread. The rest answers questions about the flow:
 * which section runs at a place, and what its header and footer say.
 */
#include "print/document.h"

#include "rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QSizeF>
#include <QTextDocument>
#include <QTextOption>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace print {

namespace {

// Registers the replacements once per process, through the initialiser of a local static. They
// serve fonts that reach Qt by family name without passing through mappedFamily.
void substitutions()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)done;
}

// A paint device of 1440 dots per inch: documents laid out on it measure in twips.
QPaintDevice* twipsDevice()
{
    // A one-pixel image is enough because only its resolution counts: 1440 / 0.0254 rounds to
    // 56693 dots per metre. A 10 point font on it is then about 200 units high, which is 200
    // twips.
    static QImage* img = [] {
        auto* i = new QImage(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(TwipsPerInch / 0.0254);
        i->setDotsPerMeterX(dpm);
        i->setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// Builds the document without a width; the caller sets that and so triggers the layout. The
// default font and text option are set before the text goes in, so plain text takes them. Only the
// horizontal part of align is used here, and a size of zero or less becomes 10 points.
std::shared_ptr<QTextDocument> makeDocument(const QString& text, const Font& font, int align)
{
    substitutions();
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(twipsDevice());
    doc->setDocumentMargin(0);
    QFont f(mappedFamily(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 10.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strike);
    doc->setDefaultFont(f);
    QTextOption o = doc->defaultTextOption();
    o.setAlignment(horizontal(align));
    // A word wider than the column is broken inside, so it does not run past the cell's edge.
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(o);
    // No undo steps, and no layout while the text goes in: the document is laid out once, when
    // its width is set.
    doc->setUndoRedoEnabled(false);
    doc->setPageSize(QSizeF(0, 0));
    if (rtf::isRtf(text))
        rtf::read(text, *doc);
    else
        doc->setPlainText(text);
    return doc;
}

}  // namespace

QColor bgrColor(qint64 v)
{
    // Bits above the low 24 are dropped, so negative or larger numbers still give a valid colour.
    // 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    v &= 0xFFFFFF;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The inverse of bgrColor for 24-bit values; the alpha of the colour is lost.
qint64 bgrValue(const QColor& c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

// Matches without regard to case or surrounding blanks. An empty name is treated as Arial, and a
// name not listed comes back trimmed.
QString mappedFamily(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

QFont qfont(const Font& f)
{
    substitutions();
    // The fonts made last, kept: a copy shares the font's resolved engines, so text laid out cell
    // after cell in the same font does not look them up again. Never freed: fonts must not go
    // after the application.
    thread_local auto* made = new std::vector<std::pair<Font, QFont>>;
    // The comparison covers the whole Font, colour included, so one face in two colours takes two
    // entries although the QFonts are alike.
    for (const auto& [font, q] : *made)
        if (font == f)
            return q;
    QFont q(mappedFamily(f.name));
    // The size goes in as pixels because the painter's unit is the twip: 10 points times 20 gives
    // 200. The lower bound of 1 is needed since Qt rejects a pixel size of zero.
    q.setPixelSize(std::max(1, qRound((f.size > 0 ? f.size : 10.0) * TwipsPerPoint)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strike);
    // Metrics at this size are exact enough; hinting would tie them to the screen.
    q.setHintingPreference(QFont::PreferNoHinting);
    // The entry made first goes, not the one used least recently; 32 entries keep the linear
    // search above short.
    if (made->size() >= 32)
        made->erase(made->begin());
    made->emplace_back(f, q);
    return q;
}

Qt::Alignment horizontal(int code)
{
    // The double modulo keeps negative codes in 0..3, as C++ lets % return a negative result: -1
    // becomes 3. Code 6 gives 2, centre, while vertical() takes 6 / 4 = 1, middle.
    return rtf::alignment(((code % 4) + 4) % 4);
}

Qt::Alignment vertical(int code)
{
    switch (code < 0 ? 0 : code / 4) {
    case 1: return Qt::AlignVCenter;
    case 2: return Qt::AlignBottom;
    default: return Qt::AlignTop;
    }
}

bool Cell::isRich() const
{
    return rtf::isRtf(text);
}

QTextDocument* Cell::richDocument() const
{
    // The cached document is not compared with text, font or align, so rich_ has to be reset when
    // one of them changes. It is not packed with the row either: a cell restored from a packed
    // chunk builds it anew here.
    if (!rich_)
        rich_ = makeDocument(text, font, align);
    return rich_.get();
}

QTextDocument* RichBody::document(int width) const
{
    if (!doc_)
        doc_ = makeDocument(text, font, align);
    // Setting the width lays the text out again, so it is done only when the width differs from
    // the last one. The starting value of -1 makes the first call with a real width do it. Callers
    // with different widths share this one document, and the last width holds.
    if (docWidth_ != width) {
        doc_->setTextWidth(width);
        docWidth_ = width;
    }
    return doc_.get();
}

// ---- RowStore ----------------------------------------------------------------------------

namespace {

// Fewer bytes than the level zlib chooses, at a fraction of its time.
constexpr int PackLevel = 1;

// qCompress and qUncompress over a deflate and an inflate state kept for the thread: the same bytes
// (the length, big-endian, then the zlib stream), without setting up a few hundred kilobytes of
// state for every chunk of a table per record.
class Packer {
public:
    Packer()
    {
        // A failed initialisation is remembered, not reported: pack and unpack then use Qt's own
        // functions, which read and write the same format.
        deflateOk_ = deflateInit(&out_, PackLevel) == Z_OK;
        inflateOk_ = inflateInit(&in_) == Z_OK;
    }
    ~Packer()
    {
        if (deflateOk_)
            deflateEnd(&out_);
        if (inflateOk_)
            inflateEnd(&in_);
    }
    // The zlib states belong to one object; a copy would end them a second time.
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    QByteArray pack(const char* data, qsizetype n)
    {
        // The length must fit the 32-bit counters of zlib and the four-byte prefix. The reset
        // makes the stream independent of the one packed before, including one that broke off.
        if (!deflateOk_ || n < 0 || n > 0x7fffffff || deflateReset(&out_) != Z_OK)
            return qCompress(reinterpret_cast<const uchar*>(data), qsizetype(n), PackLevel);
        // With room for the worst case, a single deflate call with Z_FINISH can complete the
        // stream and no output loop is needed.
        const uLong room = deflateBound(&out_, uLong(n));
        QByteArray r(qsizetype(room) + 4, Qt::Uninitialized);
        uchar* b = reinterpret_cast<uchar*>(r.data());
        // The length goes in front, highest byte first, as qUncompress expects: 1000 is stored as
        // 00 00 03 E8.
        b[0] = uchar(quint32(n) >> 24);
        b[1] = uchar(quint32(n) >> 16);
        b[2] = uchar(quint32(n) >> 8);
        b[3] = uchar(quint32(n));
        out_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        out_.avail_in = uInt(n);
        out_.next_out = b + 4;
        out_.avail_out = uInt(room);
        if (deflate(&out_, Z_FINISH) != Z_STREAM_END)
            return qCompress(reinterpret_cast<const uchar*>(data), qsizetype(n), PackLevel);
        // total_out counts the zlib stream alone, so the four bytes of the prefix are added.
        r.truncate(qsizetype(out_.total_out) + 4);
        return r;
    }

    QByteArray unpack(const QByteArray& packed)
    {
        if (!inflateOk_ || packed.size() < 4 || inflateReset(&in_) != Z_OK)
            return qUncompress(packed);
        const uchar* b = reinterpret_cast<const uchar*>(packed.constData());
        const quint32 n = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
        if (n > 0x7fffffff)
            return qUncompress(packed);
        QByteArray r(qsizetype(n), Qt::Uninitialized);
        in_.next_in = const_cast<Bytef*>(b + 4);
        in_.avail_in = uInt(packed.size() - 4);
        in_.next_out = reinterpret_cast<Bytef*>(r.data());
        in_.avail_out = uInt(n);
        // The result counts only if the stream ended and filled exactly the length promised, since
        // the buffer was not initialised. Otherwise Qt's function tries the same bytes and returns
        // an empty array if they are damaged.
        if (inflate(&in_, Z_FINISH) != Z_STREAM_END || in_.total_out != n)
            return qUncompress(packed);
        return r;
    }

private:
    z_stream out_{};
    z_stream in_{};
    bool deflateOk_ = false;
    bool inflateOk_ = false;
};

Packer& packer()
{
    thread_local Packer p;
    return p;
}

// The pictures packed and unpacked last, each by the cacheKey of the image packed and of the image
// unpacked: a picture that many tables show is compressed once and unpacks as one image (which a
// PDF then holds once). At most four, of a few megabytes each.
class RecentPictures {
public:
    struct Entry {
        qint64 key = 0;
        QByteArray bits;
        QImage image;
    };

    // The second key test lets an image that came out of unpackPicture find the bytes it came
    // from, though its cacheKey differs from that of the image first packed. The hit moves to the
    // front, so the last entry is the one used least recently. The pointer holds only until the
    // next find or remember, which may move the entries.
    const Entry* find(qint64 key)
    {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) {
            return e.key == key || (!e.image.isNull() && e.image.cacheKey() == key);
        });
        if (it == entries_.end())
            return nullptr;
        std::rotate(entries_.begin(), it, it + 1);
        return &entries_.front();
    }

    // Does not look for an entry with the same key; the callers add one only after find has
    // missed. Larger images are not kept, so they are compressed again for each chunk that packs
    // them.
    void remember(qint64 key, const QByteArray& bits, const QImage& image)
    {
        if (image.sizeInBytes() > MaxBytes)
            return;
        entries_.insert(entries_.begin(), Entry{key, bits, image});
        if (entries_.size() > Entries)
            entries_.pop_back();
    }

private:
    static constexpr size_t Entries = 4;
    static constexpr qsizetype MaxBytes = 4 * 1024 * 1024;
    std::vector<Entry> entries_;
};

RecentPictures& recentPictures()
{
    thread_local RecentPictures r;
    return r;
}

}  // namespace

Row& RowStore::operator[](size_t i)
{
    // Row 600 is row 88 of chunk 2, as 600 = 2 · 256 + 88. Asking for write access marks the chunk
    // changed even if the caller then only reads, and costs a new compression later.
    return unpack(i / ChunkRows, true)[i % ChunkRows];
}

const Row& RowStore::operator[](size_t i) const
{
    return unpack(i / ChunkRows, false)[i % ChunkRows];
}

namespace {

// A cell with nothing but its font set is packed as its font alone.
bool plain(const Cell& c)
{
    // Each packed field of Cell except the font must be tested here. One left out would fall back
    // to its default after packing in cells that differ in nothing else.
    return c.text.isEmpty() && c.rawHtml.isEmpty() && c.backColor == White && c.align == 0 && c.colSpan == 1 && c.rowSpan == 1 &&
           !c.title && !c.covered && c.picture.isNull() && c.pictureAlign == 0;
}

}  // namespace

RowStore::PackedPicture RowStore::packPicture(const QImage& img)
{
    PackedPicture p;
    p.key = img.cacheKey();
    // Pixels compress at a fraction of an encoder's time; a colour table or a small picture stays.
    if (img.colorCount() > 0 || img.sizeInBytes() < 4096) {
        p.image = img;
        return p;
    }
    // The bytes packed are bare pixels, so size, format and resolution are kept beside them to
    // rebuild the image.
    p.width = img.width();
    p.height = img.height();
    p.format = int(img.format());
    p.dpmX = img.dotsPerMeterX();
    p.dpmY = img.dotsPerMeterY();
    if (const RecentPictures::Entry* e = recentPictures().find(p.key); e && !e->bits.isEmpty()) {
        p.bits = e->bits;
        return p;
    }
    p.bits = packer().pack(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    p.bits.squeeze();
    recentPictures().remember(p.key, p.bits, img);
    return p;
}

QImage RowStore::unpackPicture(const PackedPicture& p)
{
    if (p.bits.isEmpty())
        return p.image;
    if (const RecentPictures::Entry* e = recentPictures().find(p.key); e && !e->image.isNull())
        return e->image;
    QImage img(p.width, p.height, QImage::Format(p.format));
    const QByteArray bytes = packer().unpack(p.bits);
    // A size that does not match would make the copy below read or write past a buffer; the
    // picture then comes back null.
    if (img.isNull() || bytes.size() != img.sizeInBytes())
        return {};
    std::memcpy(img.bits(), bytes.constData(), size_t(bytes.size()));
    img.setDotsPerMeterX(p.dpmX);
    img.setDotsPerMeterY(p.dpmY);
    // Remembered after the pixels and resolution are set: changing the image later would detach it
    // from the cached copy and give it another cacheKey.
    recentPictures().remember(p.key, p.bits, img);
    return img;
}

// The chunk must be held as rows, because hot_ is lowered without a test. If nothing was changed
// since the last packing, the old bytes still hold and the rows are simply dropped.
void RowStore::pack(Chunk& c) const
{
    if (c.changed) {
        QByteArray bytes;
        c.pictures.clear();
        std::vector<Font> fonts;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            s.setByteOrder(QDataStream::LittleEndian);  // the order of x86 and ARM: texts are copied whole
            // The chunk's fonts are packed once each ahead of the rows, the cells name theirs.
            size_t last = 0;
            // Returns the font's number, adding it if new. The number found last is tried first,
            // so a run of cells in one font costs one comparison each.
            auto font = [&fonts, &last](const Font& f) {
                if (last < fonts.size() && fonts[last] == f)
                    return quint16(last);
                for (last = 0; last < fonts.size(); ++last)
                    if (fonts[last] == f)
                        return quint16(last);
                fonts.push_back(f);
                return quint16(last);
            };
            for (const Row& r : *c.rows) {
                // unpack reads these fields in the same order, widths and flag bits, so both must
                // change together. A row with keepWithNext and mayBreak has flags 1 + 4 = 5.
                s << qint32(r.height)
                  << quint8((r.keepWithNext ? 1 : 0) | (r.title ? 2 : 0) | (r.mayBreak ? 4 : 0) | (r.pictureRow ? 8 : 0) |
                            (r.pageBreakBefore ? 16 : 0))
                  << quint32(r.cells.size());
                for (const Cell& cell : r.cells) {
                    const bool alone = plain(cell);
                    s << quint8(alone ? 0 : 1) << font(cell.font);
                    if (alone)
                        continue;
                    s << cell.text << cell.rawHtml;
                    qint32 picture = -1;
                    if (!cell.picture.isNull()) {
                        // A picture the chunk's cells share is packed once.
                        const qint64 key = cell.picture.cacheKey();
                        // Starts as the number a new picture would get; the loop lowers it if the
                        // key is already there. Still equal to the size afterwards means not
                        // found, so the picture is added. A cell without a picture writes -1.
                        picture = static_cast<qint32>(c.pictures.size());
                        for (size_t k = 0; k < c.pictures.size(); ++k)
                            if (c.pictures[k].key == key)
                                picture = static_cast<qint32>(k);
                        if (size_t(picture) == c.pictures.size())
                            c.pictures.push_back(packPicture(cell.picture));
                    }
                    s << qint64(cell.backColor) << qint32(cell.align) << qint32(cell.colSpan) << qint32(cell.rowSpan)
                      << quint8((cell.title ? 1 : 0) | (cell.covered ? 2 : 0)) << picture << qint32(cell.pictureAlign);
                }
            }
        }
        // The font list is complete only after the rows are written, yet the reader needs it
        // first, so it goes into a buffer of its own that is put in front.
        QByteArray head;
        {
            QDataStream s(&head, QIODevice::WriteOnly);
            s.setByteOrder(QDataStream::LittleEndian);
            s << quint32(fonts.size());
            for (const Font& f : fonts)
                s << f.name << f.size
                  << quint8((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strike ? 8 : 0))
                  << qint64(f.color);
        }
        head += bytes;
        c.packed = packer().pack(head.constData(), head.size());
        c.packed.squeeze();  // packing leaves room for the worst case
        c.changed = false;
    }
    c.rows.reset();
    --hot_;
}

std::vector<Row>& RowStore::unpack(size_t chunk, bool change) const
{
    Chunk& c = chunks_[chunk];
    // The clock grows with each access, which gives makeRoom the order of last use.
    c.used = ++clock_;
    if (!c.rows) {
        std::vector<Row> rows;
        // Room for a full chunk from the start lets resize() lengthen the last chunk without
        // moving its rows, so references to them stay valid.
        rows.reserve(ChunkRows);
        const QByteArray bytes = packer().unpack(c.packed);
        QDataStream s(bytes);
        s.setByteOrder(QDataStream::LittleEndian);
        std::vector<QImage> decoded;  // each picture once, shared by the cells showing it
        quint32 fontCount = 0;
        s >> fontCount;
        std::vector<Font> fonts(fontCount);
        for (Font& f : fonts) {
            quint8 style = 0;
            qint64 color = 0;
            s >> f.name >> f.size >> style >> color;
            f.bold = style & 1;
            f.italic = style & 2;
            f.underline = style & 4;
            f.strike = style & 8;
            f.color = color;
        }
        for (size_t k = 0; k < c.count; ++k) {
            Row& r = rows.emplace_back();
            qint32 height = 0;
            quint8 flags = 0;
            quint32 cells = 0;
            s >> height >> flags >> cells;
            r.height = height;
            r.keepWithNext = flags & 1;
            r.title = flags & 2;
            r.mayBreak = flags & 4;
            r.pictureRow = flags & 8;
            r.pageBreakBefore = flags & 16;
            r.cells.resize(cells);
            for (Cell& cell : r.cells) {
                quint8 full = 0;
                quint16 font = 0;
                s >> full >> font;
                if (font < fonts.size())
                    cell.font = fonts[font];
                if (!full)
                    continue;
                s >> cell.text >> cell.rawHtml;
                qint64 back = 0;
                qint32 align = 0, colSpan = 1, rowSpan = 1, picture = -1, pictureAlign = 0;
                quint8 cellFlags = 0;
                s >> back >> align >> colSpan >> rowSpan >> cellFlags >> picture >> pictureAlign;
                cell.backColor = back;
                cell.align = align;
                cell.colSpan = colSpan;
                cell.rowSpan = rowSpan;
                cell.title = cellFlags & 1;
                cell.covered = cellFlags & 2;
                if (picture >= 0 && size_t(picture) < c.pictures.size()) {
                    // Sized at the first cell that shows a picture; chunks without pictures
                    // allocate nothing.
                    if (size_t(picture) >= decoded.size())
                        decoded.resize(c.pictures.size());
                    if (decoded[size_t(picture)].isNull())
                        decoded[size_t(picture)] = unpackPicture(c.pictures[size_t(picture)]);
                    cell.picture = decoded[size_t(picture)];
                }
                cell.pictureAlign = pictureAlign;
            }
        }
        c.rows = std::move(rows);
        ++hot_;
        // The chunk is counted first and named as the one to keep, or the rows about to be
        // returned could be packed away.
        makeRoom(chunk);
    }
    if (change)
        c.changed = true;
    return *c.rows;
}

void RowStore::makeRoom(size_t keep) const
{
    // With 16 chunks allowed, unpacking a seventeenth packs the one with the lowest clock value.
    // The loop ends because each pack() lowers hot_ by one.
    while (hot_ > HotChunks) {
        Chunk* oldest = nullptr;
        for (size_t k = 0; k < chunks_.size(); ++k)
            if (k != keep && chunks_[k].rows && (!oldest || chunks_[k].used < oldest->used))
                oldest = &chunks_[k];
        if (!oldest)
            return;
        pack(*oldest);
    }
}

// Leaves size and contents as they are, but references to rows and cached rich documents are gone
// afterwards.
void RowStore::release() const
{
    for (Chunk& c : chunks_)
        if (c.rows)
            pack(c);
}

void RowStore::resize(size_t n)
{
    // Rounds up to whole chunks: 600 rows need (600 + 255) / 256 = 3. Growing from 100 to 600
    // fills the only chunk to 256, then adds chunks of 256 and 88 rows.
    const size_t need = (n + ChunkRows - 1) / ChunkRows;
    while (chunks_.size() > need) {
        // A dropped chunk is not packed, so the count of unpacked ones is corrected here.
        if (chunks_.back().rows)
            --hot_;
        chunks_.pop_back();
    }
    size_ = std::min(size_, n);
    if (!chunks_.empty()) {
        // The last chunk takes rows up to its end or drops those beyond n.
        std::vector<Row>& last = unpack(chunks_.size() - 1, true);
        // The subtraction cannot go below zero, since the loop above left no more chunks than n
        // needs.
        const size_t want = std::min(n - (chunks_.size() - 1) * ChunkRows, size_t(ChunkRows));
        last.resize(want);
        chunks_.back().count = want;
        size_ = (chunks_.size() - 1) * ChunkRows + want;
    }
    while (size_ < n) {
        // A new chunk starts with changed set, so its first packing writes bytes even if no row is
        // touched again.
        Chunk& c = chunks_.emplace_back();
        c.rows.emplace();
        c.rows->reserve(ChunkRows);
        c.count = std::min(n - size_, size_t(ChunkRows));
        c.rows->resize(c.count);
        c.used = ++clock_;
        ++hot_;
        size_ += c.count;
        makeRoom(chunks_.size() - 1);
    }
}

void RowStore::clear()
{
    chunks_.clear();
    hot_ = 0;
    size_ = 0;
}

// ---- Table --------------------------------------------------------------------------------

int Table::width() const
{
    int w = 0;
    for (int x : widths)
        w += x;
    return w;
}

// New rows get one cell per entry of widths, so the columns must be set first. Rows that stay keep
// their cells and fonts; a negative n empties the table.
void Table::resizeRows(int n, const Font& font)
{
    if (n < 0)
        n = 0;
    const int old = static_cast<int>(rows.size());
    rows.resize(n);
    for (int r = old; r < n; ++r) {
        rows[r].cells.resize(widths.size());
        for (Cell& c : rows[r].cells)
            c.font = font;
    }
}

HeaderParts headerParts(const QString& kopf, int page)
{
    QString s = kopf;
    // The number goes in before the split, so %d works in any part. "ref|name||- %d -" on page 7
    // splits into "ref", "name", "" and "- 7 -"; the empty third part is replaced by the fourth.
    // "a|b|c|d" gives "c d" on the right. Missing parts are empty strings.
    s.replace(QLatin1String("%d"), QString::number(page));
    const QStringList parts = s.split(QLatin1Char('|'));
    HeaderParts h;
    h.left = parts.value(0);
    h.centre = parts.value(1);
    h.right = parts.value(2);
    for (qsizetype i = 3; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        if (!h.right.trimmed().isEmpty())
            h.right += QLatin1Char(' ');
        else
            h.right.clear();
        h.right += parts[i];
    }
    return h;
}

// Stops at the first section that begins after the place, so it relies on flow order. With
// sections at (0, 0) and (3, 5), block 3 row 4 gives 0 and row 5 gives 1. Of several starting at
// the same place the last one wins.
int Document::sectionAt(int block, int row) const
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        const Section& s = sections[size_t(i)];
        if (s.block < block || (s.block == block && s.row <= row))
            found = i;
        else
            break;
    }
    return found;
}

// An index outside the list, such as the -1 of sectionAt, gives the document's own header. The
// result refers into the document and does not outlive a change to its sections.
const QString& Document::headerOf(int section) const
{
    return section >= 0 && section < static_cast<int>(sections.size()) ? sections[size_t(section)].header : header;
}

const QString& Document::footerOf(int section) const
{
    return section >= 0 && section < static_cast<int>(sections.size()) ? sections[size_t(section)].footer : footer;
}

QString plainText(const QString& text)
{
    return rtf::isRtf(text) ? rtf::toPlain(text) : text;
}

}  // namespace print
