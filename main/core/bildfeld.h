// The picture frame of a record window: the frame "Bildrahmen" with the picture "Bild" (its Tag
// holds the linked picture's number, 0 = none), the "+" button "Bildanker" on the frame's top right
// corner (its Tag holds the picture last shown) and the media sign "multimed" to its left.
// A click on the picture opens the single-picture window, a click on the media sign plays the
// picture record's media file, the "+" opens the picture chooser.
#pragma once

#include <QtGlobal>

class QString;
class QWidget;

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Datensatzfenster;

// Makes the frame for the window; aufrufer is the caller kind the picture chooser is given
// ("Ereignisse", "Datenblatt", ...), offen the opening whose pictures it offers. The returned
// widget goes into the window's layout.
QWidget* Bildfeld_anlegen(Datensatzfenster& fenster, Datenbankmodul::Offen& offen, const QString& aufrufer);

// Shows picture n (0 = none) in the window's frame: loaded when it is not the one shown last,
// else only fitted again.
void Bildfeld_zeigen(QWidget& fenster, qint64 n);

}  // namespace ZIVIR1
