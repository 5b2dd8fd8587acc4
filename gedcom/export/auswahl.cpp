/*
 * Turns a move of one person into a duplicate-free list of numbers and has their mark set, and
 * readies search text and dates for the person lists. The walks, the marking and the list query
 * themselves are left to Saetze.
 */
#include "auswahl.h"

#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "genealogy/datum.h"

#include <limits>
#include <unordered_set>

namespace Gedcomexport {

std::vector<qint64> Nachfahren(db::Database& d, qint64 person)
{
    return Saetze::Personen::nachfahren(d, person).personen;
}

std::vector<qint64> Vorfahren(db::Database& d, qint64 person)
{
    return Saetze::Personen::vorfahren(d, person, std::numeric_limits<int>::max()).personen;
}

qint64 Markierung_setzen(db::Database& d, const std::vector<qint64>& personen, bool wert)
{
    return Saetze::Personen::waehlen(d, personen, wert);
}

qint64 person_verschieben(db::Database& d, qint64 person, bool wert, bool nachfahren, bool vorfahren,
                          const std::function<void(const QString&)>& info)
{
    std::vector<qint64> alle;
    // Added here only when no walk runs, since each walk already begins with the person.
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
    // With both walks the person comes twice; insert reports false on a repeat, so the first place
    // is kept: 5, 7, 5, 3 becomes 5, 7, 3.
    std::erase_if(alle, [&](qint64 c) { return !schon.insert(c).second; });
    if (info) {
        const Saetze::Listenanzeige anzeige = Saetze::listenanzeige(d);
        for (qint64 c : alle)
            info(Saetze::listname_zeigen(Saetze::Personen::listname(d, c).value_or(QString()), anzeige));
    }
    return Markierung_setzen(d, alle, wert);
}

QString Suchmuster(const QString& suche)
{
    QString s = suche.trimmed();
    if (!s.startsWith(u'*'))
        s.prepend(u'*');
    // A lone star both starts and ends the text, so empty input goes from "*" to "**" and is
    // folded back below; "Meyer" becomes "*Meyer*".
    if (!s.endsWith(u'*') || s.size() == 1)
        s.append(u'*');
    if (s == QLatin1String("**"))
        s = QStringLiteral("*");
    return s;
}

std::optional<qint64> Datumstag(const QString& box)
{
    if (auto d = ZIVIR1::Datum_lesen(box))
        return ZIVIR1::Serial_aus_Datum(*d);
    return std::nullopt;
}

std::vector<Saetze::Eintrag> Personenliste(db::Database& d, const Saetze::Personenfilter::Zeile& z, bool gewaehlt)
{
    Saetze::Personenfilter::Zeile m = z;
    // Changes only the copy; a soundex search keeps its text without added stars.
    if (!m.soundex)
        m.muster = Suchmuster(m.muster);
    return Saetze::Personenfilter(m).gewaehlt(gewaehlt).liste(d);
}

}  // namespace Gedcomexport
