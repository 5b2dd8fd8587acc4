/*
 * Converts between text and numbers or dates and offers string functions that count from 1. The
 * parsers work on the front of the text or on a fixed pattern and report failure by a value (0, an
 * invalid QDate), not by an exception. The conversions to integers come in two families: clng and
 * cint round, ganz, ganz64 and ganzOderNichts cut off. They test the range before the cast,
 * because casting a double that does not fit is undefined in C++.
 */
#include "textzahl.h"

#include "cp1252.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace textzahl {

// Removes the blanks first, then reads either an "&" number or the longest decimal prefix. "1
// 2.5D2x" becomes "12.5D2x", is collected as "12.5e2" and gives 1250.
double val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);

    if (s.startsWith(u'&') && s.size() > 1) {
        const QChar kind = s.at(1).toUpper();
        int base = 0;
        if (kind == u'H')
            base = 16;
        else if (kind == u'O')
            base = 8;
        if (base == 0)
            return 0;
        quint64 v = 0;
        int i = 2;
        for (; i < s.size(); ++i) {
            const int d = QStringView(s).mid(i, 1).toInt(nullptr, base);
            const QChar c = s.at(i);
            const bool digit = (c >= u'0' && c <= u'9') || (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F');
            if (!digit || (base == 8 && c > u'7'))
                break;
            v = v * base + quint64(d);
            if (v > 0xFFFFFFFFull)
                v &= 0xFFFFFFFFull;  // more digits than a 32-bit value holds: keep the low part
        }
        // The suffix matters for values up to 0xFFFF: "&H8000" gives -32768, "&H8000&" gives
        // 32768.
        const bool longSuffix = i < s.size() && s.at(i) == u'&';
        if (!longSuffix && v <= 0xFFFF)
            return double(qint16(quint16(v)));
        return double(qint32(quint32(v)));
    }

    // Collect the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    QByteArray num;
    int i = 0;
    const int n = int(s.size());
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        num.append(char(s[i++].unicode()));
    bool mantissa = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        num.append(char(s[i++].unicode()));
        mantissa = true;
    }
    if (i < n && s[i] == u'.') {
        num.append('.');
        ++i;
        while (i < n && s[i].unicode() < 128 && s[i].isDigit()) {
            num.append(char(s[i++].unicode()));
            mantissa = true;
        }
    }
    // A sign or a point alone is no number; at least one digit before or after the point is
    // needed.
    if (!mantissa)
        return 0;
    // The exponent is gathered apart and added only if it has a digit, so "5E" and "5E+" still
    // give 5. D is written as "e", the form strtod knows.
    if (i < n && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QByteArray ex = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ex.append(char(s[j++].unicode()));
        bool digits = false;
        while (j < n && s[j].unicode() < 128 && s[j].isDigit()) {
            ex.append(char(s[j++].unicode()));
            digits = true;
        }
        if (digits)
            num.append(ex);
    }
    return std::strtod(num.constData(), nullptr);
}

QString str(double value)
{
    // 15 digits hide the rounding noise of binary fractions: 0.1 + 0.2 gives " .3".
    QString t = QString::number(value, 'g', 15);
    t.replace(u'e', u'E');
    // Exponents with two digits at least, as "1E+20", "1.5E-07".
    static const QRegularExpression exp(QStringLiteral("E([+-])(\\d)$"));
    t.replace(exp, QStringLiteral("E\\1\\2"));
    // The zero before the point goes, the sign stays: 0.5 becomes ".5" and then " .5", -0.5
    // becomes "-.5".
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    if (!t.startsWith(u'-'))
        t.prepend(u' ');
    return t;
}

QString str(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

long long clng(double value)
{
    const double r = std::nearbyint(value);  // default rounding mode: halves to even
    // NaN fails every comparison, so the negated test catches it too and gives the lowest value.
    if (!(r >= double(std::numeric_limits<long long>::min())))
        return std::numeric_limits<long long>::min();
    // The highest long long has no exact double and becomes 2^63 here; ">=" therefore also stops
    // 2^63 itself, which would not fit.
    if (r >= double(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(r);
}

std::optional<long long> ganzOderNichts(double value)
{
    const double t = std::trunc(value);
    // 2^63 itself is not a long long; the lowest value -2^63 is.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<long long>(t);
}

long long ganz64(double value)
{
    if (std::isnan(value))
        return 0;
    if (const auto v = ganzOderNichts(value))
        return *v;
    // NaN has been dealt with above, so the sign alone tells which end of the range was passed.
    return value < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

int ganz(double value)
{
    if (std::isnan(value))
        return 0;
    // Both int limits are exact as doubles, so the comparisons are exact; 2147483647.9 is held at
    // the maximum before the cast.
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int cint(double value)
{
    // Rounds in the wider type and limits afterwards: 2147483647.5 becomes 2147483648 and is then
    // held at 2147483647.
    const long long v = clng(value);
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(v);
}

QString ltrim(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString trim(const QString& text)
{
    return ltrim(rtrim(text));
}

QString left(const QString& text, int count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString right(const QString& text, int count)
{
    return count <= 0 ? QString() : text.right(count);
}

QString mid(const QString& text, int start, int count)
{
    if (start < 1)
        start = 1;
    if (start > text.size())
        return QString();
    // A negative count means the rest of the text. mid("Haus", 2, 2) takes two characters from
    // index 1 and gives "au".
    return count < 0 ? text.mid(start - 1) : text.mid(start - 1, count);
}

int instr(int start, const QString& text, const QString& part)
{
    if (start < 1)
        start = 1;
    // One position past the end is still allowed, so an empty part is found there, even in an
    // empty text with start 1.
    if (start > text.size() + 1)
        return 0;
    if (part.isEmpty())
        return start;
    // Converts to Qt's count from 0 and back: instr(3, "Banane", "an") searches from index 2,
    // finds index 3 and returns 4.
    const qsizetype p = text.indexOf(part, start - 1);
    return p < 0 ? 0 : int(p + 1);
}

QString chr(int code)
{
    if (code < 0 || code > 255)
        return QString();
    return QString(QChar(cp1252::toUnicode(static_cast<unsigned char>(code))));
}

int asc(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Only the first character counts; a negative result means that it has no byte in the code
    // page.
    const int b = cp1252::fromUnicode(text.at(0).unicode());
    return b < 0 ? '?' : b;
}

QString format(const QString& text, const QString& fmt)
{
    bool leftAlign = false;
    QString f = fmt;
    if (f.startsWith(u'!')) {
        leftAlign = true;
        f.remove(0, 1);
    }
    // A single character other than "@" makes the whole format unknown.
    if (f.isEmpty() || f.count(u'@') != f.size())
        return text;
    if (text.size() >= f.size())
        return text;
    // "12" gives "   12" with "@@@@@" and "12   " with "!@@@@@".
    return leftAlign ? text.leftJustified(f.size(), u' ') : text.rightJustified(f.size(), u' ');
}

QDate cdate(const QString& text)
{
    // The \2 demands the same separator twice: "1.2.03" is a date, "1.2-03" is not.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*([./-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    const int d = m.captured(1).toInt();
    const int mo = m.captured(3).toInt();
    int y = m.captured(4).toInt();
    // The number of digits decides, not the value: "03" becomes 2003, while "003" stays 3 and is
    // refused below.
    if (m.captured(4).size() <= 2)
        y += y < 30 ? 2000 : 1900;
    else if (y < 100)
        return QDate();
    return QDate(y, mo, d);  // invalid when the day does not exist
}

bool isDate(const QString& text)
{
    return cdate(text).isValid();
}

}  // namespace textzahl
