// The chart window's dialogs that arrange a tree again and set the anchor points of boxes.
#pragma once

#include "chart/chart.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Flowchart {

// Arranges the tree at `wurzel` again: kind 0 all parents, 1 all children, 2 both (parents in the
// direction, children in the opposite one); every box loses its anchor pattern first.
void baum_neu_ausrichten(fc::Chart& chart, fc::Box* wurzel, int kindeltern, int richtung, bool zentriert, bool symmetrisch);

// The pattern name of the anchor dialog's choice: in-side and out-side (0-3, -1 none), centre,
// none at all ("" = no pattern).
QString ankerwahl_muster(int rein, int raus, bool mitte, bool keine);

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

void Ausrichtungsdialoge_registrieren();

}  // namespace Flowchart
