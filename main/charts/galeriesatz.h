// The gallery record of a person, family, place or document: creating it and the owner windows'
// jump to it.
#pragma once

#include "db/db.h"

#include <QString>

namespace ZIVIR1 {

// A new Galerie row for the owner (kind letter "D" person, "F" family, "O" place, "U" document):
// the lowest free Counter, created and changed now, background "Buch.gif"; the name is left to
// the caller and no page is written. Returns its Counter.
qint64 datensatz_anlegen_Galerie(db::Database& kd, qint64 quellensatz, const QString& quellenart);

// The owner's gallery (the first by Counter), 0 when it has none.
qint64 Galerie_suchen(db::Database& kd, qint64 quellensatz, const QString& quellenart);

// The gallery to open for the owner: its gallery, or a new one when it has none; either way its
// name becomes the owner's title (at most 255 characters).
qint64 Galerie_fuer(db::Database& kd, qint64 quellensatz, const QString& quellenart, const QString& titel);

// The owner windows' gallery button: the gallery of Galerie_fuer opened at page 0. A gallery
// created for this opening goes again when its window closes without a page stored.
void Galerie_springen(db::Database& kd, qint64 quellensatz, const QString& quellenart, const QString& titel);

// Deletes the gallery row when it has no stored page; true when it went.
bool Galerie_leer_entfernen(db::Database& kd, qint64 galerie);

}  // namespace ZIVIR1
