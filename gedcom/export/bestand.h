// What an export run reads of the family database, read once into memory: persons, events and
// their participants, spouse links, titles and other name words, addresses, places, notes,
// documents and typed links. One pass per table with prepared statements; the writers then look
// records up by Counter. Long texts that do not recur stay in the database and are read again by
// their row when written (Nachleser).
#pragma once

#include "base/saetze/namenszeichen.h"
#include "db/db.h"
#include "zeilen.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Gedcomexport {

struct Person {
    qint64 counter = 0;
    qint64 zeile = 0;  // the row (rowid), to read the memo again
    QString listname, vnamen, nnamen, geschlecht, ahnennummer, memo;
    qint64 vater = 0, mutter = 0, ort = 0, referenz = 0;
    double geburt = 767011, sterbe = 767011;
    bool markiert = false;
    bool memoNachlesen = false;  // the memo is not kept: read again when it is written
    QString guid;
    double erfasst = 0, geaendert = 0;  // 0: none
};

// The texts of an event are numbers in the snapshot's text list (Bestand::text): the same texts
// recur in hundreds of thousands of events, and a number is a sixth of a text's size. A short
// text, text or cause that does not recur is not kept (Bestand::Nachlesen): it is read again
// when it is written (Nachleser).
struct Ereignis {
    qint64 counter = 0;
    qint64 zeile = 0;  // the row (rowid)
    int art = 0;
    quint32 typ = 0;                      // the type column of the list text, trimmed: the kind's name or the event's own type
    double datum = 767011, bis = 767011;  // from date, to date of a range
    quint32 maske = 0, bisMaske = 0, ca = 0, kurztext = 0, text = 0, grund = 0;
    qint64 ort = 0, referenz = 0;
};

struct Ort {
    QString name, memo;
    qint64 referenz = 0;
};

struct Notiz {
    QString name, memo;
    qint64 zeile = 0;        // the row (rowid)
    bool nachlesen = false;  // name and memo not kept: read again when the record is written
};

struct Adresse {
    QString listenname, adresse, memo;
};

struct Dokument {
    QString listentext, text, maske, ca, dokArt, vorlage, anmerkung;
    double datum = 767011;
    qint64 ort = 0, referenz = 0;
};

// A row of Ereignis_DS as seen from a person; the role letter as stored (0 when empty).
struct Teilnahme {
    qint64 ereignis = 0;
    QChar ursprung;
};

// A typed link (Quellen_DS) as seen from its owner.
struct Verweis {
    qint64 ziel = 0;
    QChar artZiel;  // the target's kind letter (0 when empty)
};

// Values grouped by a key in one flat array: filled in any order, then ordnen() sorts them by key,
// keeping the order of equal keys.
template <typename T>
struct Gruppen {
    std::vector<quint64> schluessel;
    std::vector<T> werte;
    void dazu(quint64 k, T w)
    {
        schluessel.push_back(k);
        werte.push_back(std::move(w));
    }
    template <typename Vor>
    void ordnen(Vor vor)
    {
        std::vector<size_t> folge(schluessel.size());
        for (size_t i = 0; i < folge.size(); ++i)
            folge[i] = i;
        std::stable_sort(folge.begin(), folge.end(), [&](size_t a, size_t b) {
            if (schluessel[a] != schluessel[b])
                return schluessel[a] < schluessel[b];
            return vor(werte[a], werte[b]);
        });
        std::vector<quint64> k(folge.size());
        std::vector<T> w;
        w.reserve(folge.size());
        for (size_t i = 0; i < folge.size(); ++i) {
            k[i] = schluessel[folge[i]];
            w.push_back(std::move(werte[folge[i]]));
        }
        schluessel = std::move(k);
        werte = std::move(w);
    }
    void ordnen()
    {
        ordnen([](const T&, const T&) { return false; });
    }
    std::span<const T> von(quint64 k) const
    {
        const auto [a, e] = std::equal_range(schluessel.begin(), schluessel.end(), k);
        return std::span<const T>(werte.data() + (a - schluessel.begin()), size_t(e - a));
    }
};

struct Bestand {
    // The number of a text the snapshot does not keep.
    static constexpr quint32 Nachlesen = 0xFFFFFFFFu;
    // The database the snapshot was read from, for the texts it does not keep; none for a
    // snapshot made by hand, which keeps all.
    db::Database* quelle = nullptr;
    bool mitGrund = false;                                       // the event table has the cause column
    std::vector<Person> personen;                                // Counter order
    std::unordered_map<qint64, qsizetype> personIndex;           // Counter -> position in personen
    std::vector<Ereignis> ereignisse;                            // Counter order
    Gruppen<Teilnahme> teilnahmen;                               // by person, stored order
    std::unordered_map<qint64, std::vector<qint64>> ehepartner;  // person -> partners, stored order
    std::unordered_map<qint64, QStringList> titel;               // person -> title rows
    std::unordered_map<qint64, QStringList> vorsatz;             // person -> title words before the name
    // person -> the name words of kinds the NAME line may lack (G, D, S, K), in Stellung order
    std::unordered_map<qint64, std::vector<Namenswort>> namenswoerter;
    std::unordered_map<qint64, std::vector<qint64>> adressenVon;  // person -> addresses
    std::unordered_map<qint64, Ort> orte;
    std::unordered_map<qint64, Notiz> notizen;
    std::unordered_map<qint64, Adresse> adressen;
    std::unordered_map<qint64, Dokument> dokumente;
    // by owner kind letter and owner Counter, ordered by Art_Ziel, then stored order
    Gruppen<Verweis> verweise;
    std::vector<QString> texte = {QString()};  // the events' texts; 0 is the empty text
    const QString& text(quint32 n) const { return texte[n]; }
    // The database's markers of titles, call names and birth names in the names: before and
    // after texts, in this order.
    QStringList namensmarken;
    // How the lists show the persons' list names (call-name markers, column widths).
    Saetze::Listenanzeige anzeige;

    static quint64 schluessel(QChar art, qint64 counter)
    {
        return (quint64(counter) << 8) | quint64(art.toUpper().unicode() & 0xFF);
    }
    const Person* person(qint64 c) const
    {
        auto it = personIndex.find(c);
        return it == personIndex.end() ? nullptr : &personen[size_t(it->second)];
    }
    const Ereignis* ereignis(qint64 c) const
    {
        auto it =
            std::lower_bound(ereignisse.begin(), ereignisse.end(), c, [](const Ereignis& e, qint64 x) { return e.counter < x; });
        return it != ereignisse.end() && it->counter == c ? &*it : nullptr;
    }
    std::span<const Teilnahme> teilnahmenVon(qint64 person) const { return teilnahmen.von(quint64(person)); }
    std::span<const Verweis> verweiseVon(QChar art, qint64 c) const { return verweise.von(schluessel(art, c)); }
};

class Seitencache;

// Reads again, by their rows, the texts a snapshot does not keep, with a small page cache on its
// database while it lives; must not outlive the database.
class Nachleser {
public:
    explicit Nachleser(const Bestand& b);
    ~Nachleser();
    Nachleser(const Nachleser&) = delete;
    Nachleser& operator=(const Nachleser&) = delete;
    // The event's short text, text and cause; nachgelesen tells whether one was read again.
    struct Texte {
        QString kurz, text, grund;
        bool nachgelesen = false;
    };
    Texte ereignistexte(const Ereignis& e);
    // The person's memo; nachgelesen as above.
    QString memo(const Person& p, bool* nachgelesen = nullptr);
    // The note with its name and memo.
    Notiz notiz(const Notiz& n);

private:
    const Bestand& b_;
    std::unique_ptr<Seitencache> klein_;
    std::unique_ptr<db::Statement> ereignis_, person_, notiz_;
};

// The name markers of a family database (Version), the program's own where the layout has none.
QStringList Namensmarken_laden(db::Database& d);

// Reads the snapshot. Throws db::Error when a table cannot be read.
Bestand Bestand_laden(db::Database& d);

}  // namespace Gedcomexport
