#include "programm.h"

#include <QDir>
#include <QFileInfo>

namespace Programm {

Zustand& zustand()
{
    static Zustand z;
    return z;
}

QString pfad(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return QDir::cleanPath(zustand().programmordner + QLatin1Char('/') + n);
}

QString programmIni()
{
    return pfad(QStringLiteral("programm.ini"));
}
QString fensterIni()
{
    return pfad(QStringLiteral("Fenster.ini"));
}
QString entwicklungIni()
{
    return pfad(QStringLiteral("entwicklung.ini"));
}

QString ermittleProgrammordner(const QString& exeFolder, bool hauptprogramm)
{
    const QString folder = QDir::cleanPath(exeFolder);
    if (hauptprogramm)
        return folder;
    // A satellite takes the folder part of its own folder, so all programs share one programm.ini.
    return QFileInfo(folder).absolutePath();
}

}  // namespace Programm
