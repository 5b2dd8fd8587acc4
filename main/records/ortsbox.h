// A place box of a record window: type-ahead from the places while typing, and the place found
// or, after its question, created when the box is left (geaendert is then called).
#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace ZIVIR1 {

// geaendert: the place the box names changed when it was left.
void Ortsbox_einrichten(QLineEdit* box, QWidget& fenster, std::function<void()> geaendert);

}  // namespace ZIVIR1
