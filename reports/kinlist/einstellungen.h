// kinlist.ini: the list report's print elements as the frame reads them, the picture heights, and
// the keys the list window keeps there for its last choices.
#pragma once

#include "reportframe/einstellungen.h"

#include <QString>

#include <array>
#include <map>

namespace Kinlist {

// Element numbers of the list report.
enum Element {
    Titel = 1,
    Kekuel,
    Titelinfo,
    Sortierinfo,
    AbschnittTitel,
    Personnr,
    Person,
    Header,
    Footer,
    Eltern,
    Lebenslauf,
    Ehepartner,
    Memo,
    Ablagereferenz,
    Persongebgest,
    Ahnennummer
};
constexpr int Elementanzahl = 16;

// The list report's print elements with their sections, switches and defaults, and its four
// columns; the frame reads and writes them.
const Modul::Berichtsangabe& bericht();
// The defaults of every element (as with no kinlist.ini).
Modul::Druckelemente vorgaben();
// Section name of an element ("Titel", "Kekuel" ...).
QString abschnitt(int element);
// The settings file beside the program: <folder>/kinlist.ini.
QString iniDatei(const QString& eigenerOrdner);

// [Ausdruck]: least heights of the title picture's room and of a person entry with a picture.
struct Ausdruck {
    int tBildMinHoehe = 2000;  // T-Bild_min_hoehe
    int pBildMinHoehe = 1000;  // P-Bild_min_hoehe
};
Ausdruck ausdruck_lesen(const QString& datei);

// The choices the list window keeps in [Listen] and [Ereignisarten].
struct Letzte {
    int kinlist = 0;  // 0 descendants, 1 ancestors
    int sortierfolge = 0;
    int nummerierung = 0;
    int ausgabeart = 2;
};
Letzte letzte_lesen(const QString& datei);
void letzte_schreiben(const QString& datei, const Letzte& l);
// [Ereignisarten] <kind>: "True"/"False"; a missing key counts as false.
bool ereignisart_gewaehlt(const QString& datei, int art);
void ereignisarten_schreiben(const QString& datei, const std::map<int, bool>& arten);

}  // namespace Kinlist
