// The menu tree of the main window and the command dispatcher that carries out a menu item by its
// key.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <utility>
#include <vector>

namespace Sev_Menu {

// Builds (or rebuilds) the menu tree of the main window's menu bar and the context menus.
void Menue_aufbauen();

// Carries out the command of a menu item by its key.
void Menue_ausfuehren(const QString& schluessel, const QString& text = QString());

// The language entries ("E_S_<column position>", column name) of the columns of the text table;
// sprache becomes "Deutsch" when no column has its name.
std::vector<std::pair<QString, QString>> Sprachen(const QStringList& spalten, QString& sprache);

// The link entries of internet\<text 1>links.ini: "caption # address # help text", keyed by the
// line number ("I_3").
struct Link {
    QString schluessel, text, tag, hilfe;
};
std::vector<Link> Links_lesen(const QString& datei);

// The gallery window's context commands ("R_Menu_Galerie..."), installed by the gallery window:
// true when it carried the key out.
std::function<bool(const QString& schluessel)>& Galeriebefehle();

// Opens a web page: "Homepage", "Support" or an address beginning with "http:", "https:" or "mailto:".
void Webseite_oeffnen(const QString& ziel);

}  // namespace Sev_Menu
