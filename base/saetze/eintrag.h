// A list entry of a record table: the record's number and the text the list shows.
#pragma once

#include <QString>

namespace Saetze {

struct Eintrag {
    qint64 nummer = 0;
    QString text;
    bool operator==(const Eintrag&) const = default;
};

}  // namespace Saetze
