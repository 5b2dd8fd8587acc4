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

namespace Ui {

// A masked box: every character of the mask other than '_' stays where it is; a typed digit or
// '_' fills the next free position from the cursor on (in a box that holds nothing yet, from its
// first position when the cursor stands behind the last; a typed '-', '.' or '/' moves behind the
// next fixed character), Backspace and Delete put the '_' back. The box's text keeps the mask's
// shape, so text() reads "__-__-1900". A text of another length is edited as usual.
void Maske_einrichten(QLineEdit* feld, const QString& maske = QStringLiteral("__-__-____"));
// A date box: "__-__-____" masked, wide enough for it.
QLineEdit* Datumsbox(const QString& name);
// A date box that also takes a date as typed ("ABT 1850", "05.1855"): the mask fills the box as
// above while its text keeps the mask's shape; a key typed into the empty mask, or over all of
// the text, starts a text that is edited as usual (up to 24 characters), for the window to read.
QLineEdit* Datumseingabebox(const QString& name);

}  // namespace Ui
