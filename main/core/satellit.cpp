/*
 * Turns a program name into the path of an executable below the program folder and starts it, with
 * a message box on failure. Satellit_starten waits for the database check, has Satellit_finden
 * resolve the name and passes path and arguments to the replacement function if one is set,
 * otherwise to sys::startProgram.
 */
#include "satellit.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include <QDir>
#include <QFileInfo>

namespace ZIVIR1 {

namespace {

// Created on first use; while it is empty the real start is used.
std::function<bool(const QString&, const QStringList&)>& startfunktion()
{
    static std::function<bool(const QString&, const QStringList&)> f;
    return f;
}

// The program as the user should read it: the full path below the program folder.
QString anzeigename(const QString& programm)
{
    return QDir::toNativeSeparators(Programm::pfad(programm));
}

}  // namespace

QString Satellit_finden(const QString& programm)
{
    QString rel = programm.trimmed();
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without its leading slashes "/Internet/update" is taken as relative to the program folder.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (rel.isEmpty() || rel.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    const sys::PathResolver ordner(Programm::zustand().programmordner);
    // The name as given comes first, then its other form: "listen/Orte" before "listen/Orte.exe",
    // and "update.exe" before "update".
    QStringList namen{rel};
    if (rel.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        namen << rel.left(rel.size() - 4);
    else
        namen << rel + QStringLiteral(".exe");
    for (const QString& n : namen) {
        const QFileInfo fi(ordner.resolve(n));
        if (fi.isFile() && fi.isExecutable())
            return fi.absoluteFilePath();
    }
    return QString();
}

bool Satellit_starten(const QString& programm, const QStringList& argumente)
{
    const QString titel = Programm::zustand().titel;
    // Not on a database whose check beside the opening is still to show it sound.
    if (!Datenbankmodul::Pruefung_abwarten())
        return false;
    const QString exe = Satellit_finden(programm);
    if (exe.isEmpty()) {
        Ui::ask(Sprachemodul::Text_holen(1086) + anzeigename(programm), Ui::OK, Ui::Information, titel);
        return false;
    }
    const bool gestartet = startfunktion() ? startfunktion()(exe, argumente) : sys::startProgram(exe, argumente);
    if (!gestartet)
        Ui::ask(Sprachemodul::Text_holen(3323) + QDir::toNativeSeparators(exe), Ui::OK, Ui::Stopp, titel);
    return gestartet;
}

void Satellit_startfunktion(std::function<bool(const QString&, const QStringList&)> f)
{
    startfunktion() = std::move(f);
}

}  // namespace ZIVIR1
