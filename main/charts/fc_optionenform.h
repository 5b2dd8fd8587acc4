// The options dialog of the charts.
#pragma once

#include "chartdialoge.h"
#include "optionen_anzeigeseite.h"
#include "optionen_bildseite.h"
#include "optionen_kreuzungsseite.h"
#include "optionen_rasterseite.h"

#include <QWidget>

class QTabWidget;

namespace Flowchart {

class FC_Optionenform : public QDialog {
    Q_OBJECT
public:
    explicit FC_Optionenform(Aufrufer* fenster, QWidget* parent = nullptr);

    bool galerie() const { return galerie_; }
    // i 0 choose (file chooser), 1 remove.
    void hintergrundgrafik(int i);
    void ok();

    // The colour of the button i: 0 background, 1 shadow, 2 grid.
    QColor farbe(int i) const;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // the pages and buttons; the controls are found by their object names ("TabStrip",
    // "Wasserzeichen_Position", "Hintergrundgrafik(1)", "Farbenframe", "maxundo", "cmdOK", ...)
    QTabWidget* TabStrip = nullptr;
    Optionen_bildseite* bildseite_ = nullptr;
    Optionen_rasterseite* rasterseite_ = nullptr;
    Optionen_anzeigeseite* anzeigeseite_ = nullptr;
    Optionen_kreuzungsseite* kreuzungsseite_ = nullptr;
    QString Hintergrundbild;  // the Tag of the choose button: the picture path
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The stored background colour and picture of the window's row, and the chart's picture.
    void hintergrund_laden();

    Aufrufer* fenster_;
    bool galerie_;
};

}  // namespace Flowchart
