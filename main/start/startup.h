// The start-up of the main program.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ZIVIR1 {

// The database chosen at start: command line (quotes removed) or [KD-Files] "0". A command line
// that names a folder (text 1033), no file (225) or a file of another ending (4081) is not taken:
// meldung says why, with the path, and the last database is chosen.
struct Startdatenbank {
    QString ordner;
    QString datei;
    QString meldung;
};
Startdatenbank Startdatenbank_waehlen(const QStringList& argumente);

// The missing shipped files of texts 953..999 (up to "**ENDE**"); a name also counts as present
// with its last three characters replaced by "gif".
QStringList Fehlende_Dateien();

// Runs every start step and shows the main window. Returns 0 when the program is to run its
// event loop, else the exit code (no language database, missing shipped files).
int Main(const QStringList& argumente);
// The backup this start runs beside the program (null when none was started).
class Hintergrundsicherung;
Hintergrundsicherung* Startsicherung();
// Gives up a backup still packing, closes and destroys the main window made by Main (end of run,
// tests).
void Beenden();

}  // namespace ZIVIR1
