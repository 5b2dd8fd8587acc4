// Test helper: a small file system of its own (a tmpfs) mounted on a new folder, so that a disk
// is really full (a write fails with ENOSPC). Mounting needs the right to (root); without it ok()
// is false and the test takes VollePlatte instead. Unmounted at the end of the scope.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testhilfe {

class KleinePlatte {
public:
    KleinePlatte(const QString& ordner, qint64 bytes) : m_ordner(ordner)
    {
        QDir().mkpath(ordner);
        const QByteArray optionen = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_ok = ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", MS_NOSUID | MS_NODEV, optionen.constData()) == 0;
    }
    ~KleinePlatte()
    {
        if (m_ok)
            ::umount2(QFile::encodeName(m_ordner).constData(), MNT_DETACH);
    }
    KleinePlatte(const KleinePlatte&) = delete;
    KleinePlatte& operator=(const KleinePlatte&) = delete;
    bool ok() const { return m_ok; }
    QString pfad(const QString& name) const { return QDir(m_ordner).filePath(name); }

    // Fills the disk with a file of that name until no byte more fits, then frees `frei` bytes of
    // it again (whole pages of the file system); false when that did not work.
    bool fuellen(const QString& name, qint64 frei)
    {
        const int fd = ::open(QFile::encodeName(pfad(name)).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        qint64 groesse = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            groesse += n;
        }
        const bool voll = errno == ENOSPC;
        const bool ok = voll && groesse >= frei && ::ftruncate(fd, groesse - frei) == 0;
        ::close(fd);
        return ok;
    }

private:
    QString m_ordner;
    bool m_ok = false;
};

}  // namespace testhilfe
