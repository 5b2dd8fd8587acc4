/*
 * Converts between UTF-16 and code page 1252. Bytes decode through a 256-entry table built at
 * compile time from the 32 special values; the way back passes equal codes through and searches
 * only those 32.
 */
#include "cp1252.h"

#include <array>

namespace cp1252 {
namespace {

constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    return t;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

}  // namespace

char16_t toUnicode(unsigned char byte)
{
    return kTable[byte];
}

int fromUnicode(char16_t ch)
{
    // U+0080 to U+009F must not pass straight through: U+0085 has no byte, since 0x85 is the
    // ellipsis, while U+0081 is found in the table as 0x81.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    // Where char is signed, byte 0x80 would index at -128 without the cast.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(kTable[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray encode(const QString& text, char replacement)
{
    QByteArray out;
    out.reserve(text.size());
    // Works per UTF-16 unit, so a surrogate pair yields two replacement bytes.
    for (QChar c : text) {
        const int b = fromUnicode(c.unicode());
        out.append(b < 0 ? replacement : char(b));
    }
    return out;
}

bool canEncode(const QString& text)
{
    for (QChar c : text)
        if (fromUnicode(c.unicode()) < 0)
            return false;
    return true;
}

}  // namespace cp1252
