// The person filter row as its controls show it, read into the record layer's filter.
#pragma once

#include "base/saetze/personenfilter.h"

#include <QString>

class QCheckBox;
class QLineEdit;

namespace ZIVIR1 {

// The search text, the Soundex and mark boxes (nullptr when the window has none), the sex pair,
// the birth and death pair and the two date boxes.
Saetze::Personenfilter::Zeile Filterzeile_lesen(const QString& muster, const QCheckBox* soundex, const QCheckBox* marker,
                                                const QCheckBox* const geschlecht[2], const QCheckBox* const datum[2],
                                                const QLineEdit* const daten[2]);

}  // namespace ZIVIR1
