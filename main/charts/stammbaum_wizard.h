// What the free-tree and ancestor-table wizards compute and share: anchor patterns, box sizes, the
// new chart row, the templates, and their registration.
#pragma once

#include "chartdialoge.h"

namespace db {
class Database;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Flowchart {

namespace Baumassistent {

// The settings section of the chart window.
extern const QString kForm;
// The settings section of the chart window's box styles.
extern const QString kTafel;

}  // namespace Baumassistent

// The anchor pattern of the boxes a tree of mode 0-5 in direction 0-3 adds ("" without direction).
QString ankermuster_fuer(int modus, int richtung);
// A fixed width (i 0, 100-1000, else 200) or height (i 1, 50-500, else 100) from its text.
int fixgroesse(int i, const QString& text);
// A new chart of kind 0 to 3 (free tree or ancestor table of a family or a person),
// its drawing " ", an ancestor table with its template; its number.
qint64 baum_anlegen(db::Database& db, int art, qint64 besitzer, const QString& vorlage = QString());
// The template files of the program folder's INI folder, sorted.
QStringList vorlagen();
// The name a template is offered by: its file name without the ending, underscores as blanks
// ("Ahnentafel_3_Generationen.kdv": "Ahnentafel 3 Generationen").
QString Vorlagenname(const QString& datei);

void Baumassistenten_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace Flowchart
