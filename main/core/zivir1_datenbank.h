// The main program's refresh after it has opened another family database.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>

namespace ZIVIR1 {

// The steps that belong to the main window; it fills them in when it is built. An empty step is
// passed over.
struct Fensterschritte {
    std::function<void(const QString& titel)> titel_setzen;  // caption of the main window
    std::function<void()> navigationsmenues_fuellen;         // back/forward menus of the toolbar
    std::function<void()> startpersonen_laden;               // start persons of the main window
};
Fensterschritte& fensterschritte();

// The program's title + "__" + text 1002 + FILE NAME IN CAPITALS + "__".
QString Hauptfenstertitel(const QString& datei);

// After a switch to another database: caption, navigation menus, start persons, and the results of
// the last plausibility check (ergebnis.dat in the program folder) deleted. Each step on its own:
// a failing step does not stop the others.
void Datenbank_geoeffnet();

// Connects the opening and the upgrade with the main program: the birth-year estimate of the
// upgrade, the busy pointer. The start-up calls it once before its first opening.
void Datenbankdienste_einrichten();

}  // namespace ZIVIR1
