#include "wahl.h"

#include "base/saetze/personen.h"

#include <unordered_set>
#include <vector>

namespace Altersstatistik {

namespace P = Saetze::Personen;

namespace {

constexpr int Fehlgriffe = 1000;

// One walk from the person: folge gives the next numbers of a person found. False when it stopped
// on the miss limit.
bool gehen(db::Database& kd, qint64 start, bool neu, Bewegung& b, const std::function<void(const QString&)>& name,
           const std::function<void(qint64, const P::Eltern&, std::vector<qint64>&)>& folge)
{
    std::vector<qint64> stapel{start};
    std::unordered_set<qint64> gesehen;
    int fehl = 0;
    while (!stapel.empty()) {
        const qint64 p = stapel.back();
        stapel.pop_back();
        if (gesehen.count(p))
            continue;
        const auto e = p > 0 ? P::eltern(kd, p) : std::nullopt;
        if (!e) {
            if (++fehl >= Fehlgriffe)
                return false;
            continue;
        }
        gesehen.insert(p);
        fehl = 0;
        P::gewaehlt_setzen(kd, p, neu);
        ++b.gesetzt;
        if (name)
            name(P::listname(kd, p).value_or(QString()));
        folge(p, *e, stapel);
    }
    return true;
}

}  // namespace

Bewegung bewegen(db::Database& kd, qint64 person, bool neu, bool nachfahren, bool vorfahren,
                 const std::function<void(const QString&)>& name)
{
    Bewegung b;
    db::Transaction tr(kd);
    if (!nachfahren && !vorfahren) {
        if (P::gewaehlt_setzen(kd, person, neu))
            b.gesetzt = 1;
    }
    if (nachfahren && !gehen(kd, person, neu, b, name, [&kd](qint64 p, const P::Eltern& e, std::vector<qint64>& s) {
            const auto als = e.geschlecht == QLatin1String("W") ? P::Elternteil::Mutter : P::Elternteil::Vater;
            for (qint64 k : P::kinder(kd, p, als))
                s.push_back(k);
        }))
        b.meldung = 926;
    if (vorfahren && !gehen(kd, person, neu, b, name, [](qint64, const P::Eltern& e, std::vector<qint64>& s) {
            s.push_back(e.vater);
            s.push_back(e.mutter);
        }))
        b.meldung = 927;
    tr.commit();
    return b;
}

std::array<bool, 3> datumsarten_klick(std::array<bool, 3> z, int i)
{
    if (i == 2) {
        z[0] = z[1] = false;
    } else if (!z[0] && !z[1]) {
        z[i == 0 ? 1 : 0] = true;
    }
    return z;
}

}  // namespace Altersstatistik
