// The shipped reference databases: their rules without a window (search patterns, editing gate,
// the parent-chain copies with circles, the picture rule, deletes, new entries' defaults, name
// days, the address bank's filters and copy, the files they open) and the four browsers.
#include "main/reference/baumansicht.h"
#include "main/reference/adressenbankform.h"
#include "main/reference/namendatenbankform.h"
#include "main/reference/notizendatenbankform.h"
#include "main/reference/ortedatenbankform.h"
#include "main/reference/referenzbrowser.h"
#include "main/reference/referenzdb.h"
#include "main/reference/referenzformen.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema_begleit.h"
#include "db/db.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <gtest/gtest.h>

#include "tests/core/umgebung.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;
using testhilfe::kind;
namespace DM = Datenbankmodul;
namespace R = Referenzdb;

namespace {

// Builds small reference databases in a scratch folder, copies entries from them into the family
// database kd(), and checks the resulting rows with direct SQL. The fixture opens the notes and
// address banks itself and reaches places and names through the program's open databases; its
// insert helpers fill them with recognisable texts. Browser extends it with a shown main window
// and drives the four browsers as a user would. There fragen supplies prepared answers and inputs
// and records each question asked, so a test queues answers before the action and clears the
// record before counting.
class Referenzbank : public Familie_mit_Fragen {
protected:
    void SetUp() override
    {
        // The base fixture must run first: the steps below put their files into its dir.
        Familie_mit_Fragen::SetUp();
        for (auto b : {SchemaBegleit::Datenbank::Adressen, SchemaBegleit::Datenbank::Notizen}) {
            // The notes bank is created under the text resource 960 instead of the schema's file
            // name, because Notizdatenbank_pfad() looks for that name.
            const QString datei = b == SchemaBegleit::Datenbank::Notizen ? T(960) : SchemaBegleit::dateiname(b);
            // This handle goes out of scope at the end of each pass; the banks are then reopened
            // below through the same path and open functions the program uses.
            auto d = db::Database::open(dir.filePath(datei), db::Database::Options{false, false, true});
            SchemaBegleit::anlegen(*d, b);
        }
        notizen = R::Bank_oeffnen(R::Notizdatenbank_pfad());
        adressen = R::Bank_oeffnen(R::Adressbank_pfad());
        // A fatal failure here makes gtest skip the test body, so the tests can dereference both
        // pointers without checking them again.
        ASSERT_TRUE(notizen && adressen);
    }
    void TearDown() override
    {
        // Both handles are dropped before the base fixture tears down, in reverse of SetUp. A test
        // may already have reset notizen itself; a second reset does nothing.
        notizen.reset();
        adressen.reset();
        Familie_mit_Fragen::TearDown();
    }

    // Places and names come from the databases the program already holds open, so a browser and
    // the test look at the same data.
    db::Database& orte() { return *DM::offen().orteDb; }
    db::Database& namen() { return *DM::offen().namenDb; }
    std::shared_ptr<db::Database> notizen, adressen;

    // Inserts a place whose text is "Über " plus its name, so a test can tell a copied or replaced
    // text from one of the family's own. An ober of 0 means no parent, and the single blanks stand
    // for no picture and no caption.
    void ort(qint64 n, const char* name, qint64 ober = 0, const char* bild = " ", const char* bildtext = " ")
    {
        orte().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bildfile, Bildtext, Referenz) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)"),
                       {db::Value(n), db::Value(name), db::Value(ober),
                        db::Value(QStringLiteral("Über ") + QString::fromUtf8(name)), db::Value(bild), db::Value(bildtext)});
    }
    // Names are stored with one trailing blank, as in "Hans ", which is why the tests trim them
    // before comparing. The tag is month first, and "__-__" means no name day.
    void name(qint64 n, const char* wort, qint64 ober = 0, const char* tag = "__-__", const char* vorkommen = "V ")
    {
        namen().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Obername, Text, Namenstag, Ort, Referenz) "
                                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, 0)"),
                        {db::Value(n), db::Value(QString::fromUtf8(wort) + u' '), db::Value(vorkommen), db::Value(ober),
                         db::Value(QStringLiteral("Bedeutung von ") + QString::fromUtf8(wort)), db::Value(tag)});
    }
    void notiz(qint64 n, const char* titel, qint64 ober = 0)
    {
        notizen->execute(
            QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz) VALUES (?1, ?2, ?3, ?4)"),
            {db::Value(n), db::Value(titel), db::Value(QStringLiteral("Text ") + QString::fromUtf8(titel)), db::Value(ober)});
    }
    // List name, kind, field and country each get one trailing blank, while the filters are called
    // with the bare word. Street and info text are the same for each address, so these two can't
    // tell rows apart.
    void adresse(qint64 n, const char* name, const char* art, const char* gebiet, const char* land)
    {
        adressen->execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Memo, Art, Gebiet, Land) "
                                         "VALUES (?1, ?2, 'Straße 1', 'Info', ?3, ?4, ?5)"),
                          {db::Value(n), db::Value(QString::fromUtf8(name) + u' '), db::Value(QString::fromUtf8(art) + u' '),
                           db::Value(QString::fromUtf8(gebiet) + u' '), db::Value(QString::fromUtf8(land) + u' ')});
    }
    // name -> parent name of the family table
    std::map<QString, QString> kette(const QString& tabelle, const QString& spalte, const QString& eltern)
    {
        // The table is joined to itself, and the LEFT JOIN keeps rows whose parent is 0 or
        // missing; their parent name reads as empty. Names are the keys, so of two rows with the
        // same name the later one wins.
        std::map<QString, QString> m;
        auto r = kd().openDynaset(QStringLiteral("SELECT a.%2 AS n, b.%2 AS p FROM %1 a LEFT JOIN %1 b ON b.Counter = a.%3")
                                      .arg(tabelle, spalte, eltern));
        // Both sides are trimmed, so "Hans " is found under "Hans". Looking up a name that isn't
        // in the map also yields an empty parent, so tests that expect a top entry check the row
        // itself or the row count as well where that matters.
        for (qint64 i = 0; i < r->recordCount(); ++i)
            m[r->valueAt(i, QStringLiteral("n")).text().trimmed()] = r->valueAt(i, QStringLiteral("p")).text().trimmed();
        return m;
    }
    // Reads the first value of a query as a number; parameters are bound to ?1, ?2 and so on in
    // list order.
    qint64 zahl(db::Database& d, const QString& sql, std::vector<db::Value> p = {}) { return d.scalar(sql, p).toInt(); }
    QString text(db::Database& d, const QString& sql, std::vector<db::Value> p = {}) { return d.scalar(sql, p).text(); }
    // A fingerprint of a reference table: every column of every row.
    QStringList inhalt(db::Database& d, const QString& tabelle)
    {
        QStringList s;
        // Sorting by Counter makes two fingerprints comparable, since SQL promises no row order of
        // its own. Values are flattened into one list, so a changed, added or removed row makes
        // the lists differ.
        auto r = d.openDynaset(QStringLiteral("SELECT * FROM %1 ORDER BY Counter").arg(tabelle));
        for (qint64 i = 0; i < r->recordCount(); ++i)
            for (const QString& c : r->columns())
                s << r->valueAt(i, c).text();
        return s;
    }
};

// ---- Rules ----------------------------------------------------------------------------------------------

TEST(Referenzdbregeln, SearchPatternsAndNameDays)
{
    // One case: the typed text, whether the search is by prefix, and the pattern expected from it.
    struct Fall {
        const char* text;
        bool praefix;
        const char* muster;
    };
    // Blank input becomes "*" and matches everything. Containment puts a star on both sides
    // without doubling one already typed, so "hof", "*hof" and "hof*" all end as "*hof*". Prefix
    // mode trims and appends one star, " Jo " giving "Jo*", but leaves "J*n" alone because it
    // already holds a star.
    for (const Fall& f : {Fall{"", false, "*"}, Fall{"  ", false, "*"}, Fall{"hof", false, "*hof*"}, Fall{"*hof", false, "*hof*"},
                          Fall{"hof*", false, "*hof*"}, Fall{"", true, "*"}, Fall{" Jo ", true, "Jo*"}, Fall{"J*n", true, "J*n"}})
        EXPECT_EQ(R::Suchmuster(QString::fromUtf8(f.text), f.praefix), QString::fromUtf8(f.muster)) << f.text;

    // Stored month first, shown day first, saved back the same; an empty box stores "__-__".
    EXPECT_EQ(R::Namenstag_anzeigen(QStringLiteral("12-24")), QStringLiteral("24/12"));
    EXPECT_EQ(R::Namenstag_speichern(QStringLiteral("24/12")), QStringLiteral("12-24"));
    EXPECT_EQ(R::Namenstag_anzeigen(QStringLiteral("__-__")), QStringLiteral("__/__"));
    EXPECT_EQ(R::Namenstag_speichern(QStringLiteral("__/__")), QStringLiteral("__-__"));
    // A lone slash holds neither day nor month and is therefore stored like an empty box.
    EXPECT_EQ(R::Namenstag_speichern(QStringLiteral("/")), QStringLiteral("__-__"));

    // A column is read a second time, then it reads empty.
    int versuche = 0;
    // This reader fails each time; the result must be a null value and not an exception reaching
    // the caller.
    EXPECT_TRUE(R::Spalte_lesen([&]() -> db::Value {
                    ++versuche;
                    throw db::Error{db::ErrGeneral, QStringLiteral("kaputt")};
                }).isNull());
    // Two calls exactly: one retry takes place, and then the function gives up.
    EXPECT_EQ(versuche, 2);
    // The counter restarts so that the next reader fails on its first call and succeeds on its
    // second; the value of the retry must be what comes back.
    versuche = 0;
    EXPECT_EQ(R::Spalte_lesen([&]() -> db::Value {
                  if (++versuche == 1)
                      throw db::Error{db::ErrGeneral, QString()};
                  return db::Value(QStringLiteral("gut"));
              }).text(),
              QStringLiteral("gut"));
}

TEST_F(Referenzbank, EditingModeNeedsTheKeyAndTheEditonButton)
{
    const QString ini = Programm::entwicklungIni();
    // Even with the button down the gate stays shut while the key can't be read.
    EXPECT_FALSE(R::Editiermodus(R::Orte(), true));  // no entwicklung.ini
    // Each database has its own key in the section "Editieren". Orte is switched on and Namen
    // explicitly off, while Adressen gets no key at all.
    INI::ini_schreiben(ini, QStringLiteral("Editieren"), QStringLiteral("Orte"), QStringLiteral("1"));
    INI::ini_schreiben(ini, QStringLiteral("Editieren"), QStringLiteral("Namen"), QStringLiteral("0"));
    // With the key set to 1 the second argument decides, so Orte is open with the button down and
    // closed with it up. A key of 0 and a missing key both keep the gate shut despite the button.
    EXPECT_TRUE(R::Editiermodus(R::Orte(), true));
    EXPECT_FALSE(R::Editiermodus(R::Orte(), false));
    EXPECT_FALSE(R::Editiermodus(R::Namen(), true));
    EXPECT_FALSE(R::Editiermodus(R::Adressen(), true));
}

TEST_F(Referenzbank, BanksOpenOnlyFromTheProgramFolderAndOnlyWhenThere)
{
    EXPECT_EQ(QFileInfo(R::Notizdatenbank_pfad()).fileName(), T(960));
    // The path function looks at the disk when it is called, so removing the file after SetUp is
    // enough to make it return an empty path.
    QFile::remove(dir.filePath(QStringLiteral("Adressen.mdb")));
    EXPECT_TRUE(R::Adressbank_pfad().isEmpty());
    // An empty path yields a null pointer instead of an exception, so the result of the path
    // function can be passed straight on and the caller tests just the pointer.
    EXPECT_EQ(R::Bank_oeffnen(QString()), nullptr);
}

TEST_F(Referenzbank, ListSearchAndPositioningBindTheirText)
{
    ort(1, "Hessen");
    ort(2, "Bad Hersfeld", 1);
    ort(3, "O'Hara", 1);
    // Reduces the rows to their texts. Within this test the local name hides the fixture's namen()
    // method.
    const auto namen = [](const std::vector<R::Zeile>& z) {
        QStringList s;
        for (const R::Zeile& r : z)
            s << r.text;
        return s;
    };
    // The match ignores case, since "he" finds "Hersfeld", and the result is sorted by name:
    // Hessen was inserted first but comes second.
    EXPECT_EQ(namen(R::Liste(orte(), R::Orte(), QStringLiteral("*he*"))), (QStringList{"Bad Hersfeld", "Hessen"}));
    // An apostrophe is an ordinary search character; if the text were pasted into the SQL it would
    // end the string literal and break the statement.
    EXPECT_EQ(namen(R::Liste(orte(), R::Orte(), QStringLiteral("*'*"))), QStringList{"O'Hara"});
    // Positioning returns the Counter of the first place that starts with the typed text, again
    // ignoring case, and 0 if there is none. The second text would match each row if it were read
    // as SQL; as a bound value it matches no name.
    EXPECT_EQ(R::Erster_Treffer(orte(), R::Orte(), QStringLiteral("o'h")), 3);
    EXPECT_EQ(R::Erster_Treffer(orte(), R::Orte(), QStringLiteral("x' OR 1=1 --")), 0);
}

// ---- Parent-chain copies ------------------------------------------------------------------------------------

TEST_F(Referenzbank, PlaceChainCopyCreatesTheChainAndJoinsExistingPlaces)
{
    // Lohra and Marburg share the parents Hessen and Deutschland, so the second copy below meets a
    // chain that the first one has already created.
    ort(1, "Deutschland");
    ort(2, "Hessen", 1);
    ort(3, "Lohra", 2);
    ort(4, "Marburg", 2);

    // Copying place 3 walks up 3, 2, 1 and creates three rows, listed in neu. The field erster
    // holds the family database's Counter of the place asked for, which needn't equal its
    // reference number.
    const R::Kopie k = R::Ort_kopieren(orte(), kd(), 3, dir.path(), 1);
    EXPECT_EQ(k.neu.size(), 3u);
    EXPECT_FALSE(k.kreis);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Name FROM Ort WHERE Counter = ?1"), {db::Value(k.erster)}),
              QStringLiteral("Lohra"));
    auto m = kette(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Oberort"));
    EXPECT_EQ(m[QStringLiteral("Lohra")], QStringLiteral("Hessen"));
    EXPECT_EQ(m[QStringLiteral("Hessen")], QStringLiteral("Deutschland"));
    EXPECT_EQ(m[QStringLiteral("Deutschland")], QString());
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Memo FROM Ort WHERE Name = 'Lohra'")), QStringLiteral("Über Lohra"));
    // A copied place keeps marker at 0, unlike a newly copied note, which gets 1.
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT marker FROM Ort WHERE Name = 'Lohra'")), 0);

    // Members present: "hessen" exists (any case) under another parent, which stays; a new place
    // joins the existing one, whose text is replaced and whose mark is cleared.
    kd().execute(QStringLiteral("UPDATE Ort SET Oberort = 0, Memo = 'eigen', markierung = -1 WHERE Name = 'Deutschland'"));
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo) VALUES (50, 'Europa', 0, ' ')"));
    // Changes the spelling to lower case and moves the place under Europa, so the reference chain
    // and the family chain now disagree about its parent.
    kd().execute(QStringLiteral("UPDATE Ort SET Name = 'hessen', Oberort = 50 WHERE Name = 'Hessen'"));
    // The walk is Marburg, Hessen, Deutschland. Marburg alone is new; Hessen is matched to
    // "hessen" and keeps its parent Europa. The walk still goes on along the reference chain,
    // which is how Deutschland gets its text replaced although "hessen" no longer hangs under it.
    const R::Kopie k2 = R::Ort_kopieren(orte(), kd(), 4, dir.path(), 1);
    EXPECT_EQ(k2.neu.size(), 1u);
    m = kette(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Oberort"));
    EXPECT_EQ(m[QStringLiteral("Marburg")], QStringLiteral("hessen"));
    EXPECT_EQ(m[QStringLiteral("hessen")], QStringLiteral("Europa"));
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Memo FROM Ort WHERE Name = 'Deutschland'")), QStringLiteral("Über Deutschland"));
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT markierung FROM Ort WHERE Name = 'Deutschland'")), 0);
    // Lohra, hessen, Deutschland, Europa and Marburg: five rows, so no second Hessen was created
    // for the other spelling.
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Ort")), 5);
}

TEST_F(Referenzbank, ChainCopiesStopOnACircleOfParents)
{
    ort(1, "Selbst", 1);  // its own parent
    ort(2, "Hin", 3);
    ort(3, "Her", 2);
    // A place that is its own parent is copied once; the walk reports the circle instead of
    // looping.
    R::Kopie k = R::Ort_kopieren(orte(), kd(), 1, dir.path(), 1);
    EXPECT_TRUE(k.kreis);
    EXPECT_EQ(k.neu.size(), 1u);
    // Here the circle has two members, 2 to 3 and back to 2, so comparing a place with just its
    // direct parent would not detect it.
    k = R::Ort_kopieren(orte(), kd(), 2, dir.path(), 1);
    EXPECT_TRUE(k.kreis);
    auto m = kette(QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Oberort"));
    EXPECT_EQ(m[QStringLiteral("Selbst")], QString());
    // The copy keeps the link from Hin to Her and leaves out the one that would close the circle,
    // so Her ends up at the top.
    EXPECT_EQ(m[QStringLiteral("Hin")], QStringLiteral("Her"));
    EXPECT_EQ(m[QStringLiteral("Her")], QString());  // no circle in the family database

    // The same for notes, and for names through the record windows' name copy.
    notiz(1, "Kirchenbuch", 2);
    notiz(2, "Quellen", 1);
    // Both notes of the circle are copied once each, and the circle is reported as for places.
    EXPECT_TRUE(R::Notiz_kopieren(*notizen, kd(), 1).kreis);
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Referenz")), 2);
    name(1, "Hans", 2);
    name(2, "Johannes", 1);
    // The name copy returns a plain Counter and no circle flag, so the test relies on the call
    // returning, on the name behind that Counter and on exactly two rows.
    const qint64 f = R::Name_kopieren(1);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Namen FROM Namen WHERE Counter = ?1"), {db::Value(f)}).trimmed(),
              QStringLiteral("Hans"));
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
}

TEST_F(Referenzbank, NameAndNoteCopiesCarryMeaningsAndMarks)
{
    name(1, "Johannes", 0, "06-24", "V ");
    name(2, "Hans", 1, "__-__", "V ");
    // Copying Hans brings Johannes along as its parent, but the returned Counter belongs to Hans,
    // the name asked for.
    const qint64 f = R::Name_kopieren(2);
    ASSERT_GT(f, 0);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Text FROM Namen WHERE Counter = ?1"), {db::Value(f)}),
              QStringLiteral("Bedeutung von Hans"));
    EXPECT_EQ(kette(QStringLiteral("Namen"), QStringLiteral("Namen"), QStringLiteral("Obername"))[QStringLiteral("Hans")],
              QStringLiteral("Johannes"));
    // Number 0 means no name current: nothing is copied and 0 comes back.
    EXPECT_EQ(R::Name_kopieren(0), 0);

    notiz(1, "Kirchenbücher");
    notiz(2, "Taufbücher", 1);
    // The family already has the parent note, in lower case, with an old text and Counter 7, far
    // from the reference number 1.
    kd().execute(QStringLiteral(
        "INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz, marker) VALUES (7, 'kirchenbücher', 'alt', 0, 0)"));
    // Taufbücher alone is new and gets marker 1. The existing parent keeps marker 0 but takes over
    // the reference text, and the new note must point to 7, the family's Counter, and not to the
    // reference number 1.
    const R::Kopie k = R::Notiz_kopieren(*notizen, kd(), 2);
    EXPECT_EQ(k.neu.size(), 1u);
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT marker FROM Referenz WHERE Counter = ?1"), {db::Value(k.erster)}), 1);
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT marker FROM Referenz WHERE Counter = 7")), 0);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Memo FROM Referenz WHERE Counter = 7")), QStringLiteral("Text Kirchenbücher"));
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT Oberreferenz FROM Referenz WHERE Counter = ?1"), {db::Value(k.erster)}), 7);
}

TEST_F(Referenzbank, PictureRuleGivesOneRowPerSharedFile)
{
    const QString bilder = dir.filePath(QStringLiteral("Bilder"));
    QDir().mkpath(bilder);
    // A real image file has to exist, because the copy is expected to find it in the folder passed
    // in.
    QImage(4, 4, QImage::Format_RGB32).save(bilder + QStringLiteral("/hof.png"));
    // The first two places name the same file with different captions; the third carries a text in
    // the file column for which no file exists.
    ort(1, "Hof A", 0, "hof.png", "Erste   ");
    ort(2, "Hof B", 0, "hof.png", "Zweite");
    ort(3, "Ohne", 0, "Kein Bild");
    R::Ort_kopieren(orte(), kd(), 1, bilder, 1);
    R::Ort_kopieren(orte(), kd(), 2, bilder, 1);
    R::Ort_kopieren(orte(), kd(), 3, bilder, 1);
    // One row serves both places. The later copy replaces its caption, and trailing blanks are
    // brought to one: "Zweite" is stored as "Zweite ".
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Bilder")), 1);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT bildtext FROM Bilder")), QStringLiteral("Zweite "));
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT bildfile FROM Bilder")), QStringLiteral("hof.png"));
    // File name and folder are stored in separate columns; joined together they must lead to the
    // existing file.
    EXPECT_TRUE(QDir(text(kd(), QStringLiteral("SELECT bildpfad FROM Bilder"))).exists(QStringLiteral("hof.png")));
    const qint64 b = zahl(kd(), QStringLiteral("SELECT Counter FROM Bilder"));
    // Both places refer to the shared row by its Counter, while a place without a picture file
    // holds 0.
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Bild = ?1"), {db::Value(b)}), 2);
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT Bild FROM Ort WHERE Name = 'Ohne'")), 0);
}

// ---- Entries of the reference databases -----------------------------------------------------------------------

TEST_F(Referenzbank, NewEntriesDefaultsAndDeleteLeavesChildrenOnTop)
{
    // A new entry gets filled defaults instead of nulls: a single blank as text, 0 as parent and,
    // for names, the empty name day.
    R::Eintrag_anlegen(namen(), R::Namen(), 5, QStringLiteral("Kunibert"));
    EXPECT_EQ(text(namen(), QStringLiteral("SELECT Namenstag FROM Namen WHERE Counter = 5")), QStringLiteral("__-__"));
    EXPECT_EQ(text(namen(), QStringLiteral("SELECT Text FROM Namen WHERE Counter = 5")), QStringLiteral(" "));
    EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT Obername FROM Namen WHERE Counter = 5")), 0);
    // Surrounding blanks of the typed place name are removed before it is stored.
    R::Eintrag_anlegen(orte(), R::Orte(), 5, QStringLiteral("  Neudorf "));
    EXPECT_EQ(text(orte(), QStringLiteral("SELECT Name FROM Ort WHERE Counter = 5")), QStringLiteral("Neudorf"));
    EXPECT_EQ(text(orte(), QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 5")), QStringLiteral(" "));

    // The loop holds pointers to the descriptions and picks the database by comparing addresses,
    // which works because R::Orte() returns a reference to the same object on each call.
    for (const R::Bankart* a : {&R::Orte(), &R::Notizen()}) {
        db::Database& d = a == &R::Orte() ? orte() : *notizen;
        // A chain of three is set up, 12 under 11 under 10. Deleting 11 sets the parent of 12 to
        // 0; it isn't handed on to the grandparent 10.
        d.execute(QStringLiteral("INSERT INTO %1 (Counter, Name, %2) VALUES (10, 'Oben', 0), (11, 'Kind', 10), (12, 'Enkel', 11)")
                      .arg(a->tabelle, a->elternspalte));
        R::Eintrag_loeschen(d, *a, 11);
        EXPECT_EQ(zahl(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Counter = 11").arg(a->tabelle)), 0);
        EXPECT_EQ(zahl(d, QStringLiteral("SELECT %2 FROM %1 WHERE Counter = 12").arg(a->tabelle, a->elternspalte)), 0);
    }
}

// ---- Address bank -----------------------------------------------------------------------------------------

TEST_F(Referenzbank, AddressSearchKindFilterAndCopy)
{
    adresse(1, "Staatsarchiv Marburg", "Archiv", "Kirchenbücher", "Deutschland");
    adresse(2, "Pfarramt Lohra", "Pfarramt", "Kirchenbücher", "Deutschland");
    adresse(3, "Stadtarchiv Basel", "Archiv", "Stadtgeschichte", "Schweiz");
    // Runs the search with pattern, kind and country and keeps the numbers in list order; an empty
    // kind or country means no filter on it.
    const auto nummern = [&](const char* m, const char* art, const char* land) {
        std::vector<qint64> n;
        for (const R::Zeile& z :
             R::Adressen_suchen(*adressen, QString::fromUtf8(m), QString::fromUtf8(art), QString::fromUtf8(land)))
            n.push_back(z.nr);
        return n;
    };
    // Results are sorted by list name, "Staatsarchiv" before "Stadtarchiv", which gives 1, 3 here
    // and 2, 1 in the next search, where "Pfarramt" comes first.
    EXPECT_EQ(nummern("*archiv*", "", ""), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(nummern("*kirchen*", "", ""), (std::vector<qint64>{2, 1}));  // the special field
    EXPECT_EQ(nummern("*", "Archiv", ""), (std::vector<qint64>{1, 3}));
    // Pattern, kind and country must all fit: two addresses are archives, but number 3 alone is in
    // Switzerland.
    EXPECT_EQ(nummern("*", "Archiv", "Schweiz"), (std::vector<qint64>{3}));
    // The kind is compared as a value, so quotes and OR inside it select nothing.
    EXPECT_EQ(nummern("*", "x' OR '1'='1", ""), (std::vector<qint64>{}));
    // The choices for a filter box are distinct, sorted and without the stored trailing blank: two
    // rows of kind "Archiv " give one entry "Archiv".
    EXPECT_EQ(R::Adresswerte(*adressen, Saetze::Referenzbank::Adresswert::Art), (QStringList{"Archiv", "Pfarramt"}));

    // A kind saved through the browser carries the trailing blank and is found by the filter.
    R::Adresse_speichern(*adressen, 2,
                         {QStringLiteral("Pfarramt Lohra"), QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral("  Kirche  "), QStringLiteral("Kirchenbücher"), QStringLiteral("Deutschland")});
    // The kind is the fourth value passed in; "  Kirche  " is trimmed on both sides and then gets
    // a single blank, the form the filter expects.
    EXPECT_EQ(text(*adressen, QStringLiteral("SELECT Art FROM Adressen WHERE Counter = 2")), QStringLiteral("Kirche "));
    EXPECT_EQ(nummern("*", "Kirche", ""), (std::vector<qint64>{2}));

    // The copy: once; refused while the list name is present; kind, field and country stay behind.
    EXPECT_EQ(R::Adresse_kopieren(*adressen, kd(), 1), R::Adresskopie::Kopiert);
    EXPECT_EQ(R::Adresse_kopieren(*adressen, kd(), 1), R::Adresskopie::Vorhanden);
    EXPECT_EQ(R::Adresse_kopieren(*adressen, kd(), 99), R::Adresskopie::Keine);
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Adressen")), 1);
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Adresse FROM Adressen")), QStringLiteral("Straße 1"));
    EXPECT_EQ(text(kd(), QStringLiteral("SELECT Art FROM Adressen")), QString());
}

// ---- The browsers ------------------------------------------------------------------------------------------

class Browser : public Referenzbank {
protected:
    // The main window that the browsers and record windows run in. It has to exist before a test
    // presses its edit switch or asks for an open window.
    std::unique_ptr<Container> c;
    void SetUp() override
    {
        Referenzbank::SetUp();
        // The setting is written and the record windows are registered before the main window is
        // shown; later tests open such a window by its name.
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        c = testhilfe::Hauptfenster_zeigen();
    }
    void TearDown() override
    {
        // The main window closes while the databases are still open; releasing the handles comes
        // after it.
        testhilfe::Hauptfenster_schliessen(c);
        Referenzbank::TearDown();
    }
    // Opens both halves of the editing gate for one database: the key in the ini file and the
    // switch in the main window. The tests call it before they create the browser.
    void bearbeiten(const char* schluessel)
    {
        INI::ini_schreiben(Programm::entwicklungIni(), QStringLiteral("Editieren"), QString::fromLatin1(schluessel),
                           QStringLiteral("1"));
        c->bearbeitungsschalter()->setChecked(true);
    }
    // Collects the entries in the order shown, so comparing with a list checks the sorting as well
    // as the contents.
    static QStringList liste(const QListWidget* l)
    {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    }
};

TEST_F(Browser, NothingIsWrittenOutsideEditingMode)
{
    const QString bilder = dir.filePath(QStringLiteral("Bilder"));
    QDir().mkpath(bilder);
    QImage(4, 4, QImage::Format_RGB32).save(bilder + QStringLiteral("/hof.png"));
    // The browser finds pictures through this folder setting, since the place stores just the bare
    // name "hof.png".
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), bilder);
    ort(1, "Lohra", 0, "hof.png", "Hof");
    name(1, "Hans");
    notiz(1, "Kirchenbuch");
    // Sets the key alone and leaves the switch up, so that one missing half of the gate is enough
    // to keep the browser read-only.
    INI::ini_schreiben(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Orte"), QStringLiteral("1"));
    // Fingerprints taken before a browser opens; they are compared again after the edits, saves
    // and closings below.
    const QStringList o = inhalt(orte(), QStringLiteral("Ort"));
    const QStringList n = inhalt(namen(), QStringLiteral("Namen"));
    const QStringList r = inhalt(*notizen, QStringLiteral("Referenz"));
    {
        // The key is set but Editon is up: read-only, no bottom row.
        Ortedatenbankform f;
        EXPECT_FALSE(f.editiermodus());
        EXPECT_TRUE(kind<QWidget>(&f, "Unterleiste")->isHidden());
        EXPECT_TRUE(kind<rtf::RichTextBox>(&f, "Orttext")->isReadOnly());
        // A freshly opened browser makes the first entry current, so the edits that follow would
        // have a row to land in.
        EXPECT_EQ(f.satz(), 1);
        // Read-only stops a user's typing but not a call from the program. The contents really do
        // change here, which gives speichern() something it must refuse to write.
        kind<rtf::RichTextBox>(&f, "Orttext")->setPlainText(QStringLiteral("verändert"));
        kind<QLineEdit>(&f, "bildText")->setText(QStringLiteral("anders"));
        f.speichern();
        // Changing pages and closing the window are tried too, as further moments at which an edit
        // could be stored.
        kind<QTabWidget>(&f, "Tabulator")->setCurrentIndex(2);
        kind<QTabWidget>(&f, "Tabulator")->setCurrentIndex(0);
        f.done(0);
    }
    {
        Namendatenbankform f(false);
        EXPECT_FALSE(kind<QCheckBox>(&f, "Vorkommen", 0)->isEnabled());
        kind<QLineEdit>(&f, "Namensbox")->setText(QStringLiteral("Fritz"));
        // setText() doesn't emit editingFinished, so the signal is sent by hand to run whatever is
        // tied to leaving the box.
        kind<QLineEdit>(&f, "Namensbox")->editingFinished();
        f.done(0);
    }
    {
        Notizendatenbankform f;
        kind<rtf::RichTextBox>(&f, "Referenztext")->setPlainText(QStringLiteral("neu"));
        f.done(0);
    }
    EXPECT_EQ(inhalt(orte(), QStringLiteral("Ort")), o);
    EXPECT_EQ(inhalt(namen(), QStringLiteral("Namen")), n);
    EXPECT_EQ(inhalt(*notizen, QStringLiteral("Referenz")), r);

    // In editing mode the found picture's path is written back and the texts are saved.
    c->bearbeitungsschalter()->setChecked(true);
    Ortedatenbankform f;
    ASSERT_TRUE(f.editiermodus());
    EXPECT_FALSE(kind<QWidget>(&f, "Unterleiste")->isHidden());
    // Just opening the browser in editing mode has already replaced "hof.png" by the full path;
    // slashes are unified so the comparison doesn't depend on the platform.
    EXPECT_EQ(sys::toSlashes(text(orte(), QStringLiteral("SELECT Bildfile FROM Ort WHERE Counter = 1"))),
              bilder + QStringLiteral("/hof.png"));
    // Two blanks at the end must come out as one. Saving twice shows that a repeated save doesn't
    // append another, and that the file column ends up with the bare name again.
    kind<QLineEdit>(&f, "bildText")->setText(QStringLiteral("Hof  "));
    f.speichern();
    f.speichern();
    EXPECT_EQ(text(orte(), QStringLiteral("SELECT Bildtext FROM Ort WHERE Counter = 1")), QStringLiteral("Hof "));
    EXPECT_EQ(text(orte(), QStringLiteral("SELECT Bildfile FROM Ort WHERE Counter = 1")), QStringLiteral("hof.png"));
}

TEST_F(Browser, SearchFindsNamesByPrefixAndPlacesByContainment)
{
    name(1, "Johann");
    name(2, "Hans");
    name(3, "Johannes");
    ort(1, "Hessen");
    ort(2, "Bad Hersfeld");
    ort(3, "Kassel");
    Namendatenbankform n(false);
    kind<QLineEdit>(&n, "Presse")->setText(QStringLiteral("jo"));
    // Searching writes the completed pattern back into the box, selects by prefix and makes the
    // first hit current. Hans doesn't start with "jo" and drops out.
    n.filtern();
    EXPECT_EQ(kind<QLineEdit>(&n, "Presse")->text(), QStringLiteral("jo*"));
    EXPECT_EQ(liste(kind<QListWidget>(&n, "Datenliste")), (QStringList{"Johann", "Johannes"}));
    EXPECT_EQ(n.satz(), 1);
    // Enter in the shown browser's search box searches and copies nothing.
    n.show();
    // The keys below go to a real window, so the test waits until it is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&n));
    kind<QLineEdit>(&n, "Presse")->clear();
    QTest::keyClicks(kind<QLineEdit>(&n, "Presse"), QStringLiteral("han"));
    fragen->gestellt.clear();
    QTest::keyClick(kind<QLineEdit>(&n, "Presse"), Qt::Key_Return);
    // "han" becomes a prefix search: Hans fits, while Johann, which has "han" in its middle,
    // doesn't.
    EXPECT_EQ(liste(kind<QListWidget>(&n, "Datenliste")), QStringList{"Hans"});
    // Neither a question nor a new row in the family database, so Enter has run the search and not
    // the copy.
    EXPECT_TRUE(fragen->gestellt.empty());
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Namen")), 0);
    n.hide();
    Ortedatenbankform o;
    kind<QLineEdit>(&o, "Presse")->setText(QStringLiteral("he"));
    o.filtern();
    // Places are searched by containment, so the box gets a star on both sides and "Bad Hersfeld"
    // is found by a later word.
    EXPECT_EQ(kind<QLineEdit>(&o, "Presse")->text(), QStringLiteral("*he*"));
    EXPECT_EQ(liste(kind<QListWidget>(&o, "Datenliste")), (QStringList{"Bad Hersfeld", "Hessen"}));
    kind<QLineEdit>(&o, "Presse")->setText(QStringLiteral("xyz"));
    o.filtern();
    // A search without hits leaves no place current, which satz() reports as 0; the page change
    // below depends on this state.
    EXPECT_EQ(o.satz(), 0);
    // Another page with no place current warns and goes back to the list.
    fragen->gestellt.clear();
    kind<QTabWidget>(&o, "Tabulator")->setCurrentIndex(1);
    EXPECT_EQ(kind<QTabWidget>(&o, "Tabulator")->currentIndex(), 0);
    EXPECT_EQ(fragen->texte(), QStringList{T(6506)});
}

TEST_F(Browser, NameDayOccurrenceLettersAndNewNames)
{
    bearbeiten("Namen");
    name(1, "Christa", 0, "12-24", "GN ");
    Namendatenbankform f(false);
    ASSERT_TRUE(f.editiermodus());
    // The stored "12-24" is shown day first; the box's display text is compared because it
    // includes the input mask.
    EXPECT_EQ(kind<QLineEdit>(&f, "Namenstag")->displayText(), QStringLiteral("24/12"));
    EXPECT_TRUE(kind<QCheckBox>(&f, "Vorkommen", 1)->isChecked());  // N
    EXPECT_TRUE(kind<QCheckBox>(&f, "Vorkommen", 8)->isChecked());  // G
    EXPECT_FALSE(kind<QCheckBox>(&f, "Vorkommen", 0)->isChecked());
    // A save without an edit has to convert the day back to month first, leaving the stored value
    // unchanged.
    f.speichern();
    EXPECT_EQ(text(namen(), QStringLiteral("SELECT Namenstag FROM Namen WHERE Counter = 1")), QStringLiteral("12-24"));
    kind<QCheckBox>(&f, "Vorkommen", 8)->setChecked(false);
    kind<QCheckBox>(&f, "Vorkommen", 0)->setChecked(true);
    f.speichern();
    // The letters aren't written in ascending box order: N belongs to box 1 and V to box 0, yet
    // "NV " is stored, with one trailing blank.
    EXPECT_EQ(text(namen(), QStringLiteral("SELECT Vorkommen FROM Namen WHERE Counter = 1")), QStringLiteral("NV "));

    // neu() asks for the name, so the answer has to be queued before the call.
    fragen->eingaben.push_back(QStringLiteral("Kunigunde"));
    f.neu();
    const qint64 n = f.satz();
    EXPECT_NE(n, 1);
    EXPECT_EQ(text(namen(), QStringLiteral("SELECT Namenstag FROM Namen WHERE Counter = ?1"), {db::Value(n)}),
              QStringLiteral("__-__"));
    // The new name becomes current and must not inherit the ticks of Christa shown a moment
    // before.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(kind<QCheckBox>(&f, "Vorkommen", i)->isChecked()) << i;
    EXPECT_EQ(kind<QLineEdit>(&f, "Namensbox")->text(), QStringLiteral("Kunigunde"));
    EXPECT_TRUE(liste(kind<QListWidget>(&f, "Datenliste")).contains(QStringLiteral("Kunigunde")));

    // Delete after both questions; the children of the deleted name go to the top.
    name(10, "Johannes");
    name(11, "Hans", 10);
    f.Filter_Reset();
    f.laden(10);
    // Deleting asks twice and needs Yes both times, so two answers are queued.
    fragen->antworten = {Benutzer::ErgJa, Benutzer::ErgJa};
    f.loeschen();
    EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 10")), 0);
    EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT Obername FROM Namen WHERE Counter = 11")), 0);
    EXPECT_FALSE(liste(kind<QListWidget>(&f, "Datenliste")).contains(QStringLiteral("Johannes")));
}

TEST_F(Browser, CopyHandsThePlaceBackToThePlaceWindow)
{
    ort(1, "Deutschland");
    ort(2, "Hessen", 1);
    ort(3, "Lohra", 2);
    // The place window has to be open before the browser, since it is the one that receives the
    // copied place.
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 0, 0);
    Datensatzfenster* w = c->fenster(QStringLiteral("Orteform"));
    ASSERT_NE(w, nullptr);
    {
        Ortedatenbankform f;
        // The tree shows the places under their parents; a click makes a place current.
        f.Innenseite_waehlen(1);
        // Hessen and Lohra hang below Deutschland, so the tree has a single top entry.
        ASSERT_EQ(kind<Baumansicht>(&f, "Datentree")->topLevelItemCount(), 1);
        // Looks up the tree node for place 3. The node's index is not the place's Counter, and a
        // negative index means not found, hence the check before it is used.
        const int k = kind<Baumansicht>(&f, "Datentree")->modell.suchen(Treemodul::Schluessel(3));
        ASSERT_GE(k, 0);
        f.Baum_gedrueckt(k, Qt::LeftButton);
        EXPECT_EQ(f.satz(), 3);
        f.kopieren();
        // After a copy the mark holds a number above 0; the open place window then shows the
        // copied place once the browser has closed.
        EXPECT_GT(f.kopiermarke(), 0);
        EXPECT_EQ(fragen->anzahl(T(6507)), 1);
        f.done(0);
    }
    // The expected number is read by name from the family database, because the copy may get a
    // Counter other than the reference number 3.
    EXPECT_EQ(w->satzTag(), zahl(kd(), QStringLiteral("SELECT Counter FROM Ort WHERE Name = 'Lohra'")));
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Ort")), 3);

    // Without a place current the copy writes nothing, still says so, and hands nothing back.
    Ortedatenbankform g;
    kind<QLineEdit>(&g, "Presse")->setText(QStringLiteral("nichts"));
    // A search without hits is the way to get a browser with no place current.
    g.filtern();
    fragen->gestellt.clear();
    g.kopieren();
    EXPECT_EQ(fragen->texte(), QStringList{T(6507)});
    EXPECT_EQ(g.kopiermarke(), 0);
}

TEST_F(Browser, NotesBrowserNeedsItsFileAndCopiesOnlyByButton)
{
    notiz(1, "Kirchenbücher");
    {
        Notizendatenbankform f;
        ASSERT_NE(f.bank(), nullptr);
        // The double-click signal is emitted directly; it must not copy, and the explicit call
        // after it must.
        kind<QListWidget>(&f, "Datenliste")->itemDoubleClicked(kind<QListWidget>(&f, "Datenliste")->item(0));
        EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Referenz")), 0);
        f.kopieren();
        EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Referenz")), 1);
    }
    // The fixture's own handle is released first, as some platforms refuse to delete a file that
    // is still open.
    notizen.reset();
    ASSERT_TRUE(QFile::remove(dir.filePath(T(960))));
    fragen->gestellt.clear();
    Notizendatenbankform f;
    // The browser can still be constructed without its file. It reports this once, with the stop
    // symbol, and has a null bank, so callers have to check bank() before using it.
    EXPECT_EQ(f.bank(), nullptr);
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(fragen->gestellt[0].symbol, Benutzer::Stopp);
}

TEST_F(Browser, AddressBankRefusesAListNamePresent)
{
    adresse(1, "Staatsarchiv Marburg", "Archiv", "Kirchenbücher", "Deutschland");
    adresse(2, "Pfarramt Lohra", "Pfarramt", "Kirchenbücher", "Deutschland");
    // The family's entry has no trailing blank while the bank's has one; the name must still count
    // as present.
    kd().execute(
        QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Memo, Adresse) VALUES (1, 'Staatsarchiv Marburg', ' ', ' ')"));
    Adressenbankform f;
    EXPECT_EQ(kind<QComboBox>(&f, "ArtGebietfiltern", 0)->count(), 3);  // the blank, Archiv, Pfarramt
    kind<QComboBox>(&f, "ArtGebietfiltern", 0)
        ->setCurrentIndex(kind<QComboBox>(&f, "ArtGebietfiltern", 0)->findText(QStringLiteral("Archiv")));
    // Choosing a kind is followed by an explicit filtern(), after which the one remaining address
    // is the one to be copied.
    f.filtern();
    EXPECT_EQ(liste(kind<QListWidget>(&f, "Datenliste")), QStringList{"Staatsarchiv Marburg"});
    fragen->gestellt.clear();
    f.kopieren();
    // The refusal is reported by a message and nothing is overwritten; the count of 2 at the end
    // comes from the family's own row plus address 2.
    EXPECT_EQ(fragen->texte(), QStringList{T(4529)});
    f.Filter_Reset();
    EXPECT_EQ(kind<QListWidget>(&f, "Datenliste")->count(), 2);
    // The second address has a list name unknown to the family, so the same call now copies it.
    f.laden(2);
    f.kopieren();
    EXPECT_EQ(zahl(kd(), QStringLiteral("SELECT COUNT(*) FROM Adressen")), 2);
    // Outside editing mode the detail boxes are locked and a save writes nothing.
    EXPECT_FALSE(kind<QLineEdit>(&f, "Listenname")->isEnabled());
}

TEST_F(Browser, AddressEditsAreStoredHoweverTheyWereMade)
{
    bearbeiten("Adressen");
    adresse(1, "Staatsarchiv Marburg", "Archiv", "Kirchenbücher", "Deutschland");
    // Reads one column of address 1 from the database itself, so the checks see what was stored
    // and not what the window shows.
    const auto spalte = [this](const char* s) {
        return text(*adressen, QStringLiteral("SELECT %1 FROM Adressen WHERE Counter = 1").arg(QLatin1String(s)));
    };
    {
        Adressenbankform f;
        ASSERT_TRUE(f.editiermodus());
        ASSERT_EQ(f.satz(), 1);
        // The memo made bold through its toolbar, the box never focused: stored on the click.
        auto* adresse = kind<rtf::RichTextBox>(&f, "Memotext", 0);
        adresse->selectAllText();
        const QList<Ui::RTF_Leiste*> leisten = f.findChildren<Ui::RTF_Leiste*>();
        // One toolbar for each of the two text boxes; the first belongs to the address box with
        // index 0.
        ASSERT_EQ(leisten.size(), 2);
        leisten[0]->klicken(QStringLiteral("Bold"));
        ASSERT_TRUE(adresse->textRTF().contains(QLatin1String("\\b")));
        // The column already equals the box's RTF although no save was called and the box never
        // had the focus, so the toolbar click itself led to the storing.
        EXPECT_EQ(spalte("Adresse"), adresse->textRTF());
        // A field set by the program (not typed) is stored when the window closes.
        kind<QLineEdit>(&f, "spezialgebiet")->setText(QStringLiteral("Standesamtsregister"));
        // A text set by the program sends no textEdited signal, yet the window must notice the
        // change so that closing it stores the value.
        EXPECT_TRUE(f.geaendert());
        f.done(0);
    }
    EXPECT_EQ(textzahl::trim(spalte("Gebiet")), QStringLiteral("Standesamtsregister"));

    // An edit taken back leaves the window unchanged.
    Adressenbankform f;
    // The change state follows from comparing the present contents with the loaded ones. Polen
    // makes it true, and going back to Deutschland makes it false again, so it is no flag that
    // stays set after the first edit.
    auto* land = kind<QComboBox>(&f, "ArtGebiet", 2);
    ASSERT_EQ(land->currentText(), QStringLiteral("Deutschland"));
    land->setEditText(QStringLiteral("Polen"));
    EXPECT_TRUE(f.geaendert());
    land->setEditText(QStringLiteral("Deutschland"));
    EXPECT_FALSE(f.geaendert());
}

}  // namespace

// What is current after a delete depends on the page it was started from: from the list no place
// remains current, from the tree the first one takes over.
TEST_F(Browser, PlaceDeletedFromTheListLeavesNoPlaceCurrentFromTheTreeTheFirst)
{
    bearbeiten("Orte");
    ort(1, "Aue");
    ort(2, "Berg");
    ort(3, "Celle");
    Ortedatenbankform f;
    ASSERT_TRUE(f.editiermodus());
    f.laden(2);
    fragen->antworten = {Benutzer::ErgJa, Benutzer::ErgJa};
    f.loeschen();
    EXPECT_EQ(zahl(orte(), QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Counter = 2")), 0);
    // The row is gone and nothing takes its place: number 0, no selected list entry and an empty
    // name box.
    EXPECT_EQ(f.satz(), 0);
    EXPECT_EQ(kind<QListWidget>(&f, "Datenliste")->currentItem(), nullptr);
    EXPECT_EQ(kind<QLineEdit>(&f, "Namensbox")->text(), QString());
    EXPECT_EQ(liste(kind<QListWidget>(&f, "Datenliste")), (QStringList{"Aue", "Celle"}));

    f.Innenseite_waehlen(1);
    // Back in the tree, Celle is made current by a left click on its node; once it is deleted,
    // Aue, the first place left, becomes current.
    f.Baum_gedrueckt(kind<Baumansicht>(&f, "Datentree")->modell.suchen(Treemodul::Schluessel(3)), Qt::LeftButton);
    ASSERT_EQ(f.satz(), 3);
    fragen->antworten = {Benutzer::ErgJa, Benutzer::ErgJa};
    f.loeschen();
    EXPECT_EQ(f.satz(), 1);
    EXPECT_EQ(kind<QLineEdit>(&f, "Namensbox")->text(), QStringLiteral("Aue"));
}

TEST_F(Browser, DeleteKeyInTheNameListDeletesOnlyInEditingMode)
{
    name(1, "Anna");
    name(2, "Berta");
    {
        Namendatenbankform f(false);
        ASSERT_FALSE(f.editiermodus());
        f.laden(1);
        // Outside editing mode the key is ignored before the first question is reached, so the
        // record of questions stays empty.
        QTest::keyClick(kind<QListWidget>(&f, "Datenliste"), Qt::Key_Delete);
        EXPECT_TRUE(fragen->gestellt.empty());
        EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
    }
    bearbeiten("Namen");
    Namendatenbankform f(false);
    ASSERT_TRUE(f.editiermodus());
    f.laden(1);
    // Answered No: nothing deleted.
    fragen->antworten = {Benutzer::ErgNein};
    QTest::keyClick(kind<QListWidget>(&f, "Datenliste"), Qt::Key_Delete);
    EXPECT_EQ(fragen->anzahl(T(6322)), 1);
    EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
    fragen->antworten = {Benutzer::ErgJa, Benutzer::ErgJa};
    QTest::keyClick(kind<QListWidget>(&f, "Datenliste"), Qt::Key_Delete);
    EXPECT_EQ(zahl(namen(), QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 1")), 0);
    EXPECT_EQ(liste(kind<QListWidget>(&f, "Datenliste")), QStringList{"Berta"});
    // After a delete in the name list the remaining name becomes current, whereas the place list
    // leaves nothing current.
    EXPECT_EQ(f.satz(), 2);
}

TEST_F(Browser, NewAddressResetsTheKindAndCountryFiltersSoItIsListed)
{
    bearbeiten("Adressen");
    adresse(1, "Staatsarchiv Marburg", "Archiv", "Kirchenbücher", "Deutschland");
    adresse(2, "Pfarramt Lohra", "Pfarramt", "Kirchenbücher", "Österreich");
    Adressenbankform f;
    ASSERT_TRUE(f.editiermodus());
    // Box 0 filters by kind and box 1 by country. Together they leave number 1 alone, as number 2
    // differs in both.
    kind<QComboBox>(&f, "ArtGebietfiltern", 0)
        ->setCurrentIndex(kind<QComboBox>(&f, "ArtGebietfiltern", 0)->findText(QStringLiteral("Archiv")));
    kind<QComboBox>(&f, "ArtGebietfiltern", 1)
        ->setCurrentIndex(kind<QComboBox>(&f, "ArtGebietfiltern", 1)->findText(QStringLiteral("Deutschland")));
    f.filtern();
    ASSERT_EQ(liste(kind<QListWidget>(&f, "Datenliste")), QStringList{"Staatsarchiv Marburg"});
    fragen->eingaben.push_back(QStringLiteral("Stadtarchiv Gießen"));
    // The new address has neither kind nor country yet, so the two filters would hide it; they
    // have to be cleared before the list is read again.
    f.neu();
    EXPECT_EQ(textzahl::trim(kind<QComboBox>(&f, "ArtGebietfiltern", 0)->currentText()), QString());
    EXPECT_EQ(textzahl::trim(kind<QComboBox>(&f, "ArtGebietfiltern", 1)->currentText()), QString());
    EXPECT_EQ(liste(kind<QListWidget>(&f, "Datenliste")),
              (QStringList{"Pfarramt Lohra", "Staatsarchiv Marburg", "Stadtarchiv Gießen"}));
    ASSERT_TRUE(kind<QListWidget>(&f, "Datenliste")->currentItem());
    // The new entry is also the selected one, although sorting puts it last and not where the old
    // selection was.
    EXPECT_EQ(kind<QListWidget>(&f, "Datenliste")->currentItem()->text(), QStringLiteral("Stadtarchiv Gießen"));
}

TEST_F(Browser, RightClickInThePlaceTreeAsksBeforeAPlaceGoesToTheTop)
{
    bearbeiten("Orte");
    ort(1, "Hessen");
    ort(2, "Lohra", 1);
    Ortedatenbankform f;
    ASSERT_TRUE(f.editiermodus());
    f.Innenseite_waehlen(1);
    const int lohra = kind<Baumansicht>(&f, "Datentree")->modell.suchen(Treemodul::Schluessel(2));
    ASSERT_GE(lohra, 0);
    // The left click makes the place current first, so the right click below acts on the node
    // already chosen.
    f.Baum_gedrueckt(lohra, Qt::LeftButton);
    fragen->gestellt.clear();
    fragen->antworten = {Benutzer::ErgNein};
    f.Baum_gedrueckt(lohra, Qt::RightButton);
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(fragen->gestellt[0].text, T(1625));
    // After No the place still hangs under Hessen; the second right click, answered with Yes, sets
    // its parent to 0 and so moves it to the top.
    EXPECT_EQ(zahl(orte(), QStringLiteral("SELECT Oberort FROM Ort WHERE Counter = 2")), 1);
    fragen->antworten = {Benutzer::ErgJa};
    f.Baum_gedrueckt(lohra, Qt::RightButton);
    EXPECT_EQ(zahl(orte(), QStringLiteral("SELECT Oberort FROM Ort WHERE Counter = 2")), 0);
}
