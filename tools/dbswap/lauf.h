// The exchange run without windows: the marked rows of the ticked kinds of a source family
// database are copied into a target family database as new rows under new numbers, their links
// pointed at the copies, in one transaction on the target after a backup of it.
#pragma once

#include "base/saetze/austausch.h"

#include "db/db.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <unordered_map>

namespace Dbswap {

// The copy of the marked rows: the record layer's (base/saetze/austausch.h).
using Saetze::Austausch::Art;
using Saetze::Austausch::Artenzahl;
using Saetze::Austausch::freien_Counter_suchen;
using Saetze::Austausch::hat_markierte;
using Saetze::Austausch::Kopieroptionen;
using Saetze::Austausch::kopiert;
using Saetze::Austausch::markierte_zaehlen;
using Saetze::Austausch::Nummernkarte;
using Saetze::Austausch::Nummernsuche;
using Saetze::Austausch::tabelle;
using Saetze::Austausch::Umfang;
using Saetze::Austausch::Zeilen;
using enum Saetze::Austausch::Art;

// The copy in one transaction on the target, its installation identifier entered first (what the
// target's first opening would write). A failure rolls the target back and is thrown (db::Error).
Zeilen kopieren(db::Database& quelle, db::Database& ziel, const Kopieroptionen& o);

// The backup folder: [Verzeichnisse] Backup of programm.ini, by default the tool's own folder
// followed by "\Backup\"; resolved to a path of this system with a trailing "/".
QString backupordner(const QString& programmIni, const QString& eigenerOrdner);
// The backup of a target file: the folder, the target's file name and a "+".
QString backupdatei(const QString& ordner, const QString& zielpfad);
// Makes the backup through the engine's compact into a temporary name beside it, then puts it in
// the place of an earlier backup. The folder is created (one level) when missing. Throws db::Error;
// an earlier backup stays as it was then.
void sichern(const QString& zielpfad, const QString& backup);

struct Auftrag {
    QString zielpfad;
    QString programmIni;
    QString eigenerOrdner;       // the tool's folder (default of the backup folder)
    bool hauptprogramm = false;  // the target's layout brought up to date as the main program does
    Kopieroptionen optionen;
};

struct Ergebnis {
    // Abgelehnt: the user declined the copy when asked (the window's question), nothing ran.
    enum Stand { Fertig, Gleiche_Datei, Ziel_fehlt, Sicherung_fehlgeschlagen, Fehler, Abgelehnt };
    Stand stand = Fehler;
    QString fehler;  // the failure's text
    QString backup;  // the backup's path
    Zeilen zeilen;
};

// The whole run from the open source: refuses a target that is the source file (by canonical
// paths) or missing, backs the target up, brings its layout up to date, copies. Never throws.
Ergebnis austauschen(db::Database& quelle, const Auftrag& a);

}  // namespace Dbswap
