// The main program's hold on the family database through its file dialogs, with real processes: the
// main program (kd_dateidialog_probe) shows each of its file dialogs and folder choosers on the
// database's folder, a satellite opens and closes the file after that, and a third program reads.
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/sperren.h"
#include "tests/hilfen/zweites_programm.h"

#include "db/db.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testhilfe::gesperrt;
using testhilfe::inode;

// A tree of the shapes real files have: names without trailing blanks, a person without a name,
// dates without a year or with two, intermarriage.
const char* const Baum = "0 HEAD\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Hans Wilhelm /Müller/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n1 FAMS @F1@\n"
                         "0 @I2@ INDI\n1 NAME Anna /Müller/\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n1 FAMS @F1@\n"
                         "0 @I3@ INDI\n1 SEX M\n1 BIRT\n2 DATE 1637/1638\n1 FAMC @F1@\n1 FAMS @F2@\n"
                         "0 @I4@ INDI\n1 NAME Greta /Müller/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F2@\n"
                         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                         "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n"
                         "0 TRLR\n";

class Dateidialoge : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString programm, daten, kd;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        programm = dir.filePath(QStringLiteral("programm"));
        daten = dir.filePath(QStringLiteral("daten"));
        ASSERT_TRUE(QDir().mkpath(programm) && QDir().mkpath(daten + QStringLiteral("/Bilder")));
        testhilfe::Begleitdatenbanken_anlegen(QDir(programm));
        kd = testhilfe::gedcomImportieren(QByteArray(Baum), daten, QStringLiteral("Familie.KD"));
        ASSERT_FALSE(kd.isEmpty());
        ASSERT_TRUE(kd.endsWith(QLatin1String(".KD"))) << kd.toStdString();
        umgebung.insert(QStringLiteral("KINDREL_REGISTRY"), dir.filePath(QStringLiteral("registry.ini")));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    qint64 zahl(db::Database& d, const QString& sql) { return d.scalar(sql).toInt(); }

    // A program on the file as the probe opens it in `modus` ("halten": as a satellite, "roh").
    bool satellit(testhilfe::ZweitesProgramm& p, const QString& modus)
    {
        const QString ordner = modus == QLatin1String("roh") ? QStringLiteral("-") : programm;
        return p.starten(QStringLiteral(KD_SATELLIT_PROBE), {ordner, daten, QFileInfo(kd).fileName(), modus}, umgebung);
    }
};

// After every file dialog and folder chooser of the main program on the database's folder the
// program still holds its locks: a satellite that opens and closes the file after it leaves the
// log alone, a third program reads the main program's delete, and a delete after that survives the
// main program's sudden end.
TEST_F(Dateidialoge, DieSperreBleibtNachJedemDialogUndEinLoeschenUebersteht)
{
    qint64 erster = 0, zweiter = 0;
    {
        auto d = db::Database::open(kd);
        ASSERT_EQ(zahl(*d, QStringLiteral("SELECT count(*) FROM Daten")), 4);
        erster = zahl(*d, QStringLiteral("SELECT min(Counter) FROM Daten"));
        zweiter = zahl(*d, QStringLiteral("SELECT max(Counter) FROM Daten"));
        d->close();
    }
    ASSERT_NE(erster, zweiter);

    // The main program, started in the database's folder (where the new-database dialog opens).
    testhilfe::ZweitesProgramm haupt;
    ASSERT_TRUE(haupt.starten(QStringLiteral(KD_DATEIDIALOG_PROBE), {programm, daten, QFileInfo(kd).fileName()}, umgebung, daten))
        << haupt.fehlerausgabe().toStdString();
    const qint64 pid = haupt.pid();
    const quint64 datei = inode(kd), shm = inode(kd + QStringLiteral("-shm"));
    ASSERT_TRUE(datei && shm);
    ASSERT_TRUE(gesperrt(pid).contains(datei));
    ASSERT_TRUE(gesperrt(pid).contains(shm));

    // Each list shows the database with the type its name gives (the dialog's filter), folders as folders.
    const QStringList typen = haupt.befehl(QStringLiteral("dialoge"), QStringLiteral("ok"));
    ASSERT_EQ(typen.size(), 6) << typen.join(u'|').toStdString();
    EXPECT_EQ(typen[0], QStringLiteral("typ oeffnen Datenbank"));
    EXPECT_EQ(typen[1], QStringLiteral("typ anlegen Datenbank"));
    for (int i = 2; i < typen.size(); ++i)
        EXPECT_FALSE(typen[i].contains(QLatin1String("SQLite"))) << typen[i].toStdString();

    EXPECT_TRUE(gesperrt(pid).contains(datei)) << "the lock on the database file is gone";
    EXPECT_TRUE(gesperrt(pid).contains(shm)) << "the lock on its shared memory is gone";

    // A satellite opens and closes the file: the main program's log and shared memory stay.
    {
        testhilfe::ZweitesProgramm bericht;
        ASSERT_TRUE(satellit(bericht, QStringLiteral("halten"))) << bericht.fehlerausgabe().toStdString();
        EXPECT_TRUE(bericht.beenden());
    }
    EXPECT_TRUE(QFileInfo::exists(kd + QStringLiteral("-wal")));
    EXPECT_EQ(inode(kd + QStringLiteral("-shm")), shm);
    EXPECT_TRUE(gesperrt(pid).contains(datei));

    // The main program deletes a person; a third program sees it gone.
    ASSERT_EQ(haupt.sql(QStringLiteral("DELETE FROM Daten WHERE Counter = %1").arg(erster)), QStringLiteral("ok"));
    {
        testhilfe::ZweitesProgramm leser;
        ASSERT_TRUE(satellit(leser, QStringLiteral("roh"))) << leser.fehlerausgabe().toStdString();
        EXPECT_EQ(leser.antwort(QStringLiteral("wert SELECT count(*) FROM Daten WHERE Counter = %1").arg(erster)),
                  QStringLiteral("wert 0"));
        EXPECT_TRUE(leser.beenden());
    }

    // A delete after that, then the main program's sudden end: both deletes are in the file.
    ASSERT_EQ(haupt.sql(QStringLiteral("DELETE FROM Daten WHERE Counter = %1").arg(zweiter)), QStringLiteral("ok"));
    haupt.toeten();
    auto d = db::Database::open(kd);
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
    EXPECT_EQ(zahl(*d, QStringLiteral("SELECT count(*) FROM Daten")), 2);
    EXPECT_EQ(zahl(*d, QStringLiteral("SELECT count(*) FROM Daten WHERE Counter IN (%1, %2)").arg(erster).arg(zweiter)), 0);
}

}  // namespace
