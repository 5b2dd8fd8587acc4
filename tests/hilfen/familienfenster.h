// Test fixtures of the record-window tests: Kim Meier's family (Kims_Familie_anlegen) opened as the
// current database of a program folder whose texts read "T<number>", and the main window over it.
// Every question from the opening on goes to `benutzer` (button answers queued, else Yes / OK);
// the questions of the opening are not part of the tests.
#pragma once

#include "tests/core/umgebung.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/hauptfenster.h"

#include "main/core/container.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"
#include "base/benutzer.h"

#include <QString>

#include <memory>

namespace testhilfe {

// Kim's family opened; the questions of the opening cleared.
class Kims_Familie : public umgebung::Familie {
protected:
    Benutzerattrappe benutzer;

    void SetUp() override
    {
        Programm::zustand() = Programm::Zustand{};
        Familie::SetUp();
        benutzer.gestellt.clear();
        Kims_Familie_anlegen(kd());
    }

    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
    // How often the user was asked the text.
    int gefragt(const QString& text) const { return benutzer.gefragt(text); }

    // Event 1 of the given kind, "Hochzeit", of Kim and Paul Lang with Otto Pate as witness.
    void hochzeit(int art)
    {
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Listentext) VALUES (1, ?1, 'Hochzeit')"),
                     {db::Value(art)});
        kd().execute(
            QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 1, 'd'), (5, 1, 'd'), (6, 1, 'D')"));
    }
};

// A fixture of Kim's family (Daten: Kims_Familie or one derived from it) and the main window over
// it; modal windows 0.
template <typename Daten>
class Im_Hauptfenster : public Daten {
protected:
    std::unique_ptr<ZIVIR1::Container> c;

    // The test's settings, windows and records over the family, before the main window shows.
    virtual void einrichten() {}

    void SetUp() override
    {
        this->benutzer.modal = 0;
        Daten::SetUp();
        einrichten();
        c = Hauptfenster_zeigen();
    }

    void TearDown() override
    {
        Hauptfenster_schliessen(c);
        Datenbankmodul::dienste() = {};
        Daten::TearDown();
    }
};

using Familie_im_Hauptfenster = Im_Hauptfenster<Kims_Familie>;

}  // namespace testhilfe
