// The rules of the options dialog of the charts and its pages, the parts they share, and the
// dialog's registration.
#pragma once

#include "chartdialoge.h"
#include "farbwahlknopf.h"

#include <QImage>
#include <QWidget>

#include <array>

class QCheckBox;
class QSlider;

namespace Flowchart {

namespace Optionenseiten {

// A slider and a check box of the pages with their object names.
QSlider* regler(int von, int bis, const char* name);
QCheckBox* ankreuzfeld(const QString& text, const char* name, bool an);

}  // namespace Optionenseiten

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

void Optionenform_registrieren();

}  // namespace Flowchart
