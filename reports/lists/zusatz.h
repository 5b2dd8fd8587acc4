// Extra filter controls that several list reports put into the window's Zusatz row.
#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QWidget;

namespace Listen {

class Auswahl;

// The event-kind list: nine blanks with item data -1 first, then the loaded kinds by name with
// their Index; nothing chosen. With its label (text number) in the row; a choice filters.
QComboBox* artenliste(Auswahl& w, int beschriftung, int tip);
// A check box with caption and tool tip (text numbers) in the row; a click filters.
QCheckBox* filterschalter(Auswahl& w, const QString& name, int beschriftung, int tip);

}  // namespace Listen
