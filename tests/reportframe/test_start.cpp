// Start-up of a satellite from its own folder.
#include "fixture.h"

#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

namespace {

class Zaehlgastgeber : public Modul::IReportHost {
public:
    int drucken = 0, inits = 0, laden = 0, speichern = 0;
    QStringList panel;
    void auswahldrucken() override { ++drucken; }
    void init() override { ++inits; }
    void initladen() override { ++laden; }
    void initspeichern() override { ++speichern; }
    void panelaufruf(const QString& b) override { panel << b; }
    // Without a window Main still returns 0; the test that needs a real one overrides this.
    QWidget* fenster() override { return nullptr; }
};

}  // namespace

TEST_F(Programmordner, StartOpensTheDatabaseNamedInTheSettings)
{
    Zaehlgastgeber host;
    Modul::Start s;
    bool gebaut = false;
    // Main calls this itself, which makes it the place to observe what is already set up when the
    // window is built.
    s.hauptfenster = [&]() -> Modul::IReportHost* {
        // The main window is built with the database already open.
        gebaut = Datenbankmodul::offen().offen();
        return &host;
    };
    // The path names a program inside the test folder; the folder part becomes programmordner,
    // from which the settings are found.
    ASSERT_EQ(Modul::Main(pfad(QStringLiteral("listen")), s), 0);
    EXPECT_TRUE(gebaut);
    const Modul::Kontext& k = Modul::kontext();
    EXPECT_EQ(k.programmordner, ordner());
    EXPECT_EQ(k.titel, QStringLiteral("Testprogramm"));
    EXPECT_EQ(k.sprache, QStringLiteral("Deutsch"));
    EXPECT_EQ(k.kurzhilfe, 1);
    EXPECT_EQ(k.installationsId, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(k.datenbankdatei, QStringLiteral("Familie.KD"));
    EXPECT_EQ(k.hauptfenster, &host);
    // A satellite start must not mark the process as the main program.
    EXPECT_FALSE(Programm::zustand().hauptprogramm);
    EXPECT_TRUE(meldungen().empty()) << meldungen().front().first.toStdString();
    // The installation identifier went into the blank Version field.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text().trimmed(), k.installationsId);
}

// The satellites' buttons and dialogs of Qt itself speak the language of the settings.
TEST_F(Programmordner, StartLoadsQtsTranslationOfTheLanguage)
{
    sicherstellenApp();
    // German comes twice so that the step back from English is tested too: a translation left from
    // the turn before would show up as the wrong text.
    const std::pair<const char*, const char*> faelle[] = {{"Deutsch", "&Ja"}, {"English", "&Yes"}, {"Deutsch", "&Ja"}};
    for (const auto& [sprache, ja] : faelle) {
        Zaehlgastgeber host;
        Modul::Start s;
        s.hauptfenster = [&]() -> Modul::IReportHost* { return &host; };
        ini(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QString::fromLatin1(sprache));
        ASSERT_EQ(Modul::Main(pfad(QStringLiteral("listen")), s), 0) << sprache;
        // Context and source text are those Qt uses for its standard buttons. translate() returns
        // the source text when it finds no translation, so "&Yes" is also the result with none
        // loaded.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(ja)) << sprache;
        // The opening is shared by the whole process; closed here, it has to be opened anew by the
        // next turn's Main.
        Datenbankmodul::offen().schliessen();
    }
}

TEST_F(Programmordner, StartWithoutUsableDatabaseEndsWithAMessage)
{
    // One way to spoil an intact folder, with the value Main must return and a part of its
    // message: 1 when no database is found, 2 when the text database is missing, 3 when the file
    // is there but is no family database.
    struct Fall {
        const char* name;
        std::function<void(Programmordner&)> vorbereiten;
        int ergebnis;
        QString meldung;
    };
    const std::vector<Fall> faelle = {
        {"file gone", [](Programmordner& p) { QFile::remove(p.pfad(QStringLiteral("daten/Familie.KD"))); }, 1,
         QStringLiteral("Keine Datenbank")},
        {"file in another folder than [Verzeichnisse] KD",
         [](Programmordner& p) { p.ini(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), p.ordner()); }, 1,
         QStringLiteral("Keine Datenbank")},
        {"no key", [](Programmordner& p) { p.ini(QStringLiteral("KD-Files"), QStringLiteral("0"), QStringLiteral("")); }, 1,
         QStringLiteral("Keine Datenbank")},
        {"no family database",
         [](Programmordner& p) {
             // The file exists, so the search for it succeeds and only the opening fails; that is
             // what separates result 3 from result 1.
             QFile f(p.pfad(QStringLiteral("daten/Kaputt.KD")));
             f.open(QIODevice::WriteOnly);
             f.write("this is no database at all, just text");
             f.close();
             p.ini(QStringLiteral("KD-Files"), QStringLiteral("0"), p.pfad(QStringLiteral("daten/Kaputt.KD")));
         },
         3, QStringLiteral("Keine Familiendatenbank:\n") + QDir::toNativeSeparators(pfad(QStringLiteral("daten/Kaputt.KD")))},
        {"no text database", [](Programmordner& p) { QFile::remove(p.pfad(QStringLiteral("ADD-IN-LANGUAGE.MDB"))); }, 2,
         QStringLiteral("ADD-IN-LANGUAGE.MDB")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The framework calls SetUp once per test, but each case damages the folder. The set-up
        // already made is therefore taken down first and a new one built; the last one is left for
        // the framework's own TearDown.
        TearDown();
        // Emptied so that front() below is this case's message and not one from an earlier case.
        benutzer.gestellt.clear();
        SetUp();
        f.vorbereiten(*this);
        bool gebaut = false;
        Modul::Start s;
        s.hauptfenster = [&]() -> Modul::IReportHost* {
            // Only records that it was called: a failed start has to end before the main window is
            // built.
            gebaut = true;
            return nullptr;
        };
        EXPECT_EQ(Modul::Main(pfad(QStringLiteral("listen")), s), f.ergebnis);
        EXPECT_FALSE(gebaut);
        // No other database (such as the sample) is left open in its place.
        EXPECT_FALSE(Datenbankmodul::offen().offen());
        // Has to stop the test here, as front() on an empty list is undefined.
        ASSERT_FALSE(meldungen().empty());
        EXPECT_TRUE(meldungen().front().first.contains(f.meldung)) << meldungen().front().first.toStdString();
        EXPECT_EQ(meldungen().front().second, QStringLiteral("Testprogramm"));
    }
}

TEST_F(Programmordner, MessageTitleDefaultsToProgramm)
{
    // Leaves an empty "Name=" line, which is then cut from the raw bytes: the title must fall back
    // when the key is missing, not merely blank. Both line endings are handled, as only one of
    // them will match.
    ini(QStringLiteral("Programm"), QStringLiteral("Name"), QString());
    QFile f(pfad(QStringLiteral("programm.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray inhalt = f.readAll();
    f.close();
    inhalt.replace("Name=\r\n", "").replace("Name=\n", "");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    // Provokes a message, since its title is what is tested; the start then ends with 1, as in the
    // "file gone" case.
    QFile::remove(pfad(QStringLiteral("daten/Familie.KD")));
    EXPECT_EQ(starten(), 1);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].second, QStringLiteral("Programm"));
}

// A satellite started while other windows keep on top comes up in front of them with the keyboard:
// its window is shown active and in the stay-on-top order; one that does not keep on top by its
// own rule leaves that order when the user first leaves it, one that does keeps it.
TEST_F(Programmordner, StartedSatelliteComesToTheFront)
{
    // The widgets below are built before Main runs, and a QWidget needs an existing QApplication.
    sicherstellenApp();
    for (const bool eigenesObenHalten : {false, true}) {
        SCOPED_TRACE(eigenesObenHalten);
        QWidget frueher;
        frueher.setWindowFlag(Qt::WindowStaysOnTopHint);
        frueher.show();
        frueher.activateWindow();
        // The window system activates windows with a delay; without the wait Main could start
        // before the other window really has the keyboard.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frueher));
        struct Fensterhost : Zaehlgastgeber {
            QWidget w;
            QWidget* fenster() override { return &w; }
        } host;
        // The window's own rule, set before the start. Main turns the hint on in either case, so
        // it has to remember which windows had it already.
        host.w.setWindowFlag(Qt::WindowStaysOnTopHint, eigenesObenHalten);
        Modul::Start s;
        s.hauptfenster = [&]() -> Modul::IReportHost* { return &host; };
        ASSERT_EQ(Modul::Main(pfad(QStringLiteral("listen")), s), 0);
        ASSERT_TRUE(host.w.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host.w));
        EXPECT_TRUE(host.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Stands for the user leaving the satellite for the first time. With false the hint must
        // now be gone, with true it stays.
        frueher.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frueher));
        EXPECT_EQ(host.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), eigenesObenHalten);
        // Changing the flags of a shown QWidget hides it, so dropping the hint must not leave the
        // window hidden.
        EXPECT_TRUE(host.w.isVisible());
        Datenbankmodul::offen().schliessen();
    }
}
