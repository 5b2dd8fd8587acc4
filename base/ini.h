// The settings files of the suite (programm.ini, Fenster.ini, entwicklung.ini and the programs'
// own files). Paths may be written with "\" as the code builds them; the file is found without
// regard to case. See platform/ini/ini.h for the reading and writing rules.
#pragma once

#include "ini/ini.h"

#include <QString>

#include <functional>

namespace INI {

// The stored value (at most 255 characters, blanks around it dropped), else the default.
QString ini_lesen(const QString& datei, const QString& abschnitt, const QString& schluessel, const QString& vorgabe);
// Writes one key; file, section and key are created when missing. Failures are silent.
void ini_schreiben(const QString& datei, const QString& abschnitt, const QString& schluessel, const QString& wert);
// Reads and changes the file in one write under its lock: several keys written at once give the
// file the content their writes one by one would give it. False when it could not be written.
bool ini_aendern(const QString& datei, const std::function<void(ini::IniFile&)>& aenderung);
// The file's content, read once (empty for a missing file), for reading many keys with ini_wert.
ini::IniFile ini_inhalt(const QString& datei);
// The value a read of the key in that content gives, else the default.
QString ini_wert(const ini::IniFile& inhalt, const QString& abschnitt, const QString& schluessel, const QString& vorgabe);

// The mark (marker) a new record gets: [Ansicht] NeueMarkieren of that programm.ini (default "1"),
// 1 for a number other than 0, else 0.
qint64 neue_markieren(const QString& programmIni);

// The same on programm.ini of the program folder.
QString lesen(const QString& abschnitt, const QString& schluessel, const QString& vorgabe);
void schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert);

}  // namespace INI
