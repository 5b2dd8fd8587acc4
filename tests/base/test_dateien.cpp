// File and system routines, the settings-file wrapper and the small text routines, without windows.
#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/zivir1_text.h"

#include <gtest/gtest.h>

#include "tests/hilfen/benutzer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/hilfen/qstring_ausgabe.h"

namespace {

// Makes an existing one-byte file, creating missing folders first. A failed ASSERT leaves just
// this helper, so the calling test runs on with the failure recorded.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Gives a test its own program and picture folder in a temporary tree, points the process-wide
// program folder there and replaces the list of drives by a member the test fills. Since that
// state outlives the fixture object, TearDown has to reset it.
class DateienTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString prog, bilder;
    testhilfe::Benutzerattrappe benutzer;
    int laufwerkeGelesen = 0;
    QStringList laufwerke;

    void SetUp() override
    {
        prog = dir.path() + "/prog";
        bilder = dir.path() + "/bilder";
        QDir().mkpath(prog);
        QDir().mkpath(bilder);
        Programm::zustand().programmordner = prog;
        Dateienmodul::Umgebung u;
        // Reads the member at the time of the call, so a test may fill `laufwerke` after SetUp;
        // the counter shows whether the drives were asked for.
        u.laufwerke = [this] {
            ++laufwerkeGelesen;
            return laufwerke;
        };
        Dateienmodul::setUmgebung(u);
    }
    void TearDown() override
    {
        // The installed function holds `this`; left in place it would refer to a destroyed fixture
        // in the next test.
        Dateienmodul::setUmgebung({});
        Programm::zustand().programmordner.clear();
    }
};

TEST_F(DateienTest, VerzeichnisVonPfad)
{
    // Without a "." the whole path counts as a folder. With one anywhere, the last part is cut:
    // C:\Daten.alt\Bilder, which does not exist here, gives C:/Daten.alt/. A blank path gives the
    // program folder.
    const struct {
        QString pfad, ergebnis;
    } cases[] = {
        {"C:\\Bilder\\Oma.jpg", "C:/Bilder/"},
        {"C:\\Bilder", "C:/Bilder/"},
        {"C:\\Bilder\\", "C:/Bilder/"},
        {"C:\\Daten.alt\\Bilder", "C:/Daten.alt/"},
        {"  C:\\\\Bilder\\\\Oma.jpg ", "C:/Bilder/"},
        {"", prog + "/"},
        {"   ", prog + "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dateienmodul::Verzeichnis_von_Pfad(c.pfad), c.ergebnis) << c.pfad.toStdString();
    // An existing folder with a "." in its path is never cut.
    QDir().mkpath(dir.path() + "/.local/Bilder");
    EXPECT_EQ(Dateienmodul::Verzeichnis_von_Pfad(dir.path() + "/.local/Bilder"), dir.path() + "/.local/Bilder/");
    // The picture does not exist, so its name is cut, but the "." in .local costs no further part.
    EXPECT_EQ(Dateienmodul::Verzeichnis_von_Pfad(dir.path() + "/.local/Bilder/Oma.jpg"), dir.path() + "/.local/Bilder/");
}

TEST_F(DateienTest, TextRoutines)
{
    // The argument is changed in place and also returned: "." and "/" become blanks, while the
    // trailing "?*" and the outer blanks leave nothing behind.
    QString name = "  Brief.an/Oma?*  ";
    EXPECT_EQ(Dateienmodul::Dateiname_bereinigen(name), "Brief an Oma");
    EXPECT_EQ(name, "Brief an Oma");

    // Outer blanks go, inner ones stay, and a star is added just where it is missing; an empty
    // text and a lone star both give "*", not "**".
    const struct {
        QString text, muster;
    } muster[] = {
        {"Meier", "*Meier*"}, {"*Meier", "*Meier*"}, {"Meier*", "*Meier*"}, {"  Mei er ", "*Mei er*"}, {"", "*"}, {"   ", "*"},
        {"*", "*"},
    };
    for (const auto& m : muster) {
        QString t = m.text;
        EXPECT_EQ(ZIVIR1::Suchmuster_bilden(t), m.muster);
        EXPECT_EQ(t, m.muster);
    }

    // An apostrophe or brace becomes 0, other keys pass unchanged, the double quote included. The
    // result also goes back through the argument, hence the local copy.
    const struct {
        int taste, ergebnis;
    } tasten[] = {{'\'', 0}, {'{', 0}, {'}', 0}, {'a', 'a'}, {'"', '"'}, {13, 13}};
    for (const auto& k : tasten) {
        int t = k.taste;
        EXPECT_EQ(ZIVIR1::Taste_pruefen(t), k.ergebnis);
        EXPECT_EQ(t, k.ergebnis);
    }

    // A carriage return becomes a blank and a line feed vanishes: \r\n gives one blank, the lone
    // \n joins c and d, and the closing \n\r leaves one blank.
    QString zeilen = "a\r\nb\rc\nd\n\r";
    EXPECT_EQ(ZIVIR1::Zeilenumbrueche_entfernen(zeilen), "a b cd ");
    EXPECT_EQ(zeilen, "a b cd ");
}

TEST_F(DateienTest, DateiSuchenFindsMovedPictureWithoutAsking)
{
    // The old folder is gone, so the file name alone, in any case, must lead to the picture two
    // levels below the picture folder.
    touch(bilder + "/Familie/2001/OMA.JPG");
    const QString gefunden = Dateienmodul::Datei_suchen("C:\\alt\\Bilder\\Oma.jpg", bilder, 0);
    EXPECT_EQ(gefunden, bilder + "/Familie/2001/OMA.JPG");
    EXPECT_TRUE(benutzer.gestellt.empty());

    // The path itself, Windows separators and case resolved.
    touch(prog + "/Sound/Gong.wav");
    // A relative path counts from the program folder, and the result carries the spelling on disk.
    EXPECT_EQ(Dateienmodul::Datei_suchen(" sound\\gong.WAV ", bilder, 0), prog + "/Sound/Gong.wav");
    // Found in the program folder's tree.
    EXPECT_EQ(Dateienmodul::Datei_suchen("X:\\gong.wav", bilder, 0), prog + "/Sound/Gong.wav");
    // A blank path or one ending in a separator names no file: the result is empty and no question
    // comes, even with 0 as the last argument.
    EXPECT_EQ(Dateienmodul::Datei_suchen("   ", bilder, 0), "");
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\", bilder, 0), "");
    EXPECT_TRUE(benutzer.gestellt.empty());
}

TEST_F(DateienTest, DateiSuchenAsksOnceWhenMissing)
{
    // The "drive" is a plain folder beside the program and picture folders, so a search of those
    // two cannot find Opa.jpg.
    laufwerke = {dir.path() + "/laufwerk"};
    touch(dir.path() + "/laufwerk/tief/Opa.jpg");

    benutzer.antworten = {Benutzer::ErgAbbrechen};  // Cancel: no drive search
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), "");
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_EQ(laufwerkeGelesen, 0);
    // Refers into the list of questions, which the next search extends; its checks therefore stay
    // ahead of that search.
    const Benutzer::Frage& f = benutzer.gestellt[0];
    // The file by the full path looked for (the drive's root "/" here).
    EXPECT_TRUE(f.text.endsWith("\n\n/Bilder/Opa.jpg")) << f.text.toStdString();
    EXPECT_EQ(f.titel, Programm::zustand().titel);
    // OK and Cancel with a warning, Cancel the default.
    EXPECT_EQ(f.knoepfe, Benutzer::OKAbbrechen);
    EXPECT_EQ(f.symbol, Benutzer::Warnung);
    EXPECT_EQ(f.vorgabe, 2);
    // The busy pointer was on during the search and is off again.
    EXPECT_GE(benutzer.zeigerHoechstens, 1);
    EXPECT_EQ(benutzer.zeiger, 0);

    benutzer.antworten = {Benutzer::ErgOK};  // OK: the drives are searched
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), dir.path() + "/laufwerk/tief/Opa.jpg");
    EXPECT_EQ(benutzer.gestellt.size(), 2u);
    EXPECT_EQ(laufwerkeGelesen, 1);

    // Quiet, or missing pictures not to be reported: no question.
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 1), "");
    // Comes last because the setting silences the question for later searches too; the count below
    // stays at 2.
    INI::ini_schreiben(prog + "\\programm.ini", "Ansicht", "Fehlende_Bilder_melden", "0");
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), "");
    EXPECT_EQ(benutzer.gestellt.size(), 2u);
}

// The program context: programm.ini with a default per call, and the open family database.
TEST_F(DateienTest, ProgramContext)
{
    touch(prog + "/Programm.ini");
    EXPECT_EQ(INI::lesen("Tipps", "Thema", "vorgabe"), "vorgabe");
    INI::schreiben("Tipps", "Thema", "Orte");
    EXPECT_EQ(INI::lesen("TIPPS", "thema", "vorgabe"), "Orte");
    EXPECT_EQ(INI::ini_lesen(prog + "/Programm.ini", "Tipps", "Thema", "d"), "Orte");
    // Writing through the wrapper must reuse Programm.ini despite its capital letter, not add a
    // second file.
    EXPECT_EQ(QDir(prog).entryList(QDir::Files), QStringList{"Programm.ini"});

    auto& o = Datenbankmodul::offen();
    // The open database is shared by the whole process, so the test first closes whatever may be
    // open.
    o.schliessen();
    EXPECT_EQ(Datenbankmodul::kd(), nullptr);
    o.kd = db::Database::open(dir.path() + "/Familie.KD", {false, false, true});
    EXPECT_EQ(Datenbankmodul::kd(), o.kd.get());
    o.kd->close();
    EXPECT_EQ(Datenbankmodul::kd(), nullptr);  // a closed database counts as none open
    o.schliessen();
    EXPECT_EQ(Datenbankmodul::kd(), nullptr);
}

TEST_F(DateienTest, IniWrapperAndHelp)
{
    touch(prog + "/Programm.ini");
    INI::ini_schreiben(prog + "\\programm.ini", "KD-Files", "0", prog + "/Beispiel.KD");
    INI::ini_schreiben("programm.ini", "Ansicht", "Sprache", "English");  // relative: the program folder
    EXPECT_EQ(INI::ini_lesen(prog + "/PROGRAMM.INI", "kd-files", "0", "d"), prog + "/Beispiel.KD");
    EXPECT_EQ(INI::ini_lesen("Programm.ini", "ANSICHT", "sprache", "d"), "English");
    EXPECT_EQ(INI::ini_lesen(prog + "/Programm.ini", "Ansicht", "Sprache", "d"), "English");
    // An empty file name yields the default and does not fall back to programm.ini, which holds
    // "English" under this key.
    EXPECT_EQ(INI::ini_lesen("", "Ansicht", "Sprache", "d"), "d");
    EXPECT_EQ(QDir(prog).entryList(QDir::Files), QStringList{"Programm.ini"});

    touch(prog + "/Kindrel/Datenblattform.htm");
    touch(prog + "/Handbuch.htm");
    // The .chm need not exist: its path gives the folder, and pages are found in the subfolder
    // bearing its name or right beside it, in any case.
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "datenblattform.htm"), prog + "/Kindrel/Datenblattform.htm");
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "handbuch.HTM"), prog + "/Handbuch.htm");
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "fehlt.htm"), "");
    // A topic without its page: the help is not installed, and the message names the page.
    benutzer.gestellt.clear();
    // The part from "#" on is dropped before the page is named.
    EXPECT_FALSE(Helpfiles::HTML_Hilfe(prog + "\\kindrel.chm", "fehlt.htm#abschnitt"));
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_TRUE(benutzer.gestellt[0].text.endsWith(QDir::toNativeSeparators(prog + "/fehlt.htm")))
        << benutzer.gestellt[0].text.toStdString();
    EXPECT_EQ(benutzer.gestellt[0].symbol, Benutzer::Information);

    // Emptied so that index 0 is the message of the next call.
    benutzer.gestellt.clear();
    // The relative path is completed with the program folder, and the message consists of that
    // full path alone.
    EXPECT_FALSE(Dateienmodul::Datei_oeffnen_mit("Dokumente\\fehlt.doc"));
    ASSERT_EQ(benutzer.gestellt.size(), 1u);
    EXPECT_EQ(benutzer.gestellt[0].text, prog + "/Dokumente/fehlt.doc");
    EXPECT_EQ(benutzer.gestellt[0].knoepfe, Benutzer::OK);

    // For a file it knows nothing about, the routine still cuts out the name and fills the other
    // fields with fixed texts.
    const auto v = Dateienmodul::Dateiversion("C:\\Windows\\fremd.dll");
    EXPECT_EQ(v.dateiname, "fremd.dll");
    EXPECT_EQ(v.art, "Unbekannt");
    EXPECT_EQ(v.version, "0.0.0.0");
    QString name, sp;
    int typ = 0;
    // The results come back through the arguments; `typ` starts at 0, so the 18 must stem from the
    // call, and Betriebssystemtyp has to agree.
    EXPECT_TRUE(Dateienmodul::Betriebssystem_ermitteln(name, typ, sp));
    EXPECT_EQ(typ, 18);
    EXPECT_EQ(sp, "unbekannt");
    EXPECT_EQ(Dateienmodul::Betriebssystemtyp(), 18);
    EXPECT_TRUE(Dateienmodul::Komponente_registrieren("Bildwandler.dll", true));
}

}  // namespace
