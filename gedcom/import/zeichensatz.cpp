/*
 * Recognises an encoding from a file's first bytes, decodes single lines and applies replacement
 * tables to decoded text. The line decoders treat ASCII as the quick case and fall back to code
 * page 1252 whenever UTF-8 is not asked for or does not fit. A table file is split into a flat
 * list of fields, which are paired and then indexed by the first character of the find text.
 * Replacing relies on that index and on a flag that lets it pass over leading ASCII text, so both
 * are rebuilt whenever the pairs are set.
 */
#include "zeichensatz.h"

#include "sys/cp1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>

namespace Gedcomimport {

Kodierung kodierungErkennen(const QByteArray& d, int& bom)
{
    bom = 0;
    // Past the end this gives -1, which equals no byte value, so short or empty data needs no
    // length checks below.
    const auto b = [&](int i) { return i < d.size() ? static_cast<unsigned char>(d[i]) : -1; };
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        bom = 3;
        return Kodierung::Utf8;
    }
    if (b(0) == 0xFF && b(1) == 0xFE) {
        bom = 2;
        return Kodierung::Utf16LE;
    }
    if (b(0) == 0xFE && b(1) == 0xFF) {
        bom = 2;
        return Kodierung::Utf16BE;
    }
    // 16-bit text without a mark: a file begins with the level digit "0".
    if (b(0) == '0' && b(1) == 0 && b(2) != 0)
        return Kodierung::Utf16LE;
    if (b(0) == 0 && b(1) == '0')
        return Kodierung::Utf16BE;
    return Kodierung::Cp1252;
}

bool istUnicodeName(const QString& zeichensatz)
{
    const QString z = zeichensatz.trimmed().toUpper();
    return z == QStringLiteral("UTF-8") || z == QStringLiteral("UTF8") || z == QStringLiteral("UNICODE") ||
           z == QStringLiteral("UTF-16");
}

QString tabellenname(const QString& zeichensatz)
{
    QString n = zeichensatz.toUpper();
    // Only this copy is stripped for the comparison: "cp-1252" becomes "CP1252" and gives "ansi",
    // while an unlisted name is returned exactly as it came in.
    n.remove(u' ').remove(u'-').remove(u'_');
    static const std::pair<const char*, const char*> namen[] = {
        {"IBMWINDOWS", "ansi"}, {"WINDOWS", "ansi"}, {"WINDOWS1252", "ansi"}, {"CP1252", "ansi"}, {"IBMPC", "ibmpc"},
        {"CP437", "ibmpc"},     {"MSDOS", "msdos"},  {"IBMDOS", "msdos"},     {"CP850", "msdos"}};
    for (const auto& [name, tabelle] : namen)
        if (n == QLatin1StringView(name))
            return QString::fromLatin1(tabelle);
    return zeichensatz;
}

namespace {
bool nurAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}
}  // namespace

bool zeileDekodieren(const char* p, qsizetype n, bool utf8, QString& ziel)
{
    // per byte: 1 beyond ASCII, 2 a control character other than tab
    static constexpr auto art = [] {
        std::array<unsigned char, 256> a{};
        for (int c = 0; c < 256; ++c)
            a[size_t(c)] = c >= 0x80 ? 1 : (c < 0x20 && c != '\t') || c == 0x7F ? 2 : 0;
        return a;
    }();
    // Writes one UTF-16 unit per byte before knowing whether the line is ASCII. The marks are
    // collected with OR, so the loop needs no branch; if bit 1 turns up, the text is discarded and
    // decoded anew. With bit 2 alone the text stands and only the result is false.
    ziel.resize(n);
    char16_t* o = reinterpret_cast<char16_t*>(ziel.data());
    unsigned gefunden = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        o[i] = char16_t(c);
        gefunden |= art[c];
    }
    if (gefunden & 1) {
        ziel = zeileDekodieren(p, n, utf8);
        return false;
    }
    return gefunden == 0;
}

QString zeileDekodieren(const char* p, qsizetype n, bool utf8)
{
    if (nurAscii(p, n))
        return QString::fromLatin1(p, n);
    if (utf8) {
        // Stateless makes a sequence cut off at the line's end an error too. One bad sequence
        // sends the whole line to code page 1252: the bytes "Andr" and E9 then read as "André".
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = dec.decode(QByteArrayView(p, n));
        if (!dec.hasError())
            return s;
    }
    return cp1252::decode(QByteArray::fromRawData(p, int(n)));
}

QStringList tabellenfelder(const QString& text)
{
    QStringList felder;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool erwartet = false;  // a separator was read, so a field follows
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A comma directly before a line end still owes an empty field, so "a," gives "a" and
            // "". Blank lines add nothing, which keeps the pairing in step.
            if (erwartet)
                felder << QString();
            erwartet = false;
            ++i;
            continue;
        }
        // one field up to the next comma or line end
        QString f;
        qsizetype j = i;
        // Blanks are skipped only to find an opening quote. A quoted field keeps its blanks,
        // commas and line breaks; without a closing quote it takes the rest of the text.
        while (j < n && text[j] == QLatin1Char(' '))
            ++j;
        if (j < n && text[j] == QLatin1Char('"')) {
            const qsizetype ende = text.indexOf(QLatin1Char('"'), j + 1);
            if (ende < 0) {
                f = text.mid(j + 1);
                j = n;
            } else {
                f = text.mid(j + 1, ende - j - 1);
                j = ende + 1;
            }
            // Anything between the closing quote and the next separator is dropped.
            while (j < n && text[j] != QLatin1Char(',') && text[j] != QLatin1Char('\r') && text[j] != QLatin1Char('\n'))
                ++j;
        } else {
            qsizetype k = j;
            while (k < n && text[k] != QLatin1Char(',') && text[k] != QLatin1Char('\r') && text[k] != QLatin1Char('\n'))
                ++k;
            f = text.mid(i, k - i).trimmed();
            j = k;
        }
        felder << f;
        erwartet = false;
        if (j < n && text[j] == QLatin1Char(',')) {
            erwartet = true;
            ++j;
        }
        i = j;
    }
    if (erwartet)
        felder << QString();
    return felder;
}

bool Zeichentabelle::laden(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Line ends separate fields just as commas do, so a pair may be spread over two lines. If
    // opening fails, the pairs already held stay.
    const QStringList felder = tabellenfelder(QString::fromUtf8(f.readAll()));
    std::vector<std::pair<QString, QString>> paare;
    for (int i = 0; i < felder.size(); i += 2)
        paare.emplace_back(felder[i], i + 1 < felder.size() ? felder[i + 1] : QString());
    setzen(std::move(paare));
    return true;
}

void Zeichentabelle::setzen(std::vector<std::pair<QString, QString>> paare)
{
    paare_.clear();
    nachErstem_.clear();
    nurHoch_ = true;
    // An empty find text has no first character to index by and would match without moving
    // forward.
    for (auto& p : paare)
        if (!p.first.isEmpty())
            paare_.push_back(std::move(p));
    for (int i = 0; i < int(paare_.size()); ++i) {
        const char16_t c = paare_[i].first[0].unicode();
        if (c < 0x80)
            nurHoch_ = false;
        nachErstem_[c].push_back(i);
    }
    // The index holds positions in paare_, so that vector must not be reordered afterwards. The
    // stable sort keeps the given order among equal lengths: of two identical find texts the
    // earlier one wins.
    for (auto it = nachErstem_.begin(); it != nachErstem_.end(); ++it)
        std::stable_sort(it->begin(), it->end(),
                         [this](int a, int b) { return paare_[a].first.size() > paare_[b].first.size(); });
}

QString Zeichentabelle::anwenden(const QString& text) const
{
    if (paare_.empty())
        return text;
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    qsizetype erste = 0;
    // When no find text begins with ASCII, nothing can match before the first character from 0x80
    // on, so that stretch is copied unexamined.
    if (nurHoch_) {
        while (erste < n && p[erste].unicode() < 0x80)
            ++erste;
        if (erste == n)
            return text;
    }
    QString out;
    out.reserve(n + 8);
    out.append(p, erste);
    qsizetype i = erste;
    while (i < n) {
        const auto it = nachErstem_.constFind(p[i].unicode());
        bool ersetzt = false;
        if (it != nachErstem_.constEnd()) {
            // The longest candidates come first, so the first match is the one to take. With find
            // texts "ä" and "äb", the text "xäbc" matches "äb" at 1 and goes on at 3 with "c".
            for (int k : *it) {
                const QString& f = paare_[k].first;
                if (f.size() <= n - i && QStringView(p + i, f.size()) == f) {
                    out += paare_[k].second;
                    i += f.size();
                    ersetzt = true;
                    break;
                }
            }
        }
        if (!ersetzt)
            out += p[i++];
    }
    return out;
}

}  // namespace Gedcomimport
