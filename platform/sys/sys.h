// System functions of the suite with their meaning on this system: file search in folder trees,
// volumes and the CD folder, opening documents, starting programs, the operating system and
// version records. Paths follow the convention of paths.h.
#pragma once

#include "paths.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sys {

// Bounds of a tree search: folders deeper than maxDepth below the root, more than maxEntries
// visited entries or more than maxMilliseconds end the search without a result.
struct TreeSearchLimits {
    int maxDepth = 24;
    int maxEntries = 400000;
    int maxMilliseconds = 15000;
};

// The first file below root (the root itself included, its files before its subfolders, subfolders
// by name without regard to case) whose name equals the file name part of name without regard to
// case; "" when there is none or the bounds are reached. Symbolic links to folders are not followed.
QString findFileInTree(const QString& root, const QString& name, const TreeSearchLimits& limits = {});

struct Volume {
    QString root;  // mount point, with a trailing "/"
    QString fsType;
    QString name;
};
// The mounted volumes that hold files (no proc, sys, dev, cgroup, tmpfs and the like), in the
// order the system lists them.
QList<Volume> mountedVolumes();

enum class DriveKind { Unknown, Fixed, CdRom, Network, RamDisk };
DriveKind driveKind(const QString& path);
// The first mounted CD or DVD (iso9660, udf) with a trailing "/"; without one the program folder
// with a trailing "/".
QString cdFolder();

// Opens a local file with the application the desktop associates with it. False when the desktop
// could not open it (the place of the old "no associated program" answer).
bool openDocument(const QString& path);
bool openUrl(const QString& url);
// Starts a program detached with an argument vector (never through a shell). The program is
// resolved inside the program folder without regard to case; a ".exe" ending is dropped when only
// the name without it exists.
bool startProgram(const QString& program, const QStringList& arguments = {}, const QString& workingFolder = {});

// Name of the operating system ("Debian GNU/Linux 12 (bookworm)"), and its type number as the
// callers know it: always 18 (the family that allows every rendering option).
QString osName();
int osType();

// The version record of a file.
struct FileVersion {
    QString name;     // the part after the last separator
    QString kind;     // "Anwendung", "Dynamic Link Library (DLL)" or "Unbekannt"
    QString version;  // four numbers joined by "."
    QString path;     // as passed
};
// A program or library file carries the version its build declared (read from the file, never run);
// every other file has the kind "Unbekannt" and the version "0.0.0.0".
FileVersion fileVersion(const QString& path);
// The suite's version as four numbers ("4.1.0.0"), the version a program declares by default.
QString buildVersion();

// Hourglass pointer for the lifetime of the object (nothing without a GUI application).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_set = false;
};

// Lowers the calling thread's share of the processor against threads of normal priority, for work
// that runs beside the start and is not needed at once. For good: a thread cannot raise it again.
void lowerThreadPriority();

// Gives the heap memory the program has freed back to the system where the allocator keeps it
// (glibc); elsewhere nothing.
void returnFreeMemory();

// Twips per pixel of the primary screen (1440 / logical dpi); 15 without a screen.
double twipsPerPixel();
// Logical dots per inch of the primary screen; 96 without a screen.
double logicalDpi();

}  // namespace sys
