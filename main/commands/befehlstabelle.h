// The command table of the main window: one entry per menu entry of the menu bar and the context
// menus, in the menus' order, with its key, caption, command and enabled rule. The menu builder
// lays the menus out from it, the dispatcher carries a key out by it and the command states
// enable its entries by their rules.
#pragma once

#include "main/core/befehlsverteiler.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <vector>

namespace ZIVIR1 {
class Container;
}
namespace Programm {
struct Zustand;
}
namespace Datenbankmodul {
struct Offen;
}

namespace Sev_Menu {

// What a command works on: the main window (nullptr while none is shown), the program state and
// the opening of the family database.
struct Befehlskontext {
    ZIVIR1::Container* haupt;
    Programm::Zustand& zustand;
    Datenbankmodul::Offen& offen;
};

enum class Art {
    Menue,     // a menu of the menu bar
    Kontext,   // a context menu
    Eintrag,   // an entry (a submenu when other entries lie in it)
    Trenner,   // a separator
    Sprachen,  // the language entries, one per column of the text table
    Links      // the link entries of the links file, with their separator
};

// The command of an entry: true when it was carried out, false when the window it is for did not
// take it.
using Handlung = std::function<bool(const Befehlskontext& kontext, const QString& schluessel)>;

struct Befehl {
    Art art = Art::Eintrag;
    QString eltern;  // the menu it lies in
    QString schluessel;
    int text = 0;  // its caption by text number, else wort
    QString wort;
    Handlung handlung;  // none: opens a submenu or is a heading
    char regel = 0;     // 0 always enabled; N F M L D: while the window's command letters hold it
    QString icon;       // bmp/menu/<icon>, else a theme or style icon
    QString hilfe;      // its tip, as written or
    int hilfetext = 0;  // by text number
    QString tag;
    QString haken;  // the [Ansicht] switch its check mark shows, "" for none
    QKeySequence kuerzel;
    bool kuerzel_nur_anzeige = false;  // the main window handles the key itself
    bool vom_befehlsstand = false;     // placed by the command states, not by the menu builder
};

// Keys the menus get at run time (print list, languages, links) or that a window's own commands
// take (name kinds, chart and gallery): a test on the key and the command.
struct Befehlsfamilie {
    const char* name;
    bool (*passt)(const QString& schluessel);
    Handlung handlung;
};

const std::vector<Befehl>& Befehlstabelle();
const std::vector<Befehlsfamilie>& Befehlsfamilien();

// The entry of the key, else nullptr.
const Befehl* Befehl_finden(const QString& schluessel);
// The entry's caption (its text number's text or its words).
QString Beschriftung(const Befehl& b);

// Carries the key out by the table: the entry's command, else a family's; Unbekannt when neither
// has it. Reports nothing (Menue_ausfuehren does).
ZIVIR1::Befehlsergebnis Befehl_verteilen(const Befehlskontext& kontext, const QString& schluessel);

// Enables the entries with a rule of the main window's menu bar by the command letters in force.
void Zustaende_setzen(ZIVIR1::Container* haupt, const QString& buchstaben);

// Installs the table's dispatcher into the main program's core (the composition root calls it):
// its commands work on that program state and opening, and on the main window shown.
void Befehle_einsetzen(Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace Sev_Menu
