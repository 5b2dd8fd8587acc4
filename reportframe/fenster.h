// Window helpers of the frame: centring a window on its screen and the desktop's file, font and
// colour dialogs.
#pragma once

#include "allgemein.h"

#include <functional>
#include <vector>

class QComboBox;
class QWidget;

namespace Ui {
class Assistent;
}

namespace Modul {

void form_zentrieren(QWidget* form);

// The event kind chosen in a list of the kinds (the entry's data), -1 when none is chosen.
int gewaehlte_art(const QComboBox& arten);

// Default dialogs (file, font and colour dialogs of the desktop) for the members left empty.
void standardDialoge(Dialoge& d, QWidget* eltern = nullptr);

// A wizard filling the window: the pages in order, page n headed by the texts kopftext + 2(n - 1)
// and the one after it, the buttons captioned with the texts 13 (help), 11 (back), 12 (next),
// 15 (finish) and 14 (cancel); help shows the info window modally. After finish the wizard stays
// in the window on its page while bleiben() holds.
Ui::Assistent* Assistent_einbetten(QWidget* fenster, const std::vector<QWidget*>& seiten, int kopftext,
                                   const std::function<bool()>& bleiben);

}  // namespace Modul
