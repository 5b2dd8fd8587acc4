/*
 * Keeps a list of excluded GUIDs in a database file of its own. oeffnen prepares folder, file and
 * table; the other functions work on the open database it returns and rely on the table being
 * there.
 */
#include "internet_db.h"

#include "db/db.h"
#include "sys/paths.h"

#include <QDir>
#include <QFileInfo>

namespace Internetdb {

QString Datei()
{
    return sys::shippedFile(QStringLiteral("internet\\internet_db.mdb"));
}

void anlegen(db::Database& d)
{
    // An existing table ends the call, so oeffnen can run this at every opening without touching
    // stored rows.
    if (d.hasTable(QStringLiteral("Ausschluss")))
        return;
    d.createTable(QStringLiteral("Ausschluss"), {{QStringLiteral("GUID"), db::FieldType::Text, 38}});
    db::IndexDef i;
    i.name = QStringLiteral("GUID");
    i.table = QStringLiteral("Ausschluss");
    i.columns = QStringList{QStringLiteral("GUID")};
    d.createIndex(i);
}

std::shared_ptr<db::Database> oeffnen(const QString& datei)
{
    // The folder has to exist before open can create a file in it.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    anlegen(*d);
    return d;
}

bool enthaelt(db::Database& d, const QString& guid)
{
    return !d.scalar(QStringLiteral("SELECT GUID FROM Ausschluss WHERE GUID = ?1"), {db::Value(guid)}).isNull();
}

void hinzufuegen(db::Database& d, const QString& guid)
{
    // Looking first keeps a repeated call from adding a second row for the same GUID.
    if (!enthaelt(d, guid))
        d.execute(QStringLiteral("INSERT INTO Ausschluss (GUID) VALUES (?1)"), {db::Value(guid)});
}

void entfernen(db::Database& d, const QString& guid)
{
    d.execute(QStringLiteral("DELETE FROM Ausschluss WHERE GUID = ?1"), {db::Value(guid)});
}

}  // namespace Internetdb
