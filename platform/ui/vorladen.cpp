#include "vorladen.h"

#include <QFontDatabase>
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
        if (!bild.isNull())
            return bild;
    }
    return QImage();
}

std::future<QImage> bild_vorlesen(QStringList dateien)
{
    return std::async(std::launch::async, [dateien = std::move(dateien)] { return bild_lesen(dateien); });
}

}  // namespace Ui
