// The grid page of the chart options dialog.
#pragma once

#include "farbwahlknopf.h"
#include "optionenform.h"

#include <QWidget>

class QCheckBox;
class QSlider;

namespace Flowchart {

// Tab 2: grid size and colour, grid lines, snapping to the grid and to boxes.
class Optionen_rasterseite : public QWidget {
    Q_OBJECT
public:
    Optionen_rasterseite(const Diagrammoptionen& o, int rasterweite, QWidget* parent = nullptr);
    int rasterweite() const;
    QColor rasterfarbe() const;
    void lesen(Diagrammoptionen& o) const;

private:
    QSlider* Rasterweite = nullptr;
    Farbwahlknopf* Rasterfarbe = nullptr;
    QCheckBox* Rasterlinien = nullptr;
    QCheckBox* Rasterausrichten = nullptr;
    QCheckBox* Elementesnap = nullptr;
    QSlider* elementesnapdistance = nullptr;
};

}  // namespace Flowchart
