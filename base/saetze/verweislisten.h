// What the link lists of the record windows show of a record: the list column of each kind of
// record by its kind letter, a record's list text, and the records whose single-link column
// names a record.
#pragma once

#include "eintrag.h"
#include "melder.h"

#include "db/db.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Verweislisten {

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

// The keywords or addresses attached to a record of the kind letter, in the order they were
// attached, each as often as it is attached, with the keyword's text or the address's list name as
// stored; attachments whose keyword or address is missing are passed over.
using Zuordnung = Eintrag;
std::vector<Zuordnung> stichwoerter(db::Database& kd, qint64 quelle, const QString& art);
std::vector<Zuordnung> adressen(db::Database& kd, qint64 quelle, const QString& art);

// The same for the records whose link to a place, a note or a picture names the record of that
// kind; any other kind lists nothing.
std::vector<Verweis> verweise(db::Database& kd, Satzart ziel, qint64 nummer);

}  // namespace Saetze::Verweislisten
