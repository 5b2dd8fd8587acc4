// A person as reports, titles and lists print it: the names from the person's fields without the
// call-name markers, the life dates from its date columns (never from the list name's columns).
#pragma once

#include "base/saetze/personen.h"
#include "db/db.h"

#include <QString>

#include <utility>

namespace ZIVIR1 {

// Given names and surname, each trimmed, one blank between ("surname, given names" when
// nachname_zuerst and both are there), the call-name markers ruf (before, after) taken out.
QString Personenname(const QString& vnamen, const QString& nnamen, const std::pair<QString, QString>& ruf,
                     bool nachname_zuerst = false);

// "*12-03-1762 †04-11-1831": each date with its unknown day or month as "__" (taken out when
// luecken_weg), "~" after a date with a qualifier; no date, the no-date value or a date whose year
// is unknown is left out.
QString Lebensdatentext(const Saetze::Personen::Lebensdaten& l, bool luecken_weg);

// The life dates as a person reads them: "*um 1850 †12-03-1921", each date through Datum_zeigen
// (the qualifier in front, an unknown day or month left out), the death sign tod; "" without dates.
QString Lebensdaten_zeigen(const Saetze::Personen::Lebensdaten& l, QChar tod = QChar(0x2020), QChar trenner = u'-');

// Name and life dates of a stored person, one blank between; "" for a missing person.
QString Person_mit_Lebensdaten(db::Database& kd, qint64 person, bool luecken_weg, bool nachname_zuerst = false);
// The same of names and life dates read already, with the database's call-name markers ruf.
QString Person_mit_Lebensdaten(const QString& vnamen, const QString& nnamen, const Saetze::Personen::Lebensdaten& l,
                               const std::pair<QString, QString>& ruf, bool luecken_weg, bool nachname_zuerst = false);

}  // namespace ZIVIR1
