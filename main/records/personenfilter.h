// The person list's filter as a query with bound values, and the completion of its date boxes.
#pragma once

#include "genealogy/kern_abfrage.h"

#include "base/saetze/personenfilter.h"

#include <QString>

#include <array>
#include <optional>

namespace ZIVIR1 {

// The day of a filter date box: a valid whole date; nullopt for an empty or partial box.
std::optional<qint64> Filterdatum_tag(const QString& box);
// The record windows' person list under their filter row (the search text made a pattern by
// Suchmuster_bilden, over the columns felder): Counter, Listname, geaendert, erfasst and marker by
// list name, every value bound.
Abfrage Personenfilter_abfrage(const Saetze::Personenfilter::Zeile& z, unsigned felder = Saetze::Personenfilter::Suche);
// Enter in a date box: with a year, an unknown day becomes 01 and an unknown month makes the text
// 1 January of the year. nullopt when the result is neither a date nor empty (text 1061).
std::optional<QString> Filterdatum_eingabe(const QString& box);
// Leaving a date box that holds no valid date: the from box (bis = false) takes 01 for an unknown
// month and day, the to box 12 and the month's last day; what still is no date becomes empty.
QString Filterdatum_vervollstaendigen(const QString& box, bool bis);

}  // namespace ZIVIR1
