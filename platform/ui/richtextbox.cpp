/*
 * Extends a text edit with RTF input and output and with properties of the current selection. The
 * getters run through ueberAuswahl for character formats or ueberAbsaetze for paragraph formats
 * and give no value when the selection is mixed. The setters merge a format holding only the
 * changed property, so the others stay, and hand the cursor back with setTextCursor, because
 * textCursor returns a copy. Positions count a line break as one character, while text and selText
 * write it as two; textIndexToCursor converts between the two counts.
 */
#include "ui/richtextbox.h"

#include "rtf/rtf.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

#include <cmath>

namespace rtf {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // Pasted or dropped content comes in as plain text; formatting enters through the RTF and Sel
    // setters.
    setAcceptRichText(false);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selChange);
    // A cursor moving without a selection does not emit selectionChanged, so both signals are
    // needed to follow it.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selChange);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::change);
}

QString RichTextBox::textRTF() const
{
    return write(*document());
}

void RichTextBox::setTextRTF(const QString& text)
{
    read(text, *document());
    // An empty memo is stored as a blank; that blank is no text the user typed.
    if (document()->toPlainText().trimmed().isEmpty())
        clear();
}

QString RichTextBox::text() const
{
    return plainText(*document());
}

void RichTextBox::setText(const QString& plain)
{
    QString t = plain;
    // The pair is replaced before the single CR; the other way round "a\r\nb" would get two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    // characterCount includes the final paragraph separator: "abc" counts 4, and its last cursor
    // position is 3. Setting the position without KeepAnchor also drops the selection, so the
    // start has to be set before the length.
    c.setPosition(std::clamp(pos, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int len)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // A negative length selects backwards: start 5 with length -2 selects 3 to 5, and selStart is
    // 3 from then on.
    c.setPosition(std::clamp(start + len, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const
{
    QString t = textCursor().selectedText();
    // Qt marks breaks in selected text with these separators instead of line feeds. As each
    // becomes two characters, the result can be longer than selLength.
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    t.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return t;
}

void RichTextBox::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    // the format at the start of the selection, not the one after it
    QTextCursor probe(document());
    probe.setPosition(c.selectionStart());
    // charFormat describes the character before the cursor, so the probe steps over the first
    // selected character to read that one's format.
    if (c.hasSelection())
        probe.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat f = probe.charFormat();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // This replaces the selection and leaves the cursor behind the new text, with nothing
    // selected.
    c.insertText(t, f);
    setTextCursor(c);
}

QString RichTextBox::selRTF() const
{
    QTextDocument tmp;
    // write takes a whole document, so the selection is copied into a temporary one; the same
    // default font serves the runs that name none.
    tmp.setDefaultFont(document()->defaultFont());
    QTextCursor(&tmp).insertFragment(textCursor().selection());
    return write(tmp);
}

void RichTextBox::setSelRTF(const QString& text)
{
    QTextDocument tmp;
    // The text is parsed in a separate document, so the box's own document changes only where the
    // fragment replaces the selection.
    read(text, tmp);
    QTextCursor c = textCursor();
    QTextCursor all(&tmp);
    all.select(QTextCursor::Document);
    c.insertFragment(all.selection());
    setTextCursor(c);
}

void RichTextBox::selectAllText()
{
    selectAll();
}

template <typename T, typename F>
std::optional<T> RichTextBox::ueberAuswahl(F wert) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return wert(c.charFormat());
    const int a = c.selectionStart();
    const int e = c.selectionEnd();
    std::optional<T> erster;
    for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() < e; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Skips fragments that merely touch the selection. For a selection from 5 to 8, a
            // fragment covering 2 to 5 and one starting at 8 are left out, while one covering 4 to
            // 7 counts.
            if (!f.isValid() || f.position() + f.length() <= a || f.position() >= e)
                continue;
            const T v = wert(f.charFormat());
            if (!erster)
                erster = v;
            else if (!(*erster == v))
                return std::nullopt;
        }
    }
    // A selection over empty paragraphs has no fragments, so the cursor's own format answers.
    if (!erster)
        return wert(c.charFormat());
    return erster;
}

template <typename T, typename F>
std::optional<T> RichTextBox::ueberAbsaetze(F wert) const
{
    const QTextCursor c = textCursor();
    const int a = c.selectionStart();
    const int e = c.selectionEnd();
    std::optional<T> erster;
    // Unlike the loop over characters this one includes position e: with no selection a equals e,
    // and a cursor at the start of a paragraph must still find it.
    for (QTextBlock b = document()->findBlock(a); b.isValid() && (b.position() <= e); b = b.next()) {
        const T v = wert(b);
        if (!erster)
            erster = v;
        else if (!(*erster == v))
            return std::nullopt;
        // This paragraph contains the end of the selection. With a first paragraph of length 6,
        // separator included, an end at 5 stops here, while an end at 6 also takes in the next
        // paragraph.
        if (b.position() + b.length() > e)
            break;
    }
    return erster;
}

std::optional<bool> RichTextBox::selBold() const
{
    return ueberAuswahl<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
std::optional<bool> RichTextBox::selItalic() const
{
    return ueberAuswahl<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}
std::optional<bool> RichTextBox::selUnderline() const
{
    return ueberAuswahl<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}
std::optional<bool> RichTextBox::selStrikeThru() const
{
    return ueberAuswahl<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}
std::optional<QString> RichTextBox::selFontName() const
{
    const QString standard = document()->defaultFont().family();
    return ueberAuswahl<QString>([&](const QTextCharFormat& f) {
        const QStringList fams = f.fontFamilies().toStringList();
        // Text without a family of its own counts as the document's default, so it matches text
        // that names that same family.
        return fams.isEmpty() ? standard : fams.first();
    });
}
std::optional<double> RichTextBox::selFontSize() const
{
    const double standard = document()->defaultFont().pointSizeF();
    // The size is 0 when the format does not set one.
    return ueberAuswahl<double>([&](const QTextCharFormat& f) { return f.fontPointSize() > 0 ? f.fontPointSize() : standard; });
}
std::optional<QColor> RichTextBox::selColor() const
{
    return ueberAuswahl<QColor>([](const QTextCharFormat& f) {
        // Text without a colour set counts as black and so is not reported as mixed beside text
        // set to black.
        return f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    });
}
std::optional<int> RichTextBox::selAlignment() const
{
    return ueberAbsaetze<int>([](const QTextBlock& b) { return rtf::alignmentCode(b.blockFormat().alignment()); });
}
std::optional<bool> RichTextBox::selBullet() const
{
    return ueberAbsaetze<bool>([](const QTextBlock& b) { return b.textList() != nullptr; });
}
std::optional<int> RichTextBox::selIndent() const
{
    return ueberAbsaetze<int>([](const QTextBlock& b) {
        // The indent is that of the first line: a left margin of 20 pixels with a text indent of
        // -20 gives 0, and selHangingIndent then gives 20 pixels in twips.
        return static_cast<int>(std::lround((b.blockFormat().leftMargin() + b.blockFormat().textIndent()) * TwipsPerPixel));
    });
}
std::optional<int> RichTextBox::selHangingIndent() const
{
    return ueberAbsaetze<int>(
        [](const QTextBlock& b) { return static_cast<int>(std::lround(-b.blockFormat().textIndent() * TwipsPerPixel)); });
}

void RichTextBox::zeichenAendern(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    c.mergeCharFormat(f);
    // Without a selection there is no text to change; the merge then goes into the current format,
    // which the next typed text takes.
    mergeCurrentCharFormat(f);
    setTextCursor(c);
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    zeichenAendern(f);
}
void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    zeichenAendern(f);
}
void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    zeichenAendern(f);
}
void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    zeichenAendern(f);
}
void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    zeichenAendern(f);
}
void RichTextBox::setSelFontSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    zeichenAendern(f);
}
void RichTextBox::setSelColor(const QColor& c)
{
    QTextCharFormat f;
    f.setForeground(c);
    zeichenAendern(f);
}
void RichTextBox::setSelAlignment(int alignment)
{
    QTextCursor c = textCursor();
    QTextBlockFormat bf;
    bf.setAlignment(rtf::alignment(alignment));
    c.mergeBlockFormat(bf);
    setTextCursor(c);
}
void RichTextBox::setSelBullet(bool on)
{
    QTextCursor c = textCursor();
    // The edit block makes list, margins and indents a single undo step.
    c.beginEditBlock();
    if (on) {
        if (!c.currentList()) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            // The list adds no indent of its own, so the distance comes from the margins set below
            // alone.
            lf.setIndent(0);
            c.createList(lf);
        }
        QTextBlockFormat bf;
        bf.setLeftMargin(bulletIndent_ / TwipsPerPixel);
        // The negative text indent cancels the left margin for the first line, so the bullet's
        // line starts at the edge and the following lines are set in.
        bf.setTextIndent(-bulletIndent_ / TwipsPerPixel);
        c.mergeBlockFormat(bf);
    } else {
        const int a = c.selectionStart();
        const int e = c.selectionEnd();
        for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() <= e; b = b.next()) {
            if (QTextList* l = b.textList())
                l->remove(b);
            QTextCursor bc(b);
            // Taking a block out of its list can change the block's indent, so the format is read
            // after the removal. Starting from the block's own format keeps its alignment, as
            // setBlockFormat replaces everything.
            QTextBlockFormat bf = b.blockFormat();
            bf.setLeftMargin(0);
            bf.setTextIndent(0);
            bf.setIndent(0);
            bc.setBlockFormat(bf);
            if (b.position() + b.length() > e)
                break;
        }
    }
    c.endEditBlock();
    setTextCursor(c);
}
void RichTextBox::setSelIndent(int twips)
{
    QTextCursor c = textCursor();
    QTextBlockFormat bf;
    // Only the left margin is set; the merge leaves the text indent as it is.
    bf.setLeftMargin(twips / TwipsPerPixel);
    c.mergeBlockFormat(bf);
    setTextCursor(c);
}
void RichTextBox::setSelHangingIndent(int twips)
{
    QTextCursor c = textCursor();
    QTextBlockFormat bf;
    // A positive value pulls the first line to the left of the others, the reverse sign of Qt's
    // text indent; selHangingIndent turns it back.
    bf.setTextIndent(-twips / TwipsPerPixel);
    c.mergeBlockFormat(bf);
    setTextCursor(c);
}

int RichTextBox::find(const QString& text, int start) const
{
    if (text.isEmpty())
        return -1;
    // Without flags the search ignores case. A negative start searches from the beginning, and the
    // result is a cursor position, not an index into text().
    const QTextCursor c = document()->find(text, std::max(0, start));
    return c.isNull() ? -1 : c.selectionStart();
}

int RichTextBox::textIndexToCursor(int index) const
{
    // text() writes each paragraph or line break as CR LF, the document as one character
    const QString t = text();
    int pos = 0;
    for (int i = 0; i < index && i < t.size(); ++i) {
        // In "ab\r\ncd" index 4, the "c", becomes position 3, because CR and LF advance the
        // position only once. An index beyond the end gives the end.
        if (t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
            ++i;
        ++pos;
    }
    return pos;
}

bool RichTextBox::loadFile(const QString& path)
{
    // a file the database engine holds is neither read nor written beside it
    if (sys::gehalten(path))
        return false;
    QFile f(path);
    // When the file cannot be opened, the box keeps its present content.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    setTextRTF(cp1252::decode(f.readAll()));
    return true;
}

bool RichTextBox::saveFile(const QString& path) const
{
    // Checked before opening, because opening with Truncate already empties the file.
    if (sys::gehalten(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(textRTF().toLatin1()) >= 0;
}

}  // namespace rtf
