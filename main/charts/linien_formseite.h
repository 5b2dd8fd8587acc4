// The shape page of the line dialog.
#pragma once

#include "farbwahlknopf.h"
#include "linienform.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGridLayout;
class QSlider;
class QToolButton;

namespace Flowchart {

// Page "form": form, pen, width, shadow offset and colour of the line.
class Linien_formseite : public QWidget {
    Q_OBJECT
public:
    explicit Linien_formseite(QWidget* parent = nullptr);
    int form() const;
    // Shows the line's form, pen, width, shadow and colour.
    void laden(const fc::Line& l);
    void anwenden(fc::Line& l) const;

signals:
    void formGeaendert();
    void geaendert();

private:
    // The shadow's X and Y sliders with the button that sets both to 0.
    QGridLayout* schatten_bauen();
    QComboBox* Linienform = nullptr;
    QComboBox* Linienart = nullptr;
    QSlider* Linienstaerke = nullptr;
    std::array<QSlider*, 2> Schatten{};
    QToolButton* ResetSchatten = nullptr;
    Farbwahlknopf* Linienfarbe = nullptr;
};

}  // namespace Flowchart
