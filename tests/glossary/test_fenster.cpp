// The glossary's main window, headless: search, page, category menu, jump menu, the editing view
// with save, new term under a filter, the font dialog's Cancel, the bookmark and the last term.
#include "fixture.h"

#include "bibliothek/glossary/auswahl.h"
#include "bibliothek/glossary/quellenfrm.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/bearbeiten.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "reportframe/kontext.h"
#include "rtf/rtf.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QFrame>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QToolButton>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ui/steuerelemente.h"

using namespace glossartest;
using namespace Bibliothek;

namespace {

// Drives the glossary's main window and its source window without a user: the tests fill editors,
// trigger actions and call the window's methods, then compare the controls with what the database
// holds. The windows work on the same database object as the tests, so a save can be read back at
// once through `d`. Edits are mostly stored by moving to another term or source, so many checks
// first pick a different entry and then read the old one. The font dialog, the printer check, the
// program folder and the module context are process-wide state; a test that changes the hooks or
// the context puts them back before it ends.
void app()
{
    testhilfe::anwendung("test_glossary");
}

class GlossarFenster : public Glossar {
protected:
    // The order matters: widgets need the application object, and `fuellen()` needs the database
    // that the base `SetUp` provides. The program folder is pointed at the temporary folder last,
    // so that files the window looks for there, such as the import file, come from the test.
    void SetUp() override
    {
        app();
        Glossar::SetUp();
        fuellen();
        Modul::kontext().programmordner = dir.path();
    }
    std::unique_ptr<Auswahl> fenster(bool wartung = true) { return std::make_unique<Auswahl>(dir.path(), d, wartung); }
    // Picks a term in the main list by its exact name, as a user's click would. Picking also
    // leaves the term shown before, which stores its edits, so a call to this helper is often the
    // save step of a test.
    static void waehlen(Auswahl& f, const QString& name)
    {
        const auto treffer = testhilfe::kind<QListWidget>(&f, "Liste0")->findItems(name, Qt::MatchExactly);
        // The name must match exactly one row, so this also proves that the list shows a renamed
        // term. A failed ASSERT returns from this helper only; the calling test goes on with the
        // old selection.
        ASSERT_EQ(treffer.size(), 1) << qPrintable(name);
        testhilfe::kind<QListWidget>(&f, "Liste0")->setCurrentItem(treffer[0]);
        // Setting the current item emits no click signal in Qt, so the list's click handler is
        // called directly.
        f.liste_klick(0);
    }
    // GoogleTest builds a new fixture for each test, so the record starts afresh there. Within a
    // test it keeps growing, so the checks compare its size with one taken just before the step.
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

TEST_F(GlossarFenster, SearchPageCategoryAndJumpMenu)
{
    auto f = fenster(false);
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 10);
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" 10")));
    EXPECT_FALSE(f->bearbeitungsansicht());
    EXPECT_FALSE(testhilfe::kind<QWidget>(f, "Bearbeitungsteil")->isVisibleTo(f.get()));

    waehlen(*f, QStringLiteral("Müller"));
    EXPECT_TRUE(testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->text().contains(QStringLiteral("Siehe:Bader")));
    // The menu holds the main terms, a separator and the other linked terms: 1 + 1 + 2 = 4 actions
    // for Müller. The actions are addressed by position below, so a wrong count must stop the test
    // here.
    ASSERT_EQ(testhilfe::kind<QMenu>(f, "RM")->actions().size(), 4);  // Bader, separator, copulati, Mueller
    EXPECT_TRUE(testhilfe::kind<QMenu>(f, "RM")->actions()[1]->isSeparator());

    // Following a see-also term shows it.
    testhilfe::kind<QMenu>(f, "RM")->actions()[0]->trigger();
    EXPECT_EQ(f->gezeigt(), 5);
    EXPECT_TRUE(testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->text().startsWith(QStringLiteral("Bader")));

    testhilfe::kind<QLineEdit>(f, "Presse0")->setText(QStringLiteral("Müller"));
    testhilfe::kind<QCheckBox>(f, "Soundexcheck")->setChecked(true);
    QTest::keyClick(testhilfe::kind<QLineEdit>(f, "Presse0"), Qt::Key_Return);
    // Müller, Mueller and Möller share the phonetic code "M46 ", so three terms are found. Bader,
    // number 5, is not among them, which is why the next check can tell that the page has moved
    // on.
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 3);
    EXPECT_NE(f->gezeigt(), 5);  // the first hit is shown
    testhilfe::kind<QCheckBox>(f, "Soundexcheck")->setChecked(false);

    // A category item filters and names the list; the filter reset unchecks it.
    testhilfe::kind<QLineEdit>(f, "Presse0")->clear();
    testhilfe::kind<QAction>(f, "ML_F8")->trigger();  // L
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 2);
    // Choosing one category takes the check mark from this other filter item.
    EXPECT_FALSE(testhilfe::kind<QAction>(f, "ML_Fi")->isChecked());
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Latein")) || f->windowTitle().endsWith(QStringLiteral(" 2")));
    testhilfe::kind<QLineEdit>(f, "Presse0")->setText(QStringLiteral("nichts da"));
    QTest::keyClick(testhilfe::kind<QLineEdit>(f, "Presse0"), Qt::Key_Return);
    // The category L is still active here, so the text is searched within its two terms. The reset
    // further down has to undo both the category and the text.
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 0);
    EXPECT_TRUE(
        testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->text().trimmed().isEmpty());  // a search without hits clears the page
    f->filter_zuruecksetzen();
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 10);
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(testhilfe::kind<QAction>(std::to_address(f), QStringLiteral("ML_F%1").arg(i))->isChecked());
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(f, "Presse0")->text().isEmpty());
}

TEST_F(GlossarFenster, EditingSavesOnLeavingAndNewTermUnderAFilter)
{
    auto f = fenster();
    f->panelaufruf(QStringLiteral("Edit"));
    ASSERT_TRUE(f->bearbeitungsansicht());
    // 9000 / 15 is 600, the least height the window must have after switching to the editing view.
    EXPECT_GE(f->height(), 9000 / 15);
    waehlen(*f, QStringLiteral("Möller"));
    EXPECT_EQ(f->gezeigt(), 3);
    EXPECT_FALSE(f->geaendert());

    // Name, a category and a link from the picker; leaving the term saves them.
    testhilfe::kind<QLineEdit>(f, "Begriffname")->setText(QStringLiteral("Möllerin"));
    // Qt emits `textEdited` for typing only, not for `setText`, so the signal is sent by hand to
    // make the window take the new text as a user's edit.
    testhilfe::kind<QLineEdit>(f, "Begriffname")->textEdited(testhilfe::kind<QLineEdit>(f, "Begriffname")->text());
    testhilfe::kind<QCheckBox>(f, "Vorkommen3")->click();  // V
    testhilfe::kind<QLineEdit>(f, "Presse1")->setText(QStringLiteral("sponsa"));
    QTest::keyClick(testhilfe::kind<QLineEdit>(f, "Presse1"), Qt::Key_Return);
    // The picker must come down to the single hit sponsa, number 12, because row 0 is chosen
    // blindly next.
    ASSERT_EQ(testhilfe::kind<QListWidget>(f, "Liste1")->count(), 1);
    testhilfe::kind<QListWidget>(f, "Liste1")->setCurrentRow(0);
    f->verweis_hinzufuegen();
    f->verweis_hinzufuegen();  // twice keeps one line
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Sieheauchdatensatz")->count(), 1);
    EXPECT_TRUE(f->geaendert());
    // Choosing another term is what writes Möller back; up to here the edits exist in the editors
    // only.
    waehlen(*f, QStringLiteral("Bader"));
    const Begriff m = *begriff_lesen(*d, 3);
    EXPECT_EQ(m.namen, QStringLiteral("Möllerin"));
    // Möller had category B before. Ticking V adds its letter behind it, and the stored text keeps
    // its leading blank: " B" becomes " BV".
    EXPECT_EQ(m.vorkommen, QStringLiteral(" BV"));
    // The explanation was not touched, so it must come through the save of the other fields with
    // the same text.
    EXPECT_EQ(klartext(m.erlaeuterung).trimmed(), QStringLiteral("Norddeutsch für Müller."));
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff1 = 3 AND Begriff2 = 12")).toInt(), 1);
    EXPECT_EQ(f->gezeigt(), 5);

    // The font dialog's Cancel changes nothing and marks nothing.
    Ui::setDruckerpruefung([] { return true; });
    // An empty optional is the dialog's answer for Cancel. The hook replaces the real dialog,
    // which would wait for a user.
    Ui::setSchriftdialog([](const Ui::Schriftwahl&) { return std::optional<Ui::Schriftwahl>(); });
    const QString vorher = testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->textRTF();
    testhilfe::kind<Ui::RTF_Leiste>(f, "Toolbar")->klicken(QStringLiteral("Font"));
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->textRTF(), vorher);
    // Both hooks outlive this test's window, so they are cleared as soon as the click is done.
    Ui::setSchriftdialog({});
    Ui::setDruckerpruefung({});
    // A format of the toolbar marks the term and is stored on leaving it.
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selectAllText();
    testhilfe::kind<Ui::RTF_Leiste>(f, "Toolbar")->klicken(QStringLiteral("Italic"));
    EXPECT_TRUE(f->geaendert());
    // The list must already show the new name Möllerin, or the pick fails. The pick also stores
    // Bader with its italic text.
    waehlen(*f, QStringLiteral("Möllerin"));
    EXPECT_TRUE(begriff_lesen(*d, 5)->erlaeuterung.contains(QStringLiteral("\\i")));

    // A new term under a category filter that leaves it out: the editors show the new term.
    testhilfe::kind<QAction>(f, "ML_F8")->trigger();  // L: copulati, sponsa
    // The new term gets 8, the lowest free number. It has no category yet, so the list filtered by
    // L cannot show it, while the editors must hold it all the same.
    f->neuer_begriff();
    EXPECT_EQ(f->gezeigt(), 8);
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(f, "Begriffname")->text().isEmpty());
    // Number 9 belongs to the filtered list. Checked here and again after the save, it shows that
    // neither creating nor saving the new term overwrites a term that the list does show.
    EXPECT_EQ(begriff_lesen(*d, 9)->namen, QStringLiteral("copulati"));
    testhilfe::kind<QLineEdit>(f, "Begriffname")->setText(QStringLiteral("Neu"));
    testhilfe::kind<QLineEdit>(f, "Begriffname")->textEdited(testhilfe::kind<QLineEdit>(f, "Begriffname")->text());
    // With category L the new term passes the active filter, so the search that follows lists
    // three terms: copulati, sponsa and Neu.
    testhilfe::kind<QCheckBox>(f, "Vorkommen2")->click();  // L
    f->suchen(0);                                          // leaving the term saves it
    EXPECT_EQ(begriff_lesen(*d, 8)->namen, QStringLiteral("Neu"));
    EXPECT_EQ(begriff_lesen(*d, 9)->namen, QStringLiteral("copulati"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 3);

    // The same command switches the editing view off again.
    f->panelaufruf(QStringLiteral("Edit"));
    EXPECT_FALSE(f->bearbeitungsansicht());
    // 6800 / 15 is 453 in whole numbers. The layout's minimum height wins if it is larger, as it
    // may be with other fonts or styles.
    EXPECT_EQ(f->height(), qMax(6800 / 15, f->minimumSizeHint().height()));
}

TEST_F(GlossarFenster, BookmarkAndLastTermInTheSettingsFile)
{
    const QString ini = pfad(QStringLiteral("Bibliothek.ini"));
    {
        // The inner block destroys this window before the next one is built, so the second window
        // can know the bookmark and the last term from the settings file only.
        auto f = fenster();
        f->panelaufruf(QStringLiteral("Edit"));
        waehlen(*f, QStringLiteral("Bader"));
        f->marker_setzen();
        // The file keeps the term's number, not its name; the button's caption is the name that
        // belongs to that number.
        EXPECT_EQ(INI::ini_lesen(ini, "Marker", "Marker", QString()), QStringLiteral("5"));
        EXPECT_EQ(testhilfe::kind<QPushButton>(f, "Markerlabel")->text(), QStringLiteral("Bader"));
        waehlen(*f, QStringLiteral("sponsa"));
        f->marker_folgen();
        // The list was moved to sponsa in between, so 5 can only come from following the bookmark.
        EXPECT_EQ(f->ausgewaehlt(), 5);
        f->close();
    }
    EXPECT_EQ(INI::ini_lesen(ini, "Marker", "letzteswort", QString()), QStringLiteral("5"));
    {
        auto f = fenster();
        EXPECT_EQ(testhilfe::kind<QPushButton>(f, "Markerlabel")->text(), QStringLiteral("Bader"));
        EXPECT_EQ(f->ausgewaehlt(), 5);
    }
    // A bookmark whose term is gone is not shown; the file keeps it.
    ASSERT_TRUE(loeschen(*d, 5));
    // Term 5 is deleted directly in the database, past any window, so this third window meets a
    // stored number that no longer has a term.
    auto f = fenster();
    EXPECT_TRUE(testhilfe::kind<QPushButton>(f, "Markerlabel")->text().isEmpty());
    EXPECT_EQ(INI::ini_lesen(ini, "Marker", "Marker", QString()), QStringLiteral("5"));
}

TEST_F(GlossarFenster, StartWithAndWithoutTheMaintainerMarker)
{
    const QString kopie = pfad(QStringLiteral("sicher-glossary.mdb"));
    {
        // `starten` returns a plain pointer that the caller owns, or null if it cannot start.
        // Taking it into a `unique_ptr` destroys the window at the end of the block, before the
        // next start.
        std::unique_ptr<Auswahl> ohne(starten(dir.path()));
        ASSERT_TRUE(ohne);
        EXPECT_FALSE(QFile::exists(kopie));
        EXPECT_FALSE(testhilfe::kind<Ui::Statusleiste>(ohne, "StatusBar")->sichtbar(QStringLiteral("Edit")));
        // Hiding the panel is not enough: the command itself must also do nothing without the
        // marker.
        ohne->panelaufruf(QStringLiteral("Edit"));
        EXPECT_FALSE(ohne->bearbeitungsansicht());
    }
    // The file stays empty; its presence in the folder is all that the start looks for.
    QFile marke(pfad(QStringLiteral("bibliothek.vbp")));
    ASSERT_TRUE(marke.open(QIODevice::WriteOnly));
    marke.close();
    {
        std::unique_ptr<Auswahl> mit(starten(dir.path()));
        ASSERT_TRUE(mit);
        ASSERT_TRUE(QFile::exists(kopie));
        // The copy is opened as a database of its own and its terms are counted, which shows that
        // it is complete and not just a file of that name.
        EXPECT_EQ(db::Database::open(kopie)->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff")).toInt(), 10);
        EXPECT_TRUE(testhilfe::kind<Ui::Statusleiste>(mit, "StatusBar")->sichtbar(QStringLiteral("Edit")));
        // Deleting asks once, then removes the term with its links.
        mit->panelaufruf(QStringLiteral("Edit"));
        waehlen(*mit, QStringLiteral("Bader"));
        // The editing view may have asked something before, so the count is taken right before the
        // deletion.
        const size_t fragen = benutzer.gestellt.size();
        mit->begriff_loeschen();
        ASSERT_EQ(benutzer.gestellt.size(), fragen + 1);
        EXPECT_FALSE(begriff_lesen(*d, 5));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS WHERE Begriff1 = 5 OR Begriff2 = 5")).toInt(), 0);
        // One of the ten terms is gone, and the list has been refilled without a further call.
        EXPECT_EQ(testhilfe::kind<QListWidget>(mit, "Liste0")->count(), 9);
    }
    // Without its database the program ends after the message; nothing is created.
    QTemporaryDir leer;
    const size_t vorher = benutzer.gestellt.size();
    // Null is the sign that there is no window. The message is counted next, and the missing file
    // is checked because opening a database could otherwise create an empty one.
    EXPECT_EQ(starten(leer.path()), nullptr);
    EXPECT_EQ(benutzer.gestellt.size(), vorher + 1);
    EXPECT_FALSE(QFile::exists(leer.filePath(QStringLiteral("glossary.mdb"))));
    // This state belongs to the process, not to the fixture, so it is set back for the tests that
    // follow.
    Programm::zustand().textbuild = Programm::Textbuild::Aktuell;
}

// Uses a trigger as a controlled failure: the first pick of Bader must be turned down with
// everything kept, and the same pick must succeed once the trigger is gone.
TEST_F(GlossarFenster, ARefusedSaveKeepsTheTermInTheEditors)
{
    auto f = fenster();
    f->panelaufruf(QStringLiteral("Edit"));
    waehlen(*f, QStringLiteral("Möller"));
    // In SQLite this aborts each UPDATE of a term while reads still work, so the window can load
    // and list terms but cannot store one.
    d->execute(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON Begriff BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    testhilfe::kind<QLineEdit>(f, "Begriffname")->setText(QStringLiteral("Möllerin"));
    testhilfe::kind<QLineEdit>(f, "Begriffname")->textEdited(testhilfe::kind<QLineEdit>(f, "Begriffname")->text());
    const size_t vorher = benutzer.gestellt.size();
    waehlen(*f, QStringLiteral("Bader"));
    EXPECT_EQ(benutzer.gestellt.size(), vorher + 1);  // the database's refusal is reported
    // `gezeigt` is the term in the editors and `ausgewaehlt` the one marked in the list. The pick
    // had already moved the list to Bader, so both are checked to be back at 3.
    EXPECT_EQ(f->gezeigt(), 3);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Begriffname")->text(), QStringLiteral("Möllerin"));
    EXPECT_TRUE(f->geaendert());
    EXPECT_EQ(f->ausgewaehlt(), 3);
    d->execute(QStringLiteral("DROP TRIGGER nein"));
    waehlen(*f, QStringLiteral("Bader"));
    // The name was not typed again after the refusal, so this value comes from the edit that the
    // editors kept.
    EXPECT_EQ(begriff_lesen(*d, 3)->namen, QStringLiteral("Möllerin"));
    EXPECT_EQ(f->gezeigt(), 5);
}

TEST_F(GlossarFenster, SourceWindowWritesEditsOnLeavingASourceAndDeletesWithoutTouchingLinks)
{
    Quellenfrm q(d);
    auto* liste = testhilfe::kind<QListWidget>(&q, "liste");
    auto* titel = testhilfe::kind<QLineEdit>(&q, "Quellentitel");
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(titel->text(), QStringLiteral("Grimm"));  // by title
    // Adds a source, which takes the free number 3 and is shown at once with its placeholder
    // title.
    testhilfe::kind<QToolButton>(&q, "Dateioperation0")->click();
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(titel->text(), QStringLiteral("Quelle?"));
    titel->setText(QStringLiteral("Adelung"));
    titel->textEdited(titel->text());
    // Going to the first row leaves the new source, and that writes it.
    q.waehlen(0);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Titel FROM Quellen WHERE Counter = 3")).text(), QStringLiteral("Adelung"));
    // The text was never edited; the new source holds a single blank there, not an empty value.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Text FROM Quellen WHERE Counter = 3")).text(), QStringLiteral(" "));
    // Grimm (2) is linked to Müller; deleting it leaves the link, and the page skips it.
    EXPECT_EQ(liste->findItems(QStringLiteral("Adelung"), Qt::MatchExactly).size(), 1);  // the title written shows
    // `value(0)` gives null instead of reading past the end if no row has that title.
    liste->setCurrentItem(liste->findItems(QStringLiteral("Grimm"), Qt::MatchExactly).value(0));
    testhilfe::kind<QToolButton>(&q, "Dateioperation1")->click();
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE quelle = 2")).toInt(), 1);
    // Müller is linked to Grimm and Krünitz. The link row to Grimm still exists, but only the
    // source that can be found is returned, so one is left.
    EXPECT_EQ(quellen_des_begriffs(*d, 1).size(), 1u);
}

TEST_F(GlossarFenster, StartsThroughTheFrameWithoutAFamilyDatabase)
{
    QTemporaryDir wurzel;
    ASSERT_TRUE(QDir(wurzel.path()).mkdir(QStringLiteral("bibliothek")));
    {
        QFile ini(wurzel.filePath(QStringLiteral("programm.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Ansicht]\nSprache=Deutsch\n");
    }
    testhilfe::Nummerntexte_oeffnen(wurzel.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")), 10);
    Sprachemodul::Sprachdatenbank_schliessen();
    const QString ordner = wurzel.filePath(QStringLiteral("bibliothek"));
    // The program gets a copy of the fixture's database in its own folder, so the start below does
    // not work on the file that `d` has open.
    db::snapshot(pfad(QStringLiteral("glossary.mdb")), ordner + QStringLiteral("/glossary.mdb"));

    Modul::Start s;
    s.anzeigen = false;
    // The callback holds `ordner` by reference, so the string must live through both calls of
    // `Main`.
    s.hauptfenster = [&ordner]() -> Modul::IHauptfenster* { return starten(ordner); };
    EXPECT_EQ(Modul::Main(ordner, s), 1);  // a report's start wants the family database
    // A refused start must not leave a window behind in the context.
    EXPECT_EQ(Modul::kontext().hauptfenster, nullptr);
    s.familiendatenbank = false;
    ASSERT_EQ(Modul::Main(ordner, s), 0);
    // The context holds only a plain pointer after `Main`, so the test takes over the window here.
    // The cast gives null for a window of another type.
    std::unique_ptr<Auswahl> f(dynamic_cast<Auswahl*>(Modul::kontext().hauptfenster));
    ASSERT_TRUE(f);
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 10);
    f.reset();
    // The window has just been destroyed, so the context's pointer would dangle if it were left
    // set.
    Modul::kontext().hauptfenster = nullptr;
    // The databases lie in this test's temporary folder, which is removed when the test ends. They
    // are closed after the window that uses them and before the folder goes, since Windows does
    // not delete open files.
    Sprachemodul::Datenbanken_schliessen(ordner + QStringLiteral("/glossary.mdb"));
    Sprachemodul::Sprachdatenbank_schliessen();
    Programm::zustand().textbuild = Programm::Textbuild::Aktuell;
}

TEST_F(GlossarFenster, ExchangeCommandsOfTheEditingView)
{
    auto f = fenster();
    f->panelaufruf(QStringLiteral("Edit"));
    waehlen(*f, QStringLiteral("Möller"));

    // Import from the main program folder, then the list stands at the last number tried.
    {
        // The block closes the file, and so writes its buffer out, before the import reads it.
        QFile imp(pfad(QStringLiteral("B-Import.txt")));
        ASSERT_TRUE(imp.open(QIODevice::WriteOnly));
        imp.write("Neu#Ganz neu\r\n");
    }
    testhilfe::kind<QLineEdit>(f, "Vorkommentext")->setText(QStringLiteral("W"));
    f->importieren();
    EXPECT_EQ(begriff_lesen(*d, 8)->namen, QStringLiteral("Neu"));
    EXPECT_EQ(f->ausgewaehlt(), 8);
    // The ten terms and the one imported line make eleven.
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 11);

    // The exports of the main list's rows.
    f->db_export();
    EXPECT_TRUE(QFile::exists(f->ausdrucke() + QStringLiteral("/db-begriffe.txt")));
    const size_t vorher = benutzer.gestellt.size();
    f->html_export(1);
    EXPECT_TRUE(QFile::exists(f->ausdrucke() + QStringLiteral("/Kurz-Bibliothek.html")));
    EXPECT_EQ(benutzer.gestellt.size(), vorher);
    f->html_export(0);  // no templates in the test's folder: the message of the first one
    EXPECT_EQ(benutzer.gestellt.size(), vorher + 1);
    f->liste_export();
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("begriffe.dat"))));
    EXPECT_FALSE(testhilfe::kind<QFrame>(f, "Fortschrittframe")->isVisible());
    EXPECT_TRUE(testhilfe::kind<QListWidget>(f, "Liste0")->isEnabled());

    // Number order, then the renumbering in name order.
    f->nach_nummer();
    // In number order the last of the eleven terms is number 12, because 11 is still free.
    EXPECT_EQ(f->ausgewaehlt(), 12);
    f->sortieren();
    // The highest number falls from 12 to 11: eleven terms now carry the numbers without a gap.
    // Numbers noted before this step may mean other terms afterwards, so the test reads the shown
    // number anew below.
    EXPECT_EQ(nummern(suchen(*d, suche({}, false, false, {}, 0, true))).back(), 11);
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->count(), 11);
    EXPECT_EQ(f->gezeigt(), f->ausgewaehlt());

    // "Vorlage" formats the whole page, saves the term and moves on; "Fontkleiner" shrinks it.
    const qint64 erster = f->gezeigt();
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selectAllText();
    // RTF counts font sizes in half points, so 20 points would be stored as \fs40. The checks
    // below expect \fs24, that is 12 points, and no trace of the old size.
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->setSelFontSize(20);
    f->leiste_klick(QStringLiteral("Vorlage"));
    EXPECT_TRUE(begriff_lesen(*d, erster)->erlaeuterung.contains(QStringLiteral("\\fs24")));
    EXPECT_FALSE(begriff_lesen(*d, erster)->erlaeuterung.contains(QStringLiteral("\\fs40")));
    EXPECT_EQ(testhilfe::kind<QListWidget>(f, "Liste0")->currentRow(), 1);
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selectAllText();
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->setSelFontSize(12);
    // With the selection emptied, the command has to work on the page by itself; the size at the
    // cursor then goes from 12 to 10.
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->setSelLength(0);
    f->leiste_klick(QStringLiteral("Fontkleiner"));
    EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selFontSize().value_or(0), 10);
    EXPECT_TRUE(f->geaendert());
}

// The Font button opens the font dialog whether or not a printer is installed, and asks nothing.
TEST_F(GlossarFenster, FontOpensTheDialogWithoutAPrinter)
{
    auto f = fenster();
    waehlen(*f, QStringLiteral("Bader"));
    int dialoge = 0;
    // The hook counts its calls in a local variable held by reference, so it has to be cleared
    // before the test returns.
    Ui::setSchriftdialog([&](const Ui::Schriftwahl&) {
        ++dialoge;
        return std::optional<Ui::Schriftwahl>(Ui::Schriftwahl{QStringLiteral("Courier New"), 14});
    });
    testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selectAllText();
    const size_t gefragt = benutzer.gestellt.size();
    testhilfe::kind<Ui::RTF_Leiste>(f, "Toolbar")->klicken(QStringLiteral("Font"));
    Ui::setSchriftdialog({});
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(benutzer.gestellt.size(), gefragt);
    EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(f, "Textfeld")->selFontName(),
              std::optional<QString>(QStringLiteral("Courier New")));
}

// The term page's changed state, editor by editor: a term loaded in the editing view is unchanged,
// an edit of each editor makes it changed and undoing the edit unchanged again; a linked term or
// source removed by a double-click and picked again alike. Left so, the term is not written; the
// reading view holds no edit.
TEST_F(GlossarFenster, ATermIsChangedOnlyWhileAnEditorHoldsAnEdit)
{
    auto f = fenster();
    // The window must really be on screen here: the visibility checks, the mouse clicks and the
    // walk along the tab order depend on it.
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->panelaufruf(QStringLiteral("Edit"));
    waehlen(*f, QStringLiteral("Müller"));
    ASSERT_EQ(f->gezeigt(), 1);
    EXPECT_FALSE(f->geaendert()) << "after the load";
    // Joins the term's fields, links and sources into one text, so that a single comparison finds
    // any write to them. In SQL a NULL makes the whole joined text NULL, so the term needs links
    // and sources of its own for this to say anything.
    const auto gespeichert = [this] {
        return d
            ->scalar(QStringLiteral("SELECT namen || '|' || erlaeuterung || '|' || Vorkommen || '|' || hauptbegriff || '|' || "
                                    "nochbearbeiten || '|' || (SELECT group_concat(Begriff2) FROM Begriff_DS WHERE "
                                    "Begriff1 = 1) || '|' || (SELECT group_concat(quelle) FROM Quellen_DS WHERE Begriff = 1) "
                                    "FROM Begriff WHERE Counter = 1"))
            .text();
    };
    const QString vorher = gespeichert();

    for (const char* name :
         {"Begriffname", "Textfeld", "Hauptbegriffcheck", "Vorkommen0", "Vorkommen5", "Vorkommen10", "nochbearbeiten"}) {
        SCOPED_TRACE(name);
        auto* feld = f->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(feld, nullptr);
        ASSERT_TRUE(feld->isVisible() && feld->isEnabled());
        // The second argument chooses between making an edit and undoing it, so the same call
        // serves text fields, check boxes and the rich text.
        testhilfe::bearbeiten(feld, false);
        EXPECT_TRUE(f->geaendert()) << "edited";
        testhilfe::bearbeiten(feld, true);
        EXPECT_FALSE(f->geaendert()) << "undone";
    }

    // A linked term and a source: removed by a double-click, picked again from their pickers.
    const struct {
        const char* liste;
        const char* waehler;
        void (Auswahl::*hinzufuegen)();
    } verweise[] = {{"Sieheauchdatensatz", "Liste1", &Auswahl::verweis_hinzufuegen},
                    {"Quellendatensatz", "Quellenliste", &Auswahl::quelle_hinzufuegen}};
    for (const auto& v : verweise) {
        SCOPED_TRACE(v.liste);
        auto* liste = testhilfe::kind<QListWidget>(f, v.liste);
        auto* waehler = testhilfe::kind<QListWidget>(f, v.waehler);
        // With more than one entry the removed one has a neighbour. Picked again it must count as
        // unchanged, whatever row it comes back to.
        ASSERT_GT(liste->count(), 1);
        const QString text = liste->item(0)->text();
        // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport
        // and not to the list itself.
        const QRect r = liste->visualItemRect(liste->item(0));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());  // the first click of a double-click
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(liste->findItems(text, Qt::MatchExactly).size(), 0);
        EXPECT_TRUE(f->geaendert()) << "removed";
        const auto treffer = waehler->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << qPrintable(text);
        waehler->setCurrentItem(treffer[0]);
        (f.get()->*v.hinzufuegen)();
        EXPECT_FALSE(f->geaendert()) << "picked again";
    }

    waehlen(*f, QStringLiteral("Bader"));
    EXPECT_EQ(gespeichert(), vorher);

    // Tab walks the editing view as its controls stand, the term page's editors among the others.
    QStringList reihe;
    // Qt's focus chain is a ring, so only the number of names collected ends the loop. `Presse0`
    // qualifies on each round, which makes sure that it does end. The expected text has 24 names
    // and therefore stops at Vorkommen6.
    for (QWidget* w = testhilfe::kind<QLineEdit>(f, "Presse0"); reihe.size() < 24; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            reihe << w->objectName();
    EXPECT_EQ(reihe.join(u' ').toStdString(),
              std::string("Presse0 Soundexcheck Liste0 Textfeld Hauptbegriffcheck Dateioperation0 "
                          "Begriffname Dateioperation1 nochbearbeitenfilter Markerlabel marker "
                          "Quellenliste Quellendatensatz Quellenfrmbutton Presse1 Liste1 "
                          "Sieheauchdatensatz Vorkommen0 Vorkommen1 Vorkommen2 Vorkommen3 Vorkommen4 "
                          "Vorkommen5 Vorkommen6"));

    f->panelaufruf(QStringLiteral("Edit"));
    EXPECT_FALSE(f->geaendert()) << "reading view";

    // The source window's page alike: an edit undone writes nothing when another source is chosen.
    Quellenfrm q(d);
    q.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&q));
    const auto quellen = [this] {
        return d->scalar(QStringLiteral("SELECT group_concat(Counter || Titel || Text, '|') FROM Quellen")).text();
    };
    const QString quellen_vorher = quellen();
    EXPECT_FALSE(q.geaendert());
    for (const char* name : {"Quellentitel", "Quellentext"}) {
        SCOPED_TRACE(name);
        auto* feld = testhilfe::kind<QWidget>(&q, name);
        testhilfe::bearbeiten(feld, false);
        EXPECT_TRUE(q.geaendert()) << "edited";
        testhilfe::bearbeiten(feld, true);
        EXPECT_FALSE(q.geaendert()) << "undone";
    }
    // The first source was the one edited and undone; choosing the second leaves it, which is the
    // moment a write would happen.
    q.waehlen(1);
    EXPECT_EQ(quellen(), quellen_vorher);
}

// Closing the window or ending through "ENDE" saves the shown term's edits as leaving the term
// does (they were lost before); a save the database refuses is reported and keeps the window.
TEST_F(GlossarFenster, ClosingOrEndingSavesTheShownTermsEdits)
{
    const auto name = [this] { return begriff_lesen(*d, 3)->namen; };
    // Both ways out run the same steps in a window of their own: refused first, then successful.
    for (const bool ende : {false, true}) {
        SCOPED_TRACE(ende ? "ENDE" : "close");
        auto f = fenster();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->panelaufruf(QStringLiteral("Edit"));
        waehlen(*f, QStringLiteral("Möller"));
        const QString vorher = name();
        testhilfe::bearbeiten(testhilfe::kind<QLineEdit>(f, "Begriffname"), false);
        ASSERT_TRUE(f->geaendert());

        // Set only after the term is loaded and edited, so the one thing that can fail is the save
        // made on the way out.
        d->execute(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON Begriff BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        const size_t gestellt = benutzer.gestellt.size();
        // The command returns nothing to check, while Qt's `close()` returns false when the window
        // declines to close. The checks after it apply to both ways.
        if (ende)
            f->panelaufruf(QStringLiteral("ENDE"));
        else
            EXPECT_FALSE(f->close());
        EXPECT_EQ(benutzer.gestellt.size(), gestellt + 1);  // the refusal is reported
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->geaendert());
        EXPECT_EQ(name(), vorher);
        d->execute(QStringLiteral("DROP TRIGGER nein"));

        if (ende)
            f->panelaufruf(QStringLiteral("ENDE"));
        else
            EXPECT_TRUE(f->close());
        // The helper's edit appends an "x", so the stored name is the old one with that letter.
        EXPECT_EQ(name(), vorher + u'x');
        EXPECT_FALSE(f->geaendert());
        // Puts the name back for the second round, whose pick needs exactly one row called Möller.
        // The trigger is already dropped, otherwise this UPDATE would be refused too.
        d->execute(QStringLiteral("UPDATE Begriff SET namen = ?1 WHERE Counter = 3"), {db::Value(vorher)});
    }
}
