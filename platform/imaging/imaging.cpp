/*
 * Turns a picture file into another format or size through Qt's readers and writers. convert()
 * reads, rotates and scales, then hands over to save(), which picks the encoder by the target's
 * ending. Both report failure as a text and success as an empty string.
 */
#include "imaging.h"
#include "sys/gehalten.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace imaging {

namespace {

QByteArray formatOf(const QString& dst)
{
    QByteArray f = QFileInfo(dst).suffix().toLower().toLatin1();
    // Both spellings become "jpg", which save() tests for.
    if (f == "jpeg")
        f = "jpg";
    return f;
}

}  // namespace

QString save(const QImage& image, const QString& dst, int quality)
{
    if (image.isNull())
        return QStringLiteral("No picture to write");
    const QByteArray format = formatOf(dst);
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("Cannot write pictures of the kind \"%1\"").arg(QString::fromLatin1(format));
    QImageWriter writer(dst, format);
    writer.setQuality(std::clamp(quality, 0, 100));
    QImage img = image;
    // RGB32 carries no transparency, so it is dropped before encoding.
    if (format == "jpg" || format == "bmp")
        img = img.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(img))
        return writer.errorString();
    return QString();
}

QString convert(const QString& src, const QString& dst, int width, int height, int quality)
{
    // a file the database engine holds is not opened beside it
    if (sys::gehalten(src))
        return QStringLiteral("%1: %2").arg(src, QStringLiteral("held open by the database engine"));
    QImageReader reader(src);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull())
        return QStringLiteral("%1: %2").arg(src, reader.errorString());
    if (width > 0 || height > 0) {
        const Qt::AspectRatioMode mode = (width > 0 && height > 0) ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
        // A side given as 0 gets a bound too large to matter, so the other decides: 800x600 with
        // width 400 fits a 400x600000 box and becomes 400x300.
        const QSize ziel(width > 0 ? width : img.width() * 1000, height > 0 ? height : img.height() * 1000);
        img = img.scaled(ziel, mode, Qt::SmoothTransformation);
    }
    return save(img, dst, quality);
}

}  // namespace imaging
