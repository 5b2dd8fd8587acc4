// Text comparison (collation KDTEXT) and the pattern matcher behind like(); no SQLite here, so that
// the loadable extension is built from the same code.
#include "likepattern.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace db {
namespace {

// Code points of a text, case-folded, trailing blanks removed.
std::vector<char32_t> foldedCodePoints(QStringView s)
{
    // The view is read as UTF-16, so out can hold fewer entries than s has units; s.size() is the
    // upper bound for the reservation.
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        // A pair such as D83D DE00 becomes the one code point U+1F600. A surrogate without its
        // partner is kept as a code point of its own.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i].unicode(), s[i + 1].unicode());
            ++i;
        }
        out.push_back(QChar::toCaseFolded(c));
    }
    // Blanks at the end are still in the result here: compareText and textEquals drop them with
    // trimBlanks, whereas the matcher and searchForm count them.
    return out;
}

void trimBlanks(std::vector<char32_t>& v)
{
    while (!v.empty() && v.back() == U' ')
        v.pop_back();
}

// Primary sort key of one folded code point: base letter without diacritics, ß as "ss".
struct Primary {
    char32_t c[2];
    // Number of entries of c in use; with n = 1 the second one is 0 and not part of the key.
    int n;
};

// Built on the first call and shared afterwards; the index must be below 0x250, which callers test
// first. Entries are filled in ascending order, and the step through t[base] depends on that.
const std::array<Primary, 0x250>& primaryTable()
{
    static const std::array<Primary, 0x250> table = [] {
        std::array<Primary, 0x250> t{};
        for (char32_t c = 0; c < 0x250; ++c) {
            t[c] = Primary{{c, 0}, 1};
            if (c == U'ß') {
                t[c] = Primary{{U's', U's'}, 2};
                continue;
            }
            const QChar qc(static_cast<char16_t>(c));
            // Canonical decompositions alone count as accents. Letters such as ø or ł have none
            // and keep themselves as key, so they sort apart from o and l.
            if (qc.decompositionTag() == QChar::Canonical) {
                const QString dec = qc.decomposition();
                if (!dec.isEmpty() && dec[0].unicode() < 0x250) {
                    // The table also covers capitals, whose decomposition starts with a capital: É
                    // gives E, which is folded to e.
                    const char32_t base = QChar::toCaseFolded(char32_t(dec[0].unicode()));
                    // A base below c already has its final entry, so several accents come off in
                    // one step. A base at or above c may still be zeroed (n = 0, an empty key) and
                    // is therefore taken as it stands.
                    t[c] = base < c ? t[base] : Primary{{base, 0}, 1};  // Ǖ -> ü -> u
                }
            }
        }
        return t;
    }();
    return table;
}

void appendPrimary(std::vector<char32_t>& out, char32_t c)
{
    if (c < 0x250) {
        const Primary& p = primaryTable()[c];
        for (int i = 0; i < p.n; ++i)
            out.push_back(p.c[i]);
    } else {
        // From 0x250 upwards a code point is its own key: ạ (U+1EA1) sorts behind all of a to z.
        out.push_back(c);
    }
}

// Lexicographic by code point; if one sequence is the beginning of the other, the shorter one
// comes first.
int compareSeq(const std::vector<char32_t>& a, const std::vector<char32_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Accents and ß count only when the base letters tie. "résumé" and "resume" have the same primary
// keys, so the folded texts decide and "resume" comes first; "résumé" still sorts before
// "resumes". The result is 0 only for equal folded texts.
int compareFolded(const std::vector<char32_t>& fa, const std::vector<char32_t>& fb)
{
    if (fa == fb)
        return 0;
    std::vector<char32_t> pa, pb;
    pa.reserve(fa.size());
    pb.reserve(fb.size());
    for (char32_t c : fa)
        appendPrimary(pa, c);
    for (char32_t c : fb)
        appendPrimary(pb, c);
    const int r = compareSeq(pa, pb);
    return r != 0 ? r : compareSeq(fa, fb);
}

inline unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Case-folded code points of UTF-8 text, read in place.
class FoldedUtf8 {
public:
    // Holds pointers into the caller's buffer, which must outlive the reader.
    FoldedUtf8(const unsigned char* p, const unsigned char* e) : p_(p), e_(e) {}
    bool atEnd() const { return p_ >= e_; }
    // Call only while atEnd() is false, since the first byte is read unchecked. Each call consumes
    // at least one byte, so loops over the reader end even on malformed input.
    char32_t next()
    {
        char32_t c = *p_++;
        if (c < 0x80)
            return asciiLower(static_cast<unsigned char>(c));
        int more = 0;
        if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            more = 3;
        } else {
            // A stray continuation byte or a lead byte from 0xF8 up counts as one U+FFFD.
            return QChar::toCaseFolded(char32_t(0xFFFD));
        }
        for (int i = 0; i < more; ++i) {
            // The byte that breaks the sequence is not consumed; the next call reads it as the
            // start of a character. C3 41 gives U+FFFD and then a.
            if (p_ >= e_ || (*p_ & 0xC0) != 0x80)
                return QChar::toCaseFolded(char32_t(0xFFFD));
            c = (c << 6) | (*p_++ & 0x3F);
        }
        return QChar::toCaseFolded(c);
    }

private:
    const unsigned char* p_;
    const unsigned char* e_;
};

// The primary keys of those code points (base letters, ß as "ss").
class PrimaryUtf8 {
public:
    PrimaryUtf8(const unsigned char* p, const unsigned char* e) : f_(p, e) {}
    // After a final ß the bytes are used up while its second s is still to be delivered; without
    // the pending test "Strauß" would read as "straus".
    bool atEnd() const { return pending_ == 0 && f_.atEnd(); }
    char32_t next()
    {
        if (pending_) {
            pending_ = 0;
            return second_;
        }
        const char32_t c = f_.next();
        if (c >= 0x250)
            return c;
        const Primary& p = table_[c];
        if (p.n == 2) {
            second_ = p.c[1];
            pending_ = 1;
        }
        return p.c[0];
    }

private:
    FoldedUtf8 f_;
    const std::array<Primary, 0x250>& table_ = primaryTable();
    char32_t second_ = 0;
    int pending_ = 0;
};

// Taken by value because reading advances the sequences; the caller's readers stay where they
// were.
template <class Seq>
int compareSequences(Seq a, Seq b)
{
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t x = a.next(), y = b.next();
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.atEnd() && b.atEnd())
        return 0;
    return a.atEnd() ? -1 : 1;
}

}  // namespace

// The same order as compareText, worked out on the bytes without allocating. The lengths are in
// bytes, and no terminating zero is needed.
int compareUtf8(const char* a, int na, const char* b, int nb)
{
    while (na > 0 && a[na - 1] == ' ')
        --na;
    while (nb > 0 && b[nb - 1] == ' ')
        --nb;
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    // Up to the first difference the texts agree; a difference between two ASCII characters
    // (the common case) decides alone.
    const int n = std::min(na, nb);
    int i = 0;
    // equal bytes are skipped eight at a time (list texts share long padded prefixes), up to the
    // first byte that differs
    for (std::uint64_t x, y; i + 8 <= n; i += 8) {
        // memcpy because the texts need not be aligned for 64-bit reads.
        std::memcpy(&x, ua + i, 8);
        std::memcpy(&y, ub + i, 8);
        if (x != y) {
            // On little endian the lowest byte of x is the first in the text. If byte 3 is the
            // first to differ, the lowest set bit of x ^ y lies in bits 24 to 31, and dividing by
            // 8 gives 3. Elsewhere i stays at the block's start and the byte loop finds the place.
            if constexpr (std::endian::native == std::endian::little)
                i += std::countr_zero(x ^ y) / 8;
            break;
        }
    }
    for (; i < n; ++i) {
        unsigned char x = ua[i], y = ub[i];
        if (x == y)
            continue;
        // Bytes outside ASCII don't show the order, and i may lie inside a character: ä (C3 A4)
        // and é (C3 A9) differ at their second byte. The full comparison below therefore starts
        // again from the beginning.
        if (x >= 0x80 || y >= 0x80)
            break;
        x = asciiLower(x);
        y = asciiLower(y);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The shorter text is used up and agreed apart from ASCII case, so the length decides.
    if (i == n)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    const int r = compareSequences(PrimaryUtf8(ua, ua + na), PrimaryUtf8(ub, ub + nb));
    return r != 0 ? r : compareSequences(FoldedUtf8(ua, ua + na), FoldedUtf8(ub, ub + nb));
}

namespace {

// A code point raised by one in UTF-8's layout, written at p: byte order follows code point
// order, and no byte is 0.
char* putRaised(char* p, char32_t c)
{
    // Raising frees the byte 0 for the separator in sortKeyUtf8: U+0000 is written as 01, and
    // U+007F becomes 0x80, written C2 80. The bytes are for comparing, not for decoding as text.
    const std::uint32_t u = std::uint32_t(c) + 1;
    if (u < 0x80) {
        *p++ = char(u);
    } else if (u < 0x800) {
        *p++ = char(0xC0 | (u >> 6));
        *p++ = char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *p++ = char(0xE0 | (u >> 12));
        *p++ = char(0x80 | ((u >> 6) & 0x3F));
        *p++ = char(0x80 | (u & 0x3F));
    } else {
        *p++ = char(0xF0 | (u >> 18));
        *p++ = char(0x80 | ((u >> 12) & 0x3F));
        *p++ = char(0x80 | ((u >> 6) & 0x3F));
        *p++ = char(0x80 | (u & 0x3F));
    }
    return p;
}

}  // namespace

// For well-formed texts, comparing two keys bytewise as unsigned gives the order of compareUtf8.
// The 0 byte is below every byte of a raised code point, so a shorter primary sequence sorts
// first. The key is appended; out is not cleared.
void sortKeyUtf8(const char* text, size_t bytes, std::string& out)
{
    while (bytes > 0 && text[bytes - 1] == ' ')
        --bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // The primary sequence, a 0 byte, then the folded sequence: compareUtf8's two passes. A byte
    // gives at most two code points (ß), each at most four bytes; a short text is built on the stack.
    const size_t hoechstens = 12 * bytes + 1;
    char kurz[4096];
    std::string lang;
    char* anfang = kurz;
    if (hoechstens > sizeof kurz) {
        lang.resize(hoechstens);
        anfang = lang.data();
    }
    char* w = anfang;
    for (PrimaryUtf8 in(p, p + bytes); !in.atEnd();)
        w = putRaised(w, in.next());
    *w++ = '\0';
    for (FoldedUtf8 in(p, p + bytes); !in.atEnd();)
        w = putRaised(w, in.next());
    out.append(anfang, size_t(w - anfang));
}

// ---- Pattern matcher ----

namespace detail {

using Token = LikePattern::Token;

LikePattern::LikePattern(QStringView pattern, char32_t escape)
{
    // Whole code points, so that ? and the ends of a range stand for characters and not for halves
    // of a surrogate pair.
    const std::vector<char32_t> p = [&] {
        std::vector<char32_t> v;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            char32_t c = pattern[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < pattern.size() && pattern[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(pattern[i].unicode(), pattern[i + 1].unicode());
                ++i;
            }
            v.push_back(c);
        }
        return v;
    }();
    std::vector<Token>& out = tokens_;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Token t;
        // An escape of 0 means there is none. An escape character at the very end has nothing to
        // protect and is read like any other character.
        if (escape && c == escape && i + 1 < p.size()) {
            // This branch and the other literal ones set ch alone, relying on a new Token being a
            // Literal.
            t.ch = QChar::toCaseFolded(p[++i]);
        } else if (c == U'*') {
            // Runs of stars mean the same as one. Merging them also lets "**abc**" qualify for the
            // fast path below.
            if (!out.empty() && out.back().kind == Token::Star)
                continue;
            t.kind = Token::Star;
        } else if (c == U'?') {
            t.kind = Token::Any;
        } else if (c == U'#') {
            t.kind = Token::Digit;
        } else if (c == U'[') {
            // The first ] closes the class, so "[[]" is a class holding [, and "[]" is the Empty
            // token. The escape character has no special meaning between the brackets.
            size_t j = i + 1;
            while (j < p.size() && p[j] != U']')
                ++j;
            if (j >= p.size()) {  // no closing bracket: a literal [
                t.ch = c;
            } else {
                size_t k = i + 1;
                if (k == j) {
                    t.kind = Token::Empty;
                } else {
                    t.kind = Token::Class;
                    // A ! negates only if something follows it: "[!a]" is any character but a,
                    // "[!]" is the character ! itself.
                    if (p[k] == U'!' && k + 1 < j) {
                        t.negate = true;
                        ++k;
                    }
                    for (; k < j; ++k) {
                        char32_t lo = QChar::toCaseFolded(p[k]);
                        char32_t hi = lo;
                        // A hyphen makes a range only between two characters: "[a-c]" gives a to
                        // c, while "[a-]" gives a and the hyphen.
                        if (k + 2 < j && p[k + 1] == U'-') {
                            hi = QChar::toCaseFolded(p[k + 2]);
                            k += 2;
                        }
                        // Reversed ends are accepted: "[z-a]" reads as "[a-z]".
                        if (hi < lo)
                            std::swap(lo, hi);
                        t.ranges.emplace_back(lo, hi);
                    }
                }
                // Moves to the closing bracket; the loop's own step then passes it.
                i = j;
            }
        } else {
            t.ch = QChar::toCaseFolded(c);
        }
        out.push_back(std::move(t));
    }
    // "*literal*" with an ASCII literal: the search string of the fast path.
    if (out.size() >= 3 && out.front().kind == Token::Star && out.back().kind == Token::Star) {
        std::string n;
        for (size_t i = 1; i + 1 < out.size(); ++i) {
            // One token that is not an ASCII literal leaves the needle empty, and matchesUtf8 then
            // takes the general way.
            if (out[i].kind != Token::Literal || out[i].ch >= 0x80) {
                n.clear();
                break;
            }
            n += char(out[i].ch);
        }
        needle_ = n;
    }
}

namespace {

// Expects c already folded, as the pattern's literals and ranges are. Star and Empty consume no
// character of their own; matches() deals with them before calling here.
bool tokenMatches(const Token& t, char32_t c)
{
    switch (t.kind) {
    case Token::Literal: return t.ch == c;
    case Token::Any: return true;
    case Token::Digit: return c >= U'0' && c <= U'9';
    case Token::Class: {
        bool in = false;
        for (const auto& r : t.ranges)
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        // A negated class still needs a character to consume; it does not match at the end of the
        // text.
        return in != t.negate;
    }
    default: return false;
    }
}

}  // namespace

bool LikePattern::matches(const char32_t* text, size_t n) const
{
    // Tokens "Empty" consume nothing; drop them.
    const auto& tk = tokens_;
    size_t ti = 0, pi = 0;
    // starP is the token after the latest star, SIZE_MAX before any star; starT is the text
    // position where that star's span currently ends.
    size_t starP = SIZE_MAX, starT = 0;
    while (true) {
        while (pi < tk.size() && tk[pi].kind == Token::Empty)
            ++pi;
        if (ti == n) {
            // With the text used up, the match succeeds only if the remaining tokens can stand for
            // nothing.
            while (pi < tk.size() && (tk[pi].kind == Token::Star || tk[pi].kind == Token::Empty))
                ++pi;
            if (pi == tk.size())
                return true;
        } else if (pi < tk.size() && tk[pi].kind == Token::Star) {
            // A star first takes nothing. A later star replaces the earlier one, since the part
            // before it is already matched at the earliest possible place and moving it further
            // right could gain nothing.
            starP = ++pi;
            starT = ti;
            continue;
        } else if (pi < tk.size() && tokenMatches(tk[pi], text[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP == SIZE_MAX || starT >= n)
            return false;
        // Lets the star take one more character and tries the rest again. "*ab" on "aab": a
        // matches at 0, b fails at 1, so starT becomes 1 and "ab" matches from there.
        pi = starP;
        ti = ++starT;
    }
}

bool LikePattern::matches(QStringView text) const
{
    if (matchesEverything())
        return true;
    const std::vector<char32_t> f = foldedCodePoints(text);
    return matches(f.data(), f.size());
}

namespace {

// Case-folded code points of well-formed UTF-8 into out; false for anything else (invalid or
// overlong sequences, surrogates), which the caller then reads as Qt does.
bool foldUtf8(const unsigned char* p, const unsigned char* e, std::vector<char32_t>& out)
{
    while (p < e) {
        char32_t c = *p++;
        if (c < 0x80) {
            out.push_back(asciiLower(static_cast<unsigned char>(c)));
            continue;
        }
        int more;
        char32_t min;
        if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            more = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            more = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            more = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (e - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((*p & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (*p++ & 0x3F);
        }
        // C1 81 would decode to 0x41, below the 0x80 a two-byte form must reach, and is refused as
        // overlong.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(QChar::toCaseFolded(c));
    }
    return true;
}

}  // namespace

bool LikePattern::matchesUtf8(const char* text, size_t bytes) const
{
    if (matchesEverything())
        return true;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // "*literal*" with an ASCII literal: a plain search of the bytes. Outside ASCII only U+017F
    // and U+212A fold to ASCII letters; every other character's bytes lie above 0x7F and can
    // neither match nor join a match, so a text without those two is searched as it stands (and
    // with them a match found stays a match).
    if (!needle_.empty()) {
        const size_t m = needle_.size();
        const unsigned char first = static_cast<unsigned char>(needle_[0]);
        // Written as i + m <= bytes because bytes - m would wrap round for a text shorter than the
        // needle.
        for (size_t i = 0; i + m <= bytes; ++i) {
            if (asciiLower(p[i]) != first)
                continue;
            size_t j = 1;
            while (j < m && asciiLower(p[i + j]) == static_cast<unsigned char>(needle_[j]))
                ++j;
            if (j == m)
                return true;
        }
        // Only a miss is in doubt: "*kg*" is not found in the bytes of a text with U+212A before
        // g, yet that sign folds to k. Such texts go through the general matcher.
        bool faltbar = false;
        for (size_t i = 0; i + 1 < bytes && !faltbar; ++i)
            faltbar =
                (p[i] == 0xC5 && p[i + 1] == 0xBF) || (p[i] == 0xE2 && i + 2 < bytes && p[i + 1] == 0x84 && p[i + 2] == 0xAA);
        if (!faltbar)
            return false;
    }
    bool ascii = true;
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] >= 0x80) {
            ascii = false;
            break;
        }
    // One buffer per thread, reused from call to call to save allocations; it must be cleared
    // first, as it still holds the previous text.
    thread_local std::vector<char32_t> folded;
    folded.clear();
    if (ascii) {
        for (size_t i = 0; i < bytes; ++i)
            folded.push_back(asciiLower(p[i]));
    } else if (!foldUtf8(p, p + bytes, folded)) {
        // The buffer may hold the beginning of the text by now; this overload folds into a vector
        // of its own and ignores it.
        return matches(QStringView(QString::fromUtf8(text, qsizetype(bytes))));
    }
    return matches(folded.data(), folded.size());
}

// True for at least one star and otherwise nothing but Empty tokens. An empty pattern gives false,
// as it matches the empty text alone.
bool LikePattern::matchesEverything() const
{
    bool stern = false;
    for (const Token& t : tokens_) {
        if (t.kind == Token::Star)
            stern = true;
        else if (t.kind != Token::Empty)
            return false;
    }
    return stern;
}

}  // namespace detail

namespace {

// The search form of case-folded code points: the base letters of the primary keys and of the
// letters without a decomposition (æ, œ, ø, ł, đ, ı), and an e after a, o or u dropped, so that
// "Rössler", "Roessler", "Rößler" and "Rossler" read alike (and "Zoë", "Zoé" and "Zoe").
class Suchform {
public:
    explicit Suchform(std::string& out) : out_(out) {}
    void add(char32_t c)
    {
        switch (c) {
        case U'æ':
            // Both letters pass through schreiben, which drops the e again: æ ends up as a, just
            // like ä and ae.
            schreiben(U'a');
            schreiben(U'e');
            return;
        case U'œ':
            schreiben(U'o');
            schreiben(U'e');
            return;
        case U'ø': schreiben(U'o'); return;
        case U'ł': schreiben(U'l'); return;
        case U'đ': schreiben(U'd'); return;
        case U'ı': schreiben(U'i'); return;
        default: break;
        }
        if (c < 0x250) {
            const Primary& p = primaryTable()[c];
            for (int i = 0; i < p.n; ++i)
                schreiben(p.c[i]);
        } else {
            schreiben(c);
        }
    }

private:
    void schreiben(char32_t c)
    {
        if (c == U'e' && (last_ == U'a' || last_ == U'o' || last_ == U'u')) {
            // Forgetting the vowel limits the drop to one e: "oee" gives "oe". The rule applies
            // anywhere in a word, so "neue" becomes "neu".
            last_ = 0;
            return;
        }
        last_ = c;
        if (c < 0x80) {
            out_ += char(c);
        } else if (c < 0x800) {
            out_ += char(0xC0 | (c >> 6));
            out_ += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out_ += char(0xE0 | (c >> 12));
            out_ += char(0x80 | ((c >> 6) & 0x3F));
            out_ += char(0x80 | (c & 0x3F));
        } else {
            out_ += char(0xF0 | (c >> 18));
            out_ += char(0x80 | ((c >> 12) & 0x3F));
            out_ += char(0x80 | ((c >> 6) & 0x3F));
            out_ += char(0x80 | (c & 0x3F));
        }
    }
    std::string& out_;
    // Last letter written, kept between calls of add() because the vowel and its e usually arrive
    // as separate code points; 0 at the start and after a dropped e.
    char32_t last_ = 0;
};

}  // namespace

// Replaces the contents of out, unlike sortKeyUtf8, so text must not point into it. Trailing
// blanks are kept.
void searchFormUtf8(const char* text, size_t bytes, std::string& out)
{
    out.clear();
    Suchform f(out);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    FoldedUtf8 in(p, p + bytes);
    while (!in.atEnd())
        f.add(in.next());
}

// Uses the same Suchform as searchFormUtf8, so forms made from either kind of string can be
// compared with each other.
QString searchForm(const QString& text)
{
    std::string out;
    Suchform f(out);
    for (char32_t c : foldedCodePoints(text))
        f.add(c);
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

int compareText(const QString& a, const QString& b)
{
    std::vector<char32_t> fa = foldedCodePoints(a), fb = foldedCodePoints(b);
    trimBlanks(fa);
    trimBlanks(fb);
    return compareFolded(fa, fb);
}

// Agrees with compareText() == 0 but needs no primary keys: case and trailing blanks are ignored,
// while é and e, or ß and ss, remain different.
bool textEquals(const QString& a, const QString& b)
{
    std::vector<char32_t> fa = foldedCodePoints(a), fb = foldedCodePoints(b);
    trimBlanks(fa);
    trimBlanks(fb);
    return fa == fb;
}

// Parses the pattern on each call; to test many texts against one pattern, keep a LikePattern.
// Trailing blanks count here, so "a " does not match "a".
bool likeMatch(const QString& text, const QString& pattern)
{
    return detail::LikePattern(pattern).matches(QStringView(text));
}

// Leaves * and ? as wildcards and turns [ and # into one-character classes, so that they stand for
// themselves: "C#*" becomes "C[#]*". A lone ] needs nothing, being a literal outside a class.
QString userPattern(const QString& text)
{
    QString out;
    // Each replacement adds two characters, so the reserve covers four of them before the string
    // has to grow.
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'[')
            out += QStringLiteral("[[]");
        else if (c == u'#')
            out += QStringLiteral("[#]");
        else
            out += c;
    }
    return out;
}

}  // namespace db
