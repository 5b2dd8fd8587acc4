// swapper: puts the files the update manager unpacked in place. Started as
// "swapper <updates folder> [<process id of the update manager>]": waits for the update manager to
// end, moves each new file of the swap list doupdate.txt (groups of three lines: new file, target
// folder with the new file's name, target) over its target keeping the target's file mode, leaves
// doupdate.txt and rueck.ini, and starts the program that rueck.ini names. Only files of the
// updates folder move, only to places inside the program folder (two levels up).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>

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
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()).startsWith(QDir::cleanPath(ordner) + u'/');
}

// Moves neu over ziel; the target's mode stays. Across file systems by a copy beside the target.
bool tauschen(const QString& neu, const QString& ziel)
{
    const QFileInfo zi(ziel);
    const bool da = zi.isFile();
    const QFileDevice::Permissions modus = da ? QFile(ziel).permissions() : QFile(neu).permissions();
    QDir().mkpath(zi.absolutePath());
    const QString beiseite = ziel + QStringLiteral(".swap");
    QFile::remove(beiseite);
    if (!QFile::rename(neu, beiseite)) {
        if (!QFile::copy(neu, beiseite))
            return false;
        QFile::remove(neu);
    }
    QFile(beiseite).setPermissions(modus);
    // rename(2) replaces the target in one step.
    if (std::rename(QFile::encodeName(beiseite).constData(), QFile::encodeName(ziel).constData()) != 0) {
        QFile::rename(beiseite, neu);
        return false;
    }
    return true;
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

    int fehler = 0;
    const QStringList liste = zeilen(updates + QStringLiteral("/doupdate.txt"));
    for (int i = 0; i + 2 < liste.size(); i += 3) {
        const QString neu = liste[i], ziel = liste[i + 1];
        if (!innerhalb(updates, neu) || !innerhalb(programm, ziel) || !QFileInfo(neu).isFile() || !tauschen(neu, ziel)) {
            std::fprintf(stderr, "swapper: %s not moved\n", qPrintable(neu));
            ++fehler;
        }
    }

    const QString zurueck = zeilen(updates + QStringLiteral("/rueck.ini")).value(0);
    if (!zurueck.isEmpty() && innerhalb(programm, zurueck))
        QProcess::startDetached(zurueck, {}, QFileInfo(zurueck).absolutePath());
    return fehler == 0 ? 0 : 1;
}
