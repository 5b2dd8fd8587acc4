// The print-element table of a report program: per element its font, colours and print switch as
// the report's settings file holds them (texts), the picture switches, the size factors of the
// introduction and closing texts and the column widths. The frame reads and writes it from the
// report's settings file (einstellungen.h); the print-settings dialog edits it; the report's print run and the report library
// takes the looks of its cells from it.
#pragma once

#include <QString>

#include <algorithm>
#include <array>

namespace Modul {

struct Druckelement {
    QString Fontname = QStringLiteral("Arial");
    QString Fontsize = QStringLiteral(" 10");
    QString Fontbold = QStringLiteral("#False#");
    QString Fontitalic = QStringLiteral("#False#");
    QString Fontunderline = QStringLiteral("#False#");
    QString Fontstrikethru = QStringLiteral("#False#");
    QString Fontcolor = QStringLiteral(" 0");
    QString Backcolor = QStringLiteral("16777215");
    int Print = 1;  // 0 or 1
};

struct Druckelemente {
    static constexpr int Anzahl = 41;  // elements 0..40
    std::array<Druckelement, Anzahl> e;
    std::array<int, 11> Bildprint{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<double, 2> Textfaktor{1, 1};
    std::array<int, 11> Spaltenbreite{};  // 1..10 used
    int Textrand = 100;                   // text margin of a list report (twips)
    double Abstand = 50;                  // spacing added below each row of a printed list (twips)
    int Leerzeilen = 0;                   // empty rows around each entry of the anniversary calendar

    Druckelement& operator[](int n) { return e[size_t(std::clamp(n, 0, Anzahl - 1))]; }
    const Druckelement& operator[](int n) const { return e[size_t(std::clamp(n, 0, Anzahl - 1))]; }
    bool an(int n) const { return (*this)[n].Print == 1; }
};
Druckelemente& druckelemente();

}  // namespace Modul
