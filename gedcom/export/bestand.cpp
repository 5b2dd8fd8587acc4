#include "bestand.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Gedcomexport {

namespace {

// A column of the select list, or NULL when the table lacks it (older layouts).
QString spalte(db::Database& d, const QString& tabelle, const QString& name)
{
    return d.field(tabelle, name) ? QStringLiteral("[%1]").arg(name) : QStringLiteral("NULL");
}

// The single letter of a one-character column: trailing blanks dropped; 0 when empty or longer.
QChar zeichen(const db::Statement& q, int i)
{
    const QString t = q.text(i);
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ')
        --n;
    return n == 1 ? t[0] : QChar();
}

double datum(const db::Statement& q, int i)
{
    return q.isNull(i) ? 767011 : q.real(i);
}

// The look-ups remember what they found up to this many records, then start afresh.
constexpr size_t Gemerkt = 4096;

}  // namespace

void Besitzer::fertig()
{
    std::sort(c_.begin(), c_.end());
    c_.erase(std::unique(c_.begin(), c_.end()), c_.end());
    c_.shrink_to_fit();
}

bool Besitzer::hat(qint64 c) const
{
    return std::binary_search(c_.begin(), c_.end(), c);
}

// A query ordered by its first column, the number of the person its rows belong to, read along
// with persons visited in Counter order.
class Bestand::Gang {
public:
    Gang(db::Database& d, const QString& sql) : q(d, sql) {}
    // To the first row of person c; false when c has none.
    bool zu(qint64 c)
    {
        if (!begonnen_) {
            begonnen_ = true;
            steht_ = q.step();
        }
        while (steht_ && q.integer(0) < c)
            steht_ = q.step();
        return steht_ && q.integer(0) == c;
    }
    // To the next row of person c; false past the last.
    bool weiter(qint64 c)
    {
        steht_ = q.step();
        return steht_ && q.integer(0) == c;
    }
    db::Statement q;

private:
    bool begonnen_ = false, steht_ = false;
};

namespace {

// The rows of Ereignis_DS by person in stored order, each with its event from column 3 on (of
// several rows of a number the first comes first).
QString teilnahmenSql(const QString& spalten)
{
    return QStringLiteral("SELECT t.Quelle, t.Ziel, t.Ursprung, %1 FROM Ereignis_DS t LEFT JOIN Ereignis e ON e.Counter = t.Ziel "
                          "WHERE t.Quelle IS NOT NULL ORDER BY t.Quelle, t.rowid")
        .arg(spalten);
}

// Columns put into bytes and read back: the rows a walk on another thread hands over.
class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    template <typename T>
    static void dazu(std::string& b, T w)
    {
        b.append(reinterpret_cast<const char*>(&w), sizeof(T));
    }
    static void textDazu(std::string& b, std::string_view t)
    {
        dazu(b, quint32(t.size()));
        if (!t.empty())
            b.append(t.data(), t.size());
    }
    template <typename T>
    T lesen()
    {
        T w;
        std::memcpy(&w, b_.data() + i_, sizeof(T));
        i_ += sizeof(T);
        return w;
    }
    QString text()
    {
        const quint32 n = lesen<quint32>();
        const QString t = QString::fromUtf8(b_.data() + i_, qsizetype(n));
        i_ += n;
        return t;
    }

private:
    std::string_view b_;
    size_t i_ = 0;
};

}  // namespace

// A walk by person on a read-only connection of its own, in a thread: the rows of the chosen
// persons handed over as bytes (the person, the length, what the row's writer made of it), in
// pieces a few pieces ahead, so that reading and writing overlap (the texts are made on the
// caller's side: what a thread allocates it frees).
class Bestand::Vorleser {
public:
    using Schreiber = void (*)(std::string&, const db::Statement&);
    Vorleser(std::shared_ptr<db::Database> d, QString sql, const std::vector<qint64>& personen, Schreiber schreiber)
        : d_(std::move(d)), sql_(std::move(sql)), personen_(personen), schreiber_(schreiber), faden_([this] { laufen(); })
    {}
    ~Vorleser()
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            halt_ = true;
        }
        cv_.notify_all();
        faden_.join();
    }
    Vorleser(const Vorleser&) = delete;
    Vorleser& operator=(const Vorleser&) = delete;
    // The next row of the person (the persons asked for in Counter order), valid until the next
    // call; false past its last. Throws what the walk could not read.
    bool zeile(qint64 person, std::string_view& aus)
    {
        while (stelle_ < stueck_.size() || holen()) {
            qint64 p;
            quint32 n;
            std::memcpy(&p, stueck_.data() + stelle_, sizeof(p));
            std::memcpy(&n, stueck_.data() + stelle_ + sizeof(p), sizeof(n));
            if (p > person)
                return false;
            const size_t von = stelle_ + sizeof(p) + sizeof(n);
            stelle_ = von + n;
            if (p == person) {
                aus = std::string_view(stueck_.data() + von, n);
                return true;
            }
        }
        return false;
    }

private:
    // the bytes a piece holds at least, the pieces waiting at most
    static constexpr size_t Stueck = 1 << 18, Vorrat = 4;
    void laufen();
    // hands a piece over; false when the reader stops
    bool abgeben(std::string& b)
    {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return vorrat_.size() < Vorrat || halt_; });
        if (halt_)
            return false;
        vorrat_.push_back(std::move(b));
        b.clear();
        cv_.notify_all();
        return true;
    }
    // the next piece; false at the end
    bool holen()
    {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return !vorrat_.empty() || ende_; });
        if (vorrat_.empty()) {
            if (fehler_)
                throw *fehler_;
            return false;
        }
        stueck_ = std::move(vorrat_.front());
        vorrat_.pop_front();
        stelle_ = 0;
        cv_.notify_all();
        return true;
    }

    std::shared_ptr<db::Database> d_;
    QString sql_;
    std::vector<qint64> personen_;
    Schreiber schreiber_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::string> vorrat_;
    bool ende_ = false, halt_ = false;
    std::optional<db::Error> fehler_;
    std::string stueck_;  // the caller's side: the piece taken last and how far it was read
    size_t stelle_ = 0;
    std::thread faden_;
};

struct Bestand::Abfragen {
    Abfragen(db::Database& d, const QString& grund)
        : ereignisseSql(teilnahmenSql(QStringLiteral("e.Counter, e.Art, e.datum_von, e.datum_von_xx, e.ca, e.Kurztext, e.Text, "
                                                     "%1, e.Ort, e.Referenz, e.datum_bis, e.datum_bis_xx, CASE WHEN "
                                                     "substr(e.Listentext, 12, 2) = '| ' AND substr(e.Listentext, 26, 3) = ' | ' "
                                                     "THEN trim(substr(e.Listentext, 14, 12)) END")
                                          .arg(grund == u"NULL" ? grund : QStringLiteral("e.") + grund))),
          ereignisse(d, ereignisseSql),
          // the links of persons (1 0) and of their events (1 1 with the event), both by the index on
          // the owner and merged by person: each person's rows put in stored order afterwards
          verweiseSql(
              QStringLiteral("SELECT Quelle, 0, NULL, Art_Quelle, Ziel, Art_Ziel, rowid FROM Quellen_DS WHERE Quelle IS NOT "
                             "NULL UNION ALL SELECT t.Quelle, 1, t.Ziel, q.Art_Quelle, q.Ziel, q.Art_Ziel, q.rowid FROM "
                             "Ereignis_DS t JOIN Quellen_DS q ON q.Quelle = t.Ziel WHERE t.Quelle IS NOT NULL ORDER BY 1")),
          alleVerweise(d, verweiseSql),
          personen(d, "SELECT Counter, listname, vnamen, nnamen, geschlecht, ahnennummer, memo, vater, mutter, ort, referenz, "
                      "GUID, erfasst, geaendert FROM Daten ORDER BY Counter"),
          listname(d, "SELECT listname FROM Daten WHERE Counter = ?1"),
          ereignis(d, QStringLiteral("SELECT Counter, Art, datum_von, datum_von_xx, ca, Kurztext, Text, %1, Ort, Referenz, "
                                     "datum_bis, datum_bis_xx, CASE WHEN substr(Listentext, 12, 2) = '| ' AND "
                                     "substr(Listentext, 26, 3) = ' | ' THEN trim(substr(Listentext, 14, 12)) END "
                                     "FROM Ereignis WHERE Counter = ?1 ORDER BY rowid LIMIT 1")
                          .arg(grund)),
          // A title word may carry a second kind (a title that is also the surname: "NT"). A
          // title word before every given name, call name and surname is the name's prefix.
          titel(d, "SELECT t.Namen, t.Art, EXISTS (SELECT 1 FROM Namen_DS n WHERE n.Quelle = t.Quelle AND n.Ursprung = 'D' "
                   "AND n.Stellung < t.Stellung AND (instr(upper(n.Art), 'V') > 0 OR instr(upper(n.Art), 'N') > 0 OR "
                   "instr(upper(n.Art), 'R') > 0)) FROM Namen_DS t WHERE t.Quelle = ?1 AND t.Ursprung = 'D' AND "
                   "instr(upper(t.Art), 'T') > 0 ORDER BY t.rowid"),
          woerter(d, "SELECT Namen, Art, Stellung FROM Namen_DS WHERE Quelle = ?1 AND Ursprung = 'D' AND (instr(Art, 'G') OR "
                     "instr(Art, 'D') OR instr(Art, 'S') OR instr(Art, 'K')) ORDER BY Stellung, rowid"),
          adressen(d, "SELECT Ziel FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'D' ORDER BY rowid"),
          verweise(d, "SELECT Art_Quelle, Ziel, Art_Ziel, rowid FROM Quellen_DS WHERE Quelle = ?1"),
          ort(d, "SELECT Name, Memo, Referenz FROM Ort WHERE Counter = ?1 ORDER BY rowid LIMIT 1"),
          da{db::Statement(d, "SELECT 1 FROM Referenz WHERE Counter = ?1"),
             db::Statement(d, "SELECT 1 FROM Adressen WHERE Counter = ?1"),
             db::Statement(d, "SELECT 1 FROM Dokument WHERE Counter = ?1")},
          notiz(d, "SELECT Name, Memo FROM Referenz WHERE Counter = ?1 ORDER BY rowid LIMIT 1"),
          adresse(d, "SELECT Listenname, Adresse, Memo FROM Adressen WHERE Counter = ?1 ORDER BY rowid LIMIT 1"),
          dokument(d, "SELECT Listentext, Text, Datum, datum_xx, ca, Dok_Art, Vorlage, Anmerkung, Ort, Referenz FROM Dokument "
                      "WHERE Counter = ?1 ORDER BY rowid LIMIT 1")
    {}
    QString ereignisseSql;
    Gang ereignisse;
    QString verweiseSql;
    Gang alleVerweise;
    db::Statement personen, listname, ereignis, titel, woerter, adressen, verweise, ort;
    db::Statement da[3];
    db::Statement notiz, adresse, dokument;
    bool mitNamen = false, mitAdressen = false;  // the owners read
};

namespace {

enum { DaNotiz, DaAdresse, DaDokument };

// The statement run for one record number: true when it has a row.
bool fuer(db::Statement& q, qint64 c)
{
    q.reset();
    q.bind(1, c);
    return q.step();
}

}  // namespace

Bestand::Bestand(db::Database& d)
    : d_(d), namensmarken_(Namensmarken_laden(d)), anzeige_(Saetze::listenanzeige(d)),
      q_(std::make_unique<Abfragen>(d, spalte(d, QStringLiteral("Ereignis"), QStringLiteral("Grund"))))
{}

Bestand::~Bestand() = default;

std::vector<qint64> Bestand::markierte()
{
    std::vector<qint64> v;
    db::Statement q(d_, "SELECT Counter, markierung FROM Daten ORDER BY Counter");
    while (q.step())
        if (q.integer(1) != 0)
            v.push_back(q.integer(0));
    return v;
}

std::vector<qint64> Bestand::vorhandene(std::vector<qint64> personen)
{
    std::sort(personen.begin(), personen.end());
    personen.erase(std::unique(personen.begin(), personen.end()), personen.end());
    std::vector<qint64> v;
    db::Statement q(d_, "SELECT Counter FROM Daten ORDER BY Counter");
    auto it = personen.begin();
    while (it != personen.end() && q.step()) {
        const qint64 c = q.integer(0);
        while (it != personen.end() && *it < c)
            ++it;
        if (it != personen.end() && *it == c) {
            v.push_back(c);
            ++it;
        }
    }
    q.reset();
    return v;
}

Kreis Bestand::kreis(const std::vector<qint64>& gewaehlt)
{
    Kreis k;
    k.personen.reserve(gewaehlt.size());
    {
        db::Statement q(d_, "SELECT Counter, vater, mutter, geschlecht FROM Daten ORDER BY Counter");
        auto it = gewaehlt.begin();
        while (it != gewaehlt.end() && q.step()) {
            const qint64 c = q.integer(0);
            while (it != gewaehlt.end() && *it < c)
                ++it;
            if (it == gewaehlt.end() || *it != c)
                continue;
            ++it;
            const QString g = q.text(3).trimmed();
            k.personen.push_back({c, q.integer(1), q.integer(2), g == u"M" ? 'M' : g == u"W" ? 'W' : char(0)});
        }
        q.reset();
    }
    const auto gewaehlt_ = [&](qint64 c) { return std::binary_search(gewaehlt.begin(), gewaehlt.end(), c); };
    db::Statement q(d_, "SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' ORDER BY rowid");
    while (q.step()) {
        const qint64 a = q.integer(0), z = q.integer(1);
        if (a != z && gewaehlt_(a) && gewaehlt_(z))
            k.ehen.emplace_back(a, z);
    }
    return k;
}

bool Bestand::naechstePerson(Person& p)
{
    db::Statement& q = q_->personen;
    if (!q.step())
        return false;
    p.counter = q.integer(0);
    p.listname = q.text(1);
    p.vnamen = q.text(2);
    p.nnamen = q.text(3);
    p.geschlecht = q.text(4).trimmed();
    p.ahnennummer = q.text(5);
    p.memo = q.text(6);
    p.vater = q.integer(7);
    p.mutter = q.integer(8);
    p.ort = q.integer(9);
    p.referenz = q.integer(10);
    p.guid = q.text(11).trimmed();
    p.erfasst = q.isNull(12) ? 0 : q.real(12);
    p.geaendert = q.isNull(13) ? 0 : q.real(13);
    return true;
}

QString Bestand::listname(qint64 c)
{
    const QString t = fuer(q_->listname, c) ? q_->listname.text(0) : QString();
    q_->listname.reset();
    return t;
}

namespace {

// The columns of an event from column i on.
Ereignis ereignisLesen(const db::Statement& q, int i)
{
    Ereignis e;
    e.counter = q.integer(i);
    e.art = int(q.integer(i + 1));
    e.datum = datum(q, i + 2);
    e.maske = q.text(i + 3);
    e.ca = q.text(i + 4);
    e.kurztext = q.text(i + 5);
    e.text = q.text(i + 6);
    e.grund = q.text(i + 7);
    e.ort = q.integer(i + 8);
    e.referenz = q.integer(i + 9);
    e.bis = datum(q, i + 10);
    e.bisMaske = q.text(i + 11);
    e.typ = q.text(i + 12);
    return e;
}

Teilnahme teilnahmeLesen(const db::Statement& q)
{
    return {q.integer(1), zeichen(q, 2), !q.isNull(3), int(q.integer(4)), datum(q, 5)};
}

Ereignisteilnahme ereignisteilnahmeLesen(const db::Statement& q)
{
    Ereignisteilnahme x{teilnahmeLesen(q), {}};
    if (x.t.da)
        x.e = ereignisLesen(q, 3);
    return x;
}

// A link as read by a walk: the owner's kind letter, the link and its row.
struct Zeile {
    QChar art;
    Verweis v;
    qint64 zeile = 0;
};

// The links of the owner's kind (the kind letter trimmed, its first letter in any case), in
// stored order, then ordered by the target's kind.
std::vector<Verweis> ordnen(std::vector<Zeile>& zeilen, QChar art)
{
    std::sort(zeilen.begin(), zeilen.end(), [](const Zeile& x, const Zeile& y) { return x.zeile < y.zeile; });
    std::vector<Verweis> v;
    for (const Zeile& z : zeilen)
        if (z.art == art.toUpper())
            v.push_back(z.v);
    std::stable_sort(v.begin(), v.end(),
                     [](const Verweis& x, const Verweis& y) { return x.artZiel.toUpper() < y.artZiel.toUpper(); });
    return v;
}

// The owner's kind letter of a link row: trimmed, the first letter in capitals; 0 when empty.
QChar besitzerart(const db::Statement& q, int i)
{
    const QString a = q.text(i).trimmed();
    return a.isEmpty() ? QChar() : a[0].toUpper();
}

}  // namespace

void Bestand::teilnahmen(const std::vector<int>& arten, bool ausser,
                         const std::function<void(qint64, qint64, const Teilnahme&)>& f)
{
    // the events first (CROSS JOIN keeps them the outer table), their rows by the index on the event
    QStringList stellen;
    for (size_t i = 0; i < arten.size(); ++i)
        stellen << QStringLiteral("?%1").arg(i + 1);
    db::Statement q(d_,
                    QStringLiteral("SELECT t.Quelle, t.Ziel, t.Ursprung, e.Counter, e.Art, e.datum_von, t.rowid FROM Ereignis e "
                                   "CROSS JOIN Ereignis_DS t ON t.Ziel = e.Counter WHERE coalesce(e.Art, 0) %1 IN (%2) "
                                   "AND t.Quelle IS NOT NULL")
                        .arg(ausser ? QStringLiteral("NOT") : QString(), stellen.join(u',')));
    for (size_t i = 0; i < arten.size(); ++i)
        q.bind(int(i + 1), arten[i]);
    while (q.step())
        f(q.integer(0), q.integer(6), teilnahmeLesen(q));
}

namespace {

// A row of the events' walk (teilnahmenSql with the event's columns) as bytes, and read back.
void ereignisSchreiben(std::string& b, const db::Statement& q)
{
    Bytes::dazu(b, q.integer(1));
    Bytes::dazu(b, char16_t(zeichen(q, 2).unicode()));
    const bool da = !q.isNull(3);
    Bytes::dazu(b, char(da));
    if (!da)
        return;
    Bytes::dazu(b, q.integer(3));
    Bytes::dazu(b, q.integer(4));
    Bytes::dazu(b, datum(q, 5));
    for (int i : {6, 7, 8, 9, 10})
        Bytes::textDazu(b, q.utf8(i));
    Bytes::dazu(b, q.integer(11));
    Bytes::dazu(b, q.integer(12));
    Bytes::dazu(b, datum(q, 13));
    Bytes::textDazu(b, q.utf8(14));
    Bytes::textDazu(b, q.utf8(15));
}

Ereignisteilnahme ereignisLesen(Bytes& b)
{
    Ereignisteilnahme x;
    x.t.ereignis = b.lesen<qint64>();
    x.t.ursprung = QChar(b.lesen<char16_t>());
    x.t.da = b.lesen<char>() != 0;
    if (!x.t.da)
        return x;
    Ereignis& e = x.e;
    e.counter = b.lesen<qint64>();
    e.art = int(b.lesen<qint64>());
    e.datum = b.lesen<double>();
    e.maske = b.text();
    e.ca = b.text();
    e.kurztext = b.text();
    e.text = b.text();
    e.grund = b.text();
    e.ort = b.lesen<qint64>();
    e.referenz = b.lesen<qint64>();
    e.bis = b.lesen<double>();
    e.bisMaske = b.text();
    e.typ = b.text();
    x.t.art = e.art;
    x.t.datum = e.datum;
    return x;
}

// A row of the links' walk: a link of the person or (ereignis) of its event e.
struct Verweiszeile {
    bool ereignis = false;
    qint64 e = 0;
    Zeile z;
};

Verweiszeile verweisLesen(const db::Statement& q)
{
    return {q.integer(1) != 0, q.integer(2), {besitzerart(q, 3), {q.integer(4), zeichen(q, 5)}, q.integer(6)}};
}

void verweisSchreiben(std::string& b, const db::Statement& q)
{
    const Verweiszeile x = verweisLesen(q);
    Bytes::dazu(b, char(x.ereignis));
    Bytes::dazu(b, x.e);
    Bytes::dazu(b, char16_t(x.z.art.unicode()));
    Bytes::dazu(b, x.z.v.ziel);
    Bytes::dazu(b, char16_t(x.z.v.artZiel.unicode()));
    Bytes::dazu(b, x.z.zeile);
}

Verweiszeile verweisLesen(Bytes& b)
{
    Verweiszeile x;
    x.ereignis = b.lesen<char>() != 0;
    x.e = b.lesen<qint64>();
    x.z.art = QChar(b.lesen<char16_t>());
    x.z.v.ziel = b.lesen<qint64>();
    x.z.v.artZiel = QChar(b.lesen<char16_t>());
    x.z.zeile = b.lesen<qint64>();
    return x;
}

}  // namespace

void Bestand::Vorleser::laufen()
{
    try {
        db::Statement q(*d_, sql_);
        std::string b;
        while (q.step()) {
            const qint64 person = q.integer(0);
            if (!std::binary_search(personen_.begin(), personen_.end(), person))
                continue;
            Bytes::dazu(b, person);
            const size_t laenge = b.size();
            Bytes::dazu(b, quint32(0));
            schreiber_(b, q);
            const quint32 n = quint32(b.size() - laenge - sizeof(quint32));
            std::memcpy(b.data() + laenge, &n, sizeof(n));
            if (b.size() >= Stueck && !abgeben(b))
                return;
        }
        if (!b.empty() && !abgeben(b))
            return;
    } catch (const db::Error& e) {
        const std::lock_guard<std::mutex> l(m_);
        fehler_ = e;
    }
    {
        const std::lock_guard<std::mutex> l(m_);
        ende_ = true;
    }
    cv_.notify_all();
}

void Bestand::vorlesen(const std::vector<qint64>& personen, bool verweise)
{
    // another connection would not see what a transaction open here has not committed
    if (d_.canonicalPath().isEmpty() || d_.inTransaction())
        return;
    // a connection with a page cache of seite KiB
    const auto verbindung = [&](int seite) -> std::shared_ptr<db::Database> {
        try {
            auto h = db::Database::open(d_.canonicalPath(), db::Database::Options{false, true, false});
            h->execute(QStringLiteral("PRAGMA cache_size=-%1").arg(seite));
            h->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS"));
            return h;
        } catch (const db::Error&) {
            return nullptr;  // read on this connection then
        }
    };
    if (auto h = verbindung(8192))
        vorleser_ = std::make_unique<Vorleser>(h, q_->ereignisseSql, personen, &ereignisSchreiben);
    if (auto h = verweise ? verbindung(4096) : nullptr)
        verweisleser_ = std::make_unique<Vorleser>(h, q_->verweiseSql, personen, &verweisSchreiben);
}

const std::vector<Ereignisteilnahme>& Bestand::ereignisse(qint64 person)
{
    ereignisse_.clear();
    if (vorleser_) {
        for (std::string_view z; vorleser_->zeile(person, z);) {
            Bytes b(z);
            ereignisse_.push_back(ereignisLesen(b));
        }
        return ereignisse_;
    }
    Gang& g = q_->ereignisse;
    for (bool da = g.zu(person); da; da = g.weiter(person))
        ereignisse_.push_back(ereignisteilnahmeLesen(g.q));
    return ereignisse_;
}

void Bestand::verweiseLesen(qint64 person)
{
    if (verweisePerson_ && *verweisePerson_ == person)
        return;
    verweisePerson_ = person;
    std::vector<Zeile> eigene;
    // the event and its links; an event of two rows of the person comes twice
    std::vector<std::pair<qint64, Zeile>> zeilen;
    const auto dazu = [&](const Verweiszeile& x) {
        if (x.ereignis)
            zeilen.emplace_back(x.e, x.z);
        else
            eigene.push_back(x.z);
    };
    if (verweisleser_) {
        for (std::string_view z; verweisleser_->zeile(person, z);) {
            Bytes b(z);
            dazu(verweisLesen(b));
        }
    } else {
        Gang& g = q_->alleVerweise;
        for (bool da = g.zu(person); da; da = g.weiter(person))
            dazu(verweisLesen(g.q));
    }
    personenverweise_ = ordnen(eigene, u'D');
    ereignisverweise_.clear();
    std::sort(zeilen.begin(), zeilen.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second.zeile < y.second.zeile;
    });
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end(),
                             [](const auto& x, const auto& y) { return x.first == y.first && x.second.zeile == y.second.zeile; }),
                 zeilen.end());
    for (size_t i = 0; i < zeilen.size();) {
        std::vector<Zeile> seine;
        const qint64 e = zeilen[i].first;
        for (; i < zeilen.size() && zeilen[i].first == e; ++i)
            seine.push_back(zeilen[i].second);
        std::vector<Verweis> v = ordnen(seine, u'E');
        if (!v.empty())
            ereignisverweise_.push_back({e, std::move(v)});
    }
}

const std::vector<Verweis>& Bestand::personenverweise(qint64 person)
{
    verweiseLesen(person);
    return personenverweise_;
}

const std::vector<Ereignisverweise>& Bestand::ereignisverweise(qint64 person)
{
    verweiseLesen(person);
    return ereignisverweise_;
}

std::optional<Ereignis> Bestand::ereignis(qint64 c)
{
    db::Statement& q = q_->ereignis;
    if (!fuer(q, c))
        return std::nullopt;
    Ereignis e = ereignisLesen(q, 0);
    q.reset();
    return e;
}

namespace {

// The owners of the rows a query's first column names.
void besitzerLaden(db::Database& d, Besitzer& b, const char* sql)
{
    db::Statement q(d, sql);
    qint64 vorige = 0;
    bool erste = true;
    while (q.step()) {
        const qint64 c = q.integer(0);
        if (erste || c != vorige)
            b.dazu(c);
        vorige = c;
        erste = false;
    }
    b.fertig();
}

}  // namespace

bool Bestand::mitNamen(qint64 person)
{
    if (!q_->mitNamen) {
        besitzerLaden(d_, mitNamen_,
                      "SELECT Quelle FROM Namen_DS WHERE Ursprung = 'D' AND (instr(upper(Art), 'T') > 0 OR instr(Art, 'G') OR "
                      "instr(Art, 'D') OR instr(Art, 'S') OR instr(Art, 'K')) ORDER BY rowid");
        q_->mitNamen = true;
    }
    return mitNamen_.hat(person);
}

void Bestand::titel(qint64 person, QStringList& titel, QStringList& vorsatz)
{
    titel.clear();
    vorsatz.clear();
    if (!mitNamen(person))
        return;
    db::Statement& q = q_->titel;
    q.reset();
    q.bind(1, person);
    while (q.step()) {
        const QString art = q.text(1).toUpper();
        const bool vorne = q.integer(2) == 0 && !art.contains(u'V') && !art.contains(u'N') && !art.contains(u'R');
        (vorne ? vorsatz : titel) << q.text(0);
    }
}

std::vector<Namenswort> Bestand::namenswoerter(qint64 person)
{
    std::vector<Namenswort> v;
    if (!mitNamen(person))
        return v;
    db::Statement& q = q_->woerter;
    q.reset();
    q.bind(1, person);
    while (q.step())
        v.push_back({q.text(0), q.text(1), int(q.integer(2))});
    return v;
}

std::vector<qint64> Bestand::adressenVon(qint64 person)
{
    std::vector<qint64> v;
    if (!q_->mitAdressen) {
        besitzerLaden(d_, mitAdressen_, "SELECT Quelle FROM Adressen_DS WHERE Ursprung = 'D' ORDER BY rowid");
        q_->mitAdressen = true;
    }
    if (!mitAdressen_.hat(person))
        return v;
    db::Statement& q = q_->adressen;
    q.reset();
    q.bind(1, person);
    while (q.step())
        v.push_back(q.integer(0));
    return v;
}

std::vector<Verweis> Bestand::verweiseVon(QChar art, qint64 c)
{
    std::vector<Zeile> zeilen;
    db::Statement& q = q_->verweise;
    q.reset();
    q.bind(1, c);
    while (q.step())
        zeilen.push_back({besitzerart(q, 0), {q.integer(1), zeichen(q, 2)}, q.integer(3)});
    return ordnen(zeilen, art);
}

const Ort* Bestand::ort(qint64 c)
{
    auto it = orte_.find(c);
    if (it == orte_.end()) {
        if (orte_.size() >= Gemerkt)
            orte_.clear();
        std::optional<Ort> o;
        db::Statement& q = q_->ort;
        if (fuer(q, c))
            o = Ort{q.text(0), q.text(1), q.integer(2)};
        q.reset();
        it = orte_.emplace(c, std::move(o)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool Bestand::da(int tabelle, qint64 c)
{
    std::unordered_map<qint64, bool>& m = da_[tabelle];
    auto it = m.find(c);
    if (it != m.end())
        return it->second;
    if (m.size() >= Gemerkt)
        m.clear();
    const bool ja = fuer(q_->da[tabelle], c);
    q_->da[tabelle].reset();
    m.emplace(c, ja);
    return ja;
}

bool Bestand::notizDa(qint64 c)
{
    return da(DaNotiz, c);
}

bool Bestand::adresseDa(qint64 c)
{
    return da(DaAdresse, c);
}

bool Bestand::dokumentDa(qint64 c)
{
    return da(DaDokument, c);
}

std::optional<Notiz> Bestand::notiz(qint64 c)
{
    db::Statement& q = q_->notiz;
    if (!fuer(q, c))
        return std::nullopt;
    Notiz n{q.text(0), q.text(1)};
    q.reset();
    return n;
}

std::optional<Adresse> Bestand::adresse(qint64 c)
{
    db::Statement& q = q_->adresse;
    if (!fuer(q, c))
        return std::nullopt;
    Adresse a{q.text(0), q.text(1), q.text(2)};
    q.reset();
    return a;
}

std::optional<Dokument> Bestand::dokument(qint64 c)
{
    db::Statement& q = q_->dokument;
    if (!fuer(q, c))
        return std::nullopt;
    Dokument x;
    x.listentext = q.text(0);
    x.text = q.text(1);
    x.datum = datum(q, 2);
    x.maske = q.text(3);
    x.ca = q.text(4);
    x.dokArt = q.text(5);
    x.vorlage = q.text(6);
    x.anmerkung = q.text(7);
    x.ort = q.integer(8);
    x.referenz = q.integer(9);
    q.reset();
    return x;
}

QStringList Namensmarken_laden(db::Database& d)
{
    QStringList m = {QStringLiteral("["), QStringLiteral("]"), QStringLiteral("°"),
                     QStringLiteral("°"), QStringLiteral("{"), QStringLiteral("}")};
    if (!d.hasTable(QStringLiteral("Version")))
        return m;
    static const char* const felder[] = {"KzTitelvor",    "KzTitelnach",      "KzRufnamevor",
                                         "KzRufnamenach", "KzGeburtsnamevor", "KzGeburtsnamenach"};
    QStringList spalten;
    for (const char* f : felder)
        spalten << spalte(d, QStringLiteral("Version"), QString::fromLatin1(f));
    db::Statement q(d, QStringLiteral("SELECT %1 FROM Version ORDER BY rowid LIMIT 1").arg(spalten.join(u',')));
    if (q.step())
        for (int i = 0; i < 6; ++i)
            if (!q.isNull(i))
                m[i] = q.text(i).trimmed();
    q.reset();
    return m;
}

}  // namespace Gedcomexport
