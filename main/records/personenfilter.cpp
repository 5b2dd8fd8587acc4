/*
 * Turns the filter row into a query with bound values and settles the text of its date boxes.
 * Filterdatum_eingabe and Filterdatum_vervollstaendigen fill unknown parts of a box, and
 * Filterdatum_tag yields a day just for a whole date, judged by the same test.
 */
#include "personenfilter.h"

#include "person_speichern.h"

#include "genealogy/datum.h"

#include "base/programm.h"
#include "base/soundexmodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

namespace ZIVIR1 {

namespace {

bool gueltig(const QString& box)
{
    // An underscore marks an unknown part, so the box has to be free of them as well as readable.
    return Datum_lesen(box).has_value() && !box.contains(u'_');
}
}  // namespace

std::optional<qint64> Filterdatum_tag(const QString& box)
{
    if (!gueltig(box))
        return std::nullopt;
    const auto d = Datumsbox_lesen(box);
    return d ? std::optional<qint64>(d->first) : std::nullopt;
}

Abfrage Personenfilter_abfrage(const Saetze::Personenfilter::Zeile& z, unsigned felder)
{
    // A copy, so the caller's row keeps the text as typed; a soundex search goes without the
    // pattern.
    Saetze::Personenfilter::Zeile m = z;
    if (!m.soundex)
        Suchmuster_bilden(m.muster);
    Abfrage a;
    a.sql = Saetze::Personenfilter(m, felder).abfrage(a.werte, true);
    return a;
}

std::optional<QString> Filterdatum_eingabe(const QString& box)
{
    QString t = box;
    if (textzahl::mid(t, 7, 4) != QLatin1String("____")) {
        // mid counts from 1, replace from 0. "__-05-1850" becomes "01-05-1850"; "15-__-1850"
        // becomes "01-01-1850", its day is given up.
        if (t.startsWith(QStringLiteral("__")))
            t.replace(0, 2, QStringLiteral("01"));
        if (textzahl::mid(t, 4, 2) == QLatin1String("__"))
            t = QStringLiteral("01-01-") + textzahl::mid(t, 7, 4);
    }
    if (t == Programm::Leerdatum || gueltig(t))
        return t;
    return std::nullopt;
}

QString Filterdatum_vervollstaendigen(const QString& box, bool bis)
{
    if (gueltig(box) || box == Programm::Leerdatum)
        return box;
    QString t = box;
    // The month comes first, since the last day depends on it.
    if (textzahl::mid(t, 4, 2) == QLatin1String("__"))
        t.replace(3, 2, bis ? QStringLiteral("12") : QStringLiteral("01"));
    if (t.startsWith(QStringLiteral("__"))) {
        if (!bis)
            t.replace(0, 2, QStringLiteral("01"));
        else
            for (const char* tag : {"31", "30", "29", "28"}) {
                // For "__-02-1851" the days 31, 30 and 29 give no date, and 28 stays.
                QString v = t;
                v.replace(0, 2, QString::fromLatin1(tag));
                if (gueltig(v)) {
                    t = v;
                    break;
                }
            }
    }
    return gueltig(t) ? t : Programm::Leerdatum;
}

}  // namespace ZIVIR1
