// Reads of the main program's core windows: type-ahead in link fields, picture frames.
#pragma once

#include "eintrag.h"
#include "melder.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace Saetze::Fensterkern {

// The places (art Ort) or notes (art Notiz) whose name matches the engine pattern, by number:
// number and name as stored. Empty for any other kind.
std::vector<Eintrag> nach_namen(db::Database& kd, Satzart art, const QString& muster);

// The column a record window of the kind lists and searches by (a picture's title, a place's name ...).
QString listenspalte(Satzart art);

}  // namespace Saetze::Fensterkern
