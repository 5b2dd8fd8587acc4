// A family database with a small family (a cousin marriage, so one person descends from the start
// person along two lines, and a pair of persons that are each other's father), a text database
// made from the shipped satellite texts, and a folder for settings and exports.
#pragma once

#include "db/db.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

class Liste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A person; geburt/tod "dd.mm.yyyy" or "" for unknown.
    void person(qint64 nr, const QString& vn, const QString& nn, const QString& g, qint64 vater, qint64 mutter,
                const QString& geburt = {}, const QString& tod = {});
    void ehe(qint64 a, qint64 b);
    // An event with the person in the given role.
    void ereignis(qint64 nr, int art, const QString& datum, int level, qint64 person, const QString& rolle, qint64 ort = 0,
                  const QString& kurztext = {});
    void setzeMarken(std::initializer_list<qint64> personen);
    int markiert();

    QString pfad(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> kd;
};

// The standard family: 1 Adam oo 2 Eva; their children 3 Bert (1850) and 4 Clara (1852);
// 3 oo 5 Dora: 6 Emil (1875); 4 oo 7 Fritz: 8 Gerda (1878); 6 oo 8: 9 Hans (1900);
// 20 and 21 are each other's father.
class Familie : public Liste {
protected:
    void SetUp() override;
};

void sicherstellenApp();
