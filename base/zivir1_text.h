// Small text routines of the record windows and the short-help balloon.
#pragma once

#include <QString>

class QWidget;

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

// Shows the text in the window's child widget named "ballonhelp" (its "text" property) at
// (links, oben) in twips, kept inside the window's width; only while the window is the active
// window and the short-help switch (Programm::zustand().kurzhilfe) is 1. The same window and text
// again with a negative position hide it; callers pass "" with -1, -1 to hide the balloon.
void Ballonhilfe_zeigen(QWidget* fenster, const QString& text, int links, int oben);

}  // namespace ZIVIR1
