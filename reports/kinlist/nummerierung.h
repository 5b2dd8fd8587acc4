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
// to the deepest line, each generation's rows together. In a descendant list every person is
// placed once. In an ancestor list a common ancestor reached along several lines is listed once
// per line, each time with its own number (after the number of the row it was reached through)
// and its own parents; a parent that already stands on its own line of descent (a cyclic parent
// link) is not placed again, and once the table holds Zeilengrenze rows a person already listed
// is not listed again (so pedigree collapse over many generations cannot grow it without end;
// every marked ancestor still stands in it).
inline constexpr int Zeilengrenze = 100000;
Nummerntabelle nummerierungen(db::Database& kd, int code, qint64 start, bool vorfahren, int anzahl,
                              const std::function<void(int)>& fortschritt = {});

// Letter code of a row index: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AZA.
QString buchstabencode(int x);
// Generation heading of a genealogical list: its name, up to three "Ur" before it, beyond that
// the generation's number.
QString generationstitel(int g, bool vorfahren);

}  // namespace Kinlist
