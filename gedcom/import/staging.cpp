#include "staging.h"

#include "db/db.h"

#include <QFile>

#ifdef __linux__
#include <sched.h>
#endif
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <limits>
#include <mutex>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Gedcomimport {

QString vergleichsschluessel(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n).toString().toCaseFolded();
}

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
    const uintptr_t ausgerichtet = (anfang + Seite - 1) & ~(Seite - 1);
    if (ausgerichtet > anfang)
        munmap(p, ausgerichtet - anfang);
    const uintptr_t ende = ausgerichtet + bytes;
    if (anfang + mehr > ende)
        munmap(reinterpret_cast<void*>(ende), anfang + mehr - ende);
    void* block = reinterpret_cast<void*>(ausgerichtet);
#ifdef MADV_HUGEPAGE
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
        if (!vorrat)
            vorrat = this;
    }
    t_ = std::thread([this] {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [this] { return ende_ || bereit_.size() < Vorrat; });
            if (ende_)
                return;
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
    for (void* p : bereit_)
        munmap(p, Seite);
}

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
    if (n > TextBlock) {
        texte_[textBloecke_] = neuerBlock<char16_t>(size_t(n));
        ziel = texte_[textBloecke_].get();
        off = quint32(textBloecke_++) << TextBits;
    } else {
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

quint32 Staging::kurzAblegen(QStringView s)
{
    if (!einmalAbgelegt(s))
        return ablegen(s);
    quint64 zahl;
    if (kurzschluessel(s, zahl)) {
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
    kennung = kennung.left(255);
    kennung2 = kennung2.left(255);
    z.kOff = kurzAblegen(kennung);
    z.kLen = quint8(kennung.size());
    z.k2Off = kurzAblegen(kennung2);
    z.k2Len = quint8(kennung2.size());
    z.tOff = ablegen(text, blank);
    z.tLen = quint32(text.size() + (blank ? 1 : 0));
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

void Staging::tabellenAnlegen()
{
    if (zeilen_.empty()) {
        zeilen_.resize(ZeilenBloecke);
        texte_.resize(TextBloecke);
    }
}

namespace {

// One writer at a time: a new reading must not delete the file another thread still writes.
std::mutex& schreibsperre()
{
    static std::mutex m;
    return m;
}

// The staging database is a work file made anew by each reading: no journal safety needed.
void schnell(db::Database& d)
{
    d.execute(QStringLiteral("PRAGMA journal_mode=OFF"));
    d.execute(QStringLiteral("PRAGMA synchronous=OFF"));
    d.execute(QStringLiteral("PRAGMA cache_size=-4096"));
}

QStringView feld255(QStringView s)
{
    return s.left(255);
}

}  // namespace

void Zufluss::bereit(int zeilen)
{
    {
        std::lock_guard l(m_);
        zeilen_ = zeilen;
    }
    cv_.notify_all();
}

void Zufluss::ende(bool vollstaendig)
{
    {
        std::lock_guard l(m_);
        ende_ = true;
        verworfen_ = !vollstaendig;
    }
    cv_.notify_all();
}

int Zufluss::warten(int mindestens, bool& zuEnde, bool& verworfen)
{
    std::unique_lock l(m_);
    cv_.wait(l, [&] { return ende_ || zeilen_ >= mindestens; });
    zuEnde = ende_;
    verworfen = verworfen_;
    return zeilen_;
}

bool Zufluss::nummernGeben(std::vector<Kopfnummer> n)
{
    std::lock_guard l(m_);
    if (nummernZu_)
        return false;
    nummern_ = std::move(n);
    nummernDa_ = true;
    return true;
}

bool Zufluss::nummernHolen(std::vector<Kopfnummer>& n)
{
    std::lock_guard l(m_);
    if (!nummernDa_)
        return false;
    n = std::move(nummern_);
    nummern_.clear();
    nummernDa_ = false;
    return true;
}

std::vector<Kopfnummer> Zufluss::nummernNehmen(bool& gegeben)
{
    std::lock_guard l(m_);
    nummernZu_ = true;
    gegeben = nummernDa_;
    return std::move(nummern_);
}

namespace {

// kdtyp and kdnr of the heads: by rowid where the file was written so (rowid = Counter), else
// through a join.
void nummernEintragen(db::Database& d, const std::vector<Kopfnummer>& n)
{
    std::vector<Kopfnummer> rest;
    {
        db::Statement upd(d, "UPDATE GED SET kdtyp = ?2, kdnr = ?3 WHERE rowid = ?1 AND Counter = ?1 AND nr = 0");
        for (const Kopfnummer& k : n) {
            const char16_t typ[1] = {char16_t(uchar(k.kdtyp))};
            upd.bind(1, qint64(k.counter)).bind(2, QStringView(typ, 1)).bind(3, qint64(k.kdnr));
            if (upd.execute() == 0)
                rest.push_back(k);
        }
    }
    if (rest.empty())
        return;
    d.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS nummern (Counter INTEGER PRIMARY KEY, kdtyp TEXT, kdnr INTEGER)"));
    d.execute(QStringLiteral("DELETE FROM temp.nummern"));
    {
        db::Statement ins(d, "INSERT OR IGNORE INTO temp.nummern (Counter, kdtyp, kdnr) VALUES (?,?,?)");
        for (const Kopfnummer& k : rest) {
            const char16_t typ[1] = {char16_t(uchar(k.kdtyp))};
            ins.bind(1, qint64(k.counter)).bind(2, QStringView(typ, 1)).bind(3, qint64(k.kdnr));
            ins.execute();
        }
    }
    d.execute(QStringLiteral("UPDATE GED SET kdtyp = n.kdtyp, kdnr = n.kdnr FROM temp.nummern AS n "
                             "WHERE GED.Counter = n.Counter AND GED.nr = 0"));
}

}  // namespace

bool stagingSchreiben(const QString& vorlage, const QString& datei, const Staging& s, Zufluss& zufluss)
{
    const std::lock_guard<std::mutex> sperre(schreibsperre());
    if (!QFile::exists(vorlage))
        return false;
    QFile::remove(datei);
    QFile::remove(datei + QStringLiteral("-wal"));
    QFile::remove(datei + QStringLiteral("-shm"));
    if (!QFile::copy(vorlage, datei))
        throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1 to %2").arg(vorlage, datei)};
    QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
    auto d = db::Database::open(datei);
    d->disableChangeTracking();
    schnell(*d);
    {
        db::Transaction t(*d);
        // record numbers the import run gave while the rows were written, by line number: kdnr, kdtyp
        std::unordered_map<qint32, std::pair<qint32, char>> frueh;
        {
            // rowid = Counter, so that the record numbers are written by rowid later: where the
            // counters go on one by one the engine gives the next rowid itself (no search for
            // the one given), else the row is written on its own with its rowid; many rows per
            // statement, the texts of a statement's rows made UTF-8 into one buffer and bound
            // where they lie there; a tag or record type (a short text the rows share) is made
            // UTF-8 once and not bound again where its place in the statement holds it already
            constexpr int Mehr = 32;
            const QByteArray eineSql = "INSERT OR FAIL INTO GED (rowid, Counter, nr, Kennung, Kennung2, Text, kdtyp, kdnr) "
                                       "VALUES (?1,?1,?2,?3,?4,?5,?6,?7)";
            const QByteArray folgeSql = "INSERT OR FAIL INTO GED (Counter, nr, Kennung, Kennung2, Text, kdtyp, kdnr) "
                                        "VALUES (?1,?2,?3,?4,?5,?6,?7)";
            db::Statement viele(*d, db::repeatedInsert(folgeSql, Mehr).constData());
            db::Statement eine(*d, eineSql.constData());
            std::string utf8;
            struct Feld {
                bool kurz = false;
                std::string_view text;          // kurz: the shared text
                size_t anfang = 0, laenge = 0;  // else its place in utf8
            };
            std::array<Feld, 3 * Mehr> felder{};
            std::unordered_map<quint64, std::string> kurzUtf8;  // by place and length in the rows' texts
            std::array<const char*, 3 * Mehr> gebunden{};       // the shared text each place of `viele` holds
            std::array<float, Mehr> ebeneGebunden;              // and the level of each of its rows
            ebeneGebunden.fill(std::numeric_limits<float>::quiet_NaN());
            // the record numbers the import run gives while the rows are written go in with the
            // rows of their heads (kdtyp as the one character it is, in UTF-8)
            std::array<std::string, 256> typen;
            for (int c = 0; c < 256; ++c) {
                const char16_t t[1] = {char16_t(c)};
                db::appendUtf8(QStringView(t, 1), typen[size_t(c)]);
            }
            bool nummernDa = false;
            std::array<const char*, Mehr> typGebunden{};
            std::array<qint64, Mehr> nummerGebunden;
            nummerGebunden.fill(-1);
            const auto binden = [&](db::Statement& a, int von, int bis, bool merken) {
                utf8.clear();
                size_t k = 0;
                for (int i = von; i < bis; ++i) {
                    const GedZeile& z = s[i];
                    const std::pair<QStringView, quint64> kennungen[2] = {{s.kennung(i), (quint64(z.kOff) << 8) | z.kLen},
                                                                          {s.kennung2(i), (quint64(z.k2Off) << 8) | z.k2Len}};
                    for (const auto& [t, schluessel] : kennungen) {
                        Feld& f = felder[k++];
                        f.kurz = Staging::einmalAbgelegt(t);
                        if (f.kurz) {
                            auto it = kurzUtf8.find(schluessel);
                            if (it == kurzUtf8.end()) {
                                std::string u;
                                db::appendUtf8(t, u);
                                it = kurzUtf8.emplace(schluessel, std::move(u)).first;
                            }
                            f.text = it->second;
                            continue;
                        }
                        f.anfang = utf8.size();
                        db::appendUtf8(feld255(t), utf8);
                        f.laenge = utf8.size() - f.anfang;
                    }
                    Feld& f = felder[k++];
                    f.kurz = false;
                    f.anfang = utf8.size();
                    db::appendUtf8(s.text(i), utf8);
                    f.laenge = utf8.size() - f.anfang;
                }
                k = 0;
                for (int i = von, basis = 0; i < bis; ++i, basis += 7) {
                    const GedZeile& z = s[i];
                    a.bind(basis + 1, qint64(z.counter));
                    qint64 kdnr = 0;
                    const char* kdtyp = typen[uchar(' ')].c_str();
                    if (z.nr == 0 && !frueh.empty()) {
                        if (const auto it = frueh.find(z.counter); it != frueh.end()) {
                            kdnr = it->second.first;
                            kdtyp = typen[uchar(it->second.second)].c_str();
                            frueh.erase(it);
                        }
                    }
                    const size_t r = size_t(i - von);
                    if (!merken || typGebunden[r] != kdtyp) {
                        a.bindUtf8(basis + 6, std::string_view(kdtyp));
                        if (merken)
                            typGebunden[r] = kdtyp;
                    }
                    if (!merken || nummerGebunden[r] != kdnr) {
                        a.bind(basis + 7, kdnr);
                        if (merken)
                            nummerGebunden[r] = kdnr;
                    }
                    if (!merken || ebeneGebunden[size_t(i - von)] != z.nr) {
                        a.bind(basis + 2, double(z.nr));
                        if (merken)
                            ebeneGebunden[size_t(i - von)] = z.nr;
                    }
                    for (int c = 3; c <= 5; ++c, ++k) {
                        const Feld& f = felder[k];
                        if (f.kurz && merken && gebunden[k] == f.text.data())
                            continue;
                        a.bindUtf8(basis + c, f.kurz ? f.text : std::string_view(utf8.data() + f.anfang, f.laenge));
                        if (merken)
                            gebunden[k] = f.kurz ? f.text.data() : nullptr;
                    }
                }
                a.execute();
            };
            qint64 letzte = 0;  // the highest rowid so far (the table starts empty)
            const auto folgen = [&](int von) {
                for (int r = 0; r < Mehr; ++r)
                    if (s[von + r].counter != letzte + 1 + r)
                        return false;
                return true;
            };
            int i = 0, n = 0;
            for (;;) {
                // the rows handed over so far
                bool zuEnde = true, verworfen = false;
                n = zufluss.warten(i + 8192, zuEnde, verworfen);
                if (verworfen)
                    return false;  // the transaction is rolled back
                if (!nummernDa) {
                    std::vector<Kopfnummer> gegeben;
                    if (zufluss.nummernHolen(gegeben)) {
                        nummernDa = true;
                        for (const Kopfnummer& k : gegeben)  // the last for a line wins, as written one by one
                            frueh.insert_or_assign(k.counter, std::pair(k.kdnr, k.kdtyp));
                    }
                }
                for (; i + Mehr <= n; i += Mehr) {
                    if (folgen(i)) {
                        binden(viele, i, i + Mehr, true);
                        letzte += Mehr;
                    } else {
                        for (int r = i; r < i + Mehr; ++r) {
                            binden(eine, r, r + 1, false);
                            letzte = std::max(letzte, qint64(s[r].counter));
                        }
                    }
                }
                if (zuEnde)
                    break;
            }
            for (; i < n; ++i)
                binden(eine, i, i + 1, false);
        }
        // the record numbers of heads written before they came, and those given since
        bool gegeben = false;
        std::vector<Kopfnummer> nummern = zufluss.nummernNehmen(gegeben);
        if (!frueh.empty()) {
            std::vector<Kopfnummer> vorher;
            vorher.reserve(frueh.size());
            for (const auto& [counter, nummer] : frueh)
                vorher.push_back(Kopfnummer{counter, nummer.first, nummer.second});
            std::sort(vorher.begin(), vorher.end(),
                      [](const Kopfnummer& a, const Kopfnummer& b) { return a.counter < b.counter; });
            nummernEintragen(*d, vorher);
        }
        if (gegeben)
            nummernEintragen(*d, nummern);
        t.commit();
    }
    d->close();
    return true;
}

Stagingschreiber::Stagingschreiber(QString vorlage, QString datei, std::shared_ptr<const Staging> s,
                                   std::shared_ptr<Zufluss> zufluss)
    : zufluss_(std::move(zufluss)), datei_(datei)
{
    if (!zufluss_) {
        // every row is there already
        zufluss_ = std::make_shared<Zufluss>();
        zufluss_->bereit(s->size());
        zufluss_->ende(true);
    }
    t_ = std::thread([this, vorlage, datei, s, zufluss = zufluss_] {
        {
            const std::lock_guard l(faden_);
#ifdef __linux__
            fadenId_ = long(gettid());
            errno = 0;
            const int p = getpriority(PRIO_PROCESS, id_t(fadenId_));
            prioritaet_ = errno == 0 ? p : 0;
#endif
        }
        try {
            ok_ = stagingSchreiben(vorlage, datei, *s, *zufluss);
            if (!ok_)
                fehler_ = QFile::exists(vorlage) ? QStringLiteral("The reading failed: ") + datei
                                                 : QStringLiteral("Missing template ") + vorlage;
        } catch (const db::Error& e) {
            fehler_ = e.text;
        } catch (...) {
            fehler_ = QStringLiteral("Cannot write ") + datei;
        }
        const std::lock_guard l(faden_);
        fadenId_ = 0;  // its id may go to another thread now
    });
}

void Stagingschreiber::nachrangig(bool ja)
{
#ifdef __linux__
    const std::lock_guard l(faden_);
    if (fadenId_ != 0)
        setpriority(PRIO_PROCESS, id_t(fadenId_), ja ? std::max(prioritaet_, 10) : prioritaet_);
#else
    (void)ja;
#endif
}

bool Stagingschreiber::nummernGeben(std::vector<Kopfnummer> n)
{
    if (!zufluss_->nummernGeben(std::move(n)))
        return false;
    nummern_.store(true);  // the file now holds numbers
    return true;
}

Stagingschreiber::~Stagingschreiber()
{
    warten();
}

bool Stagingschreiber::warten(QString* fehler)
{
    if (t_.joinable())
        t_.join();
    if (fehler)
        *fehler = fehler_;
    return ok_;
}

Staging stagingLaden(const QString& datei)
{
    Staging s;
    auto d = db::Database::open(datei);
    db::Statement q(*d, "SELECT Counter, nr, Kennung, Kennung2, Text, kdtyp, kdnr FROM GED ORDER BY Counter");
    while (q.step()) {
        const QString k = q.text("Kennung"), k2 = q.text("Kennung2"), t = q.text("Text");
        s.anhaengen(qint32(q.integer("Counter")), q.real("nr"), k, k2, t);
        GedZeile& z = s.zeile(s.size() - 1);
        const QString typ = q.text("kdtyp");
        z.kdtyp = typ.isEmpty() ? ' ' : char(typ[0].toLatin1());
        z.kdnr = qint32(q.integer("kdnr"));
    }
    d->close();
    s.indexBauen();
    return s;
}

std::vector<Kopfnummer> kopfnummern(const Staging& s)
{
    std::vector<Kopfnummer> v;
    for (int i = 0; i < s.size(); ++i) {
        const GedZeile& z = s[i];
        if (z.nr == 0 && z.kdnr != 0)
            v.push_back(Kopfnummer{z.counter, z.kdnr, z.kdtyp});
    }
    return v;
}

void stagingNummernSchreiben(const QString& datei, const Staging& s)
{
    stagingNummernSchreiben(datei, kopfnummern(s), false);
}

void stagingNummernSchreiben(const QString& datei, const std::vector<Kopfnummer>& n, bool frisch)
{
    const std::lock_guard<std::mutex> sperre(schreibsperre());
    auto d = db::Database::open(datei);
    schnell(*d);
    db::Transaction t(*d);
    if (!frisch) {
        d->execute(QStringLiteral("Update GED SET KDNR = 0 WHERE KDNR > 0 ;"));
        d->execute(QStringLiteral("Update GED SET kdtyp = ' ' WHERE kdtyp <> ' ' ;"));
    }
    nummernEintragen(*d, n);
    t.commit();
    d->close();
}

}  // namespace Gedcomimport
