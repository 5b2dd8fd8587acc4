// The row types of documents, addresses, keywords and name words on the sample database: every
// column round trips, and the columns their record windows write land as a user reads them back.
#include "base/saetze/adresse_satz.h"
#include "base/saetze/dokument_satz.h"
#include "base/saetze/name_satz.h"
#include "base/saetze/stichwort_satz.h"
#include "base/soundexmodul.h"
#include "tests/hilfen/gedcom_import.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "zeilenrundreise.h"

using namespace Saetze;
using namespace Zeilenrundreise;

namespace {

// Each of these constants bundles the layer's functions for one table with a function that changes
// a row, and rundreise drives them all the same way. The entries go by position, in the order of
// Art's members. The last two, eindeutig and unterscheiden, keep their defaults, so a copied row
// is inserted without a change of its own and no column but Counter is left out of the comparison.
// The change must leave nummer alone, because rundreise reads the row back under its old number.
const Art<Dokument> dokumente{"Dokument",
                              Dokumente::lesen,
                              Dokumente::alle,
                              Dokumente::aus_zeile,
                              Dokumente::speichern,
                              Dokumente::einfuegen,
                              [](Dokument& d) {
                                  for (QString* t : {&d.listentext, &d.dokref, &d.anmerkung, &d.dateipfad, &d.name})
                                      *t += QStringLiteral(" Neu");
                                  d.text = QStringLiteral("{\\rtf1\\ansi Geändert}");
                                  d.memo = QStringLiteral("{\\rtf1\\ansi Memo}");
                                  // Toggled columns must differ from the stored value whatever the
                                  // sample row holds: "ca" becomes "nach", and everything else
                                  // becomes "ca".
                                  d.ca = d.ca == u"ca" ? QStringLiteral("nach") : QStringLiteral("ca");
                                  d.dok_art = d.dok_art == u"D" ? QStringLiteral("H") : QStringLiteral("D");
                                  d.vorlage = d.vorlage == u"O" ? QStringLiteral("K") : QStringLiteral("O");
                                  d.datum = db::Value(d.datum.toDouble() + 1);
                                  // Switches between null and a text, so a repeated change covers
                                  // both directions: a null row is saved with the text first, and
                                  // the later new row is inserted with null again.
                                  d.datum_xx = d.datum_xx.isNull() ? db::Value(QStringLiteral("XX_12_1900")) : db::Value();
                                  // Null becomes 3 and a set kind counts up, so null, 3, 4 is the
                                  // run over two changes.
                                  d.art = d.art.isNull() ? db::Value(qint64(3)) : db::Value(d.art.toInt() + 1);
                                  for (qint64* z : {&d.oberdoc, &d.level, &d.ort, &d.bild, &d.referenz, &d.marker})
                                      *z += 1;
                                  d.markierung = d.markierung ? 0 : -1;
                                  // The fractions show up a store that cuts to whole numbers, and
                                  // the unequal steps here and in geaendert show up two swapped
                                  // columns even where both started out equal.
                                  d.erfasst += 1.5;
                                  d.geaendert += 2.25;
                              }};

// The first entry has to be the table's name, not the type's: it goes into the SQL text as it
// stands and is compared with the table name in the collected announcements.
const Art<Adresse> adressen{
    "Adressen", Adressen::lesen, Adressen::alle, Adressen::aus_zeile, Adressen::speichern, Adressen::einfuegen, [](Adresse& a) {
        for (QString* t : {&a.listenname, &a.art, &a.land})
            *t += QStringLiteral(" Neu");
        a.anschrift = QStringLiteral("{\\rtf1\\ansi Hauptstraße 1}");
        a.memo = QStringLiteral("{\\rtf1\\ansi Geändert}");
        a.markierung = a.markierung ? 0 : -1;
        a.marker = a.marker ? 0 : 1;
        a.erfasst += 1.5;
        a.geaendert += 2.25;
    }};

const Art<Stichwort> stichwoerter{"Stichwort",
                                  Stichwoerter::lesen,
                                  Stichwoerter::alle,
                                  Stichwoerter::aus_zeile,
                                  Stichwoerter::speichern,
                                  Stichwoerter::einfuegen,
                                  [](Stichwort& s) {
                                      s.name += QStringLiteral(" Neu");
                                      // A second change leaves this text as it is; the row still
                                      // differs from the stored one because name, ober and the two
                                      // times move on each time.
                                      s.text = QStringLiteral("Geändert");
                                      s.ober += 1;
                                      s.marker = s.marker ? 0 : 1;
                                      s.erfasst += 1.5;
                                      s.geaendert += 2.25;
                                  }};

const Art<Name> namen{"Namen", Namen::lesen, Namen::alle, Namen::aus_zeile, Namen::speichern, Namen::einfuegen, [](Name& n) {
                          // The sound code is changed like any other column, since speichern and
                          // einfuegen have to store it as given. Only the save from a window's
                          // columns derives it from the word.
                          for (QString* t : {&n.namen, &n.soundex})
                              *t += QStringLiteral("X");
                          // The blank belongs to the value: "N " turns into "V ", while an "N"
                          // without it would turn into "N ".
                          n.vorkommen = n.vorkommen == u"N " ? QStringLiteral("V ") : QStringLiteral("N ");
                          n.text = QStringLiteral("{\\rtf1\\ansi Geändert}");
                          for (qint64* z : {&n.obername, &n.ort, &n.referenz})
                              *z += 1;
                          n.markierung = n.markierung ? 0 : -1;
                          n.erfasst += 1.5;
                          n.geaendert += 2.25;
                      }};

}  // namespace

TEST_F(Satzzeilen, DocumentsRoundTripEveryColumn)
{
    // The fixture collects the announcements in gemeldet; rundreise compares and clears that list
    // between its steps, so it has to be the same list the fixture fills.
    rundreise(*kd, gemeldet, dokumente);
}
TEST_F(Satzzeilen, AddressesRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, adressen);
}
TEST_F(Satzzeilen, KeywordsRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, stichwoerter);
}
TEST_F(Satzzeilen, NameWordsRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, namen);
}

// What a record window hands over is written as one save of those columns: read back, the fields
// are stored, the name word's sound code follows its text without the trailing blank, a document
// without a chosen event kind keeps its stored one, and the columns a window has no field for stay.
TEST_F(Satzzeilen, TheWindowsColumnsLandAsGivenAndLeaveTheRest)
{
    const qint64 dok = Dokumente::alle(*kd).front().nummer;
    // Seeds values that differ from what is handed over below (null, 0 and an empty memo), so a
    // column written by mistake shows. The row is read only afterwards and so starts out with
    // them.
    kd->execute(QStringLiteral("UPDATE Dokument SET Art = 7, Oberdoc = 2, Memo = 'bleibt' WHERE Counter = ?1"), {db::Value(dok)});
    Dokument d = *Dokumente::lesen(*kd, dok);
    d.listentext = QStringLiteral("Taufbuch Aue ");
    d.datum = db::Value(qint64(700000));
    d.datum_xx = db::Value(QStringLiteral("__________"));
    // Null stands for no chosen kind: the stored 7 has to survive this save, while the 4 set
    // further down has to replace it.
    d.art = db::Value();
    d.oberdoc = 0;
    d.memo.clear();
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Dokument, dok, Dokumente::eingaben(d)));
    Dokument gelesen = *Dokumente::lesen(*kd, dok);
    EXPECT_EQ(gelesen.listentext, QStringLiteral("Taufbuch Aue "));
    EXPECT_EQ(gelesen.datum.toInt(), 700000);
    EXPECT_EQ(gelesen.datum_xx.text(), QStringLiteral("__________"));
    EXPECT_EQ(gelesen.art.toInt(), 7);
    EXPECT_EQ(gelesen.oberdoc, 2);
    EXPECT_EQ(gelesen.memo, QStringLiteral("bleibt"));
    d.art = db::Value(qint64(4));
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Dokument, dok, Dokumente::eingaben(d)));
    EXPECT_EQ(Dokumente::lesen(*kd, dok)->art.toInt(), 4);

    const qint64 wort = Namen::alle(*kd).front().nummer;
    Name n = *Namen::lesen(*kd, wort);
    // Kept unchanged, since n is altered before the save and the stored obername has to be
    // compared with the old one.
    const Name vorher = n;
    n.namen = QStringLiteral("Ammerbach ");
    // A code that cannot come from the word, so the check below passes only if the save works it
    // out itself.
    n.soundex = QStringLiteral("falsch");
    n.obername = vorher.obername + 5;
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Name, wort, Namen::eingaben(n)));
    const Name nachher = *Namen::lesen(*kd, wort);
    EXPECT_EQ(nachher.namen, QStringLiteral("Ammerbach "));
    EXPECT_EQ(nachher.soundex, Soundexmodul::Soundex_bilden(QStringLiteral("Ammerbach")));
    EXPECT_EQ(nachher.obername, vorher.obername);

    const qint64 adresse = Adressen::alle(*kd).front().nummer;
    Adresse a = *Adressen::lesen(*kd, adresse);
    const QString land = a.land;
    a.anschrift = QStringLiteral("Am Markt 3");
    a.land = QStringLiteral("anders");
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Adresse, adresse, Adressen::eingaben(a)));
    EXPECT_EQ(Adressen::lesen(*kd, adresse)->anschrift, QStringLiteral("Am Markt 3"));
    EXPECT_EQ(Adressen::lesen(*kd, adresse)->land, land);

    const qint64 stichwort = Stichwoerter::alle(*kd).front().nummer;
    Stichwort s = *Stichwoerter::lesen(*kd, stichwort);
    const qint64 ober = s.ober;
    s.name = QStringLiteral("Auswanderung");
    s.text = QStringLiteral("nach Amerika");
    // Moved off the stored value so that finding the old one again proves the column was not
    // written.
    s.ober += 3;
    ASSERT_TRUE(Satz::aendern(*kd, Satzart::Stichwort, stichwort, Stichwoerter::eingaben(s)));
    const Stichwort t = *Stichwoerter::lesen(*kd, stichwort);
    EXPECT_EQ(t.name, QStringLiteral("Auswanderung"));
    EXPECT_EQ(t.text, QStringLiteral("nach Amerika"));
    EXPECT_EQ(t.ober, ober);
}

// An imported tree with the shapes real trees have (a source without title, a dated source, names
// with umlauts, call-name markers and quotes, a person without a name) and rows older programs
// leave with unset columns: each row reads whole by key as from a record set, and what its window
// writes back from the row as read leaves the row as read.
TEST(ZeilenImportiert, RowsOfARealShapedTreeReadWholeAndSaveBackAsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray baum = "0 HEAD\n1 CHAR UTF-8\n"
                            "0 @I1@ INDI\n1 NAME Hans °Wilhelm° /Müller/\n1 SOUR @S1@\n"
                            "0 @I2@ INDI\n"
                            "0 @I3@ INDI\n1 NAME Zoë /O'Brien/\n1 SOUR @S2@\n"
                            "0 @S1@ SOUR\n1 TITL Kirchenbuch Lohra, Taufen\n1 DATA\n2 DATE ABT 1850\n"
                            "1 TEXT Seite 12\n1 REPO @R1@\n"
                            "0 @S2@ SOUR\n"
                            "0 @R1@ REPO\n1 NAME Pfarramt Lohra\n1 ADDR Kirchweg 1\n2 CITY Lohra\n"
                            "0 TRLR\n";
    const QString pfad = testhilfe::gedcomImportieren(baum, dir.path(), QStringLiteral("baum"));
    ASSERT_FALSE(pfad.isEmpty());
    auto kd = db::Database::open(pfad);
    // Only the number and one text are given, which leaves the other columns unset. The number 90
    // can serve four times because each row goes into a different table.
    kd->execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (90, 'Ohne Text')"));
    kd->execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname) VALUES (90, 'Ohne Adresse')"));
    kd->execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext) VALUES (90, 'Ohne Datum')"));
    kd->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (90, 'Ohne')"));

    // A failed ASSERT leaves only this lambda, so the remaining tables are still checked.
    const auto pruefen = [&kd](const char* tabelle, auto alle, auto lesen, auto aus_zeile, auto eingaben) {
        SCOPED_TRACE(tabelle);
        const auto zeilen = alle(*kd);
        ASSERT_FALSE(zeilen.empty());
        for (const auto& z : zeilen) {
            // lesen returns an optional; a row that is not found compares unequal and is reported
            // instead of being dereferenced.
            EXPECT_EQ(lesen(*kd, z.nummer), z);
            auto r = kd->openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(QLatin1String(tabelle)),
                                     {db::Value(z.nummer)});
            r->moveFirst();
            EXPECT_EQ(aus_zeile(*r), z);
            // The row's own values are written back, so the comparison after it fails if an unset
            // column reads differently once saved.
            ASSERT_TRUE(Satz::aendern(*kd, QString::fromLatin1(tabelle), z.nummer, eingaben(z)));
            EXPECT_EQ(lesen(*kd, z.nummer), z) << z.nummer;
        }
    };
    pruefen("Dokument", Dokumente::alle, Dokumente::lesen, Dokumente::aus_zeile, Dokumente::eingaben);
    pruefen("Adressen", Adressen::alle, Adressen::lesen, Adressen::aus_zeile, Adressen::eingaben);
    pruefen("Stichwort", Stichwoerter::alle, Stichwoerter::lesen, Stichwoerter::aus_zeile, Stichwoerter::eingaben);
    // A name word's sound code follows its word: an unset one is what a save from its window writes.
    for (Name n : Namen::alle(*kd))
        if (n.soundex.isEmpty())
            kd->execute(QStringLiteral("UPDATE Namen SET Soundex = ?1 WHERE Counter = ?2"),
                        {db::Value(Soundexmodul::Soundex_bilden(n.namen.trimmed())), db::Value(n.nummer)});
    // Has to come after the loop that fills the empty sound codes: otherwise the save would write
    // a code for a row read without one, and the row read back would no longer equal z.
    pruefen("Namen", Namen::alle, Namen::lesen, Namen::aus_zeile, Namen::eingaben);
    EXPECT_GE(Namen::alle(*kd).size(), 4u);
    // One of the three is the row inserted above, so the import must have brought at least two,
    // one for each source.
    EXPECT_GE(Dokumente::alle(*kd).size(), 3u);
    kd->close();
}
