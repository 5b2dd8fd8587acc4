// Ancestor numbering and the relationship walk over a generated family database of 100,000
// persons in ten generations (random parents from the generation above, so lines meet), with one
// parent cycle and a line of 15 descendants below the proband.
#include "base/schema.h"
#include "db/db.h"
#include "genealogy/datum.h"
#include "genealogy/kekule.h"
#include "genealogy/tafeltext.h"
#include "genealogy/verwandtschaft.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Generationen = 10;
constexpr int ProGeneration = 10000;

struct Zeile {
    qint64 nr, vater, mutter;
    bool mann;
};

// The relationship walk's yardsticks, done plainly: the breadth-first climb from the person to the
// nearest start person or numbered ancestor, each person reached once. The count of persons
// reached.
template <typename Lesen>
size_t schlicht_gehen(qint64 person, qint64 start, Lesen&& lesen)
{
    std::vector<qint64> schlange{person};
    std::unordered_set<qint64> gesehen;
    for (size_t i = 0; i < schlange.size(); ++i) {
        const qint64 x = schlange[i];
        if (!gesehen.insert(x).second)
            continue;
        qint64 vater = 0, mutter = 0, kekule = 0;
        if (!lesen(x, vater, mutter, kekule))
            continue;
        if (x == start || kekule > 0)
            return gesehen.size();
        if (vater > 0)
            schlange.push_back(vater);
        if (mutter > 0)
            schlange.push_back(mutter);
    }
    return gesehen.size();
}

// Each person reached read by one prepared statement.
size_t schlicht_nachschlagen(db::Database& db, qint64 person, qint64 start)
{
    db::Statement q(db, "SELECT Vater, Mutter, Kekuel FROM Daten WHERE Counter = ?1");
    return schlicht_gehen(person, start, [&](qint64 x, qint64& vater, qint64& mutter, qint64& kekule) {
        q.bind(1, x);
        const bool da = q.step();
        if (da) {
            vater = q.integer(0);
            mutter = q.integer(1);
            kekule = q.integer(2);
        }
        q.reset();
        return da;
    });
}

// The parents of every person read in one query, then walked.
size_t schlicht_karte(db::Database& db, qint64 person, qint64 start)
{
    std::unordered_map<qint64, std::array<qint64, 3>> karte;
    {
        db::Statement q(db, "SELECT Counter, Vater, Mutter, Kekuel FROM Daten");
        while (q.step())
            karte[q.integer(0)] = {q.integer(1), q.integer(2), q.integer(3)};
    }
    return schlicht_gehen(person, start, [&](qint64 x, qint64& vater, qint64& mutter, qint64& kekule) {
        const auto it = karte.find(x);
        if (it == karte.end())
            return false;
        vater = it->second[0];
        mutter = it->second[1];
        kekule = it->second[2];
        return true;
    });
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    auto db = db::Database::open(dir.filePath(QStringLiteral("bench.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*db);

    std::mt19937 rng(1234);
    std::vector<Zeile> zeilen;
    zeilen.reserve(Generationen * ProGeneration + 32);
    auto nummer = [](int g, int i) { return qint64(g) * ProGeneration + i + 1; };
    for (int g = 0; g < Generationen; ++g)
        for (int i = 0; i < ProGeneration; ++i) {
            Zeile z{nummer(g, i), 0, 0, i % 2 == 0};
            if (g > 0) {
                z.vater = nummer(g - 1, int(rng() % (ProGeneration / 2)) * 2);
                z.mutter = nummer(g - 1, int(rng() % (ProGeneration / 2)) * 2 + 1);
            }
            zeilen.push_back(z);
        }
    const qint64 proband = nummer(Generationen - 1, 0);
    auto zeile = [&](qint64 nr) -> Zeile& { return zeilen[size_t(nr - 1)]; };
    // One parent cycle in the proband's father line: the ancestor 9 generations up gets the
    // ancestor 4 generations up as his father.
    qint64 x = proband, x4 = 0;
    for (int k = 1; k <= 9; ++k) {
        x = zeile(x).vater;
        if (k == 4)
            x4 = x;
    }
    zeile(x).vater = x4;
    // 15 generations of descendants below the proband, their mothers from the youngest generation.
    qint64 unten = proband;
    for (int k = 1; k <= 15; ++k) {
        const qint64 nr = qint64(zeilen.size()) + 1;
        zeilen.push_back({nr, unten, nummer(Generationen - 1, 1 + 2 * int(rng() % (ProGeneration / 2 - 1))), true});
        unten = nr;
    }
    // A second line of 15 whose mothers married in (no parents recorded): its walk climbs all the
    // way to the proband.
    qint64 unten2 = proband;
    for (int k = 1; k <= 15; ++k) {
        const qint64 mutter = qint64(zeilen.size()) + 1;
        zeilen.push_back({mutter, 0, 0, false});
        const qint64 nr = mutter + 1;
        zeilen.push_back({nr, unten2, mutter, true});
        unten2 = nr;
    }

    QElapsedTimer uhr;
    uhr.start();
    {
        db::Transaction t(*db);
        for (const Zeile& z : zeilen)
            db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, Kekuel, "
                                       "markierung, geburtsdatum, geburt_XX) VALUES (?1, 'V', 'N', ?2, ?3, ?4, 0, 0, ?5, ?6)"),
                        {db::Value(z.nr), db::Value(z.mann ? "M" : "W"), db::Value(z.vater), db::Value(z.mutter),
                         db::Value(double(ZIVIR1::Datum_unbekannt)), db::Value(ZIVIR1::Maske_unbekannt)});
        t.commit();
    }
    std::printf("generated %zu persons in %lld ms\n", zeilen.size(), static_cast<long long>(uhr.restart()));

    const ZIVIR1::Elternkarte karte = ZIVIR1::Elternkarte_laden(*db);
    const qint64 laden = uhr.restart();
    const auto walk = ZIVIR1::Kekule_zuordnen(karte, proband);
    const qint64 gehen = uhr.restart();
    std::printf("parent map: %lld ms, walk: %lld ms, %zu ancestors numbered\n", static_cast<long long>(laden),
                static_cast<long long>(gehen), walk.size());

    int best = 1 << 30;
    int anzahl = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        uhr.restart();
        anzahl = ZIVIR1::Kekule_berechnen(*db, proband);
        best = std::min(best, int(uhr.elapsed()));
    }
    // The yardstick: the same reads and writes done plainly (every person's parents read in one
    // statement, the numbers cleared and as many rows numbered), undone afterwards.
    double schlicht = 1e30;
    for (int lauf = 0; lauf < 3; ++lauf) {
        uhr.restart();
        db::Transaction t(*db);
        std::vector<std::array<qint64, 3>> eltern;
        {
            db::Statement q(*db, "SELECT Counter, Vater, Mutter FROM Daten");
            while (q.step())
                eltern.push_back({q.integer(0), q.integer(1), q.integer(2)});
        }
        db->execute(QStringLiteral("UPDATE Daten SET Kekuel = 0 WHERE Kekuel IS NULL OR Kekuel <> 0"));
        db::Statement q(*db, "UPDATE Daten SET Kekuel = ?1 WHERE Counter = ?2");
        for (size_t i = 0; i < size_t(anzahl) && i < eltern.size(); ++i) {
            q.bind(1, qint64(i + 1)).bind(2, eltern[i][0]);
            q.execute();
        }
        schlicht = std::min(schlicht, std::max(double(uhr.nsecsElapsed()) / 1e6, 0.001));
    }
    const double verhaeltnis = best / schlicht;
    const qint64 kollaps = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Kekuel > 0")).toInt();
    std::printf("Kekule_berechnen over %zu persons: %d ms (best of 3), %d numbered, %lld stored; %.2f times the same reads "
                "and writes done plainly (%.0f ms, bound 4)\n",
                zeilen.size(), best, anzahl, static_cast<long long>(kollaps), verhaeltnis, schlicht);

    // Relationship walks: the descendant 15 generations below the proband, and persons of the
    // youngest generation (collateral relatives or none). Each beside its yardsticks, the same walk
    // done plainly in a loop: by the same look-ups of one prepared statement, and over the parents
    // of every person read in one query.
    ZIVIR1::Verwandtschaftsgrade grade;
    grade.n0 = 21;
    grade.zeilen.resize(41);
    for (int k = 1; k <= 41; ++k)
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 20; ++c)
                grade.zeilen[size_t(k - 1)][size_t(s)][size_t(c)] = QStringLiteral("r%1 c%2").arg(k).arg(c + 1);
    struct Walks {
        double ms = 0, nachschlagen = 1, karte = 1;
        qint64 person = 0;
    };
    auto messen = [&](qint64 start, Walks& schlechtester, qint64 person, const char* was) {
        Walks w;
        w.person = person;
        w.ms = w.nachschlagen = w.karte = 1e30;
        QString text;
        size_t erreicht = 0;
        for (int lauf = 0; lauf < 3; ++lauf) {
            QElapsedTimer u;
            u.start();
            text = ZIVIR1::Verwandtschaft_text(*db, grade, person, start);
            w.ms = std::min(w.ms, double(u.nsecsElapsed()) / 1e6);
            u.restart();
            erreicht = schlicht_nachschlagen(*db, person, start);
            w.nachschlagen = std::min(w.nachschlagen, std::max(double(u.nsecsElapsed()) / 1e6, 0.001));
            u.restart();
            schlicht_karte(*db, person, start);
            w.karte = std::min(w.karte, std::max(double(u.nsecsElapsed()) / 1e6, 0.001));
        }
        std::printf("Verwandtschaft_ermitteln %s (%lld): %.2f ms, %zu persons reached; plainly by look-ups %.2f ms (ratio "
                    "%.2f), over the parents read in one query %.2f ms (ratio %.2f) \"%s\"\n",
                    was, static_cast<long long>(person), w.ms, erreicht, w.nachschlagen, w.ms / w.nachschlagen, w.karte,
                    w.ms / w.karte, qPrintable(text));
        if (w.ms > schlechtester.ms)
            schlechtester = w;
    };
    auto zusammenfassen = [](const Walks& w, const char* wo) {
        std::printf("slowest relationship walk against its yardstick, proband in the %s generation (%lld): %.2f ms, the same "
                    "look-ups done plainly %.2f ms: ratio %.2f; the parents read in one query and walked plainly "
                    "%.2f ms: ratio %.2f\n",
                    wo, static_cast<long long>(w.person), w.ms, w.nachschlagen, w.ms / w.nachschlagen, w.karte, w.ms / w.karte);
        return w.ms / w.nachschlagen;
    };
    Walks unten_schlechtester;
    unten_schlechtester.ms = 0;
    messen(proband, unten_schlechtester, unten, "15 generations below, mothers from the pool");
    messen(proband, unten_schlechtester, unten2, "15 generations below, mothers married in");
    for (int i = 0; i < 5; ++i)
        messen(proband, unten_schlechtester, nummer(Generationen - 1, 2 + int(rng() % (ProGeneration - 2))),
               "youngest generation");
    messen(proband, unten_schlechtester, nummer(0, 3), "oldest generation");
    const double ziel = zusammenfassen(unten_schlechtester, "youngest");
    std::printf("bound of that ratio for the proband in the youngest generation: 3\n");

    // The proband at the top: walks from the youngest generation climb their whole ancestry.
    const qint64 oben = nummer(0, 0);
    ZIVIR1::Kekule_berechnen(*db, oben);
    Walks oben_schlechtester;
    oben_schlechtester.ms = 0;
    messen(oben, oben_schlechtester, unten, "proband in the oldest generation, 25 generations below");
    messen(oben, oben_schlechtester, unten2, "proband in the oldest generation, 25 generations below");
    for (int i = 0; i < 5; ++i)
        messen(oben, oben_schlechtester, nummer(Generationen - 1, 2 + int(rng() % (ProGeneration - 2))),
               "proband in the oldest generation, youngest generation");
    zusammenfassen(oben_schlechtester, "oldest");

    // Box texts of 1,000 persons with the default code.
    uhr.restart();
    qsizetype zeichen = 0;
    for (int i = 0; i < 1000; ++i)
        zeichen += ZIVIR1::Tafeltext_bilden(*db, nummer(5, i), ZIVIR1::Textumfang_lesen(QStringLiteral("8DEHO")), true).size();
    std::printf("Tafeltext_bilden 8DEHO for 1000 persons: %lld ms (%lld characters)\n", static_cast<long long>(uhr.elapsed()),
                static_cast<long long>(zeichen));
    return verhaeltnis <= 4 && ziel <= 3 ? 0 : 1;
}
