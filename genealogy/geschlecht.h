// The sex column of a person and the texts that depend on it.
#pragma once

#include <QString>

namespace ZIVIR1 {

// The sex column: "M", "W", or a blank for a person whose sex is unknown.
enum class Geschlecht { Maennlich = 0, Weiblich = 1, Unbekannt = 2 };  // the options in this order
Geschlecht Geschlecht_lesen(const QString& spalte);
QString Geschlecht_spalte(Geschlecht g);

// The variant for the sex; for an unknown sex both as "male / female" (one alone when the other
// is blank or the same).
QString Geschlecht_text(Geschlecht g, const QString& maennlich, const QString& weiblich);

}  // namespace ZIVIR1
