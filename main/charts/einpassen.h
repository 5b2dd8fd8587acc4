// Fitting the chart to its window, fitting the zoom, and writing a chart to a picture file.
#pragma once

#include "chart/chartview.h"

#include <QSizeF>

#include <functional>

namespace Flowchart {

// Where the chart goes in its window (twips), and whether the scroll bars are shown.
struct Flaeche {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
    bool rollbalken = false;
};
// fenster: the window's inner size; dokument: the document's extent in twips;
// seitenleiste/kopfleiste: the side and top tool bars (width/height; 0 when missing or hidden).
Flaeche flaeche_berechnen(QSize fenster, QSizeF dokument, int seitenleiste, bool seitenleiste_sichtbar, int kopfleiste,
                          bool hat_seitenleiste);

// The program-wide scroll-bar flag.
bool& rollbalken_gezeigt();

// Sizes and places the view in its window by the tool bars (either may be null).
void zeichenflaeche_anpassen(QWidget* fenster, fc::ChartView* fc, QWidget* kopfleiste, QWidget* seitenleiste);

// The largest zoom (from Minzoom of [Stammbaum], at most 100 to start) at which the whole document,
// from its top-left to its lower-right corner, stays within the limits (twips); the view is then
// scrolled to the document's top-left corner.
int zoom_einpassen(fc::ChartView* fc, int hoehe_grenze, int breite_grenze);

// The export scale in percent: 100, or for a side above 3200 units the smallest rounded
// 3200 / side * 100.
int exportmassstab(const QSizeF& dokument);

// The filter of the save dialog; Linux has no metafile writer, so SVG and PDF stand in for them.
QString exportfilter(bool darstellung);
// The rendering switch: always supported here.
bool exportdarstellung_umschalten(bool an, bool nur_fragen, fc::Chart* chart);

// Writes the chart to the file by its ending (any case): ".GNX"/".KDV" the chart text, SVG and PDF,
// BMP/JPG/PNG at the export scale; a reduced image is written only when `verkleinern_fragen`
// (given 100 - scale) agrees. The background colour and picture follow Export_Hintergrundfarbe
// and Export_Hintergrundbild of [Stammbaumform]. False when nothing was written.
bool grafik_schreiben(fc::Chart* chart, const QString& datei, const std::function<bool(int)>& verkleinern_fragen,
                      QString* fehler = nullptr, const QString& abschnitt = QStringLiteral("Stammbaumform"));

class Aufrufer;

// The export started by a chart window's tool bar: the export dialog for the window (it goes on
// only when the window's Grafik_speichern then reads -1), the save dialog offering
// [Grafikexport] Dateipfad, the overwrite question (text 233, Cancel goes back to the save
// dialog), the reduction question (text 4735) and the file by its ending. The export choices are
// read from the window's own section.
void grafik_exportieren(Aufrufer* fenster, fc::Chart* chart);

}  // namespace Flowchart
