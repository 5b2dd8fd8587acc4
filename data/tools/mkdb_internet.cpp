// The online query's empty exclusion list internet\internet_db.mdb.
#include "mkdb.h"

#include "base/internet_db.h"
#include "db/db.h"

#include <QFile>

namespace {

int internetdb(const QString& target)
{
    const QString tmp = target + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        auto d = Internetdb::oeffnen(tmp);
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

const mkdb::Befehl b{"internet", "<target.mdb>", [](const QStringList& a) { return a.size() == 1 ? internetdb(a[0]) : -1; }};

}  // namespace
