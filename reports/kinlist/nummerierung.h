// Numbering of the marked persons: which persons the list shows, in which order, under which
// group headings and with which printed number.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Kinlist {

struct Nummernzeile {
    QString ueberschrift;   // group heading
    QString nummer;         // printed number
    QString satz;           // Counter as text
};
using Nummerntabelle = std::vector<Nummernzeile>;

// Fills the table for the numbering code (0..3 genealogical, 100/101 birth date, 200/201 name).
// anzahl: the number of marked persons (the table's size before the walk). fortschritt receives
// 0..100 during the descendant walk.
// The walks differ from a plain breadth-first search in two ways that keep them finite: in a
// descendant list every person is placed once, and in an ancestor list a parent that already
// stands on its own line of descent (a cyclic parent link) is not placed again; a common ancestor
// reached along two lines is still listed twice.
Nummerntabelle nummerierungen(db::Database& kd, int code, qint64 start, bool vorfahren, int anzahl,
                              const std::function<void(int)>& fortschritt = {});

// Letter code of a row index: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AZA.
QString buchstabencode(int x);
// Generation heading of a genealogical list.
QString generationstitel(int g, bool vorfahren);

}  // namespace Kinlist
