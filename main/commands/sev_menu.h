// The menu tree of the main window and the command dispatcher that carries out a menu item by its
// key. Later commands add their keys here.
#pragma once

#include <QString>

namespace Sev_Menu {

// Builds the menu tree of the main window's menu bar.
void Menue_aufbauen();

// Carries out the command of a menu item; a key that is not known gives a message naming it.
void Menue_ausfuehren(const QString& schluessel, const QString& text = QString());

}  // namespace Sev_Menu
