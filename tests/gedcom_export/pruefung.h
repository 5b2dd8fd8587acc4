// Shared pieces of the export tests: a small family database and a GEDCOM line checker.
#pragma once

#include "base/schema.h"
#include "gedcom/export/lauf.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

namespace kdtest {

// Problems of a GEDCOM file: line syntax, levels, line length, identifiers, pointers, trailer.
QStringList gedcomFehler(const QString& text);

// The level-0 records of a file by identifier (or tag when there is none), each as its lines.
QMap<QString, QStringList> gedcomSaetze(const QString& text);

class Exportdb : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void person(qint64 c, const char* vn, const char* nn, const char* sex, qint64 vater = 0, qint64 mutter = 0,
                bool gewaehlt = true);
    void ereignis(qint64 c, int art, const char* datum, const char* maske = "__________", const char* ca = "", qint64 ort = 0);
    void teilnahme(qint64 person, qint64 ereignis, const char* ursprung = "d");
    void ehe(qint64 a, qint64 b);
    void ort(qint64 c, const char* name, qint64 referenz = 0);
    void notiz(qint64 c, const char* name, const char* memo = " ");
    void verweis(qint64 quelle, const char* artQuelle, qint64 ziel, const char* artZiel);
    void setze(const QString& sql, const std::vector<db::Value>& p = {});

    // Exports with the given options (the kind list and file filled in) and returns the file text.
    QString ausfuehren(Gedcomexport::Optionen o, Gedcomexport::Ergebnis* r = nullptr);
    static Gedcomexport::Optionen alles();  // every record kind exported, places as records

    QTemporaryDir dir;
    std::shared_ptr<db::Database> d;
    QString ziel;
};

std::vector<Gedcomexport::Ereignisart> testarten();

}  // namespace kdtest
