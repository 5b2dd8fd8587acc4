// The chart window's context commands: editing boxes, texts, pictures and lines, adding relatives,
// drawing parent lines, linking a box to another person and selecting relatives' boxes.
#pragma once

#include "chart/chart.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

class Stammbaumform;

// The box the commands act on: the active box when it is selected, else the first selected one.
fc::Box* gewaehlte_tafel(const fc::Chart& chart);

// The person of the box's group (the leading number of its first "|P|" member); 0 when none.
qint64 tafelperson(const fc::Box* box);

// Adds a person group for every spouse (Daten_DS rows of kind 'E') of the box's person that has
// no box yet, placed one gap ([Freierstammbaum] AbstandElternKinderY) after the last spouse's box
// or the box itself, to the right for vertical anchor patterns, below for horizontal ones; then
// selects every spouse's group. The added masters.
std::vector<fc::Box*> ehepartner_hinzufuegen(db::Database& db, fc::Chart& chart, fc::Box* auswahl);

// Draws the box's parent lines again: its incoming lines go, then a line comes from every
// selected group of the father and of the mother (each parent's group is selected first when none
// is). True when the box has a person.
bool elternlinien_erstellen(fc::Chart& chart, fc::Box* auswahl);

// Ancestor tables: two copies of the box's group for the parents of its Kekule number k (2k and
// 2k + 1), with lines and the tree laid out from the box again.
bool ahnentafel_eltern(fc::Chart& chart, fc::Box* auswahl);

// Links the box to another person: its group, lines and members are made again for `person`, and
// the parent lines of the person's children that have boxes are drawn again. False when the
// person is not in the database.
bool tafel_verknuepfen(db::Database& db, fc::Chart& chart, fc::Box* auswahl, qint64 person);

// Selects the boxes at the start of the box's incoming lines (eltern) or at the end of its
// outgoing lines.
void markiere_linienenden(fc::Chart& chart, fc::Box* auswahl, bool eltern);
// Selects the groups of every ancestor or descendant of the box's person that has a box; each
// person is listed once, so loops of parentage end.
void markiere_verwandte(db::Database& db, fc::Chart& chart, fc::Box* auswahl, bool vorfahren);

// The box keeps one of its sides and takes the proportions of its group's content.
void groesse_optimal(fc::Box* box);

// Deletes the selected lines when `fragen` agrees; none selected: nothing is asked.
bool linien_loeschen(fc::Chart& chart, const std::function<bool()>& fragen);

// Puts another picture into the box's group (its first "|B|" member keeps its offsets); false
// when `bild` is 0 or the picture it shows already.
bool bild_tauschen(db::Database* db, fc::Box* box, qint64 bild);

// Every person box of an ancestor table shows its Kekule number.
void kekule_texte(fc::Chart& chart);

// The chart's new name, stored as typed; false when the chart has no row or the name is empty.
bool baum_umbenennen(db::Database& db, qint64 baum, const QString& name);

// The keys of the chart's context menus that have a command.
QStringList baumbefehle();
// Carries out the command of a key on the chart window; false for a key without one.
bool baumbefehl(Stammbaumform& fenster, const QString& schluessel);

}  // namespace Flowchart
