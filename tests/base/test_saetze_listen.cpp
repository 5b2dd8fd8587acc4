// The rows of a list report's record list, read by the layer, on a copy of the sample.
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Checks that a list query, built from a pattern, an optional change-date range and an order,
// comes back through abfragezeilen as pairs of number and list text. Nothing is written through
// the layer, so the announcement hook stays empty.
class Listenzeilen : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
};

TEST_F(Listenzeilen, RowsComeByListTextIgnoringCaseThenNumber)
{
    // Only 9001 gets the early change date 100, and Anderswo is there to be passed over by the
    // pattern.
    for (const auto& [n, name] : std::vector<std::pair<qint64, const char*>>{
             {9000, "Testort b"}, {9001, "Testort B"}, {9002, "testort A"}, {9003, "Anderswo"}})
        kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, geaendert) VALUES (?1, ?2, ?3)"),
                    {db::Value(n), db::Value(QString::fromUtf8(name)), db::Value(n == 9001 ? 100.0 : 50000.0)});
    const QString ort = tabelle(Satzart::Ort), feld = listenspalte(Satzart::Ort);

    Satz::Listenabfrage a = Satz::zeilen_nach_muster(ort, feld, QStringLiteral("Testort*"));
    Satz::ordnen(a, feld);
    // Without regard to case A comes before b, and "Testort b" equals "Testort B", so the number
    // puts 9000 ahead of 9001.
    const std::vector<Eintrag> erwartet = {
        {9002, QStringLiteral("testort A")}, {9000, QStringLiteral("Testort b")}, {9001, QStringLiteral("Testort B")}};
    EXPECT_EQ(Satz::abfragezeilen(*kd, a, feld), erwartet);

    // A bound condition narrows the rows; a pattern nothing matches gives none.
    a = Satz::zeilen_nach_muster(ort, feld, QStringLiteral("Testort*"));
    // The range starts at 1000 and has no upper end: 9001 with 100 drops out, and the others with
    // 50000 stay.
    Satz::geaendert_bereich(a, 1000, std::nullopt);
    Satz::ordnen(a, feld);
    EXPECT_EQ(Satz::abfragezeilen(*kd, a, feld), (std::vector<Eintrag>{erwartet[0], erwartet[1]}));
    a = Satz::zeilen_nach_muster(ort, feld, QStringLiteral("Nirgendwo*"));
    Satz::ordnen(a, feld);
    EXPECT_TRUE(Satz::abfragezeilen(*kd, a, feld).empty());
}

}  // namespace
