// The family report: its plug-in values and print elements, and the print of one family.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Familien {

Listen::Bericht bericht();
// Prints family nummer into the report frame's print control.
void Familiedrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Familien
