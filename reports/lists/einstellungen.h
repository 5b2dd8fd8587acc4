// A list report's settings file: one section per print element (eight font keys and, for elements
// with a switch, Print), sections with further keys (size factor of the main text, picture
// switches, the main text's switch), the page margins (Druckrand) and the orientation (Format).
// Each report declares its sections in file order; reading and writing follow that table.
#pragma once

#include "reportframe/druckelemente.h"

#include <QString>

#include <vector>

namespace print {
class Control;
}

namespace Listen {

// A further key of a section and the value it holds.
struct Schluessel {
    enum Wert { Print, Bildprint, Textfaktor, Textrand };
    QString name;
    Wert wert = Print;
    int index = 0;           // element (Print), picture switch (Bildprint) or size factor (Textfaktor)
    QString vorgabe = QStringLiteral("1");
    bool lesen = true;       // false: written on save only
};

struct Abschnitt {
    QString name;
    int element = -1;                 // -1: a section without font keys
    Modul::Druckelement vorgabe;      // the font defaults (Print: the switch's default)
    bool schalter = false;            // key Print, read and written
    bool schalterSchreiben = false;   // key Print, written on save only
    std::vector<Schluessel> weitere;  // after the font keys
};

struct Einstellungen {
    std::vector<Abschnitt> abschnitte;   // in file order; Druckrand and Format follow
    bool ausrichtungAktuell = false;     // Ausrichtung defaults to the control's, else "0"
};

// The font keys' defaults in the order Fontname, Fontsize, Fontbold, Fontunderline,
// Fontstrikethru, Fontitalic, Fontcolor, Backcolor.
Modul::Druckelement schrift(const char* name, const char* groesse, const char* fett, const char* unterstrichen,
                            const char* durchgestrichen, const char* kursiv, const char* farbe = "0",
                            const char* hintergrund = "16777215");
// A section of an element with the font defaults; with a switch its Print default is 1.
Abschnitt element(const char* name, int nummer, const Modul::Druckelement& vorgabe, bool schalter);

// The table as with no settings file (elements without a switch are not printed unless the
// report's print procedure switches them on).
Modul::Druckelemente vorgaben(const Einstellungen& e);
// Reads the file into the table and the control's margins and orientation; writes nothing.
void laden(const Einstellungen& e, const QString& datei, Modul::Druckelemente& d, print::Control& pv);
// Writes every key that laden reads (and the save-only keys) in the same order.
void speichern(const Einstellungen& e, const QString& datei, const Modul::Druckelemente& d, const print::Control& pv);

// A factor as the file holds it: decimal point, no trailing zeros (1.5, 2).
QString faktortext(double v);

}  // namespace Listen
