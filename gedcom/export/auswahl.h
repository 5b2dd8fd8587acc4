// Choosing the persons to export: the choice is Daten.Markierung. Moves of one person, optionally
// with all its ancestors or descendants, moving a whole list, and the queries of the two person
// lists under the filters of the first wizard page (Saetze::Personenfilter).
#pragma once

#include "base/saetze/personenfilter.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Gedcomexport {

// The descendants of a person with the person first, in walk order: the children of a woman by
// Mutter, of a man by Vater, of a person of unknown sex by either. Each person once, so a walk
// ends on cycles in the parent links.
std::vector<qint64> Nachfahren(db::Database& d, qint64 person);
// The ancestors with the person first (father and mother of each; the mother's line first).
std::vector<qint64> Vorfahren(db::Database& d, qint64 person);

// Sets Markierung of the persons (those that exist); returns how many were set.
qint64 Markierung_setzen(db::Database& d, const std::vector<qint64>& personen, bool wert);

// Double-click move: the person alone, or with its descendants and/or ancestors (descendants
// first). info, when given, gets the list name of each person set. Returns how many were set.
qint64 person_verschieben(db::Database& d, qint64 person, bool wert, bool nachfahren, bool vorfahren,
                          const std::function<void(const QString&)>& info = {});

// The search pattern of a search text: trimmed, "*" put before and after when missing.
QString Suchmuster(const QString& suche);
// The day number of a date box "dd-mm-yyyy"; nullopt when the box holds no date.
std::optional<qint64> Datumstag(const QString& box);

// The not-chosen (gewaehlt false) or chosen list under the filters of the first page (the search
// text made a pattern by Suchmuster over names and list name): number and list name, by list name.
std::vector<Saetze::Eintrag> Personenliste(db::Database& d, const Saetze::Personenfilter::Zeile& z, bool gewaehlt);

}  // namespace Gedcomexport
