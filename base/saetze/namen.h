// Name words (table Namen, in the family database and in the shipped names database): their
// statements and look-ups.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Namen {

// A name word's text and memo, as stored.
struct Wort {
    QString namen, text;
    bool operator==(const Wort&) const = default;
};
std::optional<Wort> wort(db::Database& kd, qint64 name);

// The first name word (by number) equal to the text (case and trailing blanks ignored); 0 when none.
qint64 mit_namen(db::Database& kd, const QString& name);

// An older row without a place gets place 0.
void ort_nachtragen(db::Database& kd, qint64 name);

// A new name word row of that number with the word, its sound code, a blank memo and the moment
// as creation and change date.
void einfuegen(db::Database& kd, qint64 name, const QString& wort, double erfasst);

// Takes name row referenzname of the names database over into the family database, and its
// parent row, and that one's, up the chain: a word the family database has takes the memo, a
// new one comes with its frequency, memo and sound code; each row gets the next one as its
// parent unless it has one. Every step stays written and is announced; a circle or a missing row
// of the names database ends the walk with a db::Error.
// Deletes those of the name rows that no person uses (no Namen_DS row points at them), in one
// transaction; rows below a deleted one lose their parent. Each deleted and each changed row is
// announced; the number deleted.
int unbenutzte_loeschen(db::Database& kd, const std::vector<qint64>& namen);

void kette_uebernehmen(db::Database& kd, db::Database& referenz, qint64 referenzname, double heute);

// Deletes the name word in the caller's transaction (a db::Error when a person uses it): the
// words below it lose their parent, its typed and keyword links go. Announced.
void loeschen(db::Database& kd, qint64 name);

// A person's name link (Namen_DS) points to the word.
bool benutzt(db::Database& kd, qint64 name);

// The person's name words with their kind letters (Null when unset), by position.
struct Personenwort {
    QString namen;
    db::Value art;
};
std::vector<Personenwort> der_person(db::Database& kd, qint64 person);
// Removes the person's name word links; announces the person.
void person_loesen(db::Database& kd, qint64 person);

// The first name word row of exactly that text: its number and kind letters ("Vorkommen", Null
// when unset); nullopt when none.
struct Vorkommen {
    qint64 name = 0;
    db::Value vorkommen;
};
std::optional<Vorkommen> vorkommen(db::Database& kd, const QString& wort);
// The first name word (by text, then number) like the pattern ("*" wildcards), with its kind
// letters; nullopt when none.
struct Treffer {
    QString namen;
    db::Value vorkommen;
};
std::optional<Treffer> erster_wie(db::Database& kd, const QString& muster);

}  // namespace Saetze::Namen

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
