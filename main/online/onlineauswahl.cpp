/*
 * Wraps the layer's list statements, which need no bound values here, as queries for the windows,
 * and stamps a sent person with the current time.
 */
#include "onlineauswahl.h"

#include <QDateTime>

namespace ZIVIR1::Onlineauswahl {

namespace O = Saetze::Online;

Abfrage nicht_gewaehlt(O::Wahl w)
{
    return {O::nicht_gewaehlt(w), {}};
}

Abfrage zum_hochladen()
{
    return {O::zum_hochladen(), {}};
}

Abfrage zum_abfragen()
{
    return {O::zum_abfragen(), {}};
}

void gesendet(db::Database& kd, qint64 person)
{
    O::gesendet(kd, person, db::toSerial(QDateTime::currentDateTime()));
}

QString anwender_guid(db::Database& kd)
{
    // Trimmed, so a blank entry counts as none.
    return kd.scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text().trimmed();
}

}  // namespace ZIVIR1::Onlineauswahl
