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

namespace {

constexpr int Generationen = 10;
constexpr int ProGeneration = 10000;

struct Zeile {
    qint64 nr, vater, mutter;
    bool mann;
};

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
    // youngest generation (collateral relatives or none).
    ZIVIR1::Verwandtschaftsgrade grade;
    grade.n0 = 21;
    grade.zeilen.resize(41);
    double schlechtester = 0;
    auto messen = [&](qint64 person, const char* was) {
        QElapsedTimer u;
        u.start();
        const QString text = ZIVIR1::Verwandtschaft_text(*db, grade, person, proband);
        const double ms = double(u.nsecsElapsed()) / 1e6;
        schlechtester = std::max(schlechtester, ms);
        std::printf("Verwandtschaft_ermitteln %s (%lld): %.2f ms \"%s\"\n", was, static_cast<long long>(person), ms,
                    qPrintable(text));
    };
    for (int k = 1; k <= 41; ++k)
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 20; ++c)
                grade.zeilen[size_t(k - 1)][size_t(s)][size_t(c)] = QStringLiteral("r%1 c%2").arg(k).arg(c + 1);
    messen(unten, "15 generations below, mothers from the pool");
    messen(unten2, "15 generations below, mothers married in");
    for (int i = 0; i < 5; ++i)
        messen(nummer(Generationen - 1, 2 + int(rng() % (ProGeneration - 2))), "youngest generation");
    messen(nummer(0, 3), "oldest generation");
    const double ziel = schlechtester;
    std::printf("slowest relationship walk, proband in the youngest generation: %.2f ms (target under 50 ms)\n", ziel);

    // The proband at the top: walks from the youngest generation climb their whole ancestry.
    const qint64 oben = nummer(0, 0);
    double oben_schlechtester = 0;
    ZIVIR1::Kekule_berechnen(*db, oben);
    auto messen_oben = [&](qint64 person, const char* was) {
        QElapsedTimer u;
        u.start();
        const QString text = ZIVIR1::Verwandtschaft_text(*db, grade, person, oben);
        const double ms = double(u.nsecsElapsed()) / 1e6;
        oben_schlechtester = std::max(oben_schlechtester, ms);
        std::printf("Verwandtschaft_ermitteln, proband in the oldest generation, %s (%lld): %.2f ms \"%s\"\n", was,
                    static_cast<long long>(person), ms, qPrintable(text));
    };
    messen_oben(unten, "25 generations below");
    messen_oben(unten2, "25 generations below");
    for (int i = 0; i < 5; ++i)
        messen_oben(nummer(Generationen - 1, 2 + int(rng() % (ProGeneration - 2))), "youngest generation");
    std::printf("slowest relationship walk, proband in the oldest generation: %.2f ms\n", oben_schlechtester);

    // Box texts of 1,000 persons with the default code.
    uhr.restart();
    qsizetype zeichen = 0;
    for (int i = 0; i < 1000; ++i)
        zeichen += ZIVIR1::Tafeltext_bilden(*db, nummer(5, i), ZIVIR1::Textumfang_lesen(QStringLiteral("8DEHO")), true).size();
    std::printf("Tafeltext_bilden 8DEHO for 1000 persons: %lld ms (%lld characters)\n", static_cast<long long>(uhr.elapsed()),
                static_cast<long long>(zeichen));
    return verhaeltnis <= 4 && ziel < 50 ? 0 : 1;
}
