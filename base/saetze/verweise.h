// The records a report prints as link lines: the line of a record by its kind letter, and the
// records whose place, note or picture column names a record.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze {
class Leser;
}

namespace Saetze::Verweise {

// A linked record's line as stored: its list text ("U" document, "B" picture, "E" event, "D"
// person, "F" family, "O" place, "N" name word, "R" note, "S" keyword, "A" address) and the
// name of its filing reference ("U" to "N", when it names an existing one) or of its parent
// ("R" and "S", likewise).
struct Zeile {
    QString eintrag;
    std::optional<QString> ablage, ober;
    bool operator==(const Zeile&) const = default;
};
// Record n of the kind; nullopt for a missing record and for any other kind.
std::optional<Zeile> zeile(db::Database& kd, const QString& art, qint64 nummer);
// The same as a query to prepare once (nullptr for any other kind) and its row read from the
// statement.
const char* abfrage(const QString& art);
std::optional<Zeile> zeile(db::Statement& st, const QString& art, qint64 nummer);

// The record a link column names: a place, a note (the filing reference) or a picture.
enum class Verwendet { Ort, Referenz, Bild };
// The records of one kind whose link column names the record.
struct Verwendungen {
    QString art;  // the kind letter
    std::vector<Satz::Verwendung> zeilen;
};
// The records whose column of that kind holds the number, by kind: persons, documents, events,
// families, places (not for a place) and pictures (not for a picture), each in row order; the
// queries prepared once by the reader when one is given.
std::vector<Verwendungen> verwendungen(db::Database& kd, Verwendet was, qint64 nummer, Leser* leser = nullptr);

}  // namespace Saetze::Verweise
