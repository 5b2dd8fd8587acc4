/*
 * Gathers the persons of a move in one list, writes their marks with a single call and only then
 * reports the names, in the order of the walks. The rule for the date boxes stands apart and works
 * on plain values without the database.
 */
#include "wahl.h"

#include "base/saetze/personen.h"

#include <vector>

namespace Altersstatistik {

namespace P = Saetze::Personen;

Bewegung bewegen(db::Database& kd, qint64 person, bool neu, bool nachfahren, bool vorfahren,
                 const std::function<void(const QString&)>& name)
{
    Bewegung b;
    std::vector<qint64> personen;
    if (!nachfahren && !vorfahren && P::vorhanden(kd, person))
        personen.push_back(person);
    // With both boxes the descendants come first; the person itself is counted by each walk.
    if (nachfahren) {
        const P::Walk w = P::nachfahren(kd, person, true);
        personen.insert(personen.end(), w.personen.begin(), w.personen.end());
        if (w.aufgegeben)
            b.meldung = 926;
    }
    if (vorfahren) {
        const P::Walk w = P::vorfahren(kd, person);
        personen.insert(personen.end(), w.personen.begin(), w.personen.end());
        // When both walks give up, 927 is the message that remains, as it is set last.
        if (w.aufgegeben)
            b.meldung = 927;
    }
    P::waehlen(kd, personen, neu);
    b.gesetzt = int(personen.size());
    if (name)
        for (qint64 p : personen)
            name(P::listname(kd, p).value_or(QString()));
    return b;
}

std::array<bool, 3> datumsarten_klick(std::array<bool, 3> z, int i)
{
    if (i == 2) {
        z[0] = z[1] = false;
    } else if (!z[0] && !z[1]) {
        // The states are those after the click, so both being off means box i was just unchecked:
        // i = 0 with both off turns on box 1.
        z[i == 0 ? 1 : 0] = true;
    }
    return z;
}

}  // namespace Altersstatistik
