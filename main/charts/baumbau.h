// Building a family tree of ancestors or descendants from the family database as person groups with
// their parent lines, and arranging it with the chart's tree layout.
#pragma once

#include "chart/chart.h"

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

enum class Baumrichtung { Vorfahren, Nachfahren };

// The window a tree is built for: its name (the prefix of its settings sections) and its progress
// bar (value 0 to 100; either may be empty).
struct Baumfenster {
    QString name = QStringLiteral("Stammbaumform");
    std::function<int()> fortschritt_lesen;
    std::function<void(int)> fortschritt;
};

// One entry of the worklist: generation (the root 1) and person (0: dropped as a duplicate).
struct Baumeintrag {
    int generation = 0;
    qint64 person = 0;
    bool operator==(const Baumeintrag&) const = default;
};

// The worklist from the root: children in birth order or father then mother, up to `generationen`;
// a person is listed once (the last of several entries keeps it).
std::vector<Baumeintrag> baum_personen(db::Database& db, qint64 wurzel, Baumrichtung richtung, int generationen);

// The person tag string of a new box ("12|P|V3|M4|") and its picture tag string ("" without
// picture, "7|B|X0|Y0|", or "7-|B|X0|Y0|" when the picture is not to be shown).
QString personenkennung(qint64 person, qint64 vater, qint64 mutter);
QString bildkennung(qint64 bild, bool zeigen);

// Adds a person group for every listed person without a box and draws the parent lines.
// The root is the person member of `wurzelgruppe`.
void baum_aus_datenbank_aufbauen(db::Database* db, fc::Chart* chart, fc::Group* wurzelgruppe, Baumrichtung richtung,
                                 const QString& ankermuster, const Baumfenster& fenster, int generationen);

// The lines from the parents' boxes to the person member `box`'s group; welche "V", "M" or "VM".
void elternlinien_zeichnen(fc::Chart* chart, fc::Box* box, bool erneuern, const QString& welche);

// A line between the masters of the two boxes' groups, styled from [Stammbaumform_Linie].
fc::Line* verbindungslinie_erstellen(fc::Chart* chart, fc::Box* von, fc::Box* nach);

// The first-segment orientation of an angled line leaving a box with that anchor pattern:
// 1 vertical, 2 horizontal, 0 otherwise.
int erste_ausrichtung(const QString& muster);

// The tree layout's link style for a line style setting (STANDART_Style): 0 curved -> 3, 1 direct
// -> 0 straight, 2 angled -> 2 cascading; -1 (the lines stay) for anything else.
int verbindungsart(const QString& stil);

// Arranges the tree: modes 0 and 2 follow the lines, 1 and 3 go against them; mit_wurzel lays out
// from the given root, otherwise modes 2 and 3 lay out around a helper box and 0 and 1 without root.
void baum_ausrichten(const QString& fenster, fc::Chart* chart, fc::Box* wurzel, int richtung, int modus, bool zentriert,
                     bool symmetrisch, bool mit_wurzel);

// Anchor-pattern names by code (in-side digit, out-side digit; sides 0 top, 1 right, 2 bottom,
// 3 left) and back; an unknown code stays as the name, an unknown name gives "".
QString ankermuster_name(const QString& code);
QString ankermuster_code(const QString& name);

// The data sheet's small tree: the person's group in the middle, `generationen` generations of
// ancestors to the right and of descendants to the left, styled as "Datenblattform". False when
// the person is not in the database (the chart stays empty).
bool kleiner_baum(db::Database& db, fc::Chart& chart, qint64 person, int generationen, const Baumfenster& fenster);

// The number of paths (up to 2) from `von` to every box reachable along the lines.
std::unordered_map<const fc::Box*, int> pfadzahlen(const fc::Box* von);

}  // namespace Flowchart
