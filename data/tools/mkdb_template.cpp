// The empty family database KD.MDB: every table and index of the family database layout and the
// single Version row, written from the schema description.
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "base/schema.h"
#include "db/db.h"

namespace {

int makeTemplate(const QString& target)
{
    return mkdb::schreiben(target, QString(), [](db::Database& d) {
        Schema::anlegen(d);
        return true;
    });
}

const mkdb::Befehl befehl{"template", "<target>", [](const QStringList& a) { return a.size() == 1 ? makeTemplate(a[0]) : -1; }};

}  // namespace
