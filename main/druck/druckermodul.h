// Printer check.
#pragma once

#include <future>

namespace Druckermodul {

// True when a printer is installed; a setup that can only print to PDF files has none.
bool Drucker_vorhanden();

// The same look-up on a thread of its own, for a caller with other work to do meanwhile.
std::future<bool> Drucker_suchen();

}  // namespace Druckermodul
