// The chart window's dialog that sets the anchor points of boxes.
#pragma once

#include "chart/chart.h"
#include "ausrichtung.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace Flowchart {

class StammbaumAnkerpunkteform : public QDialog {
    Q_OBJECT
public:
    explicit StammbaumAnkerpunkteform(fc::Chart* chart, QWidget* parent = nullptr);
    void ok();
    void zustand();

private:
    // The parts of the window: the arrow rows and the active box's pattern shown.
    QGridLayout* pfeile_bauen();
    void laden();

    // the controls, found by their object names ("Pfeilrein(0)", "Pfeilraus(3)", "Center",
    // "keineAnkerpunkte", "cmdOK", ...)
    QRadioButton* Pfeilrein[4] = {};
    QRadioButton* Pfeilraus[4] = {};
    QCheckBox* Center = nullptr;
    QCheckBox* keineAnkerpunkte = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    fc::Chart* m_chart;
};

}  // namespace Flowchart
