#include "zip/zipkit.h"

#include "sys/cp1252.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <filesystem>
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

// A path next to base that does not exist yet.
QString freshName(const QString& folder, const QString& base)
{
    static int counter = 0;
    const qint64 pid = QCoreApplication::applicationPid();
    for (;;) {
        const QString p = folder + QStringLiteral("/.%1.%2-%3.tmp").arg(base).arg(pid).arg(++counter);
        if (!QFileInfo::exists(p) && !QFileInfo(p).isSymLink())
            return p;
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
    return canonicalPath == canonicalRoot
        || canonicalPath.startsWith(canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot
                                                                             : canonicalRoot + QLatin1Char('/'));
}

// Creates the folder below root; false when it would lie outside root (through a link).
bool makeFolderInside(const QString& canonicalRoot, const QString& folder)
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
    return QDir().mkpath(folder) && inside(canonicalRoot, QFileInfo(folder).canonicalFilePath());
}

struct Entry {
    zip_uint64_t index;
    QString name;   // with "/" separators
};

// Writes one entry through a temporary file next to its place.
bool extractEntry(zip_t* za, const Entry& e, const QString& dest)
{
    const QFileInfo di(dest);
    const QString temp = freshName(di.path(), di.fileName());
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = false;
    if (zip_file_t* zf = zip_fopen_index(za, e.index, 0)) {
        char buf[64 * 1024];
        ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
            if (n < 0) {   // read error, or a wrong checksum at the end
                ok = false;
                break;
            }
            if (n == 0)
                break;
            if (out.write(buf, n) != n) {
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
            QFile f(temp);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
        }
        ok = replaceFile(temp, dest);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

}  // namespace

bool safeEntryName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return false;
    if (n.size() >= 2 && n[1] == QLatin1Char(':'))
        return false;   // "C:\x", "C:x"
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
    const QFileInfo si(source);
    if (!si.exists() || si.isDir())
        return 0;
    {
        QFile probe(source);
        if (!probe.open(QIODevice::ReadOnly))
            return -2;
    }
    const QFileInfo ai(archive);
    if (!ai.dir().exists() || ai.isDir())
        return -2;
    const QString temp = freshName(ai.absolutePath(), ai.fileName());

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!za)
        return -2;
    bool ok = false;
    zip_error_t zerr;
    zip_error_init(&zerr);
    if (zip_source_t* zs = zip_source_file_create(QFile::encodeName(si.absoluteFilePath()).constData(), 0, -1, &zerr)) {
        const zip_int64_t idx = zip_file_add(za, si.fileName().toUtf8().constData(), zs,
                                             ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(zs);
        } else {
            ok = zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0) == 0;
        }
    }
    zip_error_fini(&zerr);
    if (ok && zip_close(za) == 0) {
        if (replaceFile(temp, archive))
            return 1;
    } else {
        zip_discard(za);
    }
    QFile::remove(temp);
    return -2;
}

int extract(const QString& archive, const QString& folder, const QString& pattern, bool overwrite)
{
    const QFileInfo ai(archive);
    if (!ai.exists())
        return -1;
    if (ai.isDir())
        return -2;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(ai.absoluteFilePath()).constData(), ZIP_RDONLY, &err);
    if (!za)
        return -2;

    // Every name is checked before anything is written.
    std::vector<Entry> chosen;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        QString name = entryName(za, static_cast<zip_uint64_t>(i));
        if (!safeEntryName(name)) {
            zip_discard(za);
            return -2;
        }
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.endsWith(QLatin1Char('/')))
            continue;   // a folder entry
        const QString base = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (matchesPattern(base, pattern))
            chosen.push_back({static_cast<zip_uint64_t>(i), name});
    }

    const QString dir = folder.isEmpty() ? ai.absolutePath() : QFileInfo(folder).absoluteFilePath();
    if (!QDir().mkpath(dir)) {
        zip_discard(za);
        return -2;
    }
    const QString root = QFileInfo(dir).canonicalFilePath();
    int count = 0;
    for (const Entry& e : chosen) {
        QStringList parts = e.name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        parts.removeAll(QStringLiteral("."));
        if (parts.isEmpty())
            continue;
        const QString dest = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        const QFileInfo di(dest);
        if (!makeFolderInside(root, di.path())) {
            zip_discard(za);
            return -2;
        }
        if (di.exists() || di.isSymLink()) {
            if (!overwrite)
                continue;
            if (di.isDir() && !di.isSymLink()) {
                zip_discard(za);
                return -2;
            }
        }
        if (!extractEntry(za, e, dest)) {
            zip_discard(za);
            return -2;
        }
        ++count;
    }
    zip_discard(za);
    return count;
}

}  // namespace zipkit
