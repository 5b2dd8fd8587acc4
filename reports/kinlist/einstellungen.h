// The look of the list printout: the print-element table of kinlist.ini with its switches, the
// column widths, the size factors of the introduction and closing texts, the picture heights, and
// the keys the list window keeps there for its last choices.
#pragma once

#include <QString>

#include <array>
#include <map>

namespace print {
class Control;
}

namespace Kinlist {

// Element numbers of the list report.
enum Element {
    Titel = 1, Kekuel, Titelinfo, Sortierinfo, AbschnittTitel, Personnr, Person, Header, Footer, Eltern,
    Lebenslauf, Ehepartner, Memo, Ablagereferenz, Persongebgest, Ahnennummer
};
constexpr int Elementanzahl = 16;

struct Druckelement {
    QString Fontname = QStringLiteral("Arial");
    QString Fontsize = QStringLiteral("10");
    QString Fontbold = QStringLiteral("#False#");
    QString Fontunderline = QStringLiteral("#False#");
    QString Fontstrikethru = QStringLiteral("#False#");
    QString Fontitalic = QStringLiteral("#False#");
    QString Fontcolor = QStringLiteral("0");
    QString Backcolor = QStringLiteral("16777215");
    int Print = 1;
};

struct Einstellungen {
    std::array<Druckelement, Elementanzahl + 1> e;   // 1..16
    int Bildprint1 = 1;                               // the person's picture
    std::array<double, 2> Textfaktor{1, 1};           // introduction, closing text
    std::array<int, 5> Spaltenbreite{0, 400, 1000, 0, 2000};   // 1..4
    int tBildMinHoehe = 2000;                         // [Ausdruck] T-Bild_min_hoehe
    int pBildMinHoehe = 1000;                         // [Ausdruck] P-Bild_min_hoehe

    Druckelement& operator[](int n) { return e[size_t(n)]; }
    const Druckelement& operator[](int n) const { return e[size_t(n)]; }
    bool an(int n) const { return e[size_t(n)].Print == 1; }
};

// The defaults of every element (as with no kinlist.ini).
Einstellungen vorgaben();
// Section name of an element ("Titel", "Kekuel" ...).
QString abschnitt(int element);
// "#TRUE#", "TRUE" or "WAHR" in any case.
bool ist_wahr(const QString& text);
// The settings file beside the program: <folder>/kinlist.ini.
QString iniDatei(const QString& eigenerOrdner);

// Reads the print part of the file into the table and the print control (margins, orientation).
void initladen(const QString& datei, Einstellungen& e, print::Control& pv);
// Writes the print part from the table and the control.
void initspeichern(const QString& datei, const Einstellungen& e, const print::Control& pv);

// The choices the list window keeps in [Listen] and [Ereignisarten].
struct Letzte {
    int kinlist = 0;        // 0 descendants, 1 ancestors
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
