// An event (table Ereignis) whole: every column of its row, read and saved by the layer.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Ereignis {
    qint64 nummer = 0;
    qint64 art = 0;        // the event kind
    db::Value datum_von;   // day serial, Null when unset
    QString datum_von_xx;  // the date's mask
    db::Value datum_bis;
    QString datum_bis_xx, ca;
    QString kurztext, text, listentext, grund;  // the text as rich text
    qint64 ort = 0, bild = 0, referenz = 0;
    qint64 bild_chronik = 0;  // as stored (-1 set)
    QString chronik;
    db::Value level;  // the chronicle level as stored, Null when unset
    qint64 markierung = 0, marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Ereignis&) const = default;
};

}  // namespace Saetze

namespace Saetze::Ereignisse {

// Event n; nullopt for a missing event.
std::optional<Ereignis> lesen(db::Database& kd, qint64 ereignis);
// The event a record set over every column of the table stands on.
Ereignis aus_zeile(const db::Dynaset& zeile);
// Every event, by number.
std::vector<Ereignis> alle(db::Database& kd);

// Writes the event (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing event.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Ereignis& e, const std::function<void()>& pruefpunkt = {});
// A new event row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Ereignis e, const std::function<void()>& pruefpunkt = {});

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// For the layer's own look-ups: the events of a query over every column of the table, rest
// following "SELECT <columns> FROM Ereignis" (joins, condition, order), its values bound as ?1 ...
std::vector<Ereignis> abfragen(db::Database& kd, const QString& rest, const std::vector<db::Value>& werte);

}  // namespace Saetze::Ereignisse
