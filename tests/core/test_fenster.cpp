// The tips window, the first-start wizard, the relatives bar, and the introduction, news and
// about windows.
#include "umgebung.h"
#include "tests/hilfen/bearbeiten.h"
#include "tests/hilfen/kind.h"

#include "main/core/bilder.h"
#include "genealogy/datum.h"
#include "main/start/einfuehrung.h"
#include "main/start/einfuehrungform.h"
#include "main/start/infoform.h"
#include "main/start/updateinfo.h"
#include "main/start/ersterprogstartfrm.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/container.h"
#include "main/tipps/tipform.h"
#include "main/core/verwandtenleiste.h"
#include "base/saetze/personen.h"
#include "ui/richtextbox.h"
#include "rtf/rtf.h"
#include "ui/steuerelemente.h"
#include "tests/hilfen/tipps.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// ---- tips ----------------------------------------------------------------------------------------

namespace {

// Fixture with a small German tips database whose rows give each filter a different result. The
// tests drive a Tipform on that database and check what it wrote through the separate handle
// `tips`, so they see the stored state and not the form's own copy.
class Tipps : public Programmordner {
protected:
    // Stays open for the whole test, beside the form's use of the same database; TearDown closes
    // it before the base class tears down its part.
    std::shared_ptr<db::Database> tips;
    void SetUp() override
    {
        Programmordner::SetUp();
        tips = testhilfe::Tipdatenbank_anlegen(ZIVIR1::Tipdatenbank(QStringLiteral("Deutsch")));
        // Tips 1, 3, 4 and 6 are unread, 2 and 5 read. Tip 3 alone has an extra mark info. The
        // topics hold 1, 3, 5 (Orte), 2, 4 (Personen) and 6 (Bilder). The expected selections
        // below all follow from this table, so a changed row changes them too.
        struct {
            int n;
            const char* thema;
            const char* gelesen;
            // A single blank stands for "no info": the query compares with ' ', so an empty string
            // here would count as an info.
            const char* zm;
        } zeilen[] = {{1, "Orte", "N", " "},     {2, "Personen", "J", " "}, {3, "Orte", "N", " Hinweis"},
                      {4, "Personen", "N", " "}, {5, "Orte", "J", " "},     {6, "Bilder", "N", " "}};
        for (const auto& z : zeilen)
            tips->execute(QStringLiteral("INSERT INTO Tips (Counter, Thema, gelesen, ZMInfo, Text) VALUES (?1, ?2, ?3, ?4, ?5)"),
                          {db::Value(z.n), db::Value(z.thema), db::Value(z.gelesen), db::Value(z.zm),
                           db::Value(QStringLiteral("{\\rtf1\\ansi Tipp %1}").arg(z.n))});
    }
    void TearDown() override
    {
        tips->close();
        Programmordner::TearDown();
    }
    // Sets both filters first and then selects once more by hand, so the result belongs to the
    // pair. In the second box index 0 keeps the unread tips and index 2 puts no condition on the
    // flag. A topic that is not in the list gives index -1 and clears the box.
    void waehlen(ZIVIR1::Tipform& f, const QString& thema, int gelesen)
    {
        testhilfe::kind<QComboBox>(&f, "Thema")->setCurrentIndex(testhilfe::kind<QComboBox>(&f, "Thema")->findText(thema));
        testhilfe::kind<QComboBox>(&f, "gelesencombo")->setCurrentIndex(gelesen);
        f.datenauswahl();
    }
    QString gelesen(int n)
    {
        return tips->scalar(QStringLiteral("SELECT gelesen FROM Tips WHERE Counter = ?1"), {db::Value(n)}).text();
    }
};

}  // namespace

// Showing a tip is what turns it read. Of the unread 1, 3, 4 and 6 the form shows 1 and steps to 3
// and 4, so these three become "J" and 6 stays "N". The second form then starts from what the
// first one left in the database and the ini file.
TEST_F(Tipps, UnreadTipsTurnReadAsTheyAreShown)
{
    {
        ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
        ASSERT_TRUE(f.gueltig());
        // "all topics" is sorted in with the topics.
        QStringList themen;
        for (int i = 0; i < testhilfe::kind<QComboBox>(&f, "Thema")->count(); ++i)
            themen << testhilfe::kind<QComboBox>(&f, "Thema")->itemText(i);
        EXPECT_EQ(themen, (QStringList{QStringLiteral("Bilder"), QStringLiteral("Orte"), QStringLiteral("Personen"), T(3004)}));
        // The item data, not the text or the position, tells the "all topics" entry (0) from a
        // real topic (1); its position depends on how its text sorts.
        EXPECT_EQ(testhilfe::kind<QComboBox>(&f, "Thema")->itemData(3).toInt(), 0);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&f, "Thema")->itemData(0).toInt(), 1);
        waehlen(f, T(3004), 0);
        // All topics, unread: 2 and 5 drop out, and the rest stands in the order of Counter, which
        // is also the order of stepping.
        EXPECT_EQ(f.auswahl(), (std::vector<qint64>{1, 3, 4, 6}));
        EXPECT_EQ(f.windowTitle(), T(3006) + QStringLiteral(" 1") + QString(10, u' ') + QStringLiteral("Orte"));
        EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(&f, "Text")->text(), QStringLiteral("Tipp 1"));
        f.Pfeil_Click(1);
        f.Pfeil_Click(1);
        EXPECT_EQ(f.aktuellerTip(), 4);
        // Closes with tip 4 on display; this is the number the ini file must hold afterwards.
        f.done(QDialog::Accepted);
    }
    // Checked after the form is gone, so whatever it writes on closing or destruction is included.
    EXPECT_EQ(gelesen(1), QStringLiteral("J"));
    EXPECT_EQ(gelesen(3), QStringLiteral("J"));
    EXPECT_EQ(gelesen(4), QStringLiteral("J"));
    EXPECT_EQ(gelesen(6), QStringLiteral("N"));
    // Number, read filter and topic together are the state the next opening starts from.
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("Tipnummer")), QStringLiteral("4"));
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("gelesen")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("Thema")), T(3004));
    {
        // The next opening: only the unread one is left; the remembered tip is outside, so the
        // first of the selection shows.
        ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
        // 2 and 5 were read from the start and 1, 3 and 4 turned read above, which leaves 6. The
        // remembered 4 is no longer among them.
        EXPECT_EQ(f.auswahl(), (std::vector<qint64>{6}));
        EXPECT_EQ(f.aktuellerTip(), 6);
        // With one tip selected, a step wraps round to the same tip, although showing it has
        // meanwhile marked it read.
        f.Pfeil_Click(1);
        EXPECT_EQ(f.aktuellerTip(), 6);
        f.Pfeil_Click(1);
        // Personen has the tips 2 and 4, both read by now. An empty selection must be survived and
        // gets its own title in place of a number and a topic.
        waehlen(f, QStringLiteral("Personen"), 0);
        EXPECT_TRUE(f.auswahl().empty());
        EXPECT_EQ(f.windowTitle(), T(3007) + T(3003));
    }
}

// First the query as text, then the same filters through the form. Conditions are joined by AND,
// and one that does not apply leaves no trace in the SQL.
TEST_F(Tipps, FiltersJoinAndStepsWrapAround)
{
    // The topic is passed as parameter ?1, so a quote in it cannot end the string in the
    // statement. Filter 2 adds no condition on the read flag.
    const ZIVIR1::Tipabfrage a = ZIVIR1::Tipauswahl_abfrage(QStringLiteral("Orte'; DROP"), 2, true);
    EXPECT_EQ(a.sql, QStringLiteral("SELECT Counter FROM Tips WHERE Thema = ?1 AND ZMInfo <> ' ' ORDER BY Counter;"));
    ASSERT_EQ(a.parameter.size(), 1u);
    // A null topic means all topics; with no condition left the WHERE has to go as well.
    EXPECT_EQ(ZIVIR1::Tipauswahl_abfrage(QString(), 2, false).sql, QStringLiteral("SELECT Counter FROM Tips ORDER BY Counter;"));

    // Must be stored before the form is built. Tip 5 is read, so with filter 0 it would lie
    // outside the selection and the first tip would show instead.
    setIni(QStringLiteral("Tipps"), QStringLiteral("gelesen"), QStringLiteral("2"));
    setIni(QStringLiteral("Tipps"), QStringLiteral("Tipnummer"), QStringLiteral("5"));
    ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
    EXPECT_EQ(f.aktuellerTip(), 5);
    waehlen(f, QStringLiteral("Orte"), 2);
    EXPECT_EQ(f.auswahl(), (std::vector<qint64>{1, 3, 5}));
    // Of 1, 3 and 5 only tip 3 has a mark info other than the single blank.
    testhilfe::kind<QCheckBox>(&f, "Zusatzmark")->setChecked(true);
    f.datenauswahl();
    EXPECT_EQ(f.auswahl(), (std::vector<qint64>{3}));
    // Selecting again starts at the first tip of 1, 3, 5 and does not hold on to 3: from 3 the
    // step back below would give 1, not 5.
    testhilfe::kind<QCheckBox>(&f, "Zusatzmark")->setChecked(false);
    f.datenauswahl();
    f.Pfeil_Click(0);  // back on the first: the last
    EXPECT_EQ(f.aktuellerTip(), 5);
    f.Pfeil_Click(1);  // forward on the last: the first
    EXPECT_EQ(f.aktuellerTip(), 1);
    // setChecked alone is not relied on to store the switch; the click handler is called directly
    // and writes it.
    testhilfe::kind<QCheckBox>(&f, "startzeigen")->setChecked(false);
    f.startzeigen_Click();
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("Autostart")), QStringLiteral("0"));
}

// The three renumbering functions work on the database without a form, each on the result of the
// one before, so the order of the calls matters for the expected texts. Deleting is then tried
// through the form.
TEST_F(Tipps, EditingInsertsMovesRenumbersAndAsksBeforeDeleting)
{
    // Brings the table to ten tips without a gap, so that an insertion in the middle has rows to
    // move on.
    for (int n = 7; n <= 10; ++n)
        tips->execute(QStringLiteral("INSERT INTO Tips (Counter, Thema, gelesen, ZMInfo, Text) VALUES (?1, 'X', 'N', ' ', ?2)"),
                      {db::Value(n), db::Value(QStringLiteral("T%1").arg(n))});
    // The old tips 5 to 10 move up by one, "T10" from 10 to 11 and "Tipp 5" from 5 to 6, and the
    // new row takes number 5. Its empty topic is stored as "ZZZ".
    ZIVIR1::Tip_einfuegen(*tips, 5, QString());
    auto text = [&](int n) {
        return tips->scalar(QStringLiteral("SELECT Text FROM Tips WHERE Counter = ?1"), {db::Value(n)}).text();
    };
    EXPECT_EQ(tips->scalar(QStringLiteral("SELECT COUNT(*) FROM Tips")).toInt(), 11);
    EXPECT_EQ(text(11), QStringLiteral("T10"));
    EXPECT_EQ(text(6), QStringLiteral("{\\rtf1\\ansi Tipp 5}"));
    EXPECT_EQ(tips->scalar(QStringLiteral("SELECT Thema FROM Tips WHERE Counter = 5")).text(), QStringLiteral("ZZZ"));
    // Tip 1 goes to number 11 and the others close the gap, so "Tipp 2" becomes number 1. The
    // count stays 11.
    ZIVIR1::Tip_ans_Ende(*tips, 1);
    EXPECT_EQ(text(11), QStringLiteral("{\\rtf1\\ansi Tipp 1}"));
    EXPECT_EQ(text(1), QStringLiteral("{\\rtf1\\ansi Tipp 2}"));
    // The list names old numbers, and the place in the list gives the new one: 11 becomes 1 and 1
    // becomes 2. Both targets are in use when the call starts, so a plain update row by row could
    // run into a number still taken.
    ZIVIR1::Tips_nummerieren(*tips, {11, 1});
    EXPECT_EQ(text(1), QStringLiteral("{\\rtf1\\ansi Tipp 1}"));
    EXPECT_EQ(text(2), QStringLiteral("{\\rtf1\\ansi Tipp 2}"));

    Fragen fragen;
    ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
    waehlen(f, T(3004), 2);
    // Read from the form and not assumed, since the renumbering above has changed which text
    // stands under which number.
    const qint64 erster = f.aktuellerTip();
    // One answer for one question: "No" must leave the row in place. No further answer is set for
    // the second click, which does delete.
    fragen.antworten = {Ui::ErgNein};
    f.Image1_Click();
    EXPECT_EQ(fragen.gestellt.size(), 1u);
    EXPECT_EQ(fragen.gestellt[0].vorgabe, 2);
    EXPECT_FALSE(tips->scalar(QStringLiteral("SELECT Counter FROM Tips WHERE Counter = ?1"), {db::Value(erster)}).isNull());
    f.Image1_Click();
    EXPECT_TRUE(tips->scalar(QStringLiteral("SELECT Counter FROM Tips WHERE Counter = ?1"), {db::Value(erster)}).isNull());
}

// Triggers make the writes fail inside SQLite, so the form meets a real database error. They are
// stored in the database itself and therefore act on every connection to it, the form's included.
// The update trigger names Text and Bild alone, so marking a tip as read still works and showing
// tips is not disturbed.
TEST_F(Tipps, AFailedWriteIsReportedAndAnEditedTipStaysWithItsEdit)
{
    // The tips database refuses to change a tip's text or picture and to delete one.
    tips->execute(QStringLiteral("CREATE TRIGGER gesperrt_u BEFORE UPDATE OF Text, Bild ON Tips "
                                 "BEGIN SELECT RAISE(ABORT, 'Tipps gesperrt'); END"));
    // ABORT undoes the statement and carries the message text along, by which the reports are
    // counted below.
    tips->execute(
        QStringLiteral("CREATE TRIGGER gesperrt_d BEFORE DELETE ON Tips BEGIN SELECT RAISE(ABORT, 'Tipps gesperrt'); END"));
    // A real picture that can be read, so that loading it succeeds and the failure comes from the
    // write to the database.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString bilddatei = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(bild.save(bilddatei));

    Fragen fragen;
    ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
    waehlen(f, T(3004), 2);
    f.setEditiermodus(true);
    // The tip that must still be current, and still stored, after each failure.
    const qint64 erster = f.aktuellerTip();
    auto* text = testhilfe::kind<rtf::RichTextBox>(&f, "Text");
    text->setPlainText(QStringLiteral("Geänderter Tipp"));
    // Counts the messages that carry the trigger's text, which leaves out the delete question. The
    // messages add up over the test, so the expected numbers run 1, 2, 3, one for each failed
    // write.
    auto gemeldet = [&] {
        const QStringList t = fragen.texte();
        return t.filter(QStringLiteral("Tipps gesperrt")).size();
    };

    // Stepping on: the failed save is reported, the tip stays with the edit.
    f.Pfeil_Click(1);
    EXPECT_EQ(gemeldet(), 1);
    // Moving on would replace the text box's content and lose what was typed, so a failed save has
    // to keep the form on its tip.
    EXPECT_EQ(f.aktuellerTip(), erster);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Geänderter Tipp"));

    // A picture loaded and a delete confirmed: each failure is reported, no exception escapes.
    EXPECT_NO_THROW(f.Bildopen_Click(bilddatei));
    EXPECT_EQ(gemeldet(), 2);
    // Deleting is agreed to, so the row can survive only because the trigger refused.
    fragen.antworten = {Ui::ErgJa};
    f.Image1_Click();
    EXPECT_EQ(gemeldet(), 3);
    EXPECT_FALSE(tips->scalar(QStringLiteral("SELECT Counter FROM Tips WHERE Counter = ?1"), {db::Value(erster)}).isNull());
}

// In the editing mode a tip counts as changed while its text or its extra mark info differs from
// what was shown: typed and taken back, stepping on writes nothing; typed, stepping on writes it.
// The number box alone makes no change.
TEST_F(Tipps, ATipIsWrittenOnlyWhileItsTextOrMarkInfoHoldsAnEdit)
{
    Fragen fragen;
    ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
    // An ASSERT, so that a window that never appears ends the test here and does not show up later
    // as a missing edit.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    waehlen(f, T(3004), 2);
    f.setEditiermodus(true);
    // The whole table as one string, so a write to the wrong tip is noticed as well. The read flag
    // is left out on purpose: stepping sets it, and the comparison would then fail without any
    // edit.
    const auto zeilen = [this] {
        return tips->scalar(QStringLiteral("SELECT group_concat(Counter || Thema || ZMInfo || Text, '|') FROM Tips")).text();
    };
    const QString vorher = zeilen();
    const qint64 erster = f.aktuellerTip();
    // For each field: type, take it back, step forward and back. Afterwards the form must be on
    // the same tip with nothing written, which also gives the next field an unchanged start.
    for (const char* name : {"Text", "Zusatzmarkinfo", "Nrbox"}) {
        SCOPED_TRACE(name);
        auto* feld = testhilfe::kind<QWidget>(&f, name);
        testhilfe::bearbeiten(feld, false);
        testhilfe::bearbeiten(feld, true);
        f.Pfeil_Click(1);
        f.Pfeil_Click(0);
        ASSERT_EQ(f.aktuellerTip(), erster);
        EXPECT_EQ(zeilen(), vorher);
    }
    // This time the typed number is not taken back. It neither counts as an edit nor changes the
    // numbering when the form steps on.
    testhilfe::bearbeiten(testhilfe::kind<QWidget>(&f, "Nrbox"), false);
    f.Pfeil_Click(1);
    EXPECT_EQ(zeilen(), vorher) << "the number alone";
    // Back to the first tip, since the mark info below has to be typed into the tip whose row is
    // then read.
    f.Pfeil_Click(0);
    testhilfe::bearbeiten(testhilfe::kind<QWidget>(&f, "Zusatzmarkinfo"), false);
    f.Pfeil_Click(1);
    // The helper's typed "x" has arrived at the end of the stored info, so stepping on did the
    // saving.
    EXPECT_TRUE(
        tips->scalar(QStringLiteral("SELECT ZMInfo FROM Tips WHERE Counter = ?1"), {db::Value(erster)}).text().endsWith(u'x'));
    // Saving an edit by stepping on asks nothing and reports nothing.
    EXPECT_TRUE(fragen.gestellt.empty());
}

TEST_F(Programmordner, MissingTipsDatabaseShowsNothing)
{
    // Uses the plain program folder, where no tips database has been set up. Building the form
    // must not fail; callers learn from gueltig() that there is nothing to show.
    ZIVIR1::Tipform f(Programm::zustand(), ZIVIR1::Container::instanz());
    EXPECT_FALSE(f.gueltig());
}

// Checks the tips files in the program directory and not a fixture's rows, so a faulty file shows
// up here before a user opens it.
TEST(TippsAusgeliefert, EveryLanguageHasRealTips)
{
    app();
    for (const char* sprache : {"Deutsch", "English"}) {
        const QString datei = QStringLiteral(KD_PROGRAM_DIR "/%1.TIP").arg(QString::fromLatin1(sprache));
        ASSERT_TRUE(QFile::exists(datei)) << sprache;
        auto d = db::Database::open(datei, db::Database::Options{false, true, false});
        EXPECT_GE(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Tips")).toInt(), 30);
        // A tip already marked read would be missing from the unread selection from the very first
        // start.
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Tips WHERE gelesen <> 'N'")).toInt(), 0);
        auto ds = d->openDynaset(QStringLiteral("SELECT Text, Thema, Bild FROM Tips ORDER BY Counter"));
        // Each text must be RTF and still have more than 40 characters once the markup is removed,
        // so an RTF frame around an empty or very short text does not pass. fromData gives a null
        // image for empty bytes as well as for bytes it cannot decode.
        for (; !ds->eof(); ds->moveNext()) {
            const QString t = ds->field(QStringLiteral("Text")).text();
            EXPECT_TRUE(rtf::isRtf(t));
            EXPECT_GT(rtf::toPlain(t).size(), 40);
            // Every topic has its picture.
            EXPECT_FALSE(QImage::fromData(ds->field(QStringLiteral("Bild")).bytes()).isNull())
                << sprache << " " << ds->field(QStringLiteral("Thema")).text().toStdString();
        }
        d->close();
    }
}

// ---- first-start wizard -----------------------------------------------------------------------------

TEST_F(Programmordner, WizardFinishWritesEveryKeyCancelWritesNothing)
{
    {
        // Nothing but looking and Cancel: neither building the wizard nor leaving it may create
        // the ini file. Pages are counted from 1.
        ZIVIR1::ErsterProgstartfrm w;
        EXPECT_EQ(w.seitenanzahl(), 5);
        EXPECT_EQ(w.kopftitel(1), T(3270));
        EXPECT_EQ(w.kopfbeschreibung(5), T(3279));
        EXPECT_EQ(w.knopftext(Ui::Assistent::Fertig), T(8403));
        EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(&w, "Hinweisrtf", 0)->text(), T(3253));
        w.klicken(Ui::Assistent::Abbrechen);
    }
    EXPECT_FALSE(QFile::exists(Programm::programmIni()));

    // The second note is read from a file in the INI folder. It has to exist before the next
    // wizard is built, as the text is expected there at once.
    QDir(ordner).mkpath(QStringLiteral("INI"));
    QFile erkl(dir.filePath(QStringLiteral("INI/T3291")));
    ASSERT_TRUE(erkl.open(QIODevice::WriteOnly));
    // The RTF escape \'e4 is the letter ä, so the box must show the decoded word and not the
    // markup.
    erkl.write("{\\rtf1\\ansi Erkl\\'e4rung}");
    // Closed before the wizard reads it, so that the buffered bytes are on the disk.
    erkl.close();
    {
        ZIVIR1::ErsterProgstartfrm w;
        EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(&w, "Hinweisrtf", 1)->text(), QStringLiteral("Erklärung"));
        // Finish without touching a field: the defaults have to be written out, not merely assumed
        // when a key is missing.
        w.klicken(Ui::Assistent::Fertig);
    }
    // Goes through the program's own table of settings, so a setting added there is checked
    // without a change here.
    for (const ZIVIR1::Erststarteinstellung& e : ZIVIR1::Erststarteinstellungen())
        EXPECT_EQ(ini(QString::fromLatin1(e.abschnitt), QString::fromLatin1(e.schluessel)), QString::fromLatin1(e.vorgabe))
            << e.schluessel;
    EXPECT_EQ(ini(QStringLiteral("Internet"), QStringLiteral("UpdateURL")), T(9903));
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("AddInonTop")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("ErsterProgstart")), QStringLiteral("Erfolgt"));
    {
        ZIVIR1::ErsterProgstartfrm w;
        auto* maxbackups = testhilfe::kind<QComboBox>(&w, "maxbackups");
        // The entry is looked up by its text, so the test does not depend on where "6" stands in
        // the list.
        maxbackups->setCurrentIndex(maxbackups->findText(QStringLiteral("6")));
        // One switch with two effects: it is stored itself, and the update address changes from
        // text 9903 to text 9909.
        testhilfe::kind<QCheckBox>(&w, "Betaupdates")->setChecked(true);
        testhilfe::kind<QCheckBox>(&w, "Autoupdatecheck(1)")->setChecked(false);
        w.klicken(Ui::Assistent::Fertig);
    }
    EXPECT_EQ(ini(QStringLiteral("Backups"), QStringLiteral("Anzahl")), QStringLiteral("6"));
    EXPECT_EQ(ini(QStringLiteral("Internet"), QStringLiteral("Betaversionen")), QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("Internet"), QStringLiteral("UpdateURL")), T(9909));
    EXPECT_EQ(ini(QStringLiteral("Internet"), QStringLiteral("AutoUpdatecheck")), QStringLiteral("0"));
    {
        // The stored values come back; a change and Cancel stores nothing.
        ZIVIR1::ErsterProgstartfrm w;
        EXPECT_EQ(testhilfe::kind<QComboBox>(&w, "maxbackups")->currentText(), QStringLiteral("6"));
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&w, "Betaupdates")->isChecked());
        testhilfe::kind<QCheckBox>(&w, "Musikstart")->setChecked(true);
        w.klicken(Ui::Assistent::Abbrechen);
    }
    // The "0" is the value stored by the earlier Finish; the tick set before Cancel has not
    // replaced it.
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Musikstart")), QStringLiteral("0"));
}

// ---- relatives bar -------------------------------------------------------------------------------------

namespace {

// A family built around person 3: the parents are 1 and 2, persons 4 and 10 share only the mother,
// and 5 is the partner. Two events add the roles. The tests call the calculation directly and,
// further down, look at a bar filled from it.
class Verwandte : public Familie {
protected:
    // Inserts straight into the table, past the record layer. A parent of 0 means none. Without a
    // valid date the birth is stored as unknown and `maske` is ignored. A null `geburtsname` goes
    // in as Null, for the case of person 10.
    void person(qint64 n, const char* vn, const char* nn, const char* geschlecht, qint64 vater = 0, qint64 mutter = 0,
                QDate geb = {}, const char* maske = "__________", const char* geburtsname = " ")
    {
        kd().execute(
            QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, geschlecht, geburtsdatum, geburt_XX, "
                           "sterbedatum, sterbe_XX, vater, mutter) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 767011, "
                           "'XXX_______', ?8, ?9)"),
            {db::Value(n), db::Value(vn), db::Value(nn), geburtsname ? db::Value(geburtsname) : db::Value(),
             db::Value(geschlecht), db::Value(geb.isValid() ? ZIVIR1::Serial_aus_Datum(geb) : ZIVIR1::Datum_unbekannt),
             db::Value(geb.isValid() ? maske : "XXX_______"), db::Value(vater), db::Value(mutter)});
    }
    // Links person `p` to event `e`. Upper and lower case of the role matter: "d" is a main
    // person, while "D" is a different role with a group of its own.
    void teil(qint64 p, qint64 e, const char* rolle)
    {
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                     {db::Value(p), db::Value(e), db::Value(rolle)});
    }
    void SetUp() override
    {
        Familie::SetUp();
        person(1, "Hans", "Meier", "M", 0, 0, QDate(1900, 2, 1));
        // The mask's first X hides the day, so the 5th of March 1902 is shown as "03-1902". The
        // birth name "Schulz" is what the bar shows, not "Meier".
        person(2, "Anna", "Meier", "W", 0, 0, QDate(1902, 3, 5), "X_________", "Schulz");
        // Has no sex, which the picture checks need, and is the person most tests ask about.
        person(3, "Kim", "Meier", "", 1, 2, QDate(1930, 1, 1), "XX________");
        person(4, "Eva", "Roth", "W", 9, 2, QDate(1925, 1, 1));
        person(5, "Paul", "Lang", "M");
        person(6, "Otto", "Pate", "M");
        person(7, "Ida", "Lang", "W");
        person(8, "Max", "Zeuge", "M");
        person(9, "Karl", "Roth", "M");
        person(10, "Lena", "Meier", "W", 0, 2, QDate(1935, 1, 1), "__________", nullptr);
        // The link between 3 and 5 stands in both directions, and 77 has no record: a double and a
        // dangling link in one.
        kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (3, 5, 'E'), (5, 3, 'E'), (3, 77, 'E')"));
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art) VALUES (1, 1), (2, 37)"));
        // Event 1 has the main persons 3 and 5 and person 6 as "D". Event 2 has the main persons 3
        // and 7, again 6 as "D", and 8 as "A".
        teil(3, 1, "d");
        teil(5, 1, "d");
        teil(6, 1, "D");
        teil(3, 2, "d");
        teil(7, 2, "d");
        teil(6, 2, "D");
        teil(8, 2, "A");
    }
    static QStringList titel(const ZIVIR1::Verwandtenleiste& l)
    {
        QStringList t;
        for (const auto& g : l.gruppen)
            t << g.titel;
        return t;
    }
    // Record numbers of a group in display order; the tests compare them as they come, so order
    // counts unless they sort first.
    static std::vector<qint64> saetze(const ZIVIR1::Verwandtengruppe& g)
    {
        std::vector<qint64> v;
        for (const auto& e : g.eintraege)
            v.push_back(e.satz);
        return v;
    }
};

}  // namespace

// The groups come in a fixed order, family first and then event roles, and one without entries is
// left out: person 3 has no children, so no such title appears.
TEST_F(Verwandte, PersonShowsFamilyAndEventRoles)
{
    const auto l = ZIVIR1::Verwandtenleiste_berechnen(kd(), 3, 0, false, false);
    ASSERT_TRUE(l);
    EXPECT_EQ(titel(*l), (QStringList{QStringLiteral("Eltern"), QStringLiteral("Geschwister"), QStringLiteral("Partner"), T(1813),
                                      T(1782), T(1865)}));
    const auto& eltern = l->gruppen[0].eintraege;
    ASSERT_EQ(eltern.size(), 2u);
    EXPECT_EQ(eltern[0].text, QStringLiteral("Hans Meier *01-02-1900"));
    EXPECT_EQ(eltern[0].bild, QStringLiteral("Mann"));
    EXPECT_EQ(eltern[1].text, QStringLiteral("Anna Schulz *03-1902"));
    EXPECT_EQ(eltern[1].bild, QStringLiteral("Frau"));
    // Half-siblings through the mother; the person itself is not listed.
    EXPECT_EQ(saetze(l->gruppen[1]), (std::vector<qint64>{4, 10}));
    // Linked in both directions, shown once; the missing partner 77 is passed over.
    EXPECT_EQ(saetze(l->gruppen[2]), (std::vector<qint64>{5}));
    // The other main persons of the person's events. Person 5 shares event 1 but is listed under
    // the partners and not again here.
    EXPECT_EQ(saetze(l->gruppen[3]), (std::vector<qint64>{7}));
    EXPECT_EQ(saetze(l->gruppen[4]), (std::vector<qint64>{6}));  // "D" in two events: once
    EXPECT_EQ(saetze(l->gruppen[5]), (std::vector<qint64>{8}));
    // No event was asked for, so no entry is marked as the current one.
    EXPECT_EQ(l->aktuelleGruppe, -1);
    // A Null birth name was stored as a blank.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geburtsname FROM Daten WHERE Counter = 10")).text(), QStringLiteral(" "));
}

TEST_F(Verwandte, ParentsAndChildrenCases)
{
    // Person 10 has father 0. The group still appears, with the mother alone and no empty place
    // for the father.
    const auto mutterNur = ZIVIR1::Verwandtenleiste_berechnen(kd(), 10, 0, false, false);
    ASSERT_TRUE(mutterNur);
    ASSERT_GE(mutterNur->gruppen.size(), 1u);
    EXPECT_EQ(mutterNur->gruppen[0].titel, QStringLiteral("Eltern"));
    ASSERT_EQ(mutterNur->gruppen[0].eintraege.size(), 1u);
    EXPECT_EQ(mutterNur->gruppen[0].eintraege[0].satz, 2);
    EXPECT_EQ(mutterNur->gruppen[0].eintraege[0].bild, QStringLiteral("Frau"));

    const auto anna = ZIVIR1::Verwandtenleiste_berechnen(kd(), 2, 0, false, false);
    ASSERT_TRUE(anna);
    // Children are the one group here. Hans has a child with her but there is no link record
    // between them, so he is no partner. Her own parents are 0, and that must not make siblings of
    // all the others whose parents are 0.
    EXPECT_EQ(titel(*anna), QStringList{QStringLiteral("Kinder")});
    // Born 1925, 1930 and 1935, hence 4, 3, 10; the order of the record numbers would be 3, 4, 10.
    EXPECT_EQ(saetze(anna->gruppen[0]), (std::vector<qint64>{4, 3, 10}));  // by birth
    EXPECT_EQ(anna->gruppen[0].eintraege[1].bild, QString());              // unknown sex: no sex picture

    // Person 0 gives a result without groups. That differs from no result at all, which the test
    // of the automatic revision setting expects.
    const auto leer = ZIVIR1::Verwandtenleiste_berechnen(kd(), 0, 0, false, false);
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->gruppen.empty());
    // Only events in which the person is a main person count.
    const auto niemand = ZIVIR1::Verwandtenleiste_berechnen(kd(), 8, 0, false, false);
    // Person 8 takes part in event 2 as "A" only, so the others in that event are not listed for
    // him.
    ASSERT_TRUE(niemand);
    EXPECT_TRUE(niemand->gruppen.empty());
}

TEST_F(Verwandte, APersonWithoutNamesShowsTheNoNameText)
{
    // Imported persons without any name: one with a birth date, one without; blanks count as no name.
    person(11, "", "", "M", 1, 2, QDate(1940, 5, 1));
    // No birth date either, so nothing may follow the replacement name, not even the star.
    person(12, " ", "  ", "W", 1, 2);
    const auto hans = ZIVIR1::Verwandtenleiste_berechnen(kd(), 1, 0, false, false);
    ASSERT_TRUE(hans);
    ASSERT_EQ(titel(*hans), QStringList{QStringLiteral("Kinder")});
    QStringList texte;
    // Keeps out person 3, also a child of Hans. The undated 12 comes after 11, born in 1940.
    for (const auto& e : hans->gruppen[0].eintraege)
        if (e.satz >= 11)
            texte << e.text;
    EXPECT_EQ(texte, (QStringList{QStringLiteral("N.N. *01-05-1940"), QStringLiteral("N.N.")}));
}

TEST_F(Verwandte, EventWindowAndQuickEntry)
{
    // With the event window, the first group lists the main persons of event 1, person 3 included,
    // and marks the entry of the person asked for: group 0, entry 0.
    const auto e = ZIVIR1::Verwandtenleiste_berechnen(kd(), 3, 1, true, false);
    ASSERT_TRUE(e);
    ASSERT_GE(e->gruppen.size(), 1u);
    EXPECT_EQ(e->gruppen[0].titel, T(1784));
    EXPECT_EQ(saetze(e->gruppen[0]), (std::vector<qint64>{3, 5}));
    EXPECT_EQ(e->gruppen[0].eintraege[0].bild, QString());  // unknown sex in the event group
    EXPECT_EQ(e->aktuelleGruppe, 0);
    EXPECT_EQ(e->aktuellerEintrag, 0);

    // Quick entry shows the roles of event 2 and no family groups. Person 3 is among the main
    // persons here, unlike in the person's own view.
    const auto s = ZIVIR1::Verwandtenleiste_berechnen(kd(), 3, 2, false, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(titel(*s), (QStringList{T(1813), T(1782), T(1865)}));
    auto haupt = saetze(s->gruppen[0]);
    // Sorted because this check is about who is in the group, not about the order.
    std::sort(haupt.begin(), haupt.end());
    EXPECT_EQ(haupt, (std::vector<qint64>{3, 7}));

    // With this setting on there is no result at all, not even an empty one. It is switched off
    // again because the bar below needs a calculation.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("1"));
    EXPECT_FALSE(ZIVIR1::Verwandtenleiste_berechnen(kd(), 3, 0, false, false));
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("0"));

    Ui::OutlookBar bar;
    ZIVIR1::Verwandtenleiste_fuellen(bar, 3, 1, -1, 0);
    ASSERT_GE(bar.gruppenanzahl(), 1);
    EXPECT_EQ(bar.eintraganzahl(0), 2);
    // The key of an entry is the record number as text; the second main person of event 1 is 5.
    EXPECT_EQ(bar.schluessel(0, 1), QStringLiteral("5"));
    EXPECT_EQ(bar.currentIndex(), 0);
}

// A filled bar fills itself again once the record layer announces a person or an event, written
// anywhere: a child given to the person shows without a refill by the window.
TEST_F(Verwandte, BarFollowsAChangeMadeElsewhere)
{
    Ui::OutlookBar bar;
    ZIVIR1::Verwandtenleiste_fuellen(bar, 1, 0, 0, 0);
    // Reads the keys of every group afresh on each call, so it sees the bar as it is now and needs
    // no knowledge of which group the child lands in.
    const auto saetze_der_leiste = [&bar] {
        QStringList s;
        for (int g = 0; g < bar.gruppenanzahl(); ++g)
            for (int i = 0; i < bar.eintraganzahl(g); ++i)
                s << bar.schluessel(g, i);
        return s;
    };
    EXPECT_TRUE(saetze_der_leiste().contains(QStringLiteral("3")));
    EXPECT_FALSE(saetze_der_leiste().contains(QStringLiteral("11")));
    // This raw insert has no father and announces nothing. It is elternteil_setzen, through the
    // record layer, that makes the link and the announcement.
    person(11, "Neu", "Meier", "M");
    Saetze::Personen::elternteil_setzen(kd(), 11, Saetze::Personen::Elternteil::Vater, 1);
    // Gives a refill waiting in the event loop its chance to run before the bar is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saetze_der_leiste().contains(QStringLiteral("11")));
    // The child that was there before is still listed: the bar was filled anew and not merely
    // added to.
    EXPECT_TRUE(saetze_der_leiste().contains(QStringLiteral("3")));
    // The child leaves again the same way.
    Saetze::Personen::elternteil_setzen(kd(), 11, Saetze::Personen::Elternteil::Vater, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saetze_der_leiste().contains(QStringLiteral("11")));
}

// ---- introduction, news, about ------------------------------------------------------------------------

TEST_F(Programmordner, IntroductionLinksAndFilmsAreNeverPrograms)
{
    Fragen fragen;
    QDir(ordner).mkpath(QStringLiteral("film"));
    // Stands in for the CD. Films can lie in the program folder or here, and the path has to be in
    // the ini file before the form is built.
    QTemporaryDir cd;
    QDir(cd.path()).mkpath(QStringLiteral("film"));
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), cd.path());
    // ASSERT_TRUE needs a function returning void and leaves just this lambda, not the test. The
    // files are made executable, so a film handed to the system as a program really could start.
    auto anlegen = [](const QString& p, const QByteArray& inhalt) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QString marke = dir.filePath(QStringLiteral("gestartet"));
    // A script in the place of film 2: run as a program it creates the file `marke`, whose absence
    // later proves that it was only passed on as a film.
    anlegen(dir.filePath(QStringLiteral("film/T2422")), "#!/bin/sh\ntouch '" + marke.toUtf8() + "'\n");
    anlegen(dir.filePath(QStringLiteral("film/T2424")), "RIFF");
    anlegen(cd.filePath(QStringLiteral("film/T2423")), "RIFF");
    ZIVIR1::Einfuehrungform f(ZIVIR1::Container::instanz());
    // Link i belongs to the file T242i. Links 2 and 4 have theirs in the program folder; link 3
    // stays hidden although film 3 can be found on the CD. isHidden is asked because isVisible
    // would be false for every label of a form that is not shown.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(!testhilfe::kind<QLabel>(&f, "Link", i)->isHidden(), i == 2 || i == 4) << i;
    EXPECT_EQ(ZIVIR1::Einfuehrungsfilm(3), cd.filePath(QStringLiteral("film/T2423")));
    EXPECT_TRUE(ZIVIR1::Einfuehrungsfilm(5).isEmpty());

    QStringList gespielt;
    // Puts a recording dialog in the player's place: it notes the path ordered for playing and
    // returns an empty window.
    ZIVIR1::Dialog_registrieren(QStringLiteral("MCI_Form"), [&](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        gespielt << ZIVIR1::medienauftrag().pfad;
        return new QDialog;
    });
    f.Link_Click(3);
    f.Link_Click(2);
    f.Link_Click(5);  // missing: nothing
    // Two entries in the order of the clicks; the click on 5 did not open the player.
    EXPECT_EQ(gespielt, (QStringList{cd.filePath(QStringLiteral("film/T2423")), dir.filePath(QStringLiteral("film/T2422"))}));
    EXPECT_EQ(ZIVIR1::medienauftrag().text, T(4242));
    // Lets pending work run before looking for the mark, so a delayed start would not be missed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(marke));
    // Takes the recorder out again. It refers to the local `gespielt`, so a call after this test
    // would reach a list that no longer exists.
    ZIVIR1::Dialog_registrieren(QStringLiteral("MCI_Form"), {});

    // The start switch is stored, the music switch is not.
    testhilfe::kind<QCheckBox>(&f, "Einfuehrungstart")->setChecked(false);
    f.Einfuehrungstart_MouseUp();
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Einfuehrung")), QStringLiteral("0"));
    testhilfe::kind<QCheckBox>(&f, "Musik")->setChecked(true);
    f.Musik_Click();
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Musikstart")), QStringLiteral("<none>"));
}

TEST_F(Programmordner, NewsAreShownOnceAndArchived)
{
    {
        // The block closes the file at its end, so the text is on the disk before the window reads
        // it.
        QFile n(ZIVIR1::Neuigkeitendatei());
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write("Neu in dieser Fassung: Tipps\r\nZweite Zeile\r\n");
    }
    {
        // Building the window is enough to show and archive the news; the checks of both files
        // follow once it is gone.
        ZIVIR1::Updateinfo u;
        EXPECT_TRUE(
            testhilfe::kind<rtf::RichTextBox>(&u, "Infotext")->text().startsWith(QStringLiteral("Neu in dieser Fassung: Tipps")));
        u.show();
        // Far below the smallest size; after the events have run the window must be back to at
        // least 3000 by 2000 twips.
        u.resize(10, 10);
        QCoreApplication::processEvents();
        EXPECT_GE(u.width(), Ui::twipsZuPixel(3000));
        EXPECT_GE(u.height(), Ui::twipsZuPixel(2000));
    }
    QFile n(ZIVIR1::Neuigkeitendatei());
    ASSERT_TRUE(n.open(QIODevice::ReadOnly));
    // The news file is not deleted but overwritten with a blank line, and that is how the next
    // opening knows there is nothing new.
    EXPECT_EQ(n.readAll(), QByteArray(" \r\n"));
    n.close();
    QFile a(ZIVIR1::Neuigkeitenarchiv());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll().startsWith("Neu in dieser Fassung"));
    a.close();
    // Shown again: the archive stays, the blank news file is not moved over it.
    ZIVIR1::Updateinfo u;
    // This text can come only from the archive, as the news file is blank by now.
    EXPECT_TRUE(testhilfe::kind<rtf::RichTextBox>(&u, "Infotext")->text().startsWith(QStringLiteral("Neu in dieser Fassung")));
}

// Without its start picture the about box names the program by its own title.
TEST_F(Programmordner, AboutBoxWithoutStartPictureShowsTheProgramsTitle)
{
    // A state of its own with a different title, so the label must follow the state passed in. The
    // trailing blank is kept.
    Programm::Zustand zustand;
    zustand.titel = QStringLiteral("Ahnenforschung ");
    ZIVIR1::Infoform f(zustand);
    EXPECT_EQ(testhilfe::kind<QLabel>(&f, "Prognamen")->text(), QStringLiteral("Ahnenforschung "));
}

TEST_F(Programmordner, AboutBoxWithoutStartPicture)
{
    ZIVIR1::Infoform f(Programm::zustand());
    EXPECT_EQ(testhilfe::kind<QTabWidget>(&f, "Tabulator")->tabText(0), T(7304));
    EXPECT_EQ(testhilfe::kind<QTabWidget>(&f, "Tabulator")->tabText(1), T(7306));
    EXPECT_EQ(testhilfe::kind<QLabel>(&f, "versionpanel")->text(), T(1001) + QStringLiteral("4.1.0"));
    EXPECT_EQ(testhilfe::kind<QLabel>(&f, "Prognamen")->text(), QStringLiteral("Kindrel 4.1 "));
    // The missing picture is reported in the window itself: the message starts with text 3201 and
    // ends with text 911, from which the picture's file name is formed.
    EXPECT_TRUE(testhilfe::kind<QLabel>(&f, "Fehlermeldung")->text().startsWith(T(3201)));
    EXPECT_TRUE(testhilfe::kind<QLabel>(&f, "Fehlermeldung")->text().endsWith(T(911)));
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The format is given explicitly because QImage::save otherwise takes it from the suffix, and
    // this name has none.
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Tgif")), "PNG"));  // text 911 "T911" -> gif variant "Tgif"
    // A second window, built after the picture exists; the first one was set up without it.
    ZIVIR1::Infoform g(Programm::zustand());
    // The picture takes the place of the name label, so exactly one of the two is hidden.
    EXPECT_TRUE(testhilfe::kind<QLabel>(&g, "Prognamen")->isHidden());
    EXPECT_FALSE(testhilfe::kind<QLabel>(&g, "Startbild")->isHidden());
}
