// The world-history chronicle and the anniversaries of the day: their rules on small databases,
// and both windows over the main window (editing gate, copy, separator click, jumps).
#include "main/reference/geschichte.h"
#include "main/reference/geschichteform.h"
#include "main/reference/jahrestage.h"
#include "main/reference/jtageform.h"
#include "main/reference/ereignisseform.h"

#include "main/core/container.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/verknuepfungen.h"
#include "ui/richtextbox.h"

#include "tests/hilfen/hauptfenster.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/kind.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;
using testhilfe::kind;

namespace {

using testhilfe::tag;
// A fixed day instead of the clock, so the expected lists stay the same on each run. Being late in
// December, its 30-day look-ahead runs to 16 January and so crosses the end of the year.
const QDate Heute(2026, 12, 17);

// Fixture for the tests of the history chronicle and the base of the anniversary tests. Rows go
// straight into the open history database through geschichte(), the code under test works on them,
// and treffer() and gtext() read the result back. A test that needs the main window gets it
// through editiermodus(), which leaves it open for later calls in the same test.
class Chronik : public Familie {
protected:
    // Stays null in tests that only exercise the database rules; TearDown() closes the window only
    // when a test has made one.
    std::unique_ptr<Container> c;

    void SetUp() override
    {
        // The base goes first, because the lines below already use the open databases and the
        // settings.
        Familie::SetUp();
        // The levels differ on purpose: geschichte() stores Level 2 on each row while kind 104 has
        // level 3 here, so a copy of such an event that ends up with level 3 must have taken it
        // from its kind.
        DM::offen().ereignisDb->execute(
            QStringLiteral("INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, Level, sortIndex) "
                           "VALUES (100, 'Politik', 'Politik:', '', 2, 1), (104, 'Technik', 'Technik:', "
                           "'', 3, 2), (1, 'Geburt', 'Geburt von', '', 6, 3)"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        Referenzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Chronikfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    }
    void TearDown() override
    {
        if (c)
            testhilfe::Hauptfenster_schliessen(c);
        // The jump hook is static and outlives the window. A test sets it to a lambda that refers
        // to a local vector, so it has to be emptied before another test can trigger a jump.
        Jtageform::setSprung({});
        Familie::TearDown();
    }
    db::Database& g() { return *DM::offen().geschichteDb; }

    // Inserts one history event past the form. The mm-dd key and the list line come from the same
    // functions the tests check, so the rows fit together. The list line names the kind "Politik"
    // whatever art is passed, and both time stamps are 1, which lets a test see whether a row was
    // saved again.
    void geschichte(qint64 n, int art, qint64 von, const QString& von_xx, qint64 bis, const QString& kurz,
                    const QString& ort = " ", const QString& referenz = " ", const QString& bild = " ")
    {
        // The end mask follows from the end date: the no-date value gets the mask for unknown, any
        // other date counts as fully known. An end with only a year cannot be made with this
        // helper.
        const QString bis_xx = bis == Datum_unbekannt ? Maske_unbekannt : Maske_voll;
        // ?8 is used twice, so Kurztext and Text hold the same words.
        g().execute(
            QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                           "jtage_von, Chronik, ca, Kurztext, Text, Listentext, Ort, Referenz, Bildname, Bildtext, erfasst, "
                           "geaendert) VALUES (?1, ?2, 2, ?3, ?4, ?5, ?6, ?7, 'T', ' ', ?8, ?8, ?9, ?10, ?11, ?12, ' ', 1, 1)"),
            {db::Value(n), db::Value(qint64(art)), db::Value(von), db::Value(von_xx), db::Value(bis), db::Value(bis_xx),
             db::Value(Geschichte_jtage(von, von_xx)), db::Value(kurz),
             db::Value(Geschichte_listentext(QString(), von, von_xx, QStringLiteral("Politik"), kurz)), db::Value(ort),
             db::Value(referenz), db::Value(bild)});
    }
    // Switches editing of the history on or off in both places that matter here: the setting in
    // the development ini and the switch of the main window. Call it before building a
    // Geschichteform, since the tests look at the gate right after the form's constructor.
    void editiermodus(bool an)
    {
        INI::ini_schreiben(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Geschichte"),
                           an ? QStringLiteral("1") : QStringLiteral("0"));
        // Only the first call builds the window; a test that changes the mode midway keeps the
        // same one.
        if (!c)
            c = testhilfe::Hauptfenster_zeigen();
        c->bearbeitungsschalter()->setChecked(an);
    }
    // Runs the filter's own SQL with its bound values against the history database and returns the
    // numbers of the rows found.
    QList<qint64> treffer(const Geschichtsfilter& f)
    {
        const Abfrage a = Geschichtsfilter_abfrage(f);
        QList<qint64> n;
        auto ds = g().openDynaset(a.sql, a.werte);
        // moveFirst() is kept away from an empty result; without hits the list simply stays empty.
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                n << ds->field(QStringLiteral("Counter")).toInt();
        // Sorted so that the expected lists do not depend on the order the query delivers.
        std::sort(n.begin(), n.end());
        return n;
    }
    // Reads one column of a history event as text. A column name cannot be bound as a parameter,
    // so it is pasted into the SQL; pass literals only.
    QString gtext(qint64 n, const char* spalte)
    {
        return g()
            .scalar(QStringLiteral("SELECT %1 FROM Ereignis WHERE Counter = ?1").arg(QLatin1String(spalte)), {db::Value(n)})
            .text();
    }
};

}  // namespace

// ---- The chronicle ----------------------------------------------------------------------------------

TEST_F(Chronik, DateFilterFromOnlyBothAndToOnly)
{
    geschichte(1, 100, tag(1800, 5, 1), Maske_voll, Datum_unbekannt, "Frieden");            // 1800
    geschichte(2, 100, tag(1790, 1, 1), Maske_voll, tag(1805, 1, 1), "Krieg");              // 1790-1805
    geschichte(3, 104, tag(1850, 1, 1), Maske_nur_Jahr, Datum_unbekannt, "Eisenbahn");      // 1850
    geschichte(4, 100, Datum_Untergrenze, Maske_unbekannt, tag(1700, 1, 1), "Alte Zeit*");  // open start
    // One filter setting with the numbers it must find. In the case 1795 to 1810, event 1 starts
    // inside (1800) and event 2 ends inside (1805), while 1850 and 1700 lie outside. "__-06-1800"
    // is read as 1 June 1800, so the peace of 1 May drops out and only the railway of 1850 is
    // left.
    struct Fall {
        const char* text;
        const char* von;
        const char* bis;
        int art;
        QList<qint64> erwartet;
    } const faelle[] = {
        {"", "__-__-____", "__-__-____", -1, {1, 2, 3, 4}},
        {"", "01-01-1800", "__-__-____", -1, {1, 3}},  // only from: the start from it on
        {"", "__-__-1800", "__-__-____", -1, {1, 3}},  // an unknown day and month read as 01
        {"", "__-06-1800", "__-__-____", -1, {3}},
        {"", "01-01-1795", "31-12-1810", -1, {1, 2}},  // both: starts or ends inside
        {"", "01-01-1795", "31-12-1800", -1, {1}},     // a span around both dates is out
        {"", "__-__-____", "31-12-1795", -1, {2, 4}},  // only to: starts or ends before it
        {"", "__-__-____", "__-__-____", 104, {3}},
        {"krieg", "__-__-____", "__-__-____", -1, {2}},
        {"*zeit[*", "__-__-____", "__-__-____", -1, {}},  // a bracket is a plain character
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " " + f.von + " " + f.bis);
        // An art of -1 means any kind. The search for "krieg" has to find "Krieg", so case does
        // not count.
        EXPECT_EQ(treffer({QString::fromLatin1(f.text), QString::fromLatin1(f.von), QString::fromLatin1(f.bis), f.art}),
                  f.erwartet);
    }
}

TEST_F(Chronik, ListLineAndTheMmDdKeyOfASave)
{
    // The line has fixed columns: 11 characters for the date, where "~" in front marks an
    // approximate one, then the kind in 12 characters, then the trimmed short text. "Technik" is
    // filled up with blanks.
    EXPECT_EQ(Geschichte_listentext(QStringLiteral("ca"), tag(1903, 12, 17), Maske_voll, QStringLiteral("Technik"),
                                    QStringLiteral(" Flug ")),
              QStringLiteral("~1903-12-17| Technik      | Flug"));
    // An unknown date leaves its 11 characters blank so the columns still line up, and a longer
    // kind is cut: "Politikgeschichte" becomes "Politikgesch".
    EXPECT_EQ(Geschichte_listentext(QString(), Datum_Untergrenze, Maske_unbekannt, QStringLiteral("Politikgeschichte"),
                                    QStringLiteral("x")),
              QStringLiteral("           | Politikgesch | x"));
    // The whole line is capped at 254 characters. The columns before the text take 28 of them, so
    // 226 of the 300 x remain.
    EXPECT_EQ(Geschichte_listentext(QString(), tag(313, 1, 1), Maske_nur_Jahr, QStringLiteral("P"), QString(300, u'x')).size(),
              254);

    // One row serves all four cases; each pass loads it, replaces date and mask and saves it
    // again.
    geschichte(1, 100, tag(1800, 5, 1), Maske_voll, Datum_unbekannt, "Frieden");
    struct Fall {
        qint64 von;
        QString maske;
        const char* jtage;
        const char* box;
    } const faelle[] = {
        {tag(1903, 12, 17), Maske_voll, "12-17", "17-12-1903"},
        {tag(1903, 12, 1), Maske_ohne_Tag, " ", "__-12-1903"},
        {tag(1903, 1, 1), Maske_nur_Jahr, " ", "__-__-1903"},
        {Datum_Untergrenze, Maske_unbekannt, " ", "__-__-____"},
    };
    // The mm-dd key is written only when the mask leaves both day and month known. A date without
    // its day is stored as the 1st, so without the mask December 1903 would wrongly get the key
    // "12-01"; it has to be a single blank instead.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.box);
        auto e = Geschichte_lesen(g(), 1);
        ASSERT_TRUE(e);
        e->von = f.von;
        e->von_xx = f.maske;
        ASSERT_TRUE(Geschichte_schreiben(g(), *e, QStringLiteral("Politik")));
        EXPECT_EQ(gtext(1, "jtage_von"), QString::fromLatin1(f.jtage));
        EXPECT_EQ(Geschichte_datumsboxen(*Geschichte_lesen(g(), 1)).first, QString::fromLatin1(f.box));
    }
    // Saving leaves one blank after the short text, which was inserted without one. Other tests
    // therefore trim it before comparing.
    EXPECT_EQ(gtext(1, "Kurztext"), QStringLiteral("Frieden "));
    // Number 99 does not exist, so the save has to report failure instead of passing silently.
    Geschichtsereignis fehlt;
    fehlt.counter = 99;
    EXPECT_FALSE(Geschichte_schreiben(g(), fehlt, QStringLiteral("Politik")));
}

TEST_F(Chronik, ReadOnlyWithoutEditingModeWritesNothing)
{
    // A picture stored under a folder that is gone, found in the picture folder.
    QDir().mkpath(dir.filePath(QStringLiteral("Bilder")));
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), dir.filePath(QStringLiteral("Bilder")));
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(dir.filePath(QStringLiteral("Bilder/flug.jpg"))));
    // The folder /weg does not exist, but the file name equals that of the picture saved above,
    // which is how the form can find it.
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug", " ", " ", "/weg/flug.jpg");
    // A second event, so that the count after the delete call tells 2 (refused) from 1 (deleted).
    geschichte(2, 100, tag(1800, 5, 1), Maske_voll, Datum_unbekannt, "Frieden");
    const QString vorher = gtext(1, "Listentext");

    // The read-only pass has to come first: the pass with editing deletes event 1 at its end, and
    // both passes load it.
    for (const bool an : {false, true}) {
        SCOPED_TRACE(an);
        editiermodus(an);
        Geschichteform f(Programm::zustand(), Datenbankmodul::offen(), 1);
        EXPECT_EQ(f.editiermodus(), an);
        EXPECT_EQ(kind<QLineEdit>(&f, "Kurztext")->isReadOnly(), !an);
        EXPECT_EQ(kind<QComboBox>(&f, "Ereignis_art_liste", 1)->isEnabled(), an);
        EXPECT_EQ(!kind<QPushButton>(&f, "neu", 0)->isHidden(), an);
        EXPECT_EQ(!kind<QPushButton>(&f, "loeschen", 0)->isHidden(), an);
        EXPECT_EQ(!kind<QToolButton>(&f, "Bildanker")->isHidden(), an);
        // Copying reads the history and writes to the family database, so it stays available
        // without editing mode.
        EXPECT_TRUE(kind<QPushButton>(&f, "kopieren")->isEnabled());
        EXPECT_EQ(kind<QLineEdit>(&f, "datum_Ereignis", 0)->text(), QStringLiteral("17-12-1903"));
        // The found picture goes back into the history database only in editing mode.
        EXPECT_EQ(gtext(1, "Bildname") == QStringLiteral("/weg/flug.jpg"), !an);
        // Real key strokes, not setText(): a read-only line edit ignores keys but would accept a
        // text set by code.
        QTest::keyClicks(kind<QLineEdit>(&f, "ca"), QStringLiteral("um"));
        f.Datensatz_speichern();
        EXPECT_EQ(gtext(1, "ca").trimmed(), an ? QStringLiteral("um") : QString());
        Fragen fragen;
        f.loeschen_aufrufen(0);
        EXPECT_EQ(g().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt(), an ? 1 : 2);
        if (!an) {
            EXPECT_EQ(gtext(1, "Listentext"), vorher);
            // Still the 1 from the insert, so neither the save nor the refused delete has touched
            // the row.
            EXPECT_EQ(gtext(1, "geaendert").toDouble(), 1.0);
        }
    }
}

// Each date form typed over the history event's from date (Ctrl+A) and saved: the stored date, mask
// and qualifier read back; a date the columns cannot hold is refused with its message and the
// stored date stays.
TEST_F(Chronik, TypedDatesAreStoredWithMaskAndQualifier)
{
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug");
    editiermodus(true);
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        SCOPED_TRACE(fall.getippt);
        // Puts the row back to a full date without qualifier, since the case before may have
        // stored another one. This must happen before the form is built, because the form loads
        // its fields then.
        g().execute(QStringLiteral("UPDATE Ereignis SET datum_von = ?1, datum_von_xx = '__________', ca = ' ' WHERE Counter = 1"),
                    {db::Value(tag(1903, 12, 17))});
        Geschichteform f(Programm::zustand(), Datenbankmodul::offen(), 1);
        f.show();
        // Keyboard focus in Qt needs an active window; the typing below relies on the box having
        // it.
        QApplication::setActiveWindow(&f);
        QLineEdit* box = kind<QLineEdit>(&f, "datum_Ereignis", 0);
        ASSERT_EQ(box->text(), QStringLiteral("17-12-1903"));
        Fragen fragen;
        testhilfe::eintippen(box, fall);
        f.Datensatz_speichern();
        // A case without a mask is one that must be refused. Besides the message, the old date has
        // to survive in the database while the box keeps the typed text, so that the user can
        // correct it.
        if (!fall.maske) {
            testhilfe::meldung_pruefen(fall, fragen.texte());
            EXPECT_EQ(g().scalar(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 1")).toInt(), tag(1903, 12, 17));
            EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
            continue;
        }
        // An accepted date must be stored without any question; if one was asked, its text is
        // printed with the failure.
        EXPECT_TRUE(fragen.gestellt.empty()) << fragen.texte().join(u'|').toStdString();
        testhilfe::gespeichert_pruefen(fall,
                                       g().scalar(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 1")).toInt(),
                                       gtext(1, "datum_von_xx"), gtext(1, "ca"));
    }
}

// In editing mode the event counts as changed only while its fields differ from what was loaded:
// an edit typed and taken back stores nothing (not even a new change date), a kept one is stored.
TEST_F(Chronik, AnEditTakenBackStoresNothingAndAKeptOneIsStored)
{
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug");
    editiermodus(true);
    Geschichteform f(Programm::zustand(), Datenbankmodul::offen(), 1);
    // Read after the form has loaded the event, as the reference for the saves below.
    const QString geaendert = gtext(1, "geaendert");
    EXPECT_FALSE(f.geaendert()) << "after the load";
    auto* kurz = kind<QLineEdit>(&f, "Kurztext");
    auto* ca = kind<QLineEdit>(&f, "ca");
    // The keys go in at the cursor, so it is put at the end; Backspace then removes exactly the
    // typed X.
    kurz->setCursorPosition(int(kurz->text().size()));
    QTest::keyClicks(kurz, QStringLiteral("X"));
    EXPECT_TRUE(f.geaendert());
    QTest::keyClick(kurz, Qt::Key_Backspace);
    // Two characters typed and two taken back, so this second field also returns to its loaded
    // content.
    QTest::keyClicks(ca, QStringLiteral("um"));
    QTest::keyClick(ca, Qt::Key_Backspace);
    QTest::keyClick(ca, Qt::Key_Backspace);
    EXPECT_FALSE(f.geaendert()) << "taken back";
    f.Datensatz_speichern();
    EXPECT_EQ(gtext(1, "geaendert"), geaendert);
    EXPECT_EQ(gtext(1, "Kurztext").trimmed(), QStringLiteral("Erster Motorflug"));

    QTest::keyClicks(kurz, QStringLiteral(" 1903"));
    EXPECT_TRUE(f.geaendert());
    f.Datensatz_speichern();
    EXPECT_EQ(gtext(1, "Kurztext").trimmed(), QStringLiteral("Erster Motorflug 1903"));
    EXPECT_NE(gtext(1, "geaendert"), geaendert);
    // The saved values are the new reference: the form must not go on comparing with what it first
    // loaded.
    EXPECT_FALSE(f.geaendert()) << "after the save";
}

TEST_F(Chronik, CopyLinksPlacesOfEqualNameCreatesTheOthersAndAsksOnADuplicate)
{
    testhilfe::Person_anlegen(kd(), 1, "Hans", "Meier", "M");
    // "KITTY HAWK " differs from the event's place only in case and must be linked, not created
    // again. "Mailand Nord" is there as a trap: it would match if the "*" of "Mailand*" were taken
    // as a wildcard.
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort) VALUES (1, 'Mailand Nord', 0), (2, 'KITTY HAWK ', 0)"));
    // The same check for the note: the event spells it in small letters with a blank at the end
    // and still has to find number 1.
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (1, 'Chronik Technik')"));
    requery();
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug", "Kitty Hawk ", "chronik technik ");
    geschichte(2, 100, tag(313, 1, 1), Maske_nur_Jahr, Datum_unbekannt, "Mailänder Vereinbarung", "Mailand*", "Rom und Mailand");
    // Copying is tested with editing switched off. The call also builds the main window.
    editiermodus(false);

    struct Fall {
        qint64 satz;
        QString ort;   // name of the linked place
        qint64 orte;   // places afterwards
        qint64 notiz;  // the note linked
        QString chronik;
    } const faelle[] = {
        {1, QStringLiteral("KITTY HAWK "), 2, 1, QStringLiteral("TN")},
        {2, QStringLiteral("Mailand*"), 3, 2, QStringLiteral("KN")},  // the "*" is no pattern: a new place
    };
    // The cases build on each other and must keep their order. The first links to existing records
    // and leaves 2 places; the second adds place 3 and note 2.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.satz);
        Fragen fragen;
        Geschichteform f(Programm::zustand(), Datenbankmodul::offen(), fall.satz);
        // The second case picks the other chronicle choice, so the copy is marked "KN" where the
        // preset choice gives "TN".
        if (fall.satz == 2) {
            kind<QRadioButton>(&f, "inchronik", 0)->setChecked(false);
            kind<QRadioButton>(&f, "inchronik", 1)->setChecked(true);
        }
        f.kopieren_klick();
        const qint64 n = f.kopiert();
        // The checks below look the copy up by this number, so there is no point in going on
        // without one.
        ASSERT_GT(n, 0);
        EXPECT_EQ(fragen.anzahl(QStringLiteral("T3609")), 1);
        // Reads a column of the copied event from the family database, not from the history it
        // came from.
        const auto spalte = [&](const char* s) {
            return kd().scalar(QStringLiteral("SELECT %1 FROM Ereignis WHERE Counter = ?1").arg(QLatin1String(s)),
                               {db::Value(n)});
        };
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = ?1"), {spalte("Ort")}).text(), fall.ort);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ort")).toInt(), fall.orte);
        EXPECT_EQ(spalte("Referenz").toInt(), fall.notiz);
        EXPECT_EQ(spalte("Chronik").text(), fall.chronik);
        EXPECT_EQ(spalte("Level").toInt(), fall.satz == 1 ? 3 : 2);  // the kind's level
        EXPECT_EQ(spalte("Art").toInt(), fall.satz == 1 ? 104 : 100);

        // The same event again: the first copy's list line is asked about; Cancel writes nothing.
        const qint64 vorher = kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt();
        // Set just before the second copy, so that the question about the duplicate is answered
        // with Cancel.
        fragen.antworten = {Benutzer::ErgAbbrechen};
        f.kopieren_klick();
        // The question carries the list line of the event already there, read here from the first
        // copy.
        EXPECT_EQ(fragen.anzahl(QStringLiteral("T3608") + spalte("Listentext").text()), 1);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt(), vorher);
        // A cancelled copy leaves the number of the earlier one in place.
        EXPECT_EQ(f.kopiert(), n);
    }
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Referenz WHERE Counter = 2")).text(),
              QStringLiteral("Rom und Mailand"));
    // The source row's list line says "Politik", as geschichte() writes it; "Technik" here shows
    // that the copy builds its line anew from the kind.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = 1")).text(),
              QStringLiteral("1903-12-17 | Technik      | Erster Motorflug "));
}

TEST_F(Chronik, ClosingAfterACopyShowsTheCopyInTheEventsWindow)
{
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug");
    // The events window is looked up in the main window later, and this call is what creates that
    // one.
    editiermodus(false);
    Fragen fragen;
    auto* f = new Geschichteform(Programm::zustand(), Datenbankmodul::offen(), 1);
    f->kopieren_klick();
    // Fetched before the form is closed and deleted.
    const qint64 n = f->kopiert();
    f->accept();
    delete f;
    auto* e = qobject_cast<EreignisseForm*>(c->fenster(QStringLiteral("EreignisseForm")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->satzTag(), n);
}

// ---- The anniversaries ------------------------------------------------------------------------------

namespace {

// Adds rows of the family database to the history rows of the base. The helpers take the date and
// the displayed text separately, so a test can let them disagree and see which of the two decides
// about a hit.
class Jahrestage : public Chronik {
protected:
    // Dates left out get the no-date value, also where the list name shows a partial date.
    void person(qint64 n, const char* listname, qint64 geburt = Datum_unbekannt, qint64 tod = Datum_unbekannt)
    {
        kd().execute(QStringLiteral("INSERT INTO Daten (Counter, listname, geburtsdatum, sterbedatum) VALUES (?1, ?2, ?3, ?4)"),
                     {db::Value(n), db::Value(listname), db::Value(geburt), db::Value(tod)});
    }
    // The list text is stored exactly as given and not derived from the date. All these events are
    // of kind 1 and have a fixed end.
    void ereignis(qint64 n, qint64 von, const QString& xx, const char* listentext)
    {
        kd().execute(
            QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, Listentext) "
                           "VALUES (?1, 1, ?2, ?3, 767011, 'XXX_______', ?4)"),
            {db::Value(n), db::Value(von), db::Value(xx), db::Value(listentext)});
    }
    static QStringList texte(const Jahrestagliste& l)
    {
        QStringList t;
        for (const Jahrestagzeile& z : l)
            t << z.text;
        return t;
    }
    // The number behind each line, in display order. In the event list a history event carries its
    // number negated and the separator is 0; in the person list the separator is -1.
    static QList<qint64> daten(const Jahrestagliste& l)
    {
        QList<qint64> t;
        for (const Jahrestagzeile& z : l)
            t << z.daten;
        return t;
    }
};

}  // namespace

TEST_F(Jahrestage, PersonsByDayThe30DayBlocksAndTheSeparator)
{
    // Eva is the only one here who counts as living on the day itself: Karl has a death date, Ute
    // was born in 1900 and Rudi's birth year is unknown.
    person(1, "Zorn, Eva           *17.12.1950", tag(1950, 12, 17));
    person(2, "Abel, Karl          *03.04.1900 +17-12-1970", tag(1900, 4, 3), tag(1970, 12, 17));
    person(3, "Bach, Ida           *18.12.1990 +05.01.2020", tag(1990, 12, 18), tag(2020, 1, 5));
    person(4, "Cron, Udo           *05.01.2001", tag(2001, 1, 5));
    person(5, "Dorn, Max           *17.01.2000", tag(2000, 1, 17));   // day 31: outside
    person(6, "Esch, Tom           *__.12.1960");                     // no day
    person(7, "Falk, Ute           *17.12.1900", tag(1900, 12, 17));  // born too long ago to live
    person(8, "Gans, Rudi          *17.12.____");                     // birth unknown
    // Today's persons come sorted by name: Abel, Falk, Gans, Zorn. Rudi is found although his
    // birth date is the no-date value, since his list name shows 17.12. The block after the
    // separator goes by day first and then by name, so on 5 January Bach stands before Cron.
    struct Fall {
        bool lebend, tage;
        QList<qint64> erwartet;
    } const faelle[] = {
        {false, false, {2, 7, 8, 1}},
        {false, true, {2, 7, 8, 1, -1, 3, 3, 4}},  // Ida on the 18th and (died) on 5 January
        {true, false, {1}},
        {true, true, {1, -1, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.lebend) + std::to_string(f.tage));
        EXPECT_EQ(daten(Jahrestage_Personen(kd(), Heute, f.lebend, f.tage, 80)), f.erwartet);
    }
    // Without a person today there is no separator.
    EXPECT_EQ(daten(Jahrestage_Personen(kd(), Heute.addDays(2), false, true, 80)), (QList<qint64>{3, 4, 5}));
    EXPECT_EQ(texte(Jahrestage_Personen(kd(), Heute, true, false, 80)),
              QStringList{QStringLiteral("Zorn, Eva           *17.12.1950")});
}

TEST_F(Jahrestage, NameDaysFromTodayRoundTheYearWithoutMalformedOnes)
{
    db::Database& n = *DM::offen().namenDb;
    // Rows 5 to 9 hold no usable month and day (placeholders, a blank, month 13, NULL) and must
    // vanish from the list without disturbing the others.
    n.execute(
        QStringLiteral("INSERT INTO Namen (Counter, Namen, Namenstag) VALUES (1, 'Anna', '07-26'), (2, 'Lazarus', '12-17'), "
                       "(3, 'Silvester', '12-31'), (4, 'Maria', '01-01'), (5, 'Leer', '__-__'), (6, 'Alt', '__/__'), "
                       "(7, 'Blank', ' '), (8, 'Falsch', '13-01'), (9, 'Ohne', NULL), (10, 'Olympia', '12-17'), "
                       "(11, 'Adelheid', '12-16')"));
    // The list starts with today and runs once round the year: after 31.12. comes 01.01., and
    // Adelheid, whose day was yesterday, stands last.
    const Jahrestagliste l = Jahrestage_Namen(n, Heute);
    EXPECT_EQ(texte(l), (QStringList{QStringLiteral("17.12.  Lazarus"), QStringLiteral("17.12.  Olympia"),
                                     QStringLiteral("31.12.  Silvester"), QStringLiteral("01.01.  Maria"),
                                     QStringLiteral("26.07.  Anna"), QStringLiteral("16.12.  Adelheid")}));
    EXPECT_EQ(daten(l), (QList<qint64>{2, 10, 3, 4, 1, 11}));
    // The day is checked against its month without a year: 30 February is refused, 29 February is
    // valid whatever the current year.
    EXPECT_FALSE(Namenstag_lesen(QStringLiteral("02-30")));
    EXPECT_EQ(Namenstag_lesen(QStringLiteral("02-29")), std::make_pair(2, 29));
}

TEST_F(Jahrestage, FamilyAndHistoryEventsWithTheirSeparator)
{
    // Events 1 and 3 fall on the day. Event 3 has a "~" after its date, which must not hide it.
    ereignis(1, tag(1900, 12, 17), Maske_voll, "1900-12-17 | Geburt       | Geburt von Eva ");
    ereignis(2, tag(1880, 3, 1), Maske_voll, "1880-03-01 | Geburt       | Geburt von Ida, getauft 1880-12-17 ");  // text only
    ereignis(3, tag(1850, 12, 17), Maske_voll, "1850-12-17~| Geburt       | Geburt von Max ");
    ereignis(4, tag(1850, 12, 1), Maske_ohne_Tag, "1850-12    | Geburt       | 1850.12.17 im Text ");  // day unknown
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug");
    // The stored day is the 17th, but the mask says it is unknown, so this event must not appear.
    geschichte(2, 100, tag(1800, 12, 17), Maske_ohne_Tag, Datum_unbekannt, "Ohne Tag");
    geschichte(3, 100, tag(1791, 12, 17), Maske_voll, Datum_unbekannt, "Früher");
    db::Database* f = &kd();
    db::Database* h = &g();
    // A null database means that source is switched off. Within each source the older event comes
    // first: 1850 before 1900, then 1791 before 1903.
    struct Fall {
        db::Database *familie, *geschichte;
        QList<qint64> erwartet;
    } const faelle[] = {
        {f, h, {3, 1, 0, -3, -1}},
        {f, nullptr, {3, 1, 0}},
        {nullptr, h, {-3, -1}},  // only the history: no separator
        {nullptr, nullptr, {}},
    };
    for (const Fall& x : faelle)
        EXPECT_EQ(daten(Jahrestage_Ereignisse(x.familie, x.geschichte, Heute)), x.erwartet);
    const Jahrestagliste l = Jahrestage_Ereignisse(f, h, Heute);
    // For display the date is turned round and the "~" is dropped: "1850-12-17~|" becomes
    // "17.12.1850 |".
    EXPECT_EQ(l[0].text, QStringLiteral("17.12.1850 | Geburt       | Geburt von Max "));
    EXPECT_EQ(l[3].text, QStringLiteral("17.12.1791 Früher"));
    // Only the separator line is skipped by a click: to the line below, or above when it is last.
    EXPECT_EQ(Ereignistrenner_klick(l, 2), 3);
    EXPECT_EQ(Ereignistrenner_klick(l, 1), 1);
    // Without the history the separator is the last line, at index 2, so the click has to go up to
    // index 1.
    const Jahrestagliste ohne = Jahrestage_Ereignisse(f, nullptr, Heute);
    EXPECT_EQ(Ereignistrenner_klick(ohne, 2), 1);
}

// An imported tree with messy dates: a year-less birth, an "about" year of two digits, a double year
// and an event whose list text shows the day but whose date is the no-date value.
TEST(Jahrestage_importiert, HitsOfADayInAnImportedTreeWithMessyDates)
{
    QTemporaryDir dir;
    const char* baum = "0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Wilhelm /Krause/\n1 SEX M\n1 BIRT\n2 DATE 19 DEC 1850\n1 DEAT\n2 DATE ABT 85\n"
                       "0 @I2@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n"
                       "0 @I3@ INDI\n1 NAME Marie /Krause/\n1 SEX F\n1 BIRT\n2 DATE 1637/1638\n1 DEAT\n2 DATE 24 DEC 1901\n"
                       "0 @I4@ INDI\n1 NAME Anna /Zorn/\n1 SEX F\n1 BIRT\n2 DATE 20 DEC 1899\n1 DEAT\n2 DATE 19 DEC 1950\n"
                       "0 @I5@ INDI\n1 NAME Otto /Amsel/\n1 SEX M\n1 BIRT\n2 DATE 19 DEC 1700\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
    // An empty path means the import failed; opening the database would make no sense then.
    const QString pfad = testhilfe::gedcomImportieren(QByteArray(baum), dir.path(), QStringLiteral("baum"));
    ASSERT_FALSE(pfad.isEmpty());
    auto kd = db::Database::open(pfad);
    // Finds a person's number by first name, so the test does not rely on the order in which the
    // import numbers them. The woman without a name cannot be looked up this way and is not
    // needed.
    const auto nummer = [&](const char* vorname) {
        return kd->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE vnamen = ?1"), {db::Value(vorname)}).toInt();
    };
    const qint64 wilhelm = nummer("Wilhelm"), marie = nummer("Marie"), anna = nummer("Anna"), otto = nummer("Otto");
    // Otto's birth keeps its list text, but its date is the no-date value: it falls on no day.
    const std::vector<qint64> ottos = Saetze::Verknuepfungen::hauptereignisse(*kd, otto);
    // Otto has a birth and nothing else, so exactly one event is expected; the check also guards
    // front() against an empty vector.
    ASSERT_EQ(ottos.size(), 1u);
    const qint64 ottosGeburt = ottos.front();
    // Only the event loses its date; Otto's record in Daten stays as imported. He therefore still
    // appears in the person list below but not among the events.
    kd->execute(QStringLiteral("UPDATE Ereignis SET datum_von = ?1 WHERE Counter = ?2"),
                {db::Value(qint64(Datum_unbekannt)), db::Value(ottosGeburt)});
    const auto daten = [](const Jahrestagliste& l) {
        QList<qint64> t;
        for (const Jahrestagzeile& z : l)
            t << z.daten;
        return t;
    };
    const QDate tag(2026, 12, 19);
    struct Fall {
        bool tage;
        QList<qint64> erwartet;
    } const faelle[] = {
        {false, {otto, wilhelm, anna}},
        // Anna's birth on the 20th and Marie's death on the 24th; the year-less birth is kept
        // without a date and falls on no day.
        {true, {otto, wilhelm, anna, Personentrenner, anna, marie}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(daten(Jahrestage_Personen(*kd, tag, false, f.tage, 80)), f.erwartet) << f.tage;
    // Today's events: Wilhelm's birth and Anna's death in date order, then the separator.
    const Jahrestagliste e = Jahrestage_Ereignisse(kd.get(), nullptr, tag);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].text.startsWith(QStringLiteral("19.12.1850 "))) << e[0].text.toStdString();
    EXPECT_TRUE(e[1].text.startsWith(QStringLiteral("19.12.1950 "))) << e[1].text.toStdString();
    EXPECT_EQ(e[2].daten, Ereignistrenner);
    // The 10 January without a year does not count as an event of that day, and with no hits the
    // separator is missing too.
    EXPECT_TRUE(Jahrestage_Ereignisse(kd.get(), nullptr, QDate(2027, 1, 10)).empty());
    kd->close();
}

// The day's persons and events of an imported tree whose names carry call-name markers read as
// every list shows them: without the markers.
TEST(Jahrestage_importiert, NamesOfTheDayAreShownWithoutCallNameMarkers)
{
    QTemporaryDir dir;
    // The bytes C2 B0 are the degree sign in UTF-8, which encloses the call name. The literal is
    // split before "Anna" because the A would otherwise be read as a further hex digit of the
    // escape.
    const char* baum = "0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Johann \xC2\xB0Georg\xC2\xB0 /M\xC3\xBCller/\n1 SEX M\n1 BIRT\n2 DATE 19 DEC 1850\n"
                       "0 @I2@ INDI\n1 NAME \xC2\xB0"
                       "Anna\xC2\xB0 Maria /Roth/\n1 SEX F\n1 BIRT\n2 DATE 19 DEC 1852\n"
                       "0 @I3@ INDI\n1 SEX M\n1 BIRT\n2 DATE 19 DEC 1800\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 19 DEC 1875\n0 TRLR\n";
    const QString pfad = testhilfe::gedcomImportieren(QByteArray(baum), dir.path(), QStringLiteral("baum"));
    ASSERT_FALSE(pfad.isEmpty());
    auto kd = db::Database::open(pfad);
    // Makes sure the markers really are in the stored list texts; otherwise the test would pass
    // without proving anything.
    ASSERT_GT(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE instr(Listentext, '\u00b0') > 0")).toInt(), 0);
    const QDate tag(2026, 12, 19);
    const struct {
        const char* liste;
        Jahrestagliste zeilen;
    } faelle[] = {{"persons", Jahrestage_Personen(*kd, tag, false, false, 80)},
                  {"events", Jahrestage_Ereignisse(kd.get(), nullptr, tag)}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.liste);
        QStringList texte;
        for (const Jahrestagzeile& z : f.zeilen)
            texte << z.text;
        // Joined so that one search covers all lines. Both names must still be there in full,
        // which shows that only the markers were removed and not the call name itself.
        const QString alle = texte.join(u'|');
        EXPECT_FALSE(alle.contains(u'\u00b0')) << alle.toStdString();
        EXPECT_TRUE(alle.contains(QStringLiteral("Johann Georg"))) << alle.toStdString();
        EXPECT_TRUE(alle.contains(QStringLiteral("Anna Maria"))) << alle.toStdString();
    }
    kd->close();
}

TEST_F(Jahrestage, WindowListsJumpsAndSkipsTheSeparator)
{
    // One hit for each source on the same day, so that every row of the three lists is known in
    // advance.
    person(1, "Zorn, Eva           *17.12.1950", tag(1950, 12, 17));
    ereignis(1, tag(1900, 12, 17), Maske_voll, "1900-12-17 | Geburt       | Geburt von Eva ");
    geschichte(1, 104, tag(1903, 12, 17), Maske_voll, Datum_unbekannt, "Erster Motorflug");
    DM::offen().namenDb->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Namenstag) VALUES (5, 'Lazarus', '12-17')"));
    c = testhilfe::Hauptfenster_zeigen();
    std::vector<Jahrestag_sprung> spruenge;
    // Collects each jump with its target, so the double clicks below can be compared with the
    // expected window and record.
    Jtageform::setSprung([&](const Jahrestag_sprung& s) { spruenge.push_back(s); });
    Fenster_aufrufen(QStringLiteral("Jtageform"));
    auto* w = qobject_cast<Jtageform*>(c->fenster(QStringLiteral("Jtageform")));
    ASSERT_NE(w, nullptr);
    // The day is replaced after the window has opened, so Form_Activate() has to run afterwards to
    // fill the lists for it. The box for the next days is set before that call as well, which
    // gives the person list its separator.
    w->heute = Heute;
    kind<QCheckBox>(w, "naechste_Tage")->setChecked(true);
    w->Form_Activate();
    EXPECT_EQ(kind<QLabel>(w, "Satzpanel")->text(), QStringLiteral("17. 12."));
    ASSERT_EQ(kind<QListWidget>(w, "Personenliste")->count(), 2);  // Eva and the separator
    ASSERT_EQ(kind<QListWidget>(w, "Geschichtstageliste")->count(), 3);
    ASSERT_EQ(kind<QListWidget>(w, "Namenstageliste")->count(), 1);

    // The separator click moves on to the history event.
    kind<QListWidget>(w, "Geschichtstageliste")->setCurrentRow(1);
    // The click goes to the viewport, since that is the widget of a Qt item view that receives the
    // mouse; the position is the middle of the separator's row.
    QTest::mouseClick(kind<QListWidget>(w, "Geschichtstageliste")->viewport(), Qt::LeftButton, {},
                      kind<QListWidget>(w, "Geschichtstageliste")
                          ->visualItemRect(kind<QListWidget>(w, "Geschichtstageliste")->item(1))
                          .center());
    EXPECT_EQ(kind<QListWidget>(w, "Geschichtstageliste")->currentRow(), 2);

    // The record a double click must lead to, or nothing for a separator. The history line carries
    // -1 in the list, but its jump has to name record 1.
    struct Fall {
        QListWidget* liste;
        Jahrestagliste_art art;
        int zeile;
        std::optional<Jahrestag_sprung> ziel;
    } const faelle[] = {
        {kind<QListWidget>(w, "Personenliste"), Jahrestagliste_art::Personen, 0,
         Jahrestag_sprung{QStringLiteral("Datenblattform"), 1, 1}},
        {kind<QListWidget>(w, "Personenliste"), Jahrestagliste_art::Personen, 1, std::nullopt},
        {kind<QListWidget>(w, "Namenstageliste"), Jahrestagliste_art::Namenstage, 0,
         Jahrestag_sprung{QStringLiteral("Namendatenbankform"), 2, 5}},
        {kind<QListWidget>(w, "Geschichtstageliste"), Jahrestagliste_art::Ereignisse, 0,
         Jahrestag_sprung{QStringLiteral("EreignisseForm"), 2, 1}},
        {kind<QListWidget>(w, "Geschichtstageliste"), Jahrestagliste_art::Ereignisse, 1, std::nullopt},
        {kind<QListWidget>(w, "Geschichtstageliste"), Jahrestagliste_art::Ereignisse, 2,
         Jahrestag_sprung{QStringLiteral("Geschichteform"), 2, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // Emptied for each case, so a size of 1 means exactly one jump for this double click.
        spruenge.clear();
        f.liste->setCurrentRow(f.zeile);
        w->doppelklick(f.art);
        if (f.ziel) {
            ASSERT_EQ(spruenge.size(), 1u);
            EXPECT_EQ(spruenge[0], *f.ziel);
        } else {
            EXPECT_TRUE(spruenge.empty());
        }
    }

    // The main window's button lights for an event of today (list text "yyyy-mm-dd") as well.
    kd().execute(QStringLiteral("DELETE FROM Daten"));
    kd().execute(QStringLiteral("DELETE FROM Ereignis"));
    Jahrestage_suchen();
    EXPECT_FALSE(c->werkzeugleiste()->aktiv(QStringLiteral("Jahrestage")));
    // Jahrestage_suchen() takes no day, so this part works with the real date instead of Heute.
    const QDate jetzt = QDate::currentDate();
    // 2000 is a leap year, so the date also exists when the test runs on 29 February.
    ereignis(9, tag(2000, jetzt.month(), jetzt.day()), Maske_voll,
             qPrintable(QStringLiteral("2000-%1 | Geburt       | Geburt ").arg(jetzt.toString(QStringLiteral("MM-dd")))));
    Jahrestage_suchen();
    EXPECT_TRUE(c->werkzeugleiste()->aktiv(QStringLiteral("Jahrestage")));

    // Unchecking both sources empties the event list; the start-up box is kept on closing.
    kind<QCheckBox>(w, "Ereignis_DB", 0)->click();
    kind<QCheckBox>(w, "Ereignis_DB", 1)->click();
    EXPECT_EQ(kind<QListWidget>(w, "Geschichtstageliste")->count(), 0);
    kind<QCheckBox>(w, "Jahrestagestart")->setChecked(false);
    w->close();
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Jahrestage")), QStringLiteral("0"));
}
