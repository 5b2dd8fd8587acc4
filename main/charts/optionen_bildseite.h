// The picture page of the chart options dialog.
#pragma once

#include "farbwahlknopf.h"
#include "optionenform.h"

#include <QImage>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace Flowchart {

// Tab 1: the background picture with its choose and remove buttons and its position, the
// background and shadow colours.
class Optionen_bildseite : public QWidget {
    Q_OBJECT
public:
    explicit Optionen_bildseite(const Diagrammoptionen& o, QWidget* parent = nullptr);

    // The picture shown scaled to the frame; the picture as given.
    void bild_zeigen(const QImage& bild);
    const QImage& bild() const { return bild_; }
    // The picture positions, index current.
    void positionen_fuellen(int index);
    int position() const;
    // A gallery's page: no position, no remove button, no colours.
    void fuer_galerie();
    // i 0 background, 1 shadow.
    QColor farbe(int i) const;
    void setFarbe(int i, const QColor& c);

signals:
    // i 0 choose, 1 remove.
    void grafik(int i);

private:
    QLabel* FC_Bild = nullptr;
    std::array<QToolButton*, 2> Hintergrundgrafik{};
    QComboBox* Wasserzeichen_Position = nullptr;
    QGroupBox* Farbenframe = nullptr;
    std::array<Farbwahlknopf*, 2> Tafelhintergrund{};
    QImage bild_;
};

}  // namespace Flowchart
