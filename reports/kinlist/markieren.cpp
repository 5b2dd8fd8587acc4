#include "markieren.h"

#include "db/db.h"

#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "genealogy/personentext.h"
#include "sys/textzahl.h"

#include <vector>

namespace Kinlist {

QString startname(db::Database& kd, qint64 person)
{
    return ZIVIR1::Person_mit_Lebensdaten(kd, person, true);
}

QString fortschrittname(const QString& l)
{
    return textzahl::trim(textzahl::mid(l, 21, 30)) + u' ' + textzahl::trim(textzahl::mid(l, 1, 20)) + textzahl::trim(textzahl::mid(l, 51));
}

Markierung markieren(db::Database& kd, qint64 n, bool vorfahren,
                     const std::function<void(const QString&)>& fortschritt)
{
    auto zeigen = [&](const QString& t) {
        if (fortschritt)
            fortschritt(t);
    };
    Markierung m;
    zeigen(Sprachemodul::Text_holen(884));
    // One transaction for the walk: the flags become visible together.
    db::Transaction tr(kd);
    kd.execute(QStringLiteral("UPDATE Daten SET markierung = 0 WHERE markierung = -1"));
    zeigen(Sprachemodul::Text_holen(885));

    db::Statement setzen(kd, "UPDATE Daten SET markierung = -1 WHERE Counter = ?1");
    db::Statement person(kd, "SELECT Counter, markierung, listname, vater, mutter FROM Daten WHERE Counter = ?1");
    auto markiere = [&](qint64 p) {
        setzen.bind(1, p).execute();
        ++m.markiert;
    };

    std::vector<qint64> stapel{n};
    int streak = 0;
    if (!vorfahren) {
        m.caption = Sprachemodul::Text_holen(886) + startname(kd, n);
        db::Statement kinder(kd, "SELECT Counter, markierung FROM Daten WHERE vater = ?1 OR mutter = ?1");
        while (!stapel.empty()) {
            const qint64 p = stapel.back();
            stapel.pop_back();
            if (p == 0)
                continue;
            bool keines = true;
            std::vector<qint64> neu;
            kinder.bind(1, p);
            while (kinder.step()) {
                keines = false;
                if (kinder.integer("markierung") == 0)
                    neu.push_back(kinder.integer("Counter"));
                else
                    ++streak;
            }
            if (keines)
                ++streak;
            for (qint64 k : neu) {
                stapel.push_back(k);
                markiere(k);
                streak = 0;
            }
            if (streak > 100) {
                m.meldung = 887;
                break;
            }
            person.bind(1, p);
            if (person.step()) {
                const bool schon = person.integer("markierung") != 0;
                const QString l = person.text("listname");
                if (!schon)
                    markiere(p);
                zeigen(fortschrittname(l));
            }
        }
    } else {
        m.caption = Sprachemodul::Text_holen(888) + startname(kd, n);
        // The shared ancestor walk of the record layer.
        const Saetze::Personen::Walk w = Saetze::Personen::vorfahren(kd, n);
        for (qint64 p : w.personen) {
            person.bind(1, p);
            if (person.step())
                zeigen(fortschrittname(person.text("listname")));
            person.reset();
            markiere(p);
        }
        if (w.aufgegeben)
            m.meldung = 890;
    }
    tr.commit();
    return m;
}

}  // namespace Kinlist
