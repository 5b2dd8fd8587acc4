// The report's own settings file: the sections of its print elements (eight font keys, the
// element's switch and further keys such as size factors and picture switches), the column
// widths, the size factors of the introduction and closing texts, the page margins (Druckrand)
// and the orientation (Format). A report program declares its sections and their defaults in
// file order; the frame reads the file into the print-element table and writes it back.
#pragma once

#include "druckelemente.h"

#include <QString>

#include <functional>
#include <vector>

namespace print {
class Control;
}

namespace Modul {

// A further key of a section and the value of the table it holds.
struct Schluessel {
    enum Wert { Print, Bildprint, Textfaktor, Textrand, Abstand, Leerzeilen };
    QString name;
    Wert wert = Print;
    int index = 0;  // element (Print), picture switch (Bildprint) or size factor (Textfaktor)
    QString vorgabe = QStringLiteral("1");
    bool lesen = true;  // false: written on save only
};

// One section of the settings file as the report program declares it.
struct Elementangabe {
    int nummer = -1;                  // the print element; -1: a section without font keys
    QString abschnitt;                // section in the settings file
    QString schalter;                 // key of the element's switch; "" when it has none
    int bildschalter = 0;             // k > 0: the switch is the picture switch Bildprint(k), not Print
    bool schalterLesen = true;        // false: the switch is written on save only
    Druckelement vorgabe;             // the font defaults and the switch's default
    std::vector<Schluessel> weitere;  // after the font keys and the switch
};

struct Berichtsangabe {
    std::vector<Elementangabe> elemente;  // in the order of the file
    int vorEinleitung = -1;               // sections before the introduction's size factor, the closing text's
                                          // factor after the last; -1: the report has neither
    std::vector<int> spalten;             // defaults of the columns 1..n; 0: the rest of the printable width
    bool ausrichtungAktuell = true;       // Ausrichtung defaults to the control's, else to "0"
    bool nurAngegebene = false;           // only declared switches are on, and reading starts from the defaults
    // What the report does with the file after reading it (may be empty).
    std::function<void(const QString& datei)> nachLaden;
};

// A list report's declaration: only declared switches are on, the orientation defaults to "0".
Berichtsangabe listenangabe();

// The font defaults in the order Fontname, Fontsize, Fontbold, Fontunderline, Fontstrikethru,
// Fontitalic, Fontcolor, Backcolor; the switch's default 0.
Druckelement schrift(const char* name, const char* groesse, const char* fett, const char* unterstrichen,
                     const char* durchgestrichen, const char* kursiv, const char* farbe = "0",
                     const char* hintergrund = "16777215");
// A section (name in UTF-8) of element nummer with the font defaults; with a switch (key Print, default 1).
Elementangabe element(const char* name, int nummer, const Druckelement& vorgabe, bool schalter);

// The table with the declared defaults (as with no settings file).
Druckelemente vorgaben(const Berichtsangabe& b);
// The 16-bit integer at the start of a settings text.
int ganzzahl(const QString& text);
// A factor as the file holds it: decimal point, no trailing zeros (1.5, 2).
QString faktortext(double v);

// Reads the file into the table and the print control (margins, orientation); writes nothing
// but what the declaration's nachLaden writes.
void einstellungen_laden(const Berichtsangabe& b, const QString& datei, Druckelemente& d, print::Control& pv);
// Writes every key that einstellungen_laden reads (and the save-only keys) in the same order.
void einstellungen_speichern(const Berichtsangabe& b, const QString& datei, const Druckelemente& d, const print::Control& pv);

}  // namespace Modul
