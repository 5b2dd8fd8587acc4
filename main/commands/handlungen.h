// The commands the command table names (each returns whether it was carried out).
#pragma once

#include "befehlstabelle.h"

#include <QString>

namespace Sev_Menu::Handlungen {

// Opens the record window of the key's kind (D_De_P ...) with a new record.
bool neuer_Datensatz(const Befehlskontext& kontext, const QString& k);
bool Datenbank_anlegen(const Befehlskontext& kontext, const QString&);
bool Datenbank_oeffnen(const Befehlskontext& kontext, const QString&);
// Marks (D_Dat_Ma) or unmarks (D_Dat_Ml) every record after the question.
bool markieren(const Befehlskontext& kontext, const QString& k);
bool Navigation_leeren(const Befehlskontext& kontext, const QString&);
// Opens a window by name.
bool Fenster(const char* name);
// D_DB_0 ... D_DB_3: the recent database of the slot.
bool letzte_Datenbank(const Befehlskontext& kontext, const QString& k);
bool beenden(const Befehlskontext& kontext, const QString&);

bool neu(const Befehlskontext& kontext, const QString&);
bool suchen(const Befehlskontext& kontext, const QString&);
bool Satzmarker(const Befehlskontext& kontext, const QString&);
// B_D_<n>: the print list's entry; B_D_aF: the window as a hard copy.
bool drucken(const Befehlskontext& kontext, const QString& k);
bool Hardcopy(const Befehlskontext& kontext, const QString&);
bool loeschen(const Befehlskontext& kontext, const QString&);

bool Kurzhilfe(const Befehlskontext& kontext, const QString& k);
bool Musik(const Befehlskontext& kontext, const QString& k);
bool Kekule(const Befehlskontext& kontext, const QString&);
// E_S_<n>: the language of the entry.
bool Sprache(const Befehlskontext& kontext, const QString& k);

// I_<n>: the link of the entry; a named page ("Homepage", "Support").
bool Link(const Befehlskontext& kontext, const QString& k);
bool Webseite(const char* ziel);
bool Supportmail(const Befehlskontext& kontext, const QString&);
bool Updatemanager(const Befehlskontext& kontext, const QString&);
bool Versionsabfrage(const Befehlskontext& kontext, const QString&);

// The life-course entries of the data sheet and the events window.
bool Lebenslauf(const Befehlskontext& kontext, const QString& k);
// R_Menu_Namen_<n>, R_Menu_Namen_Fonts_<n>: the names box's kinds and their fonts.
bool Namen(const Befehlskontext& kontext, const QString& k);
// The gallery's and the chart's context commands, carried out by their windows.
bool Galerie(const Befehlskontext& kontext, const QString& k);
bool Stammbaum(const Befehlskontext& kontext, const QString& k);

}  // namespace Sev_Menu::Handlungen
