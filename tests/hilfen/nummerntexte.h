// Test helper: a language database whose text n reads "T<n>", so that tests can tell which
// text a window shows without the shipped texts.
#pragma once

#include "base/sprachemodul.h"
#include "db/db.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace testhilfe {

inline QString T(int n)
{
    return QStringLiteral("T%1").arg(n);
}

// Writes `datei` as an empty language database (Counter and a text column for each language,
// unique on Counter) and returns it open for the test's rows.
inline std::shared_ptr<db::Database> Sprachdatenbank_anlegen(const QString& datei,
                                                             std::initializer_list<const char*> sprachen = {"Deutsch"})
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    std::vector<db::FieldDef> spalten{{QStringLiteral("Counter"), db::FieldType::Integer, 0}};
    for (const char* s : sprachen)
        spalten.push_back({QString::fromLatin1(s), db::FieldType::Memo, 0});
    d->createTable(QStringLiteral("Languages"), spalten);
    d->createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
    return d;
}

// Writes `datei` (texts 0 .. bis-1 and the suite's own texts 20000 .. 20099 and 32300 .. 32399,
// column "Deutsch") and opens it as the language database.
inline void Nummerntexte_oeffnen(const QString& datei, int bis = 10000)
{
    auto d = Sprachdatenbank_anlegen(datei);
    db::Transaction t(*d);
    // Each range in one statement: the engine counts the numbers itself.
    for (const auto& [von, ende] : {std::pair{0, bis}, std::pair{20000, 20100}, std::pair{32300, 32400}})
        if (von < ende)
            d->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
                                      "INSERT INTO Languages SELECT i, 'T' || i FROM n"),
                       {db::Value(von), db::Value(ende)});
    t.commit();
    d->close();
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

}  // namespace testhilfe
