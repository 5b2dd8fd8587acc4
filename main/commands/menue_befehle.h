// Commands of the dispatcher that work across windows: restoring a backup, the batch reworks of
// the data sheets and the name definitions, the style dialogs of the data sheet's small tree and
// the mark commands of the online windows.
#pragma once

#include "befehlstabelle.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace Sev_Menu {

// D_Dat_S: the chosen backup archive's database restored into the program folder and opened; the
// main window refreshed.
void Sicherung_wiederherstellen(const Befehlskontext& kontext);

// E_Ue_Datenblaetter: every person loaded into the data sheet, its names rebuilt and saved, in
// ascending record number, until Escape; text 406.
void Datenblaetter_ueberarbeiten(const Befehlskontext& kontext);
// E_Ue_Liste_Datenblaetter: the list names of every person rebuilt with the data sheet's progress.
void Listennamen_ueberarbeiten(const Befehlskontext& kontext);
// E_Ue_Namen_loeschen: the name definitions of the name window's list that no person uses are
// deleted, their children's parent cleared; text 407.
void Namen_loeschen(const Befehlskontext& kontext);

// R_Menu_Datenblatt_Linie_Ansicht / _Tafel_Ansicht: the style dialog for the data sheet's tree.
void Stildialog(const Befehlskontext& kontext, const QString& dialog);

// The condition of a list statement: from " WHERE " up to its last " ORDER BY" (the whole rest
// without one); empty when it has none. The statement is the program's own with its values bound,
// so no search text reaches it.
QString Listenfilter(const QString& sql);

// R_Menu_Internetform_Daten: by the entry's Tag "0" every person of the upload window's upper list
// chosen for the upload, "1" every choice cleared and the filter reset; the lists refreshed.
void Uploadmarken(const Befehlskontext& kontext);
// R_Menu_Internetabfrageform_Daten_Alle / _Keine: over the hit list (menu Tag "1E") every hit
// checked or not; else every uploaded person of the query window's upper list chosen for the query
// (asking to upload the others, text 4072), or every query choice cleared.
void Abfragemarken(const Befehlskontext& kontext, bool alle);

}  // namespace Sev_Menu
