/*
 * Maps Windows-style paths onto a file system that distinguishes case. Separators are unified
 * first, then a resolver picks a base folder from the drive letter, leading slash or its own root,
 * and matches each part against the names on disk. Shipped files are resolved against the program
 * folder, which a mutex guards.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace sys {
namespace {

QMutex g_mutex;
QString g_programFolder;

}  // namespace

void setProgramFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    g_programFolder = QDir::cleanPath(toSlashes(folder));
}

// The folder set earlier wins; otherwise the application's folder, or the current one while no
// application object exists. Setting an empty folder brings these defaults back.
QString programFolder()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_programFolder.isEmpty())
            return g_programFolder;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString toSlashes(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // Exactly two leading slashes mark a network path. The loop collapses them to one, so the
    // second is put back: \\srv\\a becomes //srv/a, but ///a becomes /a.
    const bool network = p.startsWith(QLatin1String("//")) && !p.startsWith(QLatin1String("///"));
    QString out;
    out.reserve(p.size());
    for (QChar c : p) {
        if (c == u'/' && out.endsWith(u'/'))
            continue;
        out.append(c);
    }
    if (network)
        out.prepend(u'/');
    return out;
}

QString withTrailingSeparator(const QString& folder)
{
    QString f = toSlashes(folder);
    if (!f.endsWith(u'/'))
        f.append(u'/');
    return f;
}

QString fileNamePart(const QString& path)
{
    const qsizetype p = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(p + 1);
}

QString findCaseInsensitive(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Sorted by name, so the same entry is chosen each time when several differ only in case.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

PathResolver::PathResolver(QString root) : m_root(QDir::cleanPath(toSlashes(root))) {}

void PathResolver::setDriveRoot(QChar letter, const QString& folder)
{
    m_drives.insert(letter.toUpper(), QDir::cleanPath(toSlashes(folder)));
}

QString PathResolver::resolve(const QString& path) const
{
    QString p = toSlashes(path.trimmed());
    QString base;
    bool confined = false;
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter() && p[0].unicode() < 128) {
        // A drive without a folder of its own maps to /. Both C:\a and C:a start at the drive's
        // base.
        base = m_drives.value(p[0].toUpper(), QStringLiteral("/"));
        p = p.mid(2);
    } else if (p.startsWith(u'/')) {
        base = QStringLiteral("/");
    } else {
        base = m_root.isEmpty() ? QStringLiteral(".") : m_root;
        // For relative paths, a leading .. stays at the root: ..\x gives x below it. Other bases
        // move up instead.
        confined = true;
    }
    const bool trailing = p.endsWith(u'/') && p.size() > 1;

    QStringList done;  // parts below base, for ".." handling
    const auto joined = [&] {
        if (done.isEmpty())
            return base;
        return base.endsWith(u'/') ? base + done.join(u'/') : base + u'/' + done.join(u'/');
    };
    QString cur = base;
    bool missing = false;
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!done.isEmpty()) {
                done.removeLast();
            } else if (!confined) {
                base = QFileInfo(base).path();
            }
            cur = joined();
            // Leaving a missing folder can lead back to an existing one, so the search on disk may
            // resume.
            missing = !QFileInfo(cur).isDir();
            continue;
        }
        QString name = part;
        // After the first part not found, the rest is kept as typed. A file yet to be created thus
        // still gets the real spelling of its existing folders.
        if (!missing) {
            const QString found = findCaseInsensitive(cur, part);
            if (found.isEmpty())
                missing = true;
            else
                name = QFileInfo(found).fileName();
        }
        done.append(name);
        cur = joined();
    }
    if (trailing && !cur.endsWith(u'/'))
        cur.append(u'/');
    return cur;
}

QString shippedFile(const QString& relativePath)
{
    return PathResolver(programFolder()).resolve(relativePath);
}

}  // namespace sys
