// Test helper: the locks a process holds on files (/proc/locks), by the files' inodes.
#pragma once

#include <QByteArray>
#include <QDir>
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
    const auto zeilen = [&](const QByteArray& text) {
        for (QByteArray zeile : text.split('\n')) {
            if (zeile.startsWith("lock:"))
                zeile = zeile.mid(5);
            const QList<QByteArray> teile = zeile.simplified().split(' ');
            // "1: POSIX ADVISORY READ 4711 00:1f:57940 128 128"; a waiting one carries "->" first
            if (teile.size() < 6 || teile[1] != "POSIX" || teile[4].toLongLong() != pid)
                continue;
            r.insert(teile[5].split(':').value(2).toULongLong());
        }
    };
    // The locks on the files the process has open, each descriptor's list read whole: /proc/locks
    // is read in pieces, and entries other processes take or give up meanwhile shift the rest.
    const QDir fdinfo(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    for (const QString& fd : fdinfo.entryList(QDir::Files)) {
        QFile f(fdinfo.filePath(fd));
        if (f.open(QIODevice::ReadOnly))
            zeilen(f.readAll());
    }
    QFile f(QStringLiteral("/proc/locks"));
    if (f.open(QIODevice::ReadOnly))
        zeilen(f.readAll());
    return r;
}

// The file's inode, 0 when it does not exist.
inline quint64 inode(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

}  // namespace testhilfe
