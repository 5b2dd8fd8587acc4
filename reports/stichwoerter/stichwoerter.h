// The keywords report: its plug-in values and print elements, its filter and the print of one
// keyword.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Stichwoerter {

Listen::Bericht bericht();
// The record list's query: the keywords whose text matches the search pattern (no date range).
Listen::Abfrage abfrage(const QString& muster);
// Prints keyword nummer into the report frame's print control.
void stichwortdrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Stichwoerter
