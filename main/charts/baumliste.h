// The chart and gallery lists: which rows they show, their filters, and deleting a whole chart or
// gallery from the family database.
#pragma once

#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

struct Listeneintrag {
    qint64 counter = 0;
    QString name;
    QString art;  // kind letter
    QString schluessel() const { return QString::number(counter) + art; }
};

// Charts whose owner still holds them (a family's tree while the family exists, a family's table
// while the family has a table, a person's table while a person points at it, a person's tree
// while the person exists); all galleries (a gallery without name gets "???" stored).
std::vector<Listeneintrag> baeume_liste(db::Database& db);
std::vector<Listeneintrag> galerien_liste(db::Database& db);
// Rows whose Name (charts: or Text) matches the filter with "*" as wildcard; the filter is
// passed back as the pattern used.
std::vector<Listeneintrag> baeume_filtern(db::Database& db, QString& filter);
std::vector<Listeneintrag> galerien_filtern(db::Database& db, QString& filter);

// The kind number of the chart window for a kind letter (S 0, D 1, F 2, A 3; -1 otherwise).
int art_nummer(const QString& art);

// Deletes the chart with its index rows and clears the owners' ancestor-table marks, in one step.
void baum_entfernen(db::Database& db, qint64 baum);
// Deletes the gallery with its pages.
void galerie_entfernen(db::Database& db, qint64 galerie);

}  // namespace Flowchart
