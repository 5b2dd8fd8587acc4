// The chronicle's window: the calling context at start, moving events, the level choice, the
// date boxes and the templates (save, open with the switch of database, delete).
#include "fixture.h"

#include "reports/chronik/auswahl.h"
#include "reports/chronik/chronik.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/ohne_dateirechte.h"
#include "tests/hilfen/tippen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <deque>
#include <memory>

using Sprachemodul::T;

namespace {

// Opens the chronicle's window on a calling context and holds it in w, so that TearDown can close
// it at the right moment.
class Chronikfenster : public Chronikdaten {
protected:
    std::unique_ptr<Chronik::Auswahl> oeffnen(const char* untertyp, const char* schluessel, qint64 satz)
    {
        // The entries are written before the window is built, because it takes its context from
        // them. An empty key writes the type alone, as for a window without a record number.
        ini("ADD-IN", "Untertyp", QString::fromLatin1(untertyp));
        if (*schluessel)
            ini("ADD-IN", QString::fromLatin1(schluessel), QString::number(satz));
        starten();
        return std::make_unique<Chronik::Auswahl>(pfad("listen"), Datenbankmodul::offen());
    }
    static std::set<qint64> nummern(const QListWidget* l)
    {
        // Each list item carries its event number as user data. The set ignores the order, which
        // is tested with the list query instead.
        std::set<qint64> s;
        for (int i = 0; i < l->count(); ++i)
            s.insert(l->item(i)->data(Qt::UserRole).toLongLong());
        return s;
    }
    void TearDown() override
    {
        // The window works on the open database, so it has to go before the base class ends the
        // program part.
        w.reset();
        Chronikdaten::TearDown();
    }
    std::unique_ptr<Chronik::Auswahl> w;
};

}  // namespace

TEST_F(Chronikfenster, KontextOhnePersonOeffnetFensterOhneKontext)
{
    struct Fall {
        const char* untertyp;
        const char* schluessel;
        qint64 satz;
        int text;
    };
    // A context without a usable person gives one message, yet the window opens: nothing is chosen
    // and the upper list holds all eight events of the test database.
    for (const Fall& f : {Fall{"Freibaumform", "", 0, 837}, Fall{"Datenblattform", "Datenblattsatz", 99, Chronik::KeinePerson}}) {
        SCOPED_TRACE(f.untertyp);
        w = oeffnen(f.untertyp, f.schluessel, f.satz);
        EXPECT_EQ(benutzer.anzahl(T(f.text)), 1);
        EXPECT_TRUE(w->untertyp().isEmpty());
        EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_1")->count(), 0);
        EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_0")->count(), 8);
        w.reset();
        // Each round needs a program part that was ended and prepared again. The SetUp after the
        // last round also gives the framework's own TearDown something to end.
        TearDown();
        SetUp();
    }
}

TEST_F(Chronikfenster, FamilieVerschiebenUndLevel)
{
    w = oeffnen("Familienform", "Familiensatz", 1);
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), T(826) + QStringLiteral("Alt"));
    EXPECT_TRUE(testhilfe::kind<rtf::RichTextBox>(w, "RTFtextFeld_0")->toPlainText().contains(QStringLiteral("Familientext")));
    EXPECT_FALSE(w->bildTag.isEmpty());
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{101, 104, 108}));
    // No kind is selected, which matches the -1 that switches the filter by kind off.
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Ereignis_art_liste_0")->currentIndex(), -1);

    // Double click in the chosen list: back to the upper list, selected there.
    testhilfe::kind<QListWidget>(w, "liste_1")->setCurrentRow(0);
    // The number has to be read before the move, because the item leaves this list.
    const qint64 n = testhilfe::kind<QListWidget>(w, "liste_1")->currentItem()->data(Qt::UserRole).toLongLong();
    // The argument names the list the event is taken from: 1 is the chosen list, whose current row
    // moves to list 0.
    w->verschieben(1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_1")->count(), 2);
    ASSERT_TRUE(testhilfe::kind<QListWidget>(w, "liste_0")->currentItem());
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_0")->currentItem()->data(Qt::UserRole).toLongLong(), n);
    // The move must also clear the mark in the database, not just change what the lists show.
    EXPECT_EQ(gewaehlteEreignisse().count(n), 0u);

    // The level choice asks while the window is shown; Cancel keeps the level.
    w->show();
    // Prepares the answer before the question comes up. After Cancel the box has to jump back to
    // its old entry, index 0.
    benutzer.antworten = {Benutzer::ErgAbbrechen};
    testhilfe::kind<QComboBox>(w, "Levelaufruf")->setCurrentIndex(2);
    w->levelGewaehlt();
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Levelaufruf")->currentIndex(), 0);
    EXPECT_EQ(benutzer.anzahl(T(833)), 1);
    benutzer.antworten = {Benutzer::ErgOK};
    // Index 2 stands for level 3, so 102 and 103 join while 107 with level 5 stays out. The event
    // moved back above returns as well, since choosing a level marks the context's events anew.
    testhilfe::kind<QComboBox>(w, "Levelaufruf")->setCurrentIndex(2);
    w->levelGewaehlt();
    EXPECT_EQ(w->LevelaufrufTag, 2);
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{101, 102, 103, 104, 108}));
}

TEST_F(Chronikfenster, DatumsfelderUndFilter)
{
    w = oeffnen("Familienform", "Familiensatz", 1);
    // A day without a month makes no date. With just the year usable, the box is completed to 1
    // January and the typed 12 is dropped; 101 then remains, while 104 and 108 begin earlier.
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_2")->setText(QStringLiteral("12-__-1900"));
    w->datumEnter(2);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse_Datum_2")->text(), QStringLiteral("01-01-1900"));
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{101}));
    // Letters in a date box lead to message 91.
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_3")->setText(QStringLiteral("xx-12-1900"));
    w->datumEnter(3);
    EXPECT_EQ(benutzer.anzahl(T(91)), 1);
    testhilfe::kind<QLineEdit>(w, "Presse_0")->setText(QStringLiteral("geburt"));
    w->filtern(0);
    // The asterisks are written into the box itself, so the user sees the widened search.
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse_0")->text(), QStringLiteral("*geburt*"));
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_0")), (std::set<qint64>{105}));
    // Clears the filter of the chosen list, so its three events are back.
    w->presseReset(1);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse_Datum_2")->text(), QStringLiteral("__-__-____"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_1")->count(), 3);
}

// Typed digits fill the date box's mask; the filter reads the date: from 1 May 1900 on keeps
// Ida's birth of that day, from the 2nd on no longer.
TEST_F(Chronikfenster, DatumTippen)
{
    w = oeffnen("Familienform", "Familiensatz", 1);
    QLineEdit* von = testhilfe::kind<QLineEdit>(w, "Presse_Datum_2");
    // Just the digits are typed; the hyphens come from the mask.
    testhilfe::datumTippen(von, QStringLiteral("01051900"));
    // Return has to start the filter by itself here, since the test does not call the window's
    // method.
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(von->text(), QStringLiteral("01-05-1900"));
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{101}));
    // The box is already full, so the second date also checks that typing replaces the first.
    testhilfe::datumTippen(von, QStringLiteral("02051900"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(von->text(), QStringLiteral("02-05-1900"));
    EXPECT_TRUE(nummern(testhilfe::kind<QListWidget>(w, "liste_1")).empty());
    EXPECT_EQ(benutzer.anzahl(T(91)), 0);
}

TEST_F(Chronikfenster, VorlageSpeichernOeffnenLoeschen)
{
    w = oeffnen("Familienform", "Familiensatz", 1);
    // Template actions run on a visible window here, since the delete questions below are real
    // message boxes.
    w->show();
    // Quotes and a line break in the title have to survive the way through the template file.
    const QString titel = QStringLiteral("Die \"Alten\"\nund ihre Zeit");
    testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->setPlainText(titel);
    testhilfe::kind<QLineEdit>(w, "Kopfzeile")->setText(QStringLiteral("Kopf \"1\""));
    testhilfe::kind<QPlainTextEdit>(w, "Anmerkungen")->setPlainText(QStringLiteral("intern"));
    // 101 moved back to the upper list, 105 chosen by hand.
    Saetze::Ereignisse::chronikmarke_setzen(kd(), 101, false);
    Saetze::Ereignisse::chronikmarke_setzen(kd(), 105, true);
    const QString datei = pfad("listen/a.cro");
    w->vorlagespeichern(datei);
    // Saving does not enable the delete action; it becomes available once a template has been
    // opened.
    EXPECT_FALSE(testhilfe::kind<QAction>(w, "loeschen")->isEnabled());
    w->vorlageclear();
    // A cleared title is one blank, not an empty text; the check after deletion relies on the same
    // value.
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), QStringLiteral(" "));
    EXPECT_TRUE(w->bildTag.isEmpty());

    // Opening marks family 1 again, which brings 101 back although it was moved away before
    // saving; 105 does not belong to the family and returns through the saved numbers.
    w->vorlageoeffnen(datei);
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), titel);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Kopfzeile")->text(), QStringLiteral("Kopf \"1\""));
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Anmerkungen")->toPlainText(), QStringLiteral("intern"));
    EXPECT_FALSE(w->bildTag.isEmpty());
    EXPECT_EQ(w->untertyp(), QStringLiteral("Familienform"));
    // The context's own events come back, with the saved ones.
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{101, 104, 105, 108}));
    EXPECT_TRUE(testhilfe::kind<QAction>(w, "loeschen")->isEnabled());

    // Delete through the toolbar, the real boxes answered: the question names the template file;
    // Cancel at either question keeps file, template and window and says nothing more; OK twice
    // deletes the file and clears the window.
    const QString frage = T(Chronik::VorlageLoeschen) + QStringLiteral("\n\n") + QDir::toNativeSeparators(datei);
    EXPECT_NE(T(Chronik::VorlageLoeschen), QStringLiteral("???"));
    const QString misslungen = T(1329) + QStringLiteral("\n\n") + QDir::toNativeSeparators(datei);
    // antworten are the buttons pressed in turn, texte the box texts expected in the same order.
    // The write protection defaults to off, so just one case has to name it.
    struct Fall {
        const char* name;
        std::deque<testhilfe::EchteBoxen::Antwort> antworten;
        QStringList texte;
        bool geloescht;
        bool schreibgeschuetzt = false;
    };
    // The cases share one file and run in this order: the first three leave it in place, so the
    // one that deletes it has to come last. In the third case the last OK closes the message about
    // the failure.
    const Fall faelle[] = {
        {"cancel at the first question", {QMessageBox::Cancel}, {frage}, false},
        {"cancel at the second question", {QMessageBox::Ok, QMessageBox::Cancel}, {frage, T(832)}, false},
        {"a file that cannot be deleted: said so, the template stays",
         {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
         {frage, T(832), misslungen},
         false,
         true},
        {"OK twice", {QMessageBox::Ok, QMessageBox::Ok}, {frage, T(832)}, true},
    };
    const QString ordner = QFileInfo(datei).absolutePath();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The answers have to be ready before the action is triggered, because trigger returns
        // only after the boxes have been closed.
        testhilfe::EchteBoxen boxen(f.antworten);
        {
            // An account with special rights could delete the file in spite of the folder's
            // permissions, so such rights are given up for this block. That this worked matters
            // just for the protected case, which is why it is asserted there.
            const testhilfe::OhneDateirechte ohne;
            const QFileDevice::Permissions vorher = QFile::permissions(ordner);
            if (f.schreibgeschuetzt) {
                ASSERT_TRUE(ohne.ok());
                // On Unix, deleting a file needs the write permission of its folder, not of the
                // file, so the folder is the one locked.
                QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
            testhilfe::kind<QAction>(w, "loeschen")->trigger();
            // Put back before the checks, so that a failed case does not leave the folder locked
            // for the next one or for the removal of the temporary folder.
            QFile::setPermissions(ordner, vorher);
        }
        EXPECT_EQ(boxen.texte, f.texte);
        // No answer may be left over; otherwise fewer boxes came up than expected.
        EXPECT_EQ(boxen.offen(), 0u);
        EXPECT_EQ(QFile::exists(datei), !f.geloescht);
        EXPECT_EQ(testhilfe::kind<QAction>(w, "loeschen")->isEnabled(), !f.geloescht);
        EXPECT_EQ(w->vorlagedatei(), f.geloescht ? QString() : datei);
        EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), f.geloescht ? QStringLiteral(" ") : titel);
    }
    // Deleting the template clears the window but leaves the event marks in the database.
    EXPECT_EQ(gewaehlteEreignisse().count(105), 1u);
}

TEST_F(Chronikfenster, VorlageEinerAnderenDatenbank)
{
    const QString andere = pfad("andere.KD");
    // The second database has the same records as the first; event 200, added below, tells the two
    // apart.
    datenbank(andere);
    {
        auto d = db::Database::open(andere, db::Database::Options{false, false, true});
        d->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level, Listentext, markierung) "
                                  "VALUES (200, 1, 1, 'Nur in der anderen', 0)"));
        d->close();
    }
    w = oeffnen(" ", "", 0);
    Chronik::Vorlage v;
    v.datenbank = andere;
    v.untertyp = QStringLiteral("Freibaumform");
    v.start = 2;
    v.titel = QStringLiteral("Fremde");
    // 200 exists in the other database alone and 4711 in neither. The first must be chosen after
    // the switch, the second must be passed over.
    v.ereignisse = {200, 4711};
    ASSERT_TRUE(Chronik::vorlage_schreiben(pfad("b.cro"), v));
    w->vorlageoeffnen(pfad("b.cro"));
    EXPECT_TRUE(Datenbankmodul::offen().pfad().endsWith(QStringLiteral("andere.KD")));
    // 105 comes from the template's context, since free tree 2 has the box of person 6; 200 comes
    // from the saved numbers.
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{105, 200}));
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), QStringLiteral("Fremde"));
    w->vorlagespeichern(pfad("c.cro"));
    const std::optional<Chronik::Vorlage> c = Chronik::vorlage_lesen(pfad("c.cro"));
    ASSERT_TRUE(c);
    // Saving has to record the database that is open now. Comparing the file name alone avoids
    // differences in how the path is written.
    EXPECT_EQ(QFileInfo(c->datenbank).fileName(), QStringLiteral("andere.KD"));

    // A database that no longer exists: message 842, the template's events are not applied.
    v.datenbank = pfad("weg.KD");
    // 101 exists in the open database too, so its absence from the list shows that the numbers
    // were really skipped. What remains is 105 from the free tree.
    v.ereignisse = {101};
    ASSERT_TRUE(Chronik::vorlage_schreiben(pfad("d.cro"), v));
    w->vorlageoeffnen(pfad("d.cro"));
    EXPECT_EQ(benutzer.anzahl(T(842)), 1);
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{105}));

    // A file that is no database: message 842 after the opening's own, the open database stays.
    {
        // The inner block closes the file, so its text is on disk before the window tries to open
        // it.
        QFile kaputt(pfad("kaputt.KD"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("keine Datenbank, nur Text\n");
    }
    v.datenbank = pfad("kaputt.KD");
    ASSERT_TRUE(Chronik::vorlage_schreiben(pfad("e.cro"), v));
    w->vorlageoeffnen(pfad("e.cro"));
    // The counter runs on through the test: one message from the missing database and one from
    // this file.
    EXPECT_EQ(benutzer.anzahl(T(842)), 2);
    EXPECT_TRUE(Datenbankmodul::offen().pfad().endsWith(QStringLiteral("andere.KD")));
    EXPECT_EQ(nummern(testhilfe::kind<QListWidget>(w, "liste_1")), (std::set<qint64>{105}));
}

TEST_F(Chronikfenster, TitelNenntDenKontextUndFolgtDemAktuellenSatz)
{
    w = oeffnen("Datenblattform", "Datenblattsatz", 5);
    // A person's chronicle is titled as a chronicle, not as an ancestor chart.
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(),
              T(Chronik::Personentitel) + QStringLiteral("Carl Alt"));
    EXPECT_EQ(markiertePersonen().count(5), 1u);
    w->show();
    QWidget anderes;
    anderes.show();
    // Activation is an event of change, so another window has to be active first; then the
    // chronicle is activated and looks at the ini again.
    const auto aktivieren = [&] {
        QApplication::setActiveWindow(&anderes);
        QApplication::setActiveWindow(w.get());
    };
    // A level chosen by the user.
    benutzer.antworten = {Benutzer::ErgOK};
    // Index 2 differs from the starting level, so the checks below can tell a kept level from a
    // reset one.
    testhilfe::kind<QComboBox>(w, "Levelaufruf")->setCurrentIndex(2);
    w->levelGewaehlt();
    ASSERT_EQ(benutzer.anzahl(T(833)), 1);
    // The main program shows family 2: the chronicle follows at its next activation, at the
    // chosen level and without asking.
    ini("ADD-IN", "Untertyp", "Familienform");
    ini("ADD-IN", "Familiensatz", "2");
    aktivieren();
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(), T(826) + QStringLiteral("Fremd"));
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Levelaufruf")->currentIndex(), 2);
    // The count is still 1 from the choice above, so following the record asked nothing.
    EXPECT_EQ(benutzer.anzahl(T(833)), 1);
    EXPECT_EQ(w->untertyp(), QStringLiteral("Familienform"));
    EXPECT_EQ(w->start(), 2);
    EXPECT_EQ(markiertePersonen().count(6), 1u);
    // Person 5 belongs to the former context; his mark has to go when the marks are set for family
    // 2.
    EXPECT_EQ(markiertePersonen().count(5), 0u);

    // The same record: what the user chose stays.
    const int gewaehlt = testhilfe::kind<QListWidget>(w, "liste_1")->count();
    // Without an event in the list there would be no row to select and move below.
    ASSERT_GT(gewaehlt, 0);
    testhilfe::kind<QListWidget>(w, "liste_1")->setCurrentRow(0);
    w->verschieben(1);
    // The ini still names family 2, so the activation must not mark again; a new marking would
    // bring the moved event back.
    aktivieren();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste_1")->count(), gewaehlt - 1);

    // Shown again after a preview: the person now shown in the main program.
    ini("ADD-IN", "Untertyp", "Datenblattform");
    ini("ADD-IN", "Datenblattsatz", "3");
    // Hiding and showing the window is a second way to pick up the current record, without
    // activating another window in between.
    w->hide();
    w->show();
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(w, "Chroniktitel")->toPlainText(),
              T(Chronik::Personentitel) + QStringLiteral("Bert Alt"));
    EXPECT_EQ(w->start(), 3);
    w->hide();
}
