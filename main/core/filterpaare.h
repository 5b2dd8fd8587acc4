// The filter pairs of the main program's person lists: the sexes (texts 7911 and 7910, boxes
// geschlechtfilter(0) and (1)) and birth and death (texts 20405 and 20406, boxes Datumfilter(0)
// and (1)), owned by the window.
#pragma once

#include "ui/filterpaar.h"

namespace ZIVIR1 {

Ui::Filterpaar* Geschlechterpaar(Ui::Filterpaar::Regel regel, QObject* fenster);
Ui::Filterpaar* Lebensdatenpaar(Ui::Filterpaar::Regel regel, QObject* fenster);

}  // namespace ZIVIR1
