// Addresses (table Adressen): their statements and look-ups.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Saetze::Adressen {

// The addresses whose list name matches the engine pattern, by list name and number.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// A new address row of that number with the list name, blank address and memo, marked, and the
// moment as creation and change date.
void einfuegen(db::Database& kd, qint64 adresse, const QString& listenname, double erfasst);

// An address's list name, text and memo as stored; nullopt for a missing address.
struct Anschrift {
    QString listenname, adresse, memo;
};
std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse);

// Deletes the address in the caller's transaction with its links. Announced.
void loeschen(db::Database& kd, qint64 adresse);

// The address list's query on a list-name pattern, and kind and country when not empty; the
// values are appended to `werte`.
QString listenabfrage(const QString& muster, const QString& art, const QString& land, std::vector<db::Value>& werte);
// The column the address list filters by: the kind ("Art"), or the country ("Land").
QString filterspalte(bool land);
// The values of the address column ("Art" or "Land"), each row once as stored; empty for any
// other column.
QStringList spaltenwerte(db::Database& kd, const QString& spalte);
// A row of the address list query: number, list name and the record's dates.
Datierter_eintrag listeneintrag(const db::Dynaset& zeile);

// The addresses attached to a record of the kind letter, in the order they were attached, each as
// often as it is attached, with the address's list name as stored; attachments whose address is
// missing are passed over.
std::vector<Eintrag> zugeordnete(db::Database& kd, qint64 quelle, const QString& art);

// The first address of the list name, by number.
std::optional<qint64> erste_namens(db::Database& kd, const QString& listenname);
// A new address with the list name, address and memo, the moment as its dates, unselected, in the
// caller's transaction; announced; its number.
qint64 anlegen(db::Database& kd, const Anschrift& a, double jetzt);
// Links the address to a letter's document once (an earlier link between them replaced);
// announces the address.
void brief_verweisen(db::Database& kd, qint64 adresse, qint64 dokument);

}  // namespace Saetze::Adressen
