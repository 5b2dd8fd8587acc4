// The writes of the link dialogs without a window: the typed links of an owner, its single place or
// note link, its keywords or addresses; and the search of the link dialog's kind lists.
#pragma once

#include "ereignisse.h"

#include "genealogy/verknuepfung.h"

#include "base/saetze/eintrag.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace ZIVIR1 {

// Rewrites the owner's typed links of its kind letter in one transaction: every target once, in
// order, none cut off. Rows of the owner under other letters and rows pointing at it stay.
void Quellen_schreiben(db::Database& kd, qint64 besitzer, const QString& art, const std::vector<Verknuepfungsziel>& ziele);

// One kind of the link dialog: its letter and the text of its name.
struct Quellenart {
    const char* art;
    int name;
};
// The ten kinds in tab order.
const std::vector<Quellenart>& Quellenarten();
// A tab's list: number and title of the records whose search columns match the pattern (empty:
// every record), in the kind's order.
std::vector<Saetze::Eintrag> Quellenart_suchen(db::Database& kd, const Quellenart& k, const QString& muster);

// Writes the place or note link into the record of the caller window; false when nothing was
// written (no such record, or the window's record has no such link).
bool Einzelverknuepfung_schreiben(db::Database& kd, const QString& fenster, bool ort, qint64 satz, qint64 ziel);

// Rewrites the owner's keyword (Stichwort_DS) or address (Adressen_DS) links of its kind letter in
// one transaction, every target once.
void Mehrfachverknuepfung_schreiben(db::Database& kd, bool stichwort, qint64 besitzer, const QString& art,
                                    const std::vector<qint64>& ziele);

}  // namespace ZIVIR1
