// The options dialog of a chart or gallery window: background, shadow colour, grid, tool tips,
// undo depth and line crossings, and the rules it computes.
#pragma once

#include "chartdialoge.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QTabWidget;
class QToolButton;

namespace Flowchart {

// The options kept in the window's section under the prefix "STANDART".
struct Diagrammoptionen {
    QColor rasterfarbe;
    bool rasterlinien = false;
    bool rasterausrichten = true;
    bool elementesnap = true;
    int snapdistanz = 10;
    bool tooltips = true;
    int undo = 100;
    QColor schattenfarbe;
    int kreuzung = 1;
    int radius = 5;
};
Diagrammoptionen optionen_lesen(const QString& abschnitt);
// Writes the options with the background colour and picture path.
void optionen_schreiben(const QString& abschnitt, const Diagrammoptionen& o, const QColor& hintergrundfarbe,
                        const QString& hintergrundbild);

// Whether the chart's lines route automatically: 1 all, 2 some, 0 none or no lines.
int autoroute_zustand(const fc::Chart& chart);

// The background picture as stored in a chart or gallery row: trimmed, followed by one blank.
QString bildpfad_speichern(const QString& pfad);

// Where the background chooser starts: the stored picture, else a file of its name in the program
// folder's bmp/baum (chart) or bmp/galerie (gallery) folder, else that folder's "*.*".
QString hintergrundbild_start(const QString& gespeichert, const QString& programmordner, bool galerie);

// The picture-position list index of a chart's picture position (4096 + index; 0 outside 0-11).
int bildposition_index(int picturePos);

class FC_Optionenform : public QDialog {
    Q_OBJECT
public:
    explicit FC_Optionenform(Aufrufer* fenster, QWidget* parent = nullptr);

    bool galerie() const { return galerie_; }
    // i 0 choose (file chooser), 1 remove.
    void hintergrundgrafik(int i);
    void ok();

    // The colour of the button i: 0 background, 1 shadow, 2 grid.
    QColor farbe(int i) const { return Farbe[i]; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // the controls, found by their object names ("TabStrip", "Wasserzeichen_Position",
    // "Hintergrundgrafik(1)", "Farbenframe", "maxundo", "cmdOK", ...)
    QTabWidget* TabStrip = nullptr;
    QLabel* FC_Bild = nullptr;
    std::array<QToolButton*, 2> Hintergrundgrafik{};
    QString Hintergrundbild;  // the Tag of the choose button: the picture path
    QComboBox* Wasserzeichen_Position = nullptr;
    QGroupBox* Farbenframe = nullptr;
    std::array<QToolButton*, 3> Tafelhintergrund{};
    std::array<QColor, 3> Farbe{};
    QSlider* Rasterweite = nullptr;
    QCheckBox* Rasterlinien = nullptr;
    QCheckBox* Rasterausrichten = nullptr;
    QCheckBox* Elementesnap = nullptr;
    QSlider* elementesnapdistance = nullptr;
    QCheckBox* Tooltipsja = nullptr;
    QSlider* maxundo = nullptr;
    QComboBox* Linienkreuzung = nullptr;
    QSlider* Brueckenradius = nullptr;
    QCheckBox* Autoroute_moeglich = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    void farbe_setzen(int i, const QColor& c);
    void bild_zeigen(const QImage& bild);

    Aufrufer* fenster_;
    bool galerie_;
    QImage bild_;
};

void Optionenform_registrieren();

}  // namespace Flowchart
