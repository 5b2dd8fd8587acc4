// The rules the box dialogs of the charts and galleries (person, text and picture boxes) compute.
#pragma once

#include "chartdialoge.h"
#include "gruppen.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

enum class Tafelart { Person, Text, Bild };

// What sets the three dialogs apart (element indexes: 0 master, 1 person, 2 picture, 3 text member).
struct Tafelartdaten {
    const char* dialog;           // registered name, help page name without ".htm"
    int titel;                    // caption text
    const char* gruppe;           // the master's group tag
    const char* endung;           // settings section suffix of the confirmation and the styles
    const char* seitenspeicher;   // section of the page memory
    std::vector<int> seiten;      // caption texts of the pages
    std::vector<int> elemente;    // element indexes with shape, colours, gradient, transparency
    int mitglied;                 // element recorded at activation and whose page a click selects
    const char* mitgliedkennung;  // new group: member tag string
    const char* bildkennung;      // new group: picture tag string
    bool schatten_bild;           // shadow sliders of the picture member
    bool schrift;                 // font and vertical alignment (of element `schriftelement`)
    int schriftelement;
    bool inhalt;  // content code, picture mode
};
const Tafelartdaten& tafelartdaten(Tafelart art);

// The texts von, von + 1, ... bis up to the first missing one (a text beginning "???").
QStringList textliste(int von, int bis, const std::function<QString(int)>& text);

// The box-content code: the layout number in decimal, then "D", "O", "H", "E", "#" for the ticked
// check boxes, always in that order.
QString textumfang_code(int layout, const std::array<bool, 5>& haken);

// The picture member's and the person member's rectangles inside the master (percent): the
// master's "|%BL"... and the person's "|%L+"..., or the person on the left 75 % and the picture on
// the right 25 % when the master holds no picture rectangle (left + right or top + bottom not above 0).
struct Mitgliedplaetze {
    Platz person;
    Platz bild;
};
Mitgliedplaetze mitgliedplaetze(const QString& masterkennung, const QString& personkennung);

// A chosen background file: the file when it exists, else the same name with ".wmf", else "".
// `versucht` gets the path tried last.
QString hintergrund_suchen(const QString& pfad, QString* versucht = nullptr);
// Where the background chooser starts: the master's "|%G" (placeholder resolved) or the program
// folder's bmp/baum/*.wmf, without its extension.
QString hintergrund_start(const QString& masterkennung, const QString& programmordner);

// The picture-question after the background changed is asked unless the members that show
// through are transparent (person: person and picture member; text: the text member; picture:
// the picture member). `transparent` by element index.
bool transparenzfrage_noetig(Tafelart art, const std::array<bool, 4>& transparent);

// The data sheet and the free-tree wizard store the standard style only.
bool standard_gesperrt(const QString& fenster);

// OK of a box dialog: stores the preview group's style ("TMP" and, with standart, "STANDART";
// for locked callers the standard only), restyles the caller's groups of that kind (the selected
// ones with "TMP", every one with "STANDART" for locked callers) and writes the confirmation.
void tafelstil_uebernehmen(db::Database* db, Tafelart art, const fc::Group* vorschau, Aufrufer& fenster, bool standart);
// The confirmation key of the caller's section ("1" OK, "0" Cancel).
void tafelbestaetigung_schreiben(Tafelart art, const Aufrufer& fenster, bool ok);

}  // namespace Flowchart
