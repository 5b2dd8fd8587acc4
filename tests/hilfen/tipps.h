// Test helper: an empty tips database of the shipped layout (table Tips), open for the test's
// rows.
#pragma once

#include "db/db.h"

#include <QString>

#include <memory>

namespace testhilfe {

inline std::shared_ptr<db::Database> Tipdatenbank_anlegen(const QString& datei)
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->createTable(QStringLiteral("Tips"), {{QStringLiteral("Counter"), db::FieldType::Long, 0},
                                            {QStringLiteral("Thema"), db::FieldType::Text, 50},
                                            {QStringLiteral("gelesen"), db::FieldType::Text, 1},
                                            {QStringLiteral("ZMInfo"), db::FieldType::Text, 255},
                                            {QStringLiteral("Text"), db::FieldType::Memo, 0},
                                            {QStringLiteral("Bild"), db::FieldType::Blob, 0}});
    return d;
}

}  // namespace testhilfe
