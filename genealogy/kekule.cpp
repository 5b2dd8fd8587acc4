#include "kekule.h"

#include "base/saetze/personenwerte.h"
#include "sys/textzahl.h"

#include <cmath>
#include <unordered_set>

namespace ZIVIR1 {

Elternkarte Elternkarte_laden(db::Database& db)
{
    Elternkarte karte;
    Saetze::Personen::alle_eltern(db, [&karte](qint64 person, qint64 vater, qint64 mutter) { karte[person] = {vater, mutter}; });
    return karte;
}

std::vector<std::pair<qint64, qint64>> Kekule_zuordnen(const Elternkarte& eltern, qint64 proband)
{
    std::vector<std::pair<qint64, qint64>> ergebnis;
    std::vector<std::pair<qint64, qint64>> schlange{{proband, 1}};
    std::unordered_set<qint64> erreicht;
    // The queue is read in ascending order of numbers, so the smallest number reaches a person first.
    for (size_t i = 0; i < schlange.size(); ++i) {
        const auto [person, n] = schlange[i];
        const auto it = eltern.find(person);
        if (it == eltern.end() || !erreicht.insert(person).second)
            continue;
        if (n > Kekule_hoechstwert)
            continue;
        ergebnis.emplace_back(person, n);
        if (it->second.vater > 0)
            schlange.emplace_back(it->second.vater, 2 * n);
        if (it->second.mutter > 0)
            schlange.emplace_back(it->second.mutter, 2 * n + 1);
    }
    return ergebnis;
}

int Kekule_berechnen(db::Database& db, qint64 proband)
{
    const auto nummern = Kekule_zuordnen(Elternkarte_laden(db), proband);
    Saetze::Personen::kekule_eintragen(db, nummern);
    return int(nummern.size());
}

void Kekule_von_Kind(db::Database& db, qint64 person)
{
    // The place comes from the child's parent column: father even, mother odd; the last child
    // whose number fits the column wins.
    for (const Saetze::Personen::Kekulekind& k : Saetze::Personen::kinder_mit_kekule(db, person))
        Saetze::Personen::kekule_setzen(db, person, 2 * k.kekule + (k.vater == person ? 0 : 1));
}

int Generation_aus_Kekule(double nummer)
{
    if (!(nummer >= 1))
        return 0;
    double n = std::floor(nummer);
    int generation = -1;
    while (n > 0) {
        n = std::floor(n / 2);
        ++generation;
    }
    return generation;
}

}  // namespace ZIVIR1
