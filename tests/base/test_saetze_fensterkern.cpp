// The record layer's reads for the main program's core windows, on a copy of the sample: the
// type-ahead of place and note fields, the column each kind's window lists, the online windows'
// two choices of persons.
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/online.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Checks what the record layer gives the core windows: type-ahead hits for a pattern, the list
// column of each kind, and the online choices. The fixture takes the database kd from
// Beispielkopie and answers the announcement hook with an empty body, since the tests compare
// results and stored rows only. The first and last tests overwrite the rows they depend on before
// they read, so leftovers of the sample do not mix into the expected lists.
class Kernfenster : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
};

TEST_F(Kernfenster, TypeAheadFindsPlacesAndNotesByTheirNamesBeginning)
{
    kd->execute(QStringLiteral("DELETE FROM Ort"));
    kd->execute(QStringLiteral("DELETE FROM Referenz"));
    // Überlingen goes in before überall but has the higher number, so the expected order 1, 3
    // cannot come from the order of insertion.
    for (const auto& [n, name] : std::vector<std::pair<int, const char*>>{
             {3, "Überlingen"}, {1, "überall"}, {2, "Be*chen"}, {4, "Bergheim"}, {5, "O'Hara"}})
        kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (?1, ?2)"),
                    {db::Value(n), db::Value(QString::fromUtf8(name))});
    kd->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (7, 'Standesamt', ' ')"));

    struct Fall {
        Satzart art;
        const char* muster;
        std::vector<Eintrag> erwartet;
    };
    // Case is ignored beyond ASCII too, so ÜBER* finds überall. A star in brackets is a literal
    // one: Be[*]* finds Be*chen alone, while Be* finds Bergheim as well. Stand* finds nothing
    // among the places because Standesamt is a note, and a pattern for persons is expected to give
    // an empty list.
    const std::vector<Fall> faelle = {
        {Satzart::Ort, "ÜBER*", {{1, QStringLiteral("überall")}, {3, QStringLiteral("Überlingen")}}},
        {Satzart::Ort, "Be[*]*", {{2, QStringLiteral("Be*chen")}}},
        {Satzart::Ort, "Be*", {{2, QStringLiteral("Be*chen")}, {4, QStringLiteral("Bergheim")}}},
        {Satzart::Ort, "O'*", {{5, QStringLiteral("O'Hara")}}},
        {Satzart::Ort, "Stand*", {}},
        {Satzart::Notiz, "stand*", {{7, QStringLiteral("Standesamt")}}},
        {Satzart::Person, "Be*", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.muster);
        EXPECT_EQ(Satz::nach_namen(*kd, f.art, QString::fromUtf8(f.muster)), f.erwartet);
    }
}

TEST_F(Kernfenster, EveryKindListsByAColumnOfItsTable)
{
    for (Satzart art : {Satzart::Person, Satzart::Familie, Satzart::Ereignis, Satzart::Dokument, Satzart::Bild, Satzart::Name,
                        Satzart::Ort, Satzart::Notiz, Satzart::Adresse, Satzart::Stichwort, Satzart::Baum, Satzart::Galerie}) {
        const QString tabelle = Saetze::tabelle(art), spalte = Saetze::listenspalte(art);
        SCOPED_TRACE(tabelle.toStdString());
        ASSERT_FALSE(spalte.isEmpty());
        // SQLite compares column names without regard to case, so this look-up does too; a count
        // of 1 means the table has the column.
        EXPECT_EQ(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                             {db::Value(tabelle), db::Value(spalte)})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(Saetze::listenspalte(Satzart::Bild), QStringLiteral("Listentext"));
    EXPECT_EQ(Saetze::listenspalte(Satzart::Ort), QStringLiteral("Name"));
}

// Each online window chooses into its own list: the upload's choice is not the query's.
TEST_F(Kernfenster, OnlineChoicesKeepTheirTwoListsApart)
{
    namespace O = Online;
    kd->execute(QStringLiteral("UPDATE Daten SET OnlineDB = 0, OnlineabfrageDB = 0"));
    auto nicht_gewaehlt = [&](O::Wahl w) {
        std::vector<qint64> l;
        for (auto ds = kd->openDynaset(O::nicht_gewaehlt(w)); !ds->eof(); ds->moveNext())
            l.push_back(ds->field(QStringLiteral("Counter")).toInt());
        return l;
    };
    // Both choice columns were just set to 0, so this count is the starting size for either list.
    const std::size_t alle = nicht_gewaehlt(O::Wahl::Hochladen).size();
    ASSERT_GT(alle, 2u);
    EXPECT_FALSE(O::eine_gewaehlt(*kd, O::Wahl::Hochladen));
    EXPECT_FALSE(O::waehlen(*kd, O::Wahl::Hochladen, 1, true).isEmpty());
    O::waehlen(*kd, O::Wahl::Abfragen, 2, true);
    EXPECT_TRUE(O::eine_gewaehlt(*kd, O::Wahl::Hochladen));
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE OnlineDB <> 0")).toInt(), 1);
    // weg is the person chosen in this list and must be gone from its rows; da is chosen only in
    // the other list and must still be offered.
    for (const auto& [w, weg, da] : {std::tuple{O::Wahl::Hochladen, 1, 2}, std::tuple{O::Wahl::Abfragen, 2, 1}}) {
        const std::vector<qint64> l = nicht_gewaehlt(w);
        EXPECT_EQ(l.size(), alle - 1);
        EXPECT_EQ(std::count(l.begin(), l.end(), weg), 0);
        EXPECT_EQ(std::count(l.begin(), l.end(), da), 1);
        // The bare condition has to fit behind a WHERE and select as many rows as the full query.
        EXPECT_EQ(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE ") + O::nicht_gewaehlt_bedingung(w)).toInt(),
                  qint64(alle - 1));
    }
    O::waehlen(*kd, O::Wahl::Abfragen, 2, false);
    EXPECT_FALSE(O::eine_gewaehlt(*kd, O::Wahl::Abfragen));
}

}  // namespace
