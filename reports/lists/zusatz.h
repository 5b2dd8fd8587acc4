// Extra filter controls that several list reports put into the window's Zusatz row.
#pragma once

#include <QString>

#include <QSize>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace Datenbankmodul {
struct Offen;
}

namespace Listen {

class Auswahl;

// The event-kind list: nine blanks with item data -1 first, then the loaded kinds by name with
// their Index; nothing chosen. With its label (text number) in the row; a choice filters.
QComboBox* artenliste(Auswahl& w, int beschriftung, int tip);
// A check box with caption and tool tip (text numbers) in the row; a click filters.
QCheckBox* filterschalter(Auswahl& w, const QString& name, int beschriftung, int tip);
// The same in any row of the window: a click calls filtern.
QCheckBox* filterschalter(QWidget* eltern, QBoxLayout* zeile, const QString& name, int beschriftung, int tip,
                          const std::function<void()>& filtern);

// A picture preview: a bordered box of that size (tool tip: text number, 0 none), named name.
QLabel* bildvorschau(QWidget* eltern, const QString& name, QSize groesse, int tip = 0);
// Shows the picture of picture record bild in the box, stretched to it or keeping its
// proportions; empties the box and returns false when there is no such record or loadable file.
bool vorschau_laden(Datenbankmodul::Offen& offen, QLabel* box, qint64 bild, bool strecken);
// The same for a picture file ("" or not loadable: the box is emptied, false).
bool vorschau_datei(QLabel* box, const QString& datei, bool strecken);

}  // namespace Listen
