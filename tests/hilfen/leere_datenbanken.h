// Test helper: empty databases of the current layout in a test's folder, as the programs make
// them: a family database, and companion databases each under its own file name.
#pragma once

#include "base/schema.h"
#include "base/schema_begleit.h"
#include "db/db.h"

#include <QDir>
#include <QString>

#include <initializer_list>

namespace testhilfe {

inline void Familiendatenbank_anlegen(const QString& pfad)
{
    auto d = db::Database::open(pfad, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    d->close();
}

// By default the event kinds, the world history, the names and the places.
inline void Begleitdatenbanken_anlegen(const QDir& ordner,
                                       std::initializer_list<SchemaBegleit::Datenbank> welche = {
                                           SchemaBegleit::Datenbank::Ereignis, SchemaBegleit::Datenbank::Geschichte,
                                           SchemaBegleit::Datenbank::Namen, SchemaBegleit::Datenbank::Orte})
{
    for (SchemaBegleit::Datenbank b : welche) {
        auto d = db::Database::open(ordner.filePath(SchemaBegleit::dateiname(b)), db::Database::Options{false, false, true});
        SchemaBegleit::anlegen(*d, b);
        d->close();
    }
}

}  // namespace testhilfe
