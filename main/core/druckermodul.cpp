#include "druckermodul.h"

#include "print/drucker.h"

namespace Druckermodul {

bool Drucker_vorhanden() { return print::printerPresent(); }

}  // namespace Druckermodul
