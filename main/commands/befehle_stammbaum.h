// The dispatcher's part for the chart window's context menus.
#pragma once

#include <QString>

namespace ZIVIR1 {
class Container;
}

namespace Sev_Menu {

// Carries out a key of the chart's context menus (R_Menu_Stbaum..., R_Menu_StZivir...) on the
// chart window of the main window; false for other keys and for a chart key without a command. Without an open
// chart window the key does nothing.
bool Stammbaumbefehl(ZIVIR1::Container* haupt, const QString& schluessel);

}  // namespace Sev_Menu
