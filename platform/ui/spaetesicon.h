// Icons read when they are first drawn: a window with dozens of menu and list icons comes up
// without decoding pictures it does not show yet.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QStyle>

namespace Ui {

// The icon of a picture file; no file gives the null icon, a file that cannot be read draws
// nothing, as QIcon(datei) does.
QIcon spaetesIcon(const QString& datei);
// The icon of picture data (a stored ICO, BMP, GIF or PNG); data that cannot be read draw ersatz.
QIcon spaetesIcon(const QByteArray& daten, const QIcon& ersatz);
// A standard icon of the application's style.
QIcon spaetesIcon(QStyle::StandardPixmap standard);

}  // namespace Ui
