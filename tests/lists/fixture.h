// A program folder around a copy of the sample database with the shipped text and event-kind
// databases, started as a satellite of the "listen" folder.
#pragma once

#include "tests/hilfen/berichtsordner.h"

#include "db/db.h"
#include "print/control.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

class Beispiel : public testhilfe::Berichtsprogramm {
protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up (language "Deutsch" or "English"); the frame's print control is pv.
    void starten(const QString& sprache = QStringLiteral("Deutsch"));
    // The texts of column s of the open table, row by row ("" for an empty cell).
    QStringList spalte(int s) const;
    // Every text of the open table, row by row and column by column.
    QStringList texte() const;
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
