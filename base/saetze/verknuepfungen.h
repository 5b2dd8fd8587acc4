// The link tables: typed links between records (Quellen_DS, by the records' kind letters), the
// persons' relations (Daten_DS: spouses "E", family members "F") and the persons of events
// (Ereignis_DS). Writes announce the records whose links changed once their transaction commits.
#pragma once

#include "eintrag.h"
#include "melder.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze::Verknuepfungen {

// One end of a typed link: the record's number and kind letter ("D" person, "O" place ...).
struct Ende {
    qint64 nummer = 0;
    QString art;
    bool operator==(const Ende&) const = default;
};
// The links from the record of the kind, in the order they were written.
std::vector<Ende> ziele(db::Database& kd, qint64 nummer, const QString& art);
// The links to the record of the kind, in the order they were written.
std::vector<Ende> quellen(db::Database& kd, qint64 nummer, const QString& art);

// The records that use the address, name word or keyword (table "Adressen", "Namen" or
// "Stichwort"): the linking record's number and kind letter, in the order the links were written;
// a name word counts its persons only. nullopt for any other table.
std::optional<std::vector<Ende>> verwender(db::Database& kd, const QString& tabelle, qint64 satz);

// The addresses or keywords (link table "Adressen_DS" or "Stichwort_DS") of a record of the
// kind (its origin letter), in the order they were linked; empty for any other table.
std::vector<qint64> eintraege(db::Database& kd, const QString& tabelle, qint64 quelle, const QString& ursprung);

// Whether the typed link from `von` to `zu` is there; writing it, and removing it (the record
// `von` announced as saved).
bool verbunden(db::Database& kd, const Ende& von, const Ende& zu);
void verbinden(db::Database& kd, const Ende& von, const Ende& zu);
void loesen(db::Database& kd, const Ende& von, const Ende& zu);

// The typed links waiting for a record of the kind not yet saved (owner 0): copied onto the
// record (announced as saved when there were any), and dropped.
void vorgemerkte_uebernehmen(db::Database& kd, qint64 nummer, const QString& art);
void vorgemerkte_verwerfen(db::Database& kd, const QString& art);

// The person's spouses in the order the engine reads their rows, each once.
std::vector<qint64> ehepartner(db::Database& kd, qint64 person);
// Whether a spouse row joins the two (either way round).
bool verheiratet(db::Database& kd, qint64 a, qint64 b);
// Removes the spouse rows between the two.
void ehe_loesen(db::Database& kd, qint64 a, qint64 b);
// Writes one spouse row from a to b.
void ehe_eintragen(db::Database& kd, qint64 a, qint64 b);
// Links the two as spouses once, earlier spouse rows between them replaced.
void ehe_verbinden(db::Database& kd, qint64 a, qint64 b);
// Replaces the person's spouse rows by one row to each of the list.
void ehepartner_setzen(db::Database& kd, qint64 person, const std::vector<qint64>& liste);

// The number of events of the kind in which both persons are main persons.
qint64 gemeinsame_ereignisse(db::Database& kd, qint64 a, qint64 b, int art);
// The events the person takes part in as a further person ("D"): kind, from date and place.
struct Teilnahme {
    qint64 art = 0;
    db::Value datum_von;
    qint64 ort = 0;
};
std::vector<Teilnahme> weitere_ereignisse(db::Database& kd, qint64 person);

// Whether the person takes part in the event in the role.
bool nimmt_teil(db::Database& kd, qint64 ereignis, qint64 person, const QString& ursprung);

// Replaces the event's persons of the role (its letter compared exactly: "d" and "D" differ) by
// the list, in its order.
void rolle_setzen(db::Database& kd, qint64 ereignis, const QString& ursprung, const std::vector<qint64>& personen);

// Removes the event's main persons (role "d" only, not the further persons' "D").
void hauptpersonen_loesen(db::Database& kd, qint64 ereignis);
// Links the person to the event in the role ("d" main person, "D" further person, a role number).
void ereignisperson_verbinden(db::Database& kd, qint64 ereignis, qint64 person, const QString& ursprung);
// Removes the person from the event's participants (every role); the event and the person are
// announced as saved.
void ereignisperson_loesen(db::Database& kd, qint64 ereignis, qint64 person);

// The events the person is a main person of (role "d" exactly), in the order they were linked.
std::vector<qint64> hauptereignisse(db::Database& kd, qint64 person);

// The person's spouse at each distinct spouse row (by the rows' target, then source); repeats kept.
std::vector<qint64> ehepartner_nach_zeilen(db::Database& kd, qint64 person);
// The events the person is a main person of (role "d" exactly), each link once, as the engine
// reads them.
std::vector<qint64> hauptereignisse_einmal(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The events the person takes part in with a person role ("D" or "d"), in the order they were
// linked: kind, from date and place.
std::vector<Teilnahme> personenereignisse(db::Database& kd, qint64 person);
// The person's spouse at each distinct spouse row, in the engine's order of the rows.
std::vector<qint64> ehepartner_je_zeile(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The events the person is linked to in the role letter "d" or "D" (compared as the engine
// compares text: main and further person), in the order the engine reads the links.
std::vector<qint64> ereignisse_der_person(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// Replaces the typed links from the record of the kind letter by the list, each target once, in
// order, in one transaction; the record is announced as saved (nothing for record 0, the links
// waiting for a record not yet saved). Links to it and its links under other letters stay.
void ziele_setzen(db::Database& kd, qint64 nummer, const QString& art, const std::vector<Ende>& ziele);
// Replaces the keyword (stichwort) or address links of the record of the origin letter by the
// list, each target once, in one transaction; the record is announced as saved.
void eintraege_setzen(db::Database& kd, bool stichwort, qint64 quelle, const QString& ursprung, const std::vector<qint64>& ziele);

// The records of the kind letter (U B E D F R O A N S) whose search columns match the engine
// pattern, in the kind's order: number and title column as stored. Nothing for another letter.
std::vector<Eintrag> suchen(db::Database& kd, const QString& art, const QString& muster);

// The single place (ort) or note link of record n of the kind: written (announced as saved); false
// when there is no record n or the kind has no such link (a place has no place of its own; the
// address, keyword, chart and gallery records have none).
bool einzelverweis_setzen(db::Database& kd, Satzart art, qint64 n, bool ort, qint64 ziel);

// The members of the family ("F" rows, in stored order) and the persons of the event in the role
// (its letter compared exactly, in stored order): the person's number and list name as stored;
// rows of missing persons are left out.
std::vector<Eintrag> familienmitglieder(db::Database& kd, qint64 familie);
std::vector<Eintrag> rollenpersonen(db::Database& kd, qint64 ereignis, const QString& ursprung);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The spouse at each of the person's spouse rows, in the order the rows were written (repeats
// kept).
std::vector<qint64> ehepartner_in_schreibfolge(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// Every distinct spouse row (kind 'E') as its target and source, handed to f one at a time.
void alle_ehezeilen(db::Database& kd, const std::function<void(qint64 ziel, qint64 quelle)>& f);
// Every link of a person to an event: person, event and role as stored, in the table's order.
void alle_ereignislinks(db::Database& kd, const std::function<void(qint64 person, qint64 ereignis, const QString& rolle)>& f);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The person's spouse rows (either way round) with the spouse's list name, in row order; a spouse
// without a person row is left out, repeats are kept.
std::vector<Eintrag> ehepartner_mit_listname(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen
