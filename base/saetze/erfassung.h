// The writes and look-ups of the person and event entry: a person's name words with the name
// dictionary and its own events (data sheet, quick data sheet), the columns the event window
// writes, and the batch commands over persons, name words and event kinds.
#pragma once

#include "ereignis_satz.h"
#include "namen.h"
#include "satz.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Namen {

// The first name word (by number) of that text, compared as the engine compares text, with its
// kind letters; nullopt when none.
std::optional<Vorkommen> erstes_wort(db::Database& kd, const QString& wort);
// A new name word (the next free number) of the text with the kind letters, a blank memo, no
// parent, place or note, the moment as creation and change date; announced as created. Returns
// its number.
qint64 wort_anlegen(db::Database& kd, const QString& namen, const QString& vorkommen, double jetzt);
// Sets the word's kind letters, its text and its sound code (from the text without its blanks
// at either end); announced as saved.
void wort_setzen(db::Database& kd, qint64 name, const QString& vorkommen, const QString& namen);
// Links the person to name word `name` at the place: the word's text and its kind letters in the
// person's name; the person announced as saved.
void person_verbinden(db::Database& kd, qint64 person, const QString& wort, qint64 stellung, qint64 name, const QString& art);
// Every name word's number, by number.
std::vector<qint64> alle_nummern(db::Database& kd);

}  // namespace Saetze::Namen

namespace Saetze::Verknuepfungen {

// The events the person is linked to in the role letter "d" or "D" (compared as the engine
// compares text: main and further person), in the order the engine reads the links.
std::vector<qint64> ereignisse_der_person(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Ereignisse {

// The column the event window lists and searches by.
QString listenspalte();
// The columns the event window writes from its fields: kind, chronicle level, the dates with
// their masks (a date left Null is not written: its box could not be read), chronicle letters,
// place, text, circa, picture and its chronicle mark, reason, note, short text and list text.
Satz::Spaltenwerte eingaben(const Ereignis& e);

// The number of events of the kind.
qint64 der_art(db::Database& kd, qint64 art);
// Sets the chronicle level of every event of the kind by one update; a write over a kind, not
// announced event by event (like the marks). The number of events written.
int level_setzen(db::Database& kd, qint64 art, qint64 level);

}  // namespace Saetze::Ereignisse

namespace Saetze::Personen {

// The column the data sheet lists and searches by.
QString listenspalte();
// Every person's number, by number.
std::vector<qint64> nummern(db::Database& kd);
// Whether a person has the person as its father.
bool ist_vater(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// The estimated birth years of the persons (number, year), one statement prepared once, in the
// caller's transaction. A derived value: not announced, like the marks.
void plausgeburten_setzen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& jahre);

}  // namespace Saetze::Personen

namespace Saetze::Familien {

// The column the family window lists and searches by.
QString listenspalte();

}  // namespace Saetze::Familien

namespace Saetze::Online {

// The upload mark set for the persons a condition of the program's own list statement lets
// through (" WHERE ..." with its values bound from ?1; empty: every person), or cleared for
// every person. Marks are not announced.
void hochladen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte);
void hochladen_loeschen(db::Database& kd);
// The query mark set for the persons sent once that the condition lets through, or cleared for
// every person.
void abfragen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte);
void abfragen_loeschen(db::Database& kd);
// Whether a person was never sent.
bool ungesendete(db::Database& kd);

}  // namespace Saetze::Online

namespace Saetze::Satz {

// The record number of every row of a record set over a record table, in its order (the set is
// left after its last row).
std::vector<qint64> nummern(db::Dynaset& zeilen);

}  // namespace Saetze::Satz
