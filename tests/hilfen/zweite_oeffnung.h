// Test helper: a second opening beside the program's own, for windows and functions given the
// opening they work on: an empty family database of its own file on a connection of its own
// (without record sets), closed again at the end.
#pragma once

#include "tests/hilfen/leere_datenbanken.h"

#include "base/datenbankmodul.h"
#include "db/db.h"

#include <QString>

namespace testhilfe {

struct Zweite_oeffnung {
    explicit Zweite_oeffnung(const QString& datei)
    {
        Familiendatenbank_anlegen(datei);
        offen.kd = db::Database::open(datei, db::Database::Options{});
    }
    ~Zweite_oeffnung() { offen.schliessen(); }
    Zweite_oeffnung(const Zweite_oeffnung&) = delete;
    Zweite_oeffnung& operator=(const Zweite_oeffnung&) = delete;

    db::Database& kd() { return *offen.kd; }

    Datenbankmodul::Offen offen;
};

}  // namespace testhilfe
