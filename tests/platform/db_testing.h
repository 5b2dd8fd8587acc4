// Shared pieces of the database layer's tests.
#pragma once

#include "db/db.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Supplies the database tests with a check for an expected db::Error and a small family file on
// disk. The macro fails when the statement throws nothing or throws another number; an exception
// of another type passes through it. A comma outside round brackets would split its argument, so
// such a statement needs brackets of its own.
#define EXPECT_DB_ERROR(stmt, no)                                                                                                \
    do {                                                                                                                         \
        try {                                                                                                                    \
            stmt;                                                                                                                \
            ADD_FAILURE() << "no error, expected " << (no);                                                                      \
        } catch (const db::Error& e) {                                                                                           \
            EXPECT_EQ(e.number, (no)) << e.text.toStdString();                                                                   \
        }                                                                                                                        \
    } while (0)

// A family file with three persons in table Daten (Counter, nnamen) and a unique Counter index.
class DbFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("family.kd");
        // The handle is local to SetUp; a test gets the path and opens the file itself.
        auto db = db::Database::open(path, db::Database::Options{false, false, true});
        db->createTable("Daten", {{"Counter", db::FieldType::Currency}, {"nnamen", db::FieldType::Text, 255}});
        db->createIndex({"Counter", "Daten", {"Counter"}, true});
        db->execute("INSERT INTO Daten VALUES (1, 'Meier'), (2, 'Müller'), (3, 'Schulz')");
    }

    // A fresh directory for each test, removed with the fixture.
    QTemporaryDir dir;
    QString path;
};
