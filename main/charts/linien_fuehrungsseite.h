// The routing page of the line dialog.
#pragma once

#include "linienform.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;

namespace Flowchart {

// Page "routing": the segments (limited by the line form), automatic routing, lines in front of
// the boxes, and the routing grid.
class Linien_fuehrungsseite : public QWidget {
    Q_OBJECT
public:
    explicit Linien_fuehrungsseite(QWidget* parent = nullptr);
    // The segment slider's limits and value for the form.
    void setForm(int form);
    void laden(const fc::Line& l);
    void anwenden(fc::Line& l) const;
    int rasterweite() const;
    void setRasterweite(int w);
    // The chart's defaults route every line: the box stays off.
    void autoroute_sperren();

signals:
    void geaendert();
    // The box "in front of the boxes" was switched.
    void vorTafelnGeschaltet();

private:
    void segmente_freigeben();
    QSlider* Pfeilsegmente = nullptr;
    QLabel* LiniensegmentLabel = nullptr;
    QCheckBox* Autoroute = nullptr;
    QCheckBox* VorTafeln = nullptr;
    QSlider* Rasterweite = nullptr;
    int form_ = 0;
};

}  // namespace Flowchart
