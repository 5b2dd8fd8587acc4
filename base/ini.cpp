#include "ini.h"

#include "dateienmodul.h"

#include "ini/ini.h"
#include "sys/paths.h"

namespace INI {

QString ini_lesen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe)
{
    if (datei.trimmed().isEmpty())
        return vorgabe;
    return ini::read(sys::PathResolver(Dateienmodul::Programmordner()).resolve(datei), abschnitt, schluessel, vorgabe);
}

void ini_schreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                   const QString& wert)
{
    if (datei.trimmed().isEmpty())
        return;
    ini::write(sys::PathResolver(Dateienmodul::Programmordner()).resolve(datei), abschnitt, schluessel, wert);
}

}  // namespace INI
