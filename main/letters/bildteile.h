// The parts the picture windows share: the filter date boxes.
#pragma once

#include <QString>

class QLineEdit;

namespace ZIVIR1 {

// A date box "__-__-____"; tipp is the number of its tool tip (0: none).
QLineEdit* Datumsbox_anlegen(const QString& name, int tipp = 5204);
// Enter in a filter date box: completes the date; true when the list is to be filtered, else the
// user is told (text 1061) and the box keeps the focus.
bool Filterdatum_Enter(QLineEdit& box);

}  // namespace ZIVIR1
