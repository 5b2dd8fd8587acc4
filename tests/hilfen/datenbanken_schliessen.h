// Test helper: closes what a test opened as the program does: the family database (its folder and
// file forgotten), the language database and the companion databases.
#pragma once

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"

#include <QString>

namespace testhilfe {

inline void Datenbanken_schliessen()
{
    Datenbankmodul::offen().schliessen();
    Datenbankmodul::offen().ordner.clear();
    Datenbankmodul::offen().datei.clear();
    Sprachemodul::Sprachdatenbank_schliessen();
    Sprachemodul::Datenbanken_schliessen(QString());
}

}  // namespace testhilfe
