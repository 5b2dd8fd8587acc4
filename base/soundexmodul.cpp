#include "soundexmodul.h"

#include <QVarLengthArray>

namespace Soundexmodul {

namespace {

// Digits of a character already in capitals; 0 for characters that add nothing.
inline char16_t ziffer(char16_t c)
{
    switch (c) {
    case u'B':
    case u'F':
    case u'P':
    case u'V': return u'1';
    case u'C':
    case u'G':
    case u'J':
    case u'K':
    case u'Q':
    case u'S':
    case u'X':
    case u'Z': return u'2';
    case u'D':
    case u'T': return u'3';
    case u'L': return u'4';
    case u'M':
    case u'N': return u'5';
    case u'R': return u'6';
    default: return 0;
    }
}

// Simple (one-to-one) capital letter; "ß" stays "ß".
inline char16_t gross(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char16_t(c - 32);
    if (c < 0x80)
        return c;
    return QChar::toUpper(char32_t(c)) <= 0xFFFF ? char16_t(QChar::toUpper(char32_t(c))) : c;
}

}  // namespace

QString Soundex_bilden(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // the raw code in a buffer of its own: at most one character for each of the text's and a
    // blank after each word
    QVarLengthArray<char16_t, 256> puffer(n * 2 + 2);
    char16_t* ergebnis = puffer.data();
    qsizetype k = 0;
    qsizetype i = 0;
    // Each word runs up to and including the blank after it; that blank adds nothing, and a blank
    // that follows another blank makes a word of its own.
    do {
        if (i < n) {
            const char16_t erstes = gross(p[i]);
            ergebnis[k++] = erstes;
            char16_t letztes = erstes;  // last character of the raw code
            if (erstes != u' ') {
                for (++i; i < n; ++i) {
                    const char16_t c = p[i];
                    if (c == u' ')
                        break;
                    const char16_t g = gross(c);
                    if (g == u'ß') {
                        if (letztes != u'2')
                            ergebnis[k++] = u'2';
                        letztes = u'2';
                        continue;
                    }
                    const char16_t z = ziffer(g);
                    if (z != 0) {
                        if (z != letztes)
                            ergebnis[k++] = z;
                        letztes = z;
                    }
                }
            }
            ++i;  // past the blank that ends the word
        }
        ergebnis[k++] = u' ';
    } while (i < n);

    // Trim blanks at both ends, then one trailing blank.
    qsizetype a = 0, e = k;
    while (a < e && ergebnis[a] == u' ')
        ++a;
    while (e > a && ergebnis[e - 1] == u' ')
        --e;
    QString code;
    code.reserve(e - a + 1);
    code.append(QStringView(ergebnis + a, e - a));
    code.append(QChar(u' '));
    return code;
}

}  // namespace Soundexmodul
