// Layout of the family database (.KD): every table, field, type, width and index, held once.
// The template KD.MDB, the schema upgrade and the tests are all built from this description.
//
// Field order: the fields a table has had from the start come first, then the fields that the
// schema upgrade adds, in the order of its steps, so that an upgraded database ends up with the
// very same layout as a new one.
#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Schema {

struct Feld {
    QString name;
    db::FieldType typ;
    int breite = 0;   // characters for Text, 0 otherwise
    int schritt = 0;  // upgrade step that adds the field, 0 = part of every layout
};

struct Index {
    QString name;
    QStringList spalten;
    bool unique = false;
    bool primary = false;
    int schritt = 0;         // upgrade step that adds the index (with its table), 0 = always there
    QString bedingung = {};  // the rows a partial index holds, empty for all
};

struct Tabelle {
    QString name;
    std::vector<Feld> felder;
    std::vector<Index> indizes;
    int schritt = 0;  // upgrade step that creates the table, 0 = always there
};

// Every table of a family database, in creation order.
const std::vector<Tabelle>& familiendatenbank();
// The table of that name (case-insensitive), nullptr when the family database has none.
const Tabelle* tabelle(const QString& name);
// The field of that table (both names case-insensitive), nullptr when there is none.
const Feld* feld(const QString& tabelle, const QString& feld);

// db::FieldDef / db::IndexDef of the description.
db::FieldDef feldDef(const Feld& f);
db::IndexDef indexDef(const Tabelle& t, const Index& i);

// Creates every table and index of a new family database in an empty database file and writes the
// single row of table Version (name marks, list-name widths, blank installation identifier). Runs
// in one transaction.
void anlegen(db::Database& d);

// The values of the single Version row of a new database (field name -> value).
std::vector<std::pair<QString, db::Value>> versionVorgaben();

// The form of the data a database of this program holds (Version.Datenstand): each one-time
// mending of the rows raises it. 1: the name columns hold no joining underscores.
constexpr int Datenstand = 1;

// Version of the program that is written into Version.versionname (major.minor.revision).
QString programmversion();

}  // namespace Schema
