// What the introduction window, the update-news window and the about box share: their picture
// files, the films, the news files, the F1 help and their registration.
#pragma once

#include <QString>

class QKeyEvent;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

// A picture file of the program folder, or its variant ending in "gif"; "" when neither exists.
QString Bilddatei_oder_gif(const QString& pfad);
// The message of a start picture that cannot be loaded: text 3201 and the picture's full path.
QString Startbild_fehlt_meldung();

// The film of link i (1 to 5): film/<text 2420 + i> under the program folder, else under the CD
// folder; "" when it exists in neither.
QString Einfuehrungsfilm(int i);
// Whether link i is shown: its film exists under the program folder.
bool Einfuehrungslink_sichtbar(int i);

// The news file (program folder + text 981) and its archive copy (program folder/internet + text 981).
QString Neuigkeitendatei();
QString Neuigkeitenarchiv();

namespace Einfuehrung {
// F1 opens the help.
void hilfe(QKeyEvent* e);
}  // namespace Einfuehrung

// Registers "Einfuehrungform", "Updateinfo" and "Infoform" with the window opener; zustand: the
// program state the about window uses.
void Einfuehrung_registrieren(const Programm::Zustand& zustand);

}  // namespace ZIVIR1
