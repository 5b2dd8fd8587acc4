// The seventeen plausibility checks over the family database. Each walks its rows in list order,
// reports every record that fails it through the report (finding key, hidden test, title nodes,
// detail text) and advances the report's progress one step per row.
#pragma once

#include "pruefbericht.h"

namespace Pruefung {

// 7701 persons without any name; 7702 persons with a name word without name kind; 7703 persons
// whose years between birth and death exceed [Ereignisse] Lebenserwartung (default 80).
void Namen_ohne(db::Database& db, Bericht& b);
void Namen_Definition_fehlt(db::Database& db, Bericht& b);
void Lebenserwartung_ueberschritten(db::Database& db, Bericht& b);

// 7751 an event dated before the person's own birth or baptism; 7752 a dated event after the
// person's own latest death or burial; 7753 more than one own birth; 7754 more than one own death
// or burial. "Own" is the role "d" exactly ("D" is another role). 7771 events whose from-date lies
// after their to-date.
void Lebenslauf_Daten_vor_Geburtsdatum(db::Database& db, Bericht& b);
void Lebenslauf_Daten_nach_Sterbedatum(db::Database& db, Bericht& b);
void Lebenslauf_mehrfaches_Geburtsdatum(db::Database& db, Bericht& b);
void Lebenslauf_mehrfaches_Sterbedatum(db::Database& db, Bericht& b);
void Ereignisse_Datum_von_groesser_bis(db::Database& db, Bericht& b);

// 7801 persons without parents, spouses and children; 7803 married to oneself or linked twice to one
// spouse; 7804 a spouse of the same sex; 7805 a female father or a male mother; 7806 children whose
// surname and birth name (without the birth-name marks) both differ from the father's surname
// (a Null birth name becomes " ").
void Verwandtschaft_ohne(db::Database& db, Bericht& b);
void verwandtschaft_selber_Ehepartner(db::Database& db, Bericht& b);
void verwandtschaft_Geschlecht_Ehepartner(db::Database& db, Bericht& b);
void verwandtschaft_Geschlecht_Eltern(db::Database& db, Bericht& b);
void verwandtschaft_Nachname_Kind_ungleich_Vater(db::Database& db, Bericht& b);

// 7802 persons on a loop of parent links. 7807 persons whose father and mother share an ancestor,
// with the generation of the first common ancestor counted from the person; afterwards the ancestor
// numbers are those of the report's proband (written once, at the end).
void verwandtschaft_zirkelbezug(db::Database& db, Bericht& b);
void Verwandtschaft_Ahnenschwund(db::Database& db, Bericht& b);

// 7831 picture records whose picture file is missing; 7861 charts with an item whose person is
// missing.
void Bilder_ohne_Bild(db::Database& db, Bericht& b);
void Stammbaum_Datenblatt_fehlerhaft(db::Database& db, Bericht& b);

}  // namespace Pruefung
