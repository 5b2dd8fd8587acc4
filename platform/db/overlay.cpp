// The file layer of Overlay: the main file of a registered name read from the disk, its writes
// kept in blocks in memory; every other file goes to the engine's default layer.
#include "overlay.h"

#include "internal.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace db::detail {

namespace {

// Blocks of the smallest page size: every write of the engine covers whole ones.
constexpr qint64 kOverlayBlock = 512;

}  // namespace

// What one overlay knows of its file. The Overlay owns it; the registry and each OverlayFile
// opened under its name only point to it, so the Overlay has to outlive every connection opened
// through it. `size` is the length the engine sees; `disk` starts equal to it and can only shrink,
// so bytes cut off by a truncate read as zeros when the file grows again, not as the old disk
// content.
struct Overlay::State {
    std::string name, path;
    qint64 size = 0;
    qint64 disk = 0;                                            // the bytes from the start that still read from the disk
    std::map<qint64, std::array<char, kOverlayBlock>> written;  // by block number
};

namespace {

std::mutex& overlayMutex()
{
    static std::mutex m;
    return m;
}

// Registered names to the states behind them, not owned. Entries come and go with the Overlay
// objects; access goes through overlayMutex().
std::map<std::string, Overlay::State*>& overlays()
{
    static std::map<std::string, Overlay::State*> m;
    return m;
}

sqlite3_vfs* overlayBase()
{
    return sqlite3_vfs_find(nullptr);
}

// The engine allocates it with szOsFile bytes; `real` is a separate block from calloc, sized for
// the default layer, and is freed by overlayClose or by a failed open.
struct OverlayFile {
    sqlite3_file file;  // first: the engine sees this
    sqlite3_file* real;
    Overlay::State* state;
};

// Valid only for files that overlayOpen set up for a registered name; files passed on to the
// default layer carry that layer's own structure and methods.
OverlayFile* of(sqlite3_file* f)
{
    return reinterpret_cast<OverlayFile*>(f);
}

// `n` bytes at `at` as the file reads now: from the disk, then what was written over it; zeros
// beyond the end. False when the disk cannot be read.
bool overlayRead(OverlayFile* f, char* to, qint64 n, qint64 at)
{
    // The part of the request the disk still supplies. With size 4096, disk 1024, at 512 and n
    // 1024 it is 512 bytes; the other 512 stay zero unless a written block covers them.
    const qint64 innen = std::clamp<qint64>(std::min(f->state->size, f->state->disk) - at, 0, n);
    std::memset(to, 0, size_t(n));
    if (innen > 0) {
        const int rc = f->real->pMethods->xRead(f->real, to, int(innen), at);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return false;
    }
    const auto& w = f->state->written;
    // Begins at the block containing `at`. For at 1000 and n 100, block 1 gives bytes 1000 to 1023
    // (24 bytes from its offset 488) and block 2 gives 1024 to 1099, placed at to + 24.
    for (auto it = w.lower_bound(at / kOverlayBlock); it != w.end() && it->first * kOverlayBlock < at + n; ++it) {
        const qint64 von = std::max(at, it->first * kOverlayBlock), bis = std::min(at + n, (it->first + 1) * kOverlayBlock);
        std::memcpy(to + (von - at), it->second.data() + (von - it->first * kOverlayBlock), size_t(bis - von));
    }
    return true;
}

// Frees only the disk file's handle. The written blocks stay in the state, so another open of the
// same name sees them while the Overlay lives.
int overlayClose(sqlite3_file* f)
{
    if (of(f)->real) {
        if (of(f)->real->pMethods)
            of(f)->real->pMethods->xClose(of(f)->real);
        std::free(of(f)->real);
        of(f)->real = nullptr;
    }
    return SQLITE_OK;
}

int overlayXRead(sqlite3_file* f, void* to, int n, sqlite3_int64 at)
{
    if (!overlayRead(of(f), static_cast<char*>(to), n, at))
        return SQLITE_IOERR_READ;
    // The engine expects the missing part of a short read to be zeroed; overlayRead has cleared
    // the buffer already.
    return at + n > of(f)->state->size ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int overlayWrite(sqlite3_file* f, const void* from, int n, sqlite3_int64 at)
{
    auto& w = of(f)->state->written;
    const auto* p = static_cast<const char*>(from);
    for (qint64 b = at / kOverlayBlock; b * kOverlayBlock < at + n; ++b) {
        auto it = w.find(b);
        // A block written for the first time is filled with its present content, since a write may
        // cover only part of it: the constructor changes two bytes of block 0 and the other 510
        // must survive.
        if (it == w.end()) {
            std::array<char, kOverlayBlock> block;
            if (!overlayRead(of(f), block.data(), kOverlayBlock, b * kOverlayBlock))
                return SQLITE_IOERR_WRITE;
            it = w.emplace(b, block).first;
        }
        const qint64 von = std::max<qint64>(at, b * kOverlayBlock), bis = std::min<qint64>(at + n, (b + 1) * kOverlayBlock);
        std::memcpy(it->second.data() + (von - b * kOverlayBlock), p + (von - at), size_t(bis - von));
    }
    // Raised only after the copying, so overlayRead above still works with the old end and fills
    // new blocks with zeros beyond it.
    of(f)->state->size = std::max<qint64>(of(f)->state->size, at + n);
    return SQLITE_OK;
}

int overlayTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    auto& w = of(f)->state->written;
    // Drops the blocks lying wholly beyond the new end, rounding up: size 1000 erases from block 2
    // and keeps block 1.
    w.erase(w.lower_bound((size + kOverlayBlock - 1) / kOverlayBlock), w.end());
    // The kept last block loses its tail (for size 1000, the 24 bytes from offset 488), or old
    // bytes would reappear when the file grows. If that block is not held, the lowered `disk` has
    // the same effect.
    if (size % kOverlayBlock != 0)
        if (auto it = w.find(size / kOverlayBlock); it != w.end())
            std::memset(it->second.data() + size % kOverlayBlock, 0, size_t(kOverlayBlock - size % kOverlayBlock));
    of(f)->state->size = size;
    of(f)->state->disk = std::min<qint64>(of(f)->state->disk, size);
    return SQLITE_OK;
}

// Succeeds without doing anything: the writes live in memory and are never carried to the disk
// file.
int overlaySync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int overlaySize(sqlite3_file* f, sqlite3_int64* size)
{
    *size = of(f)->state->size;
    return SQLITE_OK;
}

// One connection works on it: nothing to lock against.
int overlayLock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int overlayReserved(sqlite3_file*, int* reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}

// Tells the engine that no file control is handled here, so it falls back on its own behaviour.
int overlayControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int overlaySector(sqlite3_file*)
{
    return int(kOverlayBlock);
}

int overlayDevice(sqlite3_file*)
{
    return 0;
}

// Version 1 ends at xDeviceCharacteristics: no shared memory and no memory mapping. Without shared
// memory the engine cannot share a write-ahead log, which is why the constructor changes the
// header of such files.
const sqlite3_io_methods kOverlayMethods = {
    .iVersion = 1,
    .xClose = overlayClose,
    .xRead = overlayXRead,
    .xWrite = overlayWrite,
    .xTruncate = overlayTruncate,
    .xSync = overlaySync,
    .xFileSize = overlaySize,
    .xLock = overlayLock,
    .xUnlock = overlayLock,
    .xCheckReservedLock = overlayReserved,
    .xFileControl = overlayControl,
    .xSectorSize = overlaySector,
    .xDeviceCharacteristics = overlayDevice,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

// The lock covers the look-up only; the pointer returned stays valid just as long as its Overlay.
Overlay::State* registered(const char* name)
{
    if (!name)
        return nullptr;
    std::lock_guard<std::mutex> g(overlayMutex());
    const auto it = overlays().find(name);
    return it == overlays().end() ? nullptr : it->second;
}

int overlayOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    sqlite3_vfs* base = overlayBase();
    // Only the main database is overlaid. Journals and temporary files, whose name may be null, go
    // to the default layer, which puts its own methods into `f` and then serves them directly.
    Overlay::State* s = (flags & SQLITE_OPEN_MAIN_DB) ? registered(name) : nullptr;
    if (!s)
        return base->xOpen(base, name, f, flags, outFlags);
    auto* o = of(f);
    // Stays null until the open has succeeded: the engine then does not call xClose after a
    // failure, so the failing paths free `real` themselves.
    o->file.pMethods = nullptr;
    o->state = s;
    o->real = static_cast<sqlite3_file*>(std::calloc(1, size_t(base->szOsFile)));
    if (!o->real)
        return SQLITE_NOMEM;
    int realFlags = 0;
    // Read-only whatever the engine asked for, while outFlags below reports the requested flags,
    // so that a connection may write and its writes end up in the blocks.
    const int rc = base->xOpen(base, s->path.c_str(), o->real, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &realFlags);
    if (rc != SQLITE_OK || !o->real->pMethods) {
        std::free(o->real);
        o->real = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    o->file.pMethods = &kOverlayMethods;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int overlayDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return overlayBase()->xDelete(overlayBase(), name, syncDir);
}

int overlayAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return overlayBase()->xAccess(overlayBase(), name, flags, result);
}

int overlayFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    // A registered name stays as it was registered.
    if (registered(name)) {
        // Leaves room for the terminating zero: a name of n - 1 bytes still fits.
        if (int(std::strlen(name)) >= n)
            return SQLITE_CANTOPEN;
        std::strcpy(out, name);
        return SQLITE_OK;
    }
    return overlayBase()->xFullPathname(overlayBase(), name, n, out);
}

void* overlayDlOpen(sqlite3_vfs*, const char* name)
{
    return overlayBase()->xDlOpen(overlayBase(), name);
}

void overlayDlError(sqlite3_vfs*, int n, char* out)
{
    overlayBase()->xDlError(overlayBase(), n, out);
}

void (*overlayDlSym(sqlite3_vfs*, void* h, const char* name))(void)
{
    return overlayBase()->xDlSym(overlayBase(), h, name);
}

void overlayDlClose(sqlite3_vfs*, void* h)
{
    overlayBase()->xDlClose(overlayBase(), h);
}

int overlayRandomness(sqlite3_vfs*, int n, char* out)
{
    return overlayBase()->xRandomness(overlayBase(), n, out);
}

int overlaySleep(sqlite3_vfs*, int us)
{
    return overlayBase()->xSleep(overlayBase(), us);
}

int overlayTime(sqlite3_vfs*, double* t)
{
    return overlayBase()->xCurrentTime(overlayBase(), t);
}

int overlayLastError(sqlite3_vfs*, int n, char* out)
{
    return overlayBase()->xGetLastError ? overlayBase()->xGetLastError(overlayBase(), n, out) : 0;
}

int overlayTime64(sqlite3_vfs*, sqlite3_int64* t)
{
    return overlayBase()->xCurrentTimeInt64(overlayBase(), t);
}

constexpr const char* kOverlayVfs = "kd_overlay";

void registerOverlay()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        sqlite3_initialize();
        sqlite3_vfs* base = overlayBase();
        // Static because the engine keeps the pointer after registration.
        static sqlite3_vfs v{};
        v.iVersion = 2;
        // Large enough for either kind of file, as overlayOpen may hand the same memory to the
        // default layer.
        v.szOsFile = std::max(base->szOsFile, int(sizeof(OverlayFile)));
        v.mxPathname = base->mxPathname;
        v.zName = kOverlayVfs;
        v.xOpen = overlayOpen;
        v.xDelete = overlayDelete;
        v.xAccess = overlayAccess;
        v.xFullPathname = overlayFullPathname;
        v.xDlOpen = overlayDlOpen;
        v.xDlError = overlayDlError;
        v.xDlSym = overlayDlSym;
        v.xDlClose = overlayDlClose;
        v.xRandomness = overlayRandomness;
        v.xSleep = overlaySleep;
        v.xCurrentTime = overlayTime;
        v.xGetLastError = overlayLastError;
        v.xCurrentTimeInt64 = overlayTime64;
        // 0 registers it without making it the default; otherwise overlayBase() would find this
        // layer and its functions would call themselves.
        sqlite3_vfs_register(&v, 0);
    });
}

}  // namespace

Overlay::Overlay(const QString& path) : s_(std::make_unique<State>())
{
    registerOverlay();
    const QString absolut = QFileInfo(path).absoluteFilePath();
    s_->path = QFile::encodeName(absolut).toStdString();
    // A name no file has: its journal and log beside it are never found.
    static std::atomic<int> nummer{0};
    // The counter gives each Overlay a name of its own, so two over the same file keep separate
    // writes.
    s_->name = s_->path + ".kdoverlay" + std::to_string(++nummer);
    // A temporary handle on the disk file, so that overlayRead and overlayWrite can be used before
    // any connection exists.
    OverlayFile f{};
    sqlite3_vfs* base = overlayBase();
    f.real = static_cast<sqlite3_file*>(std::calloc(1, size_t(base->szOsFile)));
    f.state = s_.get();
    int flags = 0;
    sqlite3_int64 size = -1;
    const bool offen =
        f.real && base->xOpen(base, s_->path.c_str(), f.real, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) == SQLITE_OK &&
        f.real->pMethods;
    if (offen && f.real->pMethods->xFileSize(f.real, &size) == SQLITE_OK) {
        s_->size = s_->disk = size;
        // The header of the write-ahead log as the rollback journal's: the log is empty.
        char kopf[20];
        // Bytes 18 and 19 are the format's write and read versions, 2 for write-ahead logging and
        // 1 for the rollback journal. The change goes into block 0 in memory; the disk keeps its
        // 2s.
        if (size >= 20 && overlayRead(&f, kopf, 20, 0) && kopf[18] == 2 && kopf[19] == 2) {
            kopf[18] = kopf[19] = 1;
            overlayWrite(&f.file, kopf + 18, 2, 18);
        }
    }
    if (f.real) {
        if (f.real->pMethods)
            f.real->pMethods->xClose(f.real);
        std::free(f.real);
    }
    // Thrown after the handle is closed and before the name is registered, because the destructor
    // would not run to remove the entry.
    if (size < 0)
        throwError(ErrLocked, QStringLiteral("Cannot read %1").arg(absolut));
    std::lock_guard<std::mutex> g(overlayMutex());
    overlays()[s_->name] = s_.get();
}

// The written blocks go with the state, and the disk file is left as it was.
Overlay::~Overlay()
{
    std::lock_guard<std::mutex> g(overlayMutex());
    overlays().erase(s_->name);
}

// To be opened together with vfs(), as the path and layer of a Connection: under the default layer
// this name means no overlay.
QString Overlay::name() const
{
    return QFile::decodeName(QByteArray::fromStdString(s_->name));
}

const char* Overlay::vfs()
{
    registerOverlay();
    return kOverlayVfs;
}

}  // namespace db::detail
