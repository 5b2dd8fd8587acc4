// The empty family database KD.MDB: every table and index of the family database layout and the
// single Version row, written from the schema description.
#include "mkdb.h"

#include "base/schema.h"
#include "db/db.h"

#include <QFile>

namespace {

int makeTemplate(const QString& target)
{
    const QString tmp = target + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        auto d = db::Database::open(tmp, db::Database::Options{false, false, true});
        Schema::anlegen(*d);
        mkdb::abschliessen(*d);
    } catch (const db::Error& e) {
        QFile::remove(tmp);
        return mkdb::fail(QStringLiteral("%1: error %2 %3").arg(target).arg(e.number).arg(e.text));
    }
    QFile::remove(target);
    if (!QFile::rename(tmp, target))
        return mkdb::fail(QStringLiteral("cannot write ") + target);
    return 0;
}

const mkdb::Befehl befehl{"template", "<target>", [](const QStringList& a) {
    return a.size() == 1 ? makeTemplate(a[0]) : -1;
}};

}  // namespace
