// Choosing persons for the statistics: a person moved to the chosen list (or back), alone or with
// all its descendants and / or ancestors; a person reached twice (pedigree collapse, a parent link
// that leads back) is walked once, so both walks end on any data.
#pragma once

#include "db/db.h"

#include <QString>

#include <array>
#include <functional>

namespace Altersstatistik {

struct Bewegung {
    int gesetzt = 0;  // persons whose mark was written
    int meldung = 0;  // 926 (descendants) or 927 (ancestors) when a walk stopped on 1000 misses in a row
};

// Sets the mark of the person to neu; with nachfahren its descendants (a woman's through Mutter,
// everyone else's through Vater) first, with vorfahren its ancestors (the mother's line first).
// name receives the list name of every person walked (may be empty). One transaction.
Bewegung bewegen(db::Database& kd, qint64 person, bool neu, bool nachfahren, bool vorfahren,
                 const std::function<void(const QString&)>& name = {});

// A click on date kind box i (0 birth, 1 death, 2 change date), with the states after the click:
// birth or death left without the other checks the other one; the change date unchecks both.
std::array<bool, 3> datumsarten_klick(std::array<bool, 3> zustand, int i);

}  // namespace Altersstatistik
