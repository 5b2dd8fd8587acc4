// The record layer's look-ups for the computations above it: a person's events, spouses and
// children as the life history reads them, the list texts of the link lists and the records that
// point at a record, on a copy of the sample with rows of the test's own.
#include "base/saetze/adressen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/stichwoerter.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/verweise.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Checks the look-ups that follow links between records: events, spouses, children, descent, list
// texts, references to a record, and attached keywords and addresses. Each test writes its own
// rows under high numbers into the copied database through sql(), calls the layer and compares the
// whole result, so order and repetition count as much as content. The announcement hook stays
// empty because the layer is only read from here.
class Genealogie : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
    // The text is read as UTF-8 and the values are bound to ?1, ?2 and so on, so blanks and quotes
    // in them need no escaping.
    void sql(const char* text, const std::vector<db::Value>& werte = {}) { kd->execute(QString::fromUtf8(text), werte); }
};

TEST_F(Genealogie, EreignisseDerPersonEinmalInDerFolgeIhrerErstenVerknuepfung)
{
    sql("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, Ort) VALUES (901, 1, 10000, '', 5), "
        "(902, 5, NULL, 'XXX', 0), (903, 24, 20000, '', 0)");
    // any role counts; a second link and a link to a missing event add nothing
    sql("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (900, 903, 'D'), (900, 901, 'd'), (900, 999, 'd'), "
        "(900, 903, 'd'), (900, 902, 'A'), (899, 902, 'd')");
    const std::vector<Ereignis> e = Ereignisse::der_person(*kd, 900);
    std::vector<qint64> nummern;
    for (const Ereignis& x : e)
        nummern.push_back(x.nummer);
    // The links of 900 run 903, 901, 999, 903, 902 as written. 999 has no event and the second 903
    // is a repeat, which leaves 903, 901, 902; the link of 899 belongs to another person.
    EXPECT_EQ(nummern, (std::vector<qint64>{903, 901, 902}));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].art, 1);
    EXPECT_EQ(e[1].datum_von.toDouble(), 10000);
    EXPECT_EQ(e[1].ort, 5);
    EXPECT_TRUE(e[2].datum_von.isNull());  // an unset date stays unset, not day 0
    EXPECT_EQ(e[2].datum_von_xx, "XXX");
    EXPECT_TRUE(Ereignisse::der_person(*kd, 898).empty());
}

TEST_F(Genealogie, EhepartnerUndKinderInDerFolgeIhrerZeilen)
{
    sql("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (900, 905, 'E'), (906, 900, 'E'), (900, 907, 'F'), "
        "(900, 905, 'E')");
    // The spouse is whichever end of the row is not 900, so 906 is found although it stands as the
    // source. The repeated row gives 905 again, and the 'F' row gives nothing.
    EXPECT_EQ(Verknuepfungen::ehepartner_in_schreibfolge(*kd, 900), (std::vector<qint64>{905, 906, 905}));

    // written out of number order: equal birth dates keep the order of the rows
    sql("INSERT INTO Daten (Counter, Vater, Mutter, Geschlecht, Geburtsdatum) VALUES (912, 900, 0, ' W', 30000), "
        "(911, 0, 900, 'M', 30000), (913, 900, 0, NULL, 20000), (914, 901, 0, 'M', 10000)");
    // A child counts through either parent column. 913 has the earliest date, 20000; 912 and 911
    // share 30000, so 912 stays ahead because it was written first. 914 names another father. The
    // sex comes as stored, with the blank in ' W' kept and NULL read as an empty text.
    EXPECT_EQ(Personen::kinder_wie_gespeichert(*kd, 900),
              (std::vector<Personen::Kind>{{913, QString()}, {912, QStringLiteral(" W")}, {911, QStringLiteral("M")}}));
}

TEST_F(Genealogie, AbstammungEinerPersonUndKeineFuerEineFehlende)
{
    sql("INSERT INTO Daten (Counter, Vater, Mutter, Geschlecht, Kekuel) VALUES (920, 921, 922, 'W', 6)");
    Personen::Abstammungsleser lesen(*kd);
    for (int mal = 0; mal < 2; ++mal) {  // the prepared statement serves again after a miss
        const std::optional<Personen::Abstammung> a = lesen(920);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->geschlecht, "W");
        EXPECT_EQ(a->kekule, 6);
        EXPECT_EQ(a->vater, 921);
        EXPECT_EQ(a->mutter, 922);
        EXPECT_FALSE(lesen(923));
    }
}

TEST_F(Genealogie, ListentextJeArtDesSatzes)
{
    struct Fall {
        char art;
        const char* einfuegen;
    };
    // All ten rows carry the number 950, each in a different table, so only the letter decides
    // which text is found.
    const Fall faelle[] = {
        {'U', "INSERT INTO Dokument (Counter, Listentext) VALUES (950, ?1)"},
        {'B', "INSERT INTO Bilder (Counter, Listentext) VALUES (950, ?1)"},
        {'E', "INSERT INTO Ereignis (Counter, Listentext) VALUES (950, ?1)"},
        {'D', "INSERT INTO Daten (Counter, listname) VALUES (950, ?1)"},
        {'F', "INSERT INTO Familie (Counter, Name) VALUES (950, ?1)"},
        {'R', "INSERT INTO Referenz (Counter, Name) VALUES (950, ?1)"},
        {'O', "INSERT INTO Ort (Counter, Name) VALUES (950, ?1)"},
        {'N', "INSERT INTO Namen (Counter, Namen) VALUES (950, ?1)"},
        {'S', "INSERT INTO Stichwort (Counter, Stichwort) VALUES (950, ?1)"},
        {'A', "INSERT INTO Adressen (Counter, Listenname) VALUES (950, ?1)"},
    };
    QString buchstaben;
    for (const Verweise::Listenspalte& s : Verweise::listenspalten())
        buchstaben += s.buchstabe;
    // The order is fixed here along with the letters. A letter added to the layer fails this check
    // and needs a row in faelle as well.
    EXPECT_EQ(buchstaben, "UBEDFRONSA");

    // The letter is part of the stored text, for example " Text U ", so a read from the wrong
    // table shows up as a wrong text.
    for (const Fall& f : faelle)
        sql(f.einfuegen, {db::Value(QStringLiteral(" Text %1 ").arg(QChar::fromLatin1(f.art)))});
    Verweise::Listentextleser lesen(*kd);
    // One reader serves both passes, so each letter is asked again after a miss and after look-ups
    // in the other tables.
    for (int mal = 0; mal < 2; ++mal)
        for (const Fall& f : faelle) {
            const QChar art = QChar::fromLatin1(f.art);
            const QString text = QStringLiteral(" Text %1 ").arg(art);  // as stored, blanks kept
            EXPECT_EQ(lesen(art, 950), text) << f.art;
            EXPECT_EQ(Verweise::listentext(*kd, art, 950), text) << f.art;
            EXPECT_EQ(lesen(art, 951), std::nullopt) << f.art;
        }
    sql("INSERT INTO Ort (Counter, Name) VALUES (952, NULL)");
    EXPECT_EQ(Verweise::listentext(*kd, u'O', 952), QString());  // unset: an empty text
    // An unknown letter gives no value, just as a missing row does, whereas the place with a NULL
    // name above gives a value that is empty. Callers can tell the two cases apart.
    EXPECT_EQ(Verweise::listentext(*kd, u'Z', 950), std::nullopt);
    EXPECT_EQ(lesen(u'o', 950), std::nullopt);  // the letter is compared exactly
}

TEST_F(Genealogie, VerweiseAufEinenSatzNachTabelleUndZeile)
{
    sql("INSERT INTO Ort (Counter, Name, Oberort, Bild) VALUES (960, 'Ziel', 0, 0), (963, 'Unterort', 960, 0), "
        "(964, 'Mit Bild', 0, 960)");
    sql("INSERT INTO Bilder (Counter, Listentext, Ort) VALUES (965, 'Bild', 960)");
    sql("INSERT INTO Familie (Counter, Name, Ort) VALUES (966, 'Familie', 960)");
    // 968 is written before 967 and is expected first, so within one table the references do not
    // come by ascending number.
    sql("INSERT INTO Ereignis (Counter, Listentext, Ort) VALUES (968, 'Zweites', 960), (967, 'Erstes', 960)");
    sql("INSERT INTO Dokument (Counter, Listentext, Ort) VALUES (969, 'Dokument', 960)");
    sql("INSERT INTO Daten (Counter, listname, Ort) VALUES (970, 'Person', 960)");
    using V = Verweise::Verweis;
    // The sequence of the tables is checked too: persons come first here, although the list of
    // column letters starts with 'U'.
    EXPECT_EQ(Verweise::verweise(*kd, QStringLiteral("Ort"), 960), (std::vector<V>{{u'D', 970, "Person"},
                                                                                   {u'U', 969, "Dokument"},
                                                                                   {u'E', 968, "Zweites"},
                                                                                   {u'E', 967, "Erstes"},
                                                                                   {u'F', 966, "Familie"},
                                                                                   {u'B', 965, "Bild"}}));
    // columns only some tables have
    EXPECT_EQ(Verweise::verweise(*kd, QStringLiteral("Oberort"), 960), (std::vector<V>{{u'O', 963, "Unterort"}}));
    EXPECT_EQ(Verweise::verweise(*kd, QStringLiteral("Bild"), 960), (std::vector<V>{{u'O', 964, "Mit Bild"}}));
    // A column name cannot be bound as a parameter in SQL, so it has to be a plain identifier. An
    // added condition, an empty text, a leading digit and a trailing semicolon must each end in
    // the error for an object that is not found.
    for (const char* falsch : {"Ort = 1 OR 1", "", "1Ort", "Ort;"}) {
        try {
            Verweise::verweise(*kd, QString::fromLatin1(falsch), 960);
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << falsch;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number, db::ErrObjectNotFound) << falsch;
        }
    }
}

TEST_F(Genealogie, StichwoerterUndAdressenEinesSatzesInDerFolgeIhrerZuordnung)
{
    sql("INSERT INTO Stichwort (Counter, Stichwort) VALUES (980, 'Soldat'), (981, NULL)");
    sql("INSERT INTO Adressen (Counter, Listenname) VALUES (982, 'Archiv')");
    // the same keyword twice, a missing keyword, another record's and another kind's attachment
    sql("INSERT INTO Stichwort_DS (Quelle, Ziel, Ursprung) VALUES (900, 981, 'D'), (900, 980, 'D'), (900, 999, 'D'), "
        "(900, 980, 'D'), (901, 980, 'D'), (900, 980, 'E')");
    sql("INSERT INTO Adressen_DS (Quelle, Ziel, Ursprung) VALUES (900, 982, 'D'), (900, 983, 'D')");
    using Z = Eintrag;
    // The links for 'D' run 981, 980, 999, 980. 999 has no keyword and drops out, 981 stays with
    // an empty text for its NULL, and the repeated 980 is kept, unlike a repeated event of a
    // person.
    EXPECT_EQ(Stichwoerter::zugeordnete(*kd, 900, QStringLiteral("D")),
              (std::vector<Z>{{981, QString()}, {980, "Soldat"}, {980, "Soldat"}}));
    EXPECT_EQ(Stichwoerter::zugeordnete(*kd, 900, QStringLiteral("E")), (std::vector<Z>{{980, "Soldat"}}));
    // The second link points at 983, which has no address row, so only 982 is left.
    EXPECT_EQ(Adressen::zugeordnete(*kd, 900, QStringLiteral("D")), (std::vector<Z>{{982, "Archiv"}}));
    EXPECT_TRUE(Adressen::zugeordnete(*kd, 900, QStringLiteral("E")).empty());
}

}  // namespace
