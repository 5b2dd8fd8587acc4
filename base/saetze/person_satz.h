// A person (table Daten) whole: every column of its row, read and saved by the layer.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Person {
    qint64 nummer = 0;
    QString vnamen, nnamen, geburtsname, titel;
    QString geschlecht;      // "M", "W" or as stored
    db::Value geburtsdatum;  // day serial, Null when unset
    QString geburt_xx, ca1;  // the date's mask and "ca" text
    db::Value sterbedatum;
    QString sterbe_xx, ca2;
    qint64 vater = 0, mutter = 0, ort = 0, bild = 0, referenz = 0;
    QString listname, namenrtf, memo, tafeltext, ahnennummer;
    qint64 kekule = 0, plausgeburt = 0;  // ancestor number, estimated birth year
    QString nnsoundex, vnsoundex;
    qint64 lebt = 0;  // as stored (-1 alive)
    QString guid;
    qint64 online = 0, onlineabfrage = 0;  // as stored (-1 set)
    db::Value onlinedatum;
    QString onlinememo;
    qint64 ahnentafel = 0, markierung = 0, marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Person&) const = default;
};

}  // namespace Saetze

namespace Saetze::Personen {

// Person n; nullopt for a missing person.
std::optional<Person> lesen(db::Database& kd, qint64 person);
// The person a record set over every column of the table stands on.
Person aus_zeile(const db::Dynaset& zeile);
// Every person, by number, handed to f one at a time.
void alle(db::Database& kd, const std::function<void(const Person&)>& f);

// Writes the person (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing person.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Person& p, const std::function<void()>& pruefpunkt = {});
// A new person row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Person p, const std::function<void()>& pruefpunkt = {});

// An unset identifier of the person becomes guid, an unset online date 0 (in the caller's
// transaction).
void kennungen_ergaenzen(db::Database& kd, qint64 person, const QString& guid);

}  // namespace Saetze::Personen
