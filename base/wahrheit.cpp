/*
 * Reads truth values from text, by fixed words alone or also by number, and supplies the flag word
 * for writing.
 */
#include "wahrheit.h"

#include "sys/textzahl.h"

namespace Wahrheit {

namespace {

bool flagwort(const QString& t)
{
    return t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool ist_wahr(const QString& text, Form form)
{
    if (form == Form::Flagwort)
        return flagwort(text);
    const QString t = text.trimmed().remove(QLatin1Char('#'));
    // "#-1#" has become "-1" here: no flag word, but true as a number other than 0.
    return flagwort(t) || textzahl::val(t) != 0;
}

QString flagtext(bool wert)
{
    return wert ? QStringLiteral("#True#") : QStringLiteral("#False#");
}

}  // namespace Wahrheit
