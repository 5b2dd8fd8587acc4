// The settings files of the suite (programm.ini, Fenster.ini, entwicklung.ini and the programs'
// own files). Paths may be written with "\" as the code builds them; the file is found without
// regard to case. See platform/ini/ini.h for the reading and writing rules.
#pragma once

#include <QString>

namespace INI {

// The stored value (at most 255 characters, blanks around it dropped), else the default.
QString ini_lesen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe);
// Writes one key; file, section and key are created when missing. Failures are silent.
void ini_schreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                   const QString& wert);

// The same on programm.ini of the program folder.
QString lesen(const QString& abschnitt, const QString& schluessel, const QString& vorgabe);
void schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert);

}  // namespace INI
