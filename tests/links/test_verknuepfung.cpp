/*
 * Tests how records are linked and how those links are listed from either end. A record is named
 * by a key made of its kind letter and number, such as "D1", because numbers repeat between kinds.
 * The Links fixture fills a small database, its helpers add rows to the link tables, and the
 * loaders turn these rows into entries of key, text and icon number that the adapters show in
 * widgets. The loaders differ in how they treat duplicates, missing targets and long texts, so
 * each has its own expected list. The last test checks the loaders against each other on a copy of
 * the sample database.
 */
#include "fixture.h"

#include "genealogy/ereignistext.h"
#include "genealogy/geburtsjahr.h"
#include "genealogy/lebenslauf.h"
#include "genealogy/verknuepfung.h"
#include "main/core/anzeige.h"
#include "tests/hilfen/gedcom_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <QListWidget>
#include <QTreeWidget>

using namespace ZIVIR1;

namespace {

TEST(Linkmodell, KindsRolesAndNameKinds)
{
    // The position of a letter fixes its icon, counted from 1: U is 1, D is 4, O is 7. The last
    // number in the expected entries further down is this icon, so reordering the kinds changes
    // those lists as well.
    const QString buchstaben = QStringLiteral("UBEDFRONSA");
    ASSERT_EQ(Satzarten().size(), 10u);
    for (int i = 0; i < buchstaben.size(); ++i) {
        const Satzart* a = Satzart_finden(buchstaben.mid(i, 1));
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->icon, i + 1);
    }
    EXPECT_EQ(Satzart_finden("D")->tabelle, "Daten");
    EXPECT_EQ(Satzart_finden("A")->listenfeld, "Listenname");
    // The lookup takes exactly one letter and respects case, so "d", a role, is not mistaken for
    // the kind "D".
    for (const char* kein : {"d", "e", "X", "", "DD"})
        EXPECT_EQ(Satzart_finden(kein), nullptr) << kein;

    EXPECT_TRUE(ist_Hauptperson("d"));
    EXPECT_FALSE(ist_Hauptperson("D"));
    EXPECT_FALSE(ist_Hauptperson("P"));
    struct R {
        QString rolle;
        int nummer;
    };
    // Roles and numbers must convert both ways. The main person "d" is -1 and "D" is 0, so neither
    // value can serve as a sign for "not found"; an unknown number gives an empty role instead.
    for (const R& r : std::vector<R>{{"d", -1}, {"D", 0}, {"A", 1865}, {"P", 1880}}) {
        EXPECT_EQ(Rollennummer(r.rolle), r.nummer) << r.rolle.toStdString();
        EXPECT_EQ(Rolle_aus_Nummer(r.nummer), r.rolle) << r.nummer;
    }
    EXPECT_EQ(Rolle_aus_Nummer(1800), "");

    QString namen;
    // Joining the letters checks the order of the name kinds together with their number.
    for (const Namensart& n : Namensarten())
        namen += n.buchstabe;
    EXPECT_EQ(namen, "VNTDKPRSG");
    EXPECT_EQ(Namensart_finden(u'G')->text, 6318);
    EXPECT_FALSE(Namensart_finden(u'D')->in_listen);
    EXPECT_EQ(Namensart_finden(u'X'), nullptr);
}

// The records use numbers that occur in several kinds or would be easy to confuse, so a loader
// that drops the kind letter finds the wrong record or one too many.
class Links : public kdtest::Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        person(1, "Karl", "Müller", "M");
        person(2, "Anna", "Schmidt", "W");
        setze("Daten", 1, "ort", db::Value(7));
        setze("Daten", 2, "bild", db::Value(3));
        ort(7, "  Berlin  ");
        ort(8, "Spandau", 3);
        setze("Ort", 8, "Oberort", db::Value(7));
        ereignis(10, 1, kdtest::unbekannt, Maske_unbekannt, 7);
        setze("Ereignis", 10, "Listentext", db::Value(" 1850       Geburt"));
        // Two leading blanks and 250 letters show where a text is cut and whether it is trimmed.
        // Quellenliste_laden takes 200 characters and then trims, leaving 198 letters. The other
        // lists that show this record take 75 and keep the blanks, leaving 73 letters.
        db->execute("INSERT INTO Dokument (Counter, Listentext, Ort, Bild) VALUES (5, ?1, 7, 0)",
                    {db::Value(QStringLiteral("  ") + QString(250, u'a'))});
        db->execute("INSERT INTO Familie (Counter, Name, Ort, Bild) VALUES (6, 'Familie Müller', 7, 3)");
        db->execute("INSERT INTO Bilder (Counter, Listentext, Ort) VALUES (3, 'Porträt', 7)");
        db->execute("INSERT INTO Referenz (Counter, Name) VALUES (4, 'Kirchenbuch')");
        db->execute("INSERT INTO Stichwort (Counter, Stichwort) VALUES (20, 'Auswanderer'), (21, 'Soldat')");
        db->execute("INSERT INTO Adressen (Counter, Listenname) VALUES (30, 'Archiv'), (31, 'Pfarramt')");
        db->execute("INSERT INTO Namen (Counter, Namen) VALUES (40, 'Karl')");
    }
    // Adds a link from record q of kind aq to record z of kind az. Nothing is checked, which lets
    // the tests create links to missing records or with an unknown kind.
    void quelle(qint64 q, const char* aq, qint64 z, const char* az)
    {
        db->execute("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, ?2, ?3, ?4)",
                    {db::Value(q), db::Value(aq), db::Value(z), db::Value(az)});
    }
    void zuordnen(const char* tabelle, qint64 q, const char* u, qint64 z)
    {
        // A table name cannot be bound as a parameter, so it is put into the statement text, while
        // the values are bound.
        db->execute(QStringLiteral("INSERT INTO %1 (Quelle, Ursprung, Ziel) VALUES (?1, ?2, ?3)").arg(tabelle),
                    {db::Value(q), db::Value(u), db::Value(z)});
    }
};

using V = Verknuepfungseintrag;

TEST_F(Links, TypedLinksFromARecord)
{
    quelle(1, "D", 5, "U");
    quelle(1, "D", 5, "U");   // twice to the same target: one item
    quelle(1, "D", 99, "D");  // a person that is gone: no item
    quelle(1, "D", 77, "O");  // a place that is gone: an item without text
    quelle(1, "D", 7, "O");
    quelle(1, "D", 4, "R");
    quelle(1, "D", 2, "x");  // no such kind
    quelle(1, "E", 3, "B");  // the link of another record kind with the same number
    // The list is not in insertion order: U5 went in first and comes out last. The link of event 1
    // is absent although it has the same number as the person.
    const std::vector<V> erwartet{{"O77", "", 7}, {"O7", "Berlin", 7}, {"R4", "Kirchenbuch", 6}, {"U5", QString(198, u'a'), 1}};
    EXPECT_EQ(Quellenliste_laden(*db, 1, "D"), erwartet);
    EXPECT_EQ(Quellenliste_laden(*db, 1, "E"), (std::vector<V>{{"B3", "Porträt", 2}}));
    EXPECT_TRUE(Quellenliste_laden(*db, 2, "D").empty());
}

TEST(Linkmodell, KeyIsTheKindLetterThenTheNumberAndReadsBack)
{
    EXPECT_EQ(Verknuepfungsschluessel(u'U', 6), "U6");
    // The number is larger than 32 bits can hold.
    EXPECT_EQ(Verknuepfungsschluessel(u'O', 1234567890123), "O1234567890123");
    struct Fall {
        const char* schluessel;
        qint64 satz;  // 0 = not a key
        // A key is one letter followed by digits alone. A sign, a trailing blank, a second letter
        // or a number too large for 64 bits makes the whole text unreadable, with no partial
        // result.
        const char* art;
    } const faelle[] = {
        {"U6", 6, "U"}, {"D10", 10, "D"}, {"T3", 3, "T"}, {"A1234567890123", 1234567890123, "A"},
        {"6U", 0, ""},  {"16", 0, ""},    {"U", 0, ""},   {"", 0, ""},
        {"UU6", 0, ""}, {"U-6", 0, ""},   {"U6 ", 0, ""}, {"U99999999999999999999", 0, ""},
    };
    for (const Fall& f : faelle) {
        const std::optional<Verknuepfungsziel> z = Schluessel_lesen(QString::fromLatin1(f.schluessel));
        if (f.satz == 0) {
            EXPECT_FALSE(z.has_value()) << f.schluessel;
            continue;
        }
        ASSERT_TRUE(z.has_value()) << f.schluessel;
        EXPECT_EQ(z->satz, f.satz) << f.schluessel;
        EXPECT_EQ(z->art, QString::fromLatin1(f.art)) << f.schluessel;
    }
}

TEST_F(Links, LinkDialogListKeepsNotesAndPlacesThatAreGone)
{
    quelle(1, "D", 4, "R");
    quelle(1, "D", 5, "U");
    quelle(1, "D", 44, "R");  // a note that is gone: kept, without text
    quelle(1, "D", 77, "O");  // a place that is gone: kept, without text
    quelle(1, "D", 99, "D");  // a person that is gone: no item
    // Unlike Quellenliste_laden, this loader keeps insertion order and cuts the document text at
    // 75 characters without trimming it. Missing notes and places stay in the list with empty
    // text, while a missing person drops out.
    const std::vector<V> erwartet{
        {"R4", "Kirchenbuch", 6}, {"U5", QStringLiteral("  ") + QString(73, u'a'), 1}, {"R44", "", 6}, {"O77", "", 7}};
    EXPECT_EQ(Quellen_bearbeiten_laden(*db, 1, "D"), erwartet);
}

TEST_F(Links, TypedLinksToARecord)
{
    quelle(10, "E", 7, "O");
    quelle(1, "D", 7, "O");
    quelle(50, "F", 7, "O");  // a family that is gone
    quelle(5, "U", 7, "O");
    quelle(1, "D", 7, "O");
    quelle(1, "D", 7, "R");  // a link to the note 7, not to the place
    // Insertion order, with D1 once despite its two rows. The missing family 50 gives no entry,
    // because a source that does not exist is left out whatever its kind.
    const std::vector<V> erwartet{
        {"E10", " 1850       Geburt", 3}, {"D1", "Müller, Karl", 4}, {"U5", "  " + QString(73, u'a'), 1}};
    EXPECT_EQ(Verweisliste_laden(*db, 7, "O"), erwartet);
}

TEST_F(Links, RecordsThatPointToARecord)
{
    // These links are plain columns of the records, not rows of Quellen_DS. The entries come
    // grouped by kind, here D, U, E, F, B.
    const std::vector<V> auf_ort{{"D1", "Müller, Karl", 4},
                                 {"U5", "  " + QString(73, u'a'), 1},
                                 {"E10", " 1850       Geburt", 3},
                                 {"F6", "Familie Müller", 5},
                                 {"B3", "Porträt", 2}};
    EXPECT_EQ(Topverweise_laden(*db, "Ort = 7"), auf_ort);  // no place, not even Spandau's parent link
    // The blanks around the equals sign do not matter.
    EXPECT_EQ(Topverweise_laden(*db, "Ort =7"), auf_ort);
    const std::vector<V> auf_bild{{"D2", "Schmidt, Anna", 4}, {"F6", "Familie Müller", 5}, {"O8", "Spandau", 7}};
    EXPECT_EQ(Topverweise_laden(*db, "Bild", 3), auf_bild);  // not the picture itself
    EXPECT_EQ(Topverweise_laden(*db, "Oberort = 7"), (std::vector<V>{{"O8", "Spandau", 7}}));
    EXPECT_TRUE(Topverweise_laden(*db, "Ort = 99").empty());
    // The text form accepts one column name, an equals sign and one number. Anything beyond that
    // must raise db::Error and not reach the database as a condition.
    for (const char* boese : {"Ort = 7 OR 1=1", "Ort = 7; DELETE FROM Daten", "1=1 OR Ort = 7", "Ort", "Ort = x"})
        EXPECT_THROW(Topverweise_laden(*db, boese), db::Error) << boese;
    // The form with a separate number checks its column name in the same strict way.
    EXPECT_THROW(Topverweise_laden(*db, "Ort) OR (1", 7), db::Error);
    // Both persons are still there, so the DELETE in one of the texts above was not carried out.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Daten"), 2);
}

// An imported tree with a call-name marker: the records pointing to its place and its note show the
// person without the markers, as the other link lists do.
TEST(LinksImportiert, RecordsThatPointToARecordShowNamesWithoutCallNameMarkers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The degree signs around Georg mark the call name in the file. The birth supplies the place
    // and the NOTE line points to the shared note.
    const QByteArray baum = "0 HEAD\n1 CHAR UTF-8\n"
                            "0 @I1@ INDI\n1 NAME Johann °Georg° /Meier/\n1 BIRT\n2 DATE 1850\n2 PLAC Lohra\n1 NOTE @N1@\n"
                            "0 @N1@ NOTE Kirchenbuch Lohra\n"
                            "0 TRLR\n";
    const QString pfad = testhilfe::gedcomImportieren(baum, dir.path(), QStringLiteral("baum"));
    ASSERT_FALSE(pfad.isEmpty());
    auto kd = db::Database::open(pfad);
    // The importer assigns the numbers, so place and note are looked up by name.
    const qint64 ort = kd->scalar(QStringLiteral("SELECT Counter FROM Ort WHERE Name LIKE 'Lohra%'")).toInt();
    const qint64 notiz = kd->scalar(QStringLiteral("SELECT Counter FROM Referenz WHERE Name LIKE 'Kirchenbuch%'")).toInt();
    struct Fall {
        QString spalte;
        qint64 nummer;
        QStringList schluessel;  // the person and the event among the entries
    };
    const Fall faelle[] = {
        {QStringLiteral("Ort"), ort, {QStringLiteral("D1")}},
        {QStringLiteral("Referenz"), notiz, {QStringLiteral("D1"), QStringLiteral("E1")}},
    };
    for (const Fall& fall : faelle) {
        QStringList gefunden;
        for (const Verknuepfungseintrag& e : Topverweise_laden(*kd, fall.spalte, fall.nummer)) {
            // Entries of other kinds are ignored; they neither fail the test nor count.
            if (!e.schluessel.startsWith(u'D') && !e.schluessel.startsWith(u'E'))
                continue;
            gefunden << e.schluessel;
            EXPECT_TRUE(e.text.contains(QStringLiteral("Johann Georg"))) << e.text.toStdString();
            EXPECT_FALSE(e.text.contains(u'°')) << e.text.toStdString();
        }
        // Comparing the keys also keeps the loop from passing when no entry came back at all.
        EXPECT_EQ(gefunden, fall.schluessel) << fall.spalte.toStdString();
    }
}

TEST_F(Links, UsersOfANameKeywordOrAddress)
{
    // Person 99 does not exist and the row for name 41 belongs to another name, so two users
    // remain. Person 2 counts although the row has name kind R instead of V.
    db->execute("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES "
                "(1, 40, 'Karl', 'V', 1, 'D'), (99, 40, 'Karl', 'V', 1, 'D'), (2, 40, 'Karl', 'R', 2, 'D'), "
                "(2, 41, 'Karla', 'V', 1, 'D')");
    EXPECT_EQ(Verwendung_laden(*db, "Namen", 40), (std::vector<V>{{"D1", "Müller, Karl", 4}, {"D2", "Schmidt, Anna", 4}}));

    zuordnen("Stichwort_DS", 10, "E", 20);
    zuordnen("Stichwort_DS", 1, "D", 20);
    zuordnen("Stichwort_DS", 1, "D", 20);  // twice: one item
    zuordnen("Stichwort_DS", 6, "F", 20);
    zuordnen("Stichwort_DS", 30, "A", 20);  // addresses do not use keywords
    zuordnen("Stichwort_DS", 8, "O", 20);
    zuordnen("Stichwort_DS", 4, "R", 20);
    zuordnen("Stichwort_DS", 40, "N", 20);
    zuordnen("Stichwort_DS", 3, "B", 20);
    zuordnen("Stichwort_DS", 5, "U", 20);
    zuordnen("Stichwort_DS", 77, "U", 20);  // gone
    // The result follows the insertion order above, less the repeated D1, the address 30 and the
    // missing document 77.
    EXPECT_EQ(Verwendung_laden(*db, "Stichwort", 20), (std::vector<V>{{"E10", " 1850       Geburt", 3},
                                                                      {"D1", "Müller, Karl", 4},
                                                                      {"F6", "Familie Müller", 5},
                                                                      {"O8", "Spandau", 7},
                                                                      {"R4", "Kirchenbuch", 6},
                                                                      {"N40", "Karl", 8},
                                                                      {"B3", "Porträt", 2},
                                                                      {"U5", "  " + QString(73, u'a'), 1}}));

    zuordnen("Adressen_DS", 2, "D", 30);
    zuordnen("Adressen_DS", 20, "S", 30);  // keywords do not use addresses
    EXPECT_EQ(Verwendung_laden(*db, "Adressen", 30), (std::vector<V>{{"D2", "Schmidt, Anna", 4}}));
    // An unknown table name gives an empty list here, whereas Topverweise_laden throws on a column
    // it does not accept.
    EXPECT_TRUE(Verwendung_laden(*db, "Orte", 30).empty());
}

TEST_F(Links, KeywordsAndAddressesOfARecord)
{
    zuordnen("Stichwort_DS", 1, "D", 21);
    zuordnen("Stichwort_DS", 1, "D", 20);
    zuordnen("Stichwort_DS", 1, "D", 21);  // twice: listed twice
    zuordnen("Stichwort_DS", 1, "D", 29);  // gone
    zuordnen("Stichwort_DS", 1, "E", 20);  // the event 1, not the person
    using L = Listeneintrag;
    // Here the rows are listed as stored: in insertion order and with the repeated keyword kept,
    // unlike the lists of users, which show a record once. The missing keyword 29 drops out.
    EXPECT_EQ(Stichwortliste_laden(*db, 1, "D"), (std::vector<L>{{"Soldat", 21}, {"Auswanderer", 20}, {"Soldat", 21}}));
    zuordnen("Adressen_DS", 6, "F", 31);
    zuordnen("Adressen_DS", 6, "F", 30);
    // Pfarramt comes before Archiv because it was assigned first; the list is not sorted by name.
    EXPECT_EQ(Adressenliste_laden(*db, 6, "F"), (std::vector<L>{{"Pfarramt", 31}, {"Archiv", 30}}));
    EXPECT_TRUE(Adressenliste_laden(*db, 6, "D").empty());

    EXPECT_EQ(Ortname_holen(*db, 8), "Spandau");
    // Zero and the unknown number below both give an empty name, so a record without a place needs
    // no special case.
    EXPECT_EQ(Ortname_holen(*db, 0), "");
    EXPECT_EQ(Ortname_holen(*db, 99), "");
    EXPECT_EQ(Notizname_holen(*db, 4), "Kirchenbuch");
    // Number 5 exists as a document but not as a note.
    EXPECT_EQ(Notizname_holen(*db, 5), "");
}

TEST_F(Links, Adapters)
{
    QTreeWidget liste;
    // A value left from an earlier use; filling the list must reset it to an empty string.
    liste.setProperty("Tag", "17");
    QPixmap bild(8, 8);
    bild.fill(Qt::green);
    QList<QIcon> bilder;
    // Icons are picked by the icon number itself. Since kinds count from 1 to 10, the list needs
    // eleven entries and index 0 belongs to no kind. Only 7, the place, gets a picture.
    for (int i = 0; i <= 10; ++i)
        bilder << (i == 7 ? QIcon(bild) : QIcon());
    quelle(1, "D", 7, "O");
    quelle(1, "D", 4, "R");
    Quellenliste_anzeigen(&liste, Quellenliste_laden(*db, 1, "D"), bilder);
    ASSERT_EQ(liste.topLevelItemCount(), 2);
    EXPECT_EQ(liste.topLevelItem(0)->text(0), "Berlin");
    EXPECT_EQ(liste.topLevelItem(0)->data(0, Schluesselrolle).toString(), "O7");
    EXPECT_FALSE(liste.topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(liste.property("Tag").toString(), "");
    // Filling with nothing must still remove the old items.
    Liste_fuellen(&liste, {});
    EXPECT_EQ(liste.topLevelItemCount(), 0);

    QListWidget box;
    box.addItem("alt");
    // Duplicates stay separate items, and "alt" must be gone. The key role holds the bare number
    // here, not a key with a letter as in the tree.
    Liste_fuellen(&box, {{"Soldat", 21}, {"Soldat", 21}});
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(1)->data(Schluesselrolle).toLongLong(), 21);
}

// Every loader over every record of the shipped sample database: each item names an existing
// record of its kind, with that kind's icon.
TEST(Beispieldatenbank, EveryLinkListNamesExistingRecords)
{
    const QString beispiel = QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD");
    if (!QFile::exists(beispiel))
        GTEST_SKIP() << "no sample database";
    kdtest::app();
    QTemporaryDir dir;
    // The test works on a copy, so the shipped database stays as it is.
    const QString kopie = dir.filePath("Beispiel.KD");
    ASSERT_TRUE(QFile::copy(beispiel, kopie));
    auto db = db::Database::open(kopie);

    // Checks a list entry by entry; wo only names the origin in a failure message. The ASSERT
    // macros leave just this lambda, so the remaining lists are still checked after a failure.
    auto pruefen = [&](const std::vector<V>& liste, const QString& wo) {
        for (const V& e : liste) {
            const Satzart* a = Satzart_finden(e.schluessel.left(1));
            ASSERT_NE(a, nullptr) << wo.toStdString() << " " << e.schluessel.toStdString();
            EXPECT_EQ(e.icon, a->icon) << wo.toStdString();
            bool ok = false;
            const qint64 n = e.schluessel.mid(1).toLongLong(&ok);
            ASSERT_TRUE(ok) << e.schluessel.toStdString();
            if (a->buchstabe != u'O') {  // a place that is gone still shows
                EXPECT_TRUE(Listentext_holen(*db, *a, n).has_value()) << wo.toStdString() << " " << e.schluessel.toStdString();
            }
        }
    };
    Ereignisarten arten;
    const QString ereignisdb = QStringLiteral(KD_PROGRAM_DIR "/Ereignis.mdb");
    // The event kinds are optional. Without their database arten stays empty, and the later checks
    // still hold because they look at keys and counts, not at texts.
    if (QFile::exists(ereignisdb)) {
        auto e = db::Database::open(ereignisdb, db::Database::Options{false, true, false});
        arten = Ereignisarten_laden(*e, "Deutsch");
        EXPECT_FALSE(arten.zeilen.empty());
        // Mode 1 puts two filter entries in front, so more than two means that at least one event
        // kind was listed.
        EXPECT_GT(Ereignisartenliste_fuellen(arten, 1).size(), 2u);
    }
    // Counts the typed links seen. If every list came back empty, the loops below would pass
    // without testing anything; the final check on this count prevents that.
    int eintraege = 0;
    for (const Satzart& a : Satzarten()) {
        auto ds = db->openDynaset(QStringLiteral("SELECT Counter FROM %1 ORDER BY Counter").arg(a.tabelle));
        if (ds->recordCount() == 0)
            continue;
        for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
            const qint64 n = ds->field("Counter").toInt();
            const QString k = QString(a.buchstabe);
            const QString wo = k + QString::number(n);
            const auto von = Quellenliste_laden(*db, n, k);
            const auto zu = Verweisliste_laden(*db, n, k);
            pruefen(von, wo + " Quellen");
            pruefen(zu, wo + " Verweise");
            eintraege += int(von.size() + zu.size());
            // Each typed link shows at both of its ends.
            auto hat = [](const std::vector<V>& l, const QString& key) {
                return std::any_of(l.begin(), l.end(), [&](const V& e) { return e.schluessel == key; });
            };
            // A missing place is still listed as a target, so the way back is only checked when
            // the target exists. For example, if D1 lists O7, then the list of links to O7 must
            // contain D1.
            for (const V& e : von) {
                const qint64 z = e.schluessel.mid(1).toLongLong();
                if (Listentext_holen(*db, *Satzart_finden(e.schluessel.left(1)), z)) {
                    EXPECT_TRUE(hat(Verweisliste_laden(*db, z, e.schluessel.left(1)), wo))
                        << wo.toStdString() << " -> " << e.schluessel.toStdString();
                }
            }
            // No check for existence is needed in this direction, since Verweisliste_laden leaves
            // out sources that are gone.
            for (const V& e : zu)
                EXPECT_TRUE(hat(Quellenliste_laden(*db, e.schluessel.mid(1).toLongLong(), e.schluessel.left(1)), wo))
                    << e.schluessel.toStdString() << " -> " << wo.toStdString();
            // A keyword or address of a record lists the record among its users.
            if (QStringLiteral("BDEFNOUR").contains(a.buchstabe)) {
                // The kinds A and S are excluded because keyword and address links of these two
                // are not reported as users.
                for (const Listeneintrag& s : Stichwortliste_laden(*db, n, k))
                    EXPECT_TRUE(hat(Verwendung_laden(*db, "Stichwort", s.daten), wo)) << wo.toStdString();
                for (const Listeneintrag& s : Adressenliste_laden(*db, n, k))
                    EXPECT_TRUE(hat(Verwendung_laden(*db, "Adressen", s.daten), wo)) << wo.toStdString();
            }
            if (a.buchstabe == u'O') {
                const auto auf = Topverweise_laden(*db, "Ort", n);
                pruefen(auf, wo + " Ort");
                for (const V& e : auf) {
                    const Satzart* q = Satzart_finden(e.schluessel.left(1));
                    // Reads the column back from the record itself, so an entry that merely exists
                    // but points to another place is caught.
                    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ort FROM %1 WHERE Counter = ?1").arg(q->tabelle),
                                         {db::Value(e.schluessel.mid(1).toLongLong())})
                                  .toInt(),
                              n);
                }
            }
            if (a.buchstabe == u'B')
                pruefen(Topverweise_laden(*db, "Bild", n), wo + " Bild");
            if (a.buchstabe == u'R')
                pruefen(Topverweise_laden(*db, "Referenz", n), wo + " Referenz");
            if (a.buchstabe == u'N')
                pruefen(Verwendung_laden(*db, "Namen", n), wo + " Namen");
            if (a.buchstabe == u'S')
                pruefen(Verwendung_laden(*db, "Stichwort", n), wo + " Stichwort");
            if (a.buchstabe == u'A')
                pruefen(Verwendung_laden(*db, "Adressen", n), wo + " Adressen");
            // Every listed keyword, and below every address, must lead to a record with a list
            // text.
            for (const Listeneintrag& s : Stichwortliste_laden(*db, n, k))
                EXPECT_TRUE(Listentext_holen(*db, *Satzart_finden("S"), s.daten).has_value());
            for (const Listeneintrag& s : Adressenliste_laden(*db, n, k))
                EXPECT_TRUE(Listentext_holen(*db, *Satzart_finden("A"), s.daten).has_value());
            if (a.buchstabe == u'D') {
                // Counts the event lines apart from the relatives, whose keys begin with P.
                qint64 ereigniszeilen = 0;
                for (const Lebenslaufzeile& z : Lebenslauf_laden(*db, arten, n, true)) {
                    const Satzart* zs = Satzart_finden(z.schluessel.startsWith(u'I') ? "E" : "D");
                    EXPECT_TRUE(Listentext_holen(*db, *zs, z.schluessel.mid(1).toLongLong()).has_value());
                    ereigniszeilen += z.schluessel.startsWith(u'I');
                }
                // An event shows once however many roles the person has in it, and not at all when
                // its record is missing. The query counts the same way, with DISTINCT and the
                // restriction to existing events.
                EXPECT_EQ(ereigniszeilen, db->scalar("SELECT COUNT(DISTINCT Ziel) FROM Ereignis_DS WHERE Quelle = ?1 AND "
                                                     "Ziel IN (SELECT Counter FROM Ereignis)",
                                                     {db::Value(n)})
                                              .toInt())
                    << n;
                // Uses the default settings rather than the ini values. Zero is the answer when no
                // estimate is possible, and any other result must be a positive year below 4000.
                const int jahr = Datenbankmodul::Geburt_plausibel(*db, n, Datenbankmodul::Geburtsschaetzung{});
                EXPECT_TRUE(jahr == 0 || (jahr > 0 && jahr < 4000)) << n;
            }
        }
    }
    EXPECT_GT(eintraege, 0) << "the sample database has typed links";
}

}  // namespace
