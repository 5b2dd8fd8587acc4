// A fixture on a writable copy of the sample database, with the record notifier's announcements
// collected as the test wants them.
#pragma once

#include "base/saetze/melder.h"
#include "db/db.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class Beispielkopie : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString beispiel = QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD");
        if (!QFile::exists(beispiel))
            GTEST_SKIP() << "no sample database";
        const QString kopie = dir.filePath(QStringLiteral("Beispiel.KD"));
        ASSERT_TRUE(QFile::copy(beispiel, kopie));
        QFile::setPermissions(kopie, QFile::ReadOwner | QFile::WriteOwner);
        kd = db::Database::open(kopie);
        verbindung = QObject::connect(
            &Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert,
            [this](Saetze::Satzart art, qint64 n, Saetze::Satzaenderung a, const QObject* q) { gemeldet_hinzu(art, n, a, q); });
    }
    void TearDown() override { QObject::disconnect(verbindung); }
    // One announcement, as the test collects it.
    virtual void gemeldet_hinzu(Saetze::Satzart art, qint64 n, Saetze::Satzaenderung a, const QObject* quelle) = 0;

    QTemporaryDir dir;
    std::shared_ptr<db::Database> kd;
    QMetaObject::Connection verbindung;
};
