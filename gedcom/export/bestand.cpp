#include "bestand.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <cstring>
#include <string>

namespace Gedcomexport {

namespace {

// A read-only prepared statement; recurring texts are made once.
class Abfrage {
public:
    Abfrage(db::Database& d, const QString& sql) : q_(d, sql) {}

    bool naechste() { return q_.step(); }
    qint64 ganz(int i) const { return q_.integer(i); }
    double zahl(int i) const { return q_.real(i); }
    bool istNull(int i) const { return q_.isNull(i); }
    // The single letter of a one-character column: trailing blanks dropped; 0 when empty or longer.
    QChar zeichen(int i) const
    {
        const QString t = text(i);
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == u' ')
            --n;
        return n == 1 ? t[0] : QChar();
    }

    // Texts that recur in a column (masks, qualifiers, names, the same rich text) share one copy.
    QString text(int i) const
    {
        const std::string_view u = q_.utf8(i);
        const char* p = u.data();
        if (!p)
            return {};
        const int n = int(u.size());
        if (n > 1024)
            return QString::fromUtf8(p, n);
        if (size_t(i) >= schon_.size())
            schon_.resize(size_t(i) + 1);
        QHash<QByteArray, QString>& h = schon_[size_t(i)];
        const auto it = h.constFind(QByteArray::fromRawData(p, n));
        if (it != h.constEnd())
            return it.value();
        QString t = QString::fromUtf8(p, n);
        if (h.size() < 20000)
            h.insert(QByteArray(p, n), t);
        return t;
    }

    // The same as a number in a text list; recurring texts get the number of their first row.
    // nachlesbar: a text of a column whose texts may each be another: kept only while the column
    // has few texts of its own, else Bestand::Nachlesen.
    quint32 textNr(int i, std::vector<QString>& liste, bool nachlesbar = false) const
    {
        const std::string_view u = q_.utf8(i);
        const char* p = u.data();
        if (!p)
            return 0;
        const int n = int(u.size());
        if (size_t(i) >= nummern_.size())
            nummern_.resize(size_t(i) + 1);
        QHash<QByteArray, quint32>& h = nummern_[size_t(i)];
        if (n <= 1024) {
            const auto it = h.constFind(QByteArray::fromRawData(p, n));
            if (it != h.constEnd())
                return it.value();
        }
        if (nachlesbar && (n > 1024 || h.size() >= WenigeTexte))
            return Bestand::Nachlesen;
        const quint32 nr = quint32(liste.size());
        liste.push_back(QString::fromUtf8(p, n));
        if (n <= 1024 && h.size() < 20000)
            h.insert(QByteArray(p, n), nr);
        return nr;
    }

    // A text of a column whose texts may each be another: false when it is not kept (as textNr).
    bool textBehalten(int i, QString& aus) const
    {
        const std::string_view u = q_.utf8(i);
        if (!u.data()) {
            aus.clear();
            return true;
        }
        if (size_t(i) < schon_.size() && schon_[size_t(i)].size() >= WenigeTexte &&
            !schon_[size_t(i)].contains(QByteArray::fromRawData(u.data(), int(u.size()))))
            return false;
        if (u.size() > 1024)
            return false;
        aus = text(i);
        return true;
    }

    // The texts a column keeps when each may be another (the rest is read again when written).
    static constexpr qsizetype WenigeTexte = 2000;

private:
    db::Statement q_;
    mutable std::vector<QHash<QByteArray, QString>> schon_;
    mutable std::vector<QHash<QByteArray, quint32>> nummern_;
};

// A column of the select list, or NULL when the table lacks it (older layouts).
QString spalte(db::Database& d, const QString& tabelle, const QString& name)
{
    return d.field(tabelle, name) ? QStringLiteral("[%1]").arg(name) : QStringLiteral("NULL");
}

}  // namespace

namespace {

// The large tables, each read on a connection of its own when one can be opened.
void ereignisseLaden(db::Database& h, Bestand& b, const QString& grund, size_t anzahl)
{
    Abfrage q(h, QStringLiteral("SELECT Counter, Art, datum_von, datum_von_xx, ca, Kurztext, Text, %1, "
                                "Ort, Referenz, datum_bis, datum_bis_xx, "
                                "CASE WHEN substr(Listentext, 12, 2) = '| ' AND substr(Listentext, 26, 3) = ' | ' "
                                "THEN trim(substr(Listentext, 14, 12)) END, rowid FROM Ereignis")
                     .arg(grund));
    b.ereignisse.reserve(anzahl);
    while (q.naechste()) {
        Ereignis e;
        e.counter = q.ganz(0);
        e.art = int(q.ganz(1));
        e.datum = q.istNull(2) ? 767011 : q.zahl(2);
        e.maske = q.textNr(3, b.texte);
        e.ca = q.textNr(4, b.texte);
        e.kurztext = q.textNr(5, b.texte, true);
        e.text = q.textNr(6, b.texte, true);
        e.grund = q.textNr(7, b.texte, true);
        e.ort = q.ganz(8);
        e.referenz = q.ganz(9);
        e.bis = q.istNull(10) ? 767011 : q.zahl(10);
        e.bisMaske = q.textNr(11, b.texte);
        e.typ = q.textNr(12, b.texte);
        e.zeile = q.ganz(13);
        b.ereignisse.push_back(std::move(e));
    }
    const auto vor = [](const Ereignis& x, const Ereignis& y) { return x.counter < y.counter; };
    if (!std::is_sorted(b.ereignisse.begin(), b.ereignisse.end(), vor))
        std::stable_sort(b.ereignisse.begin(), b.ereignisse.end(), vor);
}

void teilnahmenLaden(db::Database& h, Bestand& b)
{
    Abfrage q(h, QStringLiteral("SELECT Quelle, Ziel, Ursprung FROM Ereignis_DS ORDER BY rowid"));
    while (q.naechste())
        b.teilnahmen.dazu(quint64(q.ganz(0)), {q.ganz(1), q.zeichen(2)});
    b.teilnahmen.ordnen();
}

void verweiseLaden(db::Database& h, Bestand& b)
{
    Abfrage q(h, QStringLiteral("SELECT Quelle, Art_Quelle, Ziel, Art_Ziel FROM Quellen_DS ORDER BY rowid"));
    while (q.naechste()) {
        const QString art = q.text(1).trimmed();
        if (art.isEmpty())
            continue;
        b.verweise.dazu(Bestand::schluessel(art[0], q.ganz(0)), {q.ganz(2), q.zeichen(3)});
    }
    b.verweise.ordnen([](const Verweis& x, const Verweis& y) { return x.artZiel.toUpper() < y.artZiel.toUpper(); });
}

// Each table is read in one pass: a page cache of 2 MiB is enough, and a large one would only
// fill with pages that are never read again.
constexpr int KleinerSeitencache = -2048;

}  // namespace

// The connection's page cache made small for the load and set back after it.
class Seitencache {
public:
    explicit Seitencache(db::Database& d) : d_(d), alt_(d.scalar(QStringLiteral("PRAGMA cache_size")).toInt())
    {
        d_.execute(QStringLiteral("PRAGMA cache_size=%1").arg(KleinerSeitencache));
    }
    ~Seitencache()
    {
        try {
            d_.execute(QStringLiteral("PRAGMA cache_size=%1").arg(alt_));
        } catch (const db::Error&) {
        }
    }

private:
    db::Database& d_;
    qint64 alt_;
};

namespace {

// A read-only connection to the same file for a loader thread; none when it cannot be opened.
std::shared_ptr<db::Database> nebenverbindung(db::Database& d)
{
    if (d.canonicalPath().isEmpty())
        return nullptr;
    try {
        auto h = db::Database::open(d.canonicalPath(), db::Database::Options{false, true, false});
        h->execute(QStringLiteral("PRAGMA cache_size=%1").arg(KleinerSeitencache));
        h->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS"));
        return h;
    } catch (const db::Error&) {
        return nullptr;
    }
}

}  // namespace

Nachleser::Nachleser(const Bestand& b) : b_(b)
{
    if (b.quelle)
        klein_ = std::make_unique<Seitencache>(*b.quelle);
}

Nachleser::~Nachleser() = default;

Nachleser::Texte Nachleser::ereignistexte(const Ereignis& e)
{
    Texte t;
    const auto gekannt = [&](quint32 nr, QString& aus) {
        if (nr == Bestand::Nachlesen)
            return false;
        aus = b_.text(nr);
        return true;
    };
    bool alle = gekannt(e.kurztext, t.kurz);
    alle = gekannt(e.text, t.text) && alle;
    alle = gekannt(e.grund, t.grund) && alle;
    if (alle || !b_.quelle)
        return t;
    if (!ereignis_)
        ereignis_ =
            std::make_unique<db::Statement>(*b_.quelle, QStringLiteral("SELECT Kurztext, Text, %1 FROM Ereignis WHERE rowid = ?1")
                                                            .arg(b_.mitGrund ? QStringLiteral("Grund") : QStringLiteral("NULL")));
    ereignis_->reset();
    ereignis_->bind(1, e.zeile);
    if (ereignis_->step()) {
        if (e.kurztext == Bestand::Nachlesen)
            t.kurz = ereignis_->text(0);
        if (e.text == Bestand::Nachlesen)
            t.text = ereignis_->text(1);
        if (e.grund == Bestand::Nachlesen)
            t.grund = ereignis_->text(2);
    }
    ereignis_->reset();
    t.nachgelesen = true;
    return t;
}

QString Nachleser::memo(const Person& p, bool* nachgelesen)
{
    if (nachgelesen)
        *nachgelesen = p.memoNachlesen && b_.quelle;
    if (!p.memoNachlesen || !b_.quelle)
        return p.memo;
    if (!person_)
        person_ = std::make_unique<db::Statement>(*b_.quelle, "SELECT memo FROM Daten WHERE rowid = ?1");
    person_->reset();
    person_->bind(1, p.zeile);
    const QString m = person_->step() ? person_->text(0) : QString();
    person_->reset();
    return m;
}

Notiz Nachleser::notiz(const Notiz& n)
{
    if (!n.nachlesen || !b_.quelle)
        return n;
    if (!notiz_)
        notiz_ = std::make_unique<db::Statement>(*b_.quelle, "SELECT Name, Memo FROM Referenz WHERE rowid = ?1");
    notiz_->reset();
    notiz_->bind(1, n.zeile);
    Notiz t;
    if (notiz_->step()) {
        t.name = notiz_->text(0);
        t.memo = notiz_->text(1);
    }
    notiz_->reset();
    return t;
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
    Abfrage q(d, QStringLiteral("SELECT %1 FROM Version ORDER BY rowid LIMIT 1").arg(spalten.join(u',')));
    if (q.naechste())
        for (int i = 0; i < 6; ++i)
            if (!q.istNull(i))
                m[i] = q.text(i).trimmed();
    return m;
}

Bestand Bestand_laden(db::Database& d)
{
    const Seitencache klein(d);
    Bestand b;
    b.quelle = &d;
    b.anzeige = Saetze::listenanzeige(d);
    b.mitGrund = d.field(QStringLiteral("Ereignis"), QStringLiteral("Grund")).has_value();
    const QString grund = spalte(d, QStringLiteral("Ereignis"), QStringLiteral("Grund"));
    const size_t ereignisse = size_t(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt());
    std::vector<std::thread> faeden;
    std::vector<std::shared_ptr<db::Database>> neben;
    std::mutex fehlerSperre;
    std::optional<db::Error> fehler;
    struct Warten {
        std::vector<std::thread>& f;
        std::vector<std::shared_ptr<db::Database>>& n;
        ~Warten()
        {
            for (auto& t : f)
                t.join();
            n.clear();
        }
    } warten{faeden, neben};
    const auto nebenbei = [&](auto laden) {
        std::shared_ptr<db::Database> h = nebenverbindung(d);
        if (!h) {
            laden(d);
            return;
        }
        neben.push_back(h);
        faeden.emplace_back([&, h = h.get(), laden] {
            try {
                laden(*h);
            } catch (const db::Error& e) {
                const std::lock_guard<std::mutex> l(fehlerSperre);
                fehler = e;
            }
        });
    };
    nebenbei([&](db::Database& h) { ereignisseLaden(h, b, grund, ereignisse); });
    nebenbei([&](db::Database& h) { teilnahmenLaden(h, b); });
    nebenbei([&](db::Database& h) { verweiseLaden(h, b); });
    {
        Abfrage q(d, QStringLiteral(
                         "SELECT Counter, listname, vnamen, nnamen, geschlecht, ahnennummer, memo, vater, mutter, "
                         "ort, referenz, geburtsdatum, sterbedatum, markierung, rowid, GUID, erfasst, geaendert FROM Daten"));
        b.personen.reserve(size_t(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt()));
        b.personIndex.reserve(b.personen.capacity());
        while (q.naechste()) {
            Person p;
            p.counter = q.ganz(0);
            p.listname = q.text(1);
            p.vnamen = q.text(2);
            p.nnamen = q.text(3);
            p.geschlecht = q.text(4).trimmed();
            p.ahnennummer = q.text(5);
            p.memoNachlesen = !q.textBehalten(6, p.memo);
            p.zeile = q.ganz(14);
            p.vater = q.ganz(7);
            p.mutter = q.ganz(8);
            p.ort = q.ganz(9);
            p.referenz = q.ganz(10);
            p.geburt = q.istNull(11) ? 767011 : q.zahl(11);
            p.sterbe = q.istNull(12) ? 767011 : q.zahl(12);
            p.markiert = q.ganz(13) != 0;
            p.guid = q.text(15).trimmed();
            p.erfasst = q.istNull(16) ? 0 : q.zahl(16);
            p.geaendert = q.istNull(17) ? 0 : q.zahl(17);
            b.personen.push_back(std::move(p));
        }
        const auto vor = [](const Person& x, const Person& y) { return x.counter < y.counter; };
        if (!std::is_sorted(b.personen.begin(), b.personen.end(), vor))
            std::stable_sort(b.personen.begin(), b.personen.end(), vor);
        for (size_t i = 0; i < b.personen.size(); ++i)
            b.personIndex.emplace(b.personen[i].counter, qsizetype(i));
    }
    {
        // spouse links in both directions, each pair once per person
        Abfrage q(d, QStringLiteral("SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' ORDER BY rowid"));
        while (q.naechste()) {
            const qint64 a = q.ganz(0), z = q.ganz(1);
            b.ehepartner[a].push_back(z);
            if (z != a)
                b.ehepartner[z].push_back(a);
        }
    }
    {
        // A title word may carry a second kind (a title that is also the surname: "NT"). A title
        // word before every given name, call name and surname is the name's prefix.
        Abfrage q(d, QStringLiteral("SELECT t.Quelle, t.Namen, t.Art, EXISTS (SELECT 1 FROM Namen_DS n WHERE n.Quelle = t.Quelle "
                                    "AND n.Ursprung = 'D' AND n.Stellung < t.Stellung AND (instr(upper(n.Art), 'V') > 0 OR "
                                    "instr(upper(n.Art), 'N') > 0 OR instr(upper(n.Art), 'R') > 0)) FROM Namen_DS t "
                                    "WHERE t.Ursprung = 'D' AND instr(upper(t.Art), 'T') > 0 ORDER BY t.rowid"));
        while (q.naechste()) {
            const QString art = q.text(2).toUpper();
            const bool vorne = q.ganz(3) == 0 && !art.contains(u'V') && !art.contains(u'N') && !art.contains(u'R');
            (vorne ? b.vorsatz : b.titel)[q.ganz(0)] << q.text(1);
        }
    }
    {
        Abfrage q(d,
                  QStringLiteral("SELECT Quelle, Namen, Art, Stellung FROM Namen_DS WHERE Ursprung = 'D' AND (instr(Art, 'G') OR "
                                 "instr(Art, 'D') OR instr(Art, 'S') OR instr(Art, 'K')) ORDER BY Quelle, Stellung, rowid"));
        while (q.naechste())
            b.namenswoerter[q.ganz(0)].push_back({q.text(1), q.text(2), int(q.ganz(3))});
    }
    {
        Abfrage q(d, QStringLiteral("SELECT Quelle, Ziel FROM Adressen_DS WHERE Ursprung = 'D' ORDER BY rowid"));
        while (q.naechste())
            b.adressenVon[q.ganz(0)].push_back(q.ganz(1));
    }
    {
        Abfrage q(d, QStringLiteral("SELECT Counter, Name, Memo, Referenz FROM Ort"));
        while (q.naechste())
            b.orte.emplace(q.ganz(0), Ort{q.text(1), q.text(2), q.ganz(3)});
    }
    {
        Abfrage q(d, QStringLiteral("SELECT Counter, Name, Memo, rowid FROM Referenz"));
        while (q.naechste()) {
            Notiz n;
            n.zeile = q.ganz(3);
            n.nachlesen = !q.textBehalten(2, n.memo);
            if (!n.nachlesen)
                n.name = q.text(1);
            b.notizen.emplace(q.ganz(0), std::move(n));
        }
    }
    {
        Abfrage q(d, QStringLiteral("SELECT Counter, Listenname, Adresse, Memo FROM Adressen"));
        while (q.naechste())
            b.adressen.emplace(q.ganz(0), Adresse{q.text(1), q.text(2), q.text(3)});
    }
    {
        Abfrage q(d, QStringLiteral("SELECT Counter, Listentext, Text, Datum, datum_xx, ca, Dok_Art, Vorlage, "
                                    "Anmerkung, Ort, Referenz FROM Dokument"));
        while (q.naechste()) {
            Dokument x;
            x.listentext = q.text(1);
            x.text = q.text(2);
            x.datum = q.istNull(3) ? 767011 : q.zahl(3);
            x.maske = q.text(4);
            x.ca = q.text(5);
            x.dokArt = q.text(6);
            x.vorlage = q.text(7);
            x.anmerkung = q.text(8);
            x.ort = q.ganz(9);
            x.referenz = q.ganz(10);
            b.dokumente.emplace(q.ganz(0), std::move(x));
        }
    }
    b.namensmarken = Namensmarken_laden(d);
    for (auto& t : faeden)
        t.join();
    faeden.clear();
    if (fehler)
        throw *fehler;
    return b;
}

}  // namespace Gedcomexport
