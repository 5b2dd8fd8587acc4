/*
 * Records a marriage between two people of an event once a chain of checks has passed: the
 * setting, the kind of event, two different main persons, and no marriage on record. The questions
 * come after these checks, so the user is not asked when nothing could be added.
 */
#include "ehepartner.h"

#include "verknuepfung.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"

namespace ZIVIR1 {

bool Ehepartner_verknuepfen(db::Database& db, qint64 ereignis, Ehepartnerfragen& fragen)
{
    if (INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Ehepartnerauto"), QStringLiteral("1")) == QStringLiteral("0"))
        return false;
    const std::optional<Saetze::Ereignisse::Satzfelder> felder = Saetze::Ereignisse::satzfelder(db, ereignis);
    if (!felder || (felder->art != Ereignisart_Heirat && felder->art != Ereignisart_Heirat2))
        return false;

    // With main persons 5, 7 and 9 the pair is 5 and 9.
    qint64 erster = 0, zweiter = 0;
    for (const auto& [q, ursprung] : Saetze::Ereignisse::hauptbeteiligte(db, ereignis)) {
        if (!ist_Hauptperson(ursprung))
            continue;
        if (erster == 0)
            erster = q;
        else if (q != erster)  // a person is never its own spouse
            zweiter = q;
    }
    if (erster == 0 || zweiter == 0)
        return false;
    if (Saetze::Verknuepfungen::verheiratet(db, erster, zweiter))
        return false;

    // Only a confirmed No leaves without a link; Cancel brings the first question back.
    while (!fragen.verknuepfen())
        if (fragen.nicht_verknuepfen_bestaetigen())
            return false;

    Saetze::Verknuepfungen::ehe_eintragen(db, erster, zweiter);
    return true;
}

}  // namespace ZIVIR1
