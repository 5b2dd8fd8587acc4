#include "druckermodul.h"

#include "printui/drucker.h"
#include "sys/sys.h"

namespace Druckermodul {

bool Drucker_vorhanden()
{
    return print::printerPresent();
}

std::future<bool> Drucker_suchen()
{
    return std::async(std::launch::async, [] {
        // Not needed before the database is open: at a lower priority.
        sys::lowerThreadPriority();
        return print::printerPresent();
    });
}

}  // namespace Druckermodul
