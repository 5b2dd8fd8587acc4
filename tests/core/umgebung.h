// Shared test setting: an application object, a program folder in a temporary folder with a text
// database whose texts read "T<number>", and a fresh family database opened as the current one.
#pragma once

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/nummerntexte.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/datenbanken_schliessen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/registry.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

inline void app()
{
    testhilfe::anwendung("test_core");
}

using testhilfe::T;

// Scripted message boxes: every question is recorded and answered from a queue (default OK/Yes).
using Fragen = testhilfe::Benutzerattrappe;

class Programmordner : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ordner;

    Programmordner() { app(); }

    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path();
        Programm::Zustand& z = Programm::zustand();
        z.programmordner = ordner;
        z.sprache = QStringLiteral("Deutsch");
        z.programmende = false;
        sys::setProgramFolder(ordner);
        registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
        testhilfe::Nummerntexte_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
    }

    void TearDown() override
    {
        testhilfe::Datenbanken_schliessen();
        registry::setStorePath(QString());
    }

    QString ini(const QString& a, const QString& k, const QString& v = QStringLiteral("<none>")) const
    {
        return INI::ini_lesen(Programm::programmIni(), a, k, v);
    }
    void setIni(const QString& a, const QString& k, const QString& v) const
    {
        INI::ini_schreiben(Programm::programmIni(), a, k, v);
    }
};

// In a namespace of its own: a test program also holds the computations' fixture of this name.
namespace umgebung {

class Familie : public Programmordner {
protected:
    // Takes the opening's messages; a test's own Fragen takes over while it lives.
    Fragen stille;

    void SetUp() override
    {
        Programmordner::SetUp();
        Datenbankmodul::dienste() = {};
        for (const char* n : {"KD.MDB", "Test.KD"})
            testhilfe::Familiendatenbank_anlegen(dir.filePath(QString::fromLatin1(n)));
        testhilfe::Begleitdatenbanken_anlegen(QDir(dir.path()));
        ASSERT_TRUE(Datenbankmodul::Datenbank_oeffnen_intern(ordner, QStringLiteral("Test.KD")));
    }
    db::Database& kd() { return *Datenbankmodul::offen().kd; }
    void requery()
    {
        for (db::Table* t : {Datenbankmodul::offen().Ort.get(), Datenbankmodul::offen().Referenz.get(),
                             Datenbankmodul::offen().Bilder.get(), Datenbankmodul::offen().Namen.get(),
                             Datenbankmodul::offen().Stichwort.get(), Datenbankmodul::offen().Adressen.get()})
            if (t)
                t->requery();
    }
};

// The family with a Fragen of the test's own from the opening's end on.
class Familie_mit_Fragen : public Familie {
protected:
    std::unique_ptr<Fragen> fragen;

    void SetUp() override
    {
        Familie::SetUp();
        fragen = std::make_unique<Fragen>();
    }
    void TearDown() override
    {
        fragen.reset();
        Familie::TearDown();
    }
};

}  // namespace umgebung

using umgebung::Familie;
using umgebung::Familie_mit_Fragen;
