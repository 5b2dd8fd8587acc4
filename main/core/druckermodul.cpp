#include "druckermodul.h"

#include "printui/drucker.h"

namespace Druckermodul {

bool Drucker_vorhanden() { return print::printerPresent(); }

}  // namespace Druckermodul
