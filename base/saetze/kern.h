// The look-ups and writes of the main program's frame (window opening, the toolbar, the pickers,
// the online upload), on the record tables they concern.
#pragma once

#include "eintrag.h"
#include "verknuepfungen.h"

#include "db/db.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Saetze::Familien {

// The start person of the family's ancestor table as stored; nullopt for a missing family or an
// unset column.
std::optional<qint64> startperson(db::Database& kd, qint64 familie);
// The family's ancestor table becomes the chart; false (nothing announced) for a missing family.
bool ahnentafel_setzen(db::Database& kd, qint64 familie, qint64 baum);

// A start person of the toolbar's list: a family's start person (above 0) that exists, its list
// name as stored and whether that family is the start family (mark "X" exactly); by family in
// the engine's order, one row a family.
struct Startperson {
    qint64 person = 0;
    QString listname;
    bool startfamilie = false;
    bool operator==(const Startperson&) const = default;
};
std::vector<Startperson> startpersonen(db::Database& kd);

}  // namespace Saetze::Familien

namespace Saetze::Personen {

// The person's ancestor table becomes the chart; false (nothing announced) for a missing person.
bool ahnentafel_setzen(db::Database& kd, qint64 person, qint64 baum);
// Whether some person's list name matches one of the engine patterns.
bool listname_passt(db::Database& kd, const std::vector<QString>& muster);
// The identifiers of the person's children (whose father or mother it is), by number.
std::vector<QString> kinderkennungen(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

namespace Saetze::Ereignisse {

// Whether some event's list text matches one of the engine patterns.
bool listentext_passt(db::Database& kd, const std::vector<QString>& muster);

}  // namespace Saetze::Ereignisse

namespace Saetze::Verknuepfungen {

// The events the person takes part in with a person role ("D" or "d"), in the order they were
// linked: kind, from date and place.
std::vector<Teilnahme> personenereignisse(db::Database& kd, qint64 person);
// The person's spouse at each distinct spouse row, in the engine's order of the rows.
std::vector<qint64> ehepartner_je_zeile(db::Database& kd, qint64 person);

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Orte {

// The places whose name begins as the engine pattern says, by number: number and name as stored.
std::vector<Eintrag> nach_anfang(db::Database& kd, const QString& muster);

}  // namespace Saetze::Orte

namespace Saetze::Bilder {

// How many pictures there are.
qint64 anzahl(db::Database& kd);

}  // namespace Saetze::Bilder

namespace Saetze::Online {

// The two choices of the online windows: persons to upload, persons to query.
enum class Wahl { Hochladen, Abfragen };
// The person column that holds the choice (for the functions of online.h).
QString spalte(Wahl w);

}  // namespace Saetze::Online
