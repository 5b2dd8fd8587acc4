// The menu commands' writes over whole record tables, on a copy of the sample.
#include "base/saetze/satz.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

using Meldung = std::tuple<Satzart, qint64, Satzaenderung>;

// Fixture that collects the announced changes in gemeldet, so a test can compare them with the
// rows that anders() counts in the tables.
class Befehlsdaten : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart art, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(art, n, a); }
    void TearDown() override
    {
        // Cleared before the base class tears down, so a throwing hook left by one test cannot
        // fire there or in the next test.
        melde_pruefpunkt() = {};
        Beispielkopie::TearDown();
    }
    // The rows of the table whose marker is not wert.
    qint64 anders(const char* tabelle, qint64 wert)
    {
        // In SQL, NULL <> 1 yields NULL and not true, so without the IS NULL test rows with no
        // marker would go uncounted.
        return kd
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Marker IS NULL OR Marker <> ?1").arg(QLatin1String(tabelle)),
                     {db::Value(wert)})
            .toInt();
    }
    std::vector<Meldung> gemeldet;
};

constexpr const char* Markiert[] = {"Daten", "Adressen", "Bilder", "Ereignis", "Dokument", "Referenz", "Ort"};

TEST_F(Befehlsdaten, AlleMarkierenSetztJedeTabelleUndMeldetJedeArtEinmal)
{
    // After the pass with 1 every row holds 1, so the pass with 0 has to change every row again.
    for (const qint64 wert : {1, 0}) {
        gemeldet.clear();
        const qint64 familien = anders("Familie", wert);
        Satz::alle_markieren(*kd, wert);
        for (const char* t : Markiert) {
            // An empty table would pass the next check without proving anything.
            EXPECT_GT(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
            EXPECT_EQ(anders(t, wert), 0) << t << " " << wert;
        }
        EXPECT_EQ(anders("Familie", wert), familien);  // families carry no marker of this command
        // Number 0 stands in place of a single record's number. Comparing vectors also checks
        // order and count, so a repeated message fails.
        const std::vector<Meldung> erwartet = {
            {Satzart::Person, 0, Satzaenderung::Gespeichert},   {Satzart::Adresse, 0, Satzaenderung::Gespeichert},
            {Satzart::Bild, 0, Satzaenderung::Gespeichert},     {Satzart::Ereignis, 0, Satzaenderung::Gespeichert},
            {Satzart::Dokument, 0, Satzaenderung::Gespeichert}, {Satzart::Notiz, 0, Satzaenderung::Gespeichert},
            {Satzart::Ort, 0, Satzaenderung::Gespeichert}};
        EXPECT_EQ(gemeldet, erwartet) << wert;
    }
}

TEST_F(Befehlsdaten, AlleMarkierenFehlgeschlagenAendertNichtsUndMeldetNichts)
{
    // A known start: any 1 found after the failed call was left behind by it.
    Satz::alle_markieren(*kd, 0);
    gemeldet.clear();
    // The write fails at the pictures: the whole command is rolled back.
    melde_pruefpunkt() = [](Satzart art, qint64, Satzaenderung) {
        if (art == Satzart::Bild)
            throw std::runtime_error("halt");
    };
    EXPECT_THROW(Satz::alle_markieren(*kd, 1), std::runtime_error);
    for (const char* t : Markiert)
        EXPECT_EQ(anders(t, 0), 0) << t;
    EXPECT_TRUE(gemeldet.empty());
}

}  // namespace
