// Program-wide state that every program of the suite fills at start and reads everywhere.
#pragma once

#include <QString>

namespace Programm {

// The mask of an empty date box ("dd-mm-yyyy").
inline const QString Leerdatum = QStringLiteral("__-__-____");

// Which build of the text lookup the running program carries.
enum class Textbuild { Aktuell, Glossar, Update };

struct Zustand {
    QString programmordner;  // folder of programm.ini and the shipped files (native, no trailing separator)
    QString titel = QStringLiteral("Kindrel 4.1 ");  // message-box title, [Programm] Name
    QString sprache = QStringLiteral("Deutsch");     // current language column
    int kurzhilfe = 1;                               // 1 = tooltips shown
    bool hauptprogramm = true;                       // false in the satellites
    Textbuild textbuild = Textbuild::Aktuell;
    bool programmende = false;  // set when the program is about to end
};

Zustand& zustand();

// <program folder>/<name>; name may use "\" as in stored paths.
QString pfad(const QString& name);
// The shared settings files.
QString programmIni();
QString fensterIni();
QString entwicklungIni();

// The program folder of a running program: the main program's own folder, or for a satellite in a
// category folder (listen, exchange, tools, statistik, internet, bibliothek) the folder above it.
QString ermittleProgrammordner(const QString& exeFolder, bool hauptprogramm);

}  // namespace Programm
