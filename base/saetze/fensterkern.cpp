/*
 * Small helpers for the windows: a type-ahead search over places and notes, and functions that
 * read or shape the columns common to record rows. They keep no state and write nothing to the
 * database.
 */
#include "fensterkern.h"

#include "adresse_satz.h"
#include "dokument_satz.h"
#include "erfassung.h"
#include "intern.h"
#include "name_satz.h"
#include "notiz_satz.h"
#include "ort_satz.h"
#include "stichwort_satz.h"

namespace Saetze::Fensterkern {

std::vector<Eintrag> nach_namen(db::Database& kd, Satzart art, const QString& muster)
{
    if (art == Satzart::Ort)
        return eintraege(kd, "SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Counter", muster);
    if (art == Satzart::Notiz)
        return eintraege(kd, "SELECT Counter, Name FROM Referenz WHERE Name LIKE ?1 ORDER BY Counter", muster);
    // Another kind is no error: it yields an empty list without running a query.
    return {};
}

Satz::Stempel stempel(const db::Dynaset& zeile)
{
    return {zeile.field(QStringLiteral("erfasst")).toDouble(), zeile.field(QStringLiteral("geaendert")).toDouble()};
}

bool markiert(const db::Dynaset& zeile)
{
    return zeile.field(QStringLiteral("marker")).toInt() != 0;
}

Satz::Spaltenwerte::value_type aenderungsdatum(double jetzt)
{
    return {QStringLiteral("geaendert"), db::Value(jetzt)};
}

// Changes the caller's list in place. The name is compared without regard to case, so "Marker"
// goes too, and a list without the column stays as it is.
void ohne_marker(Satz::Spaltenwerte& werte)
{
    std::erase_if(werte, [](const auto& w) { return w.first.compare(QLatin1String("marker"), Qt::CaseInsensitive) == 0; });
}

}  // namespace Saetze::Fensterkern
