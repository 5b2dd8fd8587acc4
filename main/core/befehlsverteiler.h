// The main window's commands as the core sees them: the command table's dispatcher, installed by
// the composition root (main/commands holds the table), builds the menu tree, carries out a key
// and applies the command letters in force to the menu entries that need one.
#pragma once

#include <QString>

#include <functional>

namespace ZIVIR1 {

enum class Befehlsergebnis {
    Ausgefuehrt,  // the key's command ran
    Ohne_Befehl,  // the key opens a submenu or is a heading: nothing to carry out
    Abgelehnt,    // the window the command is for did not take it
    Unbekannt,    // no command has the key (or no dispatcher is installed)
    Fehler        // the command failed; it was reported
};

class Befehlsverteiler {
public:
    virtual ~Befehlsverteiler() = default;
    // Builds (or rebuilds) the menus of the main window's menu bar and the context menus.
    virtual void menue_aufbauen() = 0;
    // Carries out the command of the key.
    virtual Befehlsergebnis ausfuehren(const QString& schluessel) = 0;
    // Enables each menu entry with a command-letter rule by the letters in force (N F K M L D).
    virtual void zustaende_setzen(const QString& buchstaben) = 0;
};

// The installed dispatcher (nullptr: none; the menu bar stays empty and every key is Unbekannt).
void Befehlsverteiler_einsetzen(Befehlsverteiler* v);
Befehlsverteiler* Befehlsverteiler_aktiv();

// Through the installed dispatcher.
void Menue_aufbauen();
Befehlsergebnis Befehl_ausfuehren(const QString& schluessel);
void Befehlszustaende_setzen(const QString& buchstaben);

// The gallery window's context commands ("R_Menu_Galerie..."), installed by the gallery window:
// true when it carried the key out.
std::function<bool(const QString& schluessel)>& Galeriebefehle();

}  // namespace ZIVIR1
