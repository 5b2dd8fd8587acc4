// The typed place or note link field of a record window with its "+" button: type-ahead from the
// places or notes, the typed name checked (found or created) when the field is left, the picker
// opened by the button. The field holds the linked record's number.
#pragma once

#include "verknuepfung_auswahl.h"

#include <QLineEdit>
#include <QToolButton>

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace ZIVIR1 {

class Datensatzfenster;

// A line box that links one record: its text the record's name, its Satzverweis the number.
class Verweisfeld : public QLineEdit, public Satzverweis {
public:
    using QLineEdit::QLineEdit;
};

// A jump button to a record (a chart, a gallery): the record's number is its Satzverweis.
class Verweisknopf : public QToolButton, public Satzverweis {
public:
    using QToolButton::QToolButton;
};

enum class Verknuepfungsfeldart { Ort, Notiz };

// Adds the field ("Ort" / "Notiz") and its button ("Ortanker" / "notizanker") to the layout.
QLineEdit* Verknuepfungsfeld_anlegen(QBoxLayout* zeile, Datensatzfenster& fenster, Verknuepfungsfeldart art);
// The same under its label (text number beschriftung), both added to the column.
QLineEdit* Verknuepfungsfeld_anlegen(QVBoxLayout* spalte, Datensatzfenster& fenster, Verknuepfungsfeldart art, int beschriftung);
// The same in a grid: the label in the cell (zeile, spalte), the field with its button right of it
// (Qt::Horizontal) or below it (Qt::Vertical).
QLineEdit* Verknuepfungsfeld_anlegen(QGridLayout* raster, int zeile, int spalte, Datensatzfenster& fenster,
                                     Verknuepfungsfeldart art, int beschriftung, Qt::Orientation richtung = Qt::Horizontal);

}  // namespace ZIVIR1
