// Index handling of the import's bulk loads.
#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>

namespace Gedcomimport {

// The non-unique indexes of the tables: dropped for a bulk load (their SQL is returned) and made
// again afterwards in one sorted pass each, instead of being updated row by row.
// Indexes named in `behalten` stay.
QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten = {});
void indizesAnlegen(db::Database& d, const QStringList& sql);

}  // namespace Gedcomimport
