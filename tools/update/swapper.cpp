// swapper: puts the files the update manager unpacked in place. Started as
// "swapper <updates folder> [<process id of the update manager>]": waits for the update manager to
// end, puts each new file of the swap list doupdate.txt (groups of three lines: new file, target
// folder with the new file's name, target) in place of its target (tausch.h: a replaced file keeps
// its target's mode, a new one the mode its archive gave it), leaves doupdate.txt and rueck.ini,
// and starts the program that rueck.ini names. A run that finds no new file waiting (a rerun after a
// finished swap) says there is nothing to do and ends with 0. Only files of the updates folder move, only to
// places inside the program folder (two levels up), never through a link that leads out of it.
// KD_SWAPPER_HALT=1 in the environment ends it between the copy and the rename of the first file
// (the tests' failure hook).
#include "tools/update/tausch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList zeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& s : z)
        if (s.endsWith(u'\r'))
            s.chop(1);
    return z;
}

bool innerhalb(const QString& ordner, const QString& pfad)
{
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()).startsWith(QDir::cleanPath(ordner) + u'/') &&
           Update::wirklich_innerhalb(ordner, pfad);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QString updates = QDir::cleanPath(QFileInfo(args[1]).absoluteFilePath());
    const QString programm = QFileInfo(QFileInfo(updates).absolutePath()).absolutePath();

    // The update manager ends at once; wait for it (at most a minute).
    if (args.size() > 2) {
        const qint64 pid = args[2].toLongLong();
        QDeadlineTimer frist(60000);
        while (pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)) && !frist.hasExpired())
            QThread::msleep(100);
    }

    int fehler = 0, wartend = 0;
    const QStringList liste = zeilen(updates + QStringLiteral("/doupdate.txt"));
    for (int i = 0; i + 2 < liste.size(); i += 3) {
        const QString neu = liste[i], ziel = liste[i + 1];
        // A file no longer waiting was put in place by an earlier run.
        if (!QFileInfo::exists(neu) && !QFileInfo(neu).isSymLink())
            continue;
        ++wartend;
        const bool halt = qEnvironmentVariableIntValue("KD_SWAPPER_HALT") == 1;
        if (!innerhalb(updates, neu) || !innerhalb(programm, ziel) || !QFileInfo(neu).isFile() ||
            !Update::tauschen(neu, ziel, [halt] {
                if (halt)
                    std::_Exit(3);
            })) {
            std::fprintf(stderr, "swapper: %s not moved\n", qPrintable(neu));
            ++fehler;
        }
    }

    if (wartend == 0)
        std::printf("swapper: nothing to do, no file of the swap list is waiting\n");

    const QString zurueck = zeilen(updates + QStringLiteral("/rueck.ini")).value(0);
    if (!zurueck.isEmpty() && innerhalb(programm, zurueck))
        QProcess::startDetached(zurueck, {}, QFileInfo(zurueck).absolutePath());
    return fehler == 0 ? 0 : 1;
}
