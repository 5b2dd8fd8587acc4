/*
 * Turns a print Document into RTF or HTML text and hands the encoded bytes to saveFile. The RTF
 * path builds the body first, collecting fonts and colours as runs are written, and then puts the
 * file header with those tables in front of it. The HTML path runs straight through the blocks,
 * with one style cache shared by the tables. Both table writers first settle which cell's span
 * covers a grid place, so that a covered cell's own content is not written. Text is escaped on its
 * way out, while a cell's rawHtml goes out as markup.
 */
#include "print/export.h"
#include "print/paginator.h"
#include "print/savefile.h"

#include "rtf/rtf.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace print {

namespace {

// ---- RTF ----------------------------------------------------------------------------------

// A picture as a PNG blip of the given size in twips.
QString rtfPicture(const QImage& img, const QSizeF& goal)
{
    QByteArray png;
    {
        // The inner scope ends the buffer before its bytes are read. An image that cannot be
        // encoded gives an empty string, so the caller adds no picture group.
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "PNG"))
            return QString();
    }
    // \picw and \pich carry the pixel size, the goal values the printed size in twips; a reader
    // scales from one to the other.
    QString s = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                    .arg(img.width())
                    .arg(img.height())
                    .arg(qRound(goal.width()))
                    .arg(qRound(goal.height()));
    const QByteArray hex = png.toHex();
    // 128 hex digits, or 64 image bytes, go on a line; a picture of 100 bytes gives lines of 128
    // and 72 digits.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        s += QString::fromLatin1(hex.mid(i, 128)) + QStringLiteral("\r\n");
    return s + QLatin1Char('}');
}

// Holds the font and colour tables that the numbers in the written runs refer to. The helpers
// append to the string they are given and register fonts and colours on the way, so they must all
// have run before write() puts the tables out.
class RtfWriter {
public:
    explicit RtfWriter(const Document& doc) : doc_(doc) {}

    QString write()
    {
        // Must be complete before the \fonttbl and \colortbl below are written: a font first met
        // in the last block still needs its entry there.
        QString body;
        const PageSetup& pg = doc_.page;
        body += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
                    .arg(pg.pageWidth())
                    .arg(pg.pageHeight())
                    .arg(pg.marginLeft)
                    .arg(pg.marginRight)
                    .arg(pg.marginTop)
                    .arg(pg.marginBottom)
                    .arg(pg.orientation == 1 ? QStringLiteral("\\landscape") : QString());
        headerFooter(body, QStringLiteral("header"), doc_.header);
        headerFooter(body, QStringLiteral("footer"), doc_.footer);
        for (const Block& b : doc_.blocks) {
            if (const auto* t = std::get_if<Table>(&b))
                table(body, *t);
            else if (const auto* r = std::get_if<RichBody>(&b))
                richBody(body, *r);
            else if (const auto* pic = std::get_if<PlacedPicture>(&b))
                placed(body, *pic);
            else if (std::get_if<PageBreak>(&b))
                body += QStringLiteral("\\page\n");
        }
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
        // The position in fonts_ is the \f number that the runs already carry, so the order must
        // not change here.
        for (int i = 0; i < fonts_.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtf::escape(fonts_[i]));
        // \deff0 names font 0, so a document without any text run still needs one entry.
        if (fonts_.isEmpty())
            out += QStringLiteral("{\\f0\\fnil Arial;}");
        // The semicolon right after \colortbl is entry 0, the reader's automatic colour. The
        // collected colours therefore start at 1, which is what colour() returns.
        out += QStringLiteral("}{\\colortbl;");
        for (const QColor& c : colours_)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QStringLiteral("}\n");
        out += body;
        out += QStringLiteral("}\n");
        return out;
    }

private:
    // Returns the index of the font, adding it on first use. Names are trimmed and a blank one
    // counts as Arial, so " Arial" and "" share an entry.
    int font(const QString& name)
    {
        const QString n = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
        int i = fonts_.indexOf(n);
        if (i < 0) {
            fonts_ << n;
            i = fonts_.size() - 1;
        }
        return i;
    }
    // Returns the 1-based table number, since entry 0 is the automatic colour: the first colour
    // registered gets 1, and asking for it again gives 1 again.
    int colour(const QColor& c)
    {
        for (size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == c)
                return static_cast<int>(i) + 1;
        colours_.push_back(c);
        return static_cast<int>(colours_.size());
    }

    // Writes one formatted piece of text in its own braces, so its bold or colour ends with the
    // group and nothing has to be switched off.
    QString run(const QString& family, double size, bool b, bool i, bool u, bool s, const QColor& c, const QString& text)
    {
        // \fs counts half points: 10.5 pt becomes \fs21.
        QString r = QStringLiteral("{\\f%1\\fs%2").arg(font(family)).arg(qRound(size * 2));
        if (b)
            r += QStringLiteral("\\b");
        if (i)
            r += QStringLiteral("\\i");
        if (u)
            r += QStringLiteral("\\ul");
        if (s)
            r += QStringLiteral("\\strike");
        // The blank ends the control word; without it, text starting with a digit would be read as
        // part of the colour number.
        r += QStringLiteral("\\cf%1 ").arg(colour(c));
        r += rtf::escape(text);
        r += QLatin1Char('}');
        return r;
    }

    // Maps the horizontal code 0 to 3 to left, right, centre and justified, the same order as the
    // array in htmlTable. Other values fall back to left.
    static QString alignWord(int h)
    {
        switch (h) {
        case 1: return QStringLiteral("\\qr");
        case 2: return QStringLiteral("\\qc");
        case 3: return QStringLiteral("\\qj");
        default: return QStringLiteral("\\ql");
        }
    }

    // The paragraphs of a rich text; `para` opens each paragraph (\pard\intbl... or \pard...).
    void document(QString& out, QTextDocument* d, const Font& base, const QString& para, bool lastPar)
    {
        // \par is written between paragraphs, not after each. The last one is closed by lastPar
        // or, in a table cell, by the caller's \cell; a \par there as well would add an empty line
        // to the cell.
        bool first = true;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            if (!first)
                out += QStringLiteral("\\par\n");
            first = false;
            out += para + alignWord(rtf::alignmentCode(b.blockFormat().alignment())) + QLatin1Char(' ');
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid())
                    continue;
                const QTextCharFormat cf = f.charFormat();
                const QStringList fam = cf.fontFamilies().toStringList();
                // What a fragment leaves unset (family, point size, text colour) comes from the
                // base font.
                const QString family = fam.isEmpty() ? base.name : fam.first();
                const double size = cf.fontPointSize() > 0 ? cf.fontPointSize() : base.size;
                const QColor c = cf.foreground().style() != Qt::NoBrush ? cf.foreground().color() : bgrColor(base.color);
                out += run(family, size, cf.fontWeight() >= QFont::Bold, cf.fontItalic(), cf.fontUnderline(), cf.fontStrikeOut(),
                           c, f.text());
            }
        }
        if (lastPar)
            out += QStringLiteral("\\par\n");
    }

    // Writes a \header or \footer group, or nothing when the text is empty or all its parts are
    // blank. Rich text goes through document(); plain text is split at "|" into left, centre and
    // right parts.
    void headerFooter(QString& out, const QString& word, const QString& kopf)
    {
        if (kopf.isEmpty())
            return;
        const Font& f = doc_.headerFont;
        QString inner;
        if (rtf::isRtf(kopf)) {
            RichBody b{kopf, f, 0, {}, -1};
            document(inner, b.document(doc_.page.printableWidth()), f, QStringLiteral("\\pard"), true);
        } else {
            const QStringList parts = kopf.split(QLatin1Char('|'));
            if (std::all_of(parts.begin(), parts.end(), [](const QString& s) { return s.trimmed().isEmpty(); }))
                return;
            const int w = doc_.page.printableWidth();
            // One paragraph carries the three parts: a centring tab stop at half the printable
            // width and a right-aligned one at its full width. With 9000 twips they stand at 4500
            // and 9000.
            inner += QStringLiteral("\\pard\\tqc\\tx%1\\tqr\\tx%2 ").arg(w / 2).arg(w);
            // value() gives an empty string for a missing part, so "A|B" leaves the right one
            // empty; parts after the third are dropped.
            for (int i = 0; i < 3; ++i) {
                if (i > 0)
                    inner += QStringLiteral("\\tab ");
                // Each gap between two pieces stands for one "%d" and becomes a PAGE field. "Page
                // %d" splits into "Page " and "", giving the run, then the field, and no run for
                // the empty end.
                const QStringList bits = parts.value(i).split(QStringLiteral("%d"));
                for (int k = 0; k < bits.size(); ++k) {
                    if (k > 0)
                        inner += QStringLiteral("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
                    if (!bits[k].isEmpty())
                        inner += run(f.name, f.size, f.bold, f.italic, f.underline, f.strike, bgrColor(f.color), bits[k]);
                }
            }
            inner += QStringLiteral("\\par\n");
        }
        // The inner text is joined on after arg(), so a "%1" typed in a header is not taken for a
        // placeholder.
        out += QStringLiteral("{\\%1").arg(word) + inner + QStringLiteral("}\n");
    }

    // Works in two passes: the first fills the owner grid, the second writes each row from it. RTF
    // needs a cell in every row a vertical span crosses, so covered places cannot just be left
    // out.
    void table(QString& out, const Table& t)
    {
        const int n = static_cast<int>(t.rows.size());
        const int cols = t.columns();
        if (cols == 0)
            return;
        // Owner of every grid place: the cell whose span covers it.
        std::vector<std::vector<std::pair<int, int>>> owner(n, std::vector<std::pair<int, int>>(cols, {-1, -1}));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < cols; ++c) {
                if (owner[r][c].first >= 0)
                    continue;
                const Cell& cell = t.rows[r].cells[c];
                // Spans are held to at least 1 and to the grid's edge: a colSpan of 3 in column 2
                // of 4 counts as 2. This also keeps the loops below inside the owner grid.
                const int cs = std::clamp(cell.colSpan, 1, cols - c);
                const int rs = std::clamp(cell.rowSpan, 1, n - r);
                for (int rr = r; rr < r + rs; ++rr)
                    for (int cc = c; cc < c + cs; ++cc)
                        if (owner[rr][cc].first < 0)
                            owner[rr][cc] = {r, c};
            }
        const QString borders = t.border ? QStringLiteral("\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                                                          "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15")
                                         : QString();
        for (int r = 0; r < n; ++r) {
            const Row& row = t.rows[r];
            bool title = row.title;
            // One title cell is enough to make the whole row stay with the next one.
            for (const Cell& c : row.cells)
                title = title || c.title;
            out += QStringLiteral("\\trowd\\trgaph45\\trleft0");
            // A positive \trrh is a minimum, so the row can still grow with its content.
            if (row.height > 0)
                out += QStringLiteral("\\trrh%1").arg(row.height);
            if (!row.mayBreak)
                out += QStringLiteral("\\trkeep");
            if (row.keepWithNext || title)
                out += QStringLiteral("\\trkeepfollow");
            if (row.pageBreakBefore)
                out += QStringLiteral("\\pagebb");
            // Kept apart because RTF wants the definitions of all cells in a row before the
            // content of the first.
            QString defs, content;
            int x = 0;
            for (int c = 0; c < cols;) {
                const auto [orow, ocol] = owner[r][c];
                const Cell& o = t.rows[orow].cells[ocol];
                const int cs = std::clamp(o.colSpan, 1, cols - ocol);
                const int rs = std::clamp(o.rowSpan, 1, n - orow);
                // \cellx is the cell's right edge measured from the table's left, so widths add
                // up. With columns of 1000, 2000 and 1500 and a second cell spanning two, the
                // edges are 1000 and 4500.
                x += cellWidth(t, c, cs - (c - ocol));
                // align holds two codes: the quotient by 4 is vertical, the remainder horizontal.
                // 6 gives 1 and 2, so middle and centred.
                const int v = o.align / 4;
                defs += v == 1   ? QStringLiteral("\\clvertalc")
                        : v == 2 ? QStringLiteral("\\clvertalb")
                                 : QStringLiteral("\\clvertalt");
                // The first row of a vertical span starts the merge and the rows below continue
                // it, with the same width and fill taken from the owner.
                if (rs > 1)
                    defs += orow == r ? QStringLiteral("\\clvmgf") : QStringLiteral("\\clvmrg");
                if (o.backColor != White && o.backColor >= 0)
                    defs += QStringLiteral("\\clcbpat%1").arg(colour(bgrColor(o.backColor)));
                defs += borders;
                defs += QStringLiteral("\\cellx%1").arg(x);
                const QString para = QStringLiteral("\\pard\\intbl");
                // Drawn in the owner's first row only; the rows below would otherwise repeat the
                // picture.
                const bool bild = orow == r && !o.picture.isNull();
                if (bild) {
                    // The picture as printed: its own size, shrunk to the cell's width.
                    const int w = cellWidth(t, ocol, cs) - 2 * CellPadding;
                    // The width is raised to at least 1 because pictureSize() takes zero or less
                    // as no limit; the height of 0 is passed for just that meaning.
                    content += para + alignWord(o.pictureAlign % 4) + QLatin1Char(' ') +
                               rtfPicture(o.picture, Paginator::pictureSize(o.picture, std::max(1, w), 0));
                    if (o.isRich() || !o.text.isEmpty())
                        content += QStringLiteral("\\par\n");
                }
                // Each \cellx in the definitions needs its \cell here, so a continued merge still
                // writes an empty one.
                if (orow != r) {
                    content += para + QStringLiteral(" \\cell\n");
                } else if (bild && !o.isRich() && o.text.isEmpty()) {
                    // The picture has already opened the paragraph, so only the cell's end is
                    // missing.
                    content += QStringLiteral("\\cell\n");
                } else if (o.isRich()) {
                    document(content, o.richDocument(), o.font, para, false);
                    content += QStringLiteral("\\cell\n");
                } else {
                    content += para + alignWord(o.align % 4) + QLatin1Char(' ');
                    if (!o.text.isEmpty())
                        content += run(o.font.name, o.font.size, o.font.bold, o.font.italic, o.font.underline, o.font.strike,
                                       bgrColor(o.font.color), o.text);
                    content += QStringLiteral("\\cell\n");
                }
                // Moves past the whole span. The current place lies inside it, so c grows on each
                // turn.
                c = ocol + cs;
            }
            out += defs + QLatin1Char('\n') + content + QStringLiteral("\\row\n");
        }
        // An ordinary paragraph after the rows keeps a directly following table from running into
        // this one.
        out += QStringLiteral("\\pard\\par\n");
    }

    // A picture at its place on the page: a frame positioned from the paper's corner.
    void placed(QString& out, const PlacedPicture& p)
    {
        if (p.image.isNull() || p.rect.isEmpty())
            return;
        // Positions count from the page's corner, not the margins. The minus in \absh makes the
        // height exact rather than a minimum.
        out += QStringLiteral("\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4 ")
                   .arg(p.rect.x())
                   .arg(p.rect.y())
                   .arg(p.rect.width())
                   .arg(p.rect.height());
        out += rtfPicture(p.image, QSizeF(p.rect.size()));
        out += QStringLiteral("\\par\\pard\n");
    }

    void richBody(QString& out, const RichBody& b)
    {
        if (b.text.isEmpty())
            return;
        document(out, b.document(doc_.page.printableWidth()), b.font, QStringLiteral("\\pard"), true);
    }

    // Held by reference, so the document must outlive the writer.
    const Document& doc_;
    // Append only: runs already written hold these positions as numbers, so sorting or removing
    // entries would give them other fonts. The same goes for colours_.
    QStringList fonts_;
    std::vector<QColor> colours_;
};

// ---- HTML ---------------------------------------------------------------------------------

QString cssColour(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

QString cellStyle(const Cell& c)
{
    // The font name as a CSS string; the whole style is escaped as an attribute.
    QString font = c.font.name;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would be doubled too and the quote would end the string.
    font.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    QString s = QStringLiteral("font-family:'%1';font-size:%2pt").arg(font).arg(c.font.size);
    if (c.font.bold)
        s += QStringLiteral(";font-weight:bold");
    if (c.font.italic)
        s += QStringLiteral(";font-style:italic");
    if (c.font.underline || c.font.strike) {
        // Underline and strike share one property, because a second text-decoration would replace
        // the first.
        s += QStringLiteral(";text-decoration:");
        if (c.font.underline)
            s += QStringLiteral(" underline");
        if (c.font.strike)
            s += QStringLiteral(" line-through");
    }
    s += QStringLiteral(";color:%1").arg(cssColour(bgrColor(c.font.color)));
    // White and negative values mean no fill, as in the RTF table.
    if (c.backColor != White && c.backColor >= 0)
        s += QStringLiteral(";background-color:%1").arg(cssColour(bgrColor(c.backColor)));
    return s;
}

// The style attribute of a cell, kept for the cells of the same font and fill that follow (a table
// holds few of them, and building one costs more than comparing).
class StyleCache {
public:
    // The reference points into entries_, which the next call may shift or reallocate, so use it
    // before calling again.
    const QString& of(const Cell& c)
    {
        // Font and fill are all that cellStyle() reads of a cell. If it comes to use another
        // field, that field must be compared here too, or cells will get the wrong style.
        for (const Entry& e : entries_)
            if (e.back == c.backColor && e.font == c.font)
                return e.attribute;
        // Holds 16 styles and drops the one added first, even if it was used just now.
        if (entries_.size() >= 16)
            entries_.erase(entries_.begin());
        entries_.push_back({c.font, c.backColor, htmlAttribute(cellStyle(c))});
        return entries_.back().attribute;
    }

private:
    struct Entry {
        Font font;
        qint64 back = White;
        QString attribute;
    };
    std::vector<Entry> entries_;
};

// Writes a <td> only for the top left place of a span and marks the rest in cov, since HTML lets
// colspan and rowspan fill those places.
void htmlTable(QString& out, const Table& t, StyleCache& styles)
{
    const int n = static_cast<int>(t.rows.size());
    const int cols = t.columns();
    std::vector<std::vector<char>> cov(n, std::vector<char>(cols, 0));
    out += QStringLiteral("<table border=\"%1\" cellspacing=\"0\" cellpadding=\"3\">\n").arg(t.border ? 1 : 0);
    static const char* const h[] = {"left", "right", "center", "justify"};
    static const char* const v[] = {"top", "middle", "bottom"};
    for (int r = 0; r < n; ++r) {
        const Row& row = t.rows[r];
        if (row.height > 0) {
            out += QLatin1String("<tr style=\"height:");
            out += QString::number(qRound(row.height / TwipsPerPixel));
            out += QLatin1String("px\">");
        } else {
            out += QLatin1String("<tr>");
        }
        for (int c = 0; c < cols; ++c) {
            if (cov[r][c])
                continue;
            const Cell& cell = row.cells[c];
            const int cs = std::clamp(cell.colSpan, 1, cols - c);
            const int rs = std::clamp(cell.rowSpan, 1, n - r);
            for (int rr = r; rr < r + rs; ++rr)
                for (int cc = c; cc < c + cs; ++cc)
                    cov[rr][cc] = 1;
            out += QLatin1String("<td width=\"");
            out += QString::number(qRound(cellWidth(t, c, cs) / TwipsPerPixel));
            out += u'"';
            if (cs > 1) {
                out += QLatin1String(" colspan=\"");
                out += QString::number(cs);
                out += u'"';
            }
            if (rs > 1) {
                out += QLatin1String(" rowspan=\"");
                out += QString::number(rs);
                out += u'"';
            }
            out += QLatin1String(" align=\"");
            // The remainder of a negative number is negative in C++, so it is shifted back into 0
            // to 3: -1 gives 3, justify. The vertical code is clamped instead: 13 / 4 is 3 and
            // becomes 2, bottom.
            out += QLatin1String(h[((cell.align % 4) + 4) % 4]);
            out += QLatin1String("\" valign=\"");
            out += QLatin1String(v[std::clamp(cell.align / 4, 0, 2)]);
            out += QLatin1String("\" style=");
            // The cached attribute brings its own quotes, which is why style= is written without
            // any.
            out += styles.of(cell);
            out += u'>';
            const QString text = htmlEscape(plainText(cell.text));
            // A non-breaking space gives an otherwise empty cell a line of content. Raw markup
            // counts as content, even if it shows nothing.
            if (cell.rawHtml.isEmpty() && text.isEmpty())
                out += QLatin1String("&nbsp;");
            out += cell.rawHtml;
            out += text;
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\n");
    }
    out += QLatin1String("</table>\n");
}

// A short write counts as a failure, so saveFile is told false unless all bytes were taken.
bool save(const QString& path, const QByteArray& bytes, QString* error)
{
    return saveFile(
        path, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); }, error);
}

}  // namespace

QString htmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        switch (ch.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        // A CR LF pair gives one break, a lone CR also one: "a\r\nb" becomes "a<br>b".
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("<br>");
            break;
        case '\n':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator: out += QStringLiteral("<br>"); break;
        default: out += ch;
        }
    }
    return out;
}

// Replaces characters in a single pass, so the "&" of a reference just added is not escaped again.
// Unlike htmlEscape(), it keeps CR and LF as two separate references.
QString htmlAttribute(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    out += QLatin1Char('"');
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        case '\n': out += QStringLiteral("&#10;"); break;
        default: out += ch;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString htmlFileAttribute(const QString& relativePath)
{
    // Percent encoding comes first, then the attribute quoting for characters it leaves alone,
    // such as "&". "./a b&c.html" becomes "./a%20b&amp;c.html". Pass the plain path: "%" is
    // encoded too, so an encoded one would be encoded twice.
    return htmlAttribute(QString::fromLatin1(QUrl::toPercentEncoding(relativePath, "/!$&'()*+,;=:@")));
}

QString toRtf(const Document& doc)
{
    return RtfWriter(doc).write();
}

QString toHtml(const Document& doc)
{
    // simplified() turns line breaks and runs of blanks into single blanks, so htmlEscape() finds
    // no break to write as <br> inside <title>.
    const QString title = doc.title.trimmed().isEmpty() ? QStringLiteral("Kindrel") : doc.title.simplified();
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + htmlEscape(title) +
                  QStringLiteral("</title>\n</head>\n<body>\n");
    StyleCache styles;
    // Tables and rich bodies are written, the latter as plain text without formatting. Page
    // breaks, placed pictures, header and footer have no output here.
    for (const Block& b : doc.blocks) {
        if (const auto* t = std::get_if<Table>(&b))
            htmlTable(out, *t, styles);
        else if (const auto* r = std::get_if<RichBody>(&b))
            out += QStringLiteral("<p>") + htmlEscape(plainText(r->text)) + QStringLiteral("</p>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

bool writeRtf(const Document& doc, const QString& path, QString* error)
{
    // Latin-1 has no byte for characters above U+00FF, so those must already be RTF escapes in the
    // text at this point.
    return save(path, toRtf(doc).toLatin1(), error);
}

bool writeHtml(const Document& doc, const QString& path, QString* error)
{
    // The encoding must match the charset that toHtml() declares in the page.
    return save(path, toHtml(doc).toUtf8(), error);
}

QString htmlPageName(const QString& base, const QString& kindLetter, long long counter)
{
    // "list", "k" and 12 give "list-k12.html". Nothing is escaped here, so a link to the page
    // needs htmlFileAttribute().
    return base + QLatin1Char('-') + kindLetter + QString::number(counter) + QStringLiteral(".html");
}

}  // namespace print
