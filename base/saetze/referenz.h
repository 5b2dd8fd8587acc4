// What the link dialogs, the person chooser, the quick entry and the anniversaries read and write
// in the family database.
#pragma once

#include "eintrag.h"
#include "ereignis_satz.h"
#include "melder.h"
#include "verknuepfungen.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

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

namespace Saetze::Ereignisse {

// The quick entry's scratch event under the next free number: kind 0, level 6, the given open
// dates and mask, chronicle "K", blank texts, no links, the marker and the moment; with a person
// (not 0) that person as main person. One transaction; not announced (the save that makes it a
// record announces it as created). Returns its number.
qint64 entwurf_anlegen(db::Database& kd, qint64 person, qint64 marker, qint64 von, qint64 bis, const QString& maske,
                       double jetzt);
// Writes the kind of the scratch event (not announced).
void entwurf_art_setzen(db::Database& kd, qint64 n, qint64 art);
// Writes what the quick entry fills of the event (kind, level, dates and masks, chronicle, place,
// texts, qualifier, picture, note, creation and change date, list text), announced as created;
// false when there is no event n.
bool entwurf_speichern(db::Database& kd, const Ereignis& e);

// The event's kind as stored; nullopt for a missing event or one without a kind.
std::optional<qint64> art(db::Database& kd, qint64 ereignis);

// The first event (by number) other than ausser of the kind and both dates: its number and list
// text as stored.
std::optional<Eintrag> gleiches(db::Database& kd, qint64 art, qint64 von, qint64 bis, qint64 ausser);

// The events whose list text holds one of the two texts (a plain substring search), by from date
// and number.
struct Tageszeile {
    qint64 nummer = 0;
    db::Value datum_von;
    QString maske, listentext;
};
std::vector<Tageszeile> mit_listentext(db::Database& kd, const QString& a, const QString& b);

}  // namespace Saetze::Ereignisse

namespace Saetze::Personen {

// Every person with a list name, in one statement: number, the list name as UTF-8 (valid only
// during the call) and birth and death dates (none when unset). With waehlen only the persons
// whose list name it chooses; the others' rows are not read.
struct Listenzeile {
    qint64 nummer = 0;
    std::string_view listname;
    std::optional<double> geburt, tod;
};
void listennamen_durchlaufen(db::Database& kd, const std::function<void(const Listenzeile&)>& f,
                             const std::function<bool(std::string_view)>& waehlen = {});

// The person's birth (geburt) or death date as stored; Null when unset or for a missing person.
db::Value lebensdatum(db::Database& kd, qint64 person, bool geburt);

}  // namespace Saetze::Personen
