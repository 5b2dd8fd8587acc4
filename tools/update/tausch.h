// The swap of one file, shared by the swap program and the update manager's finishing run: the new
// file is copied beside the target as "<target>.swap", given its mode, and renamed over the target
// in one step; only then does the new file leave the updates folder. Killed at any moment, the
// target is either the old or the new file, and the new file is still there for a rerun.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace Update {

// Whether the path lies inside the folder, also once every link on the way is followed: the deepest
// existing folder of the path lies in the folder's real place, and the path itself is no link.
inline bool wirklich_innerhalb(const QString& ordner, const QString& pfad)
{
    const QString echt = QFileInfo(ordner).canonicalFilePath();
    if (echt.isEmpty() || QFileInfo(pfad).isSymLink())
        return false;
    QString da = QFileInfo(pfad).absolutePath();
    while (!QFileInfo::exists(da) && QFileInfo(da).absolutePath() != da)
        da = QFileInfo(da).absolutePath();
    return (QFileInfo(da).canonicalFilePath() + u'/').startsWith(echt + u'/');
}

// The file beside the target that a swap writes first.
inline QString tauschdatei(const QString& ziel)
{
    return ziel + QStringLiteral(".swap");
}

// The mode a new file takes: a replaced target keeps its own; a new one the read and write bits of
// a new file and the execute bits its archive gave it, never a set-id or sticky bit.
inline QFileDevice::Permissions tauschmodus(const QString& neu, const QString& ziel)
{
    if (QFileInfo(ziel).isFile())
        return QFile(ziel).permissions();
    return QFile(neu).permissions();
}

// Renames the swap file over the target; false when it fails.
inline bool tausch_einsetzen(const QString& ziel)
{
    // rename(2) replaces the target in one step.
    return std::rename(QFile::encodeName(tauschdatei(ziel)).constData(), QFile::encodeName(ziel).constData()) == 0;
}

// Puts neu in place of ziel (see above). zwischen runs between the copy and the rename (a test's
// failure hook). False when a step failed; the target is then as it was.
inline bool tauschen(const QString& neu, const QString& ziel, const std::function<void()>& zwischen = {})
{
    const QString beiseite = tauschdatei(ziel);
    const QFileDevice::Permissions modus = tauschmodus(neu, ziel);
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    QFile::remove(beiseite);
    if (!QFile::copy(neu, beiseite))
        return false;
    {
        QFile f(beiseite);
        if (!f.setPermissions(modus) || !f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) {
            f.close();
            QFile::remove(beiseite);
            return false;
        }
    }
    if (zwischen)
        zwischen();
    if (!tausch_einsetzen(ziel)) {
        QFile::remove(beiseite);
        return false;
    }
    QFile::remove(neu);
    return true;
}

}  // namespace Update
