// The display page of the chart options dialog.
#pragma once

#include "optionenform.h"

#include <QWidget>

class QCheckBox;
class QSlider;

namespace Flowchart {

// Tab 3: tool tips and undo depth.
class Optionen_anzeigeseite : public QWidget {
    Q_OBJECT
public:
    explicit Optionen_anzeigeseite(const Diagrammoptionen& o, QWidget* parent = nullptr);
    void lesen(Diagrammoptionen& o) const;

private:
    QCheckBox* Tooltipsja = nullptr;
    QSlider* maxundo = nullptr;
};

}  // namespace Flowchart
