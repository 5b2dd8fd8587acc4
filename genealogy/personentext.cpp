/*
 * Joins a person's names and life dates into one line of plain text. The overload that takes a
 * database handle reads names, dates and call-name markers and hands them to the overload that
 * works on values already read. Dates come in two styles, masked with placeholders or in the
 * wording of Datum_zeigen.
 */
#include "personentext.h"

#include "datum.h"
#include "tafeltext.h"

#include "sys/textzahl.h"

#include <cmath>

namespace ZIVIR1 {

QString Personenname(const QString& vnamen, const QString& nnamen, const std::pair<QString, QString>& ruf, bool nachname_zuerst)
{
    const QString vor = Rufnamen_zeigen(vnamen, ruf.first, ruf.second).simplified();
    const QString nach = Rufnamen_zeigen(nnamen, ruf.first, ruf.second).simplified();
    // With only one of the two names present, the return below yields that name alone, because
    // trimmed() takes away the blank left beside it.
    if (nachname_zuerst && !nach.isEmpty() && !vor.isEmpty())
        return nach + QStringLiteral(", ") + vor;
    return (vor + u' ' + nach).trimmed();
}

QString Lebensdatentext(const Saetze::Personen::Lebensdaten& l, bool luecken_weg)
{
    auto teil = [luecken_weg](QChar zeichen, const db::Value& datum, const QString& maske, const QString& ca) {
        if (datum.isNull() || kein_Datum(datum.toDouble()))
            return QString();
        // Only the whole day number counts; a fraction in the column is cut off before the date
        // text is made and masked.
        QString t = Datum_maskieren(Datumtext(std::floor(datum.toDouble()), u'-'), maske);
        if (luecken_weg)
            t = Datumluecken_entfernen(t);
        t = t.trimmed();
        if (t.isEmpty())
            return QString();
        return zeichen + t + (textzahl::trim(ca).isEmpty() ? QString() : QStringLiteral("~"));
    };
    const QString geburt = teil(u'*', l.geburtsdatum, l.geburt_xx, l.ca1);
    const QString tod = teil(QChar(0x2020), l.sterbedatum, l.sterbe_xx, l.ca2);
    return (geburt + u' ' + tod).trimmed();
}

QString Lebensdaten_zeigen(const Saetze::Personen::Lebensdaten& l, QChar tod, QChar trenner)
{
    auto teil = [trenner](QChar zeichen, const db::Value& datum, const QString& maske, const QString& ca) {
        const QString t = datum.isNull() ? QString() : Datum_zeigen(datum.toDouble(), maske, ca, trenner);
        return t.isEmpty() ? t : zeichen + t;
    };
    return (teil(u'*', l.geburtsdatum, l.geburt_xx, l.ca1) + u' ' + teil(tod, l.sterbedatum, l.sterbe_xx, l.ca2)).trimmed();
}

QString Person_mit_Lebensdaten(db::Database& kd, qint64 person, bool luecken_weg, bool nachname_zuerst)
{
    const auto n = Saetze::Personen::namen(kd, person);
    // A missing person ends with empty text here, whereas missing life dates fall back to a
    // default record below, so that the name is still returned.
    if (!n)
        return QString();
    const auto l = Saetze::Personen::lebensdaten(kd, person);
    return Person_mit_Lebensdaten(n->vnamen, n->nnamen, l ? *l : Saetze::Personen::Lebensdaten{}, Rufnamenmarker(kd), luecken_weg,
                                  nachname_zuerst);
}

QString Person_mit_Lebensdaten(const QString& vnamen, const QString& nnamen, const Saetze::Personen::Lebensdaten& l,
                               const std::pair<QString, QString>& ruf, bool luecken_weg, bool nachname_zuerst)
{
    const QString name = Personenname(vnamen, nnamen, ruf, nachname_zuerst);
    return (name + u' ' + Lebensdatentext(l, luecken_weg)).trimmed();
}

}  // namespace ZIVIR1
