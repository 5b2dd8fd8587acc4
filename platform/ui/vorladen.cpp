#include "vorladen.h"

#include <QFontDatabase>
#include <QStringList>

namespace Ui {

std::future<void> schriften_vorladen()
{
    return std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
}

std::future<QImage> bild_vorlesen(QStringList dateien)
{
    return std::async(std::launch::async, [dateien = std::move(dateien)] {
        for (const QString& d : dateien) {
            QImage bild(d);
            if (!bild.isNull())
                return bild;
        }
        return QImage();
    });
}

}  // namespace Ui
