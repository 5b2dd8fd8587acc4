// Numbering of the marked persons: which persons the list shows, in which order, under which
// group headings and with which printed number.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Kinlist {

struct Nummernzeile {
    QString ueberschrift;  // group heading
    QString nummer;        // printed number
    QString satz;          // Counter as text
};
using Nummerntabelle = std::vector<Nummernzeile>;

// Fills the table for the numbering code (0..3 genealogical, 100/101 birth date, 200/201 name).
// anzahl: the number of marked persons (the table's size before the walk). fortschritt receives
// 0..100 during the descendant walk.
// Both walks are breadth-first: a person's generation is that of the line along which its row was
// reached (the row it was reached through, plus one), so the generations run from the start person
// to the deepest line, each generation's rows together. A person reached along several lines (a
// common ancestor, a child of two listed parents) has a row with its own number on each, after the
// number of the row it was reached through, but only its first row is walked on: its ancestors or
// descendants stand under that row once, so the rows stay at most one per person and one per
// further line that reaches it, whatever the pedigree collapse. A person that already stands on
// its own line of descent (a cyclic parent link) is not placed again.
Nummerntabelle nummerierungen(db::Database& kd, int code, qint64 start, bool vorfahren, int anzahl,
                              const std::function<void(int)>& fortschritt = {});

// Letter code of a row index: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AZA.
QString buchstabencode(int x);
// Generation heading of a genealogical list: its name, up to three "Ur" before it, beyond that
// the generation's number.
QString generationstitel(int g, bool vorfahren);

}  // namespace Kinlist
