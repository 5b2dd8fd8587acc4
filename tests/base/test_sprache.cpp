/*
 * Checks how interface texts are found by number in a language database and put onto windows. The
 * fixture writes a small database with a German and an English column, opens it through the
 * language module and names an active window. Lookups then depend on shared program state
 * (language, text build, short help), which the tests change and each setup resets before opening
 * the file. The window tests send a hand-built widget tree through the translator, with numbers in
 * Tag properties, tooltips and menu texts. The last tests stand apart from the fixture and cover
 * path cutting, the program folder and closing databases by file.
 */
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/uebersetzen.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/nummerntexte.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>

namespace {

class Texte : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object before the first one is built, so this comes ahead
        // of everything else.
        testhilfe::anwendung("test_sprache");
        ASSERT_TRUE(dir.isValid());
        Programm::Zustand& z = Programm::zustand();
        // The state is one object shared by all tests; assigning a fresh one removes the language,
        // build or short-help setting an earlier test left.
        z = Programm::Zustand{};
        // The log is read back from this folder by log(), so the program folder has to be the
        // temporary one.
        z.programmordner = dir.path();
        const QString pfad = dir.filePath(QStringLiteral("language.mdb"));
        {
            auto d = testhilfe::Sprachdatenbank_anlegen(pfad, {"Deutsch", "English"});
            // Most rows stand for a rule: "+++" in front for an untranslated text, blanks or
            // nothing for an empty one, a placeholder, a lone '#', and 0 and -5 as numbers that
            // are valid although not positive.
            const std::vector<std::pair<int, QString>> rows{
                {1, "Hallo"},  {2, "+++neu"}, {3, "   "},  {4, "Titel #PROGNAME#!"}, {5, "a # b"}, {0, "null"},
                {-5, "minus"}, {6, ""},       {7, "Tipp"}, {8, "&Datum && Ort"}};
            // The English text is the German one with "en " in front, so a result shows which
            // column was read.
            for (const auto& [n, t] : rows)
                d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch, English) VALUES (?, ?, ?)"),
                           {db::Value(n), db::Value(t), db::Value(QStringLiteral("en ") + t)});
            // Closed before the module opens the same file, so the rows are written and no second
            // connection is left on it.
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(pfad);
        // The window name is handed over as a function, so a test can swap it later; the name
        // starts the log line.
        Sprachemodul::setzeAktivesFenster([] { return QStringLiteral("Datenblattform"); });
    }
    // Runs before the member dir is destroyed, so the database is closed by the time the temporary
    // folder is removed.
    void TearDown() override { Sprachemodul::Datenbanken_schliessen(QString()); }

    QString log() const
    {
        QFile f(dir.filePath(QStringLiteral("SprachDB_Fehler.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
};

TEST_F(Texte, LookupRules)
{
    const std::vector<std::pair<int, QString>> cases{
        {1, "Hallo"}, {99, "???"}, {3, "??3??"},  {6, "??6??"}, {4, "Titel Kindrel 4.1 !"},
        {5, "a # b"}, {0, "null"}, {-5, "minus"}, {-77, "???"}};
    for (const auto& [n, erwartet] : cases)
        EXPECT_EQ(Sprachemodul::Text_holen(n), erwartet) << n;
    // Neither missing numbers nor empty texts are logged; the file is not even created.
    EXPECT_EQ(log(), QStringLiteral("<none>"));
}

TEST_F(Texte, UntranslatedTextIsLoggedWithTheActiveWindow)
{
    EXPECT_EQ(Sprachemodul::Text_holen(2), QStringLiteral("???"));
    EXPECT_EQ(log(), QStringLiteral("Datenblattform   2    +++neu\n"));
    // Without an active window the file is created but gets no line.
    Sprachemodul::setzeAktivesFenster([] { return QString(); });
    EXPECT_EQ(Sprachemodul::Text_holen(2), QStringLiteral("???"));
    EXPECT_EQ(log(), QStringLiteral("Datenblattform   2    +++neu\n"));
}

TEST_F(Texte, TextsFollowTheLanguageAndTheReopenedFile)
{
    EXPECT_EQ(Sprachemodul::Text_holen(7), QStringLiteral("Tipp"));
    // Changing the state is enough: the language is looked at on each lookup, with no reopening.
    Programm::zustand().sprache = QStringLiteral("English");
    EXPECT_EQ(Sprachemodul::Text_holen(7), QStringLiteral("en Tipp"));
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    EXPECT_EQ(Sprachemodul::Text_holen(7), QStringLiteral("Tipp"));

    const QString pfad = dir.filePath(QStringLiteral("language.mdb"));
    Sprachemodul::Sprachdatenbank_schliessen();
    EXPECT_EQ(Sprachemodul::Text_holen(7), QStringLiteral("???"));
    {
        auto d = db::Database::open(pfad);
        d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ? WHERE Counter = ?"),
                   {db::Value(QStringLiteral("Rat")), db::Value(7)});
        d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch, English) VALUES (?, ?, ?)"),
                   {db::Value(99), db::Value(QStringLiteral("neu")), db::Value(QStringLiteral("new"))});
        d->close();
    }
    Sprachemodul::Sprachdatenbank_oeffnen(pfad);
    // "Tipp" had been read for this number before the file changed; getting "Rat" shows that
    // reopening starts from the file again.
    EXPECT_EQ(Sprachemodul::Text_holen(7), QStringLiteral("Rat"));
    EXPECT_EQ(Sprachemodul::Text_holen(99), QStringLiteral("neu"));
}

TEST_F(Texte, LanguageColumnAndOlderBuilds)
{
    Programm::zustand().sprache = QStringLiteral("English");
    EXPECT_EQ(Sprachemodul::Text_holen(1), QStringLiteral("en Hallo"));
    // A language without a column of its own does not fall back to German.
    Programm::zustand().sprache = QStringLiteral("Klingonisch");
    EXPECT_EQ(Sprachemodul::Text_holen(1), QStringLiteral("???"));

    Programm::zustand().sprache = QStringLiteral("Deutsch");
    // This build differs in four ways: four marks for a missing number, an empty text stays empty,
    // an untranslated text comes back as stored, and the placeholder is dropped, so "Titel
    // #PROGNAME#!" becomes "Titel !".
    Programm::zustand().textbuild = Programm::Textbuild::Glossar;
    EXPECT_EQ(Sprachemodul::Text_holen(99), QStringLiteral("????"));
    EXPECT_EQ(Sprachemodul::Text_holen(6), QString());
    EXPECT_EQ(Sprachemodul::Text_holen(2), QStringLiteral("+++neu"));
    EXPECT_EQ(Sprachemodul::Text_holen(4), QStringLiteral("Titel !"));
    Programm::zustand().textbuild = Programm::Textbuild::Update;
    EXPECT_EQ(Sprachemodul::Text_holen(99), QStringLiteral("???"));
    EXPECT_EQ(Sprachemodul::Text_holen(6), QString());
    EXPECT_EQ(log(), QStringLiteral("<none>"));
}

// Builds one widget for each way a number can be given. The caller owns the window, and the window
// owns the rest as its children. The name matters, since the translator treats tooltips
// differently by window.
QWidget* baueFenster(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setProperty("Tag", 1);
    auto* l = new QLabel(QStringLiteral("design"), w);
    l->setObjectName(QStringLiteral("label"));
    l->setProperty("Tag", 5);
    l->setToolTip(QStringLiteral("7"));
    auto* b = new QPushButton(QStringLiteral("design"), w);
    b->setObjectName(QStringLiteral("knopf"));
    b->setProperty("Tag", QStringLiteral("4032 Kekule 1 Ahne"));
    auto* ohne = new QPushButton(QStringLiteral("bleibt"), w);
    ohne->setObjectName(QStringLiteral("ohne"));
    auto* bar = new QToolBar(w);
    QAction* a = bar->addAction(QStringLiteral("x"));
    a->setObjectName(QStringLiteral("aktion"));
    a->setProperty("Tag", 1);
    a->setToolTip(QStringLiteral("7"));
    auto* menu = new QMenu(w);
    // Menu entries carry the number as their text; "Datei" is no number and must stay.
    menu->addAction(QStringLiteral("1"))->setObjectName(QStringLiteral("nummer"));
    menu->addAction(QStringLiteral("Datei"))->setObjectName(QStringLiteral("wort"));
    return w;
}

TEST_F(Texte, WindowTranslation)
{
    std::unique_ptr<QWidget> w(baueFenster(QStringLiteral("Datenblattform")));
    Programm::zustand().kurzhilfe = 1;
    Ui::Formular_uebersetzen(w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hallo"));
    auto* l = w->findChild<QLabel*>(QStringLiteral("label"));
    EXPECT_EQ(l->text(), QStringLiteral("a # b"));
    EXPECT_EQ(l->toolTip(), QStringLiteral("Tipp"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("knopf"))->text(), QStringLiteral("???"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("ohne"))->text(), QStringLiteral("bleibt"));
    auto* a = w->findChild<QToolBar*>()->actions().first();
    EXPECT_EQ(a->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(a->toolTip(), QStringLiteral("Tipp"));
    auto* menu = w->findChild<QMenu*>();
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Datei"));

    // Short help off: tooltips cleared in a record window; a later switch back finds the number again.
    Programm::zustand().kurzhilfe = 0;
    Ui::Formular_uebersetzen(w.get());
    // The tooltip that held the number is now gone, so the 7 must be remembered elsewhere for the
    // switch back below.
    EXPECT_EQ(l->toolTip(), QString());
    EXPECT_NE(a->toolTip(), QStringLiteral("Tipp"));  // Qt shows the action's text then
    Programm::zustand().kurzhilfe = 1;
    Programm::zustand().sprache = QStringLiteral("English");
    Ui::Formular_uebersetzen(w.get());
    EXPECT_EQ(l->toolTip(), QStringLiteral("en Tipp"));
    // The first pass replaced the entry's text "1" with "Hallo", so the number has to survive that
    // for a second pass to find the English text.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("en Hallo"));
}

// A label naming no field shows its caption without access-key marks ("&&" is one "&"); a label
// naming a field keeps them for its key.
TEST_F(Texte, LabelsWithoutFieldShowNoAccessKeyMarks)
{
    QWidget w;
    w.setObjectName(QStringLiteral("Druckeinstellungen"));
    auto* allein = new QLabel(QStringLiteral("8"), &w);
    allein->setProperty("Tag", 8);
    auto* mitFeld = new QLabel(QStringLiteral("8"), &w);
    mitFeld->setProperty("Tag", 8);
    // The buddy is what makes this label name a field; otherwise both labels are set up alike.
    mitFeld->setBuddy(new QLineEdit(&w));
    Ui::Formular_uebersetzen(&w);
    EXPECT_EQ(allein->text(), QStringLiteral("Datum & Ort"));
    EXPECT_EQ(mitFeld->text(), QStringLiteral("&Datum && Ort"));
}

// The same widgets as in WindowTranslation under another window name: with short help off the
// tooltip is translated here, where "Datenblattform" clears it.
TEST_F(Texte, MainWindowKeepsTooltipsWithoutShortHelp)
{
    std::unique_ptr<QWidget> w(baueFenster(QStringLiteral("Container")));
    Programm::zustand().kurzhilfe = 0;
    Ui::Formular_uebersetzen(w.get());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("label"))->toolTip(), QStringLiteral("Tipp"));
}

TEST(Pfade, PfadOhneDatei)
{
    EXPECT_EQ(Sprachemodul::Pfad_ohne_Datei(QStringLiteral("C:\\KD\\listen")), QStringLiteral("C:\\KD"));
    EXPECT_EQ(Sprachemodul::Pfad_ohne_Datei(QStringLiteral("datei.txt")), QString());
    // A trailing separator is all that is cut, so the folder itself remains; a bare file name,
    // above, gives an empty path.
    EXPECT_EQ(Sprachemodul::Pfad_ohne_Datei(QStringLiteral("C:\\KD\\")), QStringLiteral("C:\\KD"));
    EXPECT_EQ(Sprachemodul::Pfad_ohne_Datei(QStringLiteral("/opt/kd/listen")), QStringLiteral("/opt/kd"));
}

TEST(Pfade, SatelliteUsesTheFolderAboveItsCategoryFolder)
{
    // With false the last folder is cut off, with true the path is taken as it is.
    EXPECT_EQ(Programm::ermittleProgrammordner(QStringLiteral("/opt/kd/listen"), false), QStringLiteral("/opt/kd"));
    EXPECT_EQ(Programm::ermittleProgrammordner(QStringLiteral("/opt/kd"), true), QStringLiteral("/opt/kd"));
}

// "language.mdb" ends in "e.mdb", so a comparison of path endings would close both files; only the
// whole path may decide.
TEST(Datenbanken, ClosingByFileLeavesOtherFilesWithSimilarNamesOpen)
{
    QTemporaryDir dir;
    const db::Database::Options neu{false, false, true};
    auto sprache = Sprachemodul::Datenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")), neu);
    auto e = Sprachemodul::Datenbank_oeffnen(dir.filePath(QStringLiteral("e.mdb")), neu);
    Sprachemodul::Datenbanken_schliessen(dir.filePath(QStringLiteral("e.mdb")));
    // The handle returned by the module shows the closing, so callers holding one see their
    // database closed under them.
    EXPECT_FALSE(e->isOpen());
    EXPECT_TRUE(sprache->isOpen());
    Sprachemodul::Datenbanken_schliessen(QString());
    EXPECT_FALSE(sprache->isOpen());
}

}  // namespace
