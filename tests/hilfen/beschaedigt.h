// Test helper: damages one page of a database file the way a failing disk does, leaving the
// file's header sound.
#pragma once

#include "db/db.h"

#include <QFile>
#include <QString>

namespace testhilfe {

// Overwrites the root page of the table with bytes that are no page. The table should span
// several pages, so that its root is not the schema page.
inline bool Seite_beschaedigen(const QString& pfad, const QString& tabelle)
{
    qint64 seite = 0, groesse = 0;
    {
        auto d = db::Database::open(pfad);
        seite = d->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?1"), {db::Value(tabelle)}).toInt();
        groesse = d->scalar(QStringLiteral("PRAGMA page_size")).toInt();
        d->close();
    }
    if (seite < 2 || groesse < 512)
        return false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((seite - 1) * groesse))
        return false;
    return f.write(QByteArray(groesse, '\x5a')) == groesse;
}

}  // namespace testhilfe
