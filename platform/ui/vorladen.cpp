/*
 * Starts slow reads on threads of their own and hands back their futures. A future from std::async
 * waits in its destructor for its thread, so the caller must keep it: dropped at once, the call
 * blocks until the work is done.
 */
#include "vorladen.h"

#include "sys/sys.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

namespace Ui {

std::future<void> schriften_vorladen()
{
    return std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
}

QImage bild_lesen(const QStringList& dateien)
{
    for (const QString& d : dateien) {
        QImage bild(d);
        // A missing or undecodable file gives a null image, so the search goes on to the next
        // name.
        if (!bild.isNull())
            return bild;
    }
    return QImage();
}

std::future<QImage> bild_vorlesen(QStringList dateien, Eile eile)
{
    // The list is moved into the lambda, so the thread does not depend on the caller's strings.
    return std::async(std::launch::async, [dateien = std::move(dateien), eile] {
        if (eile == Eile::Spaeter)
            sys::lowerThreadPriority();
        return bild_lesen(dateien);
    });
}

std::future<void> bildleser_vorladen()
{
    return std::async(std::launch::async, [] {
        sys::lowerThreadPriority();
        // Bytes no reader knows: each of the system's readers is loaded to be asked.
        QByteArray unbekannt(16, '\0');
        QBuffer puffer(&unbekannt);
        puffer.open(QIODevice::ReadOnly);
        (void)QImageReader(&puffer).canRead();
    });
}

}  // namespace Ui
