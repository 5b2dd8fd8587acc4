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

// Overwrites the middle one of the leaf pages of a table or an index (by its name) with bytes that
// are no page: the pages beside it stay readable. False when it has fewer than three leaves.
inline bool Blatt_beschaedigen(const QString& pfad, const QString& name)
{
    qint64 seite = 0, groesse = 0;
    {
        auto d = db::Database::open(pfad);
        const qint64 blaetter =
            d->scalar(QStringLiteral("SELECT count(*) FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'"), {db::Value(name)})
                .toInt();
        if (blaetter < 3)
            return false;
        seite = d->scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' "
                                         "ORDER BY path LIMIT 1 OFFSET ?2"),
                          {db::Value(name), db::Value(blaetter / 2)})
                    .toInt();
        groesse = d->scalar(QStringLiteral("PRAGMA page_size")).toInt();
        d->close();
    }
    QFile f(pfad);
    if (seite < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((seite - 1) * groesse))
        return false;
    return f.write(QByteArray(groesse, '\x5a')) == groesse;
}

}  // namespace testhilfe
