// Picture conversion: reads a picture file and writes it, optionally resized, in the format its
// target name ends in (BMP, JPG/JPEG, PNG, ...).
#pragma once

#include <QImage>
#include <QString>

namespace imaging {

// Converts src into dst. width/height in pixels; 0 and 0 keep the size, one 0 keeps the aspect
// ratio. quality 0-100 for lossy formats. Returns an error text, "" on success.
QString convert(const QString& src, const QString& dst, int width, int height, int quality = 100);

// Writes an image into dst in the format of its ending; "" on success, else an error text.
QString save(const QImage& image, const QString& dst, int quality = 100);

}  // namespace imaging
