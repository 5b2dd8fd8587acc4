// Test helper: the locks a process holds on files (/proc/locks), by the files' inodes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>

#include <sys/stat.h>

namespace testhilfe {

// The inodes on which the process holds a POSIX lock (the engine's locks).
inline QSet<quint64> gesperrt(qint64 pid)
{
    QSet<quint64> r;
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        // "1: POSIX ADVISORY READ 4711 00:1f:57940 128 128"; a waiting one carries "->" first
        if (teile.size() < 6 || teile[1] != "POSIX" || teile[4].toLongLong() != pid)
            continue;
        r.insert(teile[5].split(':').value(2).toULongLong());
    }
    return r;
}

// The file's inode, 0 when it does not exist.
inline quint64 inode(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

}  // namespace testhilfe
