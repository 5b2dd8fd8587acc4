// Main window: start-up on a fresh program folder, opening, creating and switching databases, the
// window opener, command states, the navigation history, the recent list and window positions.
#include "main/charts/galerieform.h"
#include "main/start/addinform.h"
#include "main/sicherung/autobackup.h"
#include "main/core/befehlsstatus.h"
#include "main/core/befehlsverteiler.h"
#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/datensatzablauf.h"
#include "main/start/einfuehrung.h"
#include "main/start/infoform.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satellit.h"
#include "main/start/startform.h"
#include "main/charts/formen.h"
#include "main/start/startup.h"
#include "main/core/zivir1_datenbank.h"
#include "main/core/zeitgeber.h"
#include "main/records/datenblattform.h"
#include "main/reference/referenzformen.h"
#include "main/commands/befehlstabelle.h"
#include "main/commands/menue_befehle.h"
#include "main/commands/sev_menu.h"
#include "main/records/personenfilter.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "base/sprachemodul.h"
#include "ini/registry.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/werkzeugleiste.h"
#include "zip/zipkit.h"

#include "tests/hilfen/kind.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/beschaedigt.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/zweites_programm.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/bilder.h"
#include "tests/hilfen/datenbanken_schliessen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>

#include <functional>

#include <deque>
#include <memory>
#include <optional>

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

// SetUpTestSuite calls this before the first fixture object is made, since widgets need an
// existing QApplication and a process can have just one.
QApplication& app()
{
    return *testhilfe::anwendung("test_mainwindow");
}

// language.mdb from the shipped text source.
void sprachdatenbank(const QString& ziel)
{
    // The database is created with two language columns next to the number, which is why the
    // insert further down binds three values.
    auto d = testhilfe::Sprachdatenbank_anlegen(ziel, {"Deutsch", "English"});
    QFile f(QStringLiteral(KD_SOURCE_DIR "/data/lang/language.tsv"));
    // An ASSERT in a helper leaves the helper, not the test that called it; it also needs a
    // function that returns void.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    // The first line of the text file is read and dropped; rows begin with the second.
    in.readLine();
    // One transaction around the whole import: the rows are committed together after the loop, and
    // an exception on the way leaves none of them behind.
    db::Transaction t(*d);
    // A text stands on one line of the file, so line feed and tab are written there as two
    // characters and are turned back here. The parameter is taken by value because
    // QString::replace changes the string in place.
    auto entschaerfen = [](QString s) {
        s.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        return s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    };
    while (!in.atEnd()) {
        const QString z = in.readLine();
        // Lines that begin with # and empty lines carry no row.
        if (z.startsWith(QLatin1Char('#')) || z.isEmpty())
            continue;
        const QStringList s = z.split(QLatin1Char('\t'));
        // A row needs a number and two texts. A shorter line is passed over, and columns after the
        // third are ignored.
        if (s.size() < 3)
            continue;
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2, ?3)"),
                   {db::Value(s[0].toInt()), db::Value(entschaerfen(s[1])), db::Value(entschaerfen(s[2]))});
    }
    t.commit();
    d->close();
}

// Answers the program's questions in place of a user. SetUp hands it to Ui::setSkript; each
// question is first logged in fragen and then answered from the queue of files, the queue of
// inputs, the function antwort or the default, in that order. Tests fill the queues beforehand and
// read fragen afterwards.
struct Skript {
    std::vector<Ui::Frage> fragen;
    std::deque<QString> dateien;                   // answers of file dialogs ("" = cancel)
    std::deque<QString> eingaben;                  // answers of input boxes
    // A return of 0 means that the function has no answer of its own and the default applies. This
    // lets a test refuse one text and leave the other questions alone.
    std::function<int(const Ui::Frage&)> antwort;  // button answers; default OK / Yes

    Ui::Antwort operator()(const Ui::Frage& f)
    {
        // Logged before any answer is chosen, so that cancelled dialogs and questions without a
        // planned answer can be counted too.
        fragen.push_back(f);
        // File dialogs are settled in this branch in each case and never reach antwort. An empty
        // queue counts as Cancel, so a dialog the test did not plan for ends at once instead of
        // using up other answers.
        if (f.art == Ui::Frage::Art::Datei) {
            if (dateien.empty())
                return {Ui::ErgAbbrechen, std::nullopt};
            const QString p = dateien.front();
            dateien.pop_front();
            if (p.isEmpty())
                return {Ui::ErgAbbrechen, std::nullopt};
            return {Ui::ErgOK, p};
        }
        // With no input left, the question falls through to the button answers below. By default
        // it is then confirmed without a text, which differs from confirming an empty text.
        if (f.art == Ui::Frage::Art::Eingabe && !eingaben.empty()) {
            const QString t = eingaben.front();
            eingaben.pop_front();
            return {Ui::ErgOK, t};
        }
        if (antwort)
            if (const int r = antwort(f); r != 0)
                return {r, std::nullopt};
        // A modal window has no button to choose; 0 is the neutral result. The check stands after
        // antwort, so a test can still give a modal window a result.
        if (f.art == Ui::Frage::Art::Modal)
            return {0, std::nullopt};
        // A question with Yes and No gets Yes, any other gets OK. A test that sets nothing
        // therefore walks the confirming path.
        return {f.knoepfe == Ui::JaNein ? Ui::ErgJa : Ui::ErgOK, std::nullopt};
    }
    // True if a question begins with the text. This finds messages that carry a path or a name
    // behind a fixed text. An empty text would match any logged question, so it must not be asked
    // for.
    bool gefragt(const QString& text) const
    {
        for (const Ui::Frage& f : fragen)
            if (f.text == text || f.text.startsWith(text))
                return true;
        return false;
    }
    // Compares the whole text, unlike gefragt, and the kind of question too. Use it where the
    // number of times a question came up matters.
    int anzahl(Ui::Frage::Art art, const QString& text) const
    {
        int n = 0;
        for (const Ui::Frage& f : fragen)
            n += f.art == art && f.text == text;
        return n;
    }
};

using Sprachemodul::T;

// Each test runs on a temporary program folder with its own text, family and companion databases
// and its own settings. The program keeps its state in global objects, so SetUp brings them to a
// known start and TearDown ends the program before the folder goes away. A test normally prepares
// files and settings, calls starten and then works on the container.
class Hauptfenster : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ordner;
    // Shared, because the function given to Ui::setSkript keeps a copy of the pointer; the script
    // stays alive as long as that function does, whatever happens to the fixture.
    std::shared_ptr<Skript> skript = std::make_shared<Skript>();

    static void SetUpTestSuite() { app(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path();
        Programm::Zustand& z = Programm::zustand();
        // The state is replaced as a whole before the program folder is set. A test that changed
        // the language, the title or the end flag thus has no effect on the next one.
        z = Programm::Zustand{};
        z.programmordner = ordner;
        // The settings store is pointed into the temporary folder, so a start in a test writes its
        // identifier there and finds no identifier from earlier runs.
        registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
        DM::dienste() = {};
        DM::zustand() = {};
        // Windows and the command dispatcher are registered anew for each test, because some tests
        // put their own windows in place or take the dispatcher out.
        Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
        DM::offen().schliessen();
        // Folder and file name are cleared by hand after closing, so that the opening names no
        // file from the test before.
        DM::offen().ordner.clear();
        DM::offen().datei.clear();
        sprachdatenbank(dir.filePath(QStringLiteral("language.mdb")));
        // An empty family database under the name KD.MDB, which neueKD copies under other names.
        // No Beispiel.KD is laid down here; that it is open after the first start is the program's
        // work.
        testhilfe::Familiendatenbank_anlegen(dir.filePath(QStringLiteral("KD.MDB")));
        testhilfe::Begleitdatenbanken_anlegen(QDir(dir.path()));
        // No hints about fonts and printers.
        schreibe("Ansicht", "Fonts_large", "3");
        schreibe("Ansicht", "Drucker_installiert", "3");
        // The local copy is captured instead of the fixture, so the function does not depend on
        // the fixture's lifetime.
        auto s = skript;
        Ui::setSkript([s](const Ui::Frage& f) { return (*s)(f); });
    }

    void TearDown() override
    {
        // The program ends while the script is still in place, so that a question asked on closing
        // is answered by it and no real box waits for a user. The databases are closed after that,
        // before the temporary folder is deleted.
        Beenden();
        Ui::setSkript({});
        testhilfe::Datenbanken_schliessen();
        DM::dienste() = {};
        // An empty path takes back the redirection into the temporary folder, which is about to
        // disappear.
        registry::setStorePath(QString());
        Speichern_Status(0, -1);
        // The function returns a reference to a program-wide flag. It is reset here so that a test
        // which stopped in the middle of a history step does not pass it on.
        navigierend() = false;
    }

    void schreibe(const char* a, const char* k, const QString& v)
    {
        // Takes section, key and value. The path of programm.ini is asked for at each call, so the
        // program folder must already be set.
        INI::ini_schreiben(Programm::programmIni(), QString::fromUtf8(a), QString::fromUtf8(k), v);
    }
    QString lies(const char* a, const char* k)
    {
        // A missing key comes back as <leer>, which no test writes as a value. This way a test can
        // tell a key that was never written from one with an empty value.
        return INI::ini_lesen(Programm::programmIni(), QString::fromUtf8(a), QString::fromUtf8(k), QStringLiteral("<leer>"));
    }

    // Starts the program as its command line would; the first argument is the program's name, and
    // a database to open may follow it. Main has to return 0. The reference stays good until
    // Beenden.
    Container& starten(QStringList args = {QStringLiteral("Kindrel")})
    {
        // EXPECT instead of ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(Main(args), 0);
        Container* c = Container::instanz();
        EXPECT_NE(c, nullptr);
        QCoreApplication::processEvents();
        // The work of the first activation hangs on an event that the window system may not
        // deliver in a test. If it has not come by now, it is called directly, so that tests
        // always begin after it.
        if (!c->ersteAktivierungGelaufen())
            c->aktiviert();
        return *c;
    }

    // Looks the database up at each call and so follows a switch to another file. It needs an open
    // database, and a reference kept across a switch or a close must not be used.
    db::Database& kd() { return *DM::offen().kd; }

    // Places Name = "Ort <i>" with Counter i.
    void orte(int anzahl)
    {
        for (int i = 1; i <= anzahl; ++i)
            kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (?1, ?2, 0)"),
                         {db::Value(i), db::Value(QStringLiteral("Ort %1").arg(i))});
    }

    // Copies the empty family database under a new name and returns its path. QFile::copy does not
    // overwrite, so if the name is taken, the existing file stays and its path is returned; remove
    // it first to get an empty one.
    QString neueKD(const QString& name)
    {
        const QString p = dir.filePath(name);
        QFile::copy(dir.filePath(QStringLiteral("KD.MDB")), p);
        return p;
    }
};

// ---- start-up ----

TEST_F(Hauptfenster, ErsterStartSchreibtIdentifikatorEinstellungenUndSicherung)
{
    // The background picture is named in the settings before the start, so that the check further
    // down sees the start load it and not a later call.
    QImage hintergrund(8, 8, QImage::Format_RGB32);
    hintergrund.fill(Qt::green);
    ASSERT_TRUE(hintergrund.save(dir.filePath(QStringLiteral("start.png"))));
    schreibe("Ansicht", "Hintergrundbild", dir.filePath(QStringLiteral("start.png")));
    Container& c = starten();
    const QString id =
        registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"));
    // A GUID has 36 characters with its hyphens; the two braces make it 38.
    EXPECT_EQ(id.size(), 38);
    EXPECT_TRUE(id.startsWith(u'{') && id.endsWith(u'}'));
    EXPECT_EQ(lies("Programm", "Name"), QStringLiteral("Kindrel 4.1"));  // blanks around a value are dropped
    EXPECT_EQ(lies("KD-Files", "0"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("Beispiel.KD"))));
    EXPECT_EQ(lies("Internet", "UpdateURL"), T(9903));
    EXPECT_TRUE(QDir(dir.filePath(T(982))).exists());
    EXPECT_TRUE(DM::offen().offen());
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(c.windowTitle().contains(QStringLiteral("BEISPIEL.KD")));
    EXPECT_TRUE(c.hintergrund()->hatBild());
    // six outlook groups with 8, 4, 3, 3, 5 and 6 items, balloon texts with short help
    ASSERT_EQ(c.outlookbar()->gruppenanzahl(), 6);
    const int soll[] = {8, 4, 3, 3, 5, 6};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(c.outlookbar()->eintraganzahl(g), soll[g]);
    EXPECT_EQ(c.outlookbar()->schluessel(0, 3), QStringLiteral("EreignisseForm"));
    EXPECT_EQ(c.outlookbar()->sprechblase(0, 0), T(4202));
    // no record window: every record command disabled, print menu only the hard copy
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("save")));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("neu")));
    EXPECT_FALSE(c.menueleiste()->aktiv(QStringLiteral("B")));
    // Asserted, because the next line takes the first child of the list.
    ASSERT_EQ(c.menueleiste()->kinder(QStringLiteral("B_D")).size(), 1);
    EXPECT_EQ(c.menueleiste()->kinder(QStringLiteral("B_D")).first()->objectName(), QStringLiteral("B_D_aF"));

    // event-kind icons: a row with a picture and one without; the person icons
    {
        const QByteArray png = testhilfe::png(testhilfe::einfarbig(QSize(4, 4), Qt::blue));
        auto e = DM::offen().ereignisDb;
        ASSERT_TRUE(e);
        // Index is a reserved word in SQL and has to be quoted. The parameter ?1 appears twice, so
        // the one bound value fills both picture columns.
        e->execute(QStringLiteral("INSERT INTO Deutsch (\"Index\", sortIndex, Icon, Icon_Druck) VALUES (7, 2, ?1, ?1)"),
                   {db::Value(png)});
        e->execute(QStringLiteral("INSERT INTO Deutsch (\"Index\", sortIndex) VALUES (9, 1)"));
        c.ereignis_data_laden();
        // Row 9 has no picture and must still have its keys, so that a lookup by key finds an
        // entry for it as well.
        for (const char* k : {"I7", "D7", "I9", "D9", "FP", "MP", "WP"})
            EXPECT_TRUE(c.ereignisbilder().contains(QString::fromLatin1(k))) << k;
        EXPECT_EQ(c.ereignisbilder().value(QStringLiteral("I7")).pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::blue));
    }
    // background picture: a readable file is shown, a missing one removes it
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(dir.filePath(QStringLiteral("hg.png"))));
    EXPECT_TRUE(c.containerbildladen(dir.filePath(QStringLiteral("hg.png"))));
    EXPECT_TRUE(c.hintergrund()->hatBild());
    EXPECT_FALSE(c.containerbildladen(dir.filePath(QStringLiteral("fehlt.jpg"))));
    EXPECT_FALSE(c.hintergrund()->hatBild());
    // closing asks 1015 after the record windows are saved and closed; Cancel keeps the window
    Fenster_aufrufen(QStringLiteral("Orteform"));
    // Cancel is the answer to text 1015 alone; the questions about saving records get their
    // defaults. The record window therefore closes, while the main window stays.
    skript->antwort = [](const Ui::Frage& q) { return q.text == T(1015) ? int(Ui::ErgAbbrechen) : 0; };
    EXPECT_FALSE(c.close());
    EXPECT_TRUE(c.fenster().isEmpty());
    // A refused close has to leave the end flag off, or later code would take the program as
    // ending.
    EXPECT_FALSE(Programm::zustand().programmende);
    skript->antwort = {};

    // the identifier stays on the next start; a short-help switch off leaves no balloon texts
    Beenden();
    // The database is closed by hand between two starts, so that the second start opens the file
    // again instead of meeting one that is still open.
    DM::offen().schliessen();
    schreibe("Ansicht", "Kurzhilfe", QStringLiteral("0"));
    Container& c2 = starten();
    EXPECT_EQ(registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel")), id);
    // the sample existed at this start, so its backup slot is written, beside the running program
    QElapsedTimer warten;
    // The backup runs beside the program and its progress needs the event loop, so the wait turns
    // the loop in short rounds. The limit of 30 seconds lets the test fail instead of hanging.
    warten.start();
    while (Startsicherung() && Startsicherung()->laeuft() && warten.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(QFile::exists(Backupname(dir.filePath(QStringLiteral("Backup/")), QStringLiteral("Beispiel.KD"), 0)));
    EXPECT_EQ(c2.outlookbar()->eintraganzahl(0), 8);
    EXPECT_TRUE(c2.outlookbar()->sprechblase(0, 0).isEmpty());
}

// The splash's progress line shows each step's text whole, accents above capitals included, also
// when the window was sized before the first text was set (as the start does).
TEST_F(Hauptfenster, TheSplashShowsEachStepsTextWhole)
{
    // The size is fixed before the first text is set and before the window is shown, in the order
    // the real start uses. A label measured while empty would be the likeliest to cut a text that
    // comes later.
    Startform start;
    QImage bild(480, 320, QImage::Format_RGB32);
    bild.fill(Qt::white);
    start.bild_laden(QStringLiteral("Kindrel"), bild);
    start.version_zeigen(QStringLiteral("Version 4.1.0"));
    start.adjustSize();
    start.schritt(QStringLiteral("Starte ..."), -1);
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    for (const char* text :
         {"\u00D6ffne Datenbank ...", "\u00C4ltere Daten \u00FCbernehmen", "Pr\u00FCfe g\u00FCltige Eintr\u00E4ge"}) {
        SCOPED_TRACE(text);
        start.schritt(QString::fromUtf8(text), 40);
        QCoreApplication::processEvents();
        const auto* z = testhilfe::kind<QLabel>(&start, "Fortschrittinfo");
        EXPECT_EQ(z->text(), QString::fromUtf8(text));
        // A label lower than its size hint would cut the text; the calculation below then checks
        // the glyphs themselves.
        EXPECT_GE(z->height(), z->sizeHint().height());
        // the text's ink where the label draws it: a line box centred in the contents, the
        // glyphs from the baseline up and down
        const QFontMetrics fm = z->fontMetrics();
        // The rectangle is measured from the baseline: its top is negative for what rises above
        // it. An umlaut on a capital reaches higher than a plain letter, which the line height
        // alone would not show.
        const QRect tinte = fm.boundingRect(z->text());
        const QRect inhalt = z->contentsRect();
        // Centres the line box in the contents and goes down by the ascent. With contents from 0,
        // a height of 20, a line height of 16 and an ascent of 12, the baseline is at 0 + 2 + 12 =
        // 14; ink that begins at -13 then starts at 1 and is not cut.
        const int grundlinie = inhalt.top() + (inhalt.height() - fm.height()) / 2 + fm.ascent();
        EXPECT_GE(grundlinie + tinte.top(), 0) << "cut at the top";
        EXPECT_LE(grundlinie + tinte.top() + tinte.height(), z->height()) << "cut at the bottom";
    }
}

// The splash is drawn at the start's steps, at most 25 times a second; its bar neither draws
// itself for each value in between nor falls behind.
TEST_F(Hauptfenster, StartfensterMaltHoechstens25MalJeSekunde)
{
    Startform start;
    // Counts the paint events of the bar. The filter returns false, so each event still reaches
    // the bar and the drawing is not changed by the counting.
    struct Zaehler : QObject {
        int malen = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            malen += e->type() == QEvent::Paint;
            return false;
        }
    } zaehler;
    auto* fertig = testhilfe::kind<QProgressBar>(&start, "fertig");
    auto* info = testhilfe::kind<QLabel>(&start, "Fortschrittinfo");
    fertig->installEventFilter(&zaehler);
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    QCoreApplication::processEvents();
    // Showing the window has already painted the bar. The counter starts at zero after that, so
    // that it holds the paints of the steps alone.
    zaehler.malen = 0;
    QElapsedTimer uhr;
    uhr.start();
    // Thirty steps in a row without any pause. The first may draw at once; the others fall into
    // the same interval and must change the values without a paint.
    for (int wert = 1; wert <= 30; ++wert)
        start.schritt(QStringLiteral("Schritt %1").arg(wert), wert);
    // 25 drawings a second are one in 40 milliseconds. On a slow machine the loop can take longer
    // than that, a second drawing would then be right, and the count is not checked.
    if (uhr.elapsed() < 40) {
        EXPECT_EQ(zaehler.malen, 1);
        // Value and text must already be those of the last step, though what was painted is older.
        // The limit holds back the drawing, not the data.
        EXPECT_EQ(fertig->value(), 30);
        EXPECT_EQ(info->text(), QStringLiteral("Schritt 30"));
    }
    // More than 40 milliseconds of rest, so the next step is due to be drawn at once.
    QTest::qWait(50);
    zaehler.malen = 0;
    start.schritt(QString(), 60);
    EXPECT_EQ(zaehler.malen, 1);
    EXPECT_EQ(fertig->value(), 60);
    // The step before had an empty text: the bar moves on and the last text stays.
    EXPECT_EQ(info->text(), QStringLiteral("Schritt 30"));
}

// The text database may still be open from an earlier test, so it is closed before its file is
// removed. The start must then end with 1 and leave no main window behind.
TEST_F(Hauptfenster, ProgrammEndetOhneSprachdatenbank)
{
    Sprachemodul::Sprachdatenbank_schliessen();
    QFile::remove(dir.filePath(QStringLiteral("language.mdb")));
    EXPECT_EQ(Main({QStringLiteral("Kindrel")}), 1);
    EXPECT_EQ(Container::instanz(), nullptr);
    // The message is compared as a literal, since without the text database there is no number to
    // take it from.
    EXPECT_TRUE(skript->gefragt(QStringLiteral("Language database not found (")));
}

// The texts from 953 on name program files, up to the entry **ENDE**. One of the two names here
// has no file, so the start fails in the chosen language, switches to German, tries again and ends
// with 2.
TEST_F(Hauptfenster, FehlendeProgrammdateienSchaltenAufDeutschUndEnden)
{
    {
        // The inner block closes the database before the start opens the same file.
        auto d = db::Database::open(dir.filePath(QStringLiteral("language.mdb")));
        d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ?1, English = ?1 WHERE Counter = 953"),
                   {db::Value("bild.jpg")});
        d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ?1, English = ?1 WHERE Counter = 954"),
                   {db::Value("fehlt.txt")});
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (955, '**ENDE**', '**ENDE**')"));
        // Closed inside the block, so that the changed file list is complete in the file when the
        // program reads it.
        d->close();
    }
    // An empty file is enough: the check asks whether the file is there, not whether it is a
    // picture. Its ending differs from the .jpg of the list on purpose.
    QFile gif(dir.filePath(QStringLiteral("bild.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.close();
    schreibe("Ansicht", "Sprache", QStringLiteral("English"));
    EXPECT_EQ(Main({QStringLiteral("Kindrel")}), 2);
    EXPECT_TRUE(skript->gefragt(QStringLiteral("Setze auf deutsche Sprachversion zurück")));
    EXPECT_EQ(lies("Ansicht", "Sprache"), QStringLiteral("Deutsch"));
    // once in English, once in German after the reset; "bild.jpg" counts as present through bild.gif
    int meldungen = 0;
    for (const Ui::Frage& f : skript->fragen)
        if (f.text.contains(QStringLiteral("\rfehlt.txt\r"))) {
            // The missing file is looked for between two carriage returns, as one whole line of
            // the message. The picture must not appear in that message, because its .gif counts
            // for the .jpg.
            ++meldungen;
            EXPECT_FALSE(f.text.contains(QStringLiteral("bild")));
        }
    EXPECT_EQ(meldungen, 2);
    // T reads the language now in force, which is German after the reset, so this compares with
    // the second round's message.
    EXPECT_TRUE(skript->gefragt(T(951)));  // German text
    EXPECT_EQ(Container::instanz(), nullptr);
}

TEST_F(Hauptfenster, DatenbankVonBefehlszeileUndGeloeschterLetzterDatei)
{
    const QString a = neueKD(QStringLiteral("Anna.KD"));
    // a command line in quotes names the database; [KD-Files] 0 is not read
    schreibe("KD-Files", "0", dir.filePath(QStringLiteral("fehlt.KD")));
    // The path is given with its quotation marks still on it; they have to be removed before the
    // file is looked for. That the other, missing file is in the recent list must not matter.
    starten({QStringLiteral("Kindrel"), QLatin1Char('"') + a + QLatin1Char('"')});
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Anna.KD"));
    EXPECT_EQ(lies("KD-Files", "0"), QDir::toNativeSeparators(a));
    Beenden();
    DM::offen().schliessen();
    // [KD-Files] 0 names a deleted file: the sample opens and the key is rewritten
    schreibe("KD-Files", "0", dir.filePath(QStringLiteral("weg.KD")));
    // Neither the file on the command line nor the one in the recent list exists. Both have to be
    // passed over before the sample is opened.
    starten({QStringLiteral("Kindrel"), dir.filePath(QStringLiteral("nichtda.KD"))});
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
}

TEST_F(Hauptfenster, StartsicherungHaeltDieDateiWieSieVorDemUpgradeWar)
{
    // An older layout: a field that the upgrade adds is missing.
    const QString a = neueKD(QStringLiteral("Alt.KD"));
    {
        // Dropping a field gives the file an older layout without the need for an old sample file.
        // The block closes it before the start.
        auto d = db::Database::open(a);
        d->dropField(QStringLiteral("Baum"), QStringLiteral("Textumfang"));
        d->close();
    }
    starten({QStringLiteral("Kindrel"), a});
    ASSERT_EQ(DM::offen().datei, QStringLiteral("Alt.KD"));
    // The open database has the field again, so the upgrade has run. The copy in the archive is
    // checked for the opposite further down.
    EXPECT_TRUE(kd().field(QStringLiteral("Baum"), QStringLiteral("Textumfang")).has_value());
    ASSERT_NE(Startsicherung(), nullptr);
    QElapsedTimer warten;
    warten.start();
    while (Startsicherung()->laeuft() && warten.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTemporaryDir aus;
    // The archive must hold exactly one file. It is unpacked into a folder of its own, so that the
    // database opened next is the archived one and not the one in use.
    ASSERT_EQ(zipkit::extract(Backupname(dir.filePath(QStringLiteral("Backup/")), QStringLiteral("Alt.KD"), 0), aus.path(),
                              QString(), true),
              1);
    auto gesichert = db::Database::open(QDir(aus.path()).filePath(QStringLiteral("Alt.KD")));
    EXPECT_TRUE(gesichert->hasTable(QStringLiteral("Baum")));
    // The table is there and the field is not: the archived copy was taken before the upgrade
    // wrote to the file.
    EXPECT_FALSE(gesichert->field(QStringLiteral("Baum"), QStringLiteral("Textumfang")).has_value());
    gesichert->close();
}

// The start leaves the quick check to its backup, which checks its copy beside the program. A
// damaged file is closed before anything is written to it, with the opening's message, and is
// not archived; the sample is opened in its place.
TEST_F(Hauptfenster, StartsicherungPrueftDieDateiUndEineBeschaedigteWirdVorDemSchreibenGeschlossen)
{
    const QString backup = dir.filePath(QStringLiteral("Backup/"));
    // Waits for the backup's end and then lets events through once more, so that whatever was
    // queued as it finished has been handled before the checks. A start without a backup returns
    // at once.
    const auto sicherungAbwarten = [] {
        QElapsedTimer warten;
        warten.start();
        while (Startsicherung() && Startsicherung()->laeuft() && warten.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    };
    // A file that cannot be read gives an empty array. The comparisons below set bytes against
    // earlier bytes, so the whole content counts, not just the size.
    const auto inhalt = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The two cases differ in when the damage has to stop the program. An upgrade writes during
    // the opening and must wait for the check; the current layout can be opened and looked at
    // while the check still runs.
    const struct {
        const char* fall;
        bool upgrade;  // the opening itself writes at once
    } faelle[] = {{"an older layout, upgraded at the opening", true}, {"the current layout", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Each case begins without archives and without the database file. The file must be
        // removed because neueKD would keep the damaged one of the round before.
        QDir(backup).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("Kaputt.KD")));
        const QString a = neueKD(QStringLiteral("Kaputt.KD"));
        // A first start while the file is sound: it takes slot 0 and writes the identifier.
        starten({QStringLiteral("Kindrel"), a});
        // Asserted, since the rest has no meaning if the sound file was not opened first.
        ASSERT_EQ(DM::offen().datei, QStringLiteral("Kaputt.KD"));
        sicherungAbwarten();
        const QString slot0 = Backupname(backup, QStringLiteral("Kaputt.KD"), 0);
        ASSERT_TRUE(QFile::exists(slot0));
        // Kept to show at the end that the good archive in slot 0 was not replaced by one of the
        // damaged file.
        const QByteArray archiv0 = inhalt(slot0);
        Beenden();
        DM::offen().schliessen();
        // The field is taken out after the sound start, because that start would have added it
        // again. The next opening then has something to upgrade.
        if (f.upgrade) {
            auto d = db::Database::open(a);
            d->dropField(QStringLiteral("Baum"), QStringLiteral("Textumfang"));
            d->close();
        }
        // An index that the opening does not read: only the check finds the damage.
        ASSERT_TRUE(testhilfe::Seite_beschaedigen(a, QStringLiteral("Daten.listname")));
        // Read after the damage was done: these are the bytes that the program has to leave alone.
        const QByteArray vorher = inhalt(a);
        skript->fragen.clear();

        // Main is called directly instead of starten, which lets events through. The result of the
        // check could arrive there, and the state right after the start could no longer be seen.
        ASSERT_EQ(Main({QStringLiteral("Kindrel"), a}), 0);
        if (f.upgrade) {
            // The upgrade waited for the check: the file was not opened.
            EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        } else {
            // Open while its check runs; a write waits for the check and is refused.
            ASSERT_EQ(DM::offen().datei, QStringLiteral("Kaputt.KD"));
            // The statement waits for the check that is still running and then fails with the
            // number for a damaged file. If it returns normally, the line after it reports the
            // failure.
            try {
                kd().execute(QStringLiteral("UPDATE Version SET versionname = 'x'"));
                ADD_FAILURE() << "written";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number, db::ErrDamaged) << e.text.toStdString();
            }
        }
        sicherungAbwarten();
        // After the check both cases end alike: the sample is open, the title names it, and the
        // message has come up once.
        EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        EXPECT_TRUE(DM::offen().offen());
        EXPECT_EQ(Container::instanz()->windowTitle(), Hauptfenstertitel(QStringLiteral("Beispiel.KD")));
        int meldungen = 0;
        // The message is built from two texts with a line feed after each, followed by details
        // that are not compared.
        for (const Ui::Frage& q : skript->fragen)
            meldungen += q.text.startsWith(T(1005) + QLatin1Char('\n') + T(1030) + QLatin1Char('\n'));
        EXPECT_EQ(meldungen, 1);
        EXPECT_EQ(inhalt(a), vorher);
        // SQLite may keep changes in a -wal file beside the database. The main file could then
        // look untouched although something was written, so the log must be absent or empty as
        // well.
        EXPECT_FALSE(QFile::exists(a + QStringLiteral("-wal")) && QFileInfo(a + QStringLiteral("-wal")).size() > 0);
        EXPECT_EQ(inhalt(slot0), archiv0);
        // No second slot: the damaged file was neither put over the old archive nor filed next to
        // it.
        EXPECT_FALSE(QFile::exists(Backupname(backup, QStringLiteral("Kaputt.KD"), 1)));
        Beenden();
        DM::offen().schliessen();
    }
}

// A start on a file of another kind leaves it as it is, refuses it with the language text and
// opens the sample; the backup beside the start does not touch it either.
TEST_F(Hauptfenster, StartAufEinerFremdenDateiLaesstSieUnveraendert)
{
    const auto inhalt = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // An empty file is the smallest foreign file. SQLite itself would take it as a new database,
    // so the refusal has to come from the program.
    const QString leer = dir.filePath(QStringLiteral("Leer.KD"));
    {
        QFile f(leer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString fremd = dir.filePath(QStringLiteral("Fremd.KD"));
    {
        auto d = db::Database::open(fremd, db::Database::Options{false, false, true});
        d->createTable(QStringLiteral("Notizen"), {{QStringLiteral("Text"), db::FieldType::Memo, 0}});
        d->execute(QStringLiteral("INSERT INTO Notizen VALUES ('fremd')"));
        // Takes the foreign database out of write-ahead logging, so that its content is wholly in
        // the one file. A -wal file found after the start would then come from the start.
        d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        d->close();
    }
    // The empty file and the foreign database go through the same checks. Each round ends the
    // program and closes the sample, so the second one is a full start again.
    for (const QString& p : {leer, fremd}) {
        SCOPED_TRACE(p.toStdString());
        const QByteArray vorher = inhalt(p);
        skript->fragen.clear();
        ASSERT_EQ(Main({QStringLiteral("Kindrel"), p}), 0);
        QElapsedTimer warten;
        warten.start();
        while (Startsicherung() && Startsicherung()->laeuft() && warten.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        // The refusal names the file's path and comes exactly once. The loop after it makes sure
        // that no internal English wording reached the user as well.
        EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Meldung, T(1036) + QLatin1Char('\n') + QDir::toNativeSeparators(p)), 1);
        for (const Ui::Frage& q : skript->fragen)
            EXPECT_FALSE(q.text.contains(QStringLiteral("family database"))) << q.text.toStdString();
        EXPECT_EQ(inhalt(p), vorher);
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty log.
        EXPECT_FALSE(QFileInfo(p + QStringLiteral("-wal")).size() > 0);
        EXPECT_FALSE(QFile::exists(Backupname(dir.filePath(QStringLiteral("Backup/")), QFileInfo(p).fileName(), 0)));
        Beenden();
        DM::offen().schliessen();
    }
}

// A start while another program writes to the database waits for it on the splash, then asks
// whether to wait again; the database opens once the other program is done.
TEST_F(Hauptfenster, StartWartetAufDasAndereProgrammUndFragtDann)
{
    const QString a = neueKD(QStringLiteral("Gross.KD"));
    starten({QStringLiteral("Kindrel"), a});  // in the log from now on, as the programs keep it
    ASSERT_EQ(DM::offen().datei, QStringLiteral("Gross.KD"));
    Beenden();
    DM::offen().schliessen();
    // The backup of this first start must be finished, because it works on the same file that the
    // second program is about to lock.
    while (Startsicherung() && Startsicherung()->laeuft())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // Two rounds with a second process that holds the write lock. In the first the user gives up
    // and the sample opens; in the second the lock is released while the question is shown, and
    // Retry leads to the file itself.
    for (const bool nochmal : {false, true}) {
        SCOPED_TRACE(nochmal ? "waited for again" : "not waited for again");
        testhilfe::ZweitesProgramm anderes;
        ASSERT_TRUE(anderes.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                    {QStringLiteral("-"), ordner, QStringLiteral("Gross.KD"), QStringLiteral("roh")}));
        // BEGIN IMMEDIATE takes SQLite's write lock at once and not with the first change. The
        // insert stays uncommitted, so the lock holds until the COMMIT or until the process ends.
        ASSERT_EQ(anderes.sql(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
        ASSERT_EQ(anderes.sql(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (5, 'Anders', 0)")),
                  QStringLiteral("ok"));
        // A short waiting time, so that the question comes up soon; the wait itself is still gone
        // through.
        DM::zustand().sperrwartezeit = 800;
        skript->fragen.clear();
        const QString frage = T(1003) + QLatin1Char('\n') + T(1038);
        // Any other question gets its default. Captured references are used here, which is why
        // antwort is cleared again before the round ends.
        skript->antwort = [&](const Ui::Frage& q) {
            if (q.text != frage)
                return 0;
            if (!nochmal)
                return int(Ui::ErgAbbrechen);
            // The other program commits before Retry is answered. The next attempt therefore finds
            // the file free, and the question must not come a second time.
            EXPECT_EQ(anderes.sql(QStringLiteral("COMMIT")), QStringLiteral("ok"));
            return int(Ui::ErgWiederholen);
        };
        ASSERT_EQ(Main({QStringLiteral("Kindrel"), a}), 0);
        skript->antwort = {};
        EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Meldung, frage), 1);
        for (const Ui::Frage& q : skript->fragen)
            EXPECT_FALSE(q.text.contains(QStringLiteral("database is locked"))) << q.text.toStdString();
        if (nochmal) {
            ASSERT_EQ(DM::offen().datei, QStringLiteral("Gross.KD"));
            // The row was written by the other process, so reading it shows that the opening took
            // place after its commit.
            EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 5")).text(), QStringLiteral("Anders"));
        } else {
            EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        }
        EXPECT_TRUE(anderes.beenden());
        Beenden();
        DM::offen().schliessen();
        // The backup of this start has to end before the next round locks the file again.
        while (Startsicherung() && Startsicherung()->laeuft())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// A line holds the shown name and the shape's name. It is cut at the first stroke, so Zwei|A|B
// gives Zwei and A|B. A line without a stroke gives no entry, which leaves two of the three.
TEST_F(Hauptfenster, FormenlisteTeiltAmErstenStrich)
{
    QFile f(dir.filePath(QStringLiteral("deutsch-shapes.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Rechteck|Rectangle\nZwei|A|B\nohne Strich\n");
    f.close();
    const std::vector<Form> v = Formen_lesen(f.fileName());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].anzeige, QStringLiteral("Zwei"));
    EXPECT_EQ(v[1].name, QStringLiteral("A|B"));
}

// ---- opener ----

// A window name the program does not know, opened or closed: real boxes in the user's language
// name it, under the program's title.
TEST_F(Hauptfenster, AnUnknownWindowIsNamedInTheUsersLanguage)
{
    starten();
    Programm::zustand().sprache = QStringLiteral("English");
    {
        // Within this block real message boxes appear and are pressed by the helper, in the order
        // of the listed buttons. The script could not show title and symbol as the user sees them.
        testhilfe::EchteBoxen boxen({QMessageBox::Ok, QMessageBox::Ok});
        Fenster_aufrufen(QStringLiteral("Unbekanntform"));
        Fenster_entladen(QStringLiteral("Unbekanntform"));
        ASSERT_EQ(boxen.texte.size(), 2);
        EXPECT_EQ(boxen.texte[0],
                  QStringLiteral("The window \"Unbekanntform\" cannot be opened. Please report how you got there. Thank you."));
        EXPECT_EQ(boxen.texte[1], QStringLiteral("The window \"Unbekanntform\" cannot be closed, it is unknown."));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(boxen.titel[qsizetype(i)], Programm::zustand().titel);
            EXPECT_EQ(boxen.symbole[i], QMessageBox::Critical);
        }
    }
    Programm::zustand().sprache = QStringLiteral("Deutsch");
}

// Opens each name of the window table and checks what its kind of call promises, then tries the
// rules for opening a window again, for unknown names, for links and for the search.
TEST_F(Hauptfenster, FensteroeffnerKenntJedenNamenDerTabelle)
{
    Container& c = starten();
    orte(2);
    // The log is cleared for each entry, so a question counted below belongs to this entry and not
    // to the closing of an earlier test window.
    for (const Fenstereintrag& e : Fenstertabelle()) {
        SCOPED_TRACE(e.name.toStdString());
        skript->fragen.clear();
        Fenster_aufrufen(e.name, 0, 0, 0);
        QCoreApplication::processEvents();
        // The kinds from Datensatz to Galerie end in a record window of that name. The two add-in
        // kinds share one window and differ in its Tag. Modal windows leave no window behind and
        // are recognised by the logged question.
        switch (e.art) {
        case Aufrufart::Datensatz:
        case Aufrufart::Datenblatt:
        case Aufrufart::Schnellerfassung:
        case Aufrufart::Gezeigt:
        case Aufrufart::Galerie:
            ASSERT_NE(c.aktivesFenster(), nullptr);
            EXPECT_EQ(c.aktivesFenster()->name(), e.name);
            EXPECT_EQ(c.fenster().size(), 1);  // one window at a time
            // The opener also leaves the name in the settings, where it can be read without the
            // window.
            EXPECT_EQ(lies("ADD-IN", "Untertyp"), e.name);
            break;
        case Aufrufart::Addin:
        case Aufrufart::Addinkategorie:
            ASSERT_NE(c.aktivesFenster(), nullptr);
            EXPECT_EQ(c.aktivesFenster()->name(), QStringLiteral("Addinform"));
            // A general add-in call takes the category last stored in the settings, or Listen if
            // there is none. A category call brings its own category from the table.
            EXPECT_EQ(c.aktivesFenster()->property("Tag").toString(),
                      e.art == Aufrufart::Addin ? INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                                                 QStringLiteral("Add-In-Fenster"), QStringLiteral("Listen"))
                                                : e.kategorie);
            break;
        case Aufrufart::Modal:
        case Aufrufart::Einstellungen: EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Modal, e.name), 1); break;
        case Aufrufart::Info: EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Modal, QStringLiteral("Infoform")), 1); break;
        // The manual is not part of the temporary folder, so the call must end in the message
        // about a missing file.
        case Aufrufart::Handbuch: EXPECT_TRUE(skript->gefragt(T(1086))); break;
        default: break;
        }
        // The text has the window's name at %1, so just the part before it can be compared. It
        // must not appear, since each name comes from the table itself.
        EXPECT_FALSE(skript->gefragt(T(39751).left(T(39751).indexOf(u"%1"))));  // no unknown window
    }
    // the outlook bar opens the data sheet on the start person; the open window's item does nothing
    Datenbankmodul::Fenster_speichern_schliessen(QString());
    // The first item of the first group opens the person sheet. A second click on it must leave
    // the same object in place, which the pointer shows; a new window of the same name would not
    // be noticed by its name alone.
    c.outlookbar()->klicken(0, 0);
    EXPECT_EQ(c.aktiverFenstername(), QStringLiteral("Datenblattform"));
    Datensatzfenster* offen = c.aktivesFenster();
    c.outlookbar()->klicken(0, 0);
    EXPECT_EQ(c.aktivesFenster(), offen);
    c.outlookbar()->klicken(1, 0);
    EXPECT_EQ(c.aktiverFenstername(), QStringLiteral("Dokumentenform"));
    // an unknown name: a message under the program's title, Untertyp still written
    skript->fragen.clear();
    Fenster_aufrufen(QStringLiteral("Unbekanntform"));
    ASSERT_FALSE(skript->fragen.empty());
    EXPECT_EQ(skript->fragen.back().titel, Programm::zustand().titel);
    // Datenblattform stays open when it is opened again
    Fenster_aufrufen(QStringLiteral("Datenblattform"));
    // The address is kept to show that the second call returns to the window instead of closing it
    // and making a new one.
    Datensatzfenster* blatt = c.fenster(QStringLiteral("Datenblattform"));
    Fenster_aufrufen(QStringLiteral("Datenblattform"));
    EXPECT_EQ(c.fenster(QStringLiteral("Datenblattform")), blatt);
    // a record not in the list shows the first one; the link letter opens its window on page 1
    Verknuepfung_aufrufen(2, QStringLiteral("O"));
    ASSERT_EQ(c.aktiverFenstername(), QStringLiteral("Orteform"));
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 2);
    EXPECT_EQ(c.aktivesFenster()->seite(), 1);
    Fenster_aufrufen(QStringLiteral("Orteform"), 0, 99, 0);
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 1);
    // the search command filters the list by the typed text and shows its first record; the
    // filter reset lists every row again
    skript->eingaben = {QStringLiteral("Ort 2")};
    // The click asks for the search text, which the script takes from eingaben. With two places in
    // the list, Ort 2 must leave one record.
    c.werkzeugleiste()->klicken(QStringLiteral("suchen"));
    EXPECT_TRUE(skript->gefragt(T(4071)));
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 2);
    EXPECT_EQ(c.aktivesFenster()->Data_Source()->recordCount(), 1);
    c.aktivesFenster()->Filter_Reset();
    // A star alone is the pattern for no restriction; it appears in the field after the reset.
    EXPECT_EQ(c.aktivesFenster()->Presse()->text(), QStringLiteral("*"));
    EXPECT_EQ(c.aktivesFenster()->Data_Source()->recordCount(), 2);
}

// The database is closed under the running main window. The opener asks whether to create one,
// gets the default consent and shows the file dialog, which ends in Cancel because no file is
// queued. No window may open then.
TEST_F(Hauptfenster, OhneDatenbankFuehrtDerOeffnerZumAnlegen)
{
    starten();
    DM::offen().schliessen();
    skript->fragen.clear();
    Fenster_aufrufen(QStringLiteral("Orteform"));
    EXPECT_TRUE(skript->gefragt(T(1016)));
    EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Datei, T(223)), 1);
    EXPECT_EQ(Container::instanz()->fenster().size(), 0);
}

// ---- command states ----

TEST_F(Hauptfenster, BefehlsstandJeFensterartUndDruckliste)
{
    // The print list has to be in place before the start, so that the program finds it when it
    // reads its settings.
    QDir().mkpath(dir.filePath(QStringLiteral("INI")));
    QFile f(dir.filePath(QStringLiteral("INI/druckliste.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Builds a line with fixed columns: the code is padded to 3 characters, the title to 49.
    // Counted from 0, the title begins at 4 and the command at 3 + 1 + 49 + 2 = 55. The program
    // reads the parts by position, so shorter padding would shift the command.
    auto zeile = [](const char* code, const char* titel, const char* befehl) {
        return QStringLiteral("%1 %2  %3\r\n")
            .arg(QString::fromLatin1(code).leftJustified(3), QString::fromLatin1(titel).leftJustified(49),
                 QString::fromLatin1(befehl))
            .toLatin1();
    };
    f.write(zeile("O", "Ortsliste", "listen\\Orte"));
    f.write(zeile("D", "Datenblatt", "listen\\Datenblaetter"));
    f.write(zeile("D", "Personenliste", "listen\\Personenliste"));
    f.close();
    Container& c = starten();
    orte(1);

    // a place window on a record: N F K D L M; one print entry: a plain button
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 1, 0);
    // The letters stand for what the window allows at the moment; buttons and menu entries are
    // switched by them. Their order is part of the comparison.
    EXPECT_EQ(Befehle_in_Kraft(QStringLiteral("Orteform")), QStringLiteral("MNFDKL"));
    for (const char* k : {"neu", "suchen", "Datenbank", "drucken"})
        EXPECT_TRUE(c.werkzeugleiste()->aktiv(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(c.menueleiste()->aktiv(QStringLiteral("B_L")));
    // Style 2 is the button without a list, used for a single print entry. With two entries the
    // style becomes 5, as checked further down.
    EXPECT_EQ(c.werkzeugleiste()->stil(QStringLiteral("drucken")), 2);
    QList<QAction*> druck = c.menueleiste()->kinder(QStringLiteral("B_D"));
    ASSERT_EQ(druck.size(), 3);  // entry, separator, hard copy
    EXPECT_EQ(druck[0]->text(), QStringLiteral("Ortsliste"));
    // The entry carries its program path as data and shows the title as its text.
    EXPECT_EQ(druck[0]->data().toString(), QStringLiteral("listen\\Orte"));
    EXPECT_TRUE(druck[1]->isSeparator());

    // the person sheet on its empty list: only N and M stay
    Fenster_aufrufen(QStringLiteral("Datenblattform"));
    // With no record, nothing can be printed, searched or deleted. N remains, since a first record
    // can always be created from here.
    EXPECT_EQ(Befehle_in_Kraft(QStringLiteral("Datenblattform")), QStringLiteral("MN"));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("suchen")));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("drucken")));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("loeschen")));
    EXPECT_TRUE(c.werkzeugleiste()->aktiv(QStringLiteral("neu")));

    // a person with both parents: father and mother stay in their places, disabled, so that every
    // entry keeps its position; with one parent only that one is disabled
    kd().execute(
        QStringLiteral("INSERT INTO Daten (Counter, listname, Geschlecht, vater, mutter) VALUES (5, 'Kind', 'W', 1, 2)"));
    kd().execute(
        QStringLiteral("INSERT INTO Daten (Counter, listname, Geschlecht, vater, mutter) VALUES (6, 'Sohn', 'M', 1, 0)"));
    // The rows were inserted past the window, so its list has to be read again before the two
    // persons can be loaded.
    c.aktivesFenster()->Datenquelle_auffrischen();
    // Person 5 is a woman with both parents, so the list offers a husband and both parents are
    // disabled. Person 6 is a man whose mother is 0, so a wife is offered and the mother can be
    // created.
    const struct {
        qint64 person;
        const char* ehe;
        bool vater, mutter;
    } neumenues[] = {{5, "Ehemann", false, false}, {6, "Ehefrau", false, true}};
    for (const auto& n : neumenues) {
        SCOPED_TRACE(n.person);
        c.aktivesFenster()->Datensatz_laden(n.person);
        // The keys are compared with their separators, which also have keys. A missing or moved
        // entry shows up at once.
        QStringList keys;
        for (const auto& [k, t] : c.werkzeugleiste()->liste(QStringLiteral("neu")))
            keys << k;
        EXPECT_EQ(keys, (QStringList{"Datensatz", "leer", "Vater", "Mutter", "leer2", QString::fromLatin1(n.ehe), "leer3", "Kind",
                                     "Geschwister", "leer4", "Lebenslauf"}));
        // A parent can be created if it is not yet entered, so the expected values are false where
        // the person already has one.
        EXPECT_EQ(c.werkzeugleiste()->listeAktiv(QStringLiteral("neu"), QStringLiteral("Vater")), n.vater);
        EXPECT_EQ(c.werkzeugleiste()->listeAktiv(QStringLiteral("neu"), QStringLiteral("Mutter")), n.mutter);
        for (const char* k : {"Datensatz", "Kind", "Geschwister"})
            EXPECT_TRUE(c.werkzeugleiste()->listeAktiv(QStringLiteral("neu"), QString::fromLatin1(k))) << k;
        EXPECT_TRUE(c.werkzeugleiste()->listeAktiv(QStringLiteral("neu"), QString::fromLatin1(n.ehe)));
    }
    // a disabled entry does nothing when clicked
    int geklickt = 0;
    // The connection is kept so that it can be cut below: the function counts into a local
    // variable, which must not be used after the test.
    const auto verbindung = QObject::connect(c.werkzeugleiste(), &Ui::Werkzeugleiste::listeGeklickt, [&] { ++geklickt; });
    c.werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QStringLiteral("Vater"));
    EXPECT_EQ(geklickt, 0);
    QObject::disconnect(verbindung);
    // Back to person 5, so that the checks on the print and delete lists refer to a shown record.
    c.aktivesFenster()->Datensatz_laden(5);
    // two print entries for the code: a drop-down list of both
    EXPECT_EQ(c.werkzeugleiste()->stil(QStringLiteral("drucken")), 5);
    EXPECT_EQ(c.werkzeugleiste()->liste(QStringLiteral("drucken")).size(), 2u);
    QStringList loeschen;
    for (const auto& [k, t] : c.werkzeugleiste()->liste(QStringLiteral("loeschen")))
        loeschen << k;
    EXPECT_EQ(loeschen, (QStringList{"Datensatz", "leer", "Lebenslauf"}));

    // windows without a record table: the letters count only where the window offers the member
    struct Art {
        const char* name;
        bool neu, suchen, drucken;
    };
    // The windows differ in the members they offer. Notizenform creates but does not search,
    // Galerieform prints only, and a button must not be enabled on account of a letter whose
    // member the window lacks.
    for (const Art& a : {Art{"Jtageform", false, false, false}, Art{"Galerieform", false, false, true},
                         Art{"Addinform", false, false, false}, Art{"Notizenform", true, false, false}}) {
        Fenster_aufrufen(QString::fromLatin1(a.name));
        EXPECT_EQ(c.werkzeugleiste()->aktiv(QStringLiteral("neu")), a.neu) << a.name;
        EXPECT_EQ(c.werkzeugleiste()->aktiv(QStringLiteral("suchen")), a.suchen) << a.name;
        EXPECT_EQ(c.werkzeugleiste()->aktiv(QStringLiteral("drucken")), a.drucken) << a.name;
    }

    // closing the last record window: the edit menu and every record button off
    Datenbankmodul::Fenster_speichern_schliessen(QString());
    // A blank name stands for no record window. The edit menu and the record buttons are then off,
    // and the print menu is back to its one fixed entry.
    Menue_einstellen(QStringLiteral(" "));
    EXPECT_FALSE(c.menueleiste()->aktiv(QStringLiteral("B")));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("neu")));
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("drucken")));
    EXPECT_EQ(c.menueleiste()->kinder(QStringLiteral("B_D")).size(), 1);
}

// The print entry leads to a separate program. The test goes through the three outcomes in turn:
// the program is missing, it is there under another spelling, and its start fails.
TEST_F(Hauptfenster, DruckeintragNenntEinFehlendesProgrammUndStartetEinVorhandenes)
{
    QDir().mkpath(dir.filePath(QStringLiteral("INI")));
    QFile f(dir.filePath(QStringLiteral("INI/druckliste.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("%1 %2  %3\r\n")
                .arg(QStringLiteral("O").leftJustified(3), QStringLiteral("Ortsliste").leftJustified(49),
                     QStringLiteral("listen\\Orte"))
                .toLatin1());
    f.close();
    std::vector<QString> gestartet;
    // Replaces the real process start by one that notes the path and reports success, so no
    // program runs. The replacement is program-wide and is taken back at the end of the test.
    Satellit_startfunktion([&](const QString& exe, const QStringList&) {
        gestartet.push_back(exe);
        return true;
    });
    starten();
    orte(1);
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 1, 0);
    // The message is the fixed text followed by the full path with the system's separators, though
    // the print list writes the command with a backslash.
    const QString fehlt = T(1086) + QDir::toNativeSeparators(dir.filePath(QStringLiteral("listen/Orte")));

    // not shipped: the click names the program
    Toolbar_ButtonClick(QStringLiteral("drucken"));
    EXPECT_TRUE(skript->gefragt(fehlt));
    EXPECT_TRUE(gestartet.empty());

    // shipped (the name in another case): started, nothing asked
    QDir().mkpath(dir.filePath(QStringLiteral("Listen")));
    QFile p(dir.filePath(QStringLiteral("Listen/orte")));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    // The file must be marked as executable; a new file is not.
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
    skript->fragen.clear();
    Toolbar_ButtonClick(QStringLiteral("drucken"));
    // A successful start is silent: no question and no message.
    EXPECT_TRUE(skript->fragen.empty());
    ASSERT_EQ(gestartet.size(), 1u);
    // Canonical paths are compared, because the same file may be written with different
    // separators, through links or in another case.
    EXPECT_EQ(QFileInfo(gestartet[0]).canonicalFilePath(), QFileInfo(p).canonicalFilePath());

    // a start that fails, and a path out of the program folder
    Satellit_startfunktion([](const QString&, const QStringList&) { return false; });
    // The start function now reports failure. The file is found, so the answer must be the message
    // about the failed start and not the one about a missing file.
    EXPECT_FALSE(Satellit_starten(QStringLiteral("listen/Orte")));
    EXPECT_TRUE(skript->gefragt(T(3323)));
    // The path leaves the program folder and comes back in by the folder's own name, to a file
    // that exists. It is refused all the same, so the way the path is written decides and not the
    // place it ends at.
    EXPECT_TRUE(
        Satellit_finden(QStringLiteral("../") + QFileInfo(dir.path()).fileName() + QStringLiteral("/Listen/orte")).isEmpty());
    // An empty function brings back the normal start.
    Satellit_startfunktion({});
}

// Follows one window through its whole life: type, save, leave with and without a question, delete
// until no record is left, and create a record again. Each part begins with the state the part
// before it left.
TEST_F(Hauptfenster, AenderungsflagSpeichernFragenUndLoeschen)
{
    Container& c = starten();
    orte(2);
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 1, 0);
    Datensatzfenster* f = c.aktivesFenster();
    ASSERT_NE(f, nullptr);
    auto* feld = f->findChild<QLineEdit*>(QStringLiteral("Ortname"));
    ASSERT_NE(feld, nullptr);
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("save")));
    // The keys go through the widget as typed ones do, so the change is noticed by the same path
    // as a user's. The X is added at the end of Ort 1.
    QTest::keyClicks(feld, QStringLiteral("X"));
    EXPECT_TRUE(c.werkzeugleiste()->aktiv(QStringLiteral("save")));  // the button is the flag
    // the save button writes without asking
    skript->fragen.clear();
    c.werkzeugleiste()->klicken(QStringLiteral("save"));
    EXPECT_TRUE(skript->fragen.empty());
    // The change flag must be down again after saving; the stored name shows that it was not
    // simply cleared.
    EXPECT_FALSE(Speichern_Status(0, 0));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Ort 1X"));

    // Autospeicherung 1: leaving a changed record asks 1006; No with the second confirmation
    // asks 1021, and No there asks 1006 again
    schreibe("Ansicht", "Sicherheitsabfrage_Loeschen", QStringLiteral("1"));
    // The answers run like this: 1006 gets No, 1021 asks whether to discard and gets No, 1006
    // comes again and gets Yes. That makes two questions of the first kind, one of the second, and
    // a saved record.
    int runde = 0;
    skript->antwort = [&](const Ui::Frage& q) {
        if (q.text == T(1006))
            return ++runde == 1 ? int(Ui::ErgNein) : int(Ui::ErgJa);
        if (q.text == T(1021))
            return int(Ui::ErgNein);
        return 0;
    };
    QTest::keyClicks(feld, QStringLiteral("Y"));
    skript->fragen.clear();
    // Loading another record is what triggers the question. The old record has to be written
    // first, or its text would be lost from the field.
    f->Datensatz_laden(2);
    EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Meldung, T(1006)), 2);
    EXPECT_EQ(skript->anzahl(Ui::Frage::Art::Meldung, T(1021)), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Ort 1XY"));
    // Autospeicherung 0 saves without a question
    schreibe("Ansicht", "Autospeicherung", QStringLiteral("0"));
    // The field now belongs to record 2, so the Z is added to Ort 2. Leaving for record 1 saves it
    // silently.
    QTest::keyClicks(feld, QStringLiteral("Z"));
    skript->fragen.clear();
    f->Datensatz_laden(1);
    EXPECT_FALSE(skript->gefragt(T(1006)));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 2")).text(), QStringLiteral("Ort 2Z"));

    // deleting both records: the last delete leaves the window on no record
    skript->antwort = {};
    skript->fragen.clear();
    // Record 1 is shown and is deleted; the window moves on to the one that is left.
    c.werkzeugleiste()->klicken(QStringLiteral("loeschen"));
    EXPECT_EQ(f->satzTag(), 2);
    // one question, naming the record; no report afterwards
    EXPECT_TRUE(skript->gefragt(T(8078) + QStringLiteral("\n\nOrt 1XY")));
    EXPECT_FALSE(skript->gefragt(T(1021)));
    EXPECT_FALSE(skript->gefragt(T(8070)));
    c.werkzeugleiste()->klicken(QStringLiteral("loeschen"));
    // Number 0 means that no record is shown. The window is then on the list page, as a detail
    // page would have nothing to show.
    EXPECT_EQ(f->satzTag(), 0);
    EXPECT_EQ(f->seite(), 0);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ort")).toInt(), 0);
    // a detail page while no record is shown: back to the list with text 4535
    skript->fragen.clear();
    f->setSeite(1);
    EXPECT_EQ(f->seite(), 0);
    EXPECT_TRUE(skript->gefragt(T(4535)));
    // new record through the toolbar: the title asked, lowest free number, shown on the detail page
    skript->eingaben = {QStringLiteral("Ort neu")};
    c.werkzeugleiste()->klicken(QStringLiteral("neu"));
    // After both deletions 1 is the lowest free number again, so the new record gets it and not 3.
    EXPECT_EQ(f->satzTag(), 1);
    EXPECT_EQ(f->seite(), 1);
}

// A new person needs a sex, asked with three buttons: 3 cancels and must leave the table empty, 2
// gives a woman. The record is then read back to see which values the program fills in by itself.
TEST_F(Hauptfenster, NeuePersonFragtGeschlechtUndSchreibtLeereFelder)
{
    Container& c = starten();
    Fenster_aufrufen(QStringLiteral("Datenblattform"));
    skript->antwort = [](const Ui::Frage& q) { return q.art == Ui::Frage::Art::Dreiknopf ? 3 : 0; };
    c.werkzeugleiste()->klicken(QStringLiteral("neu"));
    // Nothing may be written before the question is answered; a cancelled one would otherwise
    // leave an empty person.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt(), 0);  // cancelled
    skript->antwort = [](const Ui::Frage& q) { return q.art == Ui::Frage::Art::Dreiknopf ? 2 : 0; };
    c.werkzeugleiste()->klicken(QStringLiteral("neu"));
    auto ds = kd().openDynaset(QStringLiteral("SELECT * FROM Daten"));
    ASSERT_EQ(ds->recordCount(), 1);
    ds->moveFirst();
    EXPECT_EQ(ds->field(QStringLiteral("Geschlecht")).text(), QStringLiteral("W"));
    // The list name is the standard text of the language in use, so a person without a name can
    // still be found in the list.
    EXPECT_EQ(ds->field(QStringLiteral("listname")).text(), T(8005));
    EXPECT_EQ(ds->field(QStringLiteral("geburtsdatum")).toInt(), 767011);
    EXPECT_EQ(ds->field(QStringLiteral("geburt_XX")).text(), QStringLiteral("XXX_______"));
    EXPECT_EQ(ds->field(QStringLiteral("GUID")).text().size(), 38);
    // The window shows the new record at once, and as the first one it has number 1.
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 1);
}

// ---- navigation ----

TEST_F(Hauptfenster, NavigationZurueckVorUndAbzweigen)
{
    Container& c = starten();
    orte(6);
    // Each call shows another record and so adds a step: five places give steps 1 to 5, and step n
    // shows record n.
    for (int i = 1; i <= 5; ++i)
        Fenster_aufrufen(QStringLiteral("Orteform"), 1, i, 0);
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 5);
    // At the last step there is nowhere to go forward to.
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("Fenstervor")));
    // back twice, with Alt+Left from the record window
    c.werkzeugleiste()->klicken(QStringLiteral("Fensterrueck"));
    // One step back by the button and one by the keyboard lead from 5 over 4 to 3. Moving in the
    // history adds no steps; otherwise the current number would rise.
    QTest::keyClick(c.aktivesFenster(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 3);
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 3);
    EXPECT_TRUE(c.werkzeugleiste()->aktiv(QStringLiteral("Fenstervor")));
    // Steps 4 and 5 lie ahead. The keys of the lists are the step's number with an S, the nearest
    // step first, so the list backwards begins with 2S.
    EXPECT_EQ(c.werkzeugleiste()->liste(QStringLiteral("Fenstervor")).size(), 2u);
    EXPECT_EQ(c.werkzeugleiste()->liste(QStringLiteral("Fensterrueck")).front().first, QStringLiteral("2S"));
    // forward through the drop-down entry, then back again
    c.werkzeugleiste()->listeKlicken(QStringLiteral("Fenstervor"), QStringLiteral("5S"));
    EXPECT_EQ(c.aktivesFenster()->satzTag(), 5);
    // From step 5 back to 3, so that steps lie ahead when the next record is shown.
    QTest::keyClick(c.aktivesFenster(), Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(c.aktivesFenster(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 3);
    // showing another record drops steps 4 and 5 and records it as step 4
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 6, 0);
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 4);
    // Steps 1 to 3 and the new step 4 remain: what lay ahead is deleted from the table, not just
    // hidden from the menus.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Navigation")).toInt(), 4);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Satz FROM Navigation WHERE Counter = 4")).toInt(), 6);
    // the same record on another page overwrites the step
    c.aktivesFenster()->setSeite(0);
    // Window and record are those of step 4, and just the page differs. The step keeps its number
    // and takes the new page.
    c.aktivesFenster()->Datensatz_laden(6);
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 4);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Tabulator FROM Navigation WHERE Counter = 4")).toInt(), 0);
    // step 0 never exists; a title with CR LF keeps the LF and ends in one blank
    Fenster_aufrufen(QStringLiteral("0"));
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 4);
    // The title is cleaned before it is stored: the carriage return turns into a blank, the line
    // feed stays and a blank follows at the end, so A, CR, LF, B becomes A, blank, LF, B, blank.
    Navigation_speichern(Datenbankmodul::offen(), QStringLiteral("A\r\nB"), QStringLiteral("Orteform"), 1, 99, 0);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Titel FROM Navigation WHERE Counter = 5")).text(), QStringLiteral("A \nB "));
}

// Deleting a record removes each step that shows it and closes the gaps in the numbers. The
// current step has to move along with them. After that come the range of the history menus, a
// window without a record, and the highest step number.
TEST_F(Hauptfenster, NavigationLoeschenNummeriertUndZeigtAufNaechstenSchritt)
{
    starten();
    struct Fall {
        std::vector<qint64> saetze;  // record of steps 1..n
        int aktuell;
        qint64 geloescht;
        int restSchritte;
        int neuAktuell;
    };
    const Fall faelle[] = {
        {{1, 7, 2, 7, 3, 4}, 6, 7, 4, 4},  // steps 2 and 4 go, current 6 becomes 4
        {{1, 2, 3, 4}, 3, 3, 3, 2},        // the current step itself: the one before it
        {{5, 1, 2}, 1, 5, 2, 1},           // the first and current: the one after it
        {{5}, 1, 5, 0, 0},
    };
    for (const Fall& f : faelle) {
        // Each case starts with an empty table and writes its steps directly, without windows, so
        // the numbers and the current step are exactly those of the case.
        kd().execute(QStringLiteral("DELETE FROM Navigation"));
        for (size_t i = 0; i < f.saetze.size(); ++i)
            kd().execute(QStringLiteral("INSERT INTO Navigation (Counter, Titel, Fenster, Tabulator, Satz, Untersatz) "
                                        "VALUES (?1, 'x', 'Orteform', 1, ?2, 0)"),
                         {db::Value(int(i + 1)), db::Value(f.saetze[i])});
        Navigation_setzen(Datenbankmodul::offen(), f.aktuell);
        Navigation_loeschen(Datenbankmodul::offen(), QStringLiteral("Orteform"), f.geloescht, 0);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Navigation")).toInt(), f.restSchritte);
        // The highest number equals the number of steps, so the numbering has no gaps. In the last
        // case the table is empty: MAX gives NULL there, which is read as 0.
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT MAX(Counter) FROM Navigation")).toInt(), f.restSchritte);
        EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), f.neuAktuell);
    }
    // the history menus around step 15 of 30: back 14..5, forward 16..26
    kd().execute(QStringLiteral("DELETE FROM Navigation"));
    for (int i = 1; i <= 30; ++i)
        kd().execute(QStringLiteral("INSERT INTO Navigation (Counter, Titel, Fenster, Tabulator, Satz, Untersatz) "
                                    "VALUES (?1, 'x', 'Orteform', 1, ?1, 0)"),
                     {db::Value(i)});
    Navigation_setzen(Datenbankmodul::offen(), 15);
    // Ten steps back from 14 to 5, eleven ahead from 16 to 26. With 30 steps in the table, neither
    // list ends because it ran out of steps, so both show their real limits.
    const Navigationsmenues m = Navigationsmenues_berechnen(Datenbankmodul::offen());
    ASSERT_EQ(m.zurueck.size(), 10u);
    EXPECT_EQ(m.zurueck.front().first, QStringLiteral("14S"));
    EXPECT_EQ(m.zurueck.back().first, QStringLiteral("5S"));
    ASSERT_EQ(m.vor.size(), 11u);
    EXPECT_EQ(m.vor.back().first, QStringLiteral("26S"));
    // a gallery window opened for no record drops the current step, steps back and closes
    Fenster_aufrufen(QStringLiteral("Galerieform"));
    Datensatzfenster* g = Container::instanz()->fenster(QStringLiteral("Galerieform"));
    ASSERT_NE(g, nullptr);
    // The opening of the gallery may have recorded a step of its own. The current step is set
    // again, so that 15 is the one to be dropped.
    Navigation_setzen(Datenbankmodul::offen(), 15);
    skript->fragen.clear();
    Datensatz::Satz_fehlt(*g, Programm::zustand(), Datenbankmodul::offen());
    // The window may go away through the event loop, so events are let through before it is looked
    // for.
    QCoreApplication::processEvents();
    EXPECT_TRUE(skript->gefragt(T(8089)));
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 14);
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT Counter FROM Navigation WHERE Counter = 15")).isNull());
    EXPECT_EQ(Container::instanz()->fenster(QStringLiteral("Galerieform")), nullptr);
    // above the cap the history starts again with message 4027
    Navigation_setzen(Datenbankmodul::offen(), Navigation_hoechstwert + 1);
    skript->fragen.clear();
    Navigation_speichern(Datenbankmodul::offen(), QStringLiteral("neu"), QStringLiteral("Orteform"), 1, 3, 0);
    EXPECT_TRUE(skript->gefragt(T(4027)));
    // Past the cap the table is emptied and the numbering begins anew; the new visit is the one
    // step left.
    EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Navigation")).toInt(), 1);
}

// ---- databases ----

TEST_F(Hauptfenster, LetzteDateienRotierenNachVollemPfad)
{
    starten();
    struct Fall {
        QStringList vorher;  // slots 0..3
        QString neu;
        QStringList nachher;
    };
    // A and A2 have the same file name in different folders. They tell a comparison of full paths
    // from one of bare names.
    const QString A = "/a/A.KD", B = "/b/B.KD", C = "/c/C.KD", D = "/d/D.KD", E = "/e/E.KD", A2 = "/x/A.KD";
    const Fall faelle[] = {
        {{A, B, C, D}, C, {C, A, B, D}},
        {{A, B, C, D}, E, {E, A, B, C}},
        {{A, B, C, D}, A, {A, B, C, D}},
        {{A, B, C, D}, A2, {A2, A, B, C}},  // same name in another folder stays listed
    };
    for (const Fall& f : faelle) {
        // The number is turned into a short-lived byte array whose data is good until the call
        // returns, which is as long as schreibe needs it.
        for (int i = 0; i < 4; ++i)
            schreibe("KD-Files", QString::number(i).toLatin1().constData(), f.vorher[i]);
        // A file already listed moves to the front and the others keep their order: A, B, C, D
        // with C gives C, A, B, D. A new one pushes the last out, and the front one changes
        // nothing.
        Datenbankmodul::letzte_Dateien_merken(f.neu);
        QStringList ist;
        for (int i = 0; i < 4; ++i)
            ist << lies("KD-Files", QString::number(i).toLatin1().constData());
        EXPECT_EQ(ist, f.nachher) << f.neu.toStdString();
    }
}

// Goes through the file dialogs of the main window with queued answers. After each step the open
// file is checked, because a refusal or a Cancel must leave the database as it was.
TEST_F(Hauptfenster, AnlegenOeffnenWechselnUndAbgelehnteDatei)
{
    Container& c = starten();
    const QString vorhanden = neueKD(QStringLiteral("Alt.KD"));
    // create: an existing name is refused with 226, the second choice (without ending) is created
    skript->dateien = {vorhanden, dir.filePath(QStringLiteral("Neu"))};
    // The first queued file exists and is refused, so the dialog comes again and takes the second.
    // The ending is added to the name without one.
    c.Datenbank_anlegen();
    EXPECT_TRUE(skript->gefragt(T(226)));
    EXPECT_TRUE(skript->gefragt(T(224)));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Neu.KD"));
    EXPECT_TRUE(c.windowTitle().contains(QStringLiteral("NEU.KD")));
    EXPECT_EQ(lies("KD-Files", "1"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("Beispiel.KD"))));
    EXPECT_TRUE(c.menueleiste()->sichtbar(QStringLiteral("D_DB_1")));
    // The number in the text counts from 1 while the key counts from 0, so slot 1 shows as 2.
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_DB_1"))->text(), QStringLiteral("2 Beispiel.KD"));

    // open: another ending asks 4081 (Retry shows the dialog again), a missing file 225
    skript->fragen.clear();
    // Retry is given to any box that offers Retry and Cancel, and the default to the rest. Each
    // refused file therefore brings the dialog back, until the third one opens.
    skript->antwort = [](const Ui::Frage& q) { return q.knoepfe == Ui::WiederholenAbbrechen ? int(Ui::ErgWiederholen) : 0; };
    skript->dateien = {dir.filePath(QStringLiteral("x.txt")), dir.filePath(QStringLiteral("fehlt.KD")), vorhanden};
    c.Datenbank_oeffnen();
    EXPECT_TRUE(skript->gefragt(T(4081)));
    EXPECT_TRUE(skript->gefragt(T(225)));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Alt.KD"));
    EXPECT_EQ(lies("KD-Files", "1"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("Neu.KD"))));

    // cancelling leaves the current database current
    skript->dateien = {QString()};
    // An empty file name stands for Cancel in the script.
    c.Datenbank_oeffnen();
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Alt.KD"));

    // a file that is no database is refused and reported; the previous one stays open
    QFile kaputt(dir.filePath(QStringLiteral("Kaputt.KD")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // Plain text that SQLite cannot read as a database. The ending is right, so the file gets past
    // the check of the name and fails when it is opened.
    kaputt.write("kein Datenbankinhalt, nur Text");
    kaputt.close();
    skript->fragen.clear();
    skript->antwort = {};
    skript->dateien = {kaputt.fileName()};
    c.Datenbank_oeffnen();
    // The file dialog is itself a logged question, so one entry would mean that the refusal was
    // silent.
    EXPECT_FALSE(skript->fragen.size() <= 1);  // the refusal was reported
    EXPECT_TRUE(DM::offen().offen());
    EXPECT_NE(DM::offen().datei, QStringLiteral("Kaputt.KD"));

    // switching through the recent entry of the menu
    c.MENUE_letzte_files_laden();
    // The entry is reloaded first and then clicked; which file it names depends on the rotation
    // above, so the check is that some database is open.
    c.menueleiste()->klicken(QStringLiteral("D_DB_1"));
    EXPECT_FALSE(DM::offen().datei.isEmpty());

    // the menu command replaces an existing file after two confirmations, without text 224
    skript->fragen.clear();
    // The chosen file exists and may be the one in use. The script's consent to the confirmations
    // lets it be replaced under the same name.
    skript->dateien = {vorhanden};
    Datenbankmodul::Datenbank_anlegen_Dialog();
    EXPECT_TRUE(skript->gefragt(T(227)));
    EXPECT_FALSE(skript->gefragt(T(224)));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Alt.KD"));
}

// ---- window places ----

TEST_F(Hauptfenster, FensterplatzAusFensterIni)
{
    struct Fall {
        QString w, h, l, t, z;
        // The expected place, in twips like the inputs. The five strings come as they stand in the
        // settings, where an empty one means that the key is missing.
        Fensterplatz soll;
    };
    // main window 12000 x 9000 twips, R 1800, outlook bar 1500; window 3000 x 2000
    const Fall faelle[] = {
        {"", "", "", "", "", {3750, 2333, 3000, 2000, 0}},  // no section: centred, normal
        {"4000", "3000", "100", "200", "2", {100, 200, 4000, 3000, 2}},
        {"4000", "3000", "10000", "6000", "0", {8000, 4200, 4000, 3000, 0}},  // pulled back inside
        {"4000", "9000", "-50", "100", "", {0, 0, 4000, 9000, 0}},
    };
    for (const Fall& f : faelle) {
        // The first expected place fits (12000 - 1500 - 3000) / 2 = 3750 and (9000 - 2000) / 3 =
        // 2333. A stored place is limited to 12000 - 4000 = 8000 from the left and 9000 - 1800 -
        // 3000 = 4200 from the top. In the last case that limit would be negative, and 0 is used.
        const Fensterplatz p = Fensterplatz_berechnen(f.w, f.h, f.l, f.t, f.z, true, false, 3000, 2000, 12000, 9000, 1800, 1500);
        EXPECT_EQ(p.left, f.soll.left);
        EXPECT_EQ(p.top, f.soll.top);
        EXPECT_EQ(p.width, f.soll.width);
        EXPECT_EQ(p.height, f.soll.height);
        EXPECT_EQ(p.zustand, f.soll.zustand);
    }
    // No stored values, but the second flag is set: the window state is then 2 and no longer 0.
    EXPECT_EQ(Fensterplatz_berechnen("", "", "", "", "", true, true, 3000, 2000, 12000, 9000, 1800, 0).zustand, 2);

    // a record window fills the work area whatever place is stored, and writes its place back when it closes
    Container& c = starten();
    c.resize(1200, 900);
    QCoreApplication::processEvents();
    const QString fi = Programm::fensterIni();
    // Settings are kept in twips and Qt counts in pixels; this is the number of twips for one
    // pixel. Whole multiples of it come back without a rounding error.
    const int tpp = Ui::pixelZuTwips(1);
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Left"), QString::number(40 * tpp));
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Top"), QString::number(30 * tpp));
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Width"), QString::number(300 * tpp));
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Height"), QString::number(200 * tpp));
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Windowstate"), QStringLiteral("0"));
    Fenster_aufrufen(QStringLiteral("Orteform"));
    QMdiSubWindow* r = c.rahmen(c.aktivesFenster());
    ASSERT_NE(r, nullptr);
    // The stored place is a small one and must not be used: the frame starts at the corner and has
    // the size of the viewport.
    EXPECT_EQ(r->geometry(), QRect(QPoint(0, 0), c.hintergrund()->viewport()->size()));
    r->showNormal();
    // The frame is taken out of its filled state first, then given a place that differs from the
    // stored one. What is read from the settings afterwards can thus have come from the closing
    // alone.
    r->setGeometry(50, 60, 320, 210);
    Datenbankmodul::Fenster_speichern_schliessen(QString());
    EXPECT_EQ(INI::ini_lesen(fi, QStringLiteral("Orteform"), QStringLiteral("Left"), QString()), QString::number(50 * tpp));
    EXPECT_EQ(INI::ini_lesen(fi, QStringLiteral("Orteform"), QStringLiteral("Width"), QString()), QString::number(320 * tpp));
}

// Covers the limit for a place on its own, then the main window on the screen, then a record
// window in the work area with a stored width larger than that area.
TEST_F(Hauptfenster, FensterBleibenAufDemBildschirmUndImArbeitsbereich)
{
    // a place within an area of 500 x 400 pixels
    const struct {
        QRect platz;
        QRect soll;
    } faelle[] = {
        {{10, 10, 100, 100}, {10, 10, 100, 100}},
        {{450, 10, 100, 100}, {400, 10, 100, 100}},  // moved back from the right
        {{-5, 380, 100, 100}, {0, 300, 100, 100}},
        {{10, 10, 900, 700}, {0, 0, 500, 400}},  // larger than the area
    };
    // A place that sticks out is moved, not cut: 450 + 100 is more than 500, so the left edge goes
    // to 400. Size is given up only if the window is larger than the area, as 900 x 700 becoming
    // 500 x 400.
    for (const auto& f : faelle)
        EXPECT_EQ(Platz_begrenzen(f.platz, QSize(500, 400)), f.soll) << f.platz.x() << ',' << f.platz.y();

    // the main window without a stored place takes most of the screen
    Container& c = starten();
    const QSize schirm = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Eight tenths in whole numbers. The available geometry leaves out bars of the desktop, so the
    // window must fit beside them.
    EXPECT_GE(c.width(), schirm.width() * 8 / 10);
    EXPECT_LE(c.width(), schirm.width());
    EXPECT_GE(c.height(), schirm.height() * 8 / 10);

    // a record window fills the work area, with the program's icon, whatever size was stored
    c.resize(1000, 800);
    QCoreApplication::processEvents();
    Fenster_aufrufen(QStringLiteral("Orteform"));
    QMdiSubWindow* r = c.rahmen(c.aktivesFenster());
    ASSERT_NE(r, nullptr);
    // Measured once and used for both openings; the stored size of 3000 x 300 pixels written
    // between them must not change the result.
    const QSize flaeche = c.hintergrund()->viewport()->size();
    EXPECT_EQ(r->geometry(), QRect(QPoint(0, 0), flaeche));
    Datenbankmodul::Fenster_speichern_schliessen(QString());
    const QString fi = Programm::fensterIni();
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Width"), QString::number(Ui::pixelZuTwips(3000)));
    INI::ini_schreiben(fi, QStringLiteral("Orteform"), QStringLiteral("Height"), QString::number(Ui::pixelZuTwips(300)));
    Fenster_aufrufen(QStringLiteral("Orteform"));
    r = c.rahmen(c.aktivesFenster());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->geometry(), QRect(QPoint(0, 0), flaeche));
    EXPECT_FALSE(r->windowIcon().isNull());
    // Equal cache keys mean that the frame has the application's own icon and not just one that is
    // set.
    EXPECT_EQ(r->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

// The anniversary search looks for the day and month of today in the list names, in the two ways a
// date is written there. The second part follows the start person, which the family marked with X
// determines.
TEST_F(Hauptfenster, JahrestageUndStartpersonen)
{
    EXPECT_EQ(Jahrestage_muster(QDate(2024, 3, 3)), (QStringList{"03.03.", "03-03-"}));
    Container& c = starten();
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM."));
    // The name holds today's day and month, so the search must find it on whatever day the test
    // runs. The runs of blanks in it are there for the check on the combo box.
    kd().execute(QStringLiteral("INSERT INTO Daten (Counter, listname, vater, mutter) VALUES (1, ?1, 0, 0)"),
                 {db::Value(QStringLiteral("Zorn   Anna  *") + heute + QStringLiteral("1900"))});
    kd().execute(QStringLiteral("INSERT INTO Daten (Counter, listname, vater, mutter) VALUES (2, 'Adam Bert', 0, 0)"));
    kd().execute(QStringLiteral("INSERT INTO Daten (Counter, listname, vater, mutter) VALUES (3, 'Kind Carl', 2, 1)"));
    // Family F1 carries the mark and has person 1 at its head; F2 has person 3, whose father is 2
    // and mother 1.
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam) VALUES (1, 'F1', 1, 'X')"));
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam) VALUES (2, 'F2', 3, ' ')"));
    Jahrestage_suchen();
    EXPECT_TRUE(c.werkzeugleiste()->aktiv(QStringLiteral("Jahrestage")));
    Startpersonen_laden();
    ASSERT_EQ(c.startpersonenwahl()->count(), 2);
    // The list is in the order of the names and not of the families: Kind Carl comes before Zorn,
    // though F1 was entered first.
    EXPECT_EQ(c.startpersonenwahl()->itemText(0), QStringLiteral("Kind Carl"));
    // Runs of blanks are shown as one, while the table keeps the name as it was entered.
    EXPECT_EQ(c.startpersonenwahl()->currentText(), QStringLiteral("Zorn Anna *") + heute + QStringLiteral("1900"));
    EXPECT_EQ(Startperson(), 1);
    // choosing the other start person moves the mark and renumbers the ancestors
    c.startpersonenwahl()->setCurrentIndex(0);
    // Setting the index from code does not send activated, which Qt keeps for the user's choice.
    // The signal is therefore sent by hand.
    emit c.startpersonenwahl()->activated(0);
    EXPECT_EQ(Startperson(), 3);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Counter FROM Familie WHERE start_fam = 'X'")).toInt(), 2);
    // In this way of numbering the start person is 1 and the father of number n is 2n. Person 2 is
    // the father of the new start person 3 and so gets 2.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Kekuel FROM Daten WHERE Counter = 2")).toInt(), 2);
    kd().execute(QStringLiteral("DELETE FROM Daten"));
    // With no person left, the search must also switch the button off again, not just on.
    Jahrestage_suchen();
    EXPECT_FALSE(c.werkzeugleiste()->aktiv(QStringLiteral("Jahrestage")));
}

// ---- menu tree and command dispatcher ----

QStringList schluesselUnter(Container& c, const QString& eltern)
{
    // Returns the keys of a menu in their order, read from the object names. A separator without a
    // key appears as an empty string, so the expected lists also fix where the separators stand.
    QStringList v;
    for (QAction* a : c.menueleiste()->kinder(eltern))
        v << a->objectName();
    return v;
}

// Compares the built menus with fixed lists of keys, first as the start builds them and then after
// a rebuild with other settings. Since commands are found by these keys, a changed key is a change
// of the interface.
TEST_F(Hauptfenster, MenuebaumSchluesselHakenSprachenUndLinks)
{
    Container& c = starten();
    QStringList oben;
    for (QAction* a : c.menueleiste()->leiste()->actions())
        oben << a->objectName();
    // The order of the actions in the bar is the order of the menus on the screen.
    EXPECT_EQ(oben, (QStringList{"D", "B", "E", "A", "I", "H"}));
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("D")),
              (QStringList{"D_De", "D_Da", "D_Doe", "D_Dat", "", "D_IE", "D_T", "D_T_leer", "D_DB_0", "D_DB_1", "D_DB_2",
                           "D_DB_3", "", "D_exit"}));
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("H")),
              (QStringList{"H_H", "H_K", "H_Hb", "", "H_eMail", "H_Iu", "H_Iv", "H_leer", "H_In", "H_Ver"}));
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("D_De")).size(), 11);
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("E_Ue")).size(), 4);
    QAction* neuePerson = c.menueleiste()->item(QStringLiteral("D_De_P"));
    ASSERT_NE(neuePerson, nullptr);
    EXPECT_EQ(neuePerson->text(), T(204));
    EXPECT_EQ(neuePerson->statusTip(), QStringLiteral("Legt eine neue Person an."));
    EXPECT_FALSE(neuePerson->icon().isNull());
    // Shortcuts are compared as key sequences, so their written form in a language plays no part.
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_exit"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_Dat_S"))->statusTip(),
              QStringLiteral("Öffnet gewählte Backupdatei\r\nund stellt Daten wieder her."));
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("B_M"))->statusTip(), T(8085));
    // short help and music: missing keys check, "0" does not
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("E_Kh"))->isChecked());
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("E_M"))->isChecked());
    // languages: the columns of the text table but Counter, the current one checked
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("E_S")), (QStringList{"E_S_1", "E_S_2"}));
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("E_S_1"))->isChecked());
    EXPECT_FALSE(c.menueleiste()->item(QStringLiteral("E_S_2"))->isChecked());
    // no links file: the home page and the support page, no separator before them
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("I")), (QStringList{"I_Hp", "I_Su"}));
    // The separator belongs to the links from the file. Without links the menu must begin with a
    // real entry.
    EXPECT_FALSE(c.menueleiste()->menueVon(QStringLiteral("I"))->actions().first()->isSeparator());
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("I_Hp"))->data().toString(), QStringLiteral("Homepage"));
    // context menus
    ASSERT_NE(c.menueleiste()->menueVon(QStringLiteral("R_Menu_Namen")), nullptr);
    EXPECT_EQ(c.menueleiste()->menueVon(QStringLiteral("R_Menu_Namen"))->title(), T(73));
    // The empty string in place 5 is the separator; the numbers of the entries go on behind it
    // with 6, so number and position stay equal.
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("R_Menu_Namen")),
              (QStringList{"R_Menu_Namen_0", "R_Menu_Namen_1", "R_Menu_Namen_2", "R_Menu_Namen_3", "R_Menu_Namen_4", "",
                           "R_Menu_Namen_6", "R_Menu_Namen_7", "R_Menu_Namen_8", "R_Menu_Namen_9", "", "R_Menu_Namen_Fonts"}));
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("R_Menu_Namen_Fonts")).size(), 9);
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("R_Menu_Galerie_Bild_Groesse")),
              (QStringList{"R_Menu_Galerie_Bild_Groesse_optimal", "", "R_Menu_Galerie_Bild_Groesse_100",
                           "R_Menu_Galerie_Bild_Groesse_70", "R_Menu_Galerie_Bild_Groesse_50", "R_Menu_Galerie_Bild_Groesse_30",
                           "R_Menu_Galerie_Bild_Groesse_10"}));
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("R_Menu_Stbaum_Tafel_ZOrder"))->text(), QStringLiteral("Reihenfolge"));
    EXPECT_TRUE(c.menueleiste()->kinder(QStringLiteral("R_Menu_Stbaum_Header")).isEmpty());
    // The submenu exists although it has no entries yet.
    EXPECT_NE(c.menueleiste()->item(QStringLiteral("R_Menu_Stbaum_Header")), nullptr);
    // Kept to compare the number of keys after the rebuild. A rebuild that left old entries behind
    // would give more than the three that are expected.
    const int alle = c.menueleiste()->schluessel().size();

    // rebuild: switches off, a language no column has, a links file with lines 1 and 3
    schreibe("Ansicht", "Kurzhilfe", QStringLiteral("0"));
    schreibe("Ansicht", "Musikstart", QStringLiteral("0"));
    schreibe("Ansicht", "Sprache", QStringLiteral("Klingonisch"));
    ASSERT_TRUE(QDir(ordner).mkpath(QStringLiteral("internet")));
    {
        // The file's name begins with a text of the language, so each language can have its own
        // links.
        QFile f(dir.filePath(QStringLiteral("internet/") + T(1) + QStringLiteral("links.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Verein # http://verein.example # Hilfe A\r\n\r\nArchiv#http://archiv.example#Hilfe B\r\nnur#eins\r\n");
    }
    c.Elemente_anzeigen();
    QCoreApplication::processEvents();
    EXPECT_EQ(c.menueleiste()->leiste()->actions().size(), 6);
    EXPECT_EQ(c.menueleiste()->schluessel().size(), alle + 3);  // two links and their separator
    EXPECT_FALSE(c.menueleiste()->item(QStringLiteral("E_Kh"))->isChecked());
    EXPECT_FALSE(c.menueleiste()->item(QStringLiteral("E_M"))->isChecked());
    // A language without a column in the text table is replaced by German, and the check mark
    // follows.
    EXPECT_EQ(Programm::zustand().sprache, QStringLiteral("Deutsch"));
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("E_S_1"))->isChecked());
    EXPECT_EQ(schluesselUnter(c, QStringLiteral("I")), (QStringList{"I_1", "I_3", "I_leer", "I_Hp", "I_Su"}));
    QAction* link = c.menueleiste()->item(QStringLiteral("I_1"));
    EXPECT_EQ(link->text(), QStringLiteral("Verein"));
    EXPECT_EQ(link->data().toString(), QStringLiteral("http://verein.example"));
    // Name and address lose the blanks around them, but the help text keeps the one in front.
    EXPECT_EQ(link->statusTip(), QStringLiteral(" Hilfe A"));
}

// The menu style of the settings is applied at every build; a value outside 0 to 4 leaves the
// bar as it was.
TEST_F(Hauptfenster, MenuestilAusDenEinstellungen)
{
    // Each style decides three things: the number kept by the bar, whether help shows as a tip,
    // and whether the background is grey. The table below lists them for each value.
    Container& c = starten();
    EXPECT_EQ(c.menueleiste()->stil(), 1);  // the default "1"
    const QColor grau(0xE0, 0xE0, 0xE0);
    struct Fall {
        const char* wert;
        int stil;
        bool tips;
        bool grau;
    };
    // The order of the rows matters: 7 comes after 3 and must leave style 3 with its two
    // properties. The row with 1 at the end shows that the default look can be had again.
    const Fall faelle[] = {{"0", 0, false, true},  {"2", 2, true, false}, {"3", 3, false, false},
                           {"7", 3, false, false}, {"4", 4, true, false}, {"1", 1, true, true}};
    for (const Fall& f : faelle) {
        schreibe("Ansicht", "Menus", QString::fromLatin1(f.wert));
        c.Elemente_anzeigen();
        EXPECT_EQ(c.menueleiste()->stil(), f.stil) << f.wert;
        EXPECT_EQ(c.menueleiste()->hilfezeit(), f.tips ? 6000 : 0) << f.wert;
        // One menu of the bar, one context menu and one submenu, since the style has to reach each
        // of these kinds.
        for (const char* m : {"D", "R_Menu_Namen", "D_De"}) {
            QMenu* menue = c.menueleiste()->menueVon(QString::fromLatin1(m));
            ASSERT_NE(menue, nullptr) << m;
            EXPECT_EQ(menue->toolTipsVisible(), f.tips) << f.wert << " " << m;
            // Both sides are truth values, so a menu that is grey where it should not be fails
            // too. A build must therefore also take an earlier grey back.
            EXPECT_EQ(menue->palette().color(QPalette::Window) == grau, f.grau) << f.wert << " " << m;
        }
        EXPECT_EQ(c.menueleiste()->leiste()->palette().color(QPalette::Window) == grau, f.grau) << f.wert;
    }
    // An entry's help text is its tip.
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_De_P"))->toolTip(), QStringLiteral("Legt eine neue Person an."));
}

// Runs keys through the dispatcher as the menus do. The log of questions shows which message came,
// and the state or the database shows whether the command worked.
TEST_F(Hauptfenster, BefehlsverteilerBefehleUndUnbekannteSchluessel)
{
    Container& c = starten();
    // Counts the logged questions with the given title. The two boxes for a key are told apart by
    // their titles, --5-- and --6--.
    auto titel = [&](const char* t) {
        int n = 0;
        for (const Ui::Frage& f : skript->fragen)
            n += f.titel == QLatin1String(t);
        return n;
    };
    // a key missing from the tree: both boxes; a later context command: nothing; a header entry
    // without a command: only the second box
    skript->fragen.clear();
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("X_gibt_es_nicht"));
    EXPECT_EQ(titel("--5--"), 1);
    EXPECT_EQ(titel("--6--"), 1);
    EXPECT_TRUE(skript->gefragt(QStringLiteral("Der Menüpunkt: X_gibt_es_nicht wurde nicht gefunden.")));
    skript->fragen.clear();
    // This command needs a window that is not open. It is known, so nothing is reported and
    // nothing happens.
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Loeschen"));
    EXPECT_TRUE(skript->fragen.empty());
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Galerie_Header_Edit"));
    EXPECT_EQ(titel("--5--"), 0);
    EXPECT_EQ(titel("--6--"), 1);

    // short help twice: back to the first value, programm.ini untouched
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    c.menueleiste()->klicken(QStringLiteral("E_Kh"));
    EXPECT_EQ(Programm::zustand().kurzhilfe, 0);
    c.menueleiste()->klicken(QStringLiteral("E_Kh"));
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    // The switch acts on the running program alone: the key is still missing from the settings
    // after two clicks.
    EXPECT_EQ(lies("Ansicht", "Kurzhilfe"), QStringLiteral("<leer>"));

    // marking all records: Cancel changes nothing, OK marks, clearing unmarks
    orte(3);
    auto markiert = [&] { return kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Marker = 1")).toInt(); };
    // Refuses just the question before marking; questions with other texts get their defaults.
    skript->antwort = [](const Ui::Frage& q) { return q.text == T(1056) ? int(Ui::ErgAbbrechen) : 0; };
    c.menueleiste()->klicken(QStringLiteral("D_Dat_Ma"));
    EXPECT_EQ(markiert(), 0);
    skript->antwort = {};
    c.menueleiste()->klicken(QStringLiteral("D_Dat_Ma"));
    EXPECT_EQ(markiert(), 3);
    c.menueleiste()->klicken(QStringLiteral("D_Dat_Ml"));
    EXPECT_EQ(markiert(), 0);

    // search in a record window: page 0, the text in Presse, the list filtered
    Fenster_aufrufen(QStringLiteral("Orteform"));
    Datensatzfenster* orteform = c.aktivesFenster();
    ASSERT_NE(orteform, nullptr);
    skript->eingaben = {QStringLiteral("Ort 2")};
    c.menueleiste()->klicken(QStringLiteral("B_S"));
    ASSERT_NE(orteform->Presse(), nullptr);
    // The typed text gets a star on each side, so it finds names that contain it anywhere.
    EXPECT_EQ(orteform->Presse()->text(), QStringLiteral("*Ort 2*"));  // the search pattern written back
    // a window without a search: a message in the user's language with its name
    Fenster_aufrufen(QStringLiteral("Jtageform"));
    skript->fragen.clear();
    skript->eingaben = {QStringLiteral("x")};
    // The language is changed in the state alone, without a rebuild, and set back after the check.
    // The message must follow the state at the moment it is shown.
    Programm::zustand().sprache = QStringLiteral("English");
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("B_S"));
    EXPECT_TRUE(skript->gefragt(QStringLiteral("This function is not available in the window \"Jtageform\".")));
    Programm::zustand().sprache = QStringLiteral("Deutsch");

    // new record from the file menu opens the window
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("D_De_O"));
    EXPECT_EQ(c.aktiverFenstername(), QStringLiteral("Orteform"));

    // recent databases: an empty slot opens nothing; a path with forward slashes is split there
    schreibe("KD-Files", "2", QStringLiteral(" "));
    // The slot holds a single blank. The click must neither try to open a file nor close the one
    // that is open.
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("D_DB_2"));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
    const QString zweite = neueKD(QStringLiteral("Zweite.KD"));
    // The path is stored with forward slashes on purpose, though the program writes the system's
    // separators itself.
    schreibe("KD-Files", "1", QDir::fromNativeSeparators(zweite));
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("D_DB_1"));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Zweite.KD"));
    // Switching the database closes the record windows, because they show records of the old file.
    EXPECT_TRUE(c.fenster().isEmpty());
}

// The main window's menus as the command table lays them out, carried out through the dispatcher the
// core calls.
TEST_F(Hauptfenster, BefehlstabelleMenueVerteilerUndBefehlszustaende)
{
    Container& c = starten();
    using Sev_Menu::Befehl_finden;
    // every leaf of the menu tree has a command: its table entry's or its family's
    auto befehl = [](const QString& k) {
        // The table comes first. If an entry is found, its own command decides, and an entry
        // without one is not looked up among the families.
        if (const Sev_Menu::Befehl* b = Befehl_finden(k))
            return bool(b->handlung);
        for (const Sev_Menu::Befehlsfamilie& f : Sev_Menu::Befehlsfamilien())
            if (f.passt(k))
                return true;
        return false;
    };
    int blaetter = 0;
    // Held in a std::function so that the lambda can call itself for submenus. Separators are
    // passed over, submenus must have no command, and leaves are counted.
    std::function<void(QMenu*)> durch = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu()) {
                EXPECT_FALSE(befehl(a->objectName())) << a->objectName().toStdString();
                durch(a->menu());
            } else {
                ++blaetter;
                EXPECT_TRUE(befehl(a->objectName())) << a->objectName().toStdString();
                EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
            }
        }
    };
    for (QAction* a : c.menueleiste()->leiste()->actions())
        durch(a->menu());
    // Context menus do not hang in the menu bar, so the walk over the bar does not reach them;
    // each is fetched by its key.
    for (const Sev_Menu::Befehl& b : Sev_Menu::Befehlstabelle())
        if (b.art == Sev_Menu::Art::Kontext) {
            ASSERT_NE(c.menueleiste()->menueVon(b.schluessel), nullptr) << b.schluessel.toStdString();
            durch(c.menueleiste()->menueVon(b.schluessel));
        }
    EXPECT_GT(blaetter, 200);

    // the dispatcher runs the key's command, the core reaches it through the installed dispatcher
    skript->fragen.clear();
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    EXPECT_EQ(Befehl_ausfuehren(QStringLiteral("E_Kh")), Befehlsergebnis::Ausgefuehrt);
    // The command changes the state and the check mark in the menu together.
    EXPECT_EQ(Programm::zustand().kurzhilfe, 0);
    EXPECT_FALSE(c.menueleiste()->item(QStringLiteral("E_Kh"))->isChecked());
    // The same command once more, this time by calling the dispatcher with a context made here. It
    // switches the value back, so both ways reach the same command and state.
    EXPECT_EQ(Sev_Menu::Menue_ausfuehren({&c, Programm::zustand(), DM::offen()}, QStringLiteral("E_Kh")),
              Befehlsergebnis::Ausgefuehrt);
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    EXPECT_TRUE(skript->fragen.empty());
    // an unknown key is refused and named; a submenu's key carries nothing out and says so
    EXPECT_EQ(Befehl_ausfuehren(QStringLiteral("X_gibt_es_nicht")), Befehlsergebnis::Unbekannt);
    EXPECT_TRUE(skript->gefragt(QStringLiteral("Der Menüpunkt: X_gibt_es_nicht wurde nicht gefunden.")));
    skript->fragen.clear();
    // The result tells a submenu from an unknown key, though the user reads the same kind of
    // message for both.
    EXPECT_EQ(Befehl_ausfuehren(QStringLiteral("D_De")), Befehlsergebnis::Ohne_Befehl);
    EXPECT_TRUE(skript->gefragt(QStringLiteral("Der Menüpunkt: D_De wurde nicht gefunden.")));

    // the command states enable each entry with a rule by the letters in force
    orte(2);
    // Two windows with different letters in force, so that the same entry is expected enabled in
    // one and disabled in the other.
    for (const char* w : {"Orteform", "Jtageform"}) {
        SCOPED_TRACE(w);
        Fenster_aufrufen(QString::fromLatin1(w));
        Menue_einstellen(c.aktiverFenstername());
        const QString b = Befehle_in_Kraft(c.aktiverFenstername());
        int geprueft = 0;
        for (const Sev_Menu::Befehl& e : Sev_Menu::Befehlstabelle())
            if (e.regel) {
                ASSERT_NE(c.menueleiste()->item(e.schluessel), nullptr);
                // The table's letter and the letters in force decide together. Compared as truth
                // values, so an entry that stays enabled by mistake is found too.
                EXPECT_EQ(c.menueleiste()->item(e.schluessel)->isEnabled(), b.contains(QLatin1Char(e.regel)))
                    << e.schluessel.toStdString();
                ++geprueft;
            }
        // Guards against a loop that checked nothing because no entry had a rule.
        EXPECT_EQ(geprueft, 5);
    }

    // without a dispatcher the main window builds no menus and refuses every key
    Befehlsverteiler_einsetzen(nullptr);
    // The menu is taken out first. If it were left in place, its presence after Menue_aufbauen
    // would say nothing about whether the menus were built.
    c.menueleiste()->entfernen(QStringLiteral("D"));
    Menue_aufbauen();
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D")), nullptr);
    EXPECT_EQ(Befehl_ausfuehren(QStringLiteral("E_Kh")), Befehlsergebnis::Unbekannt);
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    // The dispatcher is installed again and the menus are built again, which also shows that the
    // way without a dispatcher can be left.
    Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
    Menue_aufbauen();
    EXPECT_NE(c.menueleiste()->item(QStringLiteral("D")), nullptr);
}

// A command works on the program state and the opening it is given, with the main window: the
// marks are written into that opening's file after a question under that state's title, the
// short help switches that state; the program's own opening and state stay as they were.
TEST_F(Hauptfenster, EinBefehlWirktAufDenGegebenenZustandUndDieGegebeneOeffnung)
{
    Container& c = starten();
    orte(2);
    // A second opening beside the program's own, with a file of its own. The program's file has
    // two places and this one three, so a command that worked on the wrong file would show in the
    // counts.
    Datenbankmodul::Offen zweite;
    zweite.kd = db::Database::open(neueKD(QStringLiteral("Zweite.KD")), db::Database::Options{});
    for (int i = 1; i <= 3; ++i)
        zweite.kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (?1, ?2, 0)"),
                           {db::Value(i), db::Value(QStringLiteral("Zweiter Ort %1").arg(i))});
    // A copy of the state with another title. The title in the questions tells which state the
    // command used.
    Programm::Zustand zustand = Programm::zustand();
    zustand.titel = QStringLiteral("Zweites Programm");
    const Sev_Menu::Befehlskontext kontext{&c, zustand, zweite};
    auto markiert = [](db::Database& d) { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Marker = 1")).toInt(); };

    struct Fall {
        const char* schluessel;
        int antwort;  // 0: OK
        int frage;
        int markiert;
    };
    // The rows build on each other: refused leaves 0 marked, agreed marks 3, clearing brings 0,
    // and marking again gives 3. The program's own file must stay at 0 after each.
    const Fall faelle[] = {
        {"D_Dat_Ma", Ui::ErgAbbrechen, 1056, 0}, {"D_Dat_Ma", 0, 1056, 3}, {"D_Dat_Ml", 0, 1055, 0}, {"D_Dat_Ma", 0, 1056, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        skript->fragen.clear();
        // The row is captured by reference, so the function must not outlive the loop; it is
        // cleared right after it.
        skript->antwort = [&f](const Ui::Frage&) { return f.antwort; };
        EXPECT_EQ(Sev_Menu::Menue_ausfuehren(kontext, QString::fromLatin1(f.schluessel)), Befehlsergebnis::Ausgefuehrt);
        ASSERT_FALSE(skript->fragen.empty());
        EXPECT_EQ(skript->fragen[0].text, T(f.frage));
        EXPECT_EQ(skript->fragen[0].titel, QStringLiteral("Zweites Programm"));
        EXPECT_EQ(markiert(*zweite.kd), f.markiert);
        EXPECT_EQ(markiert(kd()), 0);
    }
    skript->antwort = {};

    ASSERT_EQ(zustand.kurzhilfe, 1);
    // The switch is made in the copy alone. The program's state keeps its 1, although the main
    // window in the context is the same.
    EXPECT_EQ(Sev_Menu::Menue_ausfuehren(kontext, QStringLiteral("E_Kh")), Befehlsergebnis::Ausgefuehrt);
    EXPECT_EQ(zustand.kurzhilfe, 0);
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    zweite.schliessen();
}

// A record window offering the name kinds that records what reaches it.
class Namenartenfenster : public Datensatzfenster {
public:
    // The flag decides whether the window claims to offer the name kinds. Without it the
    // dispatcher must not call the two functions below, and aufrufe stays empty.
    Namenartenfenster(bool bietet) : Datensatzfenster(QStringLiteral("Datenblattform")), m_bietet(bietet) {}
    unsigned faehigkeiten() const override { return m_bietet ? unsigned(F_Namenarten) : 0u; }
    void Namenart_waehlen(int eintrag) override { aufrufe.push_back(QStringLiteral("art %1").arg(eintrag)); }
    void Namenschrift_aendern(int zeile) override { aufrufe.push_back(QStringLiteral("schrift %1").arg(zeile)); }
    QStringList aufrufe;

private:
    bool m_bietet;
};

// The number at the end of a key is handed to the window as the entry or line. The test uses the
// first and last numbers and those just outside, for a window that offers the name kinds and one
// that does not.
TEST_F(Hauptfenster, BefehlsverteilerReichtNamenartenAnDasFenster)
{
    Container& c = starten();
    for (bool bietet : {true, false}) {
        SCOPED_TRACE(bietet);
        // Made without a parent and handed to the container, which unloads it at the end of the
        // round. The pointer must not be used after that.
        auto* f = new Namenartenfenster(bietet);
        c.fensterAufnehmen(f);
        c.fensterAktivieren(f);
        ASSERT_EQ(c.aktivesFenster(), f);
        // the separator and keys past the entries only meet the menu tree's own message
        const std::pair<const char*, bool> schluessel[] = {{"R_Menu_Namen_0", true},       {"R_Menu_Namen_4", true},
                                                           {"R_Menu_Namen_5", false},      {"R_Menu_Namen_9", true},
                                                           {"R_Menu_Namen_10", false},     {"R_Menu_Namen_Fonts_0", true},
                                                           {"R_Menu_Namen_Fonts_8", true}, {"R_Menu_Namen_Fonts_9", false}};
        for (const auto& [k, imBaum] : schluessel) {
            SCOPED_TRACE(k);
            skript->fragen.clear();
            ZIVIR1::Befehl_ausfuehren(QString::fromLatin1(k));
            QStringList titel;
            for (const Ui::Frage& q : skript->fragen)
                titel << q.titel;
            // A key in the tree gives no message, even if the window does not offer the function.
            // Keys outside the tree give the one box about the missing entry and do not reach the
            // second.
            EXPECT_EQ(titel, imBaum ? QStringList{} : QStringList{"--5--"});
        }
        EXPECT_EQ(f->aufrufe, bietet ? (QStringList{"art 0", "art 4", "art 9", "schrift 0", "schrift 8"}) : QStringList{});
        c.fensterEntladen(f);
    }
}

// Choosing another language rebuilds the main window in place: same container, same numbers of
// groups and items, new texts. The expected texts are read with T after the switch and so come in
// English.
TEST_F(Hauptfenster, SprachwechselBautHauptfensterNeu)
{
    Container& c = starten();
    // The German text is kept so that the check cannot pass merely because both sides were read in
    // the same language.
    const QString deutsch = c.outlookbar()->itemText(0);
    skript->fragen.clear();
    c.menueleiste()->klicken(QStringLiteral("E_S_2"));
    // Parts of the rebuild may be waiting in the event loop, so events are let through before the
    // texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(lies("Ansicht", "Sprache"), QStringLiteral("English"));
    EXPECT_EQ(Programm::zustand().sprache, QStringLiteral("English"));
    EXPECT_TRUE(skript->gefragt(T(392) + QStringLiteral(" English")));
    EXPECT_NE(c.outlookbar()->itemText(0), deutsch);
    EXPECT_EQ(c.outlookbar()->itemText(0), T(4101));
    ASSERT_EQ(c.outlookbar()->gruppenanzahl(), 6);
    const int soll[] = {8, 4, 3, 3, 5, 6};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(c.outlookbar()->eintraganzahl(g), soll[g]);
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("E_S_2"))->isChecked());
    EXPECT_FALSE(c.menueleiste()->item(QStringLiteral("E_S_1"))->isChecked());
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_Da"))->text(), T(223));
}

// Slot 1 names a file that does not exist and slot 3 is empty. Both entries are hidden, and the
// visible ones are numbered without a gap: slot 2 shows as 2, though its key keeps the slot's
// number.
TEST_F(Hauptfenster, LetzteDateienImMenueUndGeloeschterSlot)
{
    Container& c = starten();
    const QString a = neueKD(QStringLiteral("Erste.KD"));
    const QString b = neueKD(QStringLiteral("Dritte.KD"));
    schreibe("KD-Files", "0", QDir::toNativeSeparators(a));
    schreibe("KD-Files", "1", QDir::toNativeSeparators(dir.filePath(QStringLiteral("weg.KD"))));
    schreibe("KD-Files", "2", QDir::toNativeSeparators(b));
    schreibe("KD-Files", "3", QStringLiteral(""));
    c.MENUE_letzte_files_laden();
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_DB_0"))->text(), QStringLiteral("1 Erste.KD"));
    EXPECT_TRUE(c.menueleiste()->item(QStringLiteral("D_DB_0"))->isChecked());
    EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_DB_2"))->text(), QStringLiteral("2 Dritte.KD"));
    EXPECT_TRUE(c.menueleiste()->sichtbar(QStringLiteral("D_DB_2")));
    EXPECT_FALSE(c.menueleiste()->sichtbar(QStringLiteral("D_DB_1")));
    EXPECT_FALSE(c.menueleiste()->sichtbar(QStringLiteral("D_DB_3")));
    // The slot of the missing file is overwritten in the settings with a name that is not there
    // either, so the next load hides it again.
    EXPECT_EQ(lies("KD-Files", "1"), QDir::toNativeSeparators(ordner + QStringLiteral("/xxx.xxx")));
}

// The check for updates must not hold up the program. What is tested is that the call returns and
// that an old announcement is removed, not what the network answers.
TEST_F(Hauptfenster, UpdatepruefungWartetNicht)
{
    Container& c = starten();
    ASSERT_NE(c.onlinetimer(), nullptr);
    const QString alt = Ankuendigungsdatei();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alt).absolutePath()));
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An announcement from an earlier check, with an old date. If it stayed, its content could
        // be taken for the new answer.
        f.write("01.01.2000\r\n");
    }
    // an address that answers nowhere: the opener returns at once, the old announcement is gone
    schreibe("Internet", "Betaversionen", QStringLiteral("0"));
    QElapsedTimer uhr;
    uhr.start();
    Fenster_aufrufen(QStringLiteral("Updatecheck"));
    // A call that waited for the connection would take longer than a second, or as long as the
    // network's own limit.
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_FALSE(QFile::exists(alt));
    // The request may still be running; it is broken off so that no answer arrives after the test
    // has ended.
    c.onlinetimer()->internet().abbrechen();
}

// "Check for updates" starts the update manager, which ends this program: asked first, in the
// program's real message box; No leaves the program running and starts nothing, Yes starts the
// manager and ends the program.
TEST_F(Hauptfenster, UpdatesPruefenFragtVorDemBeenden)
{
    Container& c = starten();
    QDir().mkpath(dir.filePath(QStringLiteral("Internet")));
    // An empty file with the right to execute stands for the update manager. It has to be found,
    // but is never run, as the start function below just notes its path.
    QFile p(dir.filePath(QStringLiteral("Internet/update")));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
    std::vector<QString> gestartet;
    Satellit_startfunktion([&](const QString& exe, const QStringList&) {
        gestartet.push_back(exe);
        return true;
    });
    {
        // Answers the next real box with No. The helper works for the length of its block, so the
        // following click gets a new one with Yes.
        testhilfe::EchteBoxen nein({QMessageBox::No});
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("H_Iu"));
        ASSERT_EQ(nein.texte, QStringList{T(32303)});
        EXPECT_EQ(nein.symbole, std::vector<QMessageBox::Icon>{QMessageBox::Question});
    }
    // Events are let through before the check, so that an end of the program that was merely
    // queued would show as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(gestartet.empty());
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(Programm::zustand().programmende);
    {
        testhilfe::EchteBoxen ja({QMessageBox::Yes});
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("H_Iu"));
        EXPECT_EQ(ja.texte, QStringList{T(32303)});
    }
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(QFileInfo(gestartet[0]).canonicalFilePath(), QFileInfo(p).canonicalFilePath());
    // The end flag is set after the manager was started, and a refused question leaves it off, as
    // checked above.
    EXPECT_TRUE(Programm::zustand().programmende);
    Satellit_startfunktion({});
    // The flag is program-wide and is taken back, so that the ending in TearDown begins from the
    // normal state.
    Programm::zustand().programmende = false;
}

TEST_F(Hauptfenster, SprechblaseVerschwindetUndMindestgroesse)
{
    Container& c = starten();
    Fenster_aufrufen(QStringLiteral("Orteform"));
    Datensatzfenster* f = c.aktivesFenster();
    ASSERT_NE(f, nullptr);
    // The balloon help is found by its object name. The label belongs to the record window and is
    // deleted with it.
    auto* blase = new QLabel(QStringLiteral("Hilfe"), f);
    blase->setObjectName(QStringLiteral("ballonhelp"));
    blase->show();
    // The move is sent to the viewport directly. No real mouse is needed, and the result does not
    // depend on where the pointer is.
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.hintergrund()->viewport(), &bewegung);
    EXPECT_FALSE(blase->isVisible());
    // the normal window does not become smaller than 11500 x 8200 twips
    c.showNormal();
    // Asks for less than the minimum in both directions. Qt then keeps the minimum size, and the
    // comparison allows for a larger window.
    c.resize(Ui::twipsZuPixel(8000), Ui::twipsZuPixel(5000));
    EXPECT_GE(c.width(), Ui::twipsZuPixel(11500));
    EXPECT_GE(c.height(), Ui::twipsZuPixel(8200));
}

}  // namespace

// ---- window frame: add-in window, captions, status bar, Qt's texts, pictures ----

// The add-in window opens with its category's list filled and its caption, records a step the
// opener can open again, and the history step opens it filled again.
TEST_F(Hauptfenster, ZusatzfensterZeigtSeineListeSchonBeimErstenOeffnen)
{
    // One executable file in the folder of the lists makes one line in the window. Its start line
    // is never run; it just gives the file some content.
    QDir(ordner).mkpath(QStringLiteral("listen"));
    QFile p(dir.filePath(QStringLiteral("listen/kinlist")));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("#!/bin/sh\n");
    p.close();
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
    Addinfenster_registrieren(Programm::zustand());
    Container& c = starten();
    // Returns the list of the active add-in window, or nothing if another window is active. It is
    // asked anew each time, because an opening may replace the window.
    auto liste = [&c]() -> QListWidget* {
        Datensatzfenster* f = c.aktivesFenster();
        return f && f->name() == QLatin1String("Addinform") ? f->findChild<QListWidget*>(QStringLiteral("Listen")) : nullptr;
    };
    for (const char* name : {"Listenform", "Addinform"}) {
        SCOPED_TRACE(name);
        Fenster_aufrufen(QString::fromLatin1(name));
        // Checked before any event is handled: the list must be filled by the opening itself. A
        // missing window gives -1 and fails without using a null pointer.
        EXPECT_EQ(liste() ? liste()->count() : -1, 1);  // filled as it is shown
        QCoreApplication::processEvents();
        ASSERT_TRUE(liste());
        EXPECT_EQ(liste()->count(), 1);
        EXPECT_EQ(c.rahmen(c.aktivesFenster())->windowTitle(), T(3318));
        // Both names leave the same step, stored under the name of the category. That name is in
        // the opener's table, so the step can be opened again.
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Fenster FROM Navigation ORDER BY Counter DESC LIMIT 1")).text(),
                  QStringLiteral("Listenform"));
    }
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT Counter FROM Navigation WHERE Fenster = 'form'")).isNull());
    // One step: maximising the window is no new visit, and the second opening repeats the step.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Navigation")).toInt(), 1);
    // The history step opens the window filled again, from another window; so does a step named
    // "form" that the faulty window stored before.
    orte(1);
    // Shows a place first, so that the add-in window is no longer active, and then goes to the
    // step. The call passes the step's number in before the place adds a step of its own.
    auto vonOrtenZurueck = [&](int schritt) {
        SCOPED_TRACE(schritt);
        Fenster_aufrufen(QStringLiteral("Orteform"), 1, 1, 0);
        skript->fragen.clear();
        Navigation_oeffnen(Datenbankmodul::offen(), schritt);
        QCoreApplication::processEvents();
        EXPECT_FALSE(skript->gefragt(T(39751).left(T(39751).indexOf(u"%1"))));  // no unknown window
        ASSERT_TRUE(liste());
        EXPECT_EQ(liste()->count(), 1);
    };
    vonOrtenZurueck(Navigation_aktuell(Datenbankmodul::offen()));
    Navigation_speichern(Datenbankmodul::offen(), QStringLiteral("Listen"), QStringLiteral("form"), 0, 0, 0);
    // The step just stored under the name form is the current one, and its number is read before
    // the function goes to the places.
    vonOrtenZurueck(Navigation_aktuell(Datenbankmodul::offen()));
}

// Stand-in windows carry their caption texts, the outlook bar shows no access-key marks.
TEST_F(Hauptfenster, FensterrahmenZeigtSprachtexte)
{
    // An ampersand marks an access key in Qt's menus. The outlook bar has no such keys and would
    // show the sign as a letter.
    Container& c = starten();
    for (int g = 0; g < c.outlookbar()->gruppenanzahl(); ++g)
        for (int i = 0; i < c.outlookbar()->eintraganzahl(g); ++i)
            EXPECT_FALSE(c.outlookbar()->beschriftung(g, i).contains(QLatin1Char('&')))
                << c.outlookbar()->beschriftung(g, i).toStdString();
    const std::pair<const char*, int> fenster[] = {
        {"Datenblattform", 4102}, {"Orteform", 4114}, {"EreignisseForm", 4104}, {"Pruefungform", 7602}, {"Baeumeform", 4121}};
    for (const auto& [name, text] : fenster) {
        Fenster_aufrufen(QString::fromLatin1(name));
        ASSERT_NE(c.aktivesFenster(), nullptr);
        EXPECT_EQ(c.rahmen(c.aktivesFenster())->windowTitle(), T(text)) << name;
    }
    // The function returns a dialog that the caller owns; the pointer deletes it at the end of the
    // test.
    std::unique_ptr<QDialog> dialog(Platzhalterdialog_erzeugen({QStringLiteral("Geschichteform"), 0, 0, 0}));
    EXPECT_EQ(dialog->windowTitle(), T(3616));
    EXPECT_EQ(Fenstertitel(QStringLiteral("Statistikform")), QStringLiteral("Statistik"));
    // A name without a text is used as the title itself, so a window never goes without one.
    EXPECT_EQ(Fenstertitel(QStringLiteral("Unbekanntform")), QStringLiteral("Unbekanntform"));
    // A single ampersand is dropped, a double one becomes one, and one at the end stays because no
    // letter follows it.
    EXPECT_EQ(Ui::ohneKuerzel(QStringLiteral("&Drucken && Speichern&")), QStringLiteral("Drucken & Speichern&"));
}

// The record panel counts in the list the window shows: position and count of the same list,
// also after a filter.
TEST_F(Hauptfenster, DatensatznummerZaehltInDerGezeigtenListe)
{
    Container& c = starten();
    // Counter and position differ: 14 "Ort A" comes first.
    for (int i = 0; i < 5; ++i)
        kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (?1, ?2, 0)"),
                     {db::Value(14 - i), db::Value(QStringLiteral("Ort %1").arg(QChar(u'A' + i)))});
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 12, 0);
    // The places are numbered backwards: 14 is Ort A, 13 Ort B, 12 Ort C. Record 12 is therefore
    // third of five in the list by name.
    EXPECT_EQ(c.statusleiste()->text(QStringLiteral("Datensatznr")), T(1090) + QStringLiteral("3/5"));
    skript->eingaben = {QStringLiteral("Ort D")};
    c.werkzeugleiste()->klicken(QStringLiteral("suchen"));
    ASSERT_EQ(c.aktivesFenster()->satzTag(), 11);
    // After the filter the list has one row, so position and count both change. A count taken from
    // the whole table would give 1/5.
    EXPECT_EQ(c.statusleiste()->text(QStringLiteral("Datensatznr")), T(1090) + QStringLiteral("1/1"));
    EXPECT_TRUE(c.statusleiste()->sichtbar(QStringLiteral("Datensatznr")));
}

// Qt's own buttons and dialogs speak the chosen language.
TEST_F(Hauptfenster, QtTexteInDerGewaehltenSprache)
{
    starten();
    // Qt looks up the texts of its standard buttons under QPlatformTheme, so a translation found
    // there reaches the message boxes too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(Sprachemodul::Qt_Uebersetzung_laden(QStringLiteral("English")));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    // The translation belongs to the whole application, so it is set back to German for the tests
    // that follow.
    EXPECT_TRUE(Sprachemodul::Qt_Uebersetzung_laden(QStringLiteral("Deutsch")));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

// Every picture the windows name is shipped in the program folder and loads; the outlook bar's
// items are told apart by their icons.
TEST_F(Hauptfenster, BilderDerFensterLiegenImProgrammordner)
{
    const QString programm = QStringLiteral(KD_PROGRAM_DIR);
    // The windows find them in their program folder: a copy of the shipped one.
    QDir(ordner).mkpath(QStringLiteral("bmp/prog"));
    // The temporary program folder has no pictures of its own, so the shipped ones are copied in
    // before the start reads them.
    for (const QFileInfo& fi : QDir(programm + QStringLiteral("/bmp/prog")).entryInfoList(QDir::Files))
        QFile::copy(fi.absoluteFilePath(), dir.filePath(QStringLiteral("bmp/prog/") + fi.fileName()));
    Container& c = starten();
    QStringList namen;
    // These texts hold picture paths, so the names can differ between languages and have to be
    // read from the table.
    for (int n : {911, 2410, 2411, 2412, 2413, 2414, 2415, 4091})
        namen << T(n);
    namen << QStringLiteral("bmp/prog/hilfelogo.jpg") << QStringLiteral("bmp/prog/bildfehlt.gif")
          << QStringLiteral("bmp/Galerie/buch.gif");
    // The picture for an add-in depends on the kind of its file; each of the known patterns must
    // lead to a picture that exists.
    for (const char* m : {"*.exe", "*.hlp", "*.chm", "*.pdf", "*.avi"})
        namen << QStringLiteral("bmp/prog/") + Addinbildname(QStringLiteral("x"), QString::fromLatin1(m));
    // The icons of the menu tree, by their keys.
    for (const char* k : {"save",  "open",        "print",  "find",     "fernglas",    "exit",        "copy",       "cut",
                          "paste", "uebertragen", "delete", "loeschen", "help",        "info",        "Neu",        "mark",
                          "filme", "Handbuch",    "edit",   "prop",     "ausrichtung", "vordergrund", "hintergrund"})
        namen << QStringLiteral("bmp/menu/%1.png").arg(QLatin1String(k));
    for (const QString& n : namen) {
        QString p = n;
        // The names may be written with backslashes, which would not be separators on other
        // systems.
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        EXPECT_FALSE(QImage(QDir(programm).filePath(p)).isNull()) << p.toStdString();
    }
    QSet<QByteArray> bilder;
    int eintraege = 0;
    for (int g = 0; g < c.outlookbar()->gruppenanzahl(); ++g)
        for (int i = 0; i < c.outlookbar()->eintraganzahl(g); ++i, ++eintraege) {
            // A fixed size makes the images comparable byte by byte.
            const QImage b = c.outlookbar()->icon(g, i).pixmap(32, 32).toImage();
            ASSERT_FALSE(b.isNull()) << c.outlookbar()->beschriftung(g, i).toStdString();
            // The bytes are copied into the set, since the image is gone after this round.
            bilder.insert(QByteArray(reinterpret_cast<const char*>(b.constBits()), b.sizeInBytes()));
        }
    // Equal images fall together in the set. As many images as items means that no two items look
    // the same.
    EXPECT_EQ(bilder.size(), eintraege);
    for (const char* k : {"Fensterrueck", "Fenstervor", "neu", "save", "suchen", "loeschen", "Datenbank", "Datenbank_ja",
                          "drucken", "Jahrestage", "Online", "Online_suche"})
        EXPECT_FALSE(Programmbild(QString::fromLatin1(k)).isEmpty()) << k;
    Infoform info(Programm::zustand());
    ASSERT_FALSE(testhilfe::kind<QLabel>(&info, "Startbild")->pixmap().isNull());
    // The note about a missing picture must stay hidden. isHidden asks for the label's own state
    // and works without the window being shown.
    EXPECT_TRUE(testhilfe::kind<QLabel>(&info, "Fehlermeldung")->isHidden());
}

// ---- menu commands: every key, the restore, the reworks and the online marks ----

namespace {

// Absorbs the addresses the commands open (web pages, help, mail) while it lives.
class Adressenfaenger : public QObject {
    Q_OBJECT
public:
    // The handler is named as a string and found through Qt's meta-object, so the class needs
    // Q_OBJECT and the function must be a slot. This is also why the source includes its own moc
    // output at the end.
    Adressenfaenger()
    {
        for (const char* s : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "oeffnen");
    }
    // Takes the handlers back, as Qt would otherwise go on calling an object that no longer
    // exists.
    ~Adressenfaenger() override
    {
        for (const char* s : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QStringList geoeffnet;
public slots:
    void oeffnen(const QUrl& u) { geoeffnet << u.toString(); }
};

}  // namespace

// Runs each key of the built tree and looks at one thing: the box titled --6-- appears exactly for
// the keys without a command. Questions are refused and dialogs cancelled, so the commands go as
// far as they can without an answer.
TEST_F(Hauptfenster, JederSchluesselDesBaumsErreichtEinenBefehlOderDieFehlerbox)
{
    Container& c = starten();
    // The gallery's commands are registered separately from the main window's and must be in place
    // before the walk.
    Flowchart::Galeriebefehle_anmelden();
    Adressenfaenger adressen;
    // every question refused, every dialog cancelled; a dialog shown without the script is closed
    skript->antwort = [](const Ui::Frage& q) {
        if (q.art == Ui::Frage::Art::Modal)
            return 0;
        // No where there is Yes and No, OK where there is nothing else, Cancel otherwise. No
        // command thus gets the consent to delete or overwrite.
        return q.knoepfe == Ui::JaNein ? int(Ui::ErgNein) : q.knoepfe == Ui::OK ? int(Ui::ErgOK) : int(Ui::ErgAbbrechen);
    };
    // The font dialog does not go through the script and has its own replacement; no value means
    // Cancel.
    Ui::setSchriftdialog([](const Ui::Schriftwahl&) -> std::optional<Ui::Schriftwahl> { return std::nullopt; });
    int ungeskriptet = 0;
    QTimer waechter;
    // A dialog that went past the script would wait for a user and block the loop. The timer still
    // runs inside such a dialog, closes it and counts it, and the count must be zero at the end.
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++ungeskriptet;
            w->close();
        }
    });
    waechter.start(200);
    // A copy of the keys, because a command such as the language switch rebuilds the tree during
    // the walk.
    const QStringList schluessel = c.menueleiste()->schluessel();
    ASSERT_GT(schluessel.size(), 250);
    int gelaufen = 0;
    for (const QString& k : schluessel) {
        SCOPED_TRACE(k.toStdString());
        if (k.isEmpty())
            continue;
        // The entry is asked for again just before use, since the key was read before earlier
        // commands ran.
        if (!c.menueleiste()->item(k))
            continue;  // gone with a rebuild (language switch)
        // menus, submenus and separators have no command: the error box; every other key a command
        const bool ohneBefehl = c.menueleiste()->menueVon(k) || c.menueleiste()->item(k)->isSeparator() ||
                                (k.startsWith(QLatin1String("R_Menu_Galerie_Header")) &&
                                 k != QLatin1String("R_Menu_Galerie_Header_ZOrder_Einstellen"));
        skript->fragen.clear();
        ZIVIR1::Befehl_ausfuehren(k);
        QCoreApplication::processEvents();
        bool fehlerbox = false;
        for (const Ui::Frage& f : skript->fragen)
            fehlerbox |= f.titel == QLatin1String("--6--");
        EXPECT_EQ(fehlerbox, ohneBefehl);
        gelaufen += !ohneBefehl;
        // Some commands, such as leaving the program, set the end flag. It is taken back so that
        // the following keys meet a running program.
        Programm::zustand().programmende = false;
    }
    // Guards against a walk that found nearly nothing to run and passed for that reason.
    EXPECT_GT(gelaufen, 60);
    EXPECT_EQ(ungeskriptet, 0);
    Ui::setSchriftdialog({});
}

// A restore through the file menu: the file dialog and the answers scripted.
TEST_F(Hauptfenster, SicherungWiederherstellenUeberDasDateimenue)
{
    Container& c = starten();
    QElapsedTimer warten;
    warten.start();
    // The backup of the start writes into the folder that the test is about to fill, so it is left
    // to finish first.
    while (Startsicherung() && Startsicherung()->laeuft() && warten.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QString backup = dir.filePath(QStringLiteral("Backup/"));
    QDir().mkpath(backup);
    // the backup holds one person; the current database gets a second one afterwards
    kd().execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen) VALUES (1, 'Alt', 'Person')"));
    const QString kopie = dir.filePath(QStringLiteral("kopie/Beispiel.KD"));
    QDir().mkpath(QFileInfo(kopie).absolutePath());
    // Closed before copying, so that the file on disk holds the whole database. The second person
    // is added after the copy, which makes the two states distinguishable: one person in the
    // archive, two in use.
    DM::offen().schliessen();
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("Beispiel.KD")), kopie));
    ASSERT_TRUE(Datenbank_umschalten(dir.path(), QStringLiteral("Beispiel.KD")));
    kd().execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen) VALUES (2, 'Neu', 'Person')"));
    ASSERT_GT(zipkit::packOne(kopie, backup + QStringLiteral("Sicherung-1.zip")), 0);
    QFile t(dir.filePath(QStringLiteral("kopie/liesmich.txt")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("x");
    t.close();
    // An archive without any database in it, for the refusal of its content.
    ASSERT_GT(zipkit::packOne(t.fileName(), backup + QStringLiteral("ohne.zip")), 0);
    const QString neu = dir.filePath(QStringLiteral("kopie/Neu.KD"));
    ASSERT_TRUE(QFile::copy(kopie, neu));
    // This archive holds a database under another name, so the restore has to put a file Neu.KD
    // into the program folder, where a folder can block it.
    ASSERT_GT(zipkit::packOne(neu, backup + QStringLiteral("Neu-0.ZIP")), 0);
    auto personen = [&] { return kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt(); };

    // Each row names the chosen file, the refused texts, the messages in their order and the
    // number of persons afterwards. The rows that fail or are refused must leave 2. The one
    // successful restore stands last, because it replaces the database.
    const struct Fall {
        const char* datei;
        std::vector<int> ablehnen;  // text numbers answered Cancel / No
        std::vector<int> texte;     // texts shown, in order
        int personenDanach;
        bool ordnerstatt = false;  // a folder of the database's name blocks the move
    } faelle[] = {
        {"", {}, {}, 2},
        {"Beispiel.KD", {}, {31000}, 2},
        {"ohne.zip", {}, {8701}, 2},
        {"Sicherung-1.zip", {4080}, {4080, 31002}, 2},
        {"Sicherung-1.zip", {1021}, {4080, 1021, 31002}, 2},
        {"Neu-0.ZIP", {}, {4080, 1021, 31003}, 2, true},
        {"Sicherung-1.zip", {}, {4080, 1021, 4079}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        // A folder with the name of the target file makes the move fail after both confirmations.
        // The old database has to be open again afterwards.
        if (f.ordnerstatt)
            QDir().mkpath(dir.filePath(QStringLiteral("Neu.KD")));
        // A record window is open before each restore, so that its closing is seen in each case,
        // also when the dialog is cancelled.
        Fenster_aufrufen(QStringLiteral("Orteform"));
        ASSERT_FALSE(c.fenster().isEmpty());
        skript->fragen.clear();
        skript->dateien = {*f.datei ? backup + QString::fromLatin1(f.datei) : QString()};
        // The function gets its own copy of the list and so does not depend on the row.
        const std::vector<int> ablehnen = f.ablehnen;
        skript->antwort = [ablehnen](const Ui::Frage& q) {
            for (int n : ablehnen)
                if (q.text == T(n))
                    return q.knoepfe == Ui::JaNein ? int(Ui::ErgNein) : int(Ui::ErgAbbrechen);
            return 0;
        };
        c.menueleiste()->klicken(QStringLiteral("D_Dat_S"));
        skript->antwort = {};
        ASSERT_FALSE(skript->fragen.empty());
        EXPECT_EQ(skript->fragen.front().art, Ui::Frage::Art::Datei);
        // The dialog begins in the backup folder and offers archives alone.
        EXPECT_EQ(skript->fragen.front().beschriftungen,
                  (QStringList{QStringLiteral("Backupfiles (*.zip)|*.zip"), backup + QStringLiteral("*.zip")}));
        std::vector<int> gezeigt;
        // The first question is the file dialog, checked above, so the count begins at 1. The
        // order of the numbers is compared, which shows that the confirmations come before the
        // result.
        for (size_t i = 1; i < skript->fragen.size(); ++i) {
            const Ui::Frage& q = skript->fragen[i];
            for (int n : {31000, 31002, 31003, 8701, 4080, 1021, 4079})
                if (q.text.startsWith(T(n))) {
                    gezeigt.push_back(n);
                    EXPECT_EQ(q.titel, Programm::zustand().titel);
                }
        }
        EXPECT_EQ(gezeigt, f.texte);
        EXPECT_TRUE(c.fenster().isEmpty());  // the record windows were saved and closed
        ASSERT_TRUE(DM::offen().offen());
        EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        EXPECT_EQ(personen(), f.personenDanach);
        // The folder used for unpacking must be gone whatever the outcome was.
        EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("restore")));
        // A move onto an existing folder must not end inside it.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Neu.KD/Neu.KD"))));
        // the texts stay readable and the main window names the database
        EXPECT_NE(T(4079), QStringLiteral("???"));
        EXPECT_TRUE(c.windowTitle().contains(QStringLiteral("BEISPIEL.KD")));
        EXPECT_EQ(c.menueleiste()->item(QStringLiteral("D_DB_0"))->text(), QStringLiteral("1 Beispiel.KD"));
        if (f.ordnerstatt)
            QDir(dir.filePath(QStringLiteral("Neu.KD"))).removeRecursively();
    }
    EXPECT_EQ(lies("KD-Files", "0"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("Beispiel.KD"))));
}

namespace {

// A data sheet that records the reworks' calls.
class Reworkblatt : public Datensatzfenster {
public:
    // The optional number is the record at which the sheet reports a break; without a value it
    // never does.
    explicit Reworkblatt(std::optional<qint64> abbruchBei)
        : Datensatzfenster(QStringLiteral("Datenblattform")), m_abbruch(abbruchBei)
    {
        // The frame belongs to the sheet and is hidden at first, so that the rework itself has to
        // show it.
        rahmen = new QWidget(this);
        rahmen->resize(50, 20);
        rahmen->hide();
    }
    // The main window asks for these bits before it calls a member, so each member that the tests
    // want to see called needs its bit here.
    unsigned faehigkeiten() const override { return F_Laden | F_Speichern | F_Ueberarbeiten | F_Stildialog; }
    QWidget* Updaterahmen() const override { return rahmen; }
    void Datensatz_laden(qint64 satz) override
    {
        if (satz == 0)
            return;  // the opener's load of no record
        // Logs the setting as it is during the call. The expected lists can then show that the
        // flag is 1 while the records are reworked and 0 for the last load.
        aufrufe << QStringLiteral("laden %1 %2").arg(satz).arg(flagge());
        m_satz = satz;
    }
    void namen_ueberarbeiten_alle_komplett() override { aufrufe << QStringLiteral("namen %1").arg(m_satz); }
    void Datensatz_speichern(bool ohneFrage) override { aufrufe << QStringLiteral("speichern %1 %2").arg(m_satz).arg(ohneFrage); }
    // Reports the break from the given record on with -1, and 0 otherwise. The comparison with the
    // loaded record makes the moment of the break exact.
    int abbruch_ja() const override { return m_abbruch && m_satz >= *m_abbruch ? -1 : 0; }
    void listennamenueberarbeiten() override
    {
        // isVisibleTo asks whether the frame would be seen if the sheet were shown. It works even
        // if the sheet itself is not visible at that moment.
        aufrufe << QStringLiteral("listennamen %1 %2").arg(flagge()).arg(rahmen->isVisibleTo(this));
    }
    void Personen_leeren() override { aufrufe << QStringLiteral("leeren"); }
    void Datenquelle_auffrischen() override { aufrufe << QStringLiteral("auffrischen"); }
    void Stildialog_zeigen(const QString& d) override { aufrufe << d; }
    static QString flagge()
    {
        // A missing key gives a hyphen, so it can be told from a flag that was set to 0.
        return INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                              QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("-"));
    }
    QStringList aufrufe;
    QWidget* rahmen;

private:
    std::optional<qint64> m_abbruch;
    qint64 m_satz = 0;
};

}  // namespace

// The reworks run over the records through the open sheet. A recording sheet takes its place, and
// the order of the calls is compared as a whole. The last part clears out unused name definitions,
// where the table itself is checked.
TEST_F(Hauptfenster, UeberarbeitungenUeberDasDatenblatt)
{
    Container& c = starten();
    for (qint64 n : {1, 2, 5})  // 3 and 4 deleted
        kd().execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen) VALUES (?1, 'P', 'Q')"), {db::Value(n)});
    // Each record is loaded, reworked and saved without a question; at the end the first record is
    // shown again with the flag off. With a break at 2, record 2 is still saved, and record 5 is
    // not begun.
    const struct Fall {
        std::optional<qint64> abbruch;
        QStringList aufrufe;
    } faelle[] = {
        {std::nullopt,
         {"leeren", "laden 1 1", "namen 1", "speichern 1 1", "laden 2 1", "namen 2", "speichern 2 1", "laden 5 1", "namen 5",
          "speichern 5 1", "laden 1 0"}},
        {2, {"leeren", "laden 1 1", "namen 1", "speichern 1 1", "laden 2 1", "namen 2", "speichern 2 1", "laden 1 0"}},
    };
    Reworkblatt* blatt = nullptr;
    std::optional<qint64> abbruch;
    // The factory refers to local variables of this test. It must be replaced before they are
    // gone, which the registration of the normal windows further down does.
    Fenster_registrieren(QStringLiteral("Datenblattform"),
                         [&](const QString&) -> Datensatzfenster* { return blatt = new Reworkblatt(abbruch); });
    for (const Fall& f : faelle) {
        abbruch = f.abbruch;
        skript->fragen.clear();
        c.menueleiste()->klicken(QStringLiteral("E_Ue_Datenblaetter"));
        ASSERT_NE(blatt, nullptr);
        EXPECT_EQ(blatt->aufrufe, f.aufrufe);
        EXPECT_TRUE(skript->gefragt(T(406)));
        // The flag has to be back at 0 after a break too, or the next load of a record would start
        // a rework.
        EXPECT_EQ(Reworkblatt::flagge(), QStringLiteral("0"));
    }
    // the list names: the flag set and the progress frame shown meanwhile, the list refreshed
    blatt = nullptr;
    c.menueleiste()->klicken(QStringLiteral("E_Ue_Liste_Datenblaetter"));
    ASSERT_NE(blatt, nullptr);
    EXPECT_EQ(blatt->aufrufe, (QStringList{"listennamen 1 1", "auffrischen"}));
    // The frame was visible during the rework, as the logged call shows, and is hidden again when
    // it ends.
    EXPECT_FALSE(blatt->rahmen->isVisible());
    EXPECT_EQ(Reworkblatt::flagge(), QStringLiteral("0"));
    // the style dialogs of the sheet's small tree
    blatt->aufrufe.clear();
    c.menueleiste()->klicken(QStringLiteral("R_Menu_Datenblatt_Linie_Ansicht"));
    c.menueleiste()->klicken(QStringLiteral("R_Menu_Datenblatt_Tafel_Ansicht"));
    // Each menu entry passes the name of its dialog to the sheet, which decides how to show it.
    EXPECT_EQ(blatt->aufrufe, (QStringList{"FC_Linienform", "FC_Tafelform"}));
    Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());

    // unused name definitions: 2 only the parent of 3, 4 unused; 1 and 3 linked to a person
    const struct {
        int counter, obername;
    } namen[] = {{1, 0}, {2, 0}, {3, 2}, {4, 0}};
    // Name 2 counts as unused although 3 refers to it as its parent. It is deleted with 4, and the
    // reference in 3 must be set to 0, or it would point to a missing row.
    for (const auto& n : namen)
        kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Obername) VALUES (?1, ?2, ?3)"),
                     {db::Value(n.counter), db::Value(QStringLiteral("N%1").arg(n.counter)), db::Value(n.obername)});
    kd().execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Stellung) VALUES (1, 1, 1), (2, 3, 1)"));
    skript->fragen.clear();
    c.menueleiste()->klicken(QStringLiteral("E_Ue_Namen_loeschen"));
    QStringList uebrig;
    // Number and parent are read together, so the list shows both which rows remain and that the
    // parent of 3 was cleared.
    auto ds = kd().openDynaset(QStringLiteral("SELECT Counter, Obername FROM Namen ORDER BY Counter"));
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        uebrig << QStringLiteral("%1/%2")
                      .arg(ds->field(QStringLiteral("Counter")).toInt())
                      .arg(ds->field(QStringLiteral("Obername")).toInt());
    EXPECT_EQ(uebrig, (QStringList{"1/0", "3/0"}));
    EXPECT_TRUE(skript->gefragt(T(407)));
    EXPECT_EQ(c.aktiverFenstername(), QStringLiteral("Namenform"));
}

namespace {

// An online window over the persons' list statement of the filter row.
class Onlineattrappe : public Datensatzfenster {
public:
    // Stands in for both online windows: the name decides which one the program takes it for, the
    // statement is the list it claims to show.
    Onlineattrappe(const QString& name, const Abfrage& liste) : Datensatzfenster(name), m_liste(liste) {}
    unsigned faehigkeiten() const override { return F_FilterReset | F_Onlinelisten; }
    QString Personenliste_abfrage(std::vector<db::Value>& werte) const override
    {
        // The statement and its bound values belong together. The command puts its own statement
        // around the condition and has to bind the same values again.
        werte = m_liste.werte;
        return m_liste.sql;
    }
    void Personenlisten_auffrischen() override { aufrufe << QStringLiteral("auffrischen"); }
    void Filter_Reset() override { aufrufe << QStringLiteral("reset"); }
    // Logs whether the hits are to be checked or cleared; the argument appears as 1 or 0.
    void Treffer_markieren(bool an) override { aufrufe << QStringLiteral("treffer %1").arg(an); }
    QStringList aufrufe;
    Abfrage m_liste;
};

}  // namespace

// The online commands mark the persons that the window's list shows, by taking over the condition
// of its statement. The names contain SQL words, so that a search for them goes through the same
// path as any other text.
TEST_F(Hauptfenster, OnlinemarkierungenMitDemFilterDerListe)
{
    Container& c = starten();
    // Ann and Bob carry the words of the statement in their names; Cid was never uploaded
    const struct {
        int n;
        const char* vn;
        int onlinedate;
    } personen[] = {{1, "Ann ORDER BY", 5}, {2, "Bob WHERE", 5}, {3, "Cid", 0}};
    // The parameter ?2 is used for the first name and for the list name, so three values fill four
    // columns.
    for (const auto& p : personen)
        kd().execute(
            QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, listname, Onlinedb, Onlineabfragedb, Onlinedate) "
                           "VALUES (?1, ?2, 'X', ?2, 0, 0, ?3)"),
            {db::Value(p.n), db::Value(QString::fromLatin1(p.vn)), db::Value(p.onlinedate)});
    // Builds the statement as the window would: the filter row's query, with a further condition
    // for persons not yet marked. The condition goes in front of the last ORDER BY, since behind
    // it the statement would not be valid.
    auto liste = [](const char* suche, const char* spalte) {
        Saetze::Personenfilter::Zeile f;
        f.muster = QString::fromLatin1(suche);
        Abfrage a = Personenfilter_abfrage(f);
        a.sql.insert(a.sql.lastIndexOf(QLatin1String(" ORDER BY")), QStringLiteral(" AND %1 = 0").arg(QLatin1String(spalte)));
        return a;
    };
    auto markiert = [&](const char* spalte) {
        QStringList n;
        auto ds = kd().openDynaset(
            QStringLiteral("SELECT Counter FROM Daten WHERE %1 <> 0 ORDER BY Counter").arg(QLatin1String(spalte)));
        // An empty result has no first row to move to, so it is passed over and gives an empty
        // string.
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                n << QString::number(ds->field(QStringLiteral("Counter")).toInt());
        return n.join(u',');
    };
    auto* hoch = new Onlineattrappe(QStringLiteral("DB_Internetform"), {});
    c.fensterAufnehmen(hoch);
    // The marks carry over from row to row. The search for ORDER BY marks 1, the one for WHERE
    // adds 2. Tag 2 then finds just Cid unmarked and leaves him so. A broken statement changes
    // nothing, and tag 1 clears the marks after resetting the filter.
    const struct Fall {
        const char* suche;
        const char* tag;
        bool defekt;  // the list statement names a missing column
        const char* markiert;
        QStringList aufrufe;
    } upload[] = {
        {"ORDER BY", "0", false, "1", {"auffrischen"}}, {"WHERE", "0", false, "1,2", {"auffrischen"}},
        {"", "2", false, "1,2", {"auffrischen"}},       {"", "0", true, "1,2", {"auffrischen"}},
        {"", "1", false, "", {"reset", "auffrischen"}},
    };
    for (const Fall& f : upload) {
        SCOPED_TRACE(std::string(f.suche) + " " + f.tag);
        hoch->m_liste = liste(f.suche, "Onlinedb");
        // The column is replaced by one that does not exist, so the database refuses the statement
        // when it runs. The marks must stay, and the message must appear in this row alone.
        if (f.defekt)
            hoch->m_liste.sql.replace(QStringLiteral("Onlinedb = 0"), QStringLiteral("Gibtsnicht = 0"));
        hoch->aufrufe.clear();
        skript->fragen.clear();
        // The menu entry carries the wanted action as its data, which the window sets before it
        // shows the menu.
        c.menueleiste()->item(QStringLiteral("R_Menu_Internetform_Daten"))->setData(QString::fromLatin1(f.tag));
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetform_Daten"));
        EXPECT_EQ(markiert("Onlinedb"), QString::fromLatin1(f.markiert));
        EXPECT_EQ(hoch->aufrufe, f.aufrufe);
        EXPECT_EQ(skript->gefragt(T(31004)), f.defekt);
    }

    // query marks: only uploaded persons of the list; Cid never uploaded asks to upload
    auto* abfrage = new Onlineattrappe(QStringLiteral("DB_Internetabfrageform"), liste("", "Onlineabfragedb"));
    c.fensterAufnehmen(abfrage);
    QAction* menue = c.menueleiste()->item(QStringLiteral("R_Menu_Internetabfrageform"));
    menue->setData(QStringLiteral("0D"));
    skript->fragen.clear();
    skript->antwort = [](const Ui::Frage& q) { return q.text == T(4072) ? int(Ui::ErgNein) : 0; };
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetabfrageform_Daten_Alle"));
    // Cid is in the list as well but was never uploaded, so he gets no mark; the question about
    // uploading is asked instead.
    EXPECT_EQ(markiert("Onlineabfragedb"), QStringLiteral("1,2"));
    EXPECT_TRUE(skript->gefragt(T(4072)));
    EXPECT_EQ(abfrage->aufrufe, QStringList{QStringLiteral("auffrischen")});
    // Yes opens the upload window instead of refreshing
    abfrage->aufrufe.clear();
    skript->antwort = {};
    // The window made by hand is unloaded, so a DB_Internetform found further down must have been
    // opened by the command.
    c.fensterEntladen(hoch);
    Fenster_registrieren(QStringLiteral("DB_Internetform"),
                         [](const QString& n) -> Datensatzfenster* { return new Onlineattrappe(n, {}); });
    // Opening the upload window may delete the query window. The QPointer becomes null in that
    // case, and the check on its calls is left out.
    QPointer<Onlineattrappe> vorher(abfrage);
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetabfrageform_Daten_Alle"));
    if (vorher) {
        EXPECT_TRUE(vorher->aufrufe.isEmpty());
    }
    EXPECT_NE(c.fenster(QStringLiteral("DB_Internetform")), nullptr);
    // the hit list: all hits checked or none, no statement
    c.fensterAufnehmen(abfrage = new Onlineattrappe(QStringLiteral("DB_Internetabfrageform"), liste("", "Onlineabfragedb")));
    menue->setData(QStringLiteral("1E"));
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetabfrageform_Daten_Alle"));
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetabfrageform_Daten_Keine"));
    // With this tag the command speaks to the hit list of the window and logs just these two
    // calls, without a refresh.
    EXPECT_EQ(abfrage->aufrufe, (QStringList{"treffer 1", "treffer 0"}));
    // The marks in the table are those from before, so the hit list was handled without a
    // statement.
    EXPECT_EQ(markiert("Onlineabfragedb"), QStringLiteral("1,2"));
    menue->setData(QStringLiteral("1D"));
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Internetabfrageform_Daten_Keine"));
    // With the letter D the same menu entry works on the persons again and removes the marks.
    EXPECT_EQ(markiert("Onlineabfragedb"), QString());
}

// Takes the part from WHERE up to ORDER BY out of a list statement, with one blank on each side so
// that it can be put behind another statement. Without a WHERE the result is empty, and without an
// ORDER BY the condition runs to the end.
TEST(Listenfilter, TheConditionOfTheProgramsOwnStatement)
{
    const struct {
        const char* sql;
        const char* filter;
    } faelle[] = {
        {"SELECT a FROM Daten WHERE (x LIKE ?1) AND b = 0 ORDER BY Listname", " WHERE (x LIKE ?1) AND b = 0 "},
        {"SELECT a FROM Daten WHERE b = 0", " WHERE b = 0 "},
        {"SELECT a FROM Daten ORDER BY Listname", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Sev_Menu::Listenfilter(QString::fromLatin1(f.sql)), QString::fromLatin1(f.filter)) << f.sql;
}

#include "test_mainwindow.moc"
