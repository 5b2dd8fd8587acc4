// The place report: its plug-in values and print elements, and the print of one place.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Orte {

Listen::Bericht bericht();
// Prints place nummer into the report frame's print control.
void ortdrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Orte
