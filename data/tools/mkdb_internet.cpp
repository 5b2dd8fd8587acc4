// The online query's empty exclusion list internet\internet_db.mdb.
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "base/internet_db.h"
#include "db/db.h"

#include <QDir>
#include <QFileInfo>

namespace {

int internetdb(const QString& target)
{
    // The folder must exist before schreiben starts, because the temporary file is created beside
    // the target. This function adds no rows of its own to what Internetdb::anlegen sets up.
    QDir().mkpath(QFileInfo(target).absolutePath());
    return mkdb::schreiben(target, QString(), [](db::Database& d) {
        Internetdb::anlegen(d);
        return true;
    });
}

const mkdb::Befehl b{"internet", "<target.mdb>", [](const QStringList& a) { return a.size() == 1 ? internetdb(a[0]) : -1; }};

}  // namespace
