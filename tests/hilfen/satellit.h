// A satellite started in a test as its program starts it, its window not shown.
#pragma once

#include "reportframe/kontext.h"
#include "tests/hilfen/benutzer.h"

#include <QString>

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

}  // namespace testhilfe
