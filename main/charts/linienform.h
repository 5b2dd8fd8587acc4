// The line dialog: form, pen, width, shadow, colours, symbols, segments and routing of a chart's
// lines over a preview of three boxes and one line, and its rules.
#pragma once

#include "chartdialoge.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTabWidget;
class QToolButton;

namespace Flowchart {

// The segment slider for a line form (0 curved, 1 direct, 2 angled): its lower limit and step;
// angled lines have an odd number of segments.
struct Segmentgrenzen {
    int minimum;
    int schritt;
};
Segmentgrenzen segmentgrenzen(int form);
// The value the slider keeps for a form: within the limits (up to 20), an even value of an angled
// line lowered by one.
int segmente_passend(int form, int wert);
// The symbol of a clicked symbol button (1 to 17); 0 outside that range.
int symbol_von_knopf(int knopf);

// The symbol pictures of the tool bars: a short line ending in symbol `art` (0 to 16).
QIcon symbolbild(int art);

class FC_Linienform : public QDialog {
    Q_OBJECT
public:
    explicit FC_Linienform(Aufrufer* fenster, QWidget* parent = nullptr);

    fc::Chart* vorschau() const { return vorschau_; }
    // Applies the controls to the preview's lines (nothing while the dialog fills itself).
    void tafelvorschau();
    // Rebuilds the preview: three boxes and one line from the first to the third.
    void vorschau_bauen();
    void symbol_waehlen(int leiste, int knopf);
    void ok();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // the controls, found by their object names ("Linienform", "Linienstaerke", "Pfeilsegmente",
    // "Autoroute", "Toolbar(2)_4", "cmdOK", ...)
    QTabWidget* Tabulator = nullptr;
    fc::ChartView* Ansicht = nullptr;
    QComboBox* Linienform = nullptr;
    QComboBox* Linienart = nullptr;
    QSlider* Linienstaerke = nullptr;
    std::array<QSlider*, 2> Schatten{};
    QToolButton* ResetSchatten = nullptr;
    std::array<QToolButton*, 2> Tafelhintergrund{};
    std::array<QColor, 2> Farbe{};
    std::array<QButtonGroup*, 3> Toolbar{};
    std::array<int, 3> Symbol{};
    std::array<QSlider*, 3> Pfeilgroesse{};
    QSlider* Pfeilsegmente = nullptr;
    QLabel* LiniensegmentLabel = nullptr;
    QCheckBox* Autoroute = nullptr;
    QCheckBox* VorTafeln = nullptr;
    QSlider* Rasterweite = nullptr;
    QPushButton* Resetvorschau = nullptr;
    QCheckBox* Standart = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    void aktivieren();
    void linienform_klick();
    void autoroute_klick();
    void farbe_setzen(int i, const QColor& c);

    Aufrufer* fenster_;
    fc::Chart* vorschau_;
    bool aktiv_ = false;
    bool beendet_ = false;
};

void Linienform_registrieren();

}  // namespace Flowchart
