// The persons' online marks: who is chosen for the upload ("OnlineDB") or for the query
// ("OnlineabfrageDB"), when each was last sent ("OnlineDate"), and the lists the online windows
// show. No windows; every value is bound.
#pragma once

#include "base/saetze/online.h"
#include "genealogy/kern_abfrage.h"

#include <QString>

#include <vector>

namespace ZIVIR1::Onlineauswahl {

// The mark column of a window's choice; any other name is refused (db::Error).
QString spalte_pruefen(const QString& spalte);

// Persons not chosen, by list name (the upper list before a filter).
Abfrage nicht_gewaehlt(const QString& spalte);
// The condition that keeps chosen persons out of a filtered upper list.
QString nicht_gewaehlt_bedingung(const QString& spalte);
// The chosen persons for the upload, by list name.
Abfrage zum_hochladen();
// The chosen persons for the query that have been sent once, by list name.
Abfrage zum_abfragen();

// Whether any person is chosen.
bool eine_gewaehlt(db::Database& kd, const QString& spalte);
// Sets or clears a person's choice; gives the person's list name ("" when there is none).
QString waehlen(db::Database& kd, const QString& spalte, qint64 person, bool an);

using Person = Saetze::Online::Person;

// Upload: the chosen persons changed since they were last sent, and their number.
std::vector<Person> zu_senden(db::Database& kd);
qint64 zu_senden_zahl(db::Database& kd);
// A person was sent now.
void gesendet(db::Database& kd, qint64 person);

// Query: the chosen persons with their identity, and their number.
std::vector<Person> abzufragen(db::Database& kd);
qint64 abzufragen_zahl(db::Database& kd);
// The time a person was last sent (0 when never).
double gesendet_am(db::Database& kd, qint64 person);
// Whether a person chosen for the query was never sent; choosing them for the upload.
bool nie_gesendete(db::Database& kd);
void nie_gesendete_hochladen(db::Database& kd);
void hochladen(db::Database& kd, qint64 person);

// The user's identity stored in the database ("" when none).
QString anwender_guid(db::Database& kd);

}  // namespace ZIVIR1::Onlineauswahl
