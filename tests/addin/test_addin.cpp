/*
 * Tests how add-in programs are listed by category, started, refused when outdated and shown in
 * their window. Every test gets a temporary program folder, a small language database and replaced
 * functions for starting programs, opening documents and ending the main program. A test lays out
 * files, calls the list or start functions or the window, and then reads what the replacements and
 * the message dummy recorded. Much of the state involved is global to the process, so SetUp()
 * fills it anew and TearDown() takes back the parts that would outlive the fixture.
 */
#include "main/core/container.h"
#include "main/start/addinform.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/registry.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/anwendung.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QThread>

using namespace ZIVIR1;

namespace {

// SetUp() calls this for each test, so the helper can be entered many times within one process.
void app()
{
    testhilfe::anwendung("test_addin");
}

// Common ground of the tests. GoogleTest builds a new object for each test, so files, recorded
// paths and counters start out empty every time.
class Addin : public ::testing::Test {
protected:
    // Removes the folder with its contents when the fixture is destroyed, so no test sees
    // another's files.
    QTemporaryDir dir;
    QString ordner;
    // Paths passed to the replaced starter, in order of the calls. Failed starts are recorded too,
    // because the path is added before the result is returned.
    QStringList gestartet;
    QStringList geoeffnet;
    // Takes the messages instead of a user. The tests read their number, text and title from
    // gestellt, which grows until a test clears it.
    testhilfe::Benutzerattrappe benutzer{testhilfe::Benutzerattrappe::Vorgabe::ImmerOK};
    // The result of the replaced starter. It is read at the moment of the call, so a test can turn
    // starts into failures after SetUp() has run.
    bool startErfolg = true;
    int beendet = 0;

    void SetUp() override
    {
        app();
        // A fatal failure here keeps the test body from running, but TearDown() is still called.
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path();
        Programm::zustand().programmordner = ordner;
        // The language is set before the database is opened further down; the two-language test
        // keeps the same order when it switches.
        Programm::zustand().sprache = QStringLiteral("Deutsch");
        Programm::zustand().programmende = false;
        sys::setProgramFolder(ordner);
        registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
        {
            auto d = testhilfe::Sprachdatenbank_anlegen(dir.filePath(QStringLiteral("language.mdb")));
            // Texts 8501 to 8504 pair a file name with a title. The tests expect "KINLIST.exe" to
            // give its title to a file named kinlist, so neither case nor the extension counts.
            // Text 8503 ends the list, which leaves the title in 8504 without effect.
            const std::vector<std::pair<int, QString>> texte = {
                {1092, QStringLiteral("Version: ")},
                {3203, QStringLiteral("ADD-IN wird gestartet")},
                {3322, QStringLiteral("Nicht gefunden: ")},
                {3323, QStringLiteral("Nicht gestartet: ")},
                {4135, QStringLiteral("Exchange")},
                {3318, QStringLiteral("Listen")},
                {8501, QStringLiteral("KINLIST.exe|Verwandtenliste")},
                {8502, QStringLiteral("linein.exe|GEDCOM Import")},
                {8503, QStringLiteral("***ENDE***|")},
                {8504, QStringLiteral("ohnetitel.exe|Hinter dem Ende")},
                {38701, QStringLiteral("Add-Ins veraltet. Dieses müssen mindestens Version 4.1 sein.")},
            };
            for (const auto& [n, t] : texte)
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(t)});
            // The writing connection is closed before the language module opens the same file.
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
        Addinumgebung u;
        u.programm_starten = [this](const QString& p) {
            gestartet << p;
            return startErfolg;
        };
        u.dokument_oeffnen = [this](const QString& p) {
            geoeffnet << p;
            return true;
        };
        // Ending the main program is only counted, so the test process lives on and can check that
        // it was asked for.
        u.hauptprogramm_beenden = [this] { ++beendet; };
        // Activation succeeds at the first attempt, so tests that start a program do not sit
        // through the retry period.
        u.programm_aktivieren = [] { return true; };
        setAddinumgebung(u);
    }

    void TearDown() override
    {
        // The replaced functions hold a pointer to this fixture and must be gone before it is
        // destroyed. An empty environment also brings back the standard functions, as the test of
        // the standard starter relies on.
        setAddinumgebung({});
        Sprachemodul::Sprachdatenbank_schliessen();
        registry::setStorePath(QString());
        Programm::zustand().programmende = false;
    }

    // A copy of the program the build laid out, which carries the suite's version in its file.
    QString gebaut(const QString& rel)
    {
        // EXPECT is used because ASSERT can only stand in functions returning void. If the built
        // file cannot be opened, the test is marked as failed but goes on with an empty copy.
        QFile f(QStringLiteral(KD_PROGRAM_DIR "/") + rel);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        return datei(rel, true, f.readAll());
    }
    // Creates a file below the temporary folder, with any parent folders it needs, and returns its
    // full path. The default content is a shell script that ends at once with success.
    QString datei(const QString& rel, bool ausfuehrbar, const QByteArray& inhalt = "#!/bin/sh\nexit 0\n")
    {
        const QString p = dir.filePath(rel);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // The owner's execute right is what makes a file without an extension count as a program
        // in these tests; "daten", created without it, is not listed.
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return p;
    }

    // Compares the file name exactly, including case, and gives null when there is no match. The
    // pointer leads into the list passed in, so it is valid only as long as that list exists and
    // is unchanged.
    static const Addineintrag* suchen(const Addinliste& l, const QString& name)
    {
        for (const Addineintrag& e : l.eintraege)
            if (e.datei == name)
                return &e;
        return nullptr;
    }
};

// Five files lie in the exchange folder, counting the description file, but only linein and
// altimport.exe may be listed.
TEST_F(Addin, ListsProgramsOfCategoryWithTitlesDescriptionAndVersionRule)
{
    gebaut(QStringLiteral("exchange/linein"));
    INI::ini_schreiben(dir.filePath(QStringLiteral("exchange/linein.ini")), QStringLiteral("Titel"),
                       QStringLiteral("Beschreibung"), QStringLiteral("Liest GEDCOM-Dateien"));
    datei(QStringLiteral("exchange/altimport.exe"), true);  // a foreign program: no version of ours
    datei(QStringLiteral("exchange/notiz.txt"), false);
    datei(QStringLiteral("exchange/daten"), false);  // not executable: no program
    datei(QStringLiteral("listen/kinlist"), true);
    datei(QStringLiteral("listen/ohnetitel"), true);

    const Addinliste ex = Addinliste_lesen(QStringLiteral("Exchange"), QString());
    // The folder comes back with a trailing separator, which is why the tests can append a file
    // name to it directly.
    EXPECT_EQ(ex.ordner, sys::withTrailingSeparator(dir.filePath(QStringLiteral("exchange"))));
    ASSERT_EQ(ex.eintraege.size(), 2u);
    const Addineintrag* linein = suchen(ex, QStringLiteral("linein"));
    const Addineintrag* alt = suchen(ex, QStringLiteral("altimport.exe"));
    ASSERT_TRUE(linein && alt);
    EXPECT_EQ(linein->titel, QStringLiteral("GEDCOM Import"));
    EXPECT_FALSE(linein->veraltet);
    // No text names this file, so its file name serves as the title.
    EXPECT_EQ(alt->titel, QStringLiteral("altimport.exe"));
    EXPECT_TRUE(alt->veraltet);

    const QString info = Addininfo(ex.ordner + QStringLiteral("linein"));
    // The description comes from the ini file written above. It is followed by a line break, text
    // 1092 and the version, which the copied program shares with the running build.
    EXPECT_EQ(info, QStringLiteral("Liest GEDCOM-Dateien\nVersion: ") + sys::buildVersion());
    // Without a version of its own the file date stands in its place.
    EXPECT_FALSE(Addininfo(ex.ordner + QStringLiteral("altimport.exe")).contains(QStringLiteral("0.0.0.0")));

    const Addinliste li = Addinliste_lesen(QStringLiteral("Listen"), QString());
    ASSERT_EQ(li.eintraege.size(), 2u);
    EXPECT_EQ(suchen(li, QStringLiteral("kinlist"))->titel, QStringLiteral("Verwandtenliste"));
    // Its title stands behind the end mark.
    EXPECT_EQ(suchen(li, QStringLiteral("ohnetitel"))->titel, QStringLiteral("ohnetitel"));
    EXPECT_FALSE(suchen(li, QStringLiteral("kinlist"))->veraltet);  // the version rule is for exchange only

    // A category with neither texts nor a folder gives an empty list rather than an error.
    EXPECT_TRUE(Addinliste_lesen(QStringLiteral("Unbekannt"), QString()).eintraege.empty());
}

TEST_F(Addin, SearchTextMatchesTheWholePath)
{
    datei(QStringLiteral("listen/kinlist"), true);
    datei(QStringLiteral("listen/ohnetitel"), true);
    // "KINL" finds kinlist, so case is ignored. "listen" finds both files although only their
    // folder carries that word, and an empty search or "*" lets everything through.
    const struct {
        const char* suche;
        size_t anzahl;
    } faelle[] = {{"", 2}, {"*", 2}, {"KINL", 1}, {"listen", 2}, {"gibtsnicht", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(Addinliste_lesen(QStringLiteral("Listen"), QString::fromLatin1(f.suche)).eintraege.size(), f.anzahl) << f.suche;
}

// The files are created in the reverse of the expected order. Sorting by name would also put
// glossar first, but Handbuch.pdf before hilfe.chm, so the result shows that the kind of file
// decides.
TEST_F(Addin, LibraryListsProgramsThenHelpFiles)
{
    datei(QStringLiteral("bibliothek/Handbuch.pdf"), false);
    datei(QStringLiteral("bibliothek/hilfe.chm"), false);
    datei(QStringLiteral("bibliothek/glossar"), true);
    const Addinliste l = Addinliste_lesen(QStringLiteral("Bibliothek"), QString());
    ASSERT_EQ(l.eintraege.size(), 3u);
    EXPECT_EQ(l.eintraege[0].datei, QStringLiteral("glossar"));
    EXPECT_EQ(l.eintraege[1].datei, QStringLiteral("hilfe.chm"));
    EXPECT_EQ(l.eintraege[2].datei, QStringLiteral("Handbuch.pdf"));
    // The entry keeps the pattern under which it was found, and the picture name is worked out
    // from the path and that pattern.
    EXPECT_EQ(Addinbildname(l.ordner + l.eintraege[2].datei, l.eintraege[2].muster), QStringLiteral("pdf.ico"));

    // A help file takes the route through dokument_oeffnen; the program starter must stay unused.
    Addin_starten(l.ordner, l.eintraege[2], Programm::zustand(), Container::instanz());
    EXPECT_TRUE(gestartet.isEmpty());
    EXPECT_EQ(geoeffnet, QStringList{l.ordner + QStringLiteral("Handbuch.pdf")});
}

TEST_F(Addin, WindowStartsOnDoubleClickAndRefusesOutdatedExchangeProgram)
{
    gebaut(QStringLiteral("exchange/linein"));
    datei(QStringLiteral("exchange/altimport.exe"), true);
    Addinform f(Programm::zustand(), Container::instanz());
    // The category travels in the "Tag" property and has to be set before Form_Activate(), which
    // fills the list from it.
    f.setProperty("Tag", QStringLiteral("Exchange"));
    f.Form_Activate();
    ASSERT_EQ(f.Listen()->count(), 2);
    // The window is never shown here, so isVisible() would be false for every child. isHidden()
    // looks at the widget's own state and still gives a useful answer.
    EXPECT_FALSE(f.Addinaufruf()->isHidden());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Exchange"));

    QListWidgetItem* alt = f.Listen()->findItems(QStringLiteral("altimport.exe"), Qt::MatchExactly).value(0);
    QListWidgetItem* neu = f.Listen()->findItems(QStringLiteral("GEDCOM Import"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(alt && neu);

    // Emitting the signal by hand runs the connected handler without mouse input. For the outdated
    // program that must give one message and no start.
    emit f.Listen()->itemDoubleClicked(alt);
    EXPECT_TRUE(gestartet.isEmpty());
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_TRUE(benutzer.gestellt[0].text.startsWith(QStringLiteral("Add-Ins veraltet.")));
    EXPECT_EQ(benutzer.gestellt[0].titel, QStringLiteral("Kindrel 4.1 "));

    emit f.Listen()->itemDoubleClicked(neu);
    EXPECT_EQ(gestartet, QStringList{dir.filePath(QStringLiteral("exchange/linein"))});
    // Starting an ordinary add-in leaves the main program running, in contrast to the update
    // program tested further down.
    EXPECT_EQ(beendet, 0);
    EXPECT_FALSE(Programm::zustand().programmende);

    // Selecting an entry, without starting it, is enough to fill the information label.
    f.Listen()->setCurrentItem(neu);
    EXPECT_TRUE(f.Listeninfo()->text().contains(QStringLiteral("Version: ")));
}

// The refusal of an outdated exchange program carries the program's own title.
TEST_F(Addin, OutdatedProgramRefusalCarriesTheProgramsTitle)
{
    // A separate state object with its own title shows that the message uses the state passed in
    // and not the global one.
    Programm::Zustand zustand;
    zustand.titel = QStringLiteral("Ahnenforschung ");
    Addineintrag alt;
    alt.datei = QStringLiteral("altimport.exe");
    alt.veraltet = true;
    EXPECT_FALSE(Addin_starten(dir.filePath(QStringLiteral("exchange/")), alt, zustand, nullptr));
    EXPECT_TRUE(gestartet.isEmpty());
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_EQ(benutzer.gestellt[0].titel, QStringLiteral("Ahnenforschung "));
}

// The refusal is worded in the program's language, from the shipped texts.
TEST_F(Addin, OutdatedProgramRefusalIsInTheProgramsLanguage)
{
    // This local name hides the fixture's datei() for the rest of the test body.
    const QString datei = dir.filePath(QStringLiteral("zweisprachig.mdb"));
    {
        auto d = testhilfe::Sprachdatenbank_anlegen(datei, {"Deutsch", "English"});
        QFile tsv(QStringLiteral(KD_SOURCE_DIR "/data/lang/language.tsv"));
        ASSERT_TRUE(tsv.open(QIODevice::ReadOnly));
        // Of the shipped table only the row for text 38701 is copied, with its second and third
        // fields going into the two language columns. Lines with fewer than three fields are
        // skipped, so the index accesses stay within range.
        for (const QByteArray& zeile : tsv.readAll().split('\n'))
            if (const QList<QByteArray> teile = zeile.split('\t'); teile.size() >= 3 && teile[0] == "38701")
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (38701, ?1, ?2)"),
                           {db::Value(QString::fromUtf8(teile[1])), db::Value(QString::fromUtf8(teile[2]))});
        d->close();
    }
    const std::pair<const char*, const char*> faelle[] = {
        {"Deutsch", "Add-Ins veraltet. Dieses m\u00FCssen mindestens Version 4.1 sein, sonst kann das Nutzen zu "
                    "Datenbankfehlern f\u00FChren."},
        {"English", "Add-ins out of date. They must be at least version 4.1; using older ones can lead to database errors."},
    };
    // The file itself is never created. The refusal hangs on the veraltet flag alone and comes
    // before any message about a missing file.
    Addineintrag alt;
    alt.datei = QStringLiteral("altimport.exe");
    alt.veraltet = true;
    for (const auto& [sprache, text] : faelle) {
        SCOPED_TRACE(sprache);
        Programm::zustand().sprache = QString::fromLatin1(sprache);
        Sprachemodul::Sprachdatenbank_oeffnen(datei);
        // Cleared for each language; otherwise the second round would count the first round's
        // message as well.
        benutzer.gestellt.clear();
        EXPECT_FALSE(Addin_starten(dir.filePath(QStringLiteral("exchange/")), alt, Programm::zustand(), nullptr));
        ASSERT_EQ(benutzer.gestellt.size(), 1u);
        EXPECT_EQ(benutzer.gestellt[0].text, QString::fromUtf8(text));
    }
    // TearDown() does not put the language back, so the test does it itself.
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    EXPECT_TRUE(gestartet.isEmpty());
}

TEST_F(Addin, UpdateManagerEndsTheMainProgramAndFailuresAreReported)
{
    datei(QStringLiteral("internet/update"), true);
    const Addinliste l = Addinliste_lesen(QStringLiteral("Internet"), QString());
    ASSERT_EQ(l.eintraege.size(), 1u);
    // A successful start of the update program has two effects: the end flag is set and the main
    // program is asked once to close.
    EXPECT_TRUE(Addin_starten(l.ordner, l.eintraege[0], Programm::zustand(), Container::instanz()));
    EXPECT_EQ(gestartet.size(), 1);
    EXPECT_TRUE(Programm::zustand().programmende);
    EXPECT_EQ(beendet, 1);

    // A program that cannot be started: a message, the program goes on.
    Programm::zustand().programmende = false;
    startErfolg = false;
    Addin_starten(l.ordner, l.eintraege[0], Programm::zustand(), Container::instanz());
    EXPECT_FALSE(Programm::zustand().programmende);
    // Still 1 from the successful start above; the failed one must not add to it.
    EXPECT_EQ(beendet, 1);
    // The count covers both starts, so it also shows that the successful one raised no message.
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_TRUE(benutzer.gestellt[0].text.startsWith(QStringLiteral("Nicht gestartet: ")));

    // A missing file: text 3322 with the path; a folder path shows nothing.
    Datei_ausfuehren(dir.filePath(QStringLiteral("internet/fehlt")), Programm::zustand(), Container::instanz());
    ASSERT_EQ(benutzer.gestellt.size(), 2u);
    EXPECT_TRUE(benutzer.gestellt[1].text.startsWith(QStringLiteral("Nicht gefunden: ")));
    // This path ends in a separator and names no file. The count staying at 2 shows that it is
    // passed over silently.
    Datei_ausfuehren(l.ordner, Programm::zustand(), Container::instanz());
    EXPECT_EQ(benutzer.gestellt.size(), 2u);
}

// The standard starter really starts a program without arguments.
TEST_F(Addin, StandardStarterRunsTheProgram)
{
    setAddinumgebung({});
    const QString spur = dir.filePath(QStringLiteral("spur.txt"));
    // The script writes the number of its arguments to the trace file, so "0" proves both that it
    // ran and that it was given none.
    datei(QStringLiteral("listen/schreiber"), true, QByteArray("#!/bin/sh\necho \"$#\" > '") + spur.toUtf8() + "'\n");
    Datei_ausfuehren(dir.filePath(QStringLiteral("listen/schreiber")), Programm::zustand(), Container::instanz());
    // The start does not wait for the program to finish, so the test looks for the trace file up
    // to 100 times at 20 ms intervals, about two seconds in all.
    for (int i = 0; i < 100 && !QFileInfo::exists(spur); ++i)
        QThread::msleep(20);
    QFile f(spur);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray("0"));
}

// The start window shows text 3203 as its progress text, without the progress bar, while a
// program starts and is closed afterwards, also when the program cannot be started (then a message
// names the path).
TEST_F(Addin, StartWindowWhileAProgramStarts)
{
    const QString pfad = datei(QStringLiteral("listen/kinlist"), true);
    QStringList gesehen;
    // Starts as true so that a start window that never appears fails the check below instead of
    // passing by default.
    bool balken = true;
    // Takes over the current environment and exchanges only the starter; the other replacements
    // from SetUp() stay in force.
    Addinumgebung u = addinumgebung();
    u.programm_starten = [&](const QString& p) {
        gestartet << p;
        // The window has to be looked for inside the starter, since it is open only during the
        // start. It is found by its object name among the visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Startform") && w->isVisible()) {
                gesehen << testhilfe::kind<QLabel>(w, "Fortschrittinfo")->text();
                balken = testhilfe::kind<QProgressBar>(w, "fertig")->isVisible();
            }
        return startErfolg;
    };
    setAddinumgebung(u);
    auto startfenster_offen = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Startform") && w->isVisible())
                return true;
        return false;
    };
    for (const bool erfolg : {true, false}) {
        // Everything recorded is reset for each round, so the failing start cannot pass on values
        // left by the successful one.
        gesehen.clear();
        balken = true;
        benutzer.gestellt.clear();
        startErfolg = erfolg;
        Datei_ausfuehren(pfad, Programm::zustand(), Container::instanz());
        EXPECT_EQ(gesehen, QStringList{QStringLiteral("ADD-IN wird gestartet")}) << erfolg;
        EXPECT_FALSE(balken) << erfolg;
        EXPECT_FALSE(startfenster_offen()) << erfolg;
        if (erfolg) {
            EXPECT_TRUE(benutzer.gestellt.empty());
        } else {
            ASSERT_EQ(benutzer.gestellt.size(), 1u);
            EXPECT_EQ(benutzer.gestellt[0].text, QStringLiteral("Nicht gestartet: ") + pfad);
        }
    }
}

TEST_F(Addin, ActivationIsRetriedForABoundedTime)
{
    const QString pfad = datei(QStringLiteral("listen/kinlist"), true);
    // The cases are success at the first attempt, success at the third, and no success at all. The
    // last must use up the whole period, with 2000 ms of leeway for slow machines.
    const struct {
        int gelingt_beim;  // 0: never
        int mindestens_ms, hoechstens_ms;
    } faelle[] = {{1, 0, 1000}, {3, 0, 1000}, {0, Addin_aktivierungsfrist_ms, Addin_aktivierungsfrist_ms + 2000}};
    for (const auto& f : faelle) {
        int versuche = 0;
        Addinumgebung u = addinumgebung();
        // The counter is raised before the comparison and so starts at 1. It can never equal 0,
        // which makes that case fail every time.
        u.programm_aktivieren = [&] { return ++versuche == f.gelingt_beim; };
        setAddinumgebung(u);
        QElapsedTimer uhr;
        uhr.start();
        Datei_ausfuehren(pfad, Programm::zustand(), Container::instanz());
        const qint64 dauer = uhr.elapsed();
        // An exact count shows that the attempts stop with the first success. Without success only
        // more than one attempt is required, since the number depends on timing.
        if (f.gelingt_beim)
            EXPECT_EQ(versuche, f.gelingt_beim);
        else
            EXPECT_GT(versuche, 1);
        EXPECT_GE(dauer, f.mindestens_ms) << f.gelingt_beim;
        EXPECT_LT(dauer, f.hoechstens_ms) << f.gelingt_beim;
    }
}

TEST_F(Addin, IconsPerFileKindFromTheShippedPictures)
{
    // The same pattern "*.exe" gives filme.ico in the Film folder and disk.ico elsewhere, so the
    // folder counts as well as the pattern. None of these files has been created yet; the name is
    // derived from the strings alone.
    const struct {
        const char* pfad;
        const char* muster;
        const char* bild;
    } faelle[] = {
        {"bibliothek/a.hlp", "*.hlp", "hlp.ico"},    {"bibliothek/a.chm", "*.chm", "chm.ico"},
        {"bibliothek/a.pdf", "*.pdf", "pdf.ico"},    {"Film/a.avi", "*.avi", "filme.ico"},
        {"Film/abspielen", "*.exe", "filme.ico"},    {"listen/kinlist", "*.exe", "disk.ico"},
        {"bibliothek/glossar", "*.exe", "disk.ico"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Addinbildname(dir.filePath(QString::fromLatin1(f.pfad)), QString::fromLatin1(f.muster)),
                  QString::fromLatin1(f.bild))
            << f.pfad;

    datei(QStringLiteral("listen/kinlist"), true);
    // The round without the picture must come first, because the copied file stays in place. Each
    // round builds a new window, so no icon is carried over.
    for (const bool geliefert : {false, true}) {
        if (geliefert) {
            QDir().mkpath(dir.filePath(QStringLiteral("bmp/prog")));
            ASSERT_TRUE(QFile::copy(QStringLiteral(KD_SOURCE_DIR "/data/program/bmp/prog/disk.ico"),
                                    dir.filePath(QStringLiteral("bmp/prog/disk.ico"))));
        }
        Addinform w(Programm::zustand(), Container::instanz());
        w.setProperty("Tag", QStringLiteral("Listen"));
        w.Form_Activate();
        ASSERT_EQ(w.Listen()->count(), 1);
        EXPECT_EQ(w.Listen()->item(0)->icon().isNull(), !geliefert) << geliefert;
    }
}

// The satellites the build lays out carry a description file and the version of the suite.
TEST_F(Addin, BuiltSatellitesCarryDescriptionAndVersion)
{
    const QString programm = QStringLiteral(KD_PROGRAM_DIR);
    // Both the state and the path module are pointed at the build's program folder in place of the
    // temporary one. The next SetUp() sets them again.
    Programm::zustand().programmordner = programm;
    sys::setProgramFolder(programm);
    for (const char* s : {"listen/kinlist", "exchange/linein", "exchange/lineout"}) {
        const QString pfad = programm + u'/' + QString::fromLatin1(s);
        ASSERT_TRUE(QFileInfo::exists(pfad)) << s;
        EXPECT_FALSE(Addinbeschreibung(pfad).trimmed().isEmpty()) << s;
        EXPECT_TRUE(Addinversion(pfad).startsWith(QLatin1String("4.1"))) << s;
        EXPECT_FALSE(Addin_veraltet(pfad)) << s;
    }
    // Beyond the programs named above, this checks every entry the build placed in the exchange
    // folder.
    const Addinliste ex = Addinliste_lesen(QStringLiteral("Exchange"), QString());
    for (const Addineintrag& e : ex.eintraege)
        EXPECT_FALSE(e.veraltet) << e.datei.toStdString();
}

}  // namespace

// The caption follows the category as soon as it is set; the first show builds the list.
TEST_F(Addin, FirstShowAfterTheCategoryListsTheEntries)
{
    datei(QStringLiteral("listen/kinlist"), true);
    Addinform f(Programm::zustand(), Container::instanz());
    f.setProperty("Tag", QStringLiteral("Listen"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listen"));
    // Form_Activate() is not called by hand here, so the entry can only come from showing the
    // window.
    f.show();
    EXPECT_EQ(f.Listen()->count(), 1);
    EXPECT_FALSE(f.Addinaufruf()->isHidden());
}
