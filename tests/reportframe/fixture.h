// A program folder with a satellite folder, programm.ini, a small text database, the event-kind
// database and a family database of a small family, for the report frame tests.
#pragma once

#include "tests/hilfen/benutzer.h"

#include "db/db.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "tests/hilfen/qstring_ausgabe.h"

class Programmordner : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up from the satellite folder "listen"; the messages are collected.
    int starten();
    // After starten(): the open family database.
    db::Database& kd();

public:
    QString ordner() const { return dir.path(); }
    QString pfad(const QString& name) const { return dir.filePath(name); }
    void ini(const QString& abschnitt, const QString& schluessel, const QString& wert);

    QTemporaryDir dir;
    testhilfe::Benutzerattrappe benutzer;
    // The messages and questions so far: (text, title).
    std::vector<std::pair<QString, QString>> meldungen() const
    {
        std::vector<std::pair<QString, QString>> r;
        for (const Benutzer::Frage& f : benutzer.gestellt)
            r.emplace_back(f.text, f.titel);
        return r;
    }
};

// A QApplication for the widget tests (offscreen).
void sicherstellenApp();
