// The program's settings file Zuzidizezorurir.ini beside the program: the print elements of the
// statistics report, the chart picture switch and font factor, the column widths, the spacing of
// the age list, and the chart and sex choices a template reset takes.
#pragma once

#include "reportframe/einstellungen.h"

#include <QString>

namespace Altersstatistik {

// The elements: 1 title, 2 criteria heading, 3 criteria, 4 age-list heading, 5 age list,
// 6 (switch only) the age list on a new page, 8 page header, 9 page footer; picture switch 0 the
// chart.
enum Element {
    Titel = 1,
    TitelKriterien = 2,
    Kriterien = 3,
    TitelAltersliste = 4,
    Alterszeilen = 5,
    Neueseite = 6,
    Kopf = 8,
    Fuss = 9
};

QString iniDatei(const QString& eigenerOrdner);
// The print layout; after reading it, when [Spalten] 1 is missing or 1, the column widths 400,
// 1000, 3000 and [Grafik] Fontfaktor 3 are written.
const Modul::Berichtsangabe& berichtsangabe();

// The widths of columns 1, 2 and 4 (twips) as the report reads them.
struct Spalten {
    int breite[3] = {400, 1000, 3000};
};
Spalten spalten(const QString& ini);
// [Grafik] Fontfaktor, default 3.
double fontfaktor(const QString& ini);

// What a template reset takes from the file: chart kind, legend, the four sex boxes and whether
// the death button of the chart is down.
struct Zuruecksetzen {
    int grafiktyp = 1;
    int legende = 1;
    int geschlecht[4] = {1, 1, 1, 1};
    bool gebgest = true;
};
Zuruecksetzen zuruecksetzen(const QString& ini);
// Written when the window closes.
void optionen_speichern(const QString& ini, int grafiktyp, int legende, const int geschlecht[4], bool gebgest);

}  // namespace Altersstatistik
