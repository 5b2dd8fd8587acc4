// The chart window's dialog that arranges a tree again.
#pragma once

#include "chart/chart.h"
#include "ausrichtung.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Flowchart {

class Stammbaumausrichtungform : public QDialog {
    Q_OBJECT
public:
    explicit Stammbaumausrichtungform(fc::Chart* chart, QWidget* parent = nullptr);
    void kindeltern_klick(int i);
    void ok();

private:
    // The parts of the window: the direction buttons, the kinds of tree and the settings shown.
    QHBoxLayout* richtungen_bauen();
    QGroupBox* arten_bauen();
    void laden();

    // the controls, found by their object names ("Ausrichtung(0)", "Kindeltern(2)", "Zentriert",
    // "cmdOK", ...)
    QToolButton* Ausrichtung[4] = {};
    QCheckBox* Zentriert = nullptr;
    QCheckBox* symetrisch = nullptr;
    QRadioButton* Kindeltern[3] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    fc::Chart* m_chart;
};

}  // namespace Flowchart
