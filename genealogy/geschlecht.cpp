/*
 * Converts between the sex column and the enum and picks the wording to match; a column value
 * other than M or W, in either case and with outer blanks ignored, reads as unknown and is written
 * back as one blank.
 */
#include "geschlecht.h"

namespace ZIVIR1 {

Geschlecht Geschlecht_lesen(const QString& spalte)
{
    const QString g = spalte.trimmed();
    if (g.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return Geschlecht::Maennlich;
    if (g.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0)
        return Geschlecht::Weiblich;
    return Geschlecht::Unbekannt;
}

QString Geschlecht_spalte(Geschlecht g)
{
    return g == Geschlecht::Maennlich  ? QStringLiteral("M")
           : g == Geschlecht::Weiblich ? QStringLiteral("W")
                                       : QStringLiteral(" ");
}

QString Geschlecht_text(Geschlecht g, const QString& maennlich, const QString& weiblich)
{
    if (g == Geschlecht::Maennlich)
        return maennlich;
    if (g == Geschlecht::Weiblich)
        return weiblich;
    // For an unknown sex "Sohn" and "Tochter" give "Sohn / Tochter".
    const QString m = maennlich.trimmed(), w = weiblich.trimmed();
    if (m.isEmpty() || m == w)
        return weiblich;
    if (w.isEmpty())
        return maennlich;
    return m + QStringLiteral(" / ") + w;
}

}  // namespace ZIVIR1
