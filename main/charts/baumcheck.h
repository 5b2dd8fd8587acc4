// The chart check: which recorded parents, children and spouses of each person box have no box in
// the chart, shown as temporary flag boxes above the person boxes.
#pragma once

#include "chart/chart.h"

#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

struct Befund {
    fc::Box* box;
    QString text;  // "Tafeln fehlen:" and the items, one a line
};

// The findings of every person box, in the chart's order.
std::vector<Befund> baum_befunde(db::Database& db, const fc::Chart& chart);

// ja: a flag box (16 x 16, above the box's top left corner, tag "|F|<person>", numeric tag -1)
// for every finding; otherwise every temporary box is deleted. False (no flag made) when the
// chart's geometry is not finite.
bool stammbaum_fehlercheck(db::Database& db, fc::Chart& chart, bool ja, const QImage& flagge);

}  // namespace Flowchart
