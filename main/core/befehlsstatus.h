// Command states per window, the print menu from the print list and the main toolbar's clicks.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace ZIVIR1 {

// Command letters (N new, F search, K reference database, M mark, L delete, D print) and the
// record-kind code of a window; none for unknown names.
struct Befehlsstand {
    QString buchstaben;
    QString code;
};
Befehlsstand Befehle_des_Fensters(const QString& name);

// The letters in force for the active window: those of its name, without F, L, D and K when it
// shows no record, and only those whose members the window offers.
QString Befehle_in_Kraft(const QString& name);

struct Druckeintrag {
    QString titel;
    QString befehl;
};
// The entries of the print list for the record-kind code (columns 1-3 code, 5-53 caption, 56- command).
std::vector<Druckeintrag> Druckliste_lesen(const QString& datei, const QString& code);
// The print list file: program folder + text 964.
QString Druckliste_datei();

// A drop-down entry: key, caption ("-" a separator) and whether it is enabled.
struct Menueintrag {
    QString schluessel, text;
    bool aktiv = true;
};
using Menueintraege = std::vector<Menueintrag>;
Menueintraege Neumenue_eintraege(const QString& name, qint64 vater, qint64 mutter, const QString& geschlecht);
Menueintraege Loeschmenue_eintraege(const QString& name);

// Applies the command state of the window to the edit menu and the toolbar.
void Menue_einstellen(const QString& name);
void Neumenue_einrichten(const QString& name, qint64 vater, qint64 mutter, const QString& geschlecht);
void Loeschmenue_einrichten(const QString& name);

// The main toolbar's click on a button and on a drop-down entry.
void Toolbar_ButtonClick(const QString& knopf);
void Toolbar_ButtonMenuClick(const QString& knopf, const QString& eintrag);

// How often a click is tried again while the active window does not offer the member.
inline constexpr int Klick_wiederholungen = 20;

}  // namespace ZIVIR1
