#include "print/savefile.h"

#include "sys/gehalten.h"
#include "sys/texte.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace print {

namespace {

// The open SaveBatch scopes of this thread and the folders their files went to.
thread_local int batchDepth = 0;
thread_local QSet<QString>* batchFolders = nullptr;
thread_local quint64 batchFiles = 0;

// The work file beside the target that takes the content. Every write is carried on until the
// system has taken it whole; the first one that fails keeps the system's error number, and every
// later one fails too, so that a short write on a full disk is never taken for a whole one.
class WorkFile final : public QIODevice {
public:
    WorkFile() = default;
    ~WorkFile() override { discard(); }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // A name of its own in the folder (one another run or program left is passed by), the former
    // target's permissions kept.
    bool create(const QString& folder, const QString& name, const QString& target)
    {
        for (int versuch = 0; versuch < 8; ++versuch) {
            path_ = QFile::encodeName(folder + QStringLiteral("/.") + name +
                                      QStringLiteral(".%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++batchFiles));
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                break;
            if (errno != EEXIST)
                return failed(errno);
        }
        if (fd_ < 0)
            return failed(EEXIST);
        struct stat alt {};
        if (::stat(QFile::encodeName(target).constData(), &alt) == 0 && ::fchmod(fd_, alt.st_mode & 07777) != 0)
            return failed(errno);
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // The rest written, the file synced to the disk (unless the batch syncs it later) and closed;
    // false when any of it failed.
    bool finish(bool sync)
    {
        if (err_ || fd_ < 0)
            return false;
        if (!drain(puffer_.constData(), puffer_.size()))
            return false;
        puffer_.clear();
        if (sync && ::fsync(fd_) != 0)
            return failed(errno);
        const int fd = fd_;
        fd_ = -1;
        if (isOpen())
            QIODevice::close();
        return ::close(fd) == 0 || failed(errno);
    }
    // Closed and removed.
    void discard()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!path_.isEmpty())
            ::unlink(path_.constData());
        path_.clear();
        if (isOpen())
            QIODevice::close();
    }
    // Put in the target's place.
    bool replace(const QString& target)
    {
        if (::rename(path_.constData(), QFile::encodeName(target).constData()) != 0)
            return failed(errno);
        path_.clear();
        return true;
    }
    int errorNumber() const { return err_; }
    // Only on from where the content stands.
    bool seek(qint64 p) override { return p == pos() && QIODevice::seek(p); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (err_ || fd_ < 0)
            return -1;
        if (puffer_.size() + len > Stueck) {
            if (!drain(puffer_.constData(), puffer_.size()))
                return -1;
            puffer_.clear();
        }
        if (len >= Stueck)
            return drain(data, len) ? len : -1;
        puffer_.append(data, len);
        return len;
    }

private:
    static constexpr qint64 Stueck = 64 * 1024;
    bool failed(int err)
    {
        if (!err_)
            err_ = err ? err : EIO;
        setErrorString(sys::fileErrorText(err_));
        return false;
    }
    bool drain(const char* data, qint64 len)
    {
        while (len > 0) {
            const ssize_t n = ::write(fd_, data, size_t(len));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return failed(n < 0 ? errno : EIO);
            data += n;
            len -= n;
        }
        return true;
    }
    int fd_ = -1;
    int err_ = 0;
    QByteArray path_;
    QByteArray puffer_;
};

// Syncs the folder, so that the file's new name stands on the disk too.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
            *error = sys::fileErrorText(EBUSY);
        return false;
    }
    // a link is written through to the file it names
    QFileInfo target(path);
    if (target.isSymLink())
        target.setFile(target.symLinkTarget());
    const QString ziel = target.absoluteFilePath();
    const QString ordner = target.absolutePath();
    WorkFile f;
    auto fail = [&]() {
        if (error)
            *error = sys::fileErrorText(f.errorNumber());
        f.discard();
        return false;
    };
    if (!f.create(ordner, target.fileName(), ziel))
        return fail();
    const bool batch = batchDepth > 0;
    if (!write(f) || !f.finish(!batch) || !f.replace(ziel))
        return fail();
    if (batch)
        batchFolders->insert(ordner);
    else
        syncFolder(ordner);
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
