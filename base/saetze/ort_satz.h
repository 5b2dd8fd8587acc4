// A place (table Ort) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Ort {
    qint64 nummer = 0;
    QString name, soundex;
    qint64 oberort = 0;  // the larger place (0 = none)
    QString memo;        // rich text
    qint64 bild = 0, referenz = 0;
    qint64 markierung = 0;  // as stored (-1 set)
    qint64 marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Ort&) const = default;
};

}  // namespace Saetze

namespace Saetze::Orte {

// Place n; nullopt for a missing place.
std::optional<Ort> lesen(db::Database& kd, qint64 ort);
// The place a record set over every column of the table stands on.
Ort aus_zeile(const db::Dynaset& zeile);
// Every place, by number.
std::vector<Ort> alle(db::Database& kd);
// The places whose larger place is this one, by number.
std::vector<Ort> unterorte(db::Database& kd, qint64 ort);

// Writes the place (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing place.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Ort& o, const std::function<void()>& pruefpunkt = {});
// A new place row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Ort o, const std::function<void()>& pruefpunkt = {});

// The columns the place's record window writes from its fields: the name with its sound code, the
// memo, the picture, the note and the marker.
Satz::Spaltenwerte eingaben(const Ort& o);
// The shipped places database (its table Ort has the picture's file name and caption instead of a
// picture record): a new entry n with its name and blank texts, the picture file of entry n, and
// the texts the browser writes (memo, picture file and caption, the filing note cleared), each
// with the moment as change date.
void bank_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt);
void bank_bild_setzen(db::Database& bank, qint64 n, const QString& bildfile);
void bank_speichern(db::Database& bank, qint64 n, const QString& memo, const QString& bildfile, const QString& bildtext,
                    double jetzt);

// The column the record window lists and searches by.
QString listenspalte();

}  // namespace Saetze::Orte
