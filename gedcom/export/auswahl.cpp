#include "auswahl.h"

#include "base/saetze/personen.h"
#include "base/soundexmodul.h"
#include "genealogy/datum.h"

#include <limits>
#include <unordered_set>

namespace Gedcomexport {

std::vector<qint64> Nachfahren(db::Database& d, qint64 person) { return Saetze::Personen::nachfahren(d, person).personen; }

std::vector<qint64> Vorfahren(db::Database& d, qint64 person)
{
    return Saetze::Personen::vorfahren(d, person, std::numeric_limits<int>::max()).personen;
}

qint64 Markierung_setzen(db::Database& d, const std::vector<qint64>& personen, bool wert)
{
    qint64 n = 0;
    db::Transaction t(d);
    for (qint64 c : personen)
        n += d.execute(QStringLiteral("UPDATE Daten SET Markierung = ?1 WHERE Counter = ?2"),
                       {db::Value(wert), db::Value(c)});
    t.commit();
    return n;
}

qint64 person_verschieben(db::Database& d, qint64 person, bool wert, bool nachfahren, bool vorfahren,
                          const std::function<void(const QString&)>& info)
{
    std::vector<qint64> alle;
    if (!nachfahren && !vorfahren)
        alle.push_back(person);
    if (nachfahren) {
        const auto v = Nachfahren(d, person);
        alle.insert(alle.end(), v.begin(), v.end());
    }
    if (vorfahren) {
        const auto v = Vorfahren(d, person);
        alle.insert(alle.end(), v.begin(), v.end());
    }
    std::unordered_set<qint64> schon;
    std::erase_if(alle, [&](qint64 c) { return !schon.insert(c).second; });
    if (info)
        for (qint64 c : alle)
            info(d.scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = ?1"), {db::Value(c)}).text());
    return Markierung_setzen(d, alle, wert);
}

QString Suchmuster(const QString& suche)
{
    QString s = suche.trimmed();
    if (!s.startsWith(u'*'))
        s.prepend(u'*');
    if (!s.endsWith(u'*') || s.size() == 1)
        s.append(u'*');
    if (s == QLatin1String("**"))
        s = QStringLiteral("*");
    return s;
}

Listenabfrage Personenliste(const Personenfilter& f, bool gewaehlt)
{
    Listenabfrage a;
    QStringList w;
    const auto bind = [&](const db::Value& v) {
        a.parameter.push_back(v);
        return QStringLiteral("?%1").arg(a.parameter.size());
    };
    const QString muster = Suchmuster(f.suche);
    if (!f.soundex) {
        const QString p = bind(db::userPattern(muster));
        w << QStringLiteral("(Vnamen LIKE %1 OR Nnamen LIKE %1 OR Listname LIKE %1)").arg(p);
    } else {
        QString roh = f.suche.trimmed();
        roh.remove(u'*');
        const QString p = bind(QStringLiteral("*") + db::userPattern(Soundexmodul::Soundex_bilden(roh)) +
                               QStringLiteral("*"));
        w << QStringLiteral("(VNSoundex LIKE %1 OR NNSoundex LIKE %1)").arg(p);
    }
    if (f.maenner)
        w << QStringLiteral("Geschlecht = 'M'");
    if (f.frauen)
        w << QStringLiteral("Geschlecht = 'W'");
    const auto tag = [](const QString& t) -> std::optional<qint64> {
        if (auto d = ZIVIR1::Datum_lesen(t))
            return ZIVIR1::Serial_aus_Datum(*d);
        return std::nullopt;
    };
    const auto von = tag(f.von), bis = tag(f.bis);
    const auto bereich = [&](const char* spalte, const char* maske) {
        const QString s = QLatin1String(spalte), m = QLatin1String(maske);
        if (von)
            w << QStringLiteral("%1 >= %2").arg(s, bind(*von));
        else
            w << QStringLiteral("(%1 = 'XXX_______' OR %2 >= -620910)").arg(m, s);
        if (bis)
            w << QStringLiteral("%1 <= %2").arg(s, bind(*bis));
        else
            w << QStringLiteral("(%1 = 'XXX_______' OR %2 <= 767011)").arg(m, s);
    };
    if (f.geburt)
        bereich("Geburtsdatum", "Geburt_XX");
    if (f.tod)
        bereich("Sterbedatum", "Sterbe_XX");
    if (f.geaendert) {
        if (von)
            w << QStringLiteral("geaendert >= %1").arg(bind(*von));
        if (bis)
            w << QStringLiteral("geaendert <= %1").arg(bind(*bis));
    }
    w << (gewaehlt ? QStringLiteral("Markierung <> 0") : QStringLiteral("(Markierung = 0 OR Markierung IS NULL)"));
    a.sql = QStringLiteral("SELECT Counter, Listname FROM Daten WHERE ") + w.join(QLatin1String(" AND ")) +
            QStringLiteral(" ORDER BY Listname");
    return a;
}

}  // namespace Gedcomexport
