// Every place of the suite that touches the family database's file outside the engine's own
// connections, run on the file while this process holds it open: each leaves the engine's locks
// in place (closing a descriptor of the file opened beside the engine would drop them all). And a
// guard over the sources: the file lists and content sniffing stay where they read names only.
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/zipmodul.h"
#include "db/db.h"
#include "gedcom/import/leser.h"
#include "imaging/imaging.h"
#include "ini/ini.h"
#include "ini/registry.h"
#include "main/core/zeitgeber.h"
#include "main/sicherung/autobackup.h"
#include "sys/gehalten.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/datenbanken_schliessen.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/sperren.h"
#include "ui/dateisymbole.h"
#include "ui/richtextbox.h"
#include "chart/chart.h"
#include "print/savefile.h"
#include "zip/zipkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace DM = Datenbankmodul;

class Datenbankdatei : public ::testing::Test {
protected:
    QTemporaryDir dir;
    testhilfe::Benutzerattrappe benutzer;
    QString kd;

    void SetUp() override
    {
        testhilfe::anwendung("test_database");
        ASSERT_TRUE(dir.isValid());
        Programm::Zustand& z = Programm::zustand();
        z.programmordner = dir.path();
        z.hauptprogramm = true;
        z.sprache = QStringLiteral("Deutsch");
        registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
        DM::dienste() = {};
        DM::zustand() = {};
        testhilfe::Nummerntexte_oeffnen(dir.filePath(QStringLiteral("language.mdb")), 1100);
        testhilfe::Begleitdatenbanken_anlegen(QDir(dir.path()));
        QDir().mkpath(dir.filePath(QStringLiteral("daten")));
        kd = dir.filePath(QStringLiteral("daten/Familie.KD"));
        testhilfe::Familiendatenbank_anlegen(kd);
        ASSERT_TRUE(DM::Datenbank_oeffnen_intern(dir.filePath(QStringLiteral("daten")), QStringLiteral("Familie.KD")));
        // a row in the log, not yet in the file
        DM::offen().kd->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen) VALUES (77, 'Im', 'Log')"));
    }

    void TearDown() override
    {
        testhilfe::Datenbanken_schliessen();
        DM::dienste() = {};
        registry::setStorePath(QString());
    }

    // The family name of the person written into the log at the start, as a copy holds it.
    static QString nachname(const QString& kopie)
    {
        auto d = db::Database::open(kopie);
        const QString n = d->scalar(QStringLiteral("SELECT nnamen FROM Daten WHERE Counter = 77")).text();
        d->close();
        return n;
    }

    // The engine's locks of this process on the file and on its shared memory are there.
    ::testing::AssertionResult gehalten()
    {
        const QSet<quint64> l = testhilfe::gesperrt(QCoreApplication::applicationPid());
        if (!l.contains(testhilfe::inode(kd)))
            return ::testing::AssertionFailure() << "no lock on the database file";
        if (!l.contains(testhilfe::inode(kd + QStringLiteral("-shm"))))
            return ::testing::AssertionFailure() << "no lock on its shared memory";
        return ::testing::AssertionSuccess();
    }
};

// Each place as it touches the open file now; a place that reads or copies it checks what it got.
TEST_F(Datenbankdatei, JedeStelleLaesstDieSperreDesMotorsStehen)
{
    ASSERT_TRUE(gehalten());
    const QString arbeit = dir.filePath(QStringLiteral("arbeit"));
    QDir().mkpath(arbeit);
    struct Stelle {
        const char* name;
        std::function<void()> tun;
    };
    const std::vector<Stelle> stellen{
        {"the header check of the opening and the hand-back (db::hasDatabaseHeader)",
         [&] { EXPECT_TRUE(db::hasDatabaseHeader(kd)); }},
        {"the family-database check of the opening", [&] { EXPECT_NO_THROW(DM::Familiendatenbank_pruefen(kd)); }},
        {"the importer's hand-back (ist_Familiendatenbank)", [&] { EXPECT_TRUE(ZIVIR1::ist_Familiendatenbank(kd)); }},
        {"the quick check", [&] { EXPECT_TRUE(db::quickCheck(kd).isEmpty()); }},
        {"the full check", [&] { EXPECT_TRUE(db::integrityCheck(kd).isEmpty()); }},
        {"the held-open question", [&] { EXPECT_TRUE(db::isHeldOpen(kd)); }},
        {"the copy (db::snapshot)",
         [&] {
             db::snapshot(kd, arbeit + QStringLiteral("/kopie.KD"));
             EXPECT_EQ(nachname(arbeit + QStringLiteral("/kopie.KD")), QStringLiteral("Log"));
         }},
        {"the second name of the repair (db::linkDatabase: a file with a log gets none)",
         [&] { EXPECT_FALSE(db::linkDatabase(kd, arbeit + QStringLiteral("/link.KD"))); }},
        {"the backup at start (prepared, copied, checked and packed)",
         [&] {
             INI::schreiben(QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"), arbeit + QStringLiteral("/Backup/"));
             QDir().mkpath(arbeit + QStringLiteral("/Backup"));
             const QString archiv = ZIVIR1::Autobackup(QFileInfo(kd).absolutePath(), QFileInfo(kd).fileName());
             EXPECT_TRUE(QFileInfo(archiv).isFile()) << archiv.toStdString();
         }},
        {"the ZIP routine's packing of the database (backzip)",
         [&] {
             const QString archiv = arbeit + QStringLiteral("/Familie.ZIP");
             ASSERT_EQ(ZIPModul::Zip_ausfuehren_ergebnis(kd, archiv, QStringLiteral("backzip")), 1);
             // The archive holds the file with the rows of its log, under its own name.
             const QString aus = arbeit + QStringLiteral("/aus");
             QDir().mkpath(aus);
             ASSERT_EQ(zipkit::extract(archiv, aus, QStringLiteral("*.KD"), true), 1);
             EXPECT_EQ(nachname(aus + QStringLiteral("/Familie.KD")), QStringLiteral("Log"));
         }},
        {"the file lists' types and icons (file dialogs, folder choosers)",
         [&] {
             const Ui::Dateisymbole symbole(QStringLiteral("Datenbank (*.KD)|*.KD"));
             for (const char* endung : {"", "-wal", "-shm"}) {
                 const QFileInfo fi(kd + QLatin1String(endung));
                 EXPECT_FALSE(symbole.icon(fi).isNull());
                 // the filter's type, else what Qt calls a file
                 EXPECT_EQ(symbole.type(fi), *endung ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                                                     : QStringLiteral("Datenbank"));
             }
         }},
        {"the engine's list of the files it holds",
         [&] {
             for (const char* endung : {"", "-wal", "-shm"})
                 EXPECT_TRUE(sys::gehalten(kd + QLatin1String(endung))) << endung;
             // the language database is held too; a file of the user is not
             EXPECT_TRUE(sys::gehalten(dir.filePath(QStringLiteral("language.mdb"))));
             QFile brief(arbeit + QStringLiteral("/Brief.txt"));
             ASSERT_TRUE(brief.open(QIODevice::WriteOnly) && brief.write("Text") == 4);
             brief.close();
             EXPECT_FALSE(sys::gehalten(brief.fileName()));
         }},
        {"a picture file the user named (picture records, chart boxes, backgrounds, reports' pictures)",
         [&] {
             for (const char* endung : {"", "-wal", "-shm"})
                 EXPECT_TRUE(sys::bildLesen(kd + QLatin1String(endung), true).isNull()) << endung;
         }},
        {"the picture conversion",
         [&] { EXPECT_FALSE(imaging::convert(kd, arbeit + QStringLiteral("/bild.jpg"), 10, 10).isEmpty()); }},
        {"the rich-text box's file",
         [&] {
             const qint64 groesse = QFileInfo(kd).size();
             rtf::RichTextBox box;
             EXPECT_FALSE(box.loadFile(kd));
             EXPECT_FALSE(box.saveFile(kd));
             EXPECT_EQ(QFileInfo(kd).size(), groesse);
         }},
        {"the template's copy for a new database or the sample (a template opened as the database)",
         [&] {
             db::copyFile(kd, arbeit + QStringLiteral("/Neu.KD"));
             EXPECT_EQ(nachname(arbeit + QStringLiteral("/Neu.KD")), QStringLiteral("Log"));
         }},
        {"an output file put in place when whole (PDF, HTML, RTF, chart pictures) and a chart's file",
         [&] {
             // looked at without opening it: the same file, the same size
             const quint64 datei = testhilfe::inode(kd);
             const qint64 groesse = QFileInfo(kd).size();
             QString fehler;
             EXPECT_FALSE(print::saveFile(
                 kd, [](QIODevice& d) { return d.write("%PDF") == 4; }, &fehler));
             EXPECT_FALSE(fehler.isEmpty());
             fc::Chart chart;
             EXPECT_FALSE(chart.saveFile(kd));
             EXPECT_FALSE(chart.loadFile(kd + QStringLiteral("-wal")));
             EXPECT_EQ(testhilfe::inode(kd), datei);
             EXPECT_EQ(QFileInfo(kd).size(), groesse);
         }},
        {"a settings or template file read and written through the profile layer (report templates)",
         [&] {
             const qint64 groesse = QFileInfo(kd).size();
             EXPECT_EQ(ini::read(kd, QStringLiteral("Chronik"), QStringLiteral("Titel"), QStringLiteral("-")),
                       QStringLiteral("-"));
             EXPECT_FALSE(ini::update(
                 kd, [](ini::IniFile& f) { f.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")); }));
             EXPECT_EQ(QFileInfo(kd).size(), groesse);
         }},
        {"the GEDCOM import's reading of the file it is given",
         [&] {
             Gedcomimport::Tagtexte tags;
             Gedcomimport::Leseoptionen o;
             o.importordner = arbeit;
             EXPECT_EQ(Gedcomimport::gedoeffnen(kd, o, tags).status, Gedcomimport::Leseergebnis::Lesefehler);
         }},
    };
    for (const Stelle& s : stellen) {
        SCOPED_TRACE(s.name);
        s.tun();
        EXPECT_TRUE(gehalten());
    }
    // The write after all of them is in the log the others see.
    DM::offen().kd->execute(QStringLiteral("UPDATE Daten SET vnamen = 'Danach' WHERE Counter = 77"));
    auto d = db::Database::open(kd);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 77")).text(), QStringLiteral("Danach"));
    d->close();
    EXPECT_TRUE(QFileInfo::exists(kd + QStringLiteral("-wal")));
    EXPECT_TRUE(gehalten());
    // Closed, the file is the user's to read again.
    testhilfe::Datenbanken_schliessen();
    EXPECT_FALSE(sys::gehalten(kd));
}

// The product's sources: file dialogs are made in one place, every file list takes the provider
// that reads names only, and nothing asks the type database about a file's content.
TEST(Datenbankdatei_Quellen, DateilistenLesenNurNamen)
{
    const QDir wurzel(QStringLiteral(KD_SOURCE_DIR));
    struct Regel {
        QRegularExpression muster;
        QStringList erlaubt;  // files (from the root) that may hold it
        const char* warum;
    };
    const std::vector<Regel> regeln{
        {QRegularExpression(QStringLiteral(R"(QFileDialog\s*(\w+\s*)?[({]|QFileDialog>\(|QFileDialog::get)")),
         {QStringLiteral("platform/ui/ui.cpp")},
         "a file dialog made outside Ui::dateiWaehlen / Ui::speichernWaehlen"},
        {QRegularExpression(QStringLiteral(R"(\b(QFileIconProvider|QAbstractFileIconProvider)\b)")),
         {QStringLiteral("platform/ui/dateisymbole.h"), QStringLiteral("platform/ui/dateisymbole.cpp")},
         "an icon provider that may read the files it names"},
        {QRegularExpression(QStringLiteral(R"(\bmimeTypeForFile\b|\bmimeTypeForData\b|\bmimeTypeForFileNameAndData\b)")),
         {},
         "a type looked up from a file's content"},
    };
    const QStringList ordner{QStringLiteral("platform"), QStringLiteral("base"),       QStringLiteral("genealogy"),
                             QStringLiteral("main"),     QStringLiteral("reports"),    QStringLiteral("reportframe"),
                             QStringLiteral("gedcom"),   QStringLiteral("bibliothek"), QStringLiteral("tools")};
    int gelesen = 0;
    for (const QString& o : ordner) {
        QDirIterator it(wurzel.filePath(o), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            const QString name = wurzel.relativeFilePath(pfad);
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            ++gelesen;
            for (const Regel& r : regeln) {
                if (!r.erlaubt.contains(name)) {
                    EXPECT_FALSE(r.muster.match(text).hasMatch()) << name.toStdString() << ": " << r.warum;
                }
            }
            // A file system model lists files: it takes the provider that reads names only.
            if (text.contains(QLatin1String("new QFileSystemModel"))) {
                EXPECT_TRUE(text.contains(QLatin1String("namenssymbole("))) << name.toStdString();
            }
        }
    }
    EXPECT_GT(gelesen, 100);
}

}  // namespace
