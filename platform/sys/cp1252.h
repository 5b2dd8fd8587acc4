// Code page 1252, the single-byte encoding of every byte-oriented file and value of the suite.
// Our own table: bytes 0x80-0x9F differ from Latin-1; the five unassigned bytes of that range
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does.
#pragma once

#include <QByteArray>
#include <QString>

namespace cp1252 {

// The character of a byte.
char16_t toUnicode(unsigned char byte);
// The byte of a character, or -1 when code page 1252 has no byte for it.
int fromUnicode(char16_t ch);

QString decode(const QByteArray& bytes);
// Characters without a byte become the replacement byte.
QByteArray encode(const QString& text, char replacement = '?');
// Whether every character of the text has a byte.
bool canEncode(const QString& text);

}  // namespace cp1252
