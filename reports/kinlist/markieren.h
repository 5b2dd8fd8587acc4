// Marking the persons of a list: every set Markierung is cleared, then the start person and all of
// its descendants or all of its ancestors are marked by the record layer's walk
// (Saetze::Personen::linie_markieren). Both walks end on cyclic parent links.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>

namespace Kinlist {

struct Markierung {
    QString caption;   // text 886/888 followed by the start person's name
    int meldung = 0;   // 890 when the ancestor walk stopped on too many misses, else 0
    int markiert = 0;  // persons marked
};

// fortschritt receives texts 884 and 885 and the progress names of the persons walked (may be
// empty).
Markierung markieren(db::Database& kd, qint64 start, bool vorfahren, const std::function<void(const QString&)>& fortschritt = {});

// The start person's name for the caption, from the person's fields: given names and surname
// without call-name markers, then the life dates ("*14-05-1872 †03-02-1950", "~" after a circa
// date), one blank between; "" for a missing person.
QString startname(db::Database& kd, qint64 person);
// The progress name, from a Listname.
QString fortschrittname(const QString& listname);

}  // namespace Kinlist
