// Box, line and chart styles kept in programm.ini, per window, under a style name
// ("STANDART" the window's standard, "TMP" a scratch style for copying a layout).
#pragma once

#include "chart/chart.h"

#include <QString>

namespace Flowchart {

// Group kinds by the master's tag string.
enum class Gruppenart { Keine, Person, Bild, Text, Hintergrund };
Gruppenart gruppenart(const fc::Group* gruppe);
// The section of a box style: window name + "_Tafel", "_Bild" or "_Text"; "" for other kinds.
QString tafelstil_abschnitt(const QString& fenster, Gruppenart art);

// The group's elements in style order: master, text member, person member, picture member
// (those that exist), each with its key suffix "_GRP", "_Text", "_Tafel", "_Bild".
struct Element {
    fc::Box* box;
    QString endung;
};
std::vector<Element> stil_elemente(const fc::Group* gruppe);

void tafelstil_speichern(const fc::Group* gruppe, const QString& fenster, const QString& stil);
// mit_schrift -1 applies the font keys too; muster "" removes the anchor patterns, "???" keeps
// them, any other text sets that pattern.
void tafelstil_anwenden(fc::Group* gruppe, fc::Chart* chart, const QString& fenster, const QString& stil, int mit_schrift,
                        const QString& muster);

void linienstandard_laden(fc::Chart* chart, const QString& fenster);
void linienstandard_speichern(const fc::Chart* chart, const QString& fenster);
void linie_stil_setzen(fc::Line* linie, fc::Chart* chart, const QString& fenster, const QString& stil);
void linienstil_speichern(const fc::Line* linie, const QString& fenster, const QString& stil);
// All lines (alle not 0) or the selected ones.
void linienstil_anwenden(const QString& fenster, fc::Chart* chart, const QString& stil, int alle);

// The chart options of the section, then the window's default line settings.
void diagrammoptionen_anwenden(fc::Chart* chart, const QString& abschnitt, const QString& stil);

// Colours as settings hold them ("&H00BBGGRR&" or decimal) and write them (decimal).
QColor farbe_lesen(const QString& text);
QString farbe_text(const QColor& farbe);

}  // namespace Flowchart

namespace Flowchart {

// Every selected box whose tag string holds the code, with the members of the group it masters:
// to the front the box first, to the back the members first.
void gruppe_in_vordergrund(fc::Chart* chart, const QString& code);
void gruppe_in_hintergrund(fc::Chart* chart, const QString& code);

}  // namespace Flowchart
