#include "print/savefile.h"

#include "sys/gehalten.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace print {

namespace {

// The open SaveBatch scopes of this thread and the folders their files went to.
thread_local int batchDepth = 0;
thread_local QSet<QString>* batchFolders = nullptr;
thread_local quint64 batchFiles = 0;

// saveFile inside a SaveBatch: a work file beside the target, renamed over it when whole.
bool saveUnsynced(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    const QFileInfo target(path);
    const QString ordner = target.absolutePath();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : why;
        return false;
    };
    // A name of its own beside the target (one another run or program left is passed by).
    QFile f;
    for (int versuch = 0; !f.isOpen(); ++versuch) {
        f.setFileName(ordner + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++batchFiles));
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && (versuch >= 8 || !f.exists()))
            return fail(f.errorString());
    }
    auto weg = [&](const QString& why) {
        f.close();
        f.remove();
        return fail(why);
    };
    const bool written = write(f);
    if (!written || f.error() != QFileDevice::NoError)
        return weg(f.error() != QFileDevice::NoError ? f.errorString() : QString());
    // A former file's permissions are kept.
    if (!f.flush() || (target.exists() && !f.setPermissions(QFile::permissions(path))))
        return weg(f.errorString());
    f.close();
    if (f.error() != QFileDevice::NoError)
        return weg(f.errorString());
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        f.remove();
        return fail(why);
    }
    batchFolders->insert(ordner);
    return true;
}

}  // namespace

SaveBatch::SaveBatch(SyncWait* later) : later_(later)
{
    if (batchDepth++ == 0)
        batchFolders = new QSet<QString>;
}

SaveBatch::~SaveBatch()
{
    if (--batchDepth > 0)
        return;
    std::vector<QByteArray> ordner;
    for (const QString& o : std::as_const(*batchFolders))
        ordner.push_back(QFile::encodeName(o));
    delete batchFolders;
    batchFolders = nullptr;
    const bool leer = ordner.empty();
    auto sync = [ordner = std::move(ordner)] {
#ifdef Q_OS_LINUX
        for (const QByteArray& o : ordner) {
            const int fd = ::open(o.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                ::syncfs(fd);
                ::close(fd);
            }
        }
#endif
    };
    if (later_ && !leer) {
        later_->wait();
        later_->sync_ = std::thread(std::move(sync));
    } else {
        sync();
    }
}

SyncWait::~SyncWait()
{
    wait();
}

void SyncWait::wait()
{
    if (sync_.joinable())
        sync_.join();
}

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    // A file the database engine holds (the open family database, its log) is never replaced.
    if (sys::gehalten(path)) {
        if (error)
            *error = QStringLiteral("%1: held open by the database engine").arg(path);
        return false;
    }
    if (batchDepth > 0)
        return saveUnsynced(path, write, error);
    QSaveFile f(path);
    auto fail = [&](const QString& why) {
        f.cancelWriting();
        if (error)
            *error = why.isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : why;
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    const bool written = write(f);
    // A device error during the writes, or a flush that finds no room, fails the whole file.
    if (!written || f.error() != QFileDevice::NoError)
        return fail(f.error() != QFileDevice::NoError ? f.errorString() : QString());
    if (!f.flush() || !f.commit())
        return fail(f.errorString());
    return true;
}

bool savePdf(const QString& path, const std::function<bool(QPdfWriter&)>& paint, QString* error)
{
    return saveFile(
        path,
        [&](QIODevice& dev) {
            QPdfWriter w(&dev);
            w.setCreator(QStringLiteral("Kindrel"));
            return paint(w);
        },
        error);
}

}  // namespace print
