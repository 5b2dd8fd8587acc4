// The record layer's functions for the main program's frame and the report programs, on a copy of
// the sample: the ancestor-table writes announce once after commit, and the look-ups read what
// their callers showed before.
#include "schreibweg.h"
#include "base/saetze/austausch.h"
#include "base/saetze/satz.h"
#include "base/saetze/familien.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Checks the layer's functions for the program frame and the reports, both what they return and
// what they announce. The hook from Beispielkopie appends each announcement to gemeldet, so a test
// can compare kind, number, change and order, and can see that nothing arrives before a commit or
// after a failure. The write tests clear that list or expect it to be empty before the step they
// measure. The other tests change a few rows of the copy and compare look-ups with the numbers
// that follow, sorting first where the order is not part of the check.
class Rahmen : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart t, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(t, n, a); }

    using Meldung = std::tuple<Satzart, qint64, Satzaenderung>;
    std::vector<Meldung> gemeldet;

    qint64 zahl(const QString& sql) { return kd->scalar(sql).toInt(); }
    // Leaves exactly the given persons chosen by clearing every mark first. It writes -1, but
    // readers must accept other marks than 0 as well, as the numbering test shows with a 1.
    void waehlen(const std::vector<qint64>& personen)
    {
        kd->execute(QStringLiteral("UPDATE Daten SET Markierung = 0"));
        for (qint64 p : personen)
            kd->execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Counter = ?1"), {db::Value(p)});
    }
};

}  // namespace

TEST_F(Rahmen, AncestorTableWritesAnnounceOnceAfterCommit)
{
    // One case per table: the write, a query for the value it changes, and the single announcement
    // expected after the commit.
    struct Fall {
        const char* was;
        std::function<bool()> schreiben;
        const char* stand;
        Meldung meldung;
    } const faelle[] = {
        {"family",
         [&] { return Familien::ahnentafel_setzen(*kd, 12, 7); },
         "SELECT Ahnentafel FROM Familie WHERE Counter = 12",
         {Satzart::Familie, 12, Satzaenderung::Gespeichert}},
        {"person",
         [&] { return Personen::ahnentafel_setzen(*kd, 27, 7); },
         "SELECT Ahnentafel FROM Daten WHERE Counter = 27",
         {Satzart::Person, 27, Satzaenderung::Gespeichert}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString sql = QString::fromLatin1(f.stand);
        const qint64 vorher = zahl(sql);
        // If the stored value were already 7, a write that did nothing would pass the checks
        // below.
        ASSERT_NE(vorher, 7);
        gemeldet.clear();
        schreibweg::am_pruefpunkt_scheitern(*kd, f.schreiben);
        {
            db::Transaction t(*kd);
            // The write reports success inside the caller's transaction, although its effect still
            // depends on the caller's commit.
            EXPECT_TRUE(f.schreiben());
        }  // rolled back
        // Neither the call through the helper nor the transaction left without a commit may leave
        // an announcement or a changed value behind.
        EXPECT_TRUE(gemeldet.empty());
        EXPECT_EQ(zahl(sql), vorher);
        {
            db::Transaction t(*kd);
            EXPECT_TRUE(f.schreiben());
            // The announcement has to wait for the outer commit; a listener told earlier would
            // hear of a change that can still be rolled back.
            EXPECT_TRUE(gemeldet.empty());
            t.commit();
        }
        EXPECT_EQ(gemeldet, std::vector<Meldung>{f.meldung});
        EXPECT_EQ(zahl(sql), 7);
    }
    gemeldet.clear();
    // No record has the number 9999, so the writes return false and stay silent.
    EXPECT_FALSE(Familien::ahnentafel_setzen(*kd, 9999, 7));
    EXPECT_FALSE(Personen::ahnentafel_setzen(*kd, 9999, 7));
    EXPECT_TRUE(gemeldet.empty());
}

// The toolbar's start persons: one row per family whose start person exists, the start family's
// marked; a family's unset start person is none.
TEST_F(Rahmen, StartPersonsOfTheFamilies)
{
    EXPECT_EQ(Familien::startperson(*kd, 12), 27);
    EXPECT_EQ(Familien::startperson(*kd, 9999), std::nullopt);
    kd->execute(QStringLiteral("UPDATE Familie SET Tafel_eins = NULL WHERE Counter = 1"));
    // An unset column and a missing family both give no value, so a caller cannot tell them apart
    // from this result.
    EXPECT_EQ(Familien::startperson(*kd, 1), std::nullopt);
    kd->execute(QStringLiteral("UPDATE Familie SET Tafel_eins = 9999 WHERE Counter = 2"));  // gone
    kd->execute(QStringLiteral("UPDATE Familie SET Tafel_eins = 27 WHERE Counter = 3"));    // twice
    kd->execute(QStringLiteral("UPDATE Familie SET Tafel_eins = 0 WHERE Counter = 4"));
    std::vector<qint64> personen;
    std::vector<qint64> start;
    for (const Familien::Startperson& s : Familien::startpersonen(*kd)) {
        personen.push_back(s.person);
        if (s.startfamilie)
            start.push_back(s.person);
        EXPECT_EQ(s.listname, Personen::listname(*kd, s.person).value_or(QStringLiteral("?")));
    }
    // Sorted because only the set of start persons is checked here, not their order.
    std::sort(personen.begin(), personen.end());
    // Families 1, 2 and 4 drop out through NULL, a person that does not exist and 0. Person 27
    // stands here twice, as the start of family 12 and now of family 3 as well.
    EXPECT_EQ(personen, (std::vector<qint64>{8, 11, 13, 18, 20, 22, 27, 27, 29}));
    // Only one of the two rows for 27 is marked: the mark belongs to the family, not to the
    // person.
    EXPECT_EQ(start, std::vector<qint64>{27});
}

// The anniversary search, the online upload's relatives and events, the place picker and the
// autocompletion.
TEST_F(Rahmen, FrameLookUps)
{
    // One matching pattern is enough. The first one, a 31st of February, matches nobody, so the
    // hit comes from the second.
    EXPECT_TRUE(Personen::listname_passt(*kd, {QStringLiteral("*31-02-*"), QStringLiteral("*12-03-1762*")}));
    EXPECT_FALSE(Personen::listname_passt(*kd, {QStringLiteral("*31-02-*")}));
    // An empty list of patterns matches nothing rather than everything.
    EXPECT_FALSE(Personen::listname_passt(*kd, {}));
    EXPECT_TRUE(Ereignisse::listentext_passt(*kd, {QStringLiteral("*1855-04-11*")}));
    EXPECT_FALSE(Ereignisse::listentext_passt(*kd, {QStringLiteral("*1855-04-12*"), QStringLiteral("*-02-31*")}));

    // Children's identifiers by number.
    std::vector<QString> kennungen;
    for (qint64 k : {8, 9, 11, 34})
        kennungen.push_back(Personen::lesen(*kd, k)->guid);
    EXPECT_EQ(Personen::kinderkennungen(*kd, 5), kennungen);
    EXPECT_TRUE(Personen::kinderkennungen(*kd, 9999).empty());

    // Every person role in link order, whatever its letter's case; other roles left out.
    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (900, 44, 'D'), (900, 5, 'd'), "
                               "(900, 94, '1')"));
    const auto e = Verknuepfungen::personenereignisse(*kd, 900);
    // The link with role '1' is left out, while 'D' and 'd' both count.
    ASSERT_EQ(e.size(), 2u);
    // Event 44 was linked before event 5, so the death comes ahead of the birth: the order is that
    // of the links, not of the dates.
    EXPECT_EQ(e[0].art, 5);  // death
    EXPECT_EQ(e[0].datum_von.toInt(), -16334);
    EXPECT_EQ(e[0].ort, 3);
    EXPECT_EQ(e[1].art, 1);  // birth

    // A spouse per distinct row, either way round.
    kd->execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('E', 900, 1), ('E', 2, 900), ('E', 900, 1), "
                               "('F', 900, 3)"));
    // The doubled row 900 to 1 counts once, 2 is found from the other end, and the 'F' row is no
    // spouse. Verknuepfungen::ehepartner_in_schreibfolge, by contrast, keeps repeated rows.
    auto partner = Verknuepfungen::ehepartner_je_zeile(*kd, 900);
    std::sort(partner.begin(), partner.end());
    EXPECT_EQ(partner, (std::vector<qint64>{1, 2}));

    // Places by the beginning of their name, by number.
    kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (90, 'Lohra '), (91, 'lohrbach')"));
    // Case is ignored, so lohrbach matches Lohr*, and the blank at the end of the stored name of
    // 90 is kept in the result.
    EXPECT_EQ(
        Orte::nach_anfang(*kd, QStringLiteral("Lohr*")),
        (std::vector<Eintrag>{{3, QStringLiteral("Lohra")}, {90, QStringLiteral("Lohra ")}, {91, QStringLiteral("lohrbach")}}));

    EXPECT_EQ(Bilder::anzahl(*kd), zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder")));
}

// The numbering walks of the descendant list read the chosen persons only.
TEST_F(Rahmen, ChosenPersonsForTheNumbering)
{
    waehlen({5, 8, 11, 13, 1});
    // The walk is made before person 9 is marked further down and must still report 9 afterwards,
    // so it may not keep the marks it found at the start.
    Personen::Wahlwalk w(*kd);
    EXPECT_EQ(w.kinder(5), (std::vector<qint64>{8, 11}));  // 9 and 34 are not chosen
    EXPECT_EQ(w.kinder(8), std::vector<qint64>{13});
    EXPECT_TRUE(w.kinder(13).empty());
    // Parents are given whether chosen or not: 2 is returned here although its mark is 0.
    EXPECT_EQ(w.eltern(5), (std::pair<qint64, qint64>{1, 2}));
    EXPECT_EQ(w.eltern(9999), std::nullopt);
    EXPECT_TRUE(w.gewaehlt(1));
    EXPECT_FALSE(w.gewaehlt(2));
    EXPECT_FALSE(w.gewaehlt(9999));
    // A mark of 1 written by another program counts as chosen too.
    kd->execute(QStringLiteral("UPDATE Daten SET Markierung = 1 WHERE Counter = 9"));
    // 34 is still left out, as its mark was not touched.
    EXPECT_EQ(w.kinder(5), (std::vector<qint64>{8, 9, 11}));

    // By birth date, an unknown one first, as stored.
    kd->execute(QStringLiteral("UPDATE Daten SET geburtsdatum = NULL WHERE Counter = 13"));
    std::vector<qint64> folge;
    for (const Personen::Geburtszeile& g : Personen::gewaehlte_nach_geburt(*kd)) {
        folge.push_back(g.nummer);
        // The unknown date is handed on as Null and not replaced by a number, so callers must test
        // for it before they calculate.
        EXPECT_EQ(g.geburtsdatum.isNull(), g.nummer == 13);
    }
    EXPECT_EQ(folge, (std::vector<qint64>{13, 1, 5, 8, 9, 11}));

    // Only the surname column changes; the list name keeps its old text, so the two orders below
    // must differ.
    kd->execute(QStringLiteral("UPDATE Daten SET nnamen = 'Zander' WHERE Counter = 1"));
    std::vector<qint64> nachNamen, nachListe;
    // With true the rows are ordered by the name columns, with false by the list name, and in the
    // second case ordnung holds that same list name.
    for (const Personen::Namenszeile& n : Personen::gewaehlte_nach_namen(*kd, true))
        nachNamen.push_back(n.nummer);
    for (const Personen::Namenszeile& n : Personen::gewaehlte_nach_namen(*kd, false)) {
        nachListe.push_back(n.nummer);
        EXPECT_EQ(n.ordnung, n.listname);
    }
    // Zander puts person 1 last by surname, while person 9 stays last by the unchanged list name.
    EXPECT_EQ(nachNamen.back(), 1);
    EXPECT_EQ(nachListe.size(), 6u);
    EXPECT_EQ(nachListe.back(), 9);  // Sauter
}

// The exchange's copy announces every record it created in the target once it has committed,
// and nothing when it fails.
TEST_F(Rahmen, ExchangeCopyAnnouncesItsNewRecordsAfterCommit)
{
    const QString ziel = dir.filePath(QStringLiteral("Ziel.KD"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD"), ziel));
    // QFile::copy carries the permissions over, so a read-only sample would give a target that
    // cannot be written.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
    auto z = db::Database::open(ziel);
    // Marker selects what is copied. Clearing it in these tables first leaves the two persons and
    // the place marked below as the only records chosen.
    for (const char* t : {"Daten", "Ereignis", "Ort", "Referenz", "Dokument", "Bilder", "Adressen"})
        kd->execute(QStringLiteral("UPDATE %1 SET Marker = 0").arg(QLatin1String(t)));
    kd->execute(QStringLiteral("UPDATE Daten SET Marker = 1 WHERE Counter IN (1, 2)"));
    kd->execute(QStringLiteral("UPDATE Ort SET Marker = 1 WHERE Counter = 3"));
    const qint64 personen = z->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    Austausch::Kopieroptionen o;
    o.umfang[Austausch::Personen] = o.umfang[Austausch::Orte] = true;
    // Makes the copy fail partway, at the block named "quellen", to show that work already done in
    // the target is undone.
    o.pruefpunkt = [](const char* block) {
        if (QLatin1String(block) == QLatin1String("quellen"))
            throw db::Error{db::ErrGeneral, QStringLiteral("Pruefpunkt")};
    };
    EXPECT_THROW(Austausch::uebertragen(*kd, *z, o), db::Error);
    EXPECT_TRUE(gemeldet.empty());
    // The number of persons is as before the attempt, so the failed copy left no person behind.
    EXPECT_EQ(z->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt(), personen);

    // The second run uses the same two databases, so the failed one must leave both fit for
    // another transaction.
    o.pruefpunkt = {};
    const Austausch::Zeilen zeilen = Austausch::uebertragen(*kd, *z, o);
    EXPECT_EQ(zeilen.at(QStringLiteral("Daten")), 2);
    EXPECT_EQ(zeilen.at(QStringLiteral("Ort")), 1);
    std::vector<Satzart> arten;
    for (const Meldung& m : gemeldet) {
        EXPECT_EQ(std::get<2>(m), Satzaenderung::Angelegt);
        arten.push_back(std::get<0>(m));
        const QString t = tabelle(std::get<0>(m));
        // The announced number is looked up in the target: a copied record is announced by the
        // number it has there, not by its number in the source.
        EXPECT_EQ(
            z->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Counter = ?1").arg(t), {db::Value(std::get<1>(m))}).toInt(),
            1)
            << qPrintable(t);
    }
    // The place, the two persons (copies of 1 and 2), then the name words the target lacked.
    ASSERT_GE(arten.size(), 3u);
    EXPECT_EQ(arten[0], Satzart::Ort);
    EXPECT_EQ(arten[1], Satzart::Person);
    EXPECT_EQ(arten[2], Satzart::Person);
    // The index does double duty: entries 1 and 2 of gemeldet are the copies of persons 1 and 2,
    // because the place takes entry 0. Another announcement ahead of them would break this
    // pairing.
    for (int i : {1, 2})
        EXPECT_EQ(Personen::listname(*z, std::get<1>(gemeldet[size_t(i)])), Personen::listname(*kd, i));
    // The result may hold no entry for Namen, so its presence is checked before at() is called.
    const qint64 namen = zeilen.count(QStringLiteral("Namen")) ? zeilen.at(QStringLiteral("Namen")) : 0;
    EXPECT_EQ(std::count(arten.begin(), arten.end(), Satzart::Name), namen);
    // One place and two persons make 3; with the name words added, no other announcement may be
    // present.
    EXPECT_EQ(gemeldet.size(), size_t(3 + namen));
}

// A list report's record list: the pattern (quotes literal, "*" every row), the change-date range
// with its open ends, the order by the list column.
TEST_F(Rahmen, ListReportQuery)
{
    kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, geaendert) VALUES (90, 'L''Aquila', 10.5), (91, 'Lyon', 12), "
                               "(92, 'Lille', 11.9)"));
    // The statement and its bound values belong together in the query object, so both are passed
    // on; the numbers come back in the order of the query.
    const auto orte = [&](const Satz::Listenabfrage& a) {
        std::vector<qint64> l;
        auto ds = kd->openDynaset(a.sql, a.werte);
        for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
            l.push_back(ds->field(QStringLiteral("Counter")).toInt());
        return l;
    };
    // Built in three steps: the pattern, then the date range, then the order, which has to come
    // last because ORDER BY follows the conditions in SQL.
    Satz::Listenabfrage a = Satz::zeilen_nach_muster(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("L*"));
    // The lower end is included and the upper one is not: 10.5 and 11.9 lie within 10 to 12, while
    // the 12 of Lyon does not.
    Satz::geaendert_bereich(a, 10, 12);
    Satz::ordnen(a, QStringLiteral("Name"));
    EXPECT_EQ(orte(a), (std::vector<qint64>{90, 92}));  // Lyon changed on the day after
    // The quote is an ordinary character of the pattern, and two open ends leave the change date
    // without a limit, so only L'Aquila remains.
    a = Satz::zeilen_nach_muster(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("L'*"));
    Satz::geaendert_bereich(a, std::nullopt, std::nullopt);
    Satz::ordnen(a, QStringLiteral("Name"));
    EXPECT_EQ(orte(a), std::vector<qint64>{90});
    a = Satz::zeilen_nach_muster(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("*"));
    // L'Aquila, changed at 10.5, now falls below the lower end, while Lyon at 12 is let in.
    Satz::geaendert_bereich(a, 11, 46000);  // the sample's own places changed later
    Satz::ordnen(a, QStringLiteral("Name"));
    EXPECT_EQ(orte(a), (std::vector<qint64>{92, 91}));
    EXPECT_EQ(orte(Satz::alle_zeilen(QStringLiteral("Ort"), QStringLiteral("Name"))).size(),
              size_t(zahl(QStringLiteral("SELECT COUNT(*) FROM Ort"))));
    EXPECT_TRUE(Satz::zeile_vorhanden(*kd, QStringLiteral("Ort"), 91));
    EXPECT_FALSE(Satz::zeile_vorhanden(*kd, QStringLiteral("Ort"), 93));
}

// Every kind's list column is a column of its table, the one its record window lists by.
TEST_F(Rahmen, ListColumnOfEveryKind)
{
    const std::pair<Satzart, const char*> faelle[] = {{Satzart::Person, "Listname"},
                                                      {Satzart::Familie, "Name"},
                                                      {Satzart::Ereignis, "Listentext"},
                                                      {Satzart::Dokument, "Listentext"},
                                                      {Satzart::Bild, "Listentext"},
                                                      {Satzart::Name, "Namen"},
                                                      {Satzart::Ort, "Name"},
                                                      {Satzart::Notiz, "Name"},
                                                      {Satzart::Adresse, "Listenname"},
                                                      {Satzart::Stichwort, "Stichwort"},
                                                      {Satzart::Baum, "Name"},
                                                      {Satzart::Galerie, "Name"}};
    for (const auto& [art, spalte] : faelle) {
        SCOPED_TRACE(spalte);
        // This comparison is exact in upper and lower case, so a different spelling of the column
        // fails even though SQL would accept it.
        EXPECT_EQ(listenspalte(art), QLatin1String(spalte));
        // Asks the database itself for the column, so the expected names above cannot drift away
        // from the schema.
        EXPECT_TRUE(kd->field(tabelle(art), listenspalte(art)));
    }
}
