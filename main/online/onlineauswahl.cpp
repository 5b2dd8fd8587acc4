#include "onlineauswahl.h"

#include "base/saetze/online.h"

#include <QDateTime>

namespace ZIVIR1::Onlineauswahl {

namespace O = Saetze::Online;

QString spalte_pruefen(const QString& spalte) { return O::spalte_pruefen(spalte); }

QString nicht_gewaehlt_bedingung(const QString& spalte) { return O::nicht_gewaehlt_bedingung(spalte); }

Abfrage nicht_gewaehlt(const QString& spalte) { return {O::nicht_gewaehlt(spalte), {}}; }

Abfrage zum_hochladen() { return {O::zum_hochladen(), {}}; }

Abfrage zum_abfragen() { return {O::zum_abfragen(), {}}; }

bool eine_gewaehlt(db::Database& kd, const QString& spalte) { return O::eine_gewaehlt(kd, spalte); }

QString waehlen(db::Database& kd, const QString& spalte, qint64 person, bool an) { return O::waehlen(kd, spalte, person, an); }

std::vector<Person> zu_senden(db::Database& kd) { return O::zu_senden(kd); }

qint64 zu_senden_zahl(db::Database& kd) { return O::zu_senden_zahl(kd); }

void gesendet(db::Database& kd, qint64 person) { O::gesendet(kd, person, db::toSerial(QDateTime::currentDateTime())); }

std::vector<Person> abzufragen(db::Database& kd) { return O::abzufragen(kd); }

qint64 abzufragen_zahl(db::Database& kd) { return O::abzufragen_zahl(kd); }

double gesendet_am(db::Database& kd, qint64 person) { return O::gesendet_am(kd, person); }

bool nie_gesendete(db::Database& kd) { return O::nie_gesendete(kd); }

void nie_gesendete_hochladen(db::Database& kd) { O::nie_gesendete_hochladen(kd); }

void hochladen(db::Database& kd, qint64 person) { O::hochladen(kd, person); }

QString anwender_guid(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text().trimmed();
}

}  // namespace ZIVIR1::Onlineauswahl
