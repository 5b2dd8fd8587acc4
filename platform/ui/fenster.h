// Window helpers: the stay-on-top order and the short-help balloon of a window.
#pragma once

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

namespace Ui {

// Puts the window into (on = true) or out of the stay-on-top order; its place and size stay, and
// with activate it is raised and activated. False without a window.
bool obenHalten(QWidget* window, bool on, bool activate);

// Mode -1 keeps the window on top, mode 0 releases it; any other mode keeps it on top only while
// the program-wide keep-on-top switch is 1, else it does nothing and gives false. Activate -1
// activates the window. True when the change was made.
bool Fenster_oben_halten(QWidget* fenster, int modus, int aktivieren);
// Shows a program's first window in front of every other window, also of other programs' windows
// that keep on top, and activates it: a window that does not keep on top by its own rule is kept
// on top until it is first left (deactivated).
void vorneZeigen(QWidget* fenster);
// The program-wide keep-on-top switch of the satellites ([Ansicht] AddInonTop); 0 at start.
void setObenHaltenSchalter(int wert);
int obenHaltenSchalter();

// Shows the text in the window's child widget named "ballonhelp" (its "text" property) at
// (links, oben) in twips, kept inside the window's width; only while the window is the active
// window and the short-help switch (Programm::zustand().kurzhilfe) is 1. The same window and text
// again with a negative position hide it; callers pass "" with -1, -1 to hide the balloon.
void Ballonhilfe_zeigen(QWidget* fenster, const QString& text, int links, int oben);

// Names every control for assistive tools, in every window of the application from now on: an
// icon button without a caption of its own (none, or its internal key) and an editable field
// without a label naming it take their tool tip as their accessible name, a field with a label
// (its buddy anywhere in the window) that label's text; a later tool tip follows. Names given
// explicitly stay. Installed once; a no-op without a window application.
void Bedienhilfe_einrichten();
// The accessible name the rule above gives the control ("" when it has none to give).
QString Bedienname(const QWidget* w);

// A label of the text naming the field (its buddy).
QLabel* Beschriftung(const QString& text, QWidget* feld, QWidget* eltern);
// The same of the language text number text.
QLabel* Beschriftung(int text, QWidget* feld, QWidget* eltern);

// The program's icon (the small family tree of the logo), drawn in the sizes of title bars and
// the task bar. Set as the application's window icon, every window and record window shows it.
QIcon Programmsymbol();

}  // namespace Ui
