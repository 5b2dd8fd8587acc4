// Ancestor tables: a template of person slots by Kekule number, filled with the ancestors of the
// proband on every load; the template prepared for editing and written back.
#pragma once

#include "baumbau.h"

#include <map>
#include <set>

namespace db {
class Database;
}

namespace Flowchart {

// <program folder>/INI/<the chart's template file>, "" when the name is empty or the file is missing.
QString vorlagenpfad(db::Database& db, qint64 baum);

// The persons of the slots: slot 1 the proband, 2k the father and 2k+1 the mother of slot k;
// a slot whose child slot is not filled stays -1 (unknown), 0 is a recorded parent of none.
std::map<qint64, qint64> kekule_belegung(db::Database& db, qint64 proband, const std::set<qint64>& plaetze);

// Fills a loaded template for the proband: person slots, their pictures, hidden empty slots and
// their lines, member placement and box texts.
void ahnentafel_fuellen(db::Database& db, fc::Chart& chart, qint64 proband, const Baumfenster& fenster);

// Edit mode: person slots show their Kekule numbers, person pictures the placeholder, a background
// holder becomes the background, group graphics are loaded.
void vorlage_vorbereiten(fc::Chart& chart, const Baumfenster& fenster);

// A template of `generationen` generations (1 to 10): the proband on the left, each parent pair in
// the next column to the right, person slots numbered by Kekule number and joined by lines.
void ahnentafel_vorlage_bauen(fc::Chart& chart, int generationen);

// Writes the template; false (with the reason) when the file could not be written.
bool vorlage_schreiben(const fc::Chart& chart, const QString& datei, QString* fehler = nullptr);

}  // namespace Flowchart
