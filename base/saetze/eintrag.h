// A list entry of a record table: the record's number and the text the list shows.
#pragma once

#include <QString>

namespace Saetze {

struct Eintrag {
    qint64 nummer = 0;
    QString text;
    bool operator==(const Eintrag&) const = default;
};

// A list entry with its record's creation and change dates (day serials).
struct Datierter_eintrag {
    qint64 nummer = 0;
    QString text;
    double erfasst = 0, geaendert = 0;
};

}  // namespace Saetze
