// Work of the start that may run beside it on a thread of its own.
#pragma once

#include <QImage>
#include <QStringList>

#include <future>

namespace Ui {

// Reads the system's font list (the first text measured waits for it otherwise). The answer is
// held by the font database, which every thread may use; the future ends when it is read.
std::future<void> schriften_vorladen();

// The picture of the first of the files that can be read, decoded; a null picture when none can.
QImage bild_lesen(const QStringList& dateien);
// The same on a thread of its own.
std::future<QImage> bild_vorlesen(QStringList dateien);

}  // namespace Ui
