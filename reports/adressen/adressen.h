// The addresses report: its plug-in values and print elements, and the print of one address.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Adressen {

Listen::Bericht bericht();
// Prints address nummer into the report frame's print control.
void Adressedrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Adressen
