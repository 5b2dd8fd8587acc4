// The filing references report: its plug-in values and print elements, and the print of one
// reference.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Referenzen {

Listen::Bericht bericht();
// Prints reference nummer into the report frame's print control.
void referenzdrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Referenzen
