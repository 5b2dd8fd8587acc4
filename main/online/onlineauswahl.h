// The persons' online marks for the online windows: the layer's marks (`Saetze::Online`) and the
// lists the windows show as queries. No windows; every value is bound.
#pragma once

#include "base/saetze/online.h"

#include "genealogy/kern_abfrage.h"

#include <QString>

#include <vector>

namespace ZIVIR1::Onlineauswahl {

using Saetze::Online::abzufragen;
using Saetze::Online::abzufragen_zahl;
using Saetze::Online::eine_gewaehlt;
using Saetze::Online::gesendet_am;
using Saetze::Online::hochladen;
using Saetze::Online::nicht_gewaehlt_bedingung;
using Saetze::Online::nie_gesendete;
using Saetze::Online::nie_gesendete_hochladen;
using Saetze::Online::Person;
using Saetze::Online::spalte_pruefen;
using Saetze::Online::waehlen;
using Saetze::Online::zu_senden;
using Saetze::Online::zu_senden_zahl;

// Persons not chosen, by list name (the upper list before a filter).
Abfrage nicht_gewaehlt(Saetze::Online::Wahl w);
// The chosen persons for the upload, by list name.
Abfrage zum_hochladen();
// The chosen persons for the query that have been sent once, by list name.
Abfrage zum_abfragen();
// A person was sent now.
void gesendet(db::Database& kd, qint64 person);

// The user's identity stored in the database ("" when none).
QString anwender_guid(db::Database& kd);

}  // namespace ZIVIR1::Onlineauswahl
