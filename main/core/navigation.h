// The navigation history: every record a record window shows becomes a step, stored in table
// Navigation of the family database; back and forward through the main toolbar.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

// Every function works on the history of the family database of the opening it is given.

// Set while the toolbar opens a step; loading a record then records no step.
bool& navigierend();

// Highest step number before the history starts again.
inline constexpr int Navigation_hoechstwert = 32000;

// Records that the window shows that record (after each load and save).
void Navigation_speichern(Datenbankmodul::Offen& offen, const QString& titel, const QString& fenster, int seite, qint64 satz,
                          qint64 untersatz);
// Removes every step of that window and record and renumbers the rest. A removed current step
// points to the nearest remaining step before it (else the first after it, else 0).
void Navigation_loeschen(Datenbankmodul::Offen& offen, const QString& fenster, qint64 satz, qint64 untersatz);
// Removes the step of that number (its record is gone) and reads the steps again; no renumbering.
void Navigation_schritt_entfernen(Datenbankmodul::Offen& offen, int schritt);
// The sub-records the steps of that window and record name, each once.
std::vector<qint64> Navigation_untersaetze(const Datenbankmodul::Offen& offen, const QString& fenster, qint64 satz);
// The drop-down entries (key "<n>S", title) of the back and forward buttons.
struct Navigationsmenues {
    std::vector<std::pair<QString, QString>> zurueck;
    std::vector<std::pair<QString, QString>> vor;
};
Navigationsmenues Navigationsmenues_berechnen(const Datenbankmodul::Offen& offen);
// Rebuilds the two lists on the main toolbar and their enabled state.
void Navigationsmenues_fuellen(Datenbankmodul::Offen& offen);
// Opens step current - 1 (richtung -1) or + 1 (richtung 1), or the given step.
void Navigation_schritt(Datenbankmodul::Offen& offen, int richtung);
void Navigation_oeffnen(Datenbankmodul::Offen& offen, int schritt);
// Alt+Left / Alt+Right (shift 4 = Alt; key codes 37 and 39).
void Navigation_Tasten(int taste, int shift);
// Clears the whole history.
void Navigation_leeren(Datenbankmodul::Offen& offen);

// Version.Navigation of the open database.
int Navigation_aktuell(const Datenbankmodul::Offen& offen);
void Navigation_setzen(Datenbankmodul::Offen& offen, int schritt);
// Opens the current step again after a chart call gave no chart, unless that step is a chart
// itself (it would ask again); called outside a navigation only.
void Navigation_zurueck_ohne_diagramm(Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1
