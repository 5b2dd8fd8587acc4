// The persons the list window offers: the upper list by its filter, every person, the persons
// marked for the list, and what the window takes over from the family the main program shows.
#pragma once

#include "base/saetze/personenfilter.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Kinlist {

// A row of the window's person lists: its list name and the person's number.
struct Personeneintrag {
    QString listname;
    qint64 nummer = 0;
};

// The persons the upper list's filter row lets through (its pattern over the names and the list
// name), by list name.
std::vector<Personeneintrag> personen(db::Database& kd, const Saetze::Personenfilter::Zeile& f);
// Every person, by list name.
std::vector<Personeneintrag> alle_personen(db::Database& kd);
// The persons marked for the list (the filter's chosen: any mark but 0), by list name.
std::vector<Personeneintrag> markierte_personen(db::Database& kd);
// Clears the marks of the last list (every chosen person).
void markierungen_aufheben(db::Database& kd);
bool person_vorhanden(db::Database& kd, qint64 person);

// What the window takes from a family: its text, the file of its picture (folder and file, each
// trimmed; "" when the picture record does not exist) and its start person.
struct Familienvorgabe {
    QString text;
    std::optional<QString> bilddatei;
    qint64 startperson = 0;
};
std::optional<Familienvorgabe> familienvorgabe(db::Database& kd, qint64 familie);

}  // namespace Kinlist
