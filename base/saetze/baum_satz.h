// A chart (table Baum) whole: every column of its row, read and saved by the layer; and the
// chart's index rows (table Baum_DS) as read.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Baum {
    qint64 nummer = 0;
    QString name, text, baumtext;
    qint64 quelle = 0;   // the record the chart belongs to
    QString quelle_art;  // that record's kind letter
    QString flowchart;   // the drawing
    QString textumfang;  // the boxes' text scope
    qint64 bildrichtung = 0, bild = 0;
    QString hintergrundbild;
    qint64 hintergrundfarbe = 0;
    QString ini;  // an ancestor table's template file
    qint64 linien_art = 0, linien_dicke = 0, linien_farbe = 0;
    db::Value linien_prioritaet;  // the parents' order of the lines ("VM" ...) as stored
    QString chronik;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Baum&) const = default;
};

// An index row of a chart: a header text ("T"), a person ("D") or a picture ("B") box of an
// older chart, with its place and size in twips (a picture's width as its scale in per cent).
struct Baumzeile {
    qint64 baum = 0, quelle = 0;
    QString art;
    double x = 0, y = 0, breite = 0, hoehe = 0;
    QString text;
    qint64 tafel_color = 0;
    QString font_name;
    double font_size = 0;
    qint64 font_bold = 0, font_kursiv = 0, font_underline = 0, font_strich = 0, font_color = 0;
    bool operator==(const Baumzeile&) const = default;
};

}  // namespace Saetze

namespace Saetze::Baeume {

// Chart n; nullopt for a missing chart.
std::optional<Baum> lesen(db::Database& kd, qint64 baum);
// The chart a record set over every column of the table stands on.
Baum aus_zeile(const db::Dynaset& zeile);
// Every chart, by number.
std::vector<Baum> alle(db::Database& kd);

// Writes the chart (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing chart.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Baum& b, const std::function<void()>& pruefpunkt = {});
// A new chart row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Baum b, const std::function<void()>& pruefpunkt = {});

// A new chart of the chart wizard under the next free number: every column as given but the
// picture direction (left unset), announced as created; returns its number.
qint64 anlegen(db::Database& kd, const Baum& b);
// Stores the chart's text scope, announced as saved; false for a missing chart.
bool textumfang_setzen(db::Database& kd, qint64 baum, const QString& textumfang);

// The chart's index rows of the kind letter, in the engine's order.
std::vector<Baumzeile> zeilen(db::Database& kd, qint64 baum, const QString& art);

}  // namespace Saetze::Baeume
