/*
 * Counts the open connections per database file and tells whether a path leads to one of these
 * files or its companions, so that pictures are not read from them. One mutex guards the table for
 * all callers.
 */
#include "gehalten.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

namespace sys {

namespace {

struct Gehaltene {
    QMutex sperre;
    QHash<QString, int> pfade;  // the files held, each with the number of its connections
};

// Never destroyed: connections held in other static objects close after it would be.
Gehaltene& gehaltene()
{
    static Gehaltene* const g = new Gehaltene;
    return *g;
}

bool datei(const QString& pfad, struct stat& st)
{
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0;
}

}  // namespace

void haltenBeginnen(const QString& pfad)
{
    Gehaltene& g = gehaltene();
    const QMutexLocker l(&g.sperre);
    // A new entry starts at 0, so the first connection makes it 1; each begin needs its own end.
    ++g.pfade[pfad];
}

void haltenBeenden(const QString& pfad)
{
    Gehaltene& g = gehaltene();
    const QMutexLocker l(&g.sperre);
    const auto it = g.pfade.find(pfad);
    if (it != g.pfade.end() && --it.value() <= 0)
        g.pfade.erase(it);
}

bool gehalten(const QString& pfad)
{
    Gehaltene& g = gehaltene();
    const QMutexLocker l(&g.sperre);
    // A path that cannot be examined, such as a missing file, counts as not held.
    struct stat gesucht {};
    if (g.pfade.isEmpty() || pfad.isEmpty() || !datei(pfad, gesucht))
        return false;
    for (auto it = g.pfade.cbegin(); it != g.pfade.cend(); ++it)
        for (const char* endung : {"", "-wal", "-shm", "-journal"}) {
            struct stat st {};
            // Comparing device and inode also recognises links and other spellings; companions
            // that do not exist are passed over.
            if (datei(it.key() + QLatin1String(endung), st) && st.st_dev == gesucht.st_dev && st.st_ino == gesucht.st_ino)
                return true;
        }
    return false;
}

QImage bildLesen(const QString& pfad, bool ausrichten)
{
    if (gehalten(pfad))
        return QImage();
    QImageReader r(pfad);
    r.setAutoTransform(ausrichten);
    return r.read();
}

}  // namespace sys
