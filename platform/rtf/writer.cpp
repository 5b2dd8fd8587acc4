/*
 * Turns a QTextDocument into RTF text in one pass over its blocks, and escapes plain text for use
 * inside RTF. The body is built first, because each fragment's fonts and colours enter their
 * tables only as its format is written; the header with the finished tables is then put in front.
 * Blocks yield paragraph settings followed by their fragments, and each fragment becomes a group
 * of its own, either formatted text or an embedded picture.
 */
#include "rtf.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>

#include <cmath>

namespace rtf {

namespace {

// Holds the document by reference, so the document must outlive it. The two tables only grow while
// the body is written: an index already in the text stays valid.
class Schreiber {
public:
    explicit Schreiber(const QTextDocument& doc) : doc_(doc)
    {
        // Fallbacks for fragments that name no family or size. pointSizeF() is -1 for a font sized
        // in pixels, which then counts as 10 pt.
        const QFont f = doc.defaultFont();
        standardFamilie_ = f.family().isEmpty() ? QStringLiteral("Arial") : f.family();
        standardGroesse_ = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
    }

    QString schreiben()
    {
        QString body;
        bool erster = true;
        // \par separates blocks and does not end them: three blocks give two \par, so no empty
        // paragraph is added at the end.
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (!erster)
                body += QStringLiteral("\\par\r\n");
            erster = false;
            body += absatz(b);
        }
        QString kopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
        // Without text fragments no font was registered, yet \deff0 and the bullet's \f0 still
        // need entry 0.
        if (schriften_.isEmpty())
            schriften_ << standardFamilie_;
        for (int i = 0; i < schriften_.size(); ++i)
            kopf += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escape(schriften_[i]));
        // The lone semicolon is entry 0, the automatic colour; the document's colours therefore
        // count from 1, as farbe() returns them.
        kopf += QStringLiteral("}{\\colortbl ;");
        for (const QColor& c : farben_)
            kopf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        kopf += QStringLiteral("}\r\n\\viewkind4\\uc1");
        return kopf + body + QStringLiteral("}\r\n");
    }

private:
    int schrift(const QString& familie)
    {
        int i = schriften_.indexOf(familie);
        if (i < 0) {
            schriften_ << familie;
            i = schriften_.size() - 1;
        }
        return i;
    }

    // One-based index of the colour, added at first use. Conversion to RGB lets equal colours
    // given in different colour models share an entry; rgb() leaves transparency out of the
    // comparison.
    int farbe(const QColor& c)
    {
        const QColor rgb = c.toRgb();
        for (int i = 0; i < farben_.size(); ++i)
            if (farben_[i].rgb() == rgb.rgb())
                return i + 1;
        farben_ << rgb;
        return farben_.size();
    }

    // \pard resets the paragraph settings, so nothing carries over from the block before and only
    // values other than the default need writing. Left alignment is that default and gets no
    // control word.
    QString absatz(const QTextBlock& b)
    {
        const QTextBlockFormat bf = b.blockFormat();
        QString s = QStringLiteral("\\pard");
        const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (al & Qt::AlignRight)
            s += QStringLiteral("\\qr");
        else if (al & Qt::AlignHCenter)
            s += QStringLiteral("\\qc");
        else if (al & Qt::AlignJustify)
            s += QStringLiteral("\\qj");
        // Pixels to twips: a margin of 20 px becomes \li300. The first-line indent is relative to
        // the left one and may be negative.
        int links = static_cast<int>(std::lround(bf.leftMargin() * TwipsPerPixel));
        int erste = static_cast<int>(std::lround(bf.textIndent() * TwipsPerPixel));
        const int rechts = static_cast<int>(std::lround(bf.rightMargin() * TwipsPerPixel));
        const bool liste = b.textList() != nullptr;
        // Qt keeps a list's indent in the list format, so an item's own margins are often 0. The
        // pair 300/-300 makes a hanging indent: bullet at 0, text at 300 twips.
        if (liste && links == 0 && erste == 0) {
            links = 300;  // bullet indent
            erste = -300;
        }
        if (erste)
            s += QStringLiteral("\\fi%1").arg(erste);
        if (links)
            s += QStringLiteral("\\li%1").arg(links);
        if (rechts)
            s += QStringLiteral("\\ri%1").arg(rechts);
        // The bullet is written twice: \pntext as ordinary text for readers that do not know \pn,
        // and the \pn group as the real list property. \'95 is the bullet in code page 1252.
        if (liste)
            s += QStringLiteral("{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            s += fragment(f);
        }
        return s;
    }

    // Control words for one fragment, registering its font and colours on the way. Switching off
    // (\b0 and the like) is not needed, as the group around the fragment ends its formatting.
    QString zeichenformat(const QTextCharFormat& cf)
    {
        QString fam;
        const QStringList fams = cf.fontFamilies().toStringList();
        if (!fams.isEmpty())
            fam = fams.first();
        if (fam.isEmpty())
            fam = standardFamilie_;
        double pt = cf.fontPointSize();
        if (pt <= 0)
            pt = standardGroesse_;
        // \fs counts half points: 10.5 pt gives \fs21, and 8.25 pt rounds up to \fs17.
        QString s = QStringLiteral("\\f%1\\fs%2").arg(schrift(fam)).arg(static_cast<int>(std::lround(pt * 2)));
        if (cf.fontWeight() >= QFont::DemiBold)
            s += QStringLiteral("\\b");
        if (cf.fontItalic())
            s += QStringLiteral("\\i");
        if (cf.fontUnderline())
            s += QStringLiteral("\\ul");
        if (cf.fontStrikeOut())
            s += QStringLiteral("\\strike");
        // An unset colour has no brush; leaving the word out keeps the reader's automatic colour.
        if (cf.foreground().style() != Qt::NoBrush)
            s += QStringLiteral("\\cf%1").arg(farbe(cf.foreground().color()));
        if (cf.background().style() != Qt::NoBrush)
            s += QStringLiteral("\\highlight%1").arg(farbe(cf.background().color()));
        return s;
    }

    QString fragment(const QTextFragment& f)
    {
        const QTextCharFormat cf = f.charFormat();
        if (cf.isImageFormat()) {
            const QTextImageFormat imf = cf.toImageFormat();
            // Pictures held by the document come first, then the name is tried as a file path. One
            // that cannot be had is left out and the rest of the text is still written.
            const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(imf.name()));
            QImage img = res.value<QImage>();
            if (img.isNull())
                img = sys::bildLesen(imf.name());
            if (img.isNull())
                return QString();
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            // A format without a size means the natural size. \picw and \pich carry the pixels,
            // the goals the displayed size in twips: 100 px wide gives \picwgoal1500.
            const double w = imf.width() > 0 ? imf.width() : img.width();
            const double h = imf.height() > 0 ? imf.height() : img.height();
            QString s = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                            .arg(img.width())
                            .arg(img.height())
                            .arg(static_cast<int>(std::lround(w * TwipsPerPixel)))
                            .arg(static_cast<int>(std::lround(h * TwipsPerPixel)));
            const QByteArray hex = png.toHex();
            // 128 hex digits, or 64 bytes, a line; readers skip line breaks within picture data.
            for (int i = 0; i < hex.size(); i += 128)
                s += QString::fromLatin1(hex.mid(i, 128)) + QStringLiteral("\r\n");
            return s + QLatin1Char('}');
        }
        // The blank ends the last control word and is not part of the text. Without it the text
        // "12" after \fs20 would read as \fs2012.
        return QLatin1Char('{') + zeichenformat(cf) + QLatin1Char(' ') + escape(f.text()) + QLatin1Char('}');
    }

    const QTextDocument& doc_;
    QString standardFamilie_;
    double standardGroesse_ = 10.0;
    QStringList schriften_;
    QList<QColor> farben_;
};

}  // namespace

QString escape(const QString& t)
{
    QString out;
    out.reserve(t.size() + 8);
    for (int i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += t[i];
        } else if (u == '\r') {
            // CR LF is one break, so the LF is skipped here and not counted again.
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("\\line ");
        } else if (u == '\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            out += QStringLiteral("\\line ");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            out += t[i];
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            // no place in RTF text; pictures are written by the caller
        } else {
            const int b = cp1252::fromUnicode(u);
            if (b >= 0)
                out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<int16_t>(u)));
        }
    }
    return out;
}

QString write(const QTextDocument& doc)
{
    return Schreiber(doc).schreiben();
}

}  // namespace rtf
