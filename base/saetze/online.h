// The persons' online marks: chosen for the upload ("OnlineDB") or for the query
// ("OnlineabfrageDB") and when each was last sent ("OnlineDate"). Marks, as the chronicle's, are
// not announced.
#pragma once

#include "db/db.h"

#include <QString>

#include <vector>

namespace Saetze::Online {

// The mark column named; any other name is refused (db::Error).
QString spalte_pruefen(const QString& spalte);

// The list queries (number, list name; by list name): persons not chosen, the condition that
// keeps chosen persons out of a filtered list, the chosen for the upload, the chosen for the
// query that have been sent once.
QString nicht_gewaehlt(const QString& spalte);
QString nicht_gewaehlt_bedingung(const QString& spalte);
QString zum_hochladen();
QString zum_abfragen();

bool eine_gewaehlt(db::Database& kd, const QString& spalte);
// Sets or clears a person's mark; gives the person's list name ("" when there is none).
QString waehlen(db::Database& kd, const QString& spalte, qint64 person, bool an);

struct Person {
    qint64 person = 0;
    QString listname, guid;
};
// Chosen for the upload and changed since last sent, and their number.
std::vector<Person> zu_senden(db::Database& kd);
qint64 zu_senden_zahl(db::Database& kd);
// The person was sent at the time (a day serial).
void gesendet(db::Database& kd, qint64 person, double wann);
// Chosen for the query, and their number.
std::vector<Person> abzufragen(db::Database& kd);
qint64 abzufragen_zahl(db::Database& kd);
double gesendet_am(db::Database& kd, qint64 person);
// Chosen for the query but never sent; choosing those for the upload; choosing one.
bool nie_gesendete(db::Database& kd);
void nie_gesendete_hochladen(db::Database& kd);
void hochladen(db::Database& kd, qint64 person);

}  // namespace Saetze::Online
