/*
 * Keeps one shared print-element table, created on the first call.
 */
#include "druckelemente.h"

namespace Modul {

Druckelemente& druckelemente()
{
    static Druckelemente d;
    return d;
}

}  // namespace Modul
