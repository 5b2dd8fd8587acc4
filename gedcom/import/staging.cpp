/*
 * Keeps the rows of a GEDCOM import in memory, with their texts in large UTF-16 blocks that rows
 * refer to by a 32-bit offset and a length. Rows are appended through anhaengen, which stores the
 * texts first; indexBauen must run after that, before suchen can find an identifier. Memory comes
 * straight from mmap, and 2 MB blocks are taken where possible from a stock that a background
 * thread fills. leeren drops rows, texts and lookup tables together, since the tables hold offsets
 * into the text blocks.
 */
#include "staging.h"

#include "db/db.h"

#ifdef __linux__
#include <sched.h>
#endif
#include <sys/mman.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <thread>

namespace Gedcomimport {

// Trailing spaces are cut, other white space stays: "Anna  " and "ANNA" both give "anna". One unit
// from 0x80 up sends the whole text through Qt's case folding.
QString vergleichsschluessel(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    const char16_t* p = reinterpret_cast<const char16_t*>(s.data());
    bool ascii = n > 0;
    for (qsizetype i = 0; ascii && i < n; ++i)
        ascii = p[i] < 0x80;
    if (!ascii)
        return s.left(n).toString().toCaseFolded();
    // ASCII folds to its small letters alone: made in one pass
    QString key(n, Qt::Uninitialized);
    char16_t* z = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < n; ++i)
        z[i] = p[i] >= u'A' && p[i] <= u'Z' ? char16_t(p[i] + 32) : p[i];
    return key;
}

// Counts the processors the calling thread may run on, which can be fewer than the machine has. If
// the query fails, the hardware count is used, and since that may be 0 for unknown, the result is
// raised to at least 1.
int prozessoren()
{
#ifdef __linux__
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (sched_getaffinity(0, sizeof(menge), &menge) == 0)
        return std::max(1, CPU_COUNT(&menge));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

namespace {

constexpr size_t Seite = size_t(2) << 20;

void* blockHolen(size_t bytes)
{
    // mapped with room to put the block on a 2 MB boundary; the rest is given back
    const size_t mehr = bytes + Seite;
    void* p = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto anfang = reinterpret_cast<uintptr_t>(p);
    // Rounds up to the next multiple of 2 MB. For a 2 MB block mapped at 0x7f0000100000 this gives
    // 0x7f0000200000, so 1 MB is unmapped in front and 1 MB behind.
    const uintptr_t ausgerichtet = (anfang + Seite - 1) & ~(Seite - 1);
    if (ausgerichtet > anfang)
        munmap(p, ausgerichtet - anfang);
    const uintptr_t ende = ausgerichtet + bytes;
    if (anfang + mehr > ende)
        munmap(reinterpret_cast<void*>(ende), anfang + mehr - ende);
    void* block = reinterpret_cast<void*>(ausgerichtet);
#ifdef MADV_HUGEPAGE
    // Only a hint, so the result is ignored; it has to come before the first write, which is when
    // pages are assigned.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

std::mutex vorratSperre;
Blockvorrat* vorrat = nullptr;  // the one of the reading under way

}  // namespace

Blockvorrat::Blockvorrat()
{
    {
        std::lock_guard l(vorratSperre);
        // A stock created while another is registered does not displace it.
        if (!vorrat)
            vorrat = this;
    }
    t_ = std::thread([this] {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [this] { return ende_ || bereit_.size() < Vorrat; });
            if (ende_)
                return;
            // Mapping and clearing run without the lock, so nehmen is not held up meanwhile. Only
            // this thread adds blocks, so the stock cannot pass Vorrat although the size was
            // checked earlier.
            l.unlock();
            // the system clears the pages here, on this thread, not where the rows are stored
            auto* p = static_cast<volatile char*>(blockHolen(Seite));
            for (size_t k = 0; k < Seite; k += 4096)
                p[k] = 0;
            l.lock();
            bereit_.push_back(const_cast<char*>(p));
        }
    });
}

Blockvorrat::~Blockvorrat()
{
    {
        // Unregistering comes first: blockspeicher holds this same lock while it calls nehmen, so
        // afterwards no call from there can still reach this object.
        std::lock_guard l(vorratSperre);
        if (vorrat == this)
            vorrat = nullptr;
    }
    {
        std::lock_guard l(m_);
        ende_ = true;
    }
    cv_.notify_all();
    t_.join();
    // Needs no lock, as the thread has been joined. Blocks already handed out are not in the list
    // and stay with their holders.
    for (void* p : bereit_)
        munmap(p, Seite);
}

// Does not wait: an empty stock gives nullptr and the caller maps a block itself. A block taken
// belongs to the caller, and the notification lets the thread replace it.
void* Blockvorrat::nehmen()
{
    std::lock_guard l(m_);
    if (bereit_.empty())
        return nullptr;
    void* p = bereit_.front();
    bereit_.pop_front();
    cv_.notify_all();
    return p;
}

void* blockspeicher(size_t bytes)
{
    if (bytes == Seite) {
        std::lock_guard l(vorratSperre);
        if (vorrat)
            if (void* p = vorrat->nehmen())
                return p;
    }
    return blockHolen(bytes);
}

void Blockfreigabe::operator()(void* p) const
{
    if (p)
        munmap(p, bytes);
}

namespace {

template <class T>
Block<T> neuerBlock(size_t n)
{
    const size_t bytes = n * sizeof(T);
    T* p = static_cast<T*>(blockspeicher(bytes));
    // For char16_t this writes nothing, so the contents are undefined until text is copied in.
    std::uninitialized_default_construct_n(p, n);
    return Block<T>(p, Blockfreigabe{bytes});
}

// The text without trailing blanks, and its code units case-folded one by one (a surrogate pair
// as one code point), as vergleichsschluessel gives them.
QStringView ohneEndblanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

template <class F>
void gefaltet(QStringView s, F f)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            f(char32_t(c >= 'A' && c <= 'Z' ? c + 32 : c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            f(QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[i + 1].unicode())));
            ++i;
        } else {
            f(QChar::toCaseFolded(char32_t(c)));
        }
    }
}

quint64 schluesselHash(QStringView a, QStringView b)
{
    quint64 h = 1469598103934665603ull;  // FNV-1a over both folded texts, a separator between
    const auto mischen = [&h](char32_t c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    gefaltet(ohneEndblanks(a), mischen);
    // Separates the two texts, so that "ab" with "c" does not feed the same sequence as "a" with
    // "bc".
    mischen(1);
    gefaltet(ohneEndblanks(b), mischen);
    return h ^ (h >> 29);
}

bool gleichGefaltet(QStringView a, QStringView b)
{
    a = ohneEndblanks(a);
    b = ohneEndblanks(b);
    if (a.size() != b.size())
        return false;
    std::vector<char32_t> fa, fb;
    fa.reserve(size_t(a.size()));
    fb.reserve(size_t(b.size()));
    gefaltet(a, [&fa](char32_t c) { fa.push_back(c); });
    gefaltet(b, [&fb](char32_t c) { fb.push_back(c); });
    return fa == fb;
}

bool gleichGefaltetSchnell(QStringView a, QStringView b)
{
    // nearly always the same text exactly
    if (a == b)
        return true;
    return gleichGefaltet(a, b);
}

}  // namespace

// Packs up to eight ASCII characters into one number, first character highest: "AB" gives 0x4142.
// Zero units are refused because a leading one would vanish and make two different texts equal.
// After a false result zahl is not usable.
bool kurzschluessel(QStringView s, quint64& zahl)
{
    if (s.size() > 8)
        return false;
    zahl = 0;
    for (QChar c : s) {
        if (c.unicode() == 0 || c.unicode() >= 0x80)
            return false;
        zahl = (zahl << 8) | c.unicode();
    }
    return true;
}

// Returns the block number in the high bits and the position within the block in the low TextBits.
// Empty text takes no space and gives 0, so only the length stored in the row tells it from the
// text at offset 0.
quint32 Staging::ablegen(QStringView s, bool blank)
{
    const qsizetype n = s.size() + (blank ? 1 : 0);
    if (n == 0)
        return 0;
    if (textBloecke_ >= TextBloecke)
        throw db::Error{db::ErrOverflow, QStringLiteral("The GEDCOM file is too large")};
    tabellenAnlegen();
    char16_t* ziel;
    quint32 off;
    // An oversized text gets a block of its own and starts at position 0; aktuell_ stays as it is,
    // so later short texts go on filling the earlier block.
    if (n > TextBlock) {
        texte_[textBloecke_] = neuerBlock<char16_t>(size_t(n));
        ziel = texte_[textBloecke_].get();
        off = quint32(textBloecke_++) << TextBits;
    } else {
        // A text is never split over two blocks; what is left at the end of the old one stays
        // unused.
        if (aktuell_ < 0 || frei_ + n > TextBlock) {
            texte_[textBloecke_] = neuerBlock<char16_t>(size_t(TextBlock));
            aktuell_ = int(textBloecke_++);
            frei_ = 0;
        }
        ziel = texte_[size_t(aktuell_)].get() + frei_;
        off = (quint32(aktuell_) << TextBits) | quint32(frei_);
        frei_ += n;
    }
    std::copy(s.utf16(), s.utf16() + s.size(), ziel);
    if (blank)
        ziel[s.size()] = u' ';
    return off;
}

bool Staging::einmalAbgelegt(QStringView s)
{
    return s.size() <= 8 && !s.startsWith(QLatin1Char('@'));
}

// Short texts not starting with '@' are stored once and their offset is shared by rows, so stored
// text must not be altered in place. The match is exact, including case.
quint32 Staging::kurzAblegen(QStringView s)
{
    if (!einmalAbgelegt(s))
        return ablegen(s);
    quint64 zahl;
    if (kurzschluessel(s, zahl)) {
        // The top 6 bits of the product choose one of 64 slots holding recent results. A collision
        // merely overwrites the slot, as kurzAscii_ keeps every entry.
        auto& zuletzt = kurzZuletzt_[size_t((zahl * 0x9E3779B97F4A7C15ull) >> 58)];
        if (zuletzt.first == zahl)
            return zuletzt.second;
        const auto it = kurzAscii_.constFind(zahl);
        const quint32 off = it != kurzAscii_.constEnd() ? *it : ablegen(s);
        if (it == kurzAscii_.constEnd())
            kurzAscii_.insert(zahl, off);
        zuletzt = {zahl, off};
        return off;
    }
    const QString key = s.toString();
    auto it = kurz_.constFind(key);
    if (it != kurz_.constEnd())
        return *it;
    const quint32 off = ablegen(s);
    kurz_.insert(key, off);
    return off;
}

void Staging::anhaengen(qint32 counter, double nr, QStringView kennung, QStringView kennung2, QStringView text, bool blank,
                        qint32 dateizeile)
{
    if (dateizeile > 0) {
        const qint32 v = dateizeile - counter;
        if (versatz_.empty() ? v != 0 : versatz_.back().second != v)
            versatz_.emplace_back(anzahl_, v);
    }
    GedZeile z;
    z.counter = counter;
    z.nr = float(nr);
    // The lengths are kept in 8 bits, hence the cut at 255 units.
    kennung = kennung.left(255);
    kennung2 = kennung2.left(255);
    z.kOff = kurzAblegen(kennung);
    z.kLen = quint8(kennung.size());
    z.k2Off = kurzAblegen(kennung2);
    z.k2Len = quint8(kennung2.size());
    z.tOff = ablegen(text, blank);
    z.tLen = quint32(text.size() + (blank ? 1 : 0));
    // True for the first row of each block, which is when that block is allocated.
    if ((size_t(anzahl_) & ZeilenMaske) == 0) {
        tabellenAnlegen();
        if ((size_t(anzahl_) >> ZeilenBits) >= ZeilenBloecke)
            throw db::Error{db::ErrOverflow, QStringLiteral("The GEDCOM file is too large")};
        zeilen_[size_t(anzahl_) >> ZeilenBits] = neuerBlock<GedZeile>(ZeilenMaske + 1);
    }
    zeile(anzahl_++) = z;
}

void Staging::indexBauen()
{
    index_.clear();
    for (int i = 0; i < size(); ++i) {
        const QStringView k = kennung(i);
        if (!k.startsWith(QLatin1Char('@')))
            continue;
        if (suchen(k, kennung2(i)) < 0)  // the first head of an identifier and type wins
            index_.insert(schluesselHash(k, kennung2(i)), i);
    }
}

// Different keys may share a hash, so the texts are compared too. The lowest matching row is
// returned, or -1 if none matches or k lacks the leading '@'.
int Staging::suchen(QStringView k, QStringView typ) const
{
    if (!k.startsWith(QLatin1Char('@')))
        return -1;
    int gefunden = -1;
    const auto [von, bis] = index_.equal_range(schluesselHash(k, typ));
    for (auto it = von; it != bis; ++it) {
        const int i = it.value();
        if (gleichGefaltetSchnell(kennung(i), k) && gleichGefaltetSchnell(kennung2(i), typ) && (gefunden < 0 || i < gefunden))
            gefunden = i;
    }
    return gefunden;
}

// Binary search, so counters must ascend with the row index. Of equal counters the first row is
// found; a missing one gives -1.
int Staging::zeileVon(qint32 counter) const
{
    int a = 0, b = anzahl_;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if ((*this)[m].counter < counter)
            a = m + 1;
        else
            b = m;
    }
    return a < anzahl_ && (*this)[a].counter == counter ? a : -1;
}

qint32 Staging::dateizeile(int i) const
{
    // Finds the first entry that starts after row i; the one before it applies. With entries (0,
    // 2) and (5, 3), row 4 adds 2 and row 5 adds 3.
    const auto nach = std::upper_bound(versatz_.begin(), versatz_.end(), i,
                                       [](int zeile, const std::pair<int, qint32>& v) { return zeile < v.first; });
    return (*this)[i].counter + (nach == versatz_.begin() ? 0 : std::prev(nach)->second);
}

void Staging::leeren()
{
    versatz_.clear();
    zeilen_.clear();
    zeilen_.shrink_to_fit();
    anzahl_ = 0;
    texte_.clear();
    texte_.shrink_to_fit();
    textBloecke_ = 0;
    aktuell_ = -1;
    frei_ = 0;
    index_.clear();
    kurz_.clear();
    kurzAscii_.clear();
    kurzZuletzt_ = leererZuletzt();
}

// Both tables get their full length on first use and are emptied together, so testing one is
// enough, and they do not move while rows are added.
void Staging::tabellenAnlegen()
{
    if (zeilen_.empty()) {
        zeilen_.resize(ZeilenBloecke);
        texte_.resize(TextBloecke);
    }
}

}  // namespace Gedcomimport
