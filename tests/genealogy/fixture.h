// A temporary family database and program folder for the genealogy tests.
#pragma once

#include "db/db.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

class Familie : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A person row with the defaults of a new person (unknown dates, no links).
    void person(qint64 nr, const QString& vnamen, const QString& nnamen, const QString& geschlecht, qint64 vater = 0,
                qint64 mutter = 0);
    // Paul Probe (1), his parents Franz (2) and Maria (3), their parents Georg (4) and Rosa (5),
    // Max (6) and Zita (7).
    void drei_generationen();
    // Sets a date column pair of a person from an entry text ("15-06-1870", "__-__-1901").
    void geburt(qint64 nr, const QString& eingabe);
    void tod(qint64 nr, const QString& eingabe);
    void setze(qint64 nr, const QString& spalte, const db::Value& wert);
    qint64 kekuel(qint64 nr);

    void ort(qint64 nr, const QString& name);
    void ereignis(qint64 nr, int art, const QString& eingabe, qint64 ort = 0);
    void teilnehmer(qint64 person, qint64 ereignis, const QString& rolle);
    void ehe(qint64 a, qint64 b);
    void namenwort(qint64 person, qint64 wort, const QString& text, const QString& art, int stellung);
    void marker(const QString& titelvor, const QString& titelnach, const QString& rufvor, const QString& rufnach);
    void einstellung(const QString& abschnitt, const QString& schluessel, const QString& wert);

    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;
};
