// The record layer's writes and look-ups of the person and event entry, on a copy of the sample:
// name words with the dictionary, a person's own events, the event window's columns, and the
// batch writes of the commands.
#include "base/saetze/namen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/melder.h"
#include "base/soundexmodul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

class Erfassung : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart t, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(t, n, a); }
    QString stand(const char* sql) { return kd->scalar(QString::fromUtf8(sql)).text(); }

    using Meldung = std::tuple<Satzart, qint64, Satzaenderung>;
    std::vector<Meldung> gemeldet;
};

}  // namespace

// Each write, rolled back, leaves the row as it was and announces nothing; committed, it is read
// back and announced once, after the commit.
TEST_F(Erfassung, NameWordWritesAnnounceOnceAfterCommit)
{
    using A = Satzaenderung;
    using K = Satzart;
    qint64 neu = 0;
    struct Fall {
        const char* was;
        std::function<void()> schreiben;
        const char* stand;  // what the user reads back
        QString danach;
        std::vector<Meldung> meldungen;
    } const faelle[] = {
        {"new word",
         [&] { neu = Namen::wort_anlegen(*kd, QStringLiteral("Zacharias "), QStringLiteral("V_________"), 46000); },
         "SELECT Namen || '/' || Vorkommen || '/' || Obername || '/' || (erfasst = 46000) FROM Namen WHERE Namen = 'Zacharias '",
         QStringLiteral("Zacharias /V_________/0/1"),
         {{K::Name, 55, A::Angelegt}}},
        {"kind letters and sound code",
         [&] { Namen::wort_setzen(*kd, 8, QStringLiteral("SV"), QStringLiteral("Fritz ")); },
         "SELECT Vorkommen || '/' || Soundex FROM Namen WHERE Counter = 8",
         QStringLiteral("SV/") + Soundexmodul::Soundex_bilden(QStringLiteral("Fritz")),
         {{K::Name, 8, A::Gespeichert}}},
        {"person linked to a word",
         [&] { Namen::person_verbinden(*kd, 5, QStringLiteral("Fritz"), 9, 8, QStringLiteral("S")); },
         "SELECT Namen || '/' || Ursprung || '/' || Ziel || '/' || Art FROM Namen_DS WHERE Quelle = 5 AND Stellung = 9",
         QStringLiteral("Fritz/D/8/S"),
         {{K::Person, 5, A::Gespeichert}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString vorher = stand(f.stand);
        {
            db::Transaction t(*kd);
            f.schreiben();
        }  // rolled back
        EXPECT_EQ(stand(f.stand), vorher);
        EXPECT_TRUE(gemeldet.empty());
        {
            db::Transaction t(*kd);
            f.schreiben();
            EXPECT_TRUE(gemeldet.empty());
            t.commit();
        }
        EXPECT_EQ(stand(f.stand), f.danach);
        EXPECT_EQ(gemeldet, f.meldungen);
        gemeldet.clear();
    }
    EXPECT_EQ(neu, 55);
}

// The batch writes over a kind or many persons: written as asked, and, like the marks, silent.
TEST_F(Erfassung, BatchWritesOfTheCommandsAnnounceTheLevelOnceAndNoMarks)
{
    kd->execute(QStringLiteral("UPDATE Daten SET OnlineDate = 45000, OnlineDB = 0, OnlineabfrageDB = 0"));
    kd->execute(QStringLiteral("UPDATE Daten SET OnlineDate = NULL WHERE Counter = 4"));
    EXPECT_EQ(Ereignisse::level_setzen(*kd, 1, 6), 39);
    Personen::plausgeburten_setzen(*kd, {{3, 1701}, {7, 1650}});
    const std::vector<db::Value> werte{db::Value(3), db::Value(4)};
    const QString bedingung = QStringLiteral(" WHERE Counter IN (?1, ?2) ");
    Online::hochladen_setzen(*kd, bedingung, werte);
    Online::abfragen_setzen(*kd, bedingung, werte);
    EXPECT_EQ(stand("SELECT MIN(Level) || '-' || MAX(Level) FROM Ereignis WHERE Art = 1"), QStringLiteral("6-6"));
    EXPECT_EQ(stand("SELECT GROUP_CONCAT(Plausgeburt) FROM Daten WHERE Counter IN (3, 7)"), QStringLiteral("1701,1650"));
    // Both persons of the condition chosen for the upload; for the query only the one sent once.
    EXPECT_EQ(stand("SELECT GROUP_CONCAT(Counter) FROM Daten WHERE OnlineDB <> 0"), QStringLiteral("3,4"));
    EXPECT_EQ(stand("SELECT GROUP_CONCAT(Counter) FROM Daten WHERE OnlineabfrageDB <> 0"), QStringLiteral("3"));
    EXPECT_TRUE(Online::ungesendete(*kd));
    // Without a condition every person; cleared for every person.
    Online::abfragen_setzen(*kd, QString(), {});
    EXPECT_EQ(stand("SELECT COUNT(*) FROM Daten WHERE OnlineabfrageDB = 0"), QStringLiteral("1"));
    Online::hochladen_loeschen(*kd);
    Online::abfragen_loeschen(*kd);
    EXPECT_EQ(stand("SELECT COUNT(*) FROM Daten WHERE OnlineDB <> 0 OR OnlineabfrageDB <> 0"), QStringLiteral("0"));
    kd->execute(QStringLiteral("UPDATE Daten SET OnlineDate = 45000"));
    EXPECT_FALSE(Online::ungesendete(*kd));
    // The level is shown by the event window: announced once for the kind; marks and the
    // estimated birth years are not.
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Ereignis, 0, Satzaenderung::Gespeichert}}));
}

// The look-ups the person's save and the commands read.
TEST_F(Erfassung, LookUpsOfTheEntry)
{
    // The first word by number, the text compared as the engine compares it.
    kd->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (95, 'FRITZ ', 'N')"));
    const std::optional<Namen::Vorkommen> fritz = Namen::erstes_wort(*kd, QStringLiteral("fritz"));
    ASSERT_TRUE(fritz);
    EXPECT_EQ(fritz->name, 8);
    EXPECT_EQ(fritz->vorkommen.text(), QStringLiteral("S"));
    EXPECT_FALSE(Namen::erstes_wort(*kd, QStringLiteral("Niemand")));
    EXPECT_EQ(Namen::alle_nummern(*kd).size(), 55u);

    // A person's events in either case of the letter d, in the order they were linked.
    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Ziel, Ursprung, Quelle) VALUES (30, 'D', 900), (31, 'x', 900), (32, "
                               "'d', 900), (33, 'd', 901)"));
    EXPECT_EQ(Verknuepfungen::ereignisse_der_person(*kd, 900), (std::vector<qint64>{30, 32}));

    const std::vector<qint64> personen = Personen::nummern(*kd);
    EXPECT_EQ(qint64(personen.size()), kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt());
    EXPECT_TRUE(std::is_sorted(personen.begin(), personen.end()));
    EXPECT_TRUE(Personen::ist_vater(*kd, 1));   // father of 5
    EXPECT_FALSE(Personen::ist_vater(*kd, 2));  // its mother
    EXPECT_EQ(Ereignisse::der_art(*kd, 1), 39);
    EXPECT_EQ(Ereignisse::der_art(*kd, 99), 0);

    auto zeilen = kd->openDynaset(QStringLiteral("SELECT * FROM Namen WHERE Counter < 4 ORDER BY Counter DESC"));
    EXPECT_EQ(Satz::nummern(*zeilen), (std::vector<qint64>{3, 2, 1}));
}

// The event window's columns written as a save writes them: read back whole; a date left unset
// (its box could not be read) keeps the stored one.
TEST_F(Erfassung, EventWindowColumnsReadBack)
{
    const Ereignis alt = *Ereignisse::lesen(*kd, 3);
    Ereignis e = alt;
    e.art = 2;
    e.level = db::Value(4);
    e.datum_von = db::Value();  // unreadable: stays
    e.datum_von_xx = QStringLiteral("verloren");
    e.datum_bis = db::Value(700000);
    e.datum_bis_xx = QStringLiteral("__-__-1820");
    e.chronik = QStringLiteral("TK");
    e.ort = 2;
    e.text = QStringLiteral("{\\rtf1 Text}");
    e.ca = QStringLiteral("ca.");
    e.bild = 1;
    e.bild_chronik = -1;
    e.grund = QStringLiteral("Grund ");
    e.referenz = 1;
    e.kurztext = QStringLiteral("Kurz ");
    e.listentext = QStringLiteral("Liste");
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Ereignis, 3, Ereignisse::eingaben(e)));
    Ereignis erwartet = e;
    erwartet.datum_von = alt.datum_von;
    erwartet.datum_von_xx = alt.datum_von_xx;
    EXPECT_EQ(Ereignisse::lesen(*kd, 3), erwartet);
}
