// A place box of a record window: type-ahead from the places while typing, and the place found
// or, after its question, created when the box is left (the record is then marked changed).
#pragma once

class QLineEdit;
class QWidget;

namespace ZIVIR1 {

void Ortsbox_einrichten(QLineEdit* box, QWidget& fenster);

}  // namespace ZIVIR1
