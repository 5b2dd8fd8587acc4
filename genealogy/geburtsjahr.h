// The estimated birth year of persons (Daten.Plausgeburt).
#pragma once

#include "db/db.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace Datenbankmodul {

struct Geburtsschaetzung {
    int generationenzeitraum = 30;  // [Ereignisse] Generationenzeitraum
    int lebenserwartung = 80;       // [Ereignisse] Lebenserwartung
    QDate heute = QDate::currentDate();
};
// The two spans from programm.ini, today's date.
Geburtsschaetzung Geburtsschaetzung_aus_ini();

// The estimated birth year of the person, 0 when none can be found (or the person is missing):
// the birth year; else the death year minus the life expectancy; else from the nearest descendant
// born before today (its year minus the span per generation), else from the nearest ancestor born
// before today (plus the span per generation); else from the first descendant met with a stored
// estimate. Does not store it.
int Geburt_plausibel(db::Database& db, qint64 person, const Geburtsschaetzung& werte);
int Geburt_plausibel(db::Database& db, qint64 person);

// For runs over many persons: the persons' dates and parents read once. A run that stores each
// estimate before the next person also sets it in personen[..].plausgeburt, so that later
// persons see it as they would in the database.
struct Personenstamm {
    struct Eintrag {
        qint64 vater = 0, mutter = 0;
        double geburt = 767011, tod = 767011;  // day serials
        int plausgeburt = 0;
    };
    QHash<qint64, Eintrag> personen;
    QHash<qint64, std::vector<qint64>> kinder;  // in stored order
};
Personenstamm Personenstamm_laden(db::Database& db);
int Geburt_plausibel(const Personenstamm& stamm, qint64 person, const Geburtsschaetzung& werte);

}  // namespace Datenbankmodul

namespace ZIVIR1 {

// The upgrade's estimate: Daten.Plausgeburt of every person in Counter order, each stored before
// the next is estimated.
void Geburtsjahre_schaetzen(db::Database& d);

}  // namespace ZIVIR1
