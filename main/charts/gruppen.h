// Copying boxes and groups, deleting the selected groups, and rich text as box text.
#pragma once

#include "flowchart/chart.h"

#include <functional>

namespace Flowchart {

// The target takes the source's size and appearance, text, tag string and settings.
void tafeleigenschaften_kopieren(const fc::Box* quelle, fc::Box* ziel);

// A new group with copies of the master and members at the same percent rectangles (clamped to
// 0-255 for members reaching outside their master), the new master at the old one's place.
fc::Group* tafelgruppe_kopieren(fc::Chart* chart, const fc::Group* gruppe);

// Deletes the groups of the selected boxes, and selected boxes in no group; unless ohne_frage is
// -1, `fragen` (text 4764) must agree first. True when deleted.
bool gruppen_loeschen(fc::Chart* chart, int ohne_frage, const std::function<bool()>& fragen);

// Rich text as box text: bold, italic and underline runs as <b>, <i>, <u>; line breaks as CR LF;
// runs still open at the end stay open.
QString rtf_in_tafeltext(const QString& rtf);

}  // namespace Flowchart

namespace Flowchart {

// The clamped placement (left, top, right, bottom in percent) of a member inside its master.
struct Platz {
    double l = 0, t = 0, r = 0, b = 0;
};
Platz platz_begrenzen(Platz p);

// Records a member's current placement in the tags (person member: mode 1 into "|%L+"... and,
// unless set, "|%L-"...; other modes only "|%L-"...; picture member: the master's "|%BL"...; text
// member: the master's "|%L+"...). Masters are left alone.
void gruppenmitglieder_anordnen(fc::Box* box, int modus);

}  // namespace Flowchart
