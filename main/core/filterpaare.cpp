/*
 * Builds two filter pairs, giving each its two texts, the common name of its boxes, the caller's
 * rule and the owning window.
 */
#include "filterpaare.h"

#include "base/sprachemodul.h"

namespace ZIVIR1 {

using Sprachemodul::T;

Ui::Filterpaar* Geschlechterpaar(Ui::Filterpaar::Regel regel, QObject* fenster)
{
    return new Ui::Filterpaar(T(7911), T(7910), QStringLiteral("geschlechtfilter"), regel, fenster);
}

Ui::Filterpaar* Lebensdatenpaar(Ui::Filterpaar::Regel regel, QObject* fenster)
{
    return new Ui::Filterpaar(T(20405), T(20406), QStringLiteral("Datumfilter"), regel, fenster);
}

}  // namespace ZIVIR1
