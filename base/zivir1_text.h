// Small text routines of the record windows.
#pragma once

#include <QString>

namespace ZIVIR1 {

// The LIKE pattern of a filter text: trimmed, "*" for an empty text, a "*" added in front and at
// the end where missing. Changes the argument and returns it.
QString Suchmuster_bilden(QString& text);

// The key codes of "'", "{" and "}" become 0; every other key passes. Changes the argument and
// returns it.
int Taste_pruefen(int& taste);

// Each CR LF pair becomes one blank, a remaining CR a blank, a remaining LF is removed. Changes
// the argument and returns it.
QString Zeilenumbrueche_entfernen(QString& text);

}  // namespace ZIVIR1
