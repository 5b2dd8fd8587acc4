/*
 * Answers whether a printer is present by passing the question to sys.
 */
#include "druckermodul.h"

#include "sys/sys.h"

namespace Druckermodul {

bool Drucker_vorhanden() { return sys::printerPresent(); }

}  // namespace Druckermodul
