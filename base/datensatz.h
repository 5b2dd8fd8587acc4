// Shared record routines of the record windows.
#pragma once

#include "db/db.h"

#include <QString>

namespace Datensatz {

// The lowest Counter from 1 upwards that no row of the table uses (gaps are used again), found by
// one query. The table of the current family database, given by record set or by name.
qint64 naechster_Counter(const db::Table& tabelle);
qint64 naechster_Counter(const QString& tabelle);
// The same in any database.
qint64 naechster_Counter(db::Database& d, const QString& tabelle);

}  // namespace Datensatz
