// The names report: its plug-in values and print elements, and the print of one name word.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Namen {

Listen::Bericht bericht();
// Prints name word nummer into the report frame's print control.
void namensatz_drucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Namen
