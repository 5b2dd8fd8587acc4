/*
 * Reads and writes settings by file name, section and key. The functions that take a file name
 * first turn away a blank one, then resolve the name against the program folder and leave the file
 * work to the ini layer. lesen and schreiben are the same calls bound to programm.ini. For many
 * keys, ini_inhalt fetches the content once and ini_wert picks values from it.
 */
#include "ini.h"

#include "dateienmodul.h"
#include "programm.h"

#include "ini/ini.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

namespace INI {

QString ini_lesen(const QString& datei, const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    if (datei.trimmed().isEmpty())
        return vorgabe;
    const QString ordner = Dateienmodul::Programmordner();
    // The path search is passed as a callback, so readNamed decides when it runs. The name in
    // front carries the program folder too, which keeps equal file names under different folders
    // apart.
    return ini::readNamed(
        ordner + u'\n' + datei, [&] { return sys::PathResolver(ordner).resolve(datei); }, abschnitt, schluessel, vorgabe);
}

void ini_schreiben(const QString& datei, const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    if (datei.trimmed().isEmpty())
        return;
    ini::write(sys::PathResolver(Dateienmodul::Programmordner()).resolve(datei), abschnitt, schluessel, wert);
}

qint64 neue_markieren(const QString& programmIni)
{
    // The test is against 0, not 1, so a stored "5" also gives 1.
    return textzahl::val(
               ini_lesen(programmIni, QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))) != 0
               ? 1
               : 0;
}

QString lesen(const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    return ini_lesen(Programm::programmIni(), abschnitt, schluessel, vorgabe);
}

void schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    ini_schreiben(Programm::programmIni(), abschnitt, schluessel, wert);
}

bool ini_aendern(const QString& datei, const std::function<void(ini::IniFile&)>& aenderung)
{
    // With a blank name the change function is not called at all.
    if (datei.trimmed().isEmpty())
        return false;
    return ini::update(sys::PathResolver(Dateienmodul::Programmordner()).resolve(datei), aenderung);
}

ini::IniFile ini_inhalt(const QString& datei)
{
    if (datei.trimmed().isEmpty())
        return ini::IniFile();
    return ini::content(sys::PathResolver(Dateienmodul::Programmordner()).resolve(datei));
}

QString ini_wert(const ini::IniFile& inhalt, const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    return inhalt.value(abschnitt, schluessel).value_or(vorgabe);
}

}  // namespace INI
