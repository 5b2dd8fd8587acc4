/*
 * Gives the program its view of the machine: files, volumes, desktop, other programs, screen and
 * processor share. The public functions that take a path first run it through a PathResolver on
 * the program folder, so Windows-style text reaches the file system as a real path. A tree search
 * keeps its limits and counters in one TreeSearch object for the whole recursion, so a stop at any
 * depth ends it everywhere. Volumes are judged by the name of their file system type. fileVersion
 * fills a default record first and replaces kind and version only when elfVersion finds a
 * well-formed text.
 */
#include "sys.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>

#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifndef KD_VERSION_TEXT
// Fallback that lets the file compile when the build passes no version; buildVersion then reports
// this text.
#define KD_VERSION_TEXT "0.0.0.0"
#endif

namespace sys {
namespace {

// Kernel and runtime folders hold no user files.
bool isPseudoFolder(const QString& path)
{
    // Whole paths are compared, so just these top-level folders are left out; a folder such as
    // "/home/proc" is still searched.
    return path == QLatin1String("/proc") || path == QLatin1String("/sys") || path == QLatin1String("/dev") ||
           path == QLatin1String("/run");
}

// State of one search, shared by all levels of the recursion. The timer must be started before
// search is called, since search reads it at each entry.
struct TreeSearch {
    QString name;
    TreeSearchLimits limits;
    QElapsedTimer timer;
    int visited = 0;
    bool stopped = false;

    // Finishes one folder before going down: files are compared at once, subfolders are collected
    // and visited after the loop. A match in the folder itself therefore wins over a match further
    // down.
    QString search(const QString& folder, int depth)
    {
        if (stopped)
            return QString();
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Name | QDir::IgnoreCase | QDir::DirsLast);
        QFileInfoList subfolders;
        for (const QFileInfo& e : entries) {
            // Entries are counted over the whole tree, not per folder: with maxEntries 400000 the
            // entry number 400001 sets stopped.
            if (++visited > limits.maxEntries || timer.elapsed() > limits.maxMilliseconds) {
                stopped = true;
                return QString();
            }
            if (e.isDir()) {
                // A linked folder could lead back to one of its parents and send the search round
                // in a circle.
                if (!e.isSymLink() && !isPseudoFolder(e.absoluteFilePath()))
                    subfolders.append(e);
            } else if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) {
                return e.absoluteFilePath();
            }
        }
        // Tested after the files: with maxDepth 0 the files of the root folder are still compared,
        // but no subfolder is entered.
        if (depth >= limits.maxDepth)
            return QString();
        for (const QFileInfo& sub : subfolders) {
            const QString found = search(sub.absoluteFilePath(), depth + 1);
            // After a stop further down found is empty; it is handed up at once, so no sibling
            // folder is tried.
            if (!found.isEmpty() || stopped)
                return found;
        }
        return QString();
    }
};

bool isPseudoFs(const QByteArray& fs)
{
    static const QList<QByteArray> pseudo = {
        "proc",       "sysfs",      "devtmpfs",  "devpts",          "tmpfs",       "ramfs",    "cgroup",
        "cgroup2",    "securityfs", "pstore",    "debugfs",         "tracefs",     "configfs", "fusectl",
        "mqueue",     "hugetlbfs",  "bpf",       "autofs",          "binfmt_misc", "efivarfs", "nsfs",
        "rpc_pipefs", "squashfs",   "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "overlay",  "none"};
    return pseudo.contains(fs);
}

bool isCdFs(const QByteArray& fs)
{
    return fs == "iso9660" || fs == "udf";
}

}  // namespace

QString findFileInTree(const QString& root, const QString& name, const TreeSearchLimits& limits)
{
    // A folder part in name is dropped: "bmp\Oma.jpg" searches for "Oma.jpg".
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
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        out.append({withTrailingSeparator(root), QString::fromLatin1(v.fileSystemType()), v.name()});
    }
    return out;
}

// The type is that of the file system holding the path, so a file deep inside a volume serves as
// well as its root. A valid volume of a type not named here counts as Fixed.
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
    // No disc: the program folder, which holds the pictures and films of the installation (the
    // root of its volume, "/", holds none of them).
    return withTrailingSeparator(programFolder());
}

bool openDocument(const QString& path)
{
    const QString p = PathResolver(programFolder()).resolve(path);
    if (p.isEmpty() || !QFileInfo::exists(p))
        return false;
    // fromLocalFile escapes characters such as "#" and "%", which would otherwise be read as parts
    // of a URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()));
}

bool openUrl(const QString& url)
{
    const QUrl u = QUrl::fromUserInput(url);
    return u.isValid() && QDesktopServices::openUrl(u);
}

// Tries up to three names in turn: the resolved path as written, the same without ".exe", and for
// a bare name the name itself, which QProcess looks up in the PATH. "tool.exe" can thus start an
// installed "tool", while "bin\tool.exe" fails when neither file exists. The result says that the
// process was started, not how it ended.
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
    // An empty working folder stays empty, and the new process then inherits the one of this
    // program.
    const QString wd = workingFolder.isEmpty() ? QString() : resolver.resolve(workingFolder);
    return QProcess::startDetached(exe, arguments, wd);
}

QString osName()
{
    return QSysInfo::prettyProductName();
}

int osType()
{
    return 18;
}

QString buildVersion()
{
    return QStringLiteral(KD_VERSION_TEXT);
}

namespace {

// Reads a number whose lowest byte comes first, so the loop runs from the last byte down: the
// bytes 34 12 give 0x12, then 0x1234. The cast keeps bytes from 0x80 up from being sign-extended.
// The caller must make sure that all the bytes lie inside b.
quint64 elfZahl(const QByteArray& b, qint64 at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The version text of the program file's section ".kd_version" (written by the build for every
// program), read from a 64-bit little-endian ELF file without running it; whether the file is an
// executable or a shared library. Empty when the file is no such file or carries no version.
struct ElfVersion {
    QString version;
    bool bibliothek = false;
};
// Goes from the file header to the section table, from there to the section names and then to the
// wanted section. Positions and lengths come from the file itself, so they are checked against its
// size before use.
ElfVersion elfVersion(const QString& path)
{
    ElfVersion r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const qint64 groesse = f.size();
    const QByteArray kopf = f.read(64);
    if (kopf.size() < 64 ||
        !kopf.startsWith("\x7f"
                         "ELF") ||
        kopf[4] != 2 || kopf[5] != 1)
        return r;
    const quint64 typ = elfZahl(kopf, 16, 2);
    const quint64 shoff = elfZahl(kopf, 0x28, 8), shentsize = elfZahl(kopf, 0x3a, 2), shnum = elfZahl(kopf, 0x3c, 2),
                  shstrndx = elfZahl(kopf, 0x3e, 2);
    // A section entry of a 64-bit file has 64 bytes. With at most 4096 entries and a two-byte
    // entry size the product cannot overflow, and the subtraction cannot wrap because shoff was
    // compared with the file size first.
    if ((typ != 2 && typ != 3) || shentsize < 64 || shnum == 0 || shnum > 4096 || shstrndx >= shnum || shoff > quint64(groesse) ||
        shnum * shentsize > quint64(groesse) - shoff)
        return r;
    if (!f.seek(qint64(shoff)))
        return r;
    const QByteArray tabelle = f.read(qint64(shnum * shentsize));
    if (quint64(tabelle.size()) != shnum * shentsize)
        return r;
    // Reads offset and length of section i and returns whether it lies within the file. The length
    // is compared with what remains after von, because von + laenge could wrap around.
    const auto abschnitt = [&](quint64 i, quint64& von, quint64& laenge) {
        const qint64 at = qint64(i * shentsize);
        von = elfZahl(tabelle, at + 0x18, 8);
        laenge = elfZahl(tabelle, at + 0x20, 8);
        return von <= quint64(groesse) && laenge <= quint64(groesse) - von;
    };
    quint64 namenVon = 0, namenLaenge = 0;
    if (!abschnitt(shstrndx, namenVon, namenLaenge) || namenLaenge > 1024 * 1024 || !f.seek(qint64(namenVon)))
        return r;
    const QByteArray namen = f.read(qint64(namenLaenge));
    for (quint64 i = 0; i < shnum; ++i) {
        const quint64 name = elfZahl(tabelle, qint64(i * shentsize), 4);
        quint64 von = 0, laenge = 0;
        // The name field is an offset into namen. QByteArray keeps a zero byte behind its data, so
        // strcmp ends even if the last name has none.
        if (name >= quint64(namen.size()) || std::strcmp(namen.constData() + name, ".kd_version") != 0 ||
            !abschnitt(i, von, laenge) || laenge > 64 || !f.seek(qint64(von)))
            continue;
        const QByteArray text = f.read(qint64(laenge));
        const QString v = QString::fromLatin1(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        static const QRegularExpression form(QStringLiteral("^\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}$"));
        if (form.match(v).hasMatch()) {
            r.version = v;
            // A shared object under a ".so" name is a library; other ELF files are programs.
            r.bibliothek = typ == 3 && (path.endsWith(QLatin1String(".so")) || path.contains(QLatin1String(".so.")));
        }
        // The first readable section of this name decides, even when its text has not the form of
        // a version.
        break;
    }
    return r;
}

}  // namespace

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
    const ElfVersion e = elfVersion(fi.absoluteFilePath());
    if (e.version.isEmpty())
        return v;
    v.kind = e.bibliothek ? QStringLiteral("Dynamic Link Library (DLL)") : QStringLiteral("Anwendung");
    v.version = e.version;
    return v;
}

BusyCursor::BusyCursor()
{
    // Override cursors form a stack in Qt. m_set records that this object pushed one, so the
    // destructor takes off no cursor of someone else.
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

double twipsPerPixel()
{
    // 96 dpi give 15 twips per pixel, 120 dpi give 12.
    return 1440.0 / logicalDpi();
}

void lowerThreadPriority()
{
#ifdef Q_OS_LINUX
    // A tenth of a normal thread's share when they meet; never starved by a busy machine.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

void returnFreeMemory()
{
#ifdef __GLIBC__
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#endif
}

}  // namespace sys
