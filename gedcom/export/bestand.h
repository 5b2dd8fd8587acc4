// What an export run reads of the family database, record by record as the file is written: the
// persons in Counter order in one walk, beside it each person's events and typed links in walks
// ordered by person, the rarer names and addresses and the records the lines point to by
// indexed look-ups with statements prepared once. Only what must be known before the first line
// stays in memory: the chosen persons with their parents and sex, the spouse links between them
// and the owners of names and addresses (a few bytes a record).
#pragma once

#include "base/saetze/namenszeichen.h"
#include "db/db.h"
#include "zeilen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Gedcomexport {

struct Person {
    qint64 counter = 0;
    QString listname, vnamen, nnamen, geschlecht, ahnennummer, memo;
    qint64 vater = 0, mutter = 0, ort = 0, referenz = 0;
    QString guid;
    double erfasst = 0, geaendert = 0;  // 0: none
};

struct Ereignis {
    qint64 counter = 0;
    int art = 0;
    QString typ;                          // the type column of the list text, trimmed: the kind's name or the event's own type
    double datum = 767011, bis = 767011;  // from date, to date of a range
    QString maske, bisMaske, ca, kurztext, text, grund;
    qint64 ort = 0, referenz = 0;
};

struct Ort {
    QString name, memo;
    qint64 referenz = 0;
};

struct Notiz {
    QString name, memo;
};

struct Adresse {
    QString listenname, adresse, memo;
};

struct Dokument {
    QString listentext, text, maske, ca, dokArt, vorlage, anmerkung;
    double datum = 767011;
    qint64 ort = 0, referenz = 0;
};

// A row of Ereignis_DS as seen from a person, the role letter as stored (0 when empty), with
// the kind and date of its event (da: the event exists).
struct Teilnahme {
    qint64 ereignis = 0;
    QChar ursprung;
    bool da = false;
    int art = 0;
    double datum = 767011;
};

// The same with its event (read when it exists).
struct Ereignisteilnahme {
    Teilnahme t;
    Ereignis e;
};

// A typed link (Quellen_DS) as seen from its owner.
struct Verweis {
    qint64 ziel = 0;
    QChar artZiel;  // the target's kind letter (0 when empty)
};

// An event's typed links.
struct Ereignisverweise {
    qint64 ereignis = 0;
    std::vector<Verweis> verweise;
};

// A chosen person as the family table reads it: the parents as stored and the sex ('M', 'W' or
// 0 for any other).
struct Mitglied {
    qint64 counter = 0, vater = 0, mutter = 0;
    char geschlecht = 0;
};

// The chosen persons (Counter order) and the spouse links (Daten_DS, Art E) in stored order.
struct Kreis {
    std::vector<Mitglied> personen;
    std::vector<std::pair<qint64, qint64>> ehen;
};

// Record numbers, sorted: the owners of rows of a link table.
class Besitzer {
public:
    void dazu(qint64 c) { c_.push_back(c); }
    // sorted, each once
    void fertig();
    bool hat(qint64 c) const;

private:
    std::vector<qint64> c_;
};

// The family database as the run reads it; must not outlive the database. Throws db::Error
// when a table cannot be read.
class Bestand {
public:
    explicit Bestand(db::Database& d);
    ~Bestand();
    Bestand(const Bestand&) = delete;
    Bestand& operator=(const Bestand&) = delete;

    // The database's markers of titles, call names and birth names in the names: before and
    // after texts, in this order.
    const QStringList& namensmarken() const { return namensmarken_; }
    // How the lists show the persons' list names (call-name markers, column widths).
    const Saetze::Listenanzeige& anzeige() const { return anzeige_; }

    // The persons whose Markierung is set, in Counter order.
    std::vector<qint64> markierte();
    // Of the given persons those that exist, each once, in Counter order.
    std::vector<qint64> vorhandene(std::vector<qint64> personen);
    // The chosen persons (Counter order) with their parents and the spouse links between them.
    Kreis kreis(const std::vector<qint64>& gewaehlt);

    // The persons in Counter order, one at a time: false at the end.
    bool naechstePerson(Person& p);
    // A person's list name; empty when there is none.
    QString listname(qint64 c);
    // The rows of Ereignis_DS of the events of the kinds given (with ausser: of every other
    // kind), each with its person and its row, in one walk in no order.
    void teilnahmen(const std::vector<int>& arten, bool ausser, const std::function<void(qint64, qint64, const Teilnahme&)>& f);
    // The walks by person below take the persons in Counter order, each walk from its start.
    // A person's rows of Ereignis_DS in stored order, with their events, and (verweise) the
    // typed links: after vorlesen() of these persons only, read ahead on connections of their
    // own while the records are written.
    void vorlesen(const std::vector<qint64>& personen, bool verweise);
    const std::vector<Ereignisteilnahme>& ereignisse(qint64 person);
    // The typed links of the person and those of the person's events (each event once), read
    // in one walk.
    const std::vector<Verweis>& personenverweise(qint64 person);
    const std::vector<Ereignisverweise>& ereignisverweise(qint64 person);
    // An event by its number (of several rows of a number the first).
    std::optional<Ereignis> ereignis(qint64 c);
    // The title rows of the person, and the title words before the name (NPFX).
    void titel(qint64 person, QStringList& titel, QStringList& vorsatz);
    // The name words of kinds the NAME line may lack (G, D, S, K), in Stellung order.
    std::vector<Namenswort> namenswoerter(qint64 person);
    std::vector<qint64> adressenVon(qint64 person);
    // The typed links of a record of kind art, ordered by the target's kind, then stored order.
    std::vector<Verweis> verweiseVon(QChar art, qint64 c);

    // The records the lines point to: whether one exists, and the record; the place until the
    // next call.
    const Ort* ort(qint64 c);
    bool notizDa(qint64 c);
    bool adresseDa(qint64 c);
    bool dokumentDa(qint64 c);
    std::optional<Notiz> notiz(qint64 c);
    std::optional<Adresse> adresse(qint64 c);
    std::optional<Dokument> dokument(qint64 c);

private:
    struct Abfragen;
    class Gang;
    class Vorleser;
    bool da(int tabelle, qint64 c);
    // whether the person has names of the kinds titel() and namenswoerter() read
    bool mitNamen(qint64 person);
    db::Database& d_;
    QStringList namensmarken_;
    Saetze::Listenanzeige anzeige_;
    std::unique_ptr<Abfragen> q_;
    Besitzer mitNamen_, mitAdressen_;
    std::vector<Ereignisteilnahme> ereignisse_;
    std::unique_ptr<Vorleser> vorleser_, verweisleser_;
    // the person whose links were read last, and its links
    void verweiseLesen(qint64 person);
    std::optional<qint64> verweisePerson_;
    std::vector<Verweis> personenverweise_;
    std::vector<Ereignisverweise> ereignisverweise_;
    // what recent look-ups found, cleared when they grow large
    std::unordered_map<qint64, std::optional<Ort>> orte_;
    std::unordered_map<qint64, bool> da_[3];
};

// The name markers of a family database (Version), the program's own where the layout has none.
QStringList Namensmarken_laden(db::Database& d);

}  // namespace Gedcomexport
