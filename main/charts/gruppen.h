// Copying boxes and groups, deleting the selected groups, and rich text as box text.
#pragma once

#include "chart/chart.h"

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

// A click on box b of a group: the group's other members lose their selection and, unless the
// chart is read-only, its master is selected. A box in no group and a group's frame ("|G...") are
// left as they are.
void gruppe_gewaehlt(fc::Chart& chart, fc::Box* b);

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

namespace db {
class Database;
}

namespace Flowchart {

// Makes `master` the master of a new group of kind `art` ("|GP|", "|GB|", "|GT|", "|GH|"; other
// kinds get no member): a person member with `mitglied` as tag string (and a picture member with
// `bild` when that is not empty and holds no "-" before its first "|"), a picture member with
// `bild`, a text member with the rich text `bild`, or a header member ("|H|") with the text `bild`. The master gets the handles
// mask 510.
fc::Group* tafelgruppe_erstellen(fc::Chart* chart, const QString& art, const QString& mitglied, const QString& bild,
                                 fc::Box* master);

// Fills one member box from the family database (null: no records). Person members ("|P|") get
// their box text and tooltip, picture members ("|B|") their picture (the placeholder
// bmp/prog/bildfehlt.gif for a negative number or a missing file), text and background members
// lose their tooltip. `nummer` 0 stands for the tag's leading number; the number used is passed back.
void tafel_fuellen(db::Database* db, fc::Box* box, qint64& nummer);

// Places the picture and text members of a group by the tags of the master and the person member,
// adds or removes the picture member of a person group, and loads the master's own picture ("|%G").
void gruppenbilder_laden(db::Database* db, fc::Group* gruppe, fc::Chart* chart);

// Sizes a group: "min" to its content, "gleich" to the fixed size (person groups) or the natural
// picture size (picture groups), "70", "50", "30", "10" picture groups to that share of the
// picture's size; any other mode does nothing.
void tafelgroesse_anpassen(fc::Group* gruppe, const QString& modus);

// Reapplies the style `stil` of window `fenster`, the pictures and the texts to the groups of kind
// `art` whose master is selected (every group when alle is -1). With more than one such group and
// alle 0, text 8077 is asked through Stammbaum_Layout_Msgbox: "Standard" with the style's font,
// "Übernehmen" without it, "Abbrechen" (or Escape) changes nothing. A group whose texts no longer
// fit (a larger font) is sized again by [<fenster>_Tafel] Autosize.
void gruppen_auffrischen(db::Database* db, const QString& fenster, fc::Chart* chart, const QString& art, const QString& stil,
                         int alle);

// The main window's three-button box for refreshing chart boxes under the program's title, buttons
// text 8092 ("&Standard"), 8090 ("&Übernehmen") and 8091 ("&Abbrechen"); 1, 2 or 3 (also Escape).
int Stammbaum_Layout_Msgbox(const QString& frage);

// Attaches `box` to the group over the rectangle that the four percent tags of `quelle` give.
void mitglied_anheften(fc::Group* gruppe, fc::Box* box, const fc::Box* quelle, const char* links, const char* oben,
                       const char* rechts, const char* unten);

// Registers the names of the program's shape list with the chart (names it cannot draw show as
// rectangles).
void formen_anmelden(fc::Chart* chart);

}  // namespace Flowchart
