// The page reader of the repair: the file's b-tree pages decoded beside the engine.
#include "pages.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace db::detail {

namespace {

// The file read through the engine's own file layer: closing a descriptor opened beside it would
// drop every lock the connections of this process hold on the file.
class Datei {
public:
    explicit Datei(const QString& path)
    {
        vfs_ = sqlite3_vfs_find(nullptr);
        if (!vfs_)
            return;
        speicher_.resize(size_t(vfs_->szOsFile) / sizeof(sqlite3_int64) + 1);
        f_ = reinterpret_cast<sqlite3_file*>(speicher_.data());
        const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        int flags = 0;
        if (vfs_->xOpen(vfs_, name.constData(), f_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK ||
            !f_->pMethods) {
            f_ = nullptr;
            return;
        }
        sqlite3_int64 size = 0;
        if (f_->pMethods->xFileSize(f_, &size) == SQLITE_OK)
            size_ = size;
    }
    ~Datei()
    {
        if (f_ && f_->pMethods)
            f_->pMethods->xClose(f_);
    }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;
    bool ok() const { return f_ != nullptr; }
    qint64 size() const { return size_; }
    bool read(void* to, int n, qint64 at) const { return f_->pMethods->xRead(f_, to, n, at) == SQLITE_OK; }

private:
    sqlite3_vfs* vfs_ = nullptr;
    std::vector<sqlite3_int64> speicher_;
    sqlite3_file* f_ = nullptr;
    qint64 size_ = 0;
};

quint32 be16(const uchar* p)
{
    return (quint32(p[0]) << 8) | p[1];
}
quint32 be32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// A varint of at most nine bytes from p, not beyond end; the bytes it took, 0 when it runs over.
int varint(const uchar* p, const uchar* end, quint64& v)
{
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return 0;
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    return 0;
}

// Owners of pages: a table's or index's tree (its index in the list + 1), the free list, none.
constexpr int kFrei = -1;

class Leser {
public:
    Leser(const Datei& d, qint64 pageSize, qint64 usable, qint64 pages)
        : d_(d), groesse_(pageSize), nutzbar_(usable), seiten_(pages)
    {}
    qint64 pages() const { return seiten_; }
    // Page n (from 1), or nothing when it lies beyond the file's whole pages. A page asked for
    // right after the one before is read with the next ones in one go: a read through the pages
    // in their order takes few calls of the file layer.
    std::optional<QByteArray> page(qint64 n) const
    {
        if (n < 1 || n > seiten_)
            return std::nullopt;
        const bool folgt = n == letzte_ + 1;
        letzte_ = n;
        if (n < von_ || n >= von_ + anzahl_) {
            const qint64 k = folgt ? std::min<qint64>(kBlock, seiten_ - n + 1) : 1;
            block_.resize(size_t(kBlock * groesse_));
            anzahl_ = 0;
            if (k > 1 && d_.read(block_.data(), int(k * groesse_), (n - 1) * groesse_)) {
                von_ = n;
                anzahl_ = k;
            } else {
                QByteArray b(int(groesse_), Qt::Uninitialized);
                if (!d_.read(b.data(), int(groesse_), (n - 1) * groesse_))
                    return std::nullopt;
                return b;
            }
        }
        return QByteArray(block_.data() + (n - von_) * groesse_, int(groesse_));
    }
    qint64 usable() const { return nutzbar_; }

private:
    static constexpr qint64 kBlock = 32;
    const Datei& d_;
    qint64 groesse_, nutzbar_, seiten_;
    mutable std::vector<char> block_;
    mutable qint64 von_ = 0, anzahl_ = 0, letzte_ = -1;
};

// The cells of a b-tree page: their offsets, each inside the page's content area.
std::vector<quint32> cells(const QByteArray& b, qint64 n, qint64 usable)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    const quint32 h = n == 1 ? 100 : 0;
    const uchar typ = p[h];
    const quint32 kopf = typ == 0x05 || typ == 0x02 ? 12 : 8;
    const quint32 anzahl = be16(p + h + 3);
    const quint32 zeiger = h + kopf;
    std::vector<quint32> r;
    if (zeiger + 2 * anzahl > usable)
        return r;
    r.reserve(anzahl);
    for (quint32 i = 0; i < anzahl; ++i) {
        const quint32 o = be16(p + zeiger + 2 * i);
        if (o >= zeiger + 2 * anzahl && o < usable)
            r.push_back(o);
    }
    return r;
}

// The children of an interior page (table or index), as far as they lie in the file.
std::vector<qint64> children(const QByteArray& b, qint64 n, qint64 usable, qint64 pages)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    const quint32 h = n == 1 ? 100 : 0;
    std::vector<qint64> r;
    for (quint32 o : cells(b, n, usable))
        if (o + 4 <= usable)
            r.push_back(be32(p + o));
    r.push_back(be32(p + h + 8));
    std::erase_if(r, [&](qint64 c) { return c < 1 || c > pages; });
    return r;
}

// A text that a column of numbers would have stored as a number: digits with a sign, a point
// and an exponent, nothing else.
// The rowids of the first and the last cell of a table leaf page, when every cell's rowid reads
// and they ascend.
std::optional<std::pair<qint64, qint64>> rowidRange(const QByteArray& b, const std::vector<quint32>& zellen, qint64 usable)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    std::optional<qint64> erste, letzte;
    for (quint32 o : zellen) {
        quint64 groesse = 0, id = 0;
        const int k = varint(p + o, p + usable, groesse);
        if (!k || !varint(p + o + k, p + usable, id))
            return std::nullopt;
        if (letzte && qint64(id) <= *letzte)
            return std::nullopt;
        if (!erste)
            erste = qint64(id);
        letzte = qint64(id);
    }
    if (!erste)
        return std::nullopt;
    return std::pair<qint64, qint64>(*erste, *letzte);
}

bool numericText(const QByteArray& t)
{
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](char c) { return std::strchr("0123456789+-.eE", c) && c; }))
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// The row of one cell of a table leaf page; nothing when it does not decode whole or does not
// fit the table's shape.
std::optional<PageRow> decodeCell(const Leser& l, const QByteArray& b, quint32 o, const PageTable& t, int encoding)
{
    const qint64 U = l.usable();
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    const uchar* end = p + U;
    quint64 groesse = 0, id = 0;
    int k = varint(p + o, end, groesse);
    if (!k)
        return std::nullopt;
    o += quint32(k);
    k = varint(p + o, end, id);
    if (!k)
        return std::nullopt;
    o += quint32(k);
    if (groesse > quint64(1) << 30)
        return std::nullopt;
    const qint64 P = qint64(groesse);
    const qint64 X = U - 35;
    qint64 lokal = P;
    if (P > X) {
        const qint64 M = ((U - 12) * 32 / 255) - 23;
        const qint64 K = M + ((P - M) % (U - 4));
        lokal = K <= X ? K : M;
    }
    if (o + lokal + (lokal < P ? 4 : 0) > U)
        return std::nullopt;
    QByteArray nutz(reinterpret_cast<const char*>(p + o), int(lokal));
    if (lokal < P) {
        qint64 naechste = be32(p + o + lokal);
        qint64 schritte = 0;
        while (nutz.size() < P) {
            if (++schritte > l.pages())
                return std::nullopt;
            const std::optional<QByteArray> s = l.page(naechste);
            if (!s)
                return std::nullopt;
            const auto* q = reinterpret_cast<const uchar*>(s->constData());
            const qint64 nimm = std::min<qint64>(U - 4, P - nutz.size());
            nutz.append(reinterpret_cast<const char*>(q + 4), int(nimm));
            naechste = be32(q);
        }
    }
    // The record: its header of serial types, then the values, filling the payload exactly.
    const auto* r = reinterpret_cast<const uchar*>(nutz.constData());
    const uchar* rend = r + nutz.size();
    quint64 hs = 0;
    k = varint(r, rend, hs);
    if (!k || hs > quint64(nutz.size()) || hs < quint64(k))
        return std::nullopt;
    std::vector<quint64> typen;
    for (const uchar* q = r + k; q < r + hs;) {
        quint64 st = 0;
        const int n = varint(q, r + hs, st);
        if (!n || st == 10 || st == 11)
            return std::nullopt;
        typen.push_back(st);
        q += n;
    }
    const int spalten = int(t.affinity.size());
    if (typen.empty() || int(typen.size()) > spalten)
        return std::nullopt;
    PageRow row;
    row.rowid = qint64(id);
    const uchar* q = r + hs;
    static const int breite[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    for (size_t i = 0; i < typen.size(); ++i) {
        const quint64 st = typen[i];
        PageValue v;
        qint64 n = 0;
        if (st <= 9) {
            n = breite[st];
            if (q + n > rend)
                return std::nullopt;
            if (st == 0) {
                v.kind = PageValue::Null;
            } else if (st == 7) {
                quint64 bits = 0;
                for (int j = 0; j < 8; ++j)
                    bits = (bits << 8) | q[j];
                std::memcpy(&v.r, &bits, 8);
                v.kind = PageValue::Real;
            } else if (st == 8 || st == 9) {
                v.kind = PageValue::Int;
                v.i = st == 9 ? 1 : 0;
            } else {
                qint64 x = (q[0] & 0x80) ? -1 : 0;
                for (qint64 j = 0; j < n; ++j)
                    x = qint64((quint64(x) << 8) | q[j]);
                v.kind = PageValue::Int;
                v.i = x;
            }
        } else {
            n = qint64((st - 12) / 2);
            if (q + n > rend)
                return std::nullopt;
            v.kind = st % 2 ? PageValue::Text : PageValue::Blob;
            v.bytes = QByteArray(reinterpret_cast<const char*>(q), int(n));
        }
        q += n;
        // The shape: a text column never holds a number, a column of numbers holds a text only
        // when it reads as no number, the rowid's column holds nothing of its own.
        const char a = t.affinity[int(i)];
        if (int(i) == t.alias && v.kind != PageValue::Null)
            return std::nullopt;
        if (a == 'T' && (v.kind == PageValue::Int || v.kind == PageValue::Real))
            return std::nullopt;
        if ((a == 'I' || a == 'N' || a == 'R') && v.kind == PageValue::Text && encoding == 1 && numericText(v.bytes))
            return std::nullopt;
        row.values.push_back(std::move(v));
    }
    if (q != rend)
        return std::nullopt;
    return row;
}

}  // namespace

PageScan scanPages(const QString& path, const std::vector<PageTable>& tables, bool orphans,
                   const std::function<bool(size_t table, qint64 rowid)>& holds,
                   const std::function<bool(size_t table, qint64 first, qint64 last, qint64 count)>& holdsAll,
                   const std::function<void(size_t table, const PageRow& row)>& row)
{
    PageScan scan;
    Datei d(path);
    if (!d.ok())
        return scan;
    uchar h[100];
    if (d.size() < 512 || !d.read(h, 100, 0) || std::memcmp(h, "SQLite format 3\0", 16) != 0)
        return scan;
    const qint64 raw = be16(h + 16);
    const qint64 groesse = raw == 1 ? 65536 : raw;
    if (groesse < 512 || (groesse & (groesse - 1)) != 0 || h[20] > groesse - 480)
        return scan;
    scan.encoding = int(be32(h + 56));
    if (scan.encoding < 1 || scan.encoding > 3)
        scan.encoding = 1;
    const Leser l(d, groesse, groesse - h[20], d.size() / groesse);
    const qint64 sperrseite = l.pages() * groesse > 0x40000000LL ? 0x40000000LL / groesse + 1 : 0;
    scan.readable = true;

    // The owner of each page: the trees from their roots, the free list.
    std::vector<int> besitzer(size_t(l.pages()) + 1, 0);
    for (size_t i = 0; i < tables.size(); ++i) {
        std::deque<qint64> offen{tables[i].root};
        while (!offen.empty()) {
            const qint64 n = offen.front();
            offen.pop_front();
            if (n < 1 || n > l.pages() || besitzer[size_t(n)] != 0 || n == sperrseite)
                continue;
            const std::optional<QByteArray> s = l.page(n);
            if (!s)
                continue;
            const uchar typ = uchar(s->at(n == 1 ? 100 : 0));
            if (typ != 0x05 && typ != 0x0D && typ != 0x02 && typ != 0x0A)
                continue;
            besitzer[size_t(n)] = int(i) + 1;
            if (typ == 0x05 || typ == 0x02)
                for (qint64 c : children(*s, n, l.usable(), l.pages()))
                    offen.push_back(c);
        }
    }
    {
        qint64 stamm = be32(h + 32);
        for (qint64 schritte = 0; stamm >= 1 && stamm <= l.pages() && schritte < l.pages(); ++schritte) {
            const std::optional<QByteArray> s = l.page(stamm);
            if (!s || besitzer[size_t(stamm)] != 0)
                break;
            besitzer[size_t(stamm)] = kFrei;
            const auto* p = reinterpret_cast<const uchar*>(s->constData());
            const qint64 anzahl = std::min<qint64>(be32(p + 4), (l.usable() - 8) / 4);
            for (qint64 j = 0; j < anzahl; ++j)
                if (const qint64 f = be32(p + 8 + 4 * j); f >= 1 && f <= l.pages() && besitzer[size_t(f)] == 0)
                    besitzer[size_t(f)] = kFrei;
            stamm = be32(p);
        }
    }

    bool gesucht = false;
    for (const PageTable& t : tables)
        gesucht = gesucht || t.wanted;
    if (!gesucht)
        return scan;
    for (qint64 n = 1; n <= l.pages(); ++n) {
        const int b = besitzer[size_t(n)];
        if (b == kFrei || n == sperrseite || (b > 0 && !tables[size_t(b - 1)].wanted))
            continue;
        const std::optional<QByteArray> s = l.page(n);
        if (!s || uchar(s->at(n == 1 ? 100 : 0)) != 0x0D)
            continue;
        const std::vector<quint32> zellen = cells(*s, n, l.usable());
        if (b > 0) {
            if (const std::optional<std::pair<qint64, qint64>> von = rowidRange(*s, zellen, l.usable());
                von && holdsAll(size_t(b - 1), von->first, von->second, qint64(zellen.size())))
                continue;
            for (quint32 o : zellen)
                if (std::optional<PageRow> r = decodeCell(l, *s, o, tables[size_t(b - 1)], scan.encoding))
                    row(size_t(b - 1), *r);
            continue;
        }
        if (zellen.empty() || !orphans)
            continue;
        // A page no tree reaches: the wanted tables whose shape all of its cells fit, the exact
        // column count first.
        ++scan.orphanPages;
        struct Passt {
            size_t table;
            bool genau;
            std::vector<PageRow> rows;
        };
        std::vector<Passt> passen;
        for (size_t i = 0; i < tables.size(); ++i) {
            if (!tables[i].wanted)
                continue;
            Passt x{i, true, {}};
            for (quint32 o : zellen) {
                std::optional<PageRow> r = decodeCell(l, *s, o, tables[i], scan.encoding);
                if (!r) {
                    x.rows.clear();
                    break;
                }
                x.genau = x.genau && int(r->values.size()) == tables[i].affinity.size();
                x.rows.push_back(std::move(*r));
            }
            if (!x.rows.empty())
                passen.push_back(std::move(x));
        }
        if (std::any_of(passen.begin(), passen.end(), [](const Passt& x) { return x.genau; }))
            std::erase_if(passen, [](const Passt& x) { return !x.genau; });
        if (passen.size() > 1)
            std::erase_if(passen, [&](const Passt& x) {
                return std::any_of(x.rows.begin(), x.rows.end(), [&](const PageRow& r) { return holds(x.table, r.rowid); });
            });
        if (passen.size() != 1) {
            ++scan.unattributed;
            continue;
        }
        for (const PageRow& r : passen.front().rows)
            row(passen.front().table, r);
    }
    return scan;
}

namespace {

void putBe32(uchar* p, quint32 v)
{
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

// The values of a file's header the appended pages must share.
struct Kopf {
    qint64 pageSize = 0, reserved = 0, autoVacuum = 0, encoding = 0, format = 0;
    bool operator==(const Kopf&) const = default;
};

std::optional<Kopf> kopfVon(const uchar* h)
{
    if (std::memcmp(h, "SQLite format 3\0", 16) != 0)
        return std::nullopt;
    Kopf k;
    const quint32 raw = be16(h + 16);
    k.pageSize = raw == 1 ? 65536 : raw;
    if (k.pageSize < 512 || (k.pageSize & (k.pageSize - 1)) != 0)
        return std::nullopt;
    k.reserved = h[20];
    k.autoVacuum = be32(h + 52);
    k.encoding = be32(h + 56);
    k.format = be32(h + 44);
    return k;
}

// How much of a cell's payload of n bytes lies on its page (the rest goes to overflow pages).
qint64 localPayload(qint64 n, qint64 usable, bool tableLeaf)
{
    const qint64 X = tableLeaf ? usable - 35 : ((usable - 12) * 64 / 255) - 23;
    if (n <= X)
        return n;
    const qint64 M = ((usable - 12) * 32 / 255) - 23;
    const qint64 K = M + ((n - M) % (usable - 4));
    return K <= X ? K : M;
}

}  // namespace

std::optional<std::vector<qint64>> appendTrees(const QString& from, const std::vector<qint64>& roots, const QString& to)
{
    const Datei d(from);
    uchar h[100];
    if (!d.ok() || d.size() < 100 || !d.read(h, 100, 0))
        return std::nullopt;
    const std::optional<Kopf> quelle = kopfVon(h);
    QFile z(to);
    uchar zk[100];
    if (!quelle || !z.open(QIODevice::ReadWrite) || z.read(reinterpret_cast<char*>(zk), 100) != 100)
        return std::nullopt;
    const std::optional<Kopf> ziel = kopfVon(zk);
    if (!ziel || !(*ziel == *quelle) || ziel->autoVacuum != 0)
        return std::nullopt;
    const qint64 P = quelle->pageSize, U = P - quelle->reserved;
    const qint64 seiten = d.size() / P, zGroesse = z.size(), zSeiten = zGroesse / P;
    // The header's page count is valid when its change counter matches the one it was written with.
    if (U < 480 || d.size() % P != 0 || zGroesse % P != 0 || be32(zk + 92) != be32(zk + 24) || be32(zk + 28) != zSeiten)
        return std::nullopt;
    const Leser l(d, P, U, seiten);
    // A cell's payload beyond its page: the overflow pointer's offset in the page (0 for none)
    // and the number of pages of its chain; -1 when the cell does not read.
    const auto ueberlauf = [&](const uchar* p, quint32 o, uchar typ, qint64& kette) -> qint64 {
        const uchar* end = p + U;
        quint64 n = 0;
        if (typ == 0x02)
            o += 4;
        int k = varint(p + o, end, n);
        if (!k)
            return -1;
        o += quint32(k);
        if (typ == 0x0d) {
            quint64 id = 0;
            if (!(k = varint(p + o, end, id)))
                return -1;
            o += quint32(k);
        }
        if (n > quint64(1) << 31)
            return -1;
        const qint64 lokal = localPayload(qint64(n), U, typ == 0x0d);
        kette = (qint64(n) - lokal + U - 5) / (U - 4);
        if (o + lokal + (kette > 0 ? 4 : 0) > U)
            return -1;
        return kette > 0 ? qint64(o) + lokal : 0;
    };

    // The pages in their new order, numbered as they are found (breadth first) and written in
    // that order: b-tree pages of a table or an index tree, or overflow pages (with the number of
    // pages of their chain after them). Beyond the page that holds the file's lock bytes, a page
    // would have to skip it: no tree goes there.
    enum Art { Tabelle, Index, Ueberlauf, Wurzel };
    struct Eintrag {
        qint64 seite;
        Art art;
        qint64 rest;
    };
    std::vector<quint32> neu(size_t(seiten) + 1, 0);
    std::vector<Eintrag> folge;
    const qint64 sperre = 0x40000000 / P + 1;
    const auto nehmen = [&](qint64 n, Art art, qint64 rest) {
        if (n < 2 || n > seiten || neu[size_t(n)] != 0 || zSeiten + qint64(folge.size()) + 1 >= sperre)
            return false;
        folge.push_back({n, art, rest});
        neu[size_t(n)] = quint32(zSeiten + qint64(folge.size()));
        return true;
    };
    for (const qint64 root : roots)
        if (!nehmen(root, Wurzel, 0))
            return std::nullopt;
    const auto zurueck = [&] {
        z.resize(zGroesse);
        return std::nullopt;
    };
    if (!z.seek(zGroesse))
        return zurueck();
    // Written in steps of a few megabytes, in one buffer kept for all of them.
    QByteArray puffer;
    puffer.reserve(int(8 << 20) + int(P));
    for (size_t i = 0; i < folge.size(); ++i) {
        const Eintrag e = folge[i];
        std::optional<QByteArray> b = l.page(e.seite);
        if (!b)
            return zurueck();
        auto* p = reinterpret_cast<uchar*>(b->data());
        // The pointer at `at` to a page found here, moved to its new number.
        const auto umsetzen = [&](qint64 at, Art art, qint64 rest) {
            if (!nehmen(be32(p + at), art, rest))
                return false;
            putBe32(p + at, neu[be32(p + at)]);
            return true;
        };
        if (e.art == Ueberlauf) {
            if (e.rest > 0 ? !umsetzen(0, Ueberlauf, e.rest - 1) : be32(p) != 0)
                return zurueck();
        } else {
            const uchar typ = p[0];
            if (typ != 0x02 && typ != 0x05 && typ != 0x0a && typ != 0x0d)
                return zurueck();
            const Art art = typ == 0x02 || typ == 0x0a ? Index : Tabelle;
            if (e.art != Wurzel && e.art != art)
                return zurueck();
            const std::vector<quint32> zellen = cells(*b, e.seite, U);
            if (zellen.size() != be16(p + 3))
                return zurueck();
            const bool innen = typ == 0x02 || typ == 0x05;
            for (const quint32 o : zellen) {
                if (innen && (o + 4 > U || !umsetzen(o, art, 0)))
                    return zurueck();
                if (typ == 0x05)
                    continue;
                qint64 kette = 0;
                const qint64 at = ueberlauf(p, o, typ, kette);
                if (at < 0 || (at > 0 && !umsetzen(at, Ueberlauf, kette - 1)))
                    return zurueck();
            }
            if (innen && !umsetzen(8, art, 0))
                return zurueck();
        }
        puffer.append(*b);
        if (puffer.size() >= (8 << 20)) {
            if (z.write(puffer) != puffer.size())
                return zurueck();
            puffer.resize(0);
        }
    }
    if (!puffer.isEmpty() && z.write(puffer) != puffer.size())
        return zurueck();
    // The header counts the pages (valid with the next change counter) and tells connections
    // that the schema changes.
    const quint32 zaehler = be32(zk + 24) + 1;
    putBe32(zk + 24, zaehler);
    putBe32(zk + 92, zaehler);
    putBe32(zk + 28, quint32(zSeiten + qint64(folge.size())));
    putBe32(zk + 40, be32(zk + 40) + 1);
    if (!z.seek(0) || z.write(reinterpret_cast<const char*>(zk), 100) != 100 || !z.flush())
        return zurueck();
    std::vector<qint64> r;
    for (const qint64 root : roots)
        r.push_back(neu[size_t(root)]);
    return r;
}

}  // namespace db::detail
