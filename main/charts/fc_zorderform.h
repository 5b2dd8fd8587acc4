// The stacking-order dialog of a chart box and its logic.
#pragma once

#include "chart/chartview.h"

#include <QDialog>

#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
class QWidget;

namespace Flowchart {

class Aufrufer;

// The stacking order of one box and the group it masters, moved live and restored on Cancel.
class Stapelordnung {
public:
    Stapelordnung(fc::Chart* chart, fc::Box* box);
    int maximum() const { return maximum_; }
    int ausgang() const { return ausgang_; }
    // The box at `wert`, the members of its group at wert + 1, wert + 2, ...
    void setzen(int wert);
    void zuruecksetzen() { setzen(ausgang_); }

private:
    fc::Box* box_;
    int ausgang_ = 0;
    int maximum_ = 10;
};

class FC_ZorderForm : public QDialog {
    Q_OBJECT
public:
    FC_ZorderForm(Aufrufer* fenster, QWidget* parent = nullptr);
    void zordereinstellen();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // The parts: the slider; the position with the one-step buttons; the range from the chart's
    // active box; the controls' signals.
    QSlider* regler_bauen();
    QVBoxLayout* seite_bauen();
    void stapel_lesen();
    void verbinden();

    // the controls, found by their object names ("Zorderslider", "Zorderbutton(0)", "cmdOK", ...)
    QSlider* Zorderslider;
    QLabel* Zorderlabel;
    QPushButton* Zorderbutton[2];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    Aufrufer* fenster_;
    fc::Box* box_ = nullptr;
    std::optional<Stapelordnung> ordnung_;
};

}  // namespace Flowchart
