// A gallery (table Galerie) whole: every column of its row, read and saved by the layer.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Galerie {
    qint64 nummer = 0;
    QString name;
    qint64 quelle = 0;   // the record the gallery belongs to
    QString quelle_art;  // that record's kind letter
    QString hintergrundbild;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Galerie&) const = default;
};

}  // namespace Saetze

namespace Saetze::Galerien {

// Gallery n; nullopt for a missing gallery.
std::optional<Galerie> lesen(db::Database& kd, qint64 galerie);
// The gallery a record set over every column of the table stands on.
Galerie aus_zeile(const db::Dynaset& zeile);
// Every gallery, by number.
std::vector<Galerie> alle(db::Database& kd);

// Writes the gallery (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing gallery.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Galerie& g, const std::function<void()>& pruefpunkt = {});
// A new gallery row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Galerie g, const std::function<void()>& pruefpunkt = {});

}  // namespace Saetze::Galerien
