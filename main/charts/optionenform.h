// The options dialog of a chart or gallery window: background, shadow colour, grid, tool tips,
// undo depth and line crossings, and the rules it computes.
#pragma once

#include "chartdialoge.h"
#include "farbwahlknopf.h"

#include <QImage>
#include <QWidget>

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

// Tab 2: grid size and colour, grid lines, snapping to the grid and to boxes.
class Optionen_rasterseite : public QWidget {
    Q_OBJECT
public:
    Optionen_rasterseite(const Diagrammoptionen& o, int rasterweite, QWidget* parent = nullptr);
    int rasterweite() const;
    QColor rasterfarbe() const;
    void lesen(Diagrammoptionen& o) const;

private:
    QSlider* Rasterweite = nullptr;
    Farbwahlknopf* Rasterfarbe = nullptr;
    QCheckBox* Rasterlinien = nullptr;
    QCheckBox* Rasterausrichten = nullptr;
    QCheckBox* Elementesnap = nullptr;
    QSlider* elementesnapdistance = nullptr;
};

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

// Tab 4 (charts): line crossings and their radius, and whether the lines route automatically
// (1 all, 2 some, 0 none), shown as a three-state box.
class Optionen_kreuzungsseite : public QWidget {
    Q_OBJECT
public:
    Optionen_kreuzungsseite(const Diagrammoptionen& o, int autoroute, QWidget* parent = nullptr);
    void lesen(Diagrammoptionen& o) const;

private:
    QComboBox* Linienkreuzung = nullptr;
    QSlider* Brueckenradius = nullptr;
    QCheckBox* Autoroute_moeglich = nullptr;
};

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

void Optionenform_registrieren();

}  // namespace Flowchart
