// The person list's filter as a query with bound values, and the completion of its date boxes.
#pragma once

#include "genealogy/kern_abfrage.h"

#include <QString>

#include <array>
#include <optional>

namespace ZIVIR1 {

struct Personenfilter {
    QString suchtext;              // made a LIKE pattern ("*" around it); "" = every person
    bool nach_soundex = false;     // search the phonetic codes instead
    bool maennlich = false, weiblich = false;   // exactly one: that sex
    bool geburt = false, tod = false;           // the date window applies to birth / death
    QString von_box = QStringLiteral("__-__-____"), bis_box = QStringLiteral("__-__-____");
    bool nur_markierte = false;
};
// SELECT Counter, Listname, geaendert, erfasst FROM Daten ... ORDER BY Listname; the pattern and
// every number bound.
Abfrage Personenfilter_abfrage(const Personenfilter& f);

// A click on box `geklickt` (0 or 1) of a pair of filter boxes (the sex boxes, the date boxes), with
// the states after the click: when neither is checked, the other one becomes checked, so once one
// box of a pair was checked one always stays so.
std::array<bool, 2> Filterpaar_klick(std::array<bool, 2> zustand, int geklickt);

// Enter in a date box: with a year, an unknown day becomes 01 and an unknown month makes the text
// 1 January of the year. nullopt when the result is neither a date nor empty (text 1061).
std::optional<QString> Filterdatum_eingabe(const QString& box);
// Leaving a date box that holds no valid date: the from box (bis = false) takes 01 for an unknown
// month and day, the to box 12 and the month's last day; what still is no date becomes empty.
QString Filterdatum_vervollstaendigen(const QString& box, bool bis);

}  // namespace ZIVIR1
