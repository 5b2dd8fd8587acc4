// The stand-in record windows opened through the main window: the typed-in and picked place and
// note links.
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satzfenster.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/registry.h"
#include "sys/paths.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/leiste.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/familienfenster.h"
#include "tests/hilfen/nummerntexte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

using testhilfe::T;

// A program folder whose texts read "T<number>", a family around Kim Meier (3) with one event,
// opened as the current database, and the main window.
class Standin : public testhilfe::Familie_im_Hauptfenster {
protected:
    // The setting written here matters to the tests below that load another record while edits are
    // pending: with it those edits are stored on the move instead of being asked about.
    void einrichten() override
    {
        // Records are saved without asking.
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        hochzeit(1);
    }

    void person(qint64 n, const char* vn, const char* nn, const char* geschlecht, qint64 vater = 0, qint64 mutter = 0)
    {
        testhilfe::Person_anlegen(kd(), n, vn, nn, geschlecht, vater, mutter);
    }

    // Opens a window through the opener on its first detail page.
    Datensatzfenster* oeffnen(const QString& name, qint64 satz)
    {
        return testhilfe::Fenster_oeffnen<Datensatzfenster>(*c, name, satz);
    }

    // Gives null when the window has no bar of that object name, so a caller can also use it to
    // check that the bar is absent.
    static Ui::OutlookBar* leiste(Datensatzfenster* f) { return f->findChild<Ui::OutlookBar*>(QStringLiteral("Personen")); }
};

}  // namespace

// Follows two link fields through typing, leaving, saving and reloading. Each field keeps its
// visible text and, in its tag, the number of the linked record. The text may be incomplete or
// unknown while typing; leaving the field settles it by keeping a match, creating a record or
// going back to the former link.
TEST_F(Standin, TypedLinksAreCheckedOnLeavingSavedAndShownAgain)
{
    // Both names begin with "Ber", so the typed letters alone do not decide. The expected
    // completion is Bergheim, which has the lower Counter, although Berg would come first by name.
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Bergheim', 0, ' ', 0, 1), (2, 'Berg', 0, ' ', 0, 1)"));
    // Both records start with link numbers of 0. Record 3 receives the links, and record 1 stays
    // without any, so that loading it shows whether the fields are emptied.
    kd().execute(
        QStringLiteral("INSERT INTO Bilder (Counter, Listentext, Ort, Referenz) VALUES (1, 'Lang', 0, 0), (3, 'Meier', 0, 0)"));
    Datensatzfenster* f = oeffnen(QStringLiteral("Bilderform"), 3);
    ASSERT_TRUE(f);
    auto* ort = f->findChild<QLineEdit*>(QStringLiteral("Ort"));
    auto* notiz = f->findChild<QLineEdit*>(QStringLiteral("Notiz"));
    auto* feld = f->findChild<QLineEdit*>(QStringLiteral("Feld"));
    ASSERT_TRUE(ort && notiz && feld);
    ASSERT_TRUE(ort->isVisible());

    // Type-ahead completes the first place; leaving the field keeps the completed link.
    ort->setFocus();
    // The check of a link runs when the field loses focus. If the field never had the focus,
    // moving it to another field would check nothing and the later expectations would mean little.
    ASSERT_TRUE(ort->hasFocus());
    QTest::keyClicks(ort, QStringLiteral("Ber"));
    EXPECT_EQ(ort->text(), QStringLiteral("Bergheim"));
    // Three letters were typed and the remaining five were added and selected, so the next key
    // typed would replace the completed part.
    EXPECT_EQ(ort->selectedText(), QStringLiteral("gheim"));
    EXPECT_EQ(Feld_tag(ort), 1);
    notiz->setFocus();
    EXPECT_EQ(Feld_tag(ort), 1);
    // The completed text names an existing place, so leaving the field has nothing to ask.
    EXPECT_TRUE(benutzer.gestellt.empty());

    // A note that does not exist is asked for when the field is left, and created.
    QTest::keyClicks(notiz, QStringLiteral("Taufbuch"));
    // While the text matches no note the tag stays 0. It gets a number only once the field is left
    // and the note exists.
    EXPECT_EQ(Feld_tag(notiz), 0);
    feld->setFocus();
    EXPECT_EQ(gefragt(T(8098) + QStringLiteral("Taufbuch")), 1);
    EXPECT_EQ(Feld_tag(notiz), 1);
    // Called with two zeros, Speichern_Status only reports whether something is still to be saved.
    // The tests below pass -1 first to set that flag.
    EXPECT_TRUE(Speichern_Status(0, 0));

    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Bilder WHERE Counter = 3")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Referenz FROM Bilder WHERE Counter = 3")), 1);

    // Another person shows no links; the person shows its links again, the anchors take them.
    f->Datensatz_laden(1);
    // The text and the tag must both be reset. A tag left at 1 would still name Bergheim behind an
    // empty field.
    EXPECT_TRUE(ort->text().isEmpty());
    EXPECT_EQ(Feld_tag(ort), 0);
    f->Datensatz_laden(3);
    EXPECT_EQ(ort->text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(notiz->text(), QStringLiteral("Taufbuch"));
    EXPECT_EQ(Feld_tag(f->findChild<QToolButton*>(QStringLiteral("Ortanker"))), 1);
    EXPECT_EQ(Feld_tag(f->findChild<QToolButton*>(QStringLiteral("notizanker"))), 1);

    // Backspace takes one character; a new place: No gives back the place the field held, Yes
    // creates it; saved on the next load.
    ort->setFocus();
    // Moves the cursor to the end without selecting, so Backspace removes only the "m". The
    // type-ahead must not complete the shortened text again, or the user could not delete
    // anything.
    ort->end(false);
    QTest::keyClick(ort, Qt::Key_Backspace);
    EXPECT_EQ(ort->text(), QStringLiteral("Berghei"));
    ort->selectAll();
    QTest::keyClicks(ort, QStringLiteral("Xanten"));
    // One answer is queued, for the first leaving only. The second leaving, further down, queues
    // none and ends with the place created.
    benutzer.antworten = {Ui::ErgNein};
    feld->setFocus();
    EXPECT_EQ(gefragt(T(8076) + QStringLiteral("Xanten")), 1);
    // After No the text and the tag go back together; otherwise the field could show one place and
    // store another.
    EXPECT_EQ(ort->text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(Feld_tag(ort), 1);
    ort->setFocus();
    ort->selectAll();
    QTest::keyClicks(ort, QStringLiteral("Xanten"));
    feld->setFocus();
    // Places 1 and 2 exist, so the new one gets number 3.
    EXPECT_EQ(Feld_tag(ort), 3);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 3")).text(), QStringLiteral("Xanten"));
    // No save is called here. Loading record 1 first stores the pending link of record 3, which
    // the next line reads from the row.
    f->Datensatz_laden(1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Bilder WHERE Counter = 3")), 3);
}

// Takes each window of the case table through the same path: click the button beside the field,
// see the chosen number in the tag, save, empty the fields and load again. A further window needs
// only a row in the table, with "" for a link it lacks.
TEST_F(Standin, PickedLinksAreStoredInEveryTableThatHasThem)
{
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (1, 'Bergheim', 0, ' ', 0, 1)"));
    // A picker that chooses place 2 or note 1 for the field it was given.
    Auswahlauftrag gesehen;
    // The picker writes the request it gets into gesehen on each later click, so this variable has
    // to live as long as the picker can be called.
    testhilfe::Berg_und_Kirchenbuch_waehlen(kd(), gesehen);
    struct Fall {
        const char* fenster;
        const char* ort;    // place column, "" = no place field
        const char* notiz;  // note column, "" = no note field
    };
    const Fall faelle[] = {
        {"Bilderform", "Ort", "Referenz"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fenster);
        const QString name = QString::fromLatin1(fall.fenster);
        // Gives the window's table and the column that holds a record's name. Both go into the SQL
        // text through arg, because names of tables and columns cannot be bound as values.
        const auto [tabelle, spalte] = Platzhalter_tabelle(name);
        // Inserts record 1 only where the table has none, since the fixture may already have
        // filled it and the number must stay unique.
        if (kd().scalar(QStringLiteral("SELECT Counter FROM %1 WHERE Counter = 1").arg(tabelle)).isNull())
            kd().execute(QStringLiteral("INSERT INTO %1 (Counter, %2) VALUES (1, 'Satz')").arg(tabelle, spalte));
        Datensatzfenster* f = oeffnen(name, 1);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->satzTag(), 1);
        EXPECT_EQ(leiste(f), nullptr);
        auto* ort = f->findChild<QLineEdit*>(QStringLiteral("Ort"));
        auto* notiz = f->findChild<QLineEdit*>(QStringLiteral("Notiz"));
        // Compares the presence of the field with the first character of the column name, which is
        // the terminating zero for "". A missing field and an unexpected one both fail here.
        ASSERT_EQ(ort != nullptr, *fall.ort != 0);
        ASSERT_EQ(notiz != nullptr, *fall.notiz != 0);
        if (ort) {
            QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("Ortanker")), Qt::LeftButton);
            // The request names the window and the very field to fill, so a picker can tell two
            // link fields of one window apart.
            EXPECT_EQ(gesehen.formen, name);
            EXPECT_EQ(gesehen.ziel, ort);
            EXPECT_EQ(Feld_tag(ort), 2);
        }
        if (notiz) {
            QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("notizanker")), Qt::LeftButton);
            EXPECT_EQ(gesehen.ziel, notiz);
            EXPECT_EQ(Feld_tag(notiz), 1);
        }
        if (!ort && !notiz)
            continue;
        EXPECT_TRUE(Speichern_Status(0, 0));
        f->Datensatz_speichern(true);
        if (ort) {
            EXPECT_EQ(zahl(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = 1").arg(QLatin1String(fall.ort), tabelle)), 2);
        }
        if (notiz) {
            EXPECT_EQ(zahl(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = 1").arg(QLatin1String(fall.notiz), tabelle)), 1);
        }
        // Empties texts and tags by hand before the reload. Without this the values left from the
        // clicks would satisfy the checks below even if the load filled nothing.
        for (QLineEdit* e : {ort, notiz})
            if (e) {
                e->clear();
                Feld_tag_setzen(e, 0);
            }
        f->Datensatz_laden(1);
        if (ort) {
            EXPECT_EQ(ort->text(), QStringLiteral("Berg"));
        }
        if (notiz) {
            EXPECT_EQ(notiz->text(), QStringLiteral("Kirchenbuch"));
        }
    }
    // Replaces the test's picker with an empty one, because it refers to gesehen, which ends with
    // this function.
    Dialog_registrieren(QStringLiteral("Ankerform"), {});
}

// Covers the ways a number can lead to no name: 0 for no link, 99 for a record that does not
// exist, and no database at all. Each must give an empty text rather than an error.
TEST_F(Standin, LinkFieldShowsTheLinkedName)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (2, 'Berg')"));
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (1, 'Kirchenbuch')"));
    struct Fall {
        const char* tabelle;
        qint64 n;
        bool mitDatenbank;
        const char* text;
    } const faelle[] = {
        {"Ort", 2, true, "Berg"}, {"Referenz", 1, true, "Kirchenbuch"}, {"Ort", 0, true, ""}, {"Ort", 99, true, ""},
        {"Ort", 2, false, ""},
    };
    for (const Fall& fall : faelle) {
        // Starts with a text of its own, so an expected empty result proves that the old text was
        // removed.
        QLineEdit e(QStringLiteral("alt"));
        Verknuepfungsfeld_zeigen(e, fall.mitDatenbank ? &kd() : nullptr, QString::fromLatin1(fall.tabelle), fall.n);
        EXPECT_EQ(e.text(), QString::fromLatin1(fall.text)) << fall.tabelle << fall.n;
        // The tag takes the number even when no name was found: for 99 the field is empty but its
        // tag is 99, so the link itself is not lost by showing it.
        EXPECT_EQ(Feld_tag(&e), fall.n);
    }
}

// ---- The record-window template --------------------------------------------------------------------

namespace {

// A place window on the template: one page with the name; its extra rows can be made to fail.
class Ortseite : public Satzseite {
public:
    Ortseite()
    {
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("Ortname"));
    }
    // Without a record the field is emptied, so no name of an earlier record stays behind.
    void fuellen(db::Database*, const db::Dynaset* satz) override
    {
        name->setText(satz ? satz->field(QStringLiteral("Name")).text() : QString());
    }
    // Adds this page's column to the values gathered from the window's pages. A save writes them,
    // and the template's own changed check compares them with those read after the load.
    void lesen(Spaltenwerte& werte) const override { werte.emplace_back(QStringLiteral("Name"), db::Value(name->text())); }
    QLineEdit* name = nullptr;
};

// Replaces two parts of the template with switches a test can set: whether the window counts as
// changed, and whether writing or deleting the extra rows fails. The public page pointer lets a
// test reach the name field directly.
class Ortfenster : public Satzfenster {
public:
    Ortfenster() : Ortfenster(Programm::zustand(), Datenbankmodul::offen()) {}
    Ortfenster(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
        : Satzfenster(zustand, offen, QStringLiteral("Orteform"),
                      Tabelle{QStringLiteral("Ort"), QStringLiteral("Name"), {}, true, {}})
    {
        seite = new Ortseite;
        seite_hinzufuegen(seite, QStringLiteral("Ort"));
    }
    bool bearbeitet = false;  // the window's own changed check
    bool scheitern = false;   // the extra rows fail
    Ortseite* seite = nullptr;

protected:
    bool geaendert() const override { return bearbeitet; }
    // Writes first and throws afterwards on purpose. The Memo change is then already made inside
    // the transaction, and a test can see from its old value that it was rolled back.
    void weitere_schreiben(db::Database& kd, qint64 satz) override
    {
        kd.execute(QStringLiteral("UPDATE Ort SET Memo = 'geschrieben' WHERE Counter = ?1"), {db::Value(satz)});
        if (scheitern)
            throw db::Error{db::ErrGeneral, QStringLiteral("Platte voll")};
    }
    // Deletes first and throws afterwards, as in weitere_schreiben, so that a failed delete has
    // something to roll back. Only rows whose source is a place, marked 'O', belong to the record.
    void weitere_loeschen(db::Database& kd, qint64 satz) override
    {
        kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'O'"), {db::Value(satz)});
        if (scheitern)
            throw db::Error{db::ErrGeneral, QStringLiteral("Platte voll")};
    }
};

QStringList listentexte(const Satzfenster& f)
{
    QStringList t;
    for (int i = 0; i < f.listenzeilen(); ++i)
        t << f.listentext(i);
    return t;
}

}  // namespace

// The first save fails after the row and its Memo have been written, the second succeeds. In
// between the test changes nothing but the switch, so the second save depends on the edit and the
// flag having survived the first.
TEST_F(Standin, TemplateSavesInOneTransactionAndAFailedSaveKeepsRowAndEdits)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Bergheim', 0, ' ', 0, 1)"));
    Ortfenster f;
    f.Datenquelle_auffrischen();
    f.Datensatz_laden(1);
    EXPECT_EQ(f.seite->name->text(), QStringLiteral("Bergheim"));

    f.seite->name->setText(QStringLiteral("Bergen"));
    f.scheitern = true;
    // The name was set by the program rather than typed, and this window's changed check is only a
    // switch, so the test marks the record as unsaved itself.
    Speichern_Status(-1, 0);
    // Drops earlier messages so that the count below covers this save alone.
    benutzer.gestellt.clear();
    f.Datensatz_speichern(true);
    EXPECT_FALSE(f.letztesSpeichernGelungen());
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Bergheim"));
    // Memo was updated before the error was thrown. The blank shows that the whole transaction was
    // undone, not just the name.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 1")).text(), QStringLiteral(" "));
    EXPECT_EQ(f.seite->name->text(), QStringLiteral("Bergen"));  // the edit is still there
    EXPECT_TRUE(Speichern_Status(0, 0));                         // and still to be saved
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_TRUE(benutzer.gestellt[0].text.startsWith(T(20001)));
    EXPECT_TRUE(benutzer.gestellt[0].text.contains(QStringLiteral("Platte voll")));

    f.scheitern = false;
    f.Datensatz_speichern(true);
    EXPECT_TRUE(f.letztesSpeichernGelungen());
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Bergen"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 1")).text(), QStringLiteral("geschrieben"));
    EXPECT_FALSE(Speichern_Status(0, 0));
    EXPECT_EQ(f.Satzpanel()->text(), QStringLiteral("Bergen"));
}

// A record window lists, loads and saves through the opening it is given and asks under the title
// of its own program state, not those of the program's current ones.
TEST_F(Standin, TemplateWorksOnTheOpeningAndProgramStateItIsGiven)
{
    // The same statement puts a place numbered 1 into both databases under different names, so a
    // window reading or writing the wrong one shows up at once.
    const QString ort = QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                       "(1, ?1, 0, ' ', 0, 0)");
    kd().execute(ort, {db::Value(QStringLiteral("Bergheim"))});
    DM::Offen zweite;
    zweite.kd = db::Database::open(dir.filePath(QStringLiteral("KD.MDB")));
    ASSERT_TRUE(zweite.offen());
    zweite.kd->execute(ort, {db::Value(QStringLiteral("Talheim"))});
    // A copy, so the new title leaves the program's own state as it is. The assertion below makes
    // sure the two titles really differ.
    Programm::Zustand eigener = Programm::zustand();
    eigener.titel = QStringLiteral("Zweiter Stand");
    ASSERT_NE(Programm::zustand().titel, eigener.titel);

    // Declared after eigener and zweite and therefore destroyed before them, so both outlive the
    // window that was given them.
    Ortfenster f(eigener, zweite);
    f.Datenquelle_auffrischen();
    EXPECT_EQ(listentexte(f), QStringList{QStringLiteral("Talheim")});
    f.Datensatz_laden(1);
    EXPECT_EQ(f.seite->name->text(), QStringLiteral("Talheim"));

    f.seite->name->setText(QStringLiteral("Talberg"));
    // The save is made to fail only to bring up a message, whose title shows which program state
    // the window uses.
    f.scheitern = true;
    Speichern_Status(-1, 0);
    benutzer.gestellt.clear();
    f.Datensatz_speichern(true);
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_EQ(benutzer.gestellt[0].titel, QStringLiteral("Zweiter Stand"));

    f.scheitern = false;
    f.Datensatz_speichern(true);
    EXPECT_TRUE(f.letztesSpeichernGelungen());
    EXPECT_EQ(zweite.kd->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Talberg"));
    EXPECT_EQ(zweite.kd->scalar(QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 1")).text(), QStringLiteral("geschrieben"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 1")).text(), QStringLiteral(" "));
}

// Two windows show the same place while one of them writes. The other follows in its list each
// time, but in its fields only while it has no edits of its own, and it has to leave the record
// once that is deleted.
TEST_F(Standin, SavedAndDeletedRecordsReachTheOtherOpenWindows)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Bergheim', 0, ' ', 0, 1), (2, 'Xanten', 0, ' ', 0, 1)"));
    Ortfenster schreiber, leser;
    for (Ortfenster* f : {&schreiber, &leser}) {
        f->Datenquelle_auffrischen();
        f->Datensatz_laden(1);
    }

    // A save reaches the other window's list and fields.
    schreiber.seite->name->setText(QStringLiteral("Aachen"));
    Speichern_Status(-1, 0);
    schreiber.Datensatz_speichern(true);
    // The list is read anew and not just extended: Aachen stands in Bergheim's place and the
    // reader stays on record 1.
    EXPECT_EQ(listentexte(leser), (QStringList{QStringLiteral("Aachen"), QStringLiteral("Xanten")}));
    EXPECT_EQ(leser.seite->name->text(), QStringLiteral("Aachen"));
    EXPECT_EQ(leser.satzTag(), 1);

    // A window with edits of its own keeps them; its list still follows.
    leser.seite->name->setText(QStringLiteral("Mein Text"));
    // Makes the reader's changed check answer yes, which protects its fields from the reload that
    // the next save would cause.
    leser.bearbeitet = true;
    schreiber.seite->name->setText(QStringLiteral("Aue"));
    Speichern_Status(-1, 0);
    schreiber.Datensatz_speichern(true);
    EXPECT_EQ(leser.seite->name->text(), QStringLiteral("Mein Text"));
    EXPECT_EQ(listentexte(leser), (QStringList{QStringLiteral("Aue"), QStringLiteral("Xanten")}));
    // From here the reader counts as unchanged again, so it can follow the delete below.
    leser.bearbeitet = false;

    // A delete whose rows fail deletes nothing; then the record goes with its rows.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'O', 2, 'R')"));
    schreiber.scheitern = true;
    schreiber.datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Counter = 1")), 1);
    // The source row had already been deleted when the error was thrown, so a count of 1 shows
    // that this was rolled back as well.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 1);
    EXPECT_EQ(leser.satzTag(), 1);
    schreiber.scheitern = false;

    // A deleted record: the other window moves on to the first remaining record.
    schreiber.datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Counter = 1")), 0);
    EXPECT_EQ(listentexte(leser), QStringList{QStringLiteral("Xanten")});
    EXPECT_EQ(leser.satzTag(), 2);
    EXPECT_EQ(leser.seite->name->text(), QStringLiteral("Xanten"));
}

namespace {

// A list of the places whose name begins with B.
class Bfenster : public Ortfenster {
protected:
    // The pattern uses * as its wildcard. The query has no parameters, so the list of values to
    // bind is emptied.
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override
    {
        sql = QStringLiteral("SELECT * FROM Ort WHERE Name LIKE 'B*' ORDER BY Name");
        werte.clear();
    }
};

}  // namespace

// A window whose list was left empty by a change outside it stays alive while another window
// saves: the save is stored and reported as saved, and the status bar shows the empty list.
TEST_F(Standin, ASaveElsewhereSucceedsWhileAWindowsListIsEmpty)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Bergheim', 0, ' ', 0, 1), (2, 'Xanten', 0, ' ', 0, 1)"));
    Bfenster leer;
    leer.Datenquelle_auffrischen();
    leer.Datensatz_laden(1);
    ASSERT_EQ(leer.satzTag(), 1);
    // Another program renames the one place the list shows.
    kd().execute(QStringLiteral("UPDATE Ort SET Name = 'Aachen' WHERE Counter = 1"));

    {
        // The inner block ends this window before the second half, so that the write there meets
        // only the window with the empty list.
        Ortfenster schreiber;
        schreiber.Datenquelle_auffrischen();
        schreiber.Datensatz_laden(2);
        schreiber.seite->name->setText(QStringLiteral("Xanten am Rhein"));
        Speichern_Status(-1, 0);
        benutzer.gestellt.clear();
        schreiber.Datensatz_speichern(true);
        EXPECT_TRUE(schreiber.letztesSpeichernGelungen());
        EXPECT_TRUE(benutzer.gestellt.empty());
        EXPECT_FALSE(Speichern_Status(0, 0));
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 2")).text(),
                  QStringLiteral("Xanten am Rhein"));
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Memo FROM Ort WHERE Counter = 2")).text(), QStringLiteral("geschrieben"));
    }
    EXPECT_EQ(listentexte(leer), QStringList());
    // The window keeps its record number although the list no longer contains it.
    EXPECT_EQ(leer.satzTag(), 1);

    // A write of the record layer: committed, stored, and the bar shows the empty list's state.
    const Ui::Statusleiste* s = c->statusleiste();
    // The panel has to be visible beforehand, otherwise finding it hidden at the end would prove
    // nothing.
    ASSERT_TRUE(s->sichtbar(QStringLiteral("Datensatznr")));
    db::Transaction t(kd());
    Saetze::Satz::aendern(kd(), QStringLiteral("Ort"), 2, {{QStringLiteral("Name"), db::Value(QStringLiteral("Xanten"))}});
    // Windows react to the committed change. No exception from that may reach the writer, and no
    // transaction may stay open behind it.
    EXPECT_NO_THROW(t.commit());
    EXPECT_FALSE(kd().inTransaction());
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 2")).text(), QStringLiteral("Xanten"));
    for (const char* panel : {"Datensatznr", "Erstellt", "geaendert"})
        EXPECT_FALSE(s->sichtbar(QString::fromLatin1(panel))) << panel;
}

namespace {

// A page with a switch: the place's upper place 0 or 1.
class Schalterseite : public Satzseite {
public:
    Schalterseite() { schalter = new QCheckBox(QStringLiteral("Oberort"), this); }
    void fuellen(db::Database*, const db::Dynaset* satz) override
    {
        // Any number other than 0 switches it on, but lesen gives back only 0 or 1. A stored 5
        // would be read back as 1, so the test keeps to those two values.
        schalter->setChecked(satz && satz->field(QStringLiteral("Oberort")).toInt() != 0);
    }
    void lesen(Spaltenwerte& werte) const override
    {
        werte.emplace_back(QStringLiteral("Oberort"), db::Value(qint64(schalter->isChecked() ? 1 : 0)));
    }
    QCheckBox* schalter = nullptr;
};

// A place window whose changed state is the template's own.
class Vergleichsfenster : public Satzfenster {
public:
    Vergleichsfenster()
        : Satzfenster(Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Orteform"),
                      Tabelle{QStringLiteral("Ort"), QStringLiteral("Name"), {}, true, {}})
    {
        seite_hinzufuegen(name = new Ortseite, QStringLiteral("Ort"));
        seite_hinzufuegen(schalter = new Schalterseite, QStringLiteral("Oberort"));
    }
    using Satzfenster::geaendert;
    Ortseite* name = nullptr;
    Schalterseite* schalter = nullptr;
};

}  // namespace

// Runs one window through a chain of steps and checks after each one whether it counts as changed.
// What decides is whether the pages' values equal those read after the last load or save, not
// whether a key was pressed.
TEST_F(Standin, TemplateComputesTheChangedStateFromTheValuesReadAfterTheLoad)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Bergheim', 0, ' ', 0, 1), (2, 'Xanten', 1, ' ', 0, 1)"));
    Vergleichsfenster f;
    f.Datenquelle_auffrischen();
    f.Datensatz_laden(1);
    QLineEdit* name = f.name->name;
    // Puts the cursor at the end, so that typed letters are appended and Backspace takes them off
    // again.
    name->setCursorPosition(name->text().size());
    const auto tippen = [name](const char* t) { QTest::keyClicks(name, QString::fromLatin1(t)); };
    const auto zurueck = [name](int n) {
        for (int i = 0; i < n; ++i)
            QTest::keyClick(name, Qt::Key_Backspace);
    };
    const auto klicken = [&f] { QTest::mouseClick(f.schalter->schalter, Qt::LeftButton); };
    // toggle() emits no clicked signal, unlike a mouse click, so the page has to report the change
    // itself.
    const auto umschalten = [&f] {
        f.schalter->schalter->toggle();
        f.schalter->aenderung_melden();
    };
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        bool geaendert;
    };
    // The steps build on each other, each starting with the text, record and flag its predecessor
    // left, so their order cannot be changed.
    const Schritt schritte[] = {
        {"loaded", [] {}, false},
        {"typed", [&] { tippen("er"); }, true},
        {"typing undone", [&] { zurueck(2); }, false},
        {"a name of the same text typed anew",
         [&] {
             // "Bergheim" becomes "Berghei" and then "Bergheim" again. The keys were edits, but
             // the value equals the loaded one.
             zurueck(1);
             tippen("m");
         },
         false},
        {"the switch of the second page", klicken, true},
        {"and switched back", klicken, false},
        {"the marker stores itself", [&f] { QTest::mouseClick(f.Satzmarker(), Qt::LeftButton); }, false},
        {"the other record loaded", [&f] { f.Datensatz_laden(2); }, false},
        {"the first record's name typed over the second's",
         [&] {
             // Six Backspaces remove "Xanten". The new text equals the name of record 1 but not
             // that of the loaded record 2, so the window is changed.
             zurueck(6);
             tippen("Bergheim");
         },
         true},
        {"saved", [&f] { f.Datensatz_speichern(true); }, false},
        {"the saved name edited and undone",
         [&] {
             // After the save the comparison starts from "Bergheim"; against the name loaded
             // before, "Xanten", the undone edit would still count as changed.
             tippen("x");
             zurueck(1);
         },
         false},
        // A value the program sets on the user's behalf (a link chosen) is an edit of its page.
        {"a value set for the user, reported by its page", umschalten, true},
        {"and set back", umschalten, false},
        // The flag set by hand is no edit: the pages' values decide at the next edit.
        {"the flag set by hand, then a field edited and undone",
         [&] {
             Speichern_Status(-1, 0);
             tippen("x");
             zurueck(1);
         },
         false},
        {"loaded again",
         [&f] {
             Speichern_Status(0, -1);
             f.Datensatz_laden(2);
         },
         false},
    };
    for (const Schritt& s : schritte) {
        s.tun();
        // The window's own answer and the program-wide flag must agree after every step.
        EXPECT_EQ(f.geaendert(), s.geaendert) << s.was;
        EXPECT_EQ(Speichern_Status(0, 0), s.geaendert) << s.was;
    }
    // Record 2 has the name that was saved in the chain. The "x" typed later was always undone and
    // reached neither row.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 2")).text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Bergheim"));
}

namespace {

// A place window with a query of its own (even numbers, names backwards) that counts its runs.
class Geradenfenster : public Ortfenster {
public:
    // Mutable because listenabfrage is const but has to count its calls.
    mutable int abfragen = 0;

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override
    {
        ++abfragen;
        sql = QStringLiteral("SELECT * FROM Ort WHERE Counter % 2 = 0 ORDER BY Name DESC, Counter");
        werte.clear();
    }
};

}  // namespace

TEST_F(Standin, TemplateFillsItsListOnceFromItsOwnQueryAndFindsARecordFarDown)
{
    {
        // One transaction around all 2000 inserts saves a commit for each row.
        db::Transaction t(kd());
        for (int n = 1; n <= 2000; ++n)
            kd().execute(
                QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (?1, ?2, 0, ' ', 0, 0)"),
                {db::Value(qint64(n)), db::Value(QStringLiteral("Ort %1").arg(n, 4, 10, QLatin1Char('0')))});
        t.commit();
    }
    Geradenfenster f;
    EXPECT_EQ(f.abfragen, 0);  // nothing before the window's own query is in place

    struct Fall {
        qint64 satz;
        qint64 gezeigt;  // the record shown: the first listed when the number is not in the list
        int zeile;
    };
    // The list holds the even numbers downwards, so record n stands in row (2000 - n) / 2: 500 in
    // row 750 and 2 in row 999. The odd 3 and the 0 are not listed and fall back to row 0, record
    // 2000.
    const Fall faelle[] = {{500, 500, 750}, {1998, 1998, 1}, {2, 2, 999}, {3, 2000, 0}, {0, 2000, 0}};
    for (const Fall& fall : faelle) {
        f.Datensatz_laden(fall.satz);
        EXPECT_EQ(f.satzTag(), fall.gezeigt) << fall.satz;
        EXPECT_EQ(f.Datenliste()->currentIndex().row(), fall.zeile) << fall.satz;
        EXPECT_EQ(f.listensatz(fall.zeile), fall.gezeigt) << fall.satz;
        EXPECT_EQ(f.Satzpanel()->text(), QStringLiteral("Ort %1").arg(fall.gezeigt, 4, 10, QLatin1Char('0'))) << fall.satz;
    }
    f.show();
    // Five loads and the showing of the window together ran the query once.
    EXPECT_EQ(f.abfragen, 1);
    EXPECT_EQ(f.listenzeilen(), 1000);
    // Texts on either side of the pages the list reads them in, through the view's model too.
    for (int zeile : {0, 63, 64, 127, 128, 500, 999}) {
        // Row 0 gives 2000, row 63 gives 1874 and row 64 gives 1872. The four-digit padding makes
        // the order by text the same as the order by number.
        const QString erwartet = QStringLiteral("Ort %1").arg(2000 - 2 * zeile, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(f.listentext(zeile), erwartet) << zeile;
        EXPECT_EQ(f.Datenliste()->model()->index(zeile, 0).data().toString(), erwartet) << zeile;
        EXPECT_EQ(f.Datenliste()->model()->index(zeile, 0).data(Qt::UserRole).toLongLong(), 2000 - 2 * zeile) << zeile;
    }
    // The rows run from 0 to 999; a row past the end gives an empty text.
    EXPECT_EQ(f.listentext(1000), QString());
    // A name changed elsewhere shows once the change is announced, also on a page read before.
    kd().execute(QStringLiteral("UPDATE Ort SET Name = 'Ort 1000x' WHERE Counter = 1000"));
    // The update above went past the record layer, so the test announces it itself. Record 1000
    // stays in row 500, because "Ort 1000x" still sorts between 1002 and 0998.
    Satzmelder::instanz().melden(Saetze::Satzart::Ort, 1000, Satzaenderung::Gespeichert);
    EXPECT_EQ(f.listentext(500), QStringLiteral("Ort 1000x"));
    EXPECT_EQ(f.listentext(501), QStringLiteral("Ort 0998"));

    f.filtern();
    // One query for the first fill, one after the announcement and one for filtern().
    EXPECT_EQ(f.abfragen, 3);
    EXPECT_EQ(f.satzTag(), 2000);
}
