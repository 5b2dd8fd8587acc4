// Window controls of the main window, each in a header of its own (the outlook bar, the toolbar
// with buttons by key and their drop-down lists, the changed flag bound to a button, the status
// bar with panels by key, the menu bar with items by key, the MDI area with its background
// picture), and the masked input boxes.
#pragma once

#include "aenderungsflag.h"
#include "outlookbar.h"
#include "werkzeugleiste.h"
#include "statusleiste.h"
#include "menueleiste.h"
#include "hintergrundflaeche.h"

#include <QLineEdit>
#include <QString>

class QWidget;

namespace Ui {

// A masked box: every character of the mask other than '_' stays where it is; a typed digit or
// '_' fills the next free position from the cursor on (in a box that holds nothing yet, from its
// first position when the cursor stands behind the last; a typed '-', '.' or '/' moves behind the
// next fixed character), Backspace and Delete put the '_' back. The box's text keeps the mask's
// shape, so text() reads "__-__-1900". A text of another length is edited as usual.
void Maske_einrichten(QLineEdit* feld, const QString& maske = QStringLiteral("__-__-____"));
// A date box, the one of every window: "__-__-____" masked as above while its text keeps the
// mask's shape; a key typed into the empty mask, or over all of its text (Ctrl+A), starts a text
// edited as usual (up to 24 characters), a date as the user types it ("1850", "ABT 1850",
// "05.1855", "10 JAN 1850"). When editing finishes (the box left, Return) the box reads its text
// (Datumsbox_uebernehmen).
QLineEdit* Datumsbox(const QString& name);
// The qualifier box ("ca") beside a date box: a word typed before the date goes there.
void Qualifizierungsbox_setzen(QLineEdit* datumsbox, QLineEdit* ca);
// Reads a date box as the user typed it (Datum_eingeben): a readable date is put into the mask's
// form and a word typed before it into the box's qualifier box; a date the columns cannot hold
// shows the message that says why (error icon, OK), the box keeps its text and gets the focus
// back: false. Asked once while its message is shown.
bool Datumsbox_uebernehmen(QLineEdit* box);
// Datumsbox_uebernehmen for every date box of the window whose text is not in the mask's form;
// false at the first that cannot be read.
bool Datumsboxen_uebernehmen(QWidget* fenster);

}  // namespace Ui
