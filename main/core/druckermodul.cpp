/*
 * Asks the print code for a printer, directly or on a thread of its own.
 */
#include "druckermodul.h"

#include "printui/drucker.h"

namespace Druckermodul {

bool Drucker_vorhanden() { return print::printerPresent(); }

std::future<bool> Drucker_suchen() { return std::async(std::launch::async, print::printerPresent); }

}  // namespace Druckermodul
