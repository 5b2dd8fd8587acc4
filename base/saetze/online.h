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

namespace Saetze::Online {

// The two choices of the online windows: persons to upload, persons to query.
enum class Wahl { Hochladen, Abfragen };
// The person column that holds the choice (for the functions of online.h).
QString spalte(Wahl w);

}  // namespace Saetze::Online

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

namespace Saetze::Online {

// Persons not chosen, by list name (number, list name), and the condition that keeps the chosen
// out of a filtered person list.
QString nicht_gewaehlt(Wahl w);
QString nicht_gewaehlt_bedingung(Wahl w);
// Whether some person is chosen.
bool eine_gewaehlt(db::Database& kd, Wahl w);
// Sets or clears a person's choice; gives the person's list name ("" when there is none).
QString waehlen(db::Database& kd, Wahl w, qint64 person, bool an);

}  // namespace Saetze::Online
