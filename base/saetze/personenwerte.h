// The person columns the genealogy computations derive, and the rows they are derived from: the
// ancestor numbers from the parents, the estimated birth year from the dates of the family, the
// list name and its name columns from the name words and life dates, and the fields of a chart
// box. The recomputations over every person are no edit of a record and announce nothing.
#pragma once

#include "personen.h"
#include "schreiber.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Personen {

// ---- ancestor numbers ----

// Every person's number and parents (0 = none) in the engine's order, handed to f; one read.
void alle_eltern(db::Database& kd, const std::function<void(qint64 person, qint64 vater, qint64 mutter)>& f);
// In one transaction: the ancestor number of each (person, number), every other person's 0.
void kekule_eintragen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& nummern);
// The person's children (its number in their father or mother column) that have an ancestor
// number above 0: that number and the child's father, in the engine's order.
struct Kekulekind {
    qint64 kekule = 0, vater = 0;
    bool operator==(const Kekulekind&) const = default;
};
std::vector<Kekulekind> kinder_mit_kekule(db::Database& kd, qint64 person);
// Sets the person's ancestor number, announced as saved; false (nothing written) for a missing
// person or a number beyond the column's range.
bool kekule_setzen(db::Database& kd, qint64 person, qint64 nummer);

// ---- the estimated birth year ----

// What a birth year is estimated from: the parents (0 = none), the dates (day serials, Null when
// unset) and the estimate stored.
struct Geburtsangaben {
    qint64 nummer = 0, vater = 0, mutter = 0;
    db::Value geburtsdatum, sterbedatum;
    qint64 plausgeburt = 0;
    bool operator==(const Geburtsangaben&) const = default;
};
std::optional<Geburtsangaben> geburtsangaben(db::Database& kd, qint64 person);
// The children (the person their father or mother), in stored order.
std::vector<Geburtsangaben> geburtsangaben_der_kinder(db::Database& kd, qint64 person);
// Every person in stored order, handed to f; one read.
void alle_geburtsangaben(db::Database& kd, const std::function<void(const Geburtsangaben&)>& f);
// Stores the estimate as the upgrade that adds the column fills it (announces nothing).
void plausgeburt_nachtragen(db::Database& kd, qint64 person, qint64 jahr);

// ---- list names ----

// The person's name words (the word as stored, its kind letters and position) by position; a
// link whose word is missing is passed over.
struct Namenwort {
    QString wort, art;
    qint64 stellung = 0;
    bool operator==(const Namenwort&) const = default;
};
std::vector<Namenwort> namenwoerter(db::Database& kd, qint64 person);
// Every name word's number and text, handed to f; every person's name link (person, word,
// kind letters, position) in stored order, handed to g; one read each.
void alle_namenwoerter(db::Database& kd, const std::function<void(qint64 name, const QString& wort)>& f,
                       const std::function<void(qint64 person, qint64 name, const QString& art, qint64 stellung)>& g);
// The number of persons.
qint64 anzahl(db::Database& kd);
// Every person's number, row id and life dates in the engine's order, handed to f; one read.
void alle_lebensdaten(db::Database& kd, const std::function<void(qint64 person, qint64 zeile, const Lebensdaten&)>& f);

// The columns the list name of a person is stored in.
struct Namensspalten {
    QString listname, vnamen, nnamen, geburtsname, titel, vnsoundex, nnsoundex;
    bool operator==(const Namensspalten&) const = default;
};
// Writes the name columns of the rows by row id through one statement; a row that holds these
// values already (compared exactly) is left as it is. Called inside the caller's transaction
// over every person; announces nothing (Still::Berechnung). Given the count of rows the caller writes, after the
// first sixteenth of them (at least 64) it drops the indexes over the list name when half of those
// were changed, so that the other writes update no index page at random; ende() builds them again
// once, as the file had them (before the commit: without it the transaction must roll back).
class Namensschreiber {
public:
    explicit Namensschreiber(db::Database& kd, qint64 zeilen = 0);
    void schreiben(qint64 zeile, const Namensspalten& s);
    void ende();

private:
    db::Database& kd_;
    Schreibanweisung schreiben_;
    qint64 probe_ = 0;  // the rows written with the indexes in place; 0: all
    qint64 geschrieben_ = 0, geaendert_ = 0;
    std::vector<std::pair<QString, QString>> indexe_;  // dropped: name and statement
};

// ---- chart boxes ----

// The fields a chart box's text is built from.
struct Tafelfelder {
    QString vnamen, nnamen, geburtsname, titel, listname, tafeltext;
    db::Value geburtsdatum, sterbedatum;     // day serials, Null when unset
    QString geburt_xx, sterbe_xx, ca1, ca2;  // masks and qualifiers of the two dates
    bool operator==(const Tafelfelder&) const = default;
};
std::optional<Tafelfelder> tafelfelder(db::Database& kd, qint64 person);
// The person's name words with their kind letters, by position and link order; the word is Null
// when unset or missing.
std::vector<std::pair<db::Value, QString>> tafelworte(db::Database& kd, qint64 person);
// The events the person takes part in as main or further person, each once, by number.
std::vector<qint64> eigene_ereignisse(db::Database& kd, qint64 person);
// The fields of an event a box shows: kind, from-date (Null when unset), its mask and the place.
struct Tafelereignis {
    qint64 art = 0;
    db::Value datum_von;
    QString datum_von_xx;
    qint64 ort = 0;
    QString ca;  // the date's qualifier
};
std::optional<Tafelereignis> tafelereignis(db::Database& kd, qint64 ereignis);
// The first main person (role "d" exactly) of the event other than the person, by number.
std::optional<qint64> ehegatte(db::Database& kd, qint64 ereignis, qint64 person);
// The person's spouse at each distinct spouse row (by the rows' target, then source) that is a
// person of the database; repeats kept.
std::vector<qint64> vorhandene_ehepartner(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen
