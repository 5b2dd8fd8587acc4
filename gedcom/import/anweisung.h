// The statements of the import's bulk load and its index handling.
#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Gedcomimport {

// The statements that write the rows of the new family database, prepared once for the run and
// all run by one bulk writer (declared first: the statements go before it).
struct Zielanweisungen {
    // `personenIndizes`: indexes of the persons' tables the writer makes once their rows are in
    explicit Zielanweisungen(db::Database& d, const QStringList& personenIndizes = {});
    db::BulkWriter faden;
    db::Statement insDaten, insWort, updWort, insNamenDS, insQuellenDS, insAdressenDS, insDatenDS, insDatenX, insEreignisDS,
        insEreignis, insDok, updDok, insNotiz, updNotiz, insOrt, updOrt, insAdr, updAdr, updPlaus;
    std::vector<db::Statement> personenIndizes;
};

// The non-unique indexes of the tables: dropped for a bulk load (their SQL is returned) and made
// again afterwards in one sorted pass each, instead of being updated row by row.
// Indexes named in `behalten` stay.
QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten = {});
void indizesAnlegen(db::Database& d, const QStringList& sql);

}  // namespace Gedcomimport
