// Test helper of the record-window tests: a small family around Kim Meier and the main window
// over the open family database.
#pragma once

#include "tests/hilfen/leiste.h"

#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testhilfe {

// Kim Meier (3), child of Hans (1) and Anna Meier (2), partner of Paul Lang (5); Eva Roth (4),
// Anna's daughter; Otto Pate (6) without relatives.
inline void Kims_Familie_anlegen(db::Database& kd)
{
    Person_anlegen(kd, 1, "Hans", "Meier", "M");
    Person_anlegen(kd, 2, "Anna", "Meier", "W");
    Person_anlegen(kd, 3, "Kim", "Meier", "", 1, 2);
    Person_anlegen(kd, 4, "Eva", "Roth", "W", 0, 2);
    Person_anlegen(kd, 5, "Paul", "Lang", "M");
    Person_anlegen(kd, 6, "Otto", "Pate", "M");
    kd.execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (3, 5, 'E')"));
}

// The main window, shown and active.
inline std::unique_ptr<ZIVIR1::Container> Hauptfenster_zeigen()
{
    auto c = std::make_unique<ZIVIR1::Container>(Programm::zustand(), Datenbankmodul::offen());
    c->show();
    c->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(c.get()));
    return c;
}

// Opens the window of that name through the opener (page, record, second record) and returns it
// as the given kind; a window that is not there fails the test and gives nullptr.
template <typename Fenster>
Fenster* Fenster_oeffnen(const ZIVIR1::Container& c, const QString& name, qint64 satz, int seite = 1, qint64 zweiter = 0)
{
    ZIVIR1::Fenster_aufrufen(name, seite, satz, zweiter);
    auto* f = qobject_cast<Fenster*>(c.fenster(name));
    EXPECT_NE(f, nullptr) << name.toStdString();
    return f;
}

// Closes the main window with its record windows and clears what they leave behind (the changed
// flag, the completion lists).
inline void Hauptfenster_schliessen(std::unique_ptr<ZIVIR1::Container>& c)
{
    c.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZIVIR1::Speichern_Status(0, -1);
    AllgemeineModule::Vervollstaendigung_zuruecksetzen();
}

// Place 2 "Berg" and note 1 "Kirchenbuch", and a picker window ("Ankerform") that keeps the
// order it is given in gesehen and picks Berg for a place field, Kirchenbuch for a note field.
inline void Berg_und_Kirchenbuch_waehlen(db::Database& kd, ZIVIR1::Auswahlauftrag& gesehen)
{
    kd.execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (2, 'Berg', 0, ' ', 0, 1)"));
    kd.execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (1, 'Kirchenbuch', ' ')"));
    ZIVIR1::Dialog_registrieren(QStringLiteral("Ankerform"), [&gesehen](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        gesehen = ZIVIR1::auswahlauftrag();
        if (auto* ziel = qobject_cast<QLineEdit*>(gesehen.ziel)) {
            const bool ort = gesehen.tag == QLatin1String("Ort");
            ziel->setText(ort ? QStringLiteral("Berg") : QStringLiteral("Kirchenbuch"));
            ZIVIR1::Feld_tag_setzen(ziel, ort ? 2 : 1);
        }
        return new QDialog;
    });
}

}  // namespace testhilfe
