// Free family trees in the family database: the first build from the database, restoring a stored
// chart with its pictures, storing it with its index rows, and dropping a chart never stored.
#pragma once

#include "baumbau.h"

namespace db {
class Database;
}

namespace Flowchart {

// The first build's passes by build mode ("0" to "5", [Stammbaumform] KindEltern).
struct Baupass {
    Baumrichtung richtung;
    int generationen;
    int layoutmodus;
    bool gegenrichtung;  // laid out in the opposite direction, with the root given
};
std::vector<Baupass> baupaesse(const QString& modus, int generationenmax);

// The root of a build: the person, or in mode "5" the farthest ancestor on the father line (at most
// 100 steps up).
qint64 bauwurzel(db::Database& db, qint64 person, const QString& modus);

struct Ladeergebnis {
    bool gefunden = false;     // the Baum row exists
    qint64 wurzel = 0;         // Baum.quelle
    bool gebaut = false;       // built for the first time (the chart is changed)
    bool mehrfach = false;     // a person box is reached on more than one path from the root
    bool unlesbar = false;     // the stored text could not be read; the chart is left empty
    bool umgewandelt = false;  // rebuilt from the rows of the older format (not marked changed)
    QString elternwahl;        // the parent-line choice of a converted chart
    QString fehler;
};

// Loads the chart of that Counter: the stored text with its pictures, group graphics and fonts
// brought up to date, or the first build when nothing is stored yet.
Ladeergebnis freien_baum_laden(db::Database& db, fc::Chart& chart, qint64 baum, const Baumfenster& fenster);

// The first build around the person (mode and settings from [Stammbaumform]); no stored text.
void ersten_baum_bauen(db::Database& db, fc::Chart& chart, qint64 person, const Baumfenster& fenster, Ladeergebnis& e);

// Pictures of the picture boxes, the group graphics and the chart's stored background picture.
void baumbilder_laden(db::Database& db, fc::Chart& chart, qint64 baum, const Baumfenster& fenster, int von, int bis);

// Temporary boxes (tag -1) deleted.
void temporaere_boxen_loeschen(fc::Chart& chart);

// Stores the chart as its stored drawing (without pictures and background) and rewrites its index
// rows, in one transaction; the pictures are put back when `bilder_zurueck`. False when the row
// is missing.
bool freien_baum_speichern(db::Database& db, fc::Chart& chart, qint64 baum, bool bilder_zurueck, const Baumfenster& fenster);

// A chart whose stored drawing is still the single blank of a new chart.
bool nie_gespeichert(db::Database& db, qint64 baum);
// Deletes the chart row and its navigation steps.
void baum_verwerfen(db::Database& db, qint64 baum);

// A group graphic's file ("\apppath\" standing for the program folder); "" when missing.
QString gruppengrafik(const QString& kennung);

}  // namespace Flowchart
