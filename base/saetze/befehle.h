// The writes of the main program's menu commands that span whole record tables.
#pragma once

#include "db/db.h"

namespace Saetze::Befehle {

// Sets the marker of every person, address, picture, event, document, note and place to wert, in
// one transaction; announced once per kind with record 0 (every row of the kind) after commit.
void alle_markieren(db::Database& kd, qint64 wert);

}  // namespace Saetze::Befehle
