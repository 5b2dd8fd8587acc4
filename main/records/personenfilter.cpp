#include "personenfilter.h"

#include "person_speichern.h"

#include "genealogy/datum.h"

#include "base/programm.h"
#include "base/soundexmodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

namespace ZIVIR1 {

namespace {

bool gueltig(const QString& box) { return Datum_lesen(box).has_value() && !box.contains(u'_'); }
}  // namespace

Abfrage Personenfilter_abfrage(const Personenfilter& f)
{
    Abfrage a;
    auto bind = [&a](const db::Value& v) {
        a.werte.push_back(v);
        return QStringLiteral("?%1").arg(a.werte.size());
    };
    a.sql = QStringLiteral("SELECT Counter, Listname, geaendert, erfasst FROM Daten WHERE ");
    QString muster = f.suchtext;
    Suchmuster_bilden(muster);
    if (f.nach_soundex) {
        QString t = textzahl::trim(f.suchtext);
        t.remove(u'*');
        const QString p = bind(db::Value(u'*' + db::userPattern(Soundexmodul::Soundex_bilden(t)) + u'*'));
        a.sql += QStringLiteral("(VNSoundex LIKE %1 OR NNSoundex LIKE %1)").arg(p);
    } else {
        const QString p = bind(db::Value(db::userPattern(muster)));
        a.sql += QStringLiteral("(Vnamen LIKE %1 OR Nnamen LIKE %1 OR Titel LIKE %1 OR Listname LIKE %1)").arg(p);
    }
    if (f.maennlich != f.weiblich)
        a.sql += QStringLiteral(" AND Geschlecht = %1").arg(bind(db::Value(f.maennlich ? QStringLiteral("M") : QStringLiteral("W"))));
    auto fenster = [&](const QString& datum, const QString& maske) {
        const auto von = Datumsbox_lesen(f.von_box);
        const auto bis = Datumsbox_lesen(f.bis_box);
        if (gueltig(f.von_box) && von)
            a.sql += QStringLiteral(" AND %1 >= %2").arg(datum, bind(db::Value(von->first)));
        else
            a.sql += QStringLiteral(" AND (%1 = 'XXX_______' OR %2 >= %3)").arg(maske, datum, bind(db::Value(Datum_Untergrenze)));
        if (gueltig(f.bis_box) && bis)
            a.sql += QStringLiteral(" AND %1 <= %2").arg(datum, bind(db::Value(bis->first)));
        else
            a.sql += QStringLiteral(" AND (%1 = 'XXX_______' OR %2 <= %3)").arg(maske, datum, bind(db::Value(Datum_unbekannt)));
    };
    if (f.geburt)
        fenster(QStringLiteral("Geburtsdatum"), QStringLiteral("Geburt_XX"));
    if (f.tod)
        fenster(QStringLiteral("Sterbedatum"), QStringLiteral("sterbe_XX"));
    if (f.nur_markierte)
        a.sql += QStringLiteral(" AND Marker = 1");
    a.sql += QStringLiteral(" ORDER BY Listname, Counter");
    return a;
}

std::array<bool, 2> Filterpaar_klick(std::array<bool, 2> zustand, int geklickt)
{
    if (!zustand[0] && !zustand[1])
        zustand[geklickt == 0 ? 1 : 0] = true;
    return zustand;
}

std::optional<QString> Filterdatum_eingabe(const QString& box)
{
    QString t = box;
    if (textzahl::mid(t, 7, 4) != QLatin1String("____")) {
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
    if (textzahl::mid(t, 4, 2) == QLatin1String("__"))
        t.replace(3, 2, bis ? QStringLiteral("12") : QStringLiteral("01"));
    if (t.startsWith(QStringLiteral("__"))) {
        if (!bis)
            t.replace(0, 2, QStringLiteral("01"));
        else
            for (const char* tag : {"31", "30", "29", "28"}) {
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
