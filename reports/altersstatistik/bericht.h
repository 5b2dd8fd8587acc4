// The statistics report: one four-column table in the print control's document with the page
// header, title, introduction, chart picture, criteria with the figures by sex and the age list
// with a sex icon per person; the RTF export writes the chart beside the RTF file, the HTML export
// writes the chart and the sex icons beside the page and links the persons' data sheets.
#pragma once

#include "alter.h"

#include "db/db.h"

#include <QImage>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace print {
class Control;
}

namespace Altersstatistik {

// What the window hands the report: its texts and options, the results of the computations and
// the chart as a picture (null: none).
struct Berichtsinhalt {
    QString datenbank;          // full path of the family database
    QString titel, einleitung;  // plain title, introduction as rich text
    Diagrammwahl wahl;
    Zahlen zahlen;
    std::vector<Listenzeile> liste;
    QImage grafik;
    QImage mann, frau;  // the sex icons (plain squares when null)
};

struct Berichtslauf {
    db::Database* kd = nullptr;
    print::Control* pv = nullptr;
    QString ini;  // the settings file (column widths)
    // Progress of the run (percent and text number) and of the age list (percent).
    std::function<void(int prozent, int text)> aufgabe;
    std::function<void(int prozent)> person;
    // Asked after every person row (the caller lets events through); true stops the run.
    std::function<bool()> abbrechen;
    std::function<void(int text)> melden;  // 116 after a stopped run
    QString fehler;                        // what an export could not write
};

enum class Ergebnis { Fertig, Abgebrochen };

// The criteria text: sexes, the century basis, a line per group with persons, those without
// dates, youngest / oldest with their names (ruf: the call-name markers).
QString kriterientext(const Berichtsinhalt& b, const std::pair<QString, QString>& ruf = {});

// Builds the document with the frame's print-element table (loaded by the caller). An HTML export
// is followed by an ordinary run that refills the preview.
Ergebnis auswahldrucken(Berichtslauf& l, const Berichtsinhalt& b);

}  // namespace Altersstatistik
