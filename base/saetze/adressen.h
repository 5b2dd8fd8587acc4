// Addresses (table Adressen): their statements and look-ups.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <optional>
#include <vector>

namespace Saetze::Adressen {

// The addresses whose list name matches the engine pattern, by list name and number.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// A new address row of that number with the list name, blank address and memo, marked, and the
// moment as creation and change date.
void einfuegen(db::Database& kd, qint64 adresse, const QString& listenname, double erfasst);

// An address's text and memo as stored; nullopt for a missing address.
struct Anschrift {
    QString adresse, memo;
};
std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse);

// Deletes the address in the caller's transaction with its links. Announced.
void loeschen(db::Database& kd, qint64 adresse);

}  // namespace Saetze::Adressen
