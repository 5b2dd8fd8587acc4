// What the plausibility checks read: each a walk of one table in one statement, with only the
// columns the check needs (the checks walk every person several times, so whole rows would cost
// their memo and rich-text columns on every walk), and the one repair a check writes.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace Saetze::Pruefung {

// A person as the checks walk it: numbers, sex and name columns as stored, its rowid (which
// orders equal list names) and whether its list name is Null.
struct Pruefperson {
    qint64 nummer = 0, vater = 0, mutter = 0;
    QString listname, geschlecht, nnamen, vnamen;
    qint64 rowid = 0;
    bool ohne_listname = false;
};
// Every person, in list-name order (Null first, equal names by rowid) or in the table's order.
// Sorted after a scan of the table, not through the list-name index, whose walk fetches the rows
// at random once the file outgrows the page cache.
std::vector<Pruefperson> personen(db::Database& kd, bool nach_listname);
// The persons with a name word whose kind is empty or Null (numbers, names and rowid only), in
// the table's order.
std::vector<Pruefperson> mit_namenwort_ohne_art(db::Database& kd);

// A person whose given names, surname and title are all blank by the engine's trim, in
// list-name order: the three joined as stored, the name as rich text and the list name.
struct Namenlos {
    qint64 nummer = 0;
    QString name, namenrtf, listname;
};
std::vector<Namenlos> ohne_namen(db::Database& kd);

// A person with birth and death dated, at least mindestens days apart, in list-name order.
struct Lebensspanne {
    qint64 nummer = 0;
    QString listname;
    double geburt = 0, tod = 0;  // day serials
    QString vnamen, nnamen;
};
std::vector<Lebensspanne> lebensspannen(db::Database& kd, double mindestens);

// A child with a father number (not 0), in list-name order: its names, its birth name (Null
// told apart from "") and its father's number.
struct Kind {
    qint64 nummer = 0;
    QString listname, nnamen;
    bool ohne_geburtsname = false;  // Null
    QString geburtsname;
    qint64 vater = 0;
    QString vnamen;
};
std::vector<Kind> kinder_mit_vater(db::Database& kd);
// A Null birth name of each person becomes " ", in one transaction (a repair: announced nothing).
void geburtsnamen_fuellen(db::Database& kd, const std::vector<qint64>& personen);

// Every distinct spouse link (kind 'E') as its target and source, handed to f one at a time.
void ehelinks(db::Database& kd, const std::function<void(qint64 ziel, qint64 quelle)>& f);

// Every event's number, kind and dates (a Null date as the no-date value), in the table's order.
struct Ereignisdatum {
    qint64 nummer = 0, art = 0;
    double von = 0, bis = 0;
};
void ereignisdaten(db::Database& kd, const std::function<void(const Ereignisdatum&)>& f);
// Every link of a person to an event: person, event and role as stored, in the table's order.
void ereignislinks(db::Database& kd, const std::function<void(qint64 person, qint64 ereignis, const QString& rolle)>& f);

// An event whose from-date lies after its to-date, neither of them unknown or the lower bound,
// in list-text order (equal texts by rowid); the list text trimmed.
struct Zeitraum {
    qint64 nummer = 0;
    QString listentext;
    double von = 0, bis = 0;
};
std::vector<Zeitraum> verkehrte_zeitraeume(db::Database& kd);

// Every picture record's folder, file and list text as stored, in list-text order.
struct Bildablage {
    qint64 nummer = 0;
    QString pfad, datei, listentext;
};
std::vector<Bildablage> bildablagen(db::Database& kd);

// Every chart of a person or family source (kind "D" or "S"), in name order: its name, source
// number and source kind as stored.
struct Quellbaum {
    QString name;
    qint64 quelle = 0;
    QString art;
};
std::vector<Quellbaum> quellbaeume(db::Database& kd);
// Whether chart baum has an item of kind art whose person is missing (its number 0 or no person's).
bool mit_fehlender_person(db::Database& kd, qint64 baum, const QString& art);

}  // namespace Saetze::Pruefung
