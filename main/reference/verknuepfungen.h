// The writes of the link dialogs without a window: the typed links of an owner, its single place or
// note link, its keywords or addresses; and the search of the link dialog's kind lists.
#pragma once

#include "ereignisse.h"

#include "genealogy/verknuepfung.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace ZIVIR1 {

// Rewrites the owner's typed links of its kind letter in one transaction: every target once, in
// order, none cut off. Rows of the owner under other letters and rows pointing at it stay.
void Quellen_schreiben(db::Database& kd, qint64 besitzer, const QString& art, const std::vector<Verknuepfungsziel>& ziele);

// One kind of the link dialog: its letter, table, title column, search columns and order.
struct Quellenart {
    const char* art;
    const char* tabelle;
    const char* titel;
    const char* suche1;
    const char* suche2;  // "" = one column
    const char* ordnung;
    int name;  // text of the kind's name
};
// The ten kinds in tab order.
const std::vector<Quellenart>& Quellenarten();
// The query of a tab's list: Counter and the title column of the records whose search columns
// match the pattern (bound), in the kind's order.
Abfrage Quellenart_abfrage(const Quellenart& k, const QString& muster);

// The single link of a caller window's record: the table and column the place or note picker
// writes ("" when the caller's record has none or no record yet).
struct Einzelverknuepfung {
    QString tabelle;
    QString spalte;
};
Einzelverknuepfung Einzelverknuepfung_von(const QString& fenster, bool ort);
// Writes the link into the record; false when nothing was written (no such record or column).
bool Einzelverknuepfung_schreiben(db::Database& kd, const QString& fenster, bool ort, qint64 satz, qint64 ziel);

// Rewrites the owner's keyword (Stichwort_DS) or address (Adressen_DS) links of its kind letter in
// one transaction, every target once.
void Mehrfachverknuepfung_schreiben(db::Database& kd, bool stichwort, qint64 besitzer, const QString& art,
                                    const std::vector<qint64>& ziele);

}  // namespace ZIVIR1
