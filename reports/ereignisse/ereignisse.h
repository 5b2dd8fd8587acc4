// The event report: its plug-in values and print elements, its filter, and the print of one event.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Ereignisse {

Listen::Bericht bericht();

// The record list's filter: search pattern, the date boxes over the event dates and/or the
// change date, the kind (-1 any) and the mark.
struct Filter {
    QString muster = QStringLiteral("*");
    QString von, bis;
    bool ereignisdatum = false, aenderungsdatum = false;
    int art = -1;
    bool markiert = false;
};
Listen::Abfrage abfrage(const Filter& f);

// Prints event nummer into the report frame's print control.
void ereignisdrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Ereignisse
