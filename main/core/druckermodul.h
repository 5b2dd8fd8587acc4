// Printer check.
#pragma once

namespace Druckermodul {

// True when a printer is installed; a setup that can only print to PDF files has none.
bool Drucker_vorhanden();

}  // namespace Druckermodul
