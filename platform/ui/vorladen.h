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
// The same on a thread of its own; one not needed soon runs at a lower priority.
enum class Eile { Gleich, Spaeter };
std::future<QImage> bild_vorlesen(QStringList dateien, Eile eile = Eile::Gleich);

// Loads the system's picture readers (the first picture of a kind no built-in reader takes waits
// for them otherwise), on a thread of lower priority.
std::future<void> bildleser_vorladen();

}  // namespace Ui
