// Test helper: a language database whose text n reads "T<n>", so that tests can tell which
// text a window shows without the shipped texts.
#pragma once

#include "base/sprachemodul.h"
#include "db/db.h"

#include <QString>

namespace testhilfe {

inline QString T(int n)
{
    return QStringLiteral("T%1").arg(n);
}

// Writes `datei` (texts 0 .. bis-1 and the suite's own texts 20000 .. 20099 and 32300 .. 32399,
// column "Deutsch") and opens it as the language database.
inline void Nummerntexte_oeffnen(const QString& datei, int bis = 10000)
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->createTable(QStringLiteral("Languages"),
                   {{QStringLiteral("Counter"), db::FieldType::Integer, 0}, {QStringLiteral("Deutsch"), db::FieldType::Memo, 0}});
    d->createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
    db::Transaction t(*d);
    for (int n = 0; n < bis; ++n)
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
    for (int n = 20000; n < 20100; ++n)
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
    for (int n = 32300; n < 32400; ++n)
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
    t.commit();
    d->close();
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

}  // namespace testhilfe
