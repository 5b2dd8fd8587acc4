// The GEDCOM export's entry point does the wizard's work: its file is the one the export library
// writes with the wizard's texts (the language database of the program folder), and a disk that
// fills up fails it with the cause named and an earlier file of the name left as it was.
#include "gedcom/export/lauf.h"

#include "base/sprachemodul.h"
#include "db/db.h"
#include "tests/hilfen/kleine_platte.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A writable copy of the sample database in the folder.
QString beispiel(const QTemporaryDir& dir, const QString& name)
{
    const QString kd = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/Beispiel.KD"), kd));
    QFile(kd).setPermissions(QFile(kd).permissions() | QFileDevice::WriteOwner);
    return kd;
}

struct Lauf {
    int code = -1;
    QString fehler;
};

// The entry point on the arguments, without a display; imKind runs in the started process.
Lauf exportieren(const QStringList& argumente, const std::function<void()>& imKind = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    if (imKind)
        p.setChildProcessModifier(imKind);
    p.start(QStringLiteral(KD_BENCH_GEDCOM_EXPORT), argumente);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(120000));
    Lauf l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a file but those of the moment and the place it was written.
QStringList zeilen(const QByteArray& datei)
{
    QStringList z = QString::fromLatin1(datei).split(QStringLiteral("\r\n"));
    z.removeIf([](const QString& l) {
        return l.startsWith(QLatin1String("1 DATE ")) || l.startsWith(QLatin1String("2 TIME ")) ||
               l.startsWith(QLatin1String("1 FILE "));
    });
    return z;
}

TEST(BenchGedcomExport, WritesTheFileTheWizardWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kd = beispiel(dir, QStringLiteral("kopie.KD"));
    const QString ged = dir.filePath(QStringLiteral("bench.ged"));
    const Lauf l = exportieren({kd, ged, QStringLiteral("all")});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();

    // the library as the wizard runs it: the texts of the program folder's language database,
    // every person in the right list, every record kind
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/ADD-IN-LANGUAGE.MDB"), dir.filePath(QStringLiteral("texte.mdb"))));
    Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("texte.mdb")));
    Gedcomexport::Optionen o;
    o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = o.nurOrtsnamen = false;
    o.zieldatei = dir.filePath(QStringLiteral("assistent.ged"));
    o.ereignisarten = Gedcomexport::ereignisartenLaden(QStringLiteral(KD_PROGRAM_DIR "/Ereignis.mdb"), QStringLiteral("Deutsch"));
    {
        auto d = db::Database::open(kd);
        std::vector<qint64> alle;
        db::Statement s(*d, "SELECT Counter FROM Daten ORDER BY Counter");
        while (s.step())
            alle.push_back(s.integer("Counter"));
        o.personen = alle;
        const Gedcomexport::Ergebnis r = Gedcomexport::exportieren(*d, o);
        ASSERT_EQ(r.status, Gedcomexport::Ergebnis::Fertig) << r.fehler.toStdString();
        d->close();
    }
    const QStringList bench = zeilen(inhalt(ged)), assistent = zeilen(inhalt(o.zieldatei));
    EXPECT_EQ(bench, assistent);

    // the sources' TYPE lines hold the texts of their kind and origin, not their numbers
    const QStringList typen = bench.filter(QRegularExpression(QStringLiteral("^1 TYPE ")));
    ASSERT_FALSE(typen.isEmpty());
    for (const QString& t : typen)
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\b20[78]\\d\\b")))) << t.toStdString();
    EXPECT_TRUE(typen.contains(QStringLiteral("1 TYPE Dokument     Original")));
    Sprachemodul::Sprachdatenbank_schliessen();
}

// A disk that fills up: the entry point fails with its cause in the user's language, the earlier
// file of the name stays byte for byte and nothing else is left. On a small file system of its
// own, which needs the right to mount one (a file-size limit of the started process would stop
// its database before the file; the export library's tests cover that limit).
TEST(BenchGedcomExport, AFullDiskFailsWithItsCauseAndLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.filePath(QStringLiteral("klein"));
    testhilfe::KleinePlatte klein(ordner, 1 << 20);
    if (!klein.ok())
        GTEST_SKIP() << "no right to mount a small file system";
    const QString kd = beispiel(dir, QStringLiteral("kopie.KD"));
    const QString ziel = klein.pfad(QStringLiteral("Familie.ged"));
    const Lauf ganz = exportieren({kd, ziel, QStringLiteral("all")});
    ASSERT_EQ(ganz.code, 0) << ganz.fehler.toStdString();
    ASSERT_GT(QFile(ziel).size(), 8192);
    const QByteArray frueher = "0 HEAD\r\n1 NOTE die frühere Datei\r\n0 TRLR\r\n";
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(frueher), frueher.size());
    }
    ASSERT_TRUE(klein.fuellen(QStringLiteral("fuell"), 4096));
    const Lauf l = exportieren({kd, ziel, QStringLiteral("all")});
    QFile::remove(klein.pfad(QStringLiteral("fuell")));
    EXPECT_EQ(l.code, 1) << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains(QStringLiteral("Kein Speicherplatz auf dem Datenträger"))) << l.fehler.toStdString();
    EXPECT_FALSE(l.fehler.contains(QStringLiteral("Unknown error"))) << l.fehler.toStdString();
    EXPECT_EQ(inhalt(ziel), frueher);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Familie.ged")});
}

}  // namespace
