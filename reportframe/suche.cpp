/*
 * Turns search text into a LIKE pattern and a typed date into completed text with a validity flag;
 * datum_eingeben completes the date before datumszahl tests it.
 */
#include "suche.h"

#include "genealogy/datum.h"

#include "base/programm.h"

namespace Modul {

QString suchmuster(const QString& text)
{
    QString s = text.trimmed();
    if (!s.startsWith(u'*'))
        s.prepend(u'*');
    if (!s.endsWith(u'*') || s.size() == 1)
        s.append(u'*');
    // Empty text and a lone "*" both reach this as "**".
    if (s == QStringLiteral("**"))
        s = QStringLiteral("*");
    return s;
}

QString datum_vervollstaendigen(const QString& text)
{
    QString t = text;
    if (t.size() != 10 || t.mid(6, 4) == QStringLiteral("____"))
        return t;
    if (t.mid(0, 2) == QStringLiteral("__"))
        t.replace(0, 2, QStringLiteral("01"));
    // A known day is dropped too: "15-__-1870" becomes "01-01-1870".
    if (t.mid(3, 2) == QStringLiteral("__"))
        t = QStringLiteral("01-01-") + t.mid(6, 4);
    return t;
}

std::optional<qint64> datumszahl(const QString& text)
{
    const auto d = ZIVIR1::Datum_lesen(text.trimmed());
    if (!d)
        return std::nullopt;
    return ZIVIR1::Serial_aus_Datum(*d);
}

Datumseingabe datum_eingeben(const QString& text)
{
    Datumseingabe e;
    e.text = datum_vervollstaendigen(text);
    // The empty box has no day number, so it is compared first.
    e.gueltig = e.text == Programm::Leerdatum || datumszahl(e.text).has_value();
    return e;
}

}  // namespace Modul
