// Charts of the older format: rebuilt from their rows of text, person and picture boxes.
#pragma once

#include "chart/chart.h"

namespace db {
class Database;
}

namespace Flowchart {

// Rebuilds chart `baum` from its old rows (positions in twips, fonts and colours of their own):
// header groups for the texts, person groups, picture groups and the parent lines. The chart is
// not marked changed; `elternwahl` receives the parent-line choice ("V", "M" or "VM").
void stammbaum_import_ex30(db::Database& db, fc::Chart& chart, qint64 baum, QString& elternwahl);

}  // namespace Flowchart
