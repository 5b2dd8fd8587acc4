// File and system routines that every program of the suite links.
//
// Paths: every routine accepts "\" and "/" as separators and returns paths with "/". Where a
// routine gives "a folder with a trailing backslash", the folder text ends in "/". Drive letters
// and the case of names are resolved through sys::PathResolver inside the program folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Dateienmodul {

// The program folder: Programm::zustand().programmordner, else sys::programFolder().
QString Programmordner();

// The sources of Datei_suchen; tests replace them. Its question (OK/Cancel, warning icon, Cancel
// the default) and the message of Datei_oeffnen_mit go through the user-interaction interface.
struct Umgebung {
    // The folders searched when the user agrees to search every drive.
    std::function<QStringList()> laufwerke;
};
// Null members go back to the standard: the roots of sys::mountedVolumes().
void setUmgebung(const Umgebung& u);
Umgebung& umgebung();

// The path of an existing file or "": the path itself; else its file name in the folder tree of
// its own folder, of the fallback folder and of the program folder (a folder that stands for the
// whole system, "/", is left to the drive search); else, unless quiet is not 0 or
// [Ansicht] Fehlende_Bilder_melden of programm.ini is 0, the user is asked (text 1700 and the full
// path looked for) once, and after OK every drive is searched.
QString Datei_suchen(const QString& pfad, const QString& ausweichordner, int ruhig = 0);

// The first file named name (without regard to case) in the folder tree below root; "" else.
QString Datei_im_Baum_suchen(const QString& wurzel, const QString& name);

// The folder part of a path with a trailing "/": the text is trimmed, doubled separators
// collapse, an empty text gives the program folder; when the text contains a "." anywhere, the
// part after its last separator is cut off (so a plain folder without "." stays whole), unless the
// text names an existing folder (folders such as ~/.local/share/kindrel/Bilder stay whole).
QString Verzeichnis_von_Pfad(const QString& pfad);

// ".", "\", "/", "?" and "*" become blanks; the text is trimmed. Changes the argument and returns it.
QString Dateiname_bereinigen(QString& text);

// The first CD/DVD volume's folder with a trailing "/"; without one the root of the program
// folder's volume ("/").
QString CD_Laufwerk();

// There are no system or Windows folders here: both give "".
QString Systemverzeichnis();
QString Windowsverzeichnis();

// Paths have no short form here: the path itself.
QString kurzer_Pfad(const QString& pfad);

// True when the screen has 96 logical dots per inch (also without a screen).
bool kleine_Schriften();

// Icons are not counted in program files here: 0.
int Iconanzahl(const QString& datei);

// Name of the system, type 18, service pack "unbekannt". The type is kept for Betriebssystemtyp().
bool Betriebssystem_ermitteln(QString& name, int& typ, QString& servicepack);
int Betriebssystemtyp();

struct Dateiversionsdaten {
    QString dateiname;  // the part after the last separator
    QString art;        // kind text
    QString version;    // four numbers joined by "."
    QString pfad;       // the argument
};
// A program or library carries the version its file declares; other files the kind "Unbekannt" and
// the version "0.0.0.0".
Dateiversionsdaten Dateiversion(const QString& datei);

// Opens the file with the program the desktop associates with it; when there is none, shows the
// path so that the user can open it himself. True when the desktop opened it.
bool Datei_oeffnen_mit(const QString& pfad);

// Nothing is registered on this system: true.
bool Komponente_registrieren(const QString& datei, bool registrieren);

}  // namespace Dateienmodul
