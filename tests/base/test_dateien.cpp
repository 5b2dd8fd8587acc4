// File and system routines, the settings-file wrapper and the small text routines.
#include "base/dateienmodul.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/zivir1_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class DateienTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString prog, bilder;
    int fragen = 0, laufwerkeGelesen = 0;
    bool antwort = false;
    QString frageText, frageTitel;
    QStringList laufwerke;

    void SetUp() override
    {
        prog = dir.path() + "/prog";
        bilder = dir.path() + "/bilder";
        QDir().mkpath(prog);
        QDir().mkpath(bilder);
        Programm::zustand().programmordner = prog;
        Dateienmodul::Umgebung u;
        u.fragen = [this](const QString& text, const QString& titel) {
            ++fragen;
            frageText = text;
            frageTitel = titel;
            return antwort;
        };
        u.laufwerke = [this] {
            ++laufwerkeGelesen;
            return laufwerke;
        };
        Dateienmodul::setUmgebung(u);
    }
    void TearDown() override
    {
        Dateienmodul::setUmgebung({});
        Programm::zustand().programmordner.clear();
    }
};

TEST_F(DateienTest, VerzeichnisVonPfad)
{
    const struct { QString pfad, ergebnis; } cases[] = {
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
    EXPECT_EQ(Dateienmodul::Verzeichnis_von_Pfad(dir.path() + "/.local/Bilder/Oma.jpg"), dir.path() + "/.local/Bilder/");
}

TEST_F(DateienTest, TextRoutines)
{
    QString name = "  Brief.an/Oma?*  ";
    EXPECT_EQ(Dateienmodul::Dateiname_bereinigen(name), "Brief an Oma");
    EXPECT_EQ(name, "Brief an Oma");

    const struct { QString text, muster; } muster[] = {
        {"Meier", "*Meier*"}, {"*Meier", "*Meier*"}, {"Meier*", "*Meier*"}, {"  Mei er ", "*Mei er*"},
        {"", "*"}, {"   ", "*"}, {"*", "*"},
    };
    for (const auto& m : muster) {
        QString t = m.text;
        EXPECT_EQ(ZIVIR1::Suchmuster_bilden(t), m.muster);
        EXPECT_EQ(t, m.muster);
    }

    const struct { int taste, ergebnis; } tasten[] = {{'\'', 0}, {'{', 0}, {'}', 0}, {'a', 'a'}, {'"', '"'}, {13, 13}};
    for (const auto& k : tasten) {
        int t = k.taste;
        EXPECT_EQ(ZIVIR1::Taste_pruefen(t), k.ergebnis);
        EXPECT_EQ(t, k.ergebnis);
    }

    QString zeilen = "a\r\nb\rc\nd\n\r";
    EXPECT_EQ(ZIVIR1::Zeilenumbrueche_entfernen(zeilen), "a b cd ");
    EXPECT_EQ(zeilen, "a b cd ");
}

TEST_F(DateienTest, DateiSuchenFindsMovedPictureWithoutAsking)
{
    touch(bilder + "/Familie/2001/OMA.JPG");
    const QString gefunden = Dateienmodul::Datei_suchen("C:\\alt\\Bilder\\Oma.jpg", bilder, 0);
    EXPECT_EQ(gefunden, bilder + "/Familie/2001/OMA.JPG");
    EXPECT_EQ(fragen, 0);

    // The path itself, Windows separators and case resolved.
    touch(prog + "/Sound/Gong.wav");
    EXPECT_EQ(Dateienmodul::Datei_suchen(" sound\\gong.WAV ", bilder, 0), prog + "/Sound/Gong.wav");
    // Found in the program folder's tree.
    EXPECT_EQ(Dateienmodul::Datei_suchen("X:\\gong.wav", bilder, 0), prog + "/Sound/Gong.wav");
    EXPECT_EQ(Dateienmodul::Datei_suchen("   ", bilder, 0), "");
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\", bilder, 0), "");
    EXPECT_EQ(fragen, 0);
}

TEST_F(DateienTest, DateiSuchenAsksOnceWhenMissing)
{
    laufwerke = {dir.path() + "/laufwerk"};
    touch(dir.path() + "/laufwerk/tief/Opa.jpg");

    antwort = false;   // Cancel: no drive search
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), "");
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(laufwerkeGelesen, 0);
    EXPECT_TRUE(frageText.endsWith("\n\n" + prog + "/Opa.jpg")) << frageText.toStdString();
    EXPECT_EQ(frageTitel, Programm::zustand().titel);

    antwort = true;    // OK: the drives are searched
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), dir.path() + "/laufwerk/tief/Opa.jpg");
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(laufwerkeGelesen, 1);

    // Quiet, or missing pictures not to be reported: no question.
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 1), "");
    INI::ini_schreiben(prog + "\\programm.ini", "Ansicht", "Fehlende_Bilder_melden", "0");
    EXPECT_EQ(Dateienmodul::Datei_suchen("C:\\Bilder\\Opa.jpg", bilder, 0), "");
    EXPECT_EQ(fragen, 2);
}

TEST_F(DateienTest, IniWrapperAndHelp)
{
    touch(prog + "/Programm.ini");
    INI::ini_schreiben(prog + "\\programm.ini", "KD-Files", "0", prog + "/Beispiel.KD");
    INI::ini_schreiben("programm.ini", "Ansicht", "Sprache", "English");   // relative: the program folder
    EXPECT_EQ(INI::ini_lesen(prog + "/PROGRAMM.INI", "kd-files", "0", "d"), prog + "/Beispiel.KD");
    EXPECT_EQ(INI::ini_lesen("Programm.ini", "ANSICHT", "sprache", "d"), "English");
    EXPECT_EQ(INI::ini_lesen(prog + "/Programm.ini", "Ansicht", "Sprache", "d"), "English");
    EXPECT_EQ(INI::ini_lesen("", "Ansicht", "Sprache", "d"), "d");
    EXPECT_EQ(QDir(prog).entryList(QDir::Files), QStringList{"Programm.ini"});

    touch(prog + "/Kindrel/Datenblattform.htm");
    touch(prog + "/Handbuch.htm");
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "datenblattform.htm"),
              prog + "/Kindrel/Datenblattform.htm");
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "handbuch.HTM"), prog + "/Handbuch.htm");
    EXPECT_EQ(Helpfiles::Hilfethema_finden(prog + "\\kindrel.chm", "fehlt.htm"), "");

    QString melde;
    Dateienmodul::umgebung().melden = [&](const QString& text, const QString&) { melde = text; };
    EXPECT_FALSE(Dateienmodul::Datei_oeffnen_mit("Dokumente\\fehlt.doc"));
    EXPECT_EQ(melde, prog + "/Dokumente/fehlt.doc");

    const auto v = Dateienmodul::Dateiversion("C:\\Windows\\fremd.dll");
    EXPECT_EQ(v.dateiname, "fremd.dll");
    EXPECT_EQ(v.art, "Unbekannt");
    EXPECT_EQ(v.version, "0.0.0.0");
    QString name, sp;
    int typ = 0;
    EXPECT_TRUE(Dateienmodul::Betriebssystem_ermitteln(name, typ, sp));
    EXPECT_EQ(typ, 18);
    EXPECT_EQ(sp, "unbekannt");
    EXPECT_EQ(Dateienmodul::Betriebssystemtyp(), 18);
    EXPECT_TRUE(Dateienmodul::Komponente_registrieren("Bildwandler.dll", true));
}

TEST_F(DateienTest, WindowsOnTopAndBalloon)
{
    int argc = 1;
    char arg0[] = "test_dateien";
    char* argv[] = {arg0, nullptr};
    QApplication app(argc, argv);

    QWidget fenster;
    fenster.resize(300, 200);
    auto* ballon = new QLabel(&fenster);
    ballon->setObjectName("ballonhelp");
    ballon->hide();
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_EQ(QApplication::activeWindow(), &fenster);

    EXPECT_TRUE(Dateienmodul::Fenster_oben_halten(&fenster, -1, 0));
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(Dateienmodul::Fenster_oben_halten(&fenster, 1, 0));   // switch off: nothing
    EXPECT_TRUE(Dateienmodul::Fenster_oben_halten(&fenster, 0, 0));
    EXPECT_FALSE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Dateienmodul::setObenHaltenSchalter(1);
    EXPECT_TRUE(Dateienmodul::Fenster_oben_halten(&fenster, 1, 0));
    EXPECT_TRUE(fenster.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Dateienmodul::setObenHaltenSchalter(0);
    EXPECT_FALSE(Dateienmodul::Fenster_oben_halten(nullptr, -1, -1));
    QApplication::setActiveWindow(&fenster);

    Programm::zustand().kurzhilfe = 1;
    ZIVIR1::Ballonhilfe_zeigen(&fenster, "Quelle", 15 * 20, 15 * 30);
    EXPECT_TRUE(ballon->isVisible());
    EXPECT_EQ(ballon->text(), " Quelle ");
    EXPECT_EQ(ballon->pos(), QPoint(20, 30));
    ZIVIR1::Ballonhilfe_zeigen(&fenster, "", -1, -1);
    EXPECT_TRUE(ballon->isVisible());   // first empty call only remembers
    ZIVIR1::Ballonhilfe_zeigen(&fenster, "", -1, -1);
    EXPECT_FALSE(ballon->isVisible());

    // Kept inside the window's width.
    ZIVIR1::Ballonhilfe_zeigen(&fenster, "Ein langer Hinweis", 15 * 290, 0);
    EXPECT_TRUE(ballon->isVisible());
    EXPECT_EQ(ballon->x(), fenster.width() - ballon->width() - 7);   // 100 twips at 15 twips per pixel

    ballon->hide();
    Programm::zustand().kurzhilfe = 0;
    ZIVIR1::Ballonhilfe_zeigen(&fenster, "Anderes", 0, 0);
    EXPECT_FALSE(ballon->isVisible());
    Programm::zustand().kurzhilfe = 1;
}

}  // namespace
