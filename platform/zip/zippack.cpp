/*
 * Packs one source file into a one-entry archive with libzip and reads back what such an archive
 * records. packAs builds the archive under the work name and renames it over the target as its
 * last step, so removeWork runs both before the build and after a failure. soleEntry gives the
 * recorded name, size and checksum, and fileCrc computes the same kind of checksum from a file's
 * bytes, so a caller can compare the two.
 */
#include "zip/zippack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace zipkit {

namespace {

// Handed to the libzip callbacks as a raw pointer, so it must live until zip_close or zip_discard
// has returned.
struct State {
    const PackControl* control;
    bool cancelled = false;
};

void removeWork(const QString& work)
{
    QFile::remove(work);
    // The library writes <work>.XXXXXX and renames it to <work> when complete.
    const QFileInfo wi(work);
    // With the work name "a.tmp", "a.tmp.Xy12Zq" has six characters after the dot and is removed,
    // while "a.tmp.backup1" has seven and stays.
    const QString prefix = wi.fileName() + QLatin1Char('.');
    QDir d(wi.absolutePath());
    for (const QString& f : d.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
        if (f.size() == prefix.size() + 6)
            d.remove(f);
}

}  // namespace

int packAs(const QString& source, const QString& entryName, const QString& archive, const QString& work, int level,
           const PackControl& control)
{
    const QFileInfo si(source);
    if (!si.exists() || si.isDir())
        return 0;
    {
        // libzip reads the data during zip_close, so an unreadable source is caught here, before
        // any work file is touched.
        QFile probe(source);
        if (!probe.open(QIODevice::ReadOnly))
            return -2;
    }
    const QFileInfo ai(archive);
    if (!ai.dir().exists() || ai.isDir())
        return -2;
    removeWork(work);

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(work).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!za)
        return -2;
    State state{&control};
    if (control.progress)
        zip_register_progress_callback_with_state(
            za, 0.01, [](zip_t*, double f, void* p) { static_cast<State*>(p)->control->progress(f); }, nullptr, &state);
    if (control.cancelled)
        zip_register_cancel_callback_with_state(
            za,
            [](zip_t*, void* p) {
                auto* s = static_cast<State*>(p);
                // Once true, the flag stays true and the caller is not asked again; the return
                // value after a failed close depends on it.
                s->cancelled = s->cancelled || s->control->cancelled();
                return s->cancelled ? 1 : 0;
            },
            nullptr, &state);
    bool ok = false;
    zip_error_t zerr;
    zip_error_init(&zerr);
    if (zip_source_t* zs = zip_source_file_create(QFile::encodeName(si.absoluteFilePath()).constData(), 0, -1, &zerr)) {
        const zip_int64_t idx = zip_file_add(za, entryName.toUtf8().constData(), zs, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A successful zip_file_add passes the source to the archive; after a failure it still
        // belongs to this function.
        if (idx < 0)
            zip_source_free(zs);
        else
            ok = zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) ==
                 0;
    }
    zip_error_fini(&zerr);
    // The compression, the writing and the callbacks happen inside zip_close. It frees the handle
    // when it succeeds; otherwise the handle is still alive and zip_discard must release it.
    if (ok && zip_close(za) == 0) {
        std::error_code ec;
        // This rename replaces an existing archive, which QFile::rename would refuse to do.
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(work).toStdString()),
                                std::filesystem::path(QFile::encodeName(archive).toStdString()), ec);
        if (!ec)
            return 1;
    } else {
        zip_discard(za);
    }
    removeWork(work);
    return state.cancelled ? kCancelled : -2;
}

std::optional<EntryInfo> soleEntry(const QString& archive)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return std::nullopt;
    std::optional<EntryInfo> r;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_get_num_entries(za, 0) == 1 && zip_stat_index(za, 0, 0, &st) == 0 &&
        (st.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC)) == (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC))
        r = EntryInfo{QString::fromUtf8(st.name), static_cast<qint64>(st.size), st.crc};
    // st.name points into memory of the open archive, so the name is copied into r before this
    // call.
    zip_discard(za);
    return r;
}

std::optional<quint32> fileCrc(const QString& path, const std::function<bool()>& cancelled)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<char> buf(1 << 20);
    for (;;) {
        if (cancelled && cancelled())
            return std::nullopt;
        const qint64 n = f.read(buf.data(), static_cast<qint64>(buf.size()));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        // The running value carries over from block to block; an empty file never gets here and
        // yields 0.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(n));
    }
    return static_cast<quint32>(crc);
}

}  // namespace zipkit
