// The record layer's functions for the reference windows: the writes announce once after commit and
// never when rolled back; the look-ups whose statements are not plain; the reference banks and the
// world-history database read and written through the layer.
#include "base/saetze/bilder.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/geschichte.h"
#include "base/saetze/melder.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/referenzbank.h"
#include "base/saetze/verknuepfungen.h"
#include "base/soundexmodul.h"
#include "sys/textzahl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "beispielkopie.h"
#include "tests/hilfen/gedcom_import.h"

using namespace Saetze;

namespace {

// Runs the record layer on a copy of the sample and on small databases that bank() builds from
// statements. The fixture collects each announcement as kind, number and change in gemeldet, so
// tests can compare content, order and count at once; they clear it before the part they measure.
// Writes are confirmed by reading back through the layer or by a direct query. The last test
// stands outside the fixture and reads a database made by a GEDCOM import, because it needs
// persons without a name and dates that cannot be read.
class Referenzschicht : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart t, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(t, n, a); }

    // A scratch database beside the copy, made by the statements.
    std::shared_ptr<db::Database> bank(const char* name, const std::vector<const char*>& sql)
    {
        // The file does not exist yet, so opening has to be allowed to create it. The statements
        // run one by one in the given order, which means a table must come before its rows.
        db::Database::Options neu;
        neu.create = true;
        auto b = db::Database::open(dir.filePath(QString::fromLatin1(name)), neu);
        for (const char* s : sql)
            b->execute(QString::fromUtf8(s));
        return b;
    }

    using Meldung = std::tuple<Satzart, qint64, Satzaenderung>;
    // Holds the announcements in the order of their arrival. An announcement made twice gives two
    // entries and so fails a comparison with a single one.
    std::vector<Meldung> gemeldet;
};

// Drops the texts but keeps order and duplicates, so comparing the numbers also checks the sorting
// of a look-up.
std::vector<qint64> nummern(const std::vector<Eintrag>& e)
{
    std::vector<qint64> n;
    for (const Eintrag& x : e)
        n.push_back(x.nummer);
    return n;
}

TEST_F(Referenzschicht, WritesAnnounceOnceAfterCommitAndNeverWhenRolledBack)
{
    auto adressen =
        bank("Adressen.mdb", {"CREATE TABLE Adressen (Counter INTEGER, Listenname TEXT, Memo TEXT, Adresse TEXT, "
                              "Art TEXT, Gebiet TEXT, Land TEXT, erfasst REAL, geaendert REAL)",
                              "INSERT INTO Adressen (Counter, Listenname, Memo, Adresse) VALUES (1, 'Archiv Neu', NULL, "
                              "'Weg 1')"});
    // Made before the table because the quick entry's case needs its number, both in the write and
    // in the expected announcement.
    const qint64 entwurf = Ereignisse::entwurf_anlegen(*kd, 1, 1, -620910, 767011, QStringLiteral("XXX_______"), 46000);
    // Each case carries a write, the one announcement expected from it, and a check that reads the
    // result back. The check must be false before the write, so a new case has to choose values
    // that the sample does not already hold.
    struct Fall {
        const char* was;
        std::function<void()> schreiben;
        Meldung erwartet;
        std::function<bool()> geschrieben;
    } const faelle[] = {
        {"typed links, each target once",
         [&] {
             // The target 2 with kind O is given twice and must be stored once, so the list read
             // back is exactly 2 with O and 3 with R.
             Verknuepfungen::ziele_setzen(*kd, 1, QStringLiteral("D"), {{2, "O"}, {2, "O"}, {3, "R"}});
         },
         {Satzart::Person, 1, Satzaenderung::Gespeichert},
         [&] {
             return Verknuepfungen::ziele(*kd, 1, QStringLiteral("D")) ==
                    std::vector<Verknuepfungen::Ende>{{2, QStringLiteral("O")}, {3, QStringLiteral("R")}};
         }},
        {"keyword links",
         [&] {
             // The same number twice again, this time for keywords: reading Stichwort_DS for event
             // 1 must give a single 1.
             Verknuepfungen::eintraege_setzen(*kd, true, 1, QStringLiteral("E"), {1, 1});
         },
         {Satzart::Ereignis, 1, Satzaenderung::Gespeichert},
         [&] {
             return Verknuepfungen::eintraege(*kd, QStringLiteral("Stichwort_DS"), 1, QStringLiteral("E")) ==
                    std::vector<qint64>{1};
         }},
        {"a place's note",
         [&] { EXPECT_TRUE(Verknuepfungen::einzelverweis_setzen(*kd, Satzart::Ort, 3, false, 2)); },
         {Satzart::Ort, 3, Satzaenderung::Gespeichert},
         [&] { return Orte::lesen(*kd, 3)->referenz == 2; }},
        {"the quick entry's event",
         [&] {
             // Reads the whole draft, changes two fields and saves it. The change expected is
             // Angelegt and not Gespeichert, because the making of the draft was never announced
             // and this is the first that others hear of the event.
             Ereignis e = *Ereignisse::lesen(*kd, entwurf);
             e.art = 5;
             e.listentext = QStringLiteral("1831 Tod ");
             EXPECT_TRUE(Ereignisse::entwurf_speichern(*kd, e));
         },
         {Satzart::Ereignis, entwurf, Satzaenderung::Angelegt},
         [&] { return Ereignisse::lesen(*kd, entwurf)->listentext == QStringLiteral("1831 Tod "); }},
        {"a copied place's larger place",
         [&] { Referenzbank::kopie_eltern_setzen(*kd, Referenzbank::Art::Orte, 3, 4); },
         {Satzart::Ort, 3, Satzaenderung::Gespeichert},
         [&] { return Referenzbank::kopie_eltern(*kd, Referenzbank::Art::Orte, 3) == 4; }},
        {"a copied place's picture of a known file",
         [&] {
             // The file already belongs to picture 1, so that number comes back and the change is
             // Gespeichert instead of Angelegt. The caption is passed as "Hof " and read back
             // without its blank.
             EXPECT_EQ(Referenzbank::ortbild_uebernehmen(*kd, QStringLiteral("hof_lohra.jpg"), QStringLiteral("Hof "), 1, 46000,
                                                         [] { return QStringLiteral("nie"); }),
                       1);
         },
         {Satzart::Bild, 1, Satzaenderung::Gespeichert},
         [&] { return Bilder::bildtext(*kd, 1) == QStringLiteral("Hof"); }},
        {"a new picture",
         [&] {
             // This check runs twice, once in the transaction that is rolled back and once for
             // real, and expects 6 both times. The discarded run must therefore not use up the
             // number. The 6 depends on the pictures in the sample.
             EXPECT_EQ(Referenzbank::bild_anlegen(*kd, QStringLiteral("/bilder/"), QStringLiteral("neu.jpg"),
                                                  QStringLiteral("neu.jpg"), QStringLiteral("Neu "), 1, 46000),
                       6);
         },
         {Satzart::Bild, 6, Satzaenderung::Angelegt},
         [&] { return Bilder::datei(*kd, 6) == QStringLiteral("/bilder/neu.jpg"); }},
        {"an address copied from the bank",
         [&] { EXPECT_EQ(Referenzbank::adresse_kopieren(*adressen, *kd, 1, 46000), Referenzbank::Adresskopie::Kopiert); },
         {Satzart::Adresse, 5, Satzaenderung::Angelegt},
         [&] { return Referenzbank::kopie_finden(*kd, Referenzbank::Art::Adressen, QStringLiteral("Archiv Neu")) == 5; }},
    };
    // The cases run on the same copy one after another, so what an earlier case has written is
    // still there for the later ones.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        gemeldet.clear();
        {
            // Nothing commits this transaction, so it is rolled back when t leaves the block. The
            // inner braces are needed for that: the two checks after them must see the state after
            // the rollback.
            db::Transaction t(*kd);
            f.schreiben();
        }
        EXPECT_TRUE(gemeldet.empty());
        EXPECT_FALSE(f.geschrieben());
        // The same write again, now without a transaction around it. It takes effect at once and
        // must announce exactly one change.
        f.schreiben();
        EXPECT_EQ(gemeldet, std::vector<Meldung>{f.erwartet});
        EXPECT_TRUE(f.geschrieben());
    }
    // The address is there now: a second copy is refused, nothing announced.
    gemeldet.clear();
    EXPECT_EQ(Referenzbank::adresse_kopieren(*adressen, *kd, 1, 46000), Referenzbank::Adresskopie::Vorhanden);
    // The bank has no address 2. That is a result of its own, apart from the address that is
    // already there.
    EXPECT_EQ(Referenzbank::adresse_kopieren(*adressen, *kd, 2, 46000), Referenzbank::Adresskopie::Keine);
    EXPECT_TRUE(gemeldet.empty());
}

TEST_F(Referenzschicht, TheQuickEntrysScratchEventIsNotAnnouncedUntilSaved)
{
    gemeldet.clear();
    // One draft is made for person 5 and one with 0 for no person. The expected numbers 124 and
    // 125 are the next free ones in the sample and change when events are added to it.
    const qint64 n = Ereignisse::entwurf_anlegen(*kd, 5, 1, -620910, 767011, QStringLiteral("XXX_______"), 46000);
    const qint64 ohne = Ereignisse::entwurf_anlegen(*kd, 0, 1, -620910, 767011, QStringLiteral("XXX_______"), 46000);
    // Changes the kind on the stored draft, again without an announcement. Reading the draft back
    // must show this 5.
    Ereignisse::entwurf_art_setzen(*kd, n, 5);
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(n, 124);
    EXPECT_EQ(ohne, 125);
    const Ereignis e = *Ereignisse::lesen(*kd, n);
    EXPECT_EQ(e.art, 5);
    EXPECT_EQ(e.datum_von, db::Value(-620910));
    EXPECT_EQ(e.datum_bis, db::Value(767011));
    EXPECT_EQ(e.datum_von_xx, QStringLiteral("XXX_______"));
    // The letter K and the level 6 are not among the arguments, so making a draft sets them by
    // itself.
    EXPECT_EQ(e.chronik, QStringLiteral("K"));
    EXPECT_EQ(e.level, db::Value(6));
    EXPECT_EQ(e.marker, 1);
    // Looks for one event among the person's main events instead of comparing the whole list, as
    // the person may have others in the sample.
    const auto hat = [&](qint64 person, qint64 ereignis) {
        const std::vector<qint64> h = Verknuepfungen::hauptereignisse(*kd, person);
        return std::find(h.begin(), h.end(), ereignis) != h.end();
    };
    EXPECT_TRUE(hat(5, n));
    // With 0 as the person no link is written at all, so the draft has nobody in the role d.
    EXPECT_TRUE(Verknuepfungen::rollenpersonen(*kd, ohne, QStringLiteral("d")).empty());
}

TEST_F(Referenzschicht, LookUpsOfTheChooserTheLinkDialogAndTheAnniversaries)
{
    // Role letters compared exactly; rows of missing persons left out.
    kd->execute(
        QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (5, 1, 'D'), (999, 1, 'D'), (7, 1, 'D')"));
    // There is no person 999, neither for the event links above nor for this family link. Both
    // look-ups have to skip the number instead of returning an entry without a text.
    kd->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (1, 999, 'F')"));
    // Person 1 holds the role d in event 1, and the new rows use D. A comparison that ignored case
    // would return 1, 5 and 7 for both letters.
    EXPECT_EQ(nummern(Verknuepfungen::rollenpersonen(*kd, 1, QStringLiteral("d"))), std::vector<qint64>{1});
    EXPECT_EQ(nummern(Verknuepfungen::rollenpersonen(*kd, 1, QStringLiteral("D"))), (std::vector<qint64>{5, 7}));
    const std::vector<Eintrag> familie = Verknuepfungen::familienmitglieder(*kd, 1);
    EXPECT_EQ(nummern(familie), (std::vector<qint64>{1, 2, 5, 7}));
    // The person asked about belongs to the result and stands first, with the stored list name as
    // text.
    EXPECT_EQ(familie.front().text, Personen::lesen(*kd, 1)->listname);

    // The link dialog's kinds: two search columns, one, an unknown letter.
    EXPECT_EQ(nummern(Verknuepfungen::suchen(*kd, QStringLiteral("O"), QStringLiteral("*Lohra*"))), std::vector<qint64>{3});
    const std::vector<Eintrag> adressen = Verknuepfungen::suchen(*kd, QStringLiteral("A"), QStringLiteral("*archiv*"));
    // An empty list counts as sorted, so without this the next check could pass without testing
    // anything.
    ASSERT_FALSE(adressen.empty());
    // Compares without regard to case, which is the order the look-up has to keep. Equal texts
    // next to each other are allowed.
    EXPECT_TRUE(std::is_sorted(adressen.begin(), adressen.end(), [](const Eintrag& a, const Eintrag& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    }));
    // A letter without a kind gives an empty list and no error, even with a pattern that matches
    // everything.
    EXPECT_TRUE(Verknuepfungen::suchen(*kd, QStringLiteral("X"), QStringLiteral("*")).empty());

    // The event of the same kind and dates, the one asked about left out.
    const std::optional<Eintrag> gleich = Ereignisse::gleiches(*kd, 1, -50331, -50331, 0);
    // The last argument is the number to leave out. With 0 nothing is left out and event 1 is
    // found; with 1 event 1 itself drops out and no other event with this kind and these dates
    // remains.
    ASSERT_TRUE(gleich);
    EXPECT_EQ(gleich->nummer, 1);
    // Ties the day number to the calendar: -50331 is 12 March 1762.
    EXPECT_TRUE(gleich->text.startsWith(QStringLiteral("1762-03-12 | Geburt")));
    EXPECT_FALSE(Ereignisse::gleiches(*kd, 1, -50331, -50331, 1));

    // The kind as stored: none without one.
    EXPECT_EQ(Ereignisse::art(*kd, 1), 1);
    kd->execute(QStringLiteral("UPDATE Ereignis SET Art = NULL WHERE Counter = 2"));
    // A row without a kind and a missing row both give an empty result, so a caller cannot tell
    // the two apart from this alone.
    EXPECT_FALSE(Ereignisse::art(*kd, 2));
    EXPECT_FALSE(Ereignisse::art(*kd, 999));

    // The events of a day by their list text.
    const std::vector<Ereignisse::Tageszeile> tag =
        Ereignisse::mit_listentext(*kd, QStringLiteral("-03-12"), QStringLiteral(".03.12"));
    // The two arguments are the same day in two spellings. Event 1 is found by the first one,
    // since its list text starts with 1762-03-12.
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(tag.front().nummer, 1);
    EXPECT_EQ(tag.front().datum_von, db::Value(-50331));

    // Every person with a list name in one walk, dates as stored.
    int personen = 0;
    // The walk hands each person to the function instead of building a list. All persons are
    // counted, but only person 1 is compared in detail.
    Personen::listennamen_durchlaufen(*kd, [&](const Personen::Listenzeile& z) {
        ++personen;
        if (z.nummer == 1) {
            // The list name arrives as UTF-8 bytes with a length, so it is converted with that
            // length before it is compared.
            EXPECT_EQ(QString::fromUtf8(z.listname.data(), qsizetype(z.listname.size())), Personen::lesen(*kd, 1)->listname);
            EXPECT_EQ(z.geburt, -50331.0);
            EXPECT_EQ(z.tod, -24893.0);
        }
    });
    // The number of persons with a list name in the sample; it has to follow when the sample
    // changes.
    EXPECT_EQ(personen, 39);
    // The flag chooses the date, true for birth and false for death. A person who does not exist
    // gives Null and no error, as the third check shows.
    EXPECT_EQ(Personen::lebensdatum(*kd, 1, true), db::Value(-50331));
    EXPECT_EQ(Personen::lebensdatum(*kd, 1, false), db::Value(-24893));
    EXPECT_TRUE(Personen::lebensdatum(*kd, 999, true).isNull());
}

TEST_F(Referenzschicht, ReferenceBanksAreReadAndWrittenByKind)
{
    using namespace Referenzbank;
    using Referenzbank::Art;
    // An older places bank without the caption column: the entry reads, the caption is Null.
    auto orte =
        bank("Orte.mdb", {"CREATE TABLE Ort (Counter INTEGER, OberOrt INTEGER, Name TEXT, Referenz INTEGER, Memo TEXT, "
                          "Bildfile TEXT, erfasst REAL, geaendert REAL)",
                          "INSERT INTO Ort (Counter, OberOrt, Name, Memo, Bildfile) VALUES (1, 0, 'Hessen', 'Land', 'h.jpg'), "
                          "(2, 1, 'Lohra', ' ', ' '), (3, 1, 'Marburg', ' ', ' ')"});
    const std::optional<Bankeintrag> lohra = lesen(*orte, Art::Orte, 2);
    ASSERT_TRUE(lohra);
    EXPECT_EQ(lohra->name, db::Value(QStringLiteral("Lohra")));
    EXPECT_EQ(lohra->eltern.toInt(), 1);
    EXPECT_TRUE(lohra->bildtext.isNull());
    // A number without a row gives an empty optional, unlike a missing column, which only leaves
    // its own field Null.
    EXPECT_FALSE(lesen(*orte, Art::Orte, 9));
    EXPECT_EQ(nummern(liste(*orte, Art::Orte, QStringLiteral("*r*"))), (std::vector<qint64>{2, 3}));
    // Returns the number of the first match, or 0 when nothing matches, so 0 cannot be used as the
    // number of an entry.
    EXPECT_EQ(erster(*orte, Art::Orte, QStringLiteral("M*")), 3);
    EXPECT_EQ(erster(*orte, Art::Orte, QStringLiteral("Z*")), 0);
    // Hessen is the larger place of the other two. Deleting it must also set their OberOrt from 1
    // to 0, otherwise Lohra would go on pointing to an entry that is gone.
    loeschen(*orte, Art::Orte, 1);
    EXPECT_FALSE(vorhanden(*orte, Art::Orte, 1));
    EXPECT_EQ(lesen(*orte, Art::Orte, 2)->eltern.toInt(), 0);

    // Names: the sound code from the trimmed name, the name days in order.
    auto namen =
        bank("namen.mdb", {"CREATE TABLE Namen (Counter INTEGER, Namen TEXT, Soundex TEXT, Vorkommen TEXT, Obername INTEGER, "
                           "Text TEXT, Namenstag TEXT, Ort INTEGER, Referenz INTEGER, erfasst REAL, geaendert REAL)"});
    // Anna is only created and never saved, so her row shows what creating a name fills in: the
    // name day "__-__" and 0 as the parent.
    name_anlegen(*namen, 1, QStringLiteral("Anna "), 46000);
    name_anlegen(*namen, 2, QStringLiteral("Zita"), 46000);
    name_speichern(*namen, 2, QStringLiteral("Zita "), QStringLiteral("V "), QStringLiteral("04-27"), QStringLiteral("Text"),
                   46001);
    const Bankeintrag anna = *lesen(*namen, Art::Namen, 1);
    EXPECT_EQ(anna.namenstag, db::Value(QStringLiteral("__-__")));
    EXPECT_EQ(anna.eltern.toInt(), 0);
    // The code must equal that of "Anna", although the name was passed with a blank at its end.
    EXPECT_EQ(namen->scalar(QStringLiteral("SELECT Soundex FROM Namen WHERE Counter = 1")).text(),
              Soundexmodul::Soundex_bilden(QStringLiteral("Anna")));
    const Bankeintrag zita = *lesen(*namen, Art::Namen, 2);
    // Text columns keep the blank at the end as it was given; only the sound code works on the
    // trimmed name.
    EXPECT_EQ(zita.vorkommen, db::Value(QStringLiteral("V ")));
    EXPECT_EQ(zita.text, db::Value(QStringLiteral("Text")));
    // A name without a day is listed too, with its placeholder. It comes last because digits sort
    // before the underscore.
    const std::vector<Namenstag> tage = namenstage(*namen);
    ASSERT_EQ(tage.size(), 2u);
    EXPECT_EQ(tage[0].nummer, 2);  // "04-27" sorts before "__-__"
    EXPECT_EQ(tage[0].namenstag, QStringLiteral("04-27"));

    // Addresses: the kind compared as given, the country by either pattern, the distinct values.
    auto adressen = bank("Adressen.mdb", {"CREATE TABLE Adressen (Counter INTEGER, Listenname TEXT, Memo TEXT, Adresse TEXT, "
                                          "Art TEXT, Gebiet TEXT, Land TEXT, erfasst REAL, geaendert REAL)"});
    adresse_anlegen(*adressen, 1, QStringLiteral("Pfarramt Lohra "), 46000);
    adresse_anlegen(*adressen, 2, QStringLiteral("Archiv Marburg "), 46000);
    // The values go in by position: the fourth is the kind, the fifth the Gebiet and the sixth the
    // country. This address has "Hessen " with a blank and the next one has "Hessen" without,
    // which the search by two country patterns below depends on.
    adresse_speichern(*adressen, 1,
                      {QStringLiteral("Pfarramt Lohra "), QStringLiteral("Kirchweg"), QStringLiteral(" "),
                       QStringLiteral("Pfarramt "), QStringLiteral("Taufen "), QStringLiteral("Hessen ")});
    adresse_speichern(*adressen, 2,
                      {QStringLiteral("Archiv Marburg "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Archiv "),
                       QStringLiteral(" "), QStringLiteral("Hessen")});
    EXPECT_EQ(lesen(*adressen, Art::Adressen, 1)->gebiet, db::Value(QStringLiteral("Taufen ")));
    // An empty string for the kind or the countries means no restriction. The result is ordered by
    // list name, so Archiv Marburg with number 2 comes before Pfarramt Lohra with number 1.
    EXPECT_EQ(nummern(adressen_suchen(*adressen, QStringLiteral("*"), QString(), QString(), QString())),
              (std::vector<qint64>{2, 1}));
    // The word occurs only in the Gebiet of address 1, so the first pattern is not limited to the
    // list name.
    EXPECT_EQ(nummern(adressen_suchen(*adressen, QStringLiteral("Tauf*"), QString(), QString(), QString())),
              std::vector<qint64>{1});
    // The kind is passed with its blank, just as it is stored and as adresswerte() returns it
    // below. A value taken from that list can therefore be handed straight to the search.
    EXPECT_EQ(nummern(adressen_suchen(*adressen, QStringLiteral("*"), QStringLiteral("Archiv "), QString(), QString())),
              std::vector<qint64>{2});
    // The two stored spellings differ in the blank at the end, and an address counts when either
    // pattern fits, so both are found.
    EXPECT_EQ(
        nummern(adressen_suchen(*adressen, QStringLiteral("*"), QString(), QStringLiteral("Hessen"), QStringLiteral("Hessen "))),
        (std::vector<qint64>{2, 1}));
    EXPECT_EQ(adresswerte(*adressen, Adresswert::Art),
              (std::vector<QString>{QStringLiteral("Archiv "), QStringLiteral("Pfarramt ")}));
}

TEST_F(Referenzschicht, WorldHistoryEventsRoundTripAndGoWithTheirLinks)
{
    using namespace Geschichte;
    auto g = bank("Geschichte.mdb",
                  {"CREATE TABLE Ereignis (Counter INTEGER, Art INTEGER, Level INTEGER, datum_von REAL, datum_von_xx TEXT, "
                   "datum_bis REAL, datum_bis_xx TEXT, jtage_von TEXT, Chronik TEXT, ca TEXT, Kurztext TEXT, Text TEXT, "
                   "Listentext TEXT, Ort TEXT, Referenz TEXT, Bildname TEXT, Bildtext TEXT, erfasst REAL, geaendert REAL)",
                   "CREATE TABLE Ereignis_DS (Quelle INTEGER, Ziel INTEGER, Ursprung TEXT)"});
    // The fields for picture, reference and time of change are left unset on purpose; the checks
    // after the insert show what the layer writes for them.
    Geschichtszeile z;
    z.art = db::Value(7);
    z.level = db::Value(2);
    z.datum_von = db::Value(-24893);
    z.datum_von_xx = db::Value(QStringLiteral("__________"));
    z.datum_bis = db::Value(767011);
    z.datum_bis_xx = db::Value(QStringLiteral("XXX_______"));
    z.jtage_von = db::Value(QStringLiteral("11-04"));
    z.chronik = db::Value(QStringLiteral("T"));
    z.ort = db::Value(QStringLiteral("Lohra"));
    z.text = db::Value(QStringLiteral("{\\rtf1 Text}"));
    z.ca = db::Value(QStringLiteral(" "));
    z.erfasst = db::Value(46000.0);
    z.kurztext = db::Value(QStringLiteral("Brand "));
    z.listentext = db::Value(QStringLiteral(" 1831-11-04| Brand"));
    const qint64 n = einfuegen(*g, z);
    // The table was empty, so numbering starts at 1. The link rows further down rely on this
    // number.
    EXPECT_EQ(n, 1);
    Geschichtszeile l = *lesen(*g, n);
    EXPECT_EQ(l.art.toInt(), 7);
    EXPECT_EQ(l.level.toInt(), 2);
    EXPECT_EQ(l.datum_von.toDouble(), -24893.0);
    EXPECT_EQ(l.datum_bis_xx, db::Value(QStringLiteral("XXX_______")));
    EXPECT_EQ(l.jtage_von, db::Value(QStringLiteral("11-04")));
    EXPECT_EQ(l.ort, db::Value(QStringLiteral("Lohra")));
    // An unset picture name and an unset reference are stored as a single blank, not as Null.
    EXPECT_EQ(l.bildname, db::Value(QStringLiteral(" ")));
    EXPECT_EQ(l.referenz, db::Value(QStringLiteral(" ")));
    // Was not set either: a new event takes its time of recording, 46000, as the time of its last
    // change.
    EXPECT_EQ(l.geaendert.toDouble(), 46000.0);
    // The leading blank must survive, so the list text is stored exactly as given.
    EXPECT_EQ(l.listentext, db::Value(QStringLiteral(" 1831-11-04| Brand")));

    // An empty chronicle letter keeps the stored one.
    l.chronik = db::Value(QString());
    l.kurztext = db::Value(QStringLiteral("Großbrand "));
    // Writes the whole row that was read before, with two fields changed. The result tells whether
    // a row with this number existed.
    EXPECT_TRUE(schreiben(*g, l));
    EXPECT_EQ(lesen(*g, n)->chronik, db::Value(QStringLiteral("T")));
    EXPECT_EQ(lesen(*g, n)->kurztext, db::Value(QStringLiteral("Großbrand ")));
    // There is no event 9, so the same row under that number is refused and not inserted.
    l.nummer = 9;
    EXPECT_FALSE(schreiben(*g, l));
    bildname_setzen(*g, n, QStringLiteral("/b/brand.jpg"));
    EXPECT_EQ(lesen(*g, n)->bildname, db::Value(QStringLiteral("/b/brand.jpg")));

    const std::vector<Jahrestag> tag = am_jahrestag(*g, QStringLiteral("11-04"));
    // Stops here if the list is empty, because the next lines index into it.
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_EQ(tag[0].nummer, n);
    // The new short text shows that the day's list reads the row as it was last written.
    EXPECT_EQ(tag[0].kurztext, QStringLiteral("Großbrand "));
    EXPECT_TRUE(am_jahrestag(*g, QStringLiteral("11-05")).empty());

    // Both links have the same Quelle and differ only in Ziel. After event 1 is deleted one row
    // must remain, so the links are removed by target and the one to event 2 stays.
    g->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 1, 'D'), (3, 2, 'D')"));
    loeschen(*g, n);
    EXPECT_FALSE(lesen(*g, n));
    EXPECT_EQ(g->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS")).toInt(), 1);
}

TEST(Referenzschicht_importiert, UnknownDatesAndNamelessPersonsReadAsStored)
{
    QTemporaryDir dir;
    // Wilhelm has a full birth date and the death "ABT 85", his wife has no NAME line and a birth
    // without a year, and Marie has a double year for her birth. The names, numbers and dates
    // checked below all come from this text.
    const char* baum = "0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Wilhelm /Krause/\n1 SEX M\n1 BIRT\n2 DATE 19 DEC 1850\n1 DEAT\n2 DATE ABT 85\n"
                       "0 @I2@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n"
                       "0 @I3@ INDI\n1 NAME Marie /Krause/\n1 SEX F\n1 BIRT\n2 DATE 1637/1638\n1 DEAT\n2 DATE 24 DEC 1901\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
    const QString pfad = testhilfe::gedcomImportieren(QByteArray(baum), dir.path(), QStringLiteral("baum"));
    // An empty path means the import failed, and then there is nothing to open.
    ASSERT_FALSE(pfad.isEmpty());
    auto kd = db::Database::open(pfad);

    // Every person in one walk, the nameless one too; a date the import could not read is none.
    std::vector<qint64> gesehen;
    // The function reads from the same database while the walk is still running, so the walk has
    // to allow other statements in between.
    Personen::listennamen_durchlaufen(*kd, [&](const Personen::Listenzeile& z) {
        gesehen.push_back(z.nummer);
        const db::Value tod = Personen::lebensdatum(*kd, z.nummer, false);
        // Compares two ways to the same date: where the single read gives Null the walk must give
        // no value, and otherwise the same number. The person's number is added to the message
        // because the check runs for each person.
        EXPECT_EQ(z.tod, tod.isNull() ? std::nullopt : std::optional<double>(tod.toDouble())) << z.nummer;
        EXPECT_EQ(QString::fromUtf8(z.listname.data(), qsizetype(z.listname.size())), Personen::lesen(*kd, z.nummer)->listname);
    });
    // Sorted because the walk's order does not matter here, only that each of the three persons
    // comes exactly once.
    std::sort(gesehen.begin(), gesehen.end());
    EXPECT_EQ(gesehen, (std::vector<qint64>{1, 2, 3}));
    // Computes the expected day number from the calendar date, so a shift that both reads shared
    // would still be noticed.
    EXPECT_EQ(Personen::lebensdatum(*kd, 3, false), db::Value(double(db::toSerial(QDateTime(QDate(1901, 12, 24), QTime(0, 0))))));

    // The nameless person is the main person of her birth, listed by her stored list name.
    const std::vector<qint64> ereignisse = Verknuepfungen::hauptereignisse(*kd, 2);
    // Her birth is stored as an event although "10 JAN" has no year, and it is the only one she
    // has.
    ASSERT_EQ(ereignisse.size(), 1u);
    // Goes back from the event to its main person, which must lead to her again even without a
    // name.
    const std::vector<Eintrag> haupt = Verknuepfungen::rollenpersonen(*kd, ereignisse.front(), QStringLiteral("d"));
    ASSERT_EQ(nummern(haupt), std::vector<qint64>{2});
    EXPECT_EQ(haupt.front().text, Personen::lesen(*kd, 2)->listname);

    // Wilhelm's birth is the event of 19 December by its list text.
    const std::vector<Ereignisse::Tageszeile> tag =
        Ereignisse::mit_listentext(*kd, QStringLiteral("-12-19"), QStringLiteral(".12.19"));
    // Exactly one event fits. Marie's death on 24 December is in the same month and must not be
    // found by the day's text.
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_EQ(Verknuepfungen::rollenpersonen(*kd, tag.front().nummer, QStringLiteral("d")).front().nummer, 1);
    // Closed before dir goes out of scope and removes the folder that holds the file.
    kd->close();
}

}  // namespace
