// Families (table Familie) and their members (Daten_DS rows of kind "F"): statements and
// look-ups. Writes announce the family once their transaction commits.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Familien {

struct Mitglied {
    qint64 person = 0;
    QString listname;
    // As stored (blanks kept).
    QString nnamen, vnamen, geschlecht;
    qint64 referenz = 0;
    bool operator==(const Mitglied&) const = default;
};
// The family's name as stored; nullopt for a missing family.
std::optional<QString> name(db::Database& kd, qint64 familie);

// The members in the order of their links; links to missing persons are skipped.
std::vector<Mitglied> mitglieder(db::Database& kd, qint64 familie);
// Replaces the members by the list, in its order.
void mitglieder_setzen(db::Database& kd, qint64 familie, const std::vector<qint64>& personen);

// The number of another family (not `ausser`) with this name, 0 when none.
qint64 mit_namen(db::Database& kd, const QString& name, qint64 ausser);

void startperson_setzen(db::Database& kd, qint64 familie, qint64 person);
// Every other family stops being the start family.
void startfamilie_setzen(db::Database& kd, qint64 familie);
// The first family whose table starts with the person becomes the start family, every other one
// stops being it (none when no family's table starts with it); the families whose mark changed
// are announced. The family, 0 for none.
qint64 startfamilie_von(db::Database& kd, qint64 person);
// The owned ancestor table (" " + name), free tree and gallery take the family's name.
void besitz_benennen(db::Database& kd, qint64 familie, const QString& name);

// A new family row with the name as given; returns its number.
qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst);
// The family with its charts and their boxes, its gallery and its pages, its member, link,
// keyword and address rows, in the caller's transaction.
void loeschen(db::Database& kd, qint64 familie);

// The family list's query and bound values for a search pattern ("*" and "?" wild cards; an
// empty pattern lists every family), ordered by name.
std::pair<QString, std::vector<db::Value>> listenabfrage(const QString& muster);

// The families whose name matches the engine pattern, by name: number and name.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster);

// The family's ancestor table (0 when none); nullopt for a missing family.
std::optional<qint64> ahnentafel(db::Database& kd, qint64 familie);
// An older row without a creation date takes its change date.
void erfasst_nachtragen(db::Database& kd, qint64 familie);

// The owned free tree (0 when none).
qint64 freier_baum(db::Database& kd, qint64 familie);

// What the chronicle takes of a family: its name and text as stored, its picture and the start
// person of its ancestor table; nullopt for a missing family.
struct Chronikkopf {
    QString name, text;
    qint64 bild = 0, tafel_eins = 0;
};
std::optional<Chronikkopf> chronikkopf(db::Database& kd, qint64 familie);

}  // namespace Saetze::Familien

namespace Saetze::Familien {

// The start person of the family's ancestor table as stored; nullopt for a missing family or an
// unset column.
std::optional<qint64> startperson(db::Database& kd, qint64 familie);
// The family's ancestor table becomes the chart; false (nothing announced) for a missing family.
bool ahnentafel_setzen(db::Database& kd, qint64 familie, qint64 baum);

// A start person of the toolbar's list: a family's start person (above 0) that exists, its list
// name as stored and whether that family is the start family (mark "X" exactly); by family in
// the engine's order, one row a family.
struct Startperson {
    qint64 person = 0;
    QString listname;
    bool startfamilie = false;
    bool operator==(const Startperson&) const = default;
};
std::vector<Startperson> startpersonen(db::Database& kd);

}  // namespace Saetze::Familien

namespace Saetze::Familien {

// The column the family window lists and searches by.
QString listenspalte();

}  // namespace Saetze::Familien
