// The search box and the date boxes of the report windows: the LIKE pattern of a search text and
// the completion and reading of a typed date ("dd-mm-yyyy", unknown parts "__"/"____").
#pragma once

#include <QString>

#include <optional>

namespace Modul {

// The trimmed text with a "*" in front and behind unless it has one there; "" gives "*".
QString suchmuster(const QString& text);
// A date with a year: an unknown day becomes "01", and an unknown month makes it the first of
// January. A text without a year stays as it is.
QString datum_vervollstaendigen(const QString& text);
// The day number of a valid date text; nullopt for the empty box or an invalid date.
std::optional<qint64> datumszahl(const QString& text);
// What Enter in a date box leaves: the completed text and whether it may filter (a valid date or
// the empty box; otherwise the caller reports text 91).
struct Datumseingabe {
    QString text;
    bool gueltig = false;
};
Datumseingabe datum_eingeben(const QString& text);

}  // namespace Modul
