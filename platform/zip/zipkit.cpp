#include "zip/zipkit.h"
#include "zip/zippack.h"

#include "sys/cp1252.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringList>

#include <sys/types.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace zipkit {

namespace {

std::filesystem::path fsPath(const QString& p)
{
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}

// Replaces target by source in one step (an existing target is overwritten).
bool replaceFile(const QString& source, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(source), fsPath(target), ec);
    return !ec;
}

// A path next to base that does not exist yet: ".<base>.<process id>-<counter>.tmp".
QString freshName(const QString& folder, const QString& base)
{
    static std::atomic<int> counter = 0;  // packing may run on a worker thread
    const qint64 pid = QCoreApplication::applicationPid();
    for (;;) {
        const QString p = folder + QStringLiteral("/.%1.%2-%3.tmp").arg(base).arg(pid).arg(++counter);
        if (!QFileInfo::exists(p) && !QFileInfo(p).isSymLink())
            return p;
    }
}

// Removes the temporary files freshName gave to processes that no longer run, and the ones libzip
// wrote next to them while closing an archive ("<name>.XXXXXX"): what an interrupted packing or
// extraction left behind. Files of running processes and all other files stay.
void removeStaleTemps(const QString& folder)
{
    static const QRegularExpression ownTemp(QStringLiteral("^\\..+\\.(\\d{1,10})-\\d+\\.tmp(\\.[A-Za-z0-9]{6})?$"));
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : found) {
        const QRegularExpressionMatch m = ownTemp.match(fi.fileName());
        if (!m.hasMatch() || fi.isSymLink())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        const bool running =
            pid > 0 && pid <= std::numeric_limits<pid_t>::max() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!running)
            QFile::remove(fi.filePath());
    }
}

// The entry name as text: UTF-8 when flagged (or plain ASCII), else code page 1252.
QString entryName(zip_t* za, zip_uint64_t i)
{
    const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    if (!raw)
        return QString();
    const QByteArray rawBytes(raw);
    // STRICT converts unflagged names from CP437, so it differs from the raw bytes exactly when the
    // name is unflagged and not plain ASCII.
    const char* strict = zip_get_name(za, i, ZIP_FL_ENC_STRICT);
    if (strict && rawBytes == QByteArray(strict))
        return QString::fromUtf8(rawBytes);
    return cp1252::decode(rawBytes);
}

bool globMatch(const QString& s, int si, const QString& p, int pi)
{
    // Iterative matcher with one backtrack point for "*".
    int star = -1, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == QLatin1Char('?') || p[pi] == s[si])) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            star = pi++;
            mark = si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

bool inside(const QString& canonicalRoot, const QString& canonicalPath)
{
    return canonicalPath == canonicalRoot ||
           canonicalPath.startsWith(canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/'));
}

// Folders made for an extraction, removed again (when empty) if it fails.
struct MadeFolders {
    QStringList paths;  // outermost first
    bool make(const QString& folder)
    {
        QStringList missing;
        for (QString p = folder; !QFileInfo::exists(p) && !QFileInfo(p).isSymLink();) {
            missing.prepend(p);
            const QString up = QFileInfo(p).path();
            if (up == p)
                break;
            p = up;
        }
        if (!QDir().mkpath(folder))
            return false;
        paths += missing;
        return true;
    }
    void removeAll()
    {
        for (auto it = paths.crbegin(); it != paths.crend(); ++it)
            QDir().rmdir(*it);
        paths.clear();
    }
};

// Creates the folder below root; false when it would lie outside root (through a link).
bool makeFolderInside(const QString& canonicalRoot, const QString& folder, MadeFolders& made)
{
    QString existing = folder;
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).path();
        if (up == existing)
            return false;
        existing = up;
    }
    const QFileInfo fi(existing);
    if (!fi.isDir() || !inside(canonicalRoot, fi.canonicalFilePath()))
        return false;
    return made.make(folder) && inside(canonicalRoot, QFileInfo(folder).canonicalFilePath());
}

struct Entry {
    zip_uint64_t index;
    QString name;      // with "/" separators
    quint64 size = 0;  // expanded size as the archive states it
    QString dest;
    QString temp;  // written, not yet in place
};

// Writes one entry into a temporary file next to its place; more data than the entry states is
// refused.
bool extractEntry(zip_t* za, Entry& e)
{
    const QFileInfo di(e.dest);
    e.temp = freshName(di.path(), di.fileName());
    QFile out(e.temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        e.temp.clear();
        return false;
    }
    bool ok = false;
    if (zip_file_t* zf = zip_fopen_index(za, e.index, 0)) {
        char buf[64 * 1024];
        quint64 written = 0;
        ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
            if (n < 0) {  // read error, or a wrong checksum at the end
                ok = false;
                break;
            }
            if (n == 0)
                break;
            written += static_cast<quint64>(n);
            if (written > e.size || out.write(buf, n) != n) {
                ok = false;
                break;
            }
        }
        if (zip_fclose(zf) != 0)
            ok = false;
    }
    if (!out.flush())
        ok = false;
    out.close();
    if (ok) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, e.index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
            QFile f(e.temp);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
        }
        // A Unix archive's execute bits, where the new file may be read; never a set-id bit.
        zip_uint8_t opsys = 0;
        zip_uint32_t attribute = 0;
        if (zip_file_get_external_attributes(za, e.index, 0, &opsys, &attribute) == 0 && opsys == ZIP_OPSYS_UNIX) {
            const unsigned modus = (attribute >> 16) & 0111;
            QFile f(e.temp);
            const QFileDevice::Permissions p = f.permissions();
            QFileDevice::Permissions x;
            if ((modus & 0100) && (p & QFileDevice::ReadOwner))
                x |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
            if ((modus & 0010) && (p & QFileDevice::ReadGroup))
                x |= QFileDevice::ExeGroup;
            if ((modus & 0001) && (p & QFileDevice::ReadOther))
                x |= QFileDevice::ExeOther;
            if (x)
                f.setPermissions(p | x);
        }
    }
    return ok;
}

// --- the central directory, read for the places of the entries' data ---

quint64 le(const char* p, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

QByteArray readAt(QFile& f, quint64 offset, qint64 length)
{
    if (offset > static_cast<quint64>(f.size()) || !f.seek(static_cast<qint64>(offset)))
        return QByteArray();
    return f.read(length);
}

struct Span {
    quint64 begin;
    quint64 end;
};

// The byte span every entry takes in the file, from its local header to the end of its data, in
// the order of the central directory; nothing when the directory cannot be read.
std::optional<std::vector<Span>> entrySpans(const QString& archive)
{
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const quint64 fileSize = static_cast<quint64>(f.size());
    const qint64 tailSize = std::min<qint64>(f.size(), 22 + 65535);
    const QByteArray tail = readAt(f, fileSize - tailSize, tailSize);
    // The end record: the last signature whose comment length reaches the end of the file.
    qsizetype eocd = -1;
    for (qsizetype i = tail.size() - 22; i >= 0; --i)
        if (tail.at(i) == 'P' && tail.mid(i, 4) == QByteArrayLiteral("PK\x05\x06") &&
            i + 22 + qsizetype(le(tail.constData() + i + 20, 2)) == tail.size()) {
            eocd = i;
            break;
        }
    if (eocd < 0)
        return std::nullopt;
    const char* e = tail.constData() + eocd;
    quint64 count = le(e + 10, 2);
    quint64 cdSize = le(e + 12, 4);
    quint64 cdOffset = le(e + 16, 4);
    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        const quint64 eocdPos = fileSize - tailSize + eocd;
        if (eocdPos < 20)
            return std::nullopt;
        const QByteArray locator = readAt(f, eocdPos - 20, 20);
        if (locator.size() != 20 || !locator.startsWith("PK\x06\x07"))
            return std::nullopt;
        const QByteArray z64 = readAt(f, le(locator.constData() + 8, 8), 56);
        if (z64.size() != 56 || !z64.startsWith("PK\x06\x06"))
            return std::nullopt;
        count = le(z64.constData() + 32, 8);
        cdSize = le(z64.constData() + 40, 8);
        cdOffset = le(z64.constData() + 48, 8);
    }
    if (cdOffset > fileSize || cdSize > fileSize - cdOffset || count > cdSize / 46)
        return std::nullopt;
    const QByteArray cd = readAt(f, cdOffset, static_cast<qint64>(cdSize));
    if (static_cast<quint64>(cd.size()) != cdSize)
        return std::nullopt;

    std::vector<Span> spans;
    spans.reserve(count);
    qsizetype pos = 0;
    for (quint64 k = 0; k < count; ++k) {
        if (pos + 46 > cd.size() || cd.mid(pos, 4) != QByteArrayLiteral("PK\x01\x02"))
            return std::nullopt;
        const char* h = cd.constData() + pos;
        quint64 compSize = le(h + 20, 4);
        const quint64 size = le(h + 24, 4);
        const qsizetype nameLen = qsizetype(le(h + 28, 2));
        const qsizetype extraLen = qsizetype(le(h + 30, 2));
        const qsizetype commentLen = qsizetype(le(h + 32, 2));
        quint64 offset = le(h + 42, 4);
        if (pos + 46 + nameLen + extraLen + commentLen > cd.size())
            return std::nullopt;
        // The 64-bit values of the fields that hold all ones, in their order.
        for (qsizetype x = pos + 46 + nameLen; x + 4 <= pos + 46 + nameLen + extraLen;) {
            const quint64 id = le(cd.constData() + x, 2);
            const qsizetype len = qsizetype(le(cd.constData() + x + 2, 2));
            if (id == 0x0001) {
                const char* v = cd.constData() + x + 4;
                const char* vEnd = v + std::min<qsizetype>(len, pos + 46 + nameLen + extraLen - x - 4);
                if (size == 0xFFFFFFFF && v + 8 <= vEnd)
                    v += 8;
                if (compSize == 0xFFFFFFFF && v + 8 <= vEnd) {
                    compSize = le(v, 8);
                    v += 8;
                }
                if (offset == 0xFFFFFFFF && v + 8 <= vEnd)
                    offset = le(v, 8);
            }
            x += 4 + len;
        }
        const QByteArray local = readAt(f, offset, 30);
        if (local.size() != 30 || !local.startsWith("PK\x03\x04"))
            return std::nullopt;
        const quint64 dataStart = offset + 30 + le(local.constData() + 26, 2) + le(local.constData() + 28, 2);
        if (dataStart > cdOffset || compSize > cdOffset - dataStart)
            return std::nullopt;
        spans.push_back({offset, dataStart + compSize});
        pos += 46 + nameLen + extraLen + commentLen;
    }
    return spans;
}

// Whether two entries share bytes of the file (one data stream read as several entries).
bool overlapping(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].begin < spans[i - 1].end)
            return true;
    return false;
}

// What may be written below the folder: its free space less the margin.
qint64 freeSpaceFor(const QString& folder)
{
    QString existing = folder;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QStorageInfo si(existing);
    if (!si.isValid() || si.bytesAvailable() < 0)
        return std::numeric_limits<qint64>::max();
    return std::max<qint64>(0, si.bytesAvailable() - FreeSpaceMargin);
}

// Whether the entry is what its name says, a plain file or (folder true) a folder: a Unix
// archive's link, device, pipe or socket entry, or a type its name contradicts, is not.
bool plainEntry(zip_t* za, zip_uint64_t index, bool folder)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attribute) != 0)
        return false;
    if (opsys != ZIP_OPSYS_UNIX)
        return true;
    const unsigned type = (attribute >> 16) & 0170000;
    return type == 0 || type == (folder ? 0040000u : 0100000u);
}

}  // namespace

bool safeEntryName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return false;
    if (n.size() >= 2 && n[1] == QLatin1Char(':'))
        return false;  // "C:\x", "C:x"
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool matchesPattern(const QString& baseName, const QString& pattern)
{
    if (pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    return globMatch(baseName.toCaseFolded(), 0, pattern.toCaseFolded(), 0);
}

int packOne(const QString& source, const QString& archive)
{
    const QFileInfo ai(archive);
    if (ai.dir().exists() && !ai.isDir())
        removeStaleTemps(ai.absolutePath());
    return packAs(source, QFileInfo(source).fileName(), archive, freshName(ai.absolutePath(), ai.fileName()), 0);
}

std::optional<QStringList> entryNames(const QString& archive)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(QFileInfo(archive).absoluteFilePath()).constData(), ZIP_RDONLY, &err);
    if (!za)
        return std::nullopt;
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        QString name = entryName(za, static_cast<zip_uint64_t>(i));
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!name.endsWith(QLatin1Char('/')))
            names << name;
    }
    zip_discard(za);
    if (n < 0)
        return std::nullopt;
    return names;
}

int extract(const QString& archive, const QString& folder, const QString& pattern, bool overwrite, qint64 maxBytes)
{
    const QFileInfo ai(archive);
    if (!ai.exists())
        return -1;
    if (ai.isDir())
        return -2;
    const auto spans = entrySpans(ai.absoluteFilePath());
    if (!spans)
        return -2;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(ai.absoluteFilePath()).constData(), ZIP_RDONLY, &err);
    if (!za)
        return -2;
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};

    // Every name, the places of the data and the sizes are checked before anything is written.
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0 || static_cast<quint64>(n) != spans->size())
        return -2;
    if (overlapping(*spans))
        return OverlappingEntries;
    std::vector<Entry> chosen;
    quint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        QString name = entryName(za, static_cast<zip_uint64_t>(i));
        if (!safeEntryName(name))
            return -2;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!plainEntry(za, static_cast<zip_uint64_t>(i), name.endsWith(QLatin1Char('/'))))
            return -2;
        if (name.endsWith(QLatin1Char('/')))
            continue;  // a folder entry
        const QString base = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (!matchesPattern(base, pattern))
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return -2;
        total = st.size > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max() : total + st.size;
        chosen.push_back({static_cast<zip_uint64_t>(i), name, st.size, {}, {}});
    }

    const QString dir = folder.isEmpty() ? ai.absolutePath() : QFileInfo(folder).absoluteFilePath();
    const qint64 limit = maxBytes >= 0 ? std::min(maxBytes, freeSpaceFor(dir)) : freeSpaceFor(dir);
    if (total > static_cast<quint64>(limit))
        return TooLarge;

    // Every entry goes into a temporary file first; only when all are complete do they take their
    // places, so a failure leaves the folder as it was.
    MadeFolders made;
    std::vector<Entry*> written;
    const auto fail = [&](int result) {
        for (Entry* e : written)
            QFile::remove(e->temp);
        made.removeAll();
        return result;
    };
    if (!made.make(dir))
        return fail(-2);
    removeStaleTemps(dir);
    const QString root = QFileInfo(dir).canonicalFilePath();
    for (Entry& e : chosen) {
        QStringList parts = e.name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        parts.removeAll(QStringLiteral("."));
        if (parts.isEmpty())
            continue;
        e.dest = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        const QFileInfo di(e.dest);
        if (!makeFolderInside(root, di.path(), made))
            return fail(-2);
        if (di.exists() || di.isSymLink()) {
            if (!overwrite)
                continue;
            if (di.isDir() && !di.isSymLink())
                return fail(-2);
        }
        const bool ok = extractEntry(za, e);
        if (!e.temp.isEmpty())
            written.push_back(&e);
        if (!ok)
            return fail(-2);
    }
    int count = 0;
    for (Entry* e : written) {
        if (!replaceFile(e->temp, e->dest))
            return fail(-2);
        ++count;
    }
    return count;
}

}  // namespace zipkit
