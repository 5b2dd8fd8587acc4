// A program folder with the shipped text and event-kind databases and a small, messy family
// database, started as a satellite of the "listen" folder.
//
// Persons: 1 Adam and 2 Eva Alt; 3 Bert (of 1 and 2) oo 4 (no names); 5 Carl and 10 Dora (of 3
// and 4); 9 Ida, child of 5 and 10 (pedigree collapse); 6 Fritz Fremd, son of 7; 7 and 8 are
// each other's father.
// Family 1 " Alt " (member 9, with a chart of its own, chart 1), family 2 "Fremd" (members 6 and a
// missing person 99), chart 2 a free tree of 6 (boxes 6 and 99), chart 3 without person boxes.
// Events (number: person and role, level, date):
//   101 9 d, 1, 1.5.1900 to 1.5.1900     102 3 D + 4 d, 2, ca 1885 (year only)
//   103 1 d, 3, no date, long text       104 2 d, 1, 1637 (year only) with an open end (4000)
//   105 6 d, 1, 10.1.1950                106 5 x, 1, 1920 (no main role)
//   107 3 d, 5, 12.3.1880                108 10 d, no level, 1.5.1899 (no day known)
// Places: 1 Deutschland > 2 Hessen > 3 Kassel > 4 Wehlheiden > 5 Kirchditmold, 1 > 6 Bayern,
// 7 Österreich; events 101, 103 and 107 in Kassel, 102 in Hessen, 104 in Kirchditmold, 105 in
// Österreich, 108 in Wehlheiden.
#pragma once

#include "tests/hilfen/berichtsordner.h"

#include "db/db.h"
#include "print/control.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "tests/hilfen/qstring_ausgabe.h"

class Chronikdaten : public testhilfe::Berichtsprogramm {
protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up; the frame's print control is pv.
    void starten();
    // Writes the family database described above into the file.
    static void datenbank(const QString& datei);
    std::set<qint64> markiertePersonen();
    std::set<qint64> gewaehlteEreignisse();
    // Every text of the open table, row by row and column by column.
    QStringList texte() const;
};

void sicherstellenApp();
