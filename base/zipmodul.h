// Packing the family database into a ZIP archive and unpacking archives (backups and their
// restore), with the error messages of each mode (critical icon, through benutzer.h).
#pragma once

#include <QString>

#include <functional>

namespace ZIPModul {

// Returned for a mode the routine does not know (nothing is done).
constexpr int kUnbekannterModus = -100;

// Modes:
// "backzip"   source = the file to pack, target = the archive. The archive is written anew into a
//             temporary file and replaces an earlier archive of that path only when it is complete.
//             -2: text 8704 (an earlier archive of the path stays); 0 (no such file): text 8705.
// "backunzip" source = the archive, target = the folder; extracts the files matching "*.KD",
//             overwriting. -1 (no archive): 8705; -2: 8702 with an empty title; 0: 8701.
// "unzip"     the same for every file. -1: 8706 with an empty title; -2: 8702; 0: 8703.
// Both unpacking modes refuse an archive before anything is written when its entries overlap
// (zipkit::OverlappingEntries, text 8707) or when it would expand beyond the free disk space
// (zipkit::TooLarge, text 8708).
// Any other mode does nothing. Paths may be written with "\".
void Zip_ausfuehren(const QString& quelle, const QString& ziel, const QString& modus);

// The same, giving the result of the packing or unpacking (the number of files, 0, -1, -2) or
// kUnbekannterModus.
int Zip_ausfuehren_ergebnis(const QString& quelle, const QString& ziel, const QString& modus);

// The message of mode "backzip" for a packing result (-2: 8704, 0: 8705, else none), for packing
// done elsewhere.
void Packergebnis_melden(int ergebnis);

// The backup folder from [Verzeichnisse] Backup (default <program folder>\Backup\), resolved to a
// path of this system, with a trailing "/".
QString Backupordner();

// What the restore of a backup needs of the windows. Empty members are passed over, except where
// a default is named.
struct Wiederherstellung {
    // Saves and closes every record window.
    std::function<void()> fenster_schliessen;
    // The file-open dialog (filter, initial file name); "" when cancelled.
    std::function<QString(const QString& filter, const QString& startname)> datei_waehlen;
    // Asks a question by text number (4080: OK/Cancel, warning icon, Cancel preset; 1021: Yes/No,
    // critical icon, No preset); true when the user agrees. Empty: refused.
    std::function<bool(int nummer)> fragen;
    // Shows the closing note by text number (4079, question icon, OK).
    std::function<void(int nummer)> hinweis;
    // Closes the open databases before the file is moved. Default: the family database with its
    // companions and any database open on the file to be replaced (the texts stay readable).
    std::function<void()> datenbanken_schliessen;
    // Opens folder/file as the current database and refreshes the program. Default: the opening
    // (Datenbankmodul::Datenbank_oeffnen_intern), the recent list and the list-name check.
    std::function<void(const QString& ordner, const QString& datei)> oeffnen;
    // After the opening: the main window's refresh, recent-database menu, anniversaries.
    std::function<void()> nach_oeffnen;
};

// Removes the restore folder that a restore ended before its end left in the backup folder
// (kept while another program's restore runs). Run at start.
void Wiederherstellungsreste_entfernen();

// Restores a backup (file menu): the chosen archive's family database is unpacked into the
// restore folder (emptied first) and moved into the program folder, where it replaces a file of
// that name by a rename under that file's lock after the user has agreed twice (across file systems
// a copy written beside it first); it then becomes the current database.
// The restore folder is removed in every case. When the databases were closed and the move
// failed, the database that was current before is opened again. A chosen file that is no ".zip",
// a restore folder that cannot be made, a refused replacement and a failed move are reported
// (texts 31000 to 31003; the archive's own faults by Zip_ausfuehren); a database that another
// program holds open is not replaced (text 31010). Returns the path of the
// restored database, "" when nothing was restored.
QString Sicherung_zurueckspielen(const Wiederherstellung& w);

}  // namespace ZIPModul
