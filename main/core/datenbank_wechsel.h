// Creating, opening and switching family databases, and saving and closing the windows before.
#pragma once

#include <QString>

namespace Datenbankmodul {

// Saves and closes every window inside the main window but the one of the given name. False when
// a window may not be left (its user chose to stay): then every window stays open.
bool Fenster_speichern_schliessen(const QString& behalten);

// The menu command "D_Da": a new database from the template, may replace an existing file after
// two confirmations.
void Datenbank_anlegen_Dialog();

}  // namespace Datenbankmodul

namespace ZIVIR1 {

// Opens folder/file as the current database (with the fall-backs of the opening), records it in
// the recent list and refreshes the main window. Errors are reported. True when that file is open.
bool Datenbank_umschalten(const QString& ordner, const QString& datei);
bool Datenbank_umschalten(const QString& pfad);

// Copies the template KD.MDB to the path; false (with the reason reported) when that fails.
bool Vorlage_kopieren(const QString& ziel);

}  // namespace ZIVIR1
