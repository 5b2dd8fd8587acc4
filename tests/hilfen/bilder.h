// Test helper: a picture of one colour, and a picture as the PNG bytes a database column holds.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QIODevice>
#include <QSize>

namespace testhilfe {

inline QImage einfarbig(QSize groesse, const QColor& farbe, QImage::Format format = QImage::Format_RGB32)
{
    QImage bild(groesse, format);
    bild.fill(farbe);
    return bild;
}

inline QByteArray png(const QImage& bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

}  // namespace testhilfe
