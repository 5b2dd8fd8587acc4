#include "print/document.h"

#include "rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

namespace print {

namespace {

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
    static QImage* img = [] {
        auto* i = new QImage(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(TwipsPerInch / 0.0254);
        i->setDotsPerMeterX(dpm);
        i->setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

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
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(o);
    if (rtf::isRtf(text))
        rtf::read(text, *doc);
    else
        doc->setPlainText(text);
    return doc;
}

}  // namespace

QColor vbColor(qint64 v)
{
    v &= 0xFFFFFF;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint64 vbValue(const QColor& c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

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
    QFont q(mappedFamily(f.name));
    q.setPixelSize(std::max(1, qRound((f.size > 0 ? f.size : 10.0) * TwipsPerPoint)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strike);
    // Metrics at this size are exact enough; hinting would tie them to the screen.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

Qt::Alignment horizontal(int code)
{
    switch (((code % 4) + 4) % 4) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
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
    if (!rich_)
        rich_ = makeDocument(text, font, align);
    return rich_.get();
}

QTextDocument* RichBody::document(int width) const
{
    if (!doc_)
        doc_ = makeDocument(text, font, align);
    if (docWidth_ != width) {
        doc_->setTextWidth(width);
        docWidth_ = width;
    }
    return doc_.get();
}

int Table::width() const
{
    int w = 0;
    for (int x : widths)
        w += x;
    return w;
}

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
