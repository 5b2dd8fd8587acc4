#include "sys.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

#ifndef KD_VERSION_TEXT
#define KD_VERSION_TEXT "0.0.0.0"
#endif

namespace sys {
namespace {

// Kernel and runtime folders hold no user files.
bool isPseudoFolder(const QString& path)
{
    return path == QLatin1String("/proc") || path == QLatin1String("/sys") || path == QLatin1String("/dev")
        || path == QLatin1String("/run");
}

struct TreeSearch {
    QString name;
    TreeSearchLimits limits;
    QElapsedTimer timer;
    int visited = 0;
    bool stopped = false;

    QString search(const QString& folder, int depth)
    {
        if (stopped)
            return QString();
        const QDir dir(folder);
        const QFileInfoList entries = dir.entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDir::Name | QDir::IgnoreCase | QDir::DirsLast);
        QFileInfoList subfolders;
        for (const QFileInfo& e : entries) {
            if (++visited > limits.maxEntries || timer.elapsed() > limits.maxMilliseconds) {
                stopped = true;
                return QString();
            }
            if (e.isDir()) {
                if (!e.isSymLink() && !isPseudoFolder(e.absoluteFilePath()))
                    subfolders.append(e);
            } else if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) {
                return e.absoluteFilePath();
            }
        }
        if (depth >= limits.maxDepth)
            return QString();
        for (const QFileInfo& sub : subfolders) {
            const QString found = search(sub.absoluteFilePath(), depth + 1);
            if (!found.isEmpty() || stopped)
                return found;
        }
        return QString();
    }
};

bool isPseudoFs(const QByteArray& fs)
{
    static const QList<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2", "securityfs",
        "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf",
        "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "squashfs", "selinuxfs",
        "fuse.gvfsd-fuse", "fuse.portal", "overlay", "none"};
    return pseudo.contains(fs);
}

bool isCdFs(const QByteArray& fs) { return fs == "iso9660" || fs == "udf"; }

}  // namespace

QString findFileInTree(const QString& root, const QString& name, const TreeSearchLimits& limits)
{
    const QString file = fileNamePart(name);
    const QString folder = PathResolver(programFolder()).resolve(root);
    if (file.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    TreeSearch s{file, limits, {}, 0, false};
    s.timer.start();
    return s.search(folder, 0);
}

QList<Volume> mountedVolumes()
{
    QList<Volume> out;
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : volumes) {
        if (!v.isValid() || !v.isReady())
            continue;
        // The root file system of a container is an overlay: keep it.
        if (isPseudoFs(v.fileSystemType()) && v.rootPath() != QLatin1String("/"))
            continue;
        const QString root = v.rootPath();
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys"))
            || root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        out.append({withTrailingSeparator(root), QString::fromLatin1(v.fileSystemType()), v.name()});
    }
    return out;
}

DriveKind driveKind(const QString& path)
{
    const QStorageInfo v(PathResolver(programFolder()).resolve(path));
    if (!v.isValid())
        return DriveKind::Unknown;
    const QByteArray fs = v.fileSystemType();
    if (isCdFs(fs))
        return DriveKind::CdRom;
    if (fs == "nfs" || fs == "nfs4" || fs == "cifs" || fs == "smb3" || fs == "fuse.sshfs")
        return DriveKind::Network;
    if (fs == "tmpfs" || fs == "ramfs")
        return DriveKind::RamDisk;
    return DriveKind::Fixed;
}

QString cdFolder()
{
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : volumes)
        if (v.isValid() && isCdFs(v.fileSystemType()))
            return withTrailingSeparator(v.rootPath());
    const QStorageInfo own(programFolder());
    return withTrailingSeparator(own.isValid() ? own.rootPath() : QStringLiteral("/"));
}

bool openDocument(const QString& path)
{
    const QString p = PathResolver(programFolder()).resolve(path);
    if (p.isEmpty() || !QFileInfo::exists(p))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
}

bool openUrl(const QString& url)
{
    const QUrl u = QUrl::fromUserInput(url);
    return u.isValid() && QDesktopServices::openUrl(u);
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.trimmed().isEmpty())
        return false;
    const PathResolver resolver(programFolder());
    const bool bareName = !program.contains(u'/') && !program.contains(u'\\');
    QString exe = resolver.resolve(program);
    if (!QFileInfo(exe).isFile() && program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString without = resolver.resolve(program.left(program.size() - 4));
        if (QFileInfo(without).isFile())
            exe = without;
    }
    if (!QFileInfo(exe).isFile()) {
        if (!bareName)
            return false;
        exe = program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? program.left(program.size() - 4) : program;
    }
    const QString wd = workingFolder.isEmpty() ? QString() : resolver.resolve(workingFolder);
    return QProcess::startDetached(exe, arguments, wd);
}

QString osName() { return QSysInfo::prettyProductName(); }

int osType() { return 18; }

QString buildVersion() { return QStringLiteral(KD_VERSION_TEXT); }

FileVersion fileVersion(const QString& path)
{
    FileVersion v;
    v.path = path;
    v.name = fileNamePart(path);
    v.kind = QStringLiteral("Unbekannt");
    v.version = QStringLiteral("0.0.0.0");
    const QFileInfo fi(PathResolver(programFolder()).resolve(path));
    if (!fi.isFile())
        return v;
    const QString folder = QDir(programFolder()).absolutePath() + u'/';
    if (!fi.absoluteFilePath().startsWith(folder))
        return v;
    const QString suffix = fi.suffix().toLower();
    if (suffix == QLatin1String("so") || fi.fileName().contains(QLatin1String(".so."))) {
        v.kind = QStringLiteral("Dynamic Link Library (DLL)");
        v.version = buildVersion();
    } else if (fi.isExecutable() && suffix.isEmpty()) {
        v.kind = QStringLiteral("Anwendung");
        v.version = buildVersion();
    }
    return v;
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_set && QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

double logicalDpi()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 96.0;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
}

double twipsPerPixel() { return 1440.0 / logicalDpi(); }

void lowerThreadPriority()
{
#ifdef Q_OS_LINUX
    // A tenth of a normal thread's share when they meet; never starved by a busy machine.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace sys
