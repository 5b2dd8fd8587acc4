// Starting a program of the suite that lives below the program folder (the report programs of the
// print menu, the update manager, add-ins), with a message when it cannot be started.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ZIVIR1 {

// The executable of a program below the program folder ("listen\Orte", "/Internet/update", with or
// without ".exe"), found without regard to case; empty when the folder holds no such program. A
// path that climbs out of the program folder ("..") is never found.
QString Satellit_finden(const QString& programm);

// Starts the program (Satellit_finden) with the arguments, without a shell. A missing program gives
// the message "file not found" (text 1086) naming it, a program that does not start the message
// text 3323 naming it; false then. The message box is the usual one (Ui::ask), so it can be scripted.
bool Satellit_starten(const QString& programm, const QStringList& argumente = {});

// Replaces the process start for tests (empty = real start); receives the executable's path.
void Satellit_startfunktion(std::function<bool(const QString&, const QStringList&)> f);

}  // namespace ZIVIR1
