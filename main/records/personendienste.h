// What the person records give the rest of the main program.
#pragma once

#include <QString>

#include <functional>

namespace ZIVIR1 {

// Installs the rebuild of every list name as the opening's service, which the upgrade and the
// list-name check call. The main program calls it once before its first opening.
void Personendienste_einrichten();

// The rebuild as that service runs it: [Ansicht] Daten_automatisch_ueberarbeiten is "1" meanwhile
// (and stays so when the run fails), the busy pointer is on, the Daten record set is refreshed.
// fortschritt, when given, is called after each person (number in the run, count, list name).
int Listennamen_neu_aufbauen(const std::function<void(int, int, const QString&)>& fortschritt = {});

}  // namespace ZIVIR1
