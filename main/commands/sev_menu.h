// The menu tree of the main window, built from the command table, and the command dispatcher that
// carries out a menu item by its key.
#pragma once

#include "main/core/befehlsverteiler.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Sev_Menu {

struct Befehlskontext;

// Builds (or rebuilds) the menu tree of the main window's menu bar and the context menus from the
// command table; the language entries check the language of the program state.
void Menue_aufbauen(const Befehlskontext& kontext);

// Carries out the command of a menu item by its key. A key missing from the menu tree is named
// (title "--5--"); a key without a command, or one its window did not take, too ("--6--"); a
// command that fails is reported and its writes rolled back.
ZIVIR1::Befehlsergebnis Menue_ausfuehren(const Befehlskontext& kontext, const QString& schluessel);

// The language entries ("E_S_<column position>", column name) of the columns of the text table;
// sprache becomes "Deutsch" when no column has its name.
std::vector<std::pair<QString, QString>> Sprachen(const QStringList& spalten, QString& sprache);

// The link entries of internet\<text 1>links.ini: "caption # address # help text", keyed by the
// line number ("I_3").
struct Link {
    QString schluessel, text, tag, hilfe;
};
std::vector<Link> Links_lesen(const QString& datei);

// Opens a web page: "Homepage", "Support" or an address beginning with "http:", "https:" or "mailto:".
void Webseite_oeffnen(const QString& ziel);

}  // namespace Sev_Menu
