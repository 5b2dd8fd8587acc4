/*
 * Runs the record layer's marking walk, passes its progress on as display texts and returns the
 * caption, count and message number.
 */
#include "markieren.h"

#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "genealogy/personentext.h"
#include "sys/textzahl.h"

namespace Kinlist {

QString startname(db::Database& kd, qint64 person)
{
    return ZIVIR1::Person_mit_Lebensdaten(kd, person, true);
}

QString fortschrittname(const QString& l)
{
    // Positions count from 1: characters 21 to 50 come first, then a blank and characters 1 to 20,
    // then the rest from 51 with no blank added.
    return textzahl::trim(textzahl::mid(l, 21, 30)) + u' ' + textzahl::trim(textzahl::mid(l, 1, 20)) +
           textzahl::trim(textzahl::mid(l, 51));
}

Markierung markieren(db::Database& kd, qint64 n, bool vorfahren, const std::function<void(const QString&)>& fortschritt)
{
    // An empty fortschritt is skipped here, since calling an empty std::function would throw.
    auto zeigen = [&](const QString& t) {
        if (fortschritt)
            fortschritt(t);
    };
    zeigen(Sprachemodul::Text_holen(884));
    const Saetze::Personen::Linie w = Saetze::Personen::linie_markieren(
        kd, n, vorfahren, [&] { zeigen(Sprachemodul::Text_holen(885)); },
        [&](const QString& listname) { zeigen(fortschrittname(listname)); });
    Markierung m;
    m.caption = Sprachemodul::Text_holen(vorfahren ? 888 : 886) + startname(kd, n);
    m.markiert = w.markiert;
    if (w.aufgegeben)
        m.meldung = 890;
    return m;
}

}  // namespace Kinlist
