// The world-history database (its own file, table Ereignis with the anniversary key jtage_von; not
// a table of the family database, so its writes announce nothing): its events read whole, written,
// deleted and found by anniversary.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Geschichte {

// An event as stored; a column that cannot be read (one second try) is Null.
struct Geschichtszeile {
    qint64 nummer = 0;
    db::Value art, level, datum_von, datum_von_xx, datum_bis, datum_bis_xx, jtage_von;
    db::Value chronik, text, ca, kurztext, listentext, ort, referenz, bildname, bildtext;
    db::Value erfasst, geaendert;
};
// Event n; nullopt when it is not there.
std::optional<Geschichtszeile> lesen(db::Database& g, qint64 n);

// A new event under the next free number with the columns given (blank picture and note, the
// creation date as change date) in one transaction; returns its number.
qint64 einfuegen(db::Database& g, const Geschichtszeile& z);
// Writes event n's columns (a Null or empty chronicle letter keeps the stored one); false when
// there is no event n.
bool schreiben(db::Database& g, const Geschichtszeile& z);
// Writes the picture path of event n as given.
void bildname_setzen(db::Database& g, qint64 n, const QString& pfad);
// Deletes the event and its link rows, all or nothing.
void loeschen(db::Database& g, qint64 n);

// The events whose anniversary key is the day ("mm-dd"), by from date and number: number, from
// date and short text as stored.
struct Jahrestag {
    qint64 nummer = 0;
    double datum_von = 0;
    QString kurztext;
};
std::vector<Jahrestag> am_jahrestag(db::Database& g, const QString& tag);

}  // namespace Saetze::Geschichte
