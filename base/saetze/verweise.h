// The links between records of any kind by their kind letters: the line a report prints of a
// linked record, the list text and list column of each kind, and the records whose link column
// (place, note, picture ...) names a record.
#pragma once

#include "melder.h"
#include "satz.h"

#include "db/db.h"

#include <QChar>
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

namespace Saetze::Verweise {

// What the link lists of the record windows show of a record by its kind letter.

// A kind of record: its letter in the link tables, its table and the column its link lists show.
struct Listenspalte {
    QChar buchstabe;
    const char* tabelle;
    const char* spalte;
};
// The ten kinds U B E D F R O N S A, in this order.
const std::vector<Listenspalte>& listenspalten();

// The list text of record n of the kind letter as stored ("" when unset); nullopt for a missing
// record or an unknown letter.
std::optional<QString> listentext(db::Database& kd, QChar art, qint64 n);
// The same for a run over many records, each kind's statement prepared once, on its first use.
class Listentextleser {
public:
    explicit Listentextleser(db::Database& kd);
    ~Listentextleser();
    Listentextleser(const Listentextleser&) = delete;
    Listentextleser& operator=(const Listentextleser&) = delete;
    std::optional<QString> operator()(QChar art, qint64 n);

private:
    db::Database& kd_;
    std::vector<std::optional<db::Statement>> abfragen_;
};

// A record whose link column names the record: its kind letter, number and list text as stored.
struct Verweis {
    QChar art;
    qint64 nummer = 0;
    QString text;
    bool operator==(const Verweis&) const = default;
};
// The persons, documents, events, families, places and pictures (in this order, each table in row
// order) whose column spalte holds the number. In places a column Ort, in pictures a column Bild
// means the record itself and lists nothing; tables without the column are passed over. A column
// name that is no plain name throws db::Error 3011.
std::vector<Verweis> verweise(db::Database& kd, const QString& spalte, qint64 nummer);

// The same for the records whose link to a place, a note or a picture names the record of that
// kind; any other kind lists nothing.
std::vector<Verweis> verweise(db::Database& kd, Satzart ziel, qint64 nummer);

}  // namespace Saetze::Verweise
