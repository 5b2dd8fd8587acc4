// The relationship of a person to the start person: the Kekule number and degree of a numbered
// ancestor, the degree of any other blood relative, from the relationship-degree file.
#pragma once

#include "geschlecht.h"

#include "base/saetze/personen.h"
#include "db/db.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ZIVIR1 {

// The relationship-degree table: rows of two lines (male, other) of up to 20 fields.
struct Verwandtschaftsgrade {
    static constexpr int Spalten = 20;
    int n0 = 0;  // row of the start person's own generation
    std::vector<std::array<std::array<QString, Spalten>, 2>> zeilen;

    // Cell (row from 1, sex 1 male / 2 other, column from 1); nullopt outside the table.
    std::optional<QString> zelle(int zeile, int geschlecht, int spalte) const;
    // The term of the cell for the sex: for an unknown sex both lines' terms (Geschlecht_text).
    std::optional<QString> begriff(int zeile, Geschlecht g, int spalte) const;
};

// Reads a relationship-degree file (code page 1252); a missing file gives an empty table.
Verwandtschaftsgrade Verwandtschaftsgrade_lesen(const QString& pfad);

// The program-wide table: loaded once at start from <program folder>/<text 1>-vwgrad.ini.
void Verwandtschaftsgrade_laden();
const Verwandtschaftsgrade& Verwandtschaftsgrade_tabelle();
void Verwandtschaftsgrade_setzen(Verwandtschaftsgrade tabelle);

// The relationship text of the person. The walk upwards keeps the persons it has seen in memory;
// nothing is written to the database.
QString Verwandtschaft_text(db::Database& db, const Verwandtschaftsgrade& grade, qint64 person, qint64 startperson);
// The same with the persons read through `lesen` (nullopt for a missing person).
using Abstammungsquelle = std::function<std::optional<Saetze::Personen::Abstammung>(qint64)>;
QString Verwandtschaft_text(const Abstammungsquelle& lesen, const Verwandtschaftsgrade& grade, qint64 person, qint64 startperson);

// As above, honouring [Ansicht] Verwandtschaftcheck (0: nullopt, the caption stays) and
// Daten_automatisch_ueberarbeiten (1: nullopt) of programm.ini, with the program-wide table.
std::optional<QString> Verwandtschaft_ermitteln(db::Database& db, qint64 person, qint64 startperson);

}  // namespace ZIVIR1
