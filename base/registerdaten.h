// The user's own data in reg.dat of the program folder: name and address as quoted items (1 first
// name, 2 surname, 3 street, 4 post code, 5 town, 6 country, 7 telephone, 8 fax, 9 e-mail).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Registerdaten {

// <program folder>/reg.dat.
QString Registerdatei();

// The items of a file: blanks before an item skipped; a quoted item runs to the next quote
// (commas included) and loses its quotes; any other item ends at a comma or a line end. nullopt
// when the file is missing. Text in UTF-8 when it is valid UTF-8, else code page 1252.
std::optional<QStringList> Elemente_lesen(const QString& datei);

// The first 21 items of reg.dat; missing items and a missing file give empty texts.
QStringList Registerdaten_lesen();

// The user's first name and surname, a blank between, trimmed; empty when reg.dat has none.
QString Benutzername();

}  // namespace Registerdaten
