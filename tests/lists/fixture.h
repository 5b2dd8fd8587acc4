// A program folder around a copy of the sample database with the shipped text and event-kind
// databases, started as a satellite of the "listen" folder.
#pragma once

#include "tests/hilfen/benutzer.h"

#include "db/db.h"
#include "print/control.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

class Beispiel : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up (language "Deutsch" or "English"); the frame's print control is pv.
    void starten(const QString& sprache = QStringLiteral("Deutsch"));
    db::Database& kd();
    QString pfad(const QString& name) const { return dir.filePath(name); }
    void ini(const QString& abschnitt, const QString& schluessel, const QString& wert);
    // The texts of column s of the open table, row by row ("" for an empty cell).
    QStringList spalte(int s) const;
    // Every text of the open table, row by row and column by column.
    QStringList texte() const;
    static QString lesen(const QString& datei);

    QTemporaryDir dir;
    testhilfe::Benutzerattrappe benutzer;
    print::Control pv;
};

void sicherstellenApp();

// Whether one of the lines holds the text teil.
inline bool enthaelt(const QStringList& l, const QString& teil)
{
    for (const QString& s : l)
        if (s.contains(teil))
            return true;
    return false;
}
