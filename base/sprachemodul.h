// Texts by number: the language database, the lookup with its placeholders and its log of
// untranslated texts, and closing open databases. Windows are translated by ui/uebersetzen.h.
#pragma once

#include "db/db.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

namespace Sprachemodul {

// Opens the text database and its table Languages (index Counter) for the rest of the run.
// Throws db::Error when the file cannot be opened.
void Sprachdatenbank_oeffnen(const QString& pfad);
// It also puts Qt's own texts (standard buttons, file dialogs) into the program's language.
// Closes the text database (end of run, tests).
void Sprachdatenbank_schliessen();
bool Sprachdatenbank_offen();

// Qt's own texts in the language of that name ("Deutsch", "English" ...): the translations shipped
// with Qt are installed in place of the previous ones. False when the language has none.
bool Qt_Uebersetzung_laden(const QString& sprache);
// The number format of the interface language (Programm::zustand().sprache): its decimal
// separator, no group separators; the C format for a language without one.
QLocale Zahlenformat();

// The text of the number in the current language; never fails.
QString Text_holen(int nummer);
// The same under the short name the programs use (`using Sprachemodul::T;`).
inline QString T(int nummer)
{
    return Text_holen(nummer);
}

// The columns of the open language database's text table; empty when none is open.
QStringList Sprachspalten();

// Databases opened through the base library, so that they can be closed together.
std::shared_ptr<db::Database> Datenbank_oeffnen(const QString& pfad, db::Database::Options opt = {});
// Opens a database ahead of its use (the start does so while its splash waits for the system's
// fonts): the next Datenbank_oeffnen of the same path and options takes that connection. A
// failure is left to that call, which meets it again.
void Datenbank_vorbereiten(const QString& pfad, db::Database::Options opt = {});
// Closes every open database whose file is the given file (full normalised paths are compared),
// every open database when the text is empty.
void Datenbanken_schliessen(const QString& datei);

// Folder part of a path: the text before the last "\" (or "/"), without it; "" without one.
QString Pfad_ohne_Datei(const QString& pfad);

// Name of the active window for the log of untranslated texts (the window library sets it;
// replaceable in tests). Without one no line is logged.
void setzeAktivesFenster(std::function<QString()> name);
bool aktivesFensterGesetzt();

}  // namespace Sprachemodul
