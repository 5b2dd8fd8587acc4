// The typed place or note link field of a record window with its "+" button: type-ahead from the
// places or notes, the typed name checked (found or created) when the field is left, the picker
// opened by the button. Its Tag holds the linked record's number.
#pragma once

class QBoxLayout;
class QLineEdit;

namespace ZIVIR1 {

class Datensatzfenster;

enum class Verknuepfungsfeldart { Ort, Notiz };

// Adds the field ("Ort" / "Notiz") and its button ("Ortanker" / "notizanker") to the layout.
QLineEdit* Verknuepfungsfeld_anlegen(QBoxLayout* zeile, Datensatzfenster& fenster, Verknuepfungsfeldart art);

}  // namespace ZIVIR1
