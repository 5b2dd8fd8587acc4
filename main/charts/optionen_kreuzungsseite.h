// The crossings page of the chart options dialog.
#pragma once

#include "optionenform.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSlider;

namespace Flowchart {

// Tab 4 (charts): line crossings and their radius, and whether the lines route automatically
// (1 all, 2 some, 0 none), shown as a three-state box.
class Optionen_kreuzungsseite : public QWidget {
    Q_OBJECT
public:
    Optionen_kreuzungsseite(const Diagrammoptionen& o, int autoroute, QWidget* parent = nullptr);
    void lesen(Diagrammoptionen& o) const;

private:
    QComboBox* Linienkreuzung = nullptr;
    QSlider* Brueckenradius = nullptr;
    QCheckBox* Autoroute_moeglich = nullptr;
};

}  // namespace Flowchart
