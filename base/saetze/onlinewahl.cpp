/*
 * Turns the choice of list into its mark column with spalte and hands the call on to the function
 * of the same name that takes a column.
 */
#include "onlinewahl.h"

namespace Saetze::Online {

QString nicht_gewaehlt(Wahl w)
{
    return nicht_gewaehlt(spalte(w));
}

QString nicht_gewaehlt_bedingung(Wahl w)
{
    return nicht_gewaehlt_bedingung(spalte(w));
}

bool eine_gewaehlt(db::Database& kd, Wahl w)
{
    return eine_gewaehlt(kd, spalte(w));
}

QString waehlen(db::Database& kd, Wahl w, qint64 person, bool an)
{
    return waehlen(kd, spalte(w), person, an);
}

}  // namespace Saetze::Online
