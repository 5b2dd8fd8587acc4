// Choosing the persons to export: the choice is Daten.Markierung. Moves of one person, optionally
// with all its ancestors or descendants, moving a whole list, and the queries of the two person
// lists under the filters of the first wizard page.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Gedcomexport {

// The descendants of a person with the person first, in walk order: the children of a woman by
// Mutter, of a man by Vater, of a person of unknown sex by either. Each person once, so a walk
// ends on cycles in the parent links.
std::vector<qint64> Nachfahren(db::Database& d, qint64 person);
// The ancestors with the person first (father and mother of each; the mother's line first).
std::vector<qint64> Vorfahren(db::Database& d, qint64 person);

// Sets Markierung of the persons (those that exist); returns how many were set.
qint64 Markierung_setzen(db::Database& d, const std::vector<qint64>& personen, bool wert);

// Double-click move: the person alone, or with its descendants and/or ancestors (descendants
// first). info, when given, gets the list name of each person set. Returns how many were set.
qint64 person_verschieben(db::Database& d, qint64 person, bool wert, bool nachfahren, bool vorfahren,
                          const std::function<void(const QString&)>& info = {});

// The filters of the first page.
struct Personenfilter {
    QString suche;                 // search text; "" = all
    bool soundex = false;          // compare phonetic codes instead of names
    QString von, bis;              // date boxes "dd-mm-yyyy", "__-__-____" when empty
    bool geburt = false, tod = false, geaendert = false;   // which dates the range applies to
    bool maenner = false, frauen = false;
};

// The search pattern of a search text: trimmed, "*" put before and after when missing.
QString Suchmuster(const QString& suche);

struct Listenabfrage {
    QString sql;
    std::vector<db::Value> parameter;
};
// The query of the not-chosen (gewaehlt false) or chosen list: Counter and Listname under every
// filter, ordered by Listname. The search text is bound, never spliced.
Listenabfrage Personenliste(const Personenfilter& f, bool gewaehlt);

}  // namespace Gedcomexport
