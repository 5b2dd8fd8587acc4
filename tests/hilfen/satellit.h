// A satellite started in a test as its program starts it, its window not shown.
#pragma once

#include "reportframe/kontext.h"
#include "tests/hilfen/benutzer.h"

#include "base/ini.h"
#include "base/sprachemodul.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace testhilfe {

// Starts the satellite lying in ordner, fenster building its main window; fails with the messages
// the user was shown when the start does not reach the event loop.
inline ::testing::AssertionResult satellit_starten(const QString& ordner, const std::function<Modul::IHauptfenster*()>& fenster,
                                                   const Benutzerattrappe& benutzer)
{
    Modul::Start s;
    s.anzeigen = false;
    s.hauptfenster = fenster;
    const int ergebnis = Modul::Main(ordner, s);
    if (ergebnis == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "start ended with " << ergebnis << ": " << benutzer.texte().join(u'\n').toStdString();
}

// The same with the window W(ordner, weitere...) as the main window, kept in w.
template <typename W, typename... Weitere>
::testing::AssertionResult satellitenfenster_starten(W*& w, const QString& ordner, const Benutzerattrappe& benutzer,
                                                     Weitere&... weitere)
{
    return satellit_starten(
        ordner,
        [&]() -> Modul::IHauptfenster* {
            w = new W(ordner, weitere...);
            return w;
        },
        benutzer);
}

// A test of the satellite window W: the program folder, its user stand-in (every question OK) and
// the window, deleted at the end with the text databases closed.
template <typename W>
class Satellitentest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    W* w = nullptr;
    Benutzerattrappe benutzer{Benutzerattrappe::Vorgabe::ImmerOK};

    QString pfad(const QString& n) const { return QDir(dir.path()).filePath(n); }

    // programm.ini names the family database (file 0) and the databases' folder; the satellite of
    // the folder "exchange" starts with its window W(ordner, weitere...).
    template <typename... Weitere>
    void fenster_starten(const QString& datenbank, const QString& datenordner, Weitere&... weitere)
    {
        const QString ini = pfad(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), datenbank);
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), datenordner);
        Sprachemodul::Sprachdatenbank_schliessen();
        ASSERT_TRUE(satellitenfenster_starten(w, pfad(QStringLiteral("exchange")), benutzer, weitere...));
        ASSERT_NE(w, nullptr);
    }

    void TearDown() override
    {
        delete w;
        Sprachemodul::Datenbanken_schliessen(QString());
        Sprachemodul::Sprachdatenbank_schliessen();
    }
};

}  // namespace testhilfe
