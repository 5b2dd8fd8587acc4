#include "print/savefile.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace print {

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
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
