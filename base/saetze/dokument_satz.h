// A document (table Dokument) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Dokument {
    qint64 nummer = 0;
    QString listentext;
    QString text;        // rich text
    db::Value datum;     // day serial; Null when unset
    db::Value datum_xx;  // the date's mask; Null when unset
    QString ca;
    QString dok_art;  // the document type letter
    db::Value art;    // the event kind the document records; Null when unset
    QString vorlage;  // the form letter
    QString dokref, anmerkung, dateipfad, name, memo;
    qint64 oberdoc = 0;  // the parent document (0 = none)
    qint64 level = 0;
    qint64 ort = 0, bild = 0, referenz = 0;
    qint64 markierung = 0;  // as stored (-1 set)
    qint64 marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Dokument&) const = default;
};

}  // namespace Saetze

namespace Saetze::Dokumente {

// Document n; nullopt for a missing document.
std::optional<Dokument> lesen(db::Database& kd, qint64 dokument);
// The document a record set over every column of the table stands on.
Dokument aus_zeile(const db::Dynaset& zeile);
// Every document, by number.
std::vector<Dokument> alle(db::Database& kd);

// Writes the document (its number says which) in one transaction: the columns that differ from
// the stored row, announced as saved after the commit; false (nothing written) for a missing
// document. pruefpunkt runs before the commit (a test throws from it: then nothing is written or
// announced).
bool speichern(db::Database& kd, const Dokument& d, const std::function<void()>& pruefpunkt = {});
// A new document row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Dokument d, const std::function<void()>& pruefpunkt = {});

// The column the document window lists by.
QString listenspalte();
// The columns the document's record window writes from its fields: the texts, list text and
// reference, the marker, the file path, the date with its mask and qualifier, the event kind
// (left as stored while it is Null), the level, type and form, the remark, picture, note and
// place.
Satz::Spaltenwerte eingaben(const Dokument& d);

}  // namespace Saetze::Dokumente
