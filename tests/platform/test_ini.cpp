// Profile files and the per-user settings store.
#include "ini/ini.h"
#include "ini/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Readable QString values in failure messages.
#include "../hilfen/qstring_ausgabe.h"

namespace {

class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniTest, ReadFollowsProfileRules)
{
    QByteArray bytes = "; settings\n"
                       "[Ansicht]\n"
                       "  Sprache =  Deutsch  \n"
                       "Leer=\n"
                       "Blank= \n"
                       "Quoted=\"  hallo  \"\n"
                       "Halb=\"x\n"
                       "Lang=" +
                       QByteArray(300, 'a') +
                       "\n"
                       "Nul=ab" +
                       QByteArray(1, '\0') +
                       "cd\n"
                       "keine Zuweisung\n"
                       "[ansicht]\n"
                       "Sprache=Zweite\n"
                       "Nur2=zwei\n";
    put("p.ini", bytes);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        QString expected;
    };
    const Case cases[] = {
        {"ANSICHT", "sprache", "x", "Deutsch"},  // names without regard to case, blanks dropped
        {" Ansicht ", " Sprache ", "x", "Deutsch"},
        {"Ansicht", "Leer", "d", ""},             // present-empty is not missing
        {"Ansicht", "Blank", "d", ""},            // a single blank reads as ""
        {"Ansicht", "Quoted", "d", "  hallo  "},  // one pair of quotes removed
        {"Ansicht", "Halb", "d", "\"x"},
        {"Ansicht", "Lang", "d", QString(255, u'a')},  // cut to 255
        {"Ansicht", "Nul", "d", "ab"},                 // cut at NUL
        {"Ansicht", "keine Zuweisung", "d", "d"},
        {"Ansicht", "Fehlt", "d", "d"},
        {"Ansicht", "Nur2", "d", "d"},  // only the first of two equal sections counts
        {"Fehlt", "Sprache", "d", "d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini::read(path("p.ini"), c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini::read(path("missing.ini"), "Ansicht", "Sprache", "Vorgabe"), "Vorgabe");
    EXPECT_EQ(ini::read(QString(), "Ansicht", "Sprache", "Vorgabe"), "Vorgabe");
}

TEST_F(IniTest, WriteKeepsLayoutAndPlaces)
{
    put("p.ini", "; Kopf\n"
                 "[Ansicht]\n"
                 "Sprache=Deutsch\n"
                 "Kurzhilfe=1\n"
                 "\n"
                 "; zu Internet\n"
                 "[Internet]\n"
                 "Onlinetestzeit=30\n"
                 "irgendwas\n");
    ini::write(path("p.ini"), "ANSICHT", "sprache", "English");  // existing key: same place, same spelling
    ini::write(path("p.ini"), "Ansicht", "Neu", "x");            // after the last key of its section
    ini::write(path("p.ini"), "Backups", "Anzahl", "10");        // new section at the end
    ini::write(path("p.ini"), "Internet", "DSL", " ");
    EXPECT_EQ(get("p.ini"), QByteArray("; Kopf\n"
                                       "[Ansicht]\n"
                                       "Sprache=English\n"
                                       "Kurzhilfe=1\n"
                                       "Neu=x\n"
                                       "\n"
                                       "; zu Internet\n"
                                       "[Internet]\n"
                                       "Onlinetestzeit=30\n"
                                       "DSL= \n"
                                       "irgendwas\n"
                                       "\n"
                                       "[Backups]\n"
                                       "Anzahl=10\n"));
    EXPECT_EQ(ini::read(path("p.ini"), "internet", "dsl", "d"), "");
    EXPECT_FALSE(QFile::exists(path("p.ini.lock")));
}

TEST_F(IniTest, WriteCreatesFileKeepsCrlfAndOneLine)
{
    ini::write(path("neu.ini"), "A", "k", QString(300, u'b'));
    EXPECT_EQ(ini::read(path("neu.ini"), "a", "K", "d"), QString(255, u'b'));
    ini::write(path("neu.ini"), "A", "zwei", "x\r\n[B]\ny=1");  // no line of its own can be smuggled in
    EXPECT_EQ(ini::read(path("neu.ini"), "B", "y", "d"), "d");

    put("crlf.ini", "[A]\r\nk=1\r\n");
    ini::write(path("crlf.ini"), "A", "j", "2");
    EXPECT_EQ(get("crlf.ini"), QByteArray("[A]\r\nk=1\r\nj=2\r\n"));

    // A folder that does not exist: silently nothing.
    ini::write(path("nein/x.ini"), "A", "k", "1");
    EXPECT_FALSE(QFile::exists(path("nein/x.ini")));
}

TEST_F(IniTest, ReadsCp1252AndUtf8WritesUtf8)
{
    put("alt.ini", "[Fenster]\nH\xF6he=1800\nText=Gr\xFC\xDF \x80 \x93x\x94\n");
    EXPECT_EQ(ini::read(path("alt.ini"), "FENSTER", QString::fromUtf8("HÖHE"), "d"), "1800");
    const QString text = QString::fromUtf8("Grüß € “x”");
    EXPECT_EQ(ini::read(path("alt.ini"), "Fenster", "Text", "d"), text);

    ini::write(path("alt.ini"), "Fenster", "Breite", QString::fromUtf8("Ä"));
    const QByteArray now = get("alt.ini");
    EXPECT_FALSE(now.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(now.contains(QString::fromUtf8("Höhe=1800").toUtf8()));
    EXPECT_EQ(ini::read(path("alt.ini"), "Fenster", "Text", "d"), text);
    EXPECT_EQ(ini::read(path("alt.ini"), "Fenster", "Breite", "d"), QString::fromUtf8("Ä"));

    put("bom.ini", "\xEF\xBB\xBF[Prüfung]\nWert=ä\n");
    EXPECT_EQ(ini::read(path("bom.ini"), QString::fromUtf8("prüfung"), "wert", "d"), QString::fromUtf8("ä"));
}

// A file with UTF-8 and code page 1252 lines: each line reads with its own text, and a write keeps
// the bytes of the UTF-8 lines it does not touch (the 1252 ones become UTF-8 with the same text).
TEST_F(IniTest, MixedEncodingKeepsUntouchedLines)
{
    const QByteArray utf8Zeile = "Name=M\xC3\xBCller \xE2\x82\xAC\r\n";  // UTF-8, its own CR LF
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF[Pr\xC3\xBC"
                                        "fung]\n") +
                             utf8Zeile +
                             "Ort=K\xF6ln\n"  // code page 1252
                             "Abstand = so  bleibt es \n"
                             "; Kommentar \xE2\x98\xBA\n"
                             "[Andere]\n"
                             "A=1";  // no line end
    put("m.ini", bytes);
    const QString pruefung = QString::fromUtf8("Prüfung");
    EXPECT_EQ(ini::read(path("m.ini"), pruefung, "Name", "d"), QString::fromUtf8("Müller €"));
    EXPECT_EQ(ini::read(path("m.ini"), pruefung, "Ort", "d"), QString::fromUtf8("Köln"));

    ini::write(path("m.ini"), pruefung, "Abstand", "so  bleibt es");  // the same value: the line stays
    ini::write(path("m.ini"), "Andere", "B", QString::fromUtf8("Straße"));
    EXPECT_EQ(get("m.ini"), QByteArray("\xEF\xBB\xBF[Pr\xC3\xBC"
                                       "fung]\n") +
                                utf8Zeile +
                                "Ort=K\xC3\xB6ln\n"
                                "Abstand = so  bleibt es \n"
                                "; Kommentar \xE2\x98\xBA\n"
                                "[Andere]\n"
                                "A=1\r\n"  // new line ends: CR LF, as the file has some
                                "B=Stra\xC3\x9F"
                                "e\r\n");
    EXPECT_EQ(ini::read(path("m.ini"), pruefung, "Name", "d"), QString::fromUtf8("Müller €"));
    EXPECT_EQ(ini::read(path("m.ini"), pruefung, "Ort", "d"), QString::fromUtf8("Köln"));
}

// Byte order marks at the start of later lines (files joined together): the lines keep them, read as
// if they were not there, and a write changes nothing but its own line.
TEST_F(IniTest, ByteOrderMarksAtTheStartOfLinesStay)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        const char* fall;
        QByteArray vorher;
        const char *abschnitt, *schluessel, *wert;
        QByteArray nachher;
        int abschnitte;
    } faelle[] = {
        {"before a header", "[A]\na=1\n" + bom + "[B]\nb=1\n", "B", "c", "2", "[A]\na=1\n" + bom + "[B]\nb=1\nc=2\n", 2},
        {"before a key that changes", "[A]\n" + bom + "a=1\nb=2\n", "A", "a", "3", "[A]\n" + bom + "a=3\nb=2\n", 1},
        {"two at the start", bom + bom + "[A]\na=1\n[B]\nb=1\n", "A", "c", "2", bom + bom + "[A]\na=1\nc=2\n[B]\nb=1\n", 2},
        // A header in code page 1252 behind the mark: it becomes UTF-8, the mark stays.
        {"before a code page 1252 header",
         "[A]\na=1\n" + bom +
             "[Pr\xFC"
             "fung]\nx=1\n",
         "Pr\xC3\xBC"
         "fung",
         "y", "2",
         "[A]\na=1\n" + bom +
             "[Pr\xC3\xBC"
             "fung]\nx=1\ny=2\n",
         2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        put("bom.ini", f.vorher);
        const QString abschnitt = QString::fromUtf8(f.abschnitt);
        ini::write(path("bom.ini"), abschnitt, f.schluessel, f.wert);
        EXPECT_EQ(get("bom.ini"), f.nachher);
        EXPECT_EQ(ini::read(path("bom.ini"), abschnitt, f.schluessel, "d"), f.wert);
        EXPECT_EQ(ini::read(path("bom.ini"), "a", "a", "d"), f.nachher.contains("a=3") ? "3" : "1");
        EXPECT_EQ(ini::IniFile::parse(f.nachher).sections().size(), f.abschnitte);
    }
}

TEST_F(IniTest, FileNameWithoutRegardToCase)
{
    put("Programm.INI", "[A]\nk=1\n");
    EXPECT_EQ(ini::read(path("programm.ini"), "A", "k", "d"), "1");
    ini::write(path("PROGRAMM.ini"), "A", "j", "2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Programm.INI"});
    EXPECT_EQ(ini::read(path("Programm.INI"), "A", "j", "d"), "2");
}

TEST_F(IniTest, ReadCacheKeepsNameAndContentUntilAWrite)
{
    put("Kept.ini", "[A]\nk=1\n");
    int looked = 0;
    const auto find = [&] {
        ++looked;
        return ini::resolveFile(path("kept.INI"));
    };
    {
        ini::ReadCache once;
        EXPECT_EQ(ini::readNamed("kept", find, "A", "k", "d"), "1");
        EXPECT_EQ(ini::readNamed("kept", find, "a", "K", "d"), "1");
        EXPECT_EQ(looked, 1);
        ini::write(path("Kept.ini"), "A", "k", "2");
        EXPECT_EQ(ini::readNamed("kept", find, "A", "k", "d"), "2");
        EXPECT_EQ(looked, 2);
    }
    EXPECT_EQ(ini::readNamed("kept", find, "A", "k", "d"), "2");
    EXPECT_EQ(looked, 3);
}

// A name looked up once in a read cache is looked up again after a write: the file the write made
// is found under another spelling.
TEST_F(IniTest, ReadCacheFindsAFileMadeByAWriteInItsScope)
{
    const ini::ReadCache once;
    EXPECT_EQ(ini::read(path("NEU.ini"), "A", "k", "d"), "d");
    ini::write(path("neu.ini"), "A", "k", "2");
    EXPECT_EQ(ini::read(path("NEU.ini"), "A", "k", "d"), "2");
    EXPECT_EQ(ini::resolveFile(path("NEU.ini")), path("neu.ini"));
}

TEST_F(IniTest, ConcurrentWritersLoseNoKey)
{
    const QString file = path("programm.ini");
    constexpr int writers = 4, keys = 50;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int k = 0; k < keys; ++k) {
                ini::write(file, "Ansicht", QStringLiteral("w%1_k%2").arg(w).arg(k), QString::number(k));
                ini::write(file, QStringLiteral("Schreiber%1").arg(w), "zuletzt", QString::number(k));
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ini::IniFile f = ini::IniFile::load(file);
    EXPECT_EQ(f.keys("Ansicht").size(), writers * keys);
    for (int w = 0; w < writers; ++w) {
        EXPECT_EQ(f.value(QStringLiteral("Schreiber%1").arg(w), "zuletzt"), QString::number(keys - 1));
        for (int k = 0; k < keys; ++k)
            EXPECT_EQ(f.value("Ansicht", QStringLiteral("w%1_k%2").arg(w).arg(k)), QString::number(k));
    }
    EXPECT_FALSE(QFile::exists(file + ".lock"));
}

// A value that already stands is not written: the write neither waits for another writer's
// lock nor touches the file.
TEST_F(IniTest, AnUnchangedValueIsNeitherLockedForNorWritten)
{
    const QString file = path("programm.ini");
    put("programm.ini", "[Ansicht]\r\nSprache=Deutsch\r\n");
    QLockFile fremd(file + ".lock");
    fremd.setStaleLockTime(0);
    ASSERT_TRUE(fremd.tryLock(0));
    QElapsedTimer uhr;
    uhr.start();
    ini::write(file, "ansicht", "SPRACHE", "Deutsch");
    EXPECT_TRUE(ini::update(file, [](ini::IniFile& f) { f.setValue("Ansicht", "Sprache", "Deutsch"); }));
    EXPECT_LT(uhr.elapsed(), 5000);  // a wait for the lock would take 15 s
    fremd.unlock();
    EXPECT_EQ(get("programm.ini"), "[Ansicht]\r\nSprache=Deutsch\r\n");
    ini::write(file, "Ansicht", "Sprache", "English");
    EXPECT_EQ(get("programm.ini"), "[Ansicht]\r\nSprache=English\r\n");
}

// Many keys of a section set in one pass give what setting them one by one gives (existing keys
// kept in place and spelling, new ones after the section's last key, a key named twice, names
// without regard to case, blank names skipped, a missing section made); read in one pass, every
// key of the first section of the name with its value as a single read gives it.
TEST_F(IniTest, KeysOfASectionSetAndReadInOnePass)
{
    const QByteArray start = "; Vorlage\r\n[Ortswahl]\r\n12S=0\r\n; Mitte\r\n7s = \"1\"\r\n\r\n[Zeilen]\r\nTitel=x\r\n"
                             "[ortswahl]\r\n99S=1\r\n";
    const std::vector<std::pair<QString, QString>> werte = {{"7S", "1"}, {"3S", "1"},     {"12s", "1"}, {" ", "1"},
                                                            {"3S", "0"}, {"40S", "a\nb"}, {"12S", "1"}};
    for (const char* abschnitt : {"Ortswahl", "Neu"}) {
        ini::IniFile einzeln = ini::IniFile::parse(start), gesamt = ini::IniFile::parse(start);
        for (const auto& [k, v] : werte)
            einzeln.setValue(abschnitt, k, v);
        gesamt.setValues(abschnitt, werte);
        EXPECT_EQ(gesamt.serialize(), einzeln.serialize()) << abschnitt;
        EXPECT_EQ(gesamt.value(abschnitt, "3s"), "0");
        // A later set of a key the batch added still finds it.
        gesamt.setValue(abschnitt, "40s", "c");
        einzeln.setValue(abschnitt, "40s", "c");
        EXPECT_EQ(gesamt.serialize(), einzeln.serialize()) << abschnitt;
    }
    const ini::IniFile f = ini::IniFile::parse(start + "[Ortswahl]\r\n5S=1\r\n");
    const auto eintraege = f.entries("ORTSWAHL");
    ASSERT_EQ(eintraege.size(), 2u);
    EXPECT_EQ(eintraege[0], (std::pair<QString, QString>{"12S", "0"}));
    EXPECT_EQ(eintraege[1], (std::pair<QString, QString>{"7s", "1"}));
    for (const auto& [k, v] : eintraege)
        EXPECT_EQ(f.value("Ortswahl", k), v);
    EXPECT_TRUE(f.entries("Fehlt").empty());
}

// Inside a deferred scope the writes stay in memory, reads on this thread see them, and each
// file is written when the outermost scope ends: the same keys set again on the file as it is
// then, so another writer's keys stay and the scope's later value wins.
TEST_F(IniTest, DeferredWritesReachTheFileWhenTheScopeEnds)
{
    const QString file = path("programm.ini");
    const QByteArray vorher = "; Kopf\r\n[Ansicht]\r\nSprache=Deutsch\r\n";
    put("programm.ini", vorher);
    registry::setStorePath(path("registry.ini"));
    {
        const ini::ReadCache lesen;
        const ini::DeferredWrites aufschub;
        EXPECT_EQ(ini::read(file, "Ansicht", "Sprache", ""), "Deutsch");
        ini::write(file, "Ansicht", "Sprache", "English");
        ini::write(file, "Verzeichnisse", "Prints", "/a/");
        ini::write(file, "Verzeichnisse", "Prints", "/b/");
        registry::SaveSetting("Dovirazazidora", "GUID", "Schluessel", "x");
        {
            const ini::DeferredWrites innen;
            ini::write(path("PROGRAMM.INI"), "KD-Files", "0", "/x.KD");
        }
        EXPECT_EQ(get("programm.ini"), vorher);
        EXPECT_FALSE(QFile::exists(path("registry.ini")));
        EXPECT_EQ(ini::read(file, "ansicht", "sprache", ""), "English");
        EXPECT_EQ(ini::read(path("Programm.ini"), "KD-Files", "0", ""), "/x.KD");
        EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", "Schluessel"), "x");
        // Another writer (here another thread) meanwhile.
        std::thread([&] {
            ini::write(file, "Fremd", "Schluessel", "bleibt");
            ini::write(file, "Verzeichnisse", "Prints", "/fremd/");
        }).join();
        EXPECT_EQ(ini::read(file, "Verzeichnisse", "Prints", ""), "/b/");
    }
    EXPECT_EQ(get("programm.ini"), QByteArray("; Kopf\r\n[Ansicht]\r\nSprache=English\r\n\r\n[Fremd]\r\nSchluessel=bleibt\r\n\r\n"
                                              "[Verzeichnisse]\r\nPrints=/b/\r\n\r\n[KD-Files]\r\n0=/x.KD\r\n"));
    EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", "Schluessel"), "x");
    registry::setStorePath(QString());
}

TEST_F(IniTest, RegistryRoundTrip)
{
    registry::setStorePath(path("cfg/kindrel/registry.ini"));
    EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", "Schluessel", "d"), "d");
    const QString guid = "{0F8FAD5B-D9CB-469F-A165-70867728950E}";
    registry::SaveSetting("Dovirazazidora", "GUID", "Schluessel", guid);
    const QString odd = " a=b[c];d%e\"\\ ";
    registry::SaveSetting("Dovirazazidora", "GUID", odd, " wert = \"x\" ;y ");
    registry::SaveSetting("Anderes", "GUID", "Schluessel", "anders");
    EXPECT_EQ(registry::GetSetting("dovirazazidora", "guid", "SCHLUESSEL"), guid);
    EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", odd), " wert = \"x\" ;y ");
    EXPECT_EQ(registry::GetSetting("Anderes", "GUID", "Schluessel"), "anders");
    EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", "a=b"), "");
    registry::SaveSetting("Dovirazazidora", "GUID", "Schluessel", QString(300, u'g'));  // no 255 limit here
    EXPECT_EQ(registry::GetSetting("Dovirazazidora", "GUID", "Schluessel"), QString(300, u'g'));

    registry::setStorePath(QString());
    qputenv("KINDREL_REGISTRY", path("env.ini").toUtf8());
    EXPECT_EQ(registry::storePath(), path("env.ini"));
    qunsetenv("KINDREL_REGISTRY");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(registry::storePath(), dir.path() + "/kindrel/registry.ini");
}

}  // namespace
