// Window helpers of the frame: centring a window on its screen and the desktop's file, font and
// colour dialogs.
#pragma once

#include "allgemein.h"

class QWidget;

namespace Modul {

void form_zentrieren(QWidget* form);

// Default dialogs (file, font and colour dialogs of the desktop) for the members left empty.
void standardDialoge(Dialoge& d, QWidget* eltern = nullptr);

}  // namespace Modul
