// The ages at death of the chosen persons: the age list's lines, the figures by sex and the table
// of average ages by century, computed without a window from the persons' stored day numbers (a
// missing date is never filled in). The window shows their texts, the report prints the same
// results.
#pragma once

#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Altersstatistik {

using Saetze::Personen::Altersangaben;

// The age in days (death minus birth) when both dates are stored (neither unset nor 767011);
// nullopt otherwise. Zero or negative when the death is not after the birth.
std::optional<qint64> alter_tage(const Altersangaben& p);
// Days / 365 in tenths, rounded down.
qint64 zehntel(qint64 tage);
// The decimal separator of the interface language ("," in German).
QChar dezimalzeichen();
// A number of tenths as the shortest decimal text with that separator: 725 -> "72,5", 720 -> "72",
// 5 -> ",5", 0 -> "0".
QString zehnteltext(qint64 zehntel, QChar komma = dezimalzeichen());
// The age list's 7 characters: the age right-aligned in five with one decimal, then two blanks.
QString alterspalte(qint64 zehntel, QChar komma = dezimalzeichen());

struct Listenzeile {
    QString text;  // age column, then the list name as lists show it (its given names whole)
    qint64 nummer = 0;
    qint64 zehntel = 0;
    QString alter() const { return text.left(7).trimmed(); }
};
// The chosen persons of the ticked sexes ("M", "W" exactly) with an age above 0 days, youngest
// first, equal ages in the order of personen (by list name as the record layer reads them). The
// list names are shown with the database's markers and widths (Saetze::listenanzeige).
std::vector<Listenzeile> altersliste(const std::vector<Altersangaben>& personen, bool maenner, bool frauen,
                                     const Saetze::Listenanzeige& anzeige = {});

// The figures of one group: men (0), women (1), every counted person (2).
struct Gruppe {
    qint64 summe = 0;  // days
    qint64 anzahl = 0;
};
// Per century: number of persons and sum of years (days / 365) of men, women and all.
struct Jahrhundert {
    double anzahl[3] = {0, 0, 0};
    double jahre[3] = {0, 0, 0};
};
struct Zahlen {
    Gruppe gruppe[3];
    qint64 ohneDatum = 0;                        // chosen persons lacking the birth or death date
    std::optional<qint64> juengster, aeltester;  // days, of the persons the chart's sexes let through
    // Who they are (the first in list-name order of equal ages): number, names as stored.
    struct Person {
        qint64 nummer = 0;
        QString vnamen, nnamen;
    };
    Person juengsterPerson, aeltesterPerson;
    int hoechstes = 0;  // the highest century met (the table starts at 0)
    std::map<int, Jahrhundert> jahrhunderte;
};
// Chart options: which sexes the chart shows, and whether a person's century is its birth's.
struct Diagrammwahl {
    bool maenner = true, frauen = true;
    bool nachGeburt = true;
};
// The century of a day number: its year's first digits ("1850" gives 18); nullopt before year 0.
std::optional<int> jahrhundert(qint64 tag);
Zahlen zahlen(const std::vector<Altersangaben>& personen, const Diagrammwahl& w);

// The captions of the figures: averages in years to tenths rounded down ("-" for an empty group),
// the numbers, youngest | oldest, each age followed by the person's name in brackets (nullopt
// when no person of the chart's sexes has an age; ruf: the call-name markers taken out of the
// names), and the count without dates.
struct Zahltexte {
    QString schnitt[3];
    QString anzahl[3];
    std::optional<QString> altervonbis;
    QString ohneDatum;
};
Zahltexte zahltexte(const Zahlen& z, const std::pair<QString, QString>& ruf = {});

// The century chart: rows from the first century (at most 18) to the highest, one or three
// columns; an empty cell shows 0.
struct Diagrammzeile {
    QString beschriftung;  // "1800-99"
    std::vector<double> werte;
};
struct Diagrammdaten {
    QStringList spalten;  // "M", "W", "Alle"
    std::vector<Diagrammzeile> zeilen;
};
Diagrammdaten diagramm(const Zahlen& z, const Diagrammwahl& w);

// How the chart draws a chart kind (the item data of texts 1230-1249): 0 and 1 bars, 2 and 3
// lines, 4 and 5 areas, 6 and 7 steps, 8 and 9 bars with the last column as a line, 14 a pie of
// the first column, 16 points; every other number bars. The 3-D kinds are drawn flat.
enum class Serienart { Balken, Linie, Flaeche, Stufen, Kombination, Kreis, Punkte };
Serienart serienart(int typ);

}  // namespace Altersstatistik
