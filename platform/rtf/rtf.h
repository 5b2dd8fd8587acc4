// Rich text as the programs store it: RTF text read into and written from a QTextDocument.
// The subset: font and colour tables, bold, italic, underline, strike-through, font and size,
// text and highlight colour, alignment, left/first/right indents, paragraphs and line breaks,
// tabs, bullets, PNG/JPEG pictures, \'xx (code page 1252) and \uN. Unknown control words are
// ignored; ignorable destinations and tables we do not use are skipped; the text of other groups
// is kept.
#pragma once

#include <QColor>
#include <QString>

class QTextDocument;

namespace rtf {

// Twips per pixel of the document geometry (indents); pinned so stored layouts do not depend on
// the screen.
constexpr double TwipsPerPixel = 15.0;

// A text is taken as RTF when it opens with "{\\rtf" (leading blanks aside); read, toPlain and
// every printer take the same texts as RTF.
bool isRtf(const QString& text);

// Replaces the document's content by the RTF; returns false when the text is no RTF (the
// document then holds the text as plain text).
bool read(const QString& rtf, QTextDocument& doc);

// The document as RTF, headed {\rtf1\ansi\ansicpg1252\deff0{\fonttbl...}{\colortbl;...}.
QString write(const QTextDocument& doc);

// Plain text of an RTF text without building a document: paragraphs and line breaks joined by
// CR LF. A text that is no RTF comes back unchanged.
QString toPlain(const QString& rtf);

// A paragraph's alignment as the programs number it (0 left, 1 right, 2 centred, 3 justified),
// and the alignment of such a number (another number: left).
int alignmentCode(Qt::Alignment a);
Qt::Alignment alignment(int code);

// Plain text of a document, paragraphs joined by CR LF.
QString plainText(const QTextDocument& doc);

// Text as it stands inside RTF: backslash, { and } escaped, CR LF, CR, LF and the line and paragraph
// separators as \line, tabs as \tab, code page 1252 as \'xx and other characters as \uN?;
// other control characters and the object replacement character (pictures) left out.
QString escape(const QString& text);

}  // namespace rtf
