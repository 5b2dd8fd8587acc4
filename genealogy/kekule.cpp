#include "kekule.h"

#include "sys/textzahl.h"

#include <cmath>
#include <unordered_set>

namespace ZIVIR1 {

Elternkarte Elternkarte_laden(db::Database& db)
{
    // One forward-only read of three whole-number columns through one prepared statement: the
    // record sets of the layer check for outside changes on every move, which costs more than the read.
    Elternkarte karte;
    db::Statement st(db, "SELECT Counter, Vater, Mutter FROM Daten");
    const int counter = st.columnIndex("Counter"), vater = st.columnIndex("Vater"), mutter = st.columnIndex("Mutter");
    while (st.step())
        karte[st.integer(counter)] = {st.integer(vater), st.integer(mutter)};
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
    db::Transaction t(db);
    db.execute(QStringLiteral("UPDATE Daten SET Kekuel = 0 WHERE Kekuel IS NULL OR Kekuel <> 0"));
    for (const auto& [person, n] : nummern)
        db.execute(QStringLiteral("UPDATE Daten SET Kekuel = ?1 WHERE Counter = ?2"), {db::Value(n), db::Value(person)});
    t.commit();
    return int(nummern.size());
}

void Kekule_von_Kind(db::Database& db, qint64 person)
{
    auto kinder = db.openDynaset(
        QStringLiteral("SELECT Counter, Kekuel, Vater FROM Daten WHERE (Vater = ?1 OR Mutter = ?1) AND Kekuel > 0"),
        {db::Value(person)});
    if (kinder->eof())
        return;
    auto daten = db.openTable(QStringLiteral("Daten"));
    daten->setIndex(QStringLiteral("Counter"));
    for (; !kinder->eof(); kinder->moveNext()) {
        daten->seek(QStringLiteral("="), {db::Value(person)});
        if (daten->noMatch())
            continue;
        // The place comes from the child's parent column: father even, mother odd.
        const qint64 n = 2 * kinder->field(QStringLiteral("Kekuel")).toInt() +
                         (kinder->field(QStringLiteral("Vater")).toInt() == person ? 0 : 1);
        try {
            daten->edit();
            daten->setField(QStringLiteral("Kekuel"), db::Value(n));
            daten->update();
        } catch (const db::Error&) {
            // out of the column's range: the old value stays
        }
    }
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
