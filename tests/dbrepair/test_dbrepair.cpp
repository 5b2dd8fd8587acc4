// The database repair: the run on a file (kept beside itself, repaired, compacted, put back only
// when whole), its refusals and failures, and its window.
#include "tools/dbrepair/hauptform.h"
#include "tools/dbrepair/reparatur.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/beschaedigt.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/zweites_programm.h"

#include "base/ini.h"
#include "db/db.h"
#include "reportframe/kontext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testhilfe::T;

QByteArray lesen(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Reparatur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testhilfe::Nummerntexte_oeffnen(dir.filePath(QStringLiteral("texte.mdb")));
        p = dir.filePath(QStringLiteral("Familie.Kd"));
        datenbank_machen();
    }
    void TearDown() override { Dbrepair::setSchritthaken({}); }

    void datenbank_machen()
    {
        auto d = db::Database::open(p, db::Database::Options{false, false, true});
        d->execute(QStringLiteral("CREATE TABLE Stand (nummer INTEGER, name TEXT, wert INTEGER)"));
        d->execute(QStringLiteral("CREATE INDEX Stand_name ON Stand (name)"));
        db::Transaction t(*d);
        for (int i = 1; i <= 3000; ++i)
            d->execute(QStringLiteral("INSERT INTO Stand VALUES (?1, ?2, ?3)"),
                       {db::Value(i), db::Value(QStringLiteral("Müller %1").arg(i)), db::Value(i % 7)});
        t.commit();
        d->close();
    }

    // An index whose entries no longer fit its table: what the repair mends.
    void index_verderben()
    {
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("PRAGMA writable_schema = ON"));
        d->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Stand_name ON Stand (wert)' "
                                  "WHERE name = 'Stand_name'"));
        d->close();
    }
    int zeilen(const QString& datei)
    {
        auto d = db::Database::open(datei);
        const int n = d->scalar(QStringLiteral("SELECT COUNT(*) FROM Stand")).toInt();
        d->close();
        return n;
    }
    QStringList texte() const
    {
        QStringList r;
        for (const Benutzer::Frage& f : benutzer.gestellt)
            r << f.text;
        return r;
    }
    // Nothing of a run is left beside P.
    void keine_reste(bool auchAlt)
    {
        EXPECT_FALSE(QFileInfo::exists(Dbrepair::arbeitsdatei(p)));
        EXPECT_FALSE(QFileInfo::exists(Dbrepair::neudatei(p)));
        if (auchAlt) {
            EXPECT_FALSE(QFileInfo::exists(Dbrepair::altdatei(p)));
        }
    }

public:
    QTemporaryDir dir;
    QString p;
    testhilfe::Benutzerattrappe benutzer;
};

TEST_F(Reparatur, RepairsADamagedIndexKeepingTheOldFileAndTheCaseOfTheName)
{
    index_verderben();
    const QByteArray vorher = lesen(p);
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(texte(), (QStringList{T(3503) + QStringLiteral("\r\nFamilie.Kd_old"), T(3505)}));
    EXPECT_EQ(benutzer.gestellt.front().titel, T(3501));
    // The mixed-case name is kept; nothing upper-cased appears.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Familie.Kd_old"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("FAMILIE.KD"))));
    keine_reste(false);
    EXPECT_EQ(db::repair(Dbrepair::altdatei(p)).isEmpty(), false);   // the kept file is the unrepaired one
    EXPECT_NE(lesen(p), vorher);
    {
        auto d = db::Database::open(p);
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
        d->close();
    }
    EXPECT_EQ(zeilen(p), 3000);
}

TEST_F(Reparatur, RefusalsAndFailuresLeaveTheDatabaseAsItWas)
{
    struct Fall {
        const char* name;
        std::function<void(Reparatur&)> vorbereiten;
        Dbrepair::Ausgang ausgang;
        QString meldung;   // the text a message begins with ("" none beyond the first)
        bool altBleibt;    // an "_old" of an earlier run is still there
    };
    const Fall faelle[] = {
        {"old answered No", [](Reparatur& r) {
             QFile f(Dbrepair::altdatei(r.p));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("frueher");
             r.benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgNein};
         }, Dbrepair::Ausgang::Nein, T(3504), true},
        {"damaged page", [](Reparatur& r) { ASSERT_TRUE(testhilfe::Seite_beschaedigen(r.p, QStringLiteral("Stand"))); },
         Dbrepair::Ausgang::Reparatur, QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: "), false},
        {"copy fails", [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("kopie"))
                     throw db::Error{db::ErrReadOnly, QStringLiteral("voll")};
             });
         }, Dbrepair::Ausgang::Kopie, T(4600) + QStringLiteral("\nvoll"), false},
        {"compaction fails", [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("kompression"))
                     throw db::Error{db::ErrReadOnly, QStringLiteral("voll")};
             });
         }, Dbrepair::Ausgang::Kompression, T(4601) + QStringLiteral("\nvoll"), false},
        {"replacement fails", [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("ersetzen"))
                     throw db::Error{db::ErrLocked, QStringLiteral("gesperrt")};
             });
         }, Dbrepair::Ausgang::Ersetzen, T(4602) + QStringLiteral("\ngesperrt"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(p);
        datenbank_machen();
        f.vorbereiten(*this);
        const QByteArray vorher = lesen(p);
        const QByteArray altVorher = lesen(Dbrepair::altdatei(p));
        EXPECT_EQ(Dbrepair::reparieren(p), f.ausgang);
        EXPECT_EQ(lesen(p), vorher);
        keine_reste(!f.altBleibt);
        if (f.altBleibt) {
            EXPECT_EQ(lesen(Dbrepair::altdatei(p)), altVorher);
        }
        ASSERT_GE(benutzer.gestellt.size(), 2u) << texte().join(u'|').toStdString();
        EXPECT_TRUE(benutzer.gestellt[1].text.startsWith(f.meldung)) << benutzer.gestellt[1].text.toStdString();
        EXPECT_FALSE(texte().contains(T(3505)));
        TearDown();
        benutzer.gestellt.clear();
        QFile::remove(p);
        QFile::remove(Dbrepair::altdatei(p));
    }
}

TEST_F(Reparatur, ADatabaseOpenInAnotherProgramIsRefused)
{
    testhilfe::ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                {QStringLiteral("-"), dir.path(), QStringLiteral("Familie.Kd"), QStringLiteral("roh")}))
        << zweites.fehlerausgabe().toStdString();
    ASSERT_EQ(zweites.sql(QStringLiteral("UPDATE Stand SET wert = 2")), QStringLiteral("ok"));
    EXPECT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Offen);
    EXPECT_EQ(texte().value(1), T(3506));
    keine_reste(true);
    EXPECT_EQ(zweites.sql(QStringLiteral("UPDATE Stand SET wert = 3")), QStringLiteral("ok"));
    EXPECT_TRUE(zweites.beenden());
    EXPECT_EQ(zeilen(p), 3000);
}

TEST_F(Reparatur, NoKdFileOrACancelledChoiceDoesNothing)
{
    const QString anderes = dir.filePath(QStringLiteral("Familie.txt"));
    QFile::copy(p, anderes);
    for (const QString& pfad : {anderes, dir.filePath(QStringLiteral("fehlt.KD")), dir.filePath(QStringLiteral("*.kd"))})
        EXPECT_EQ(Dbrepair::reparieren(pfad), Dbrepair::Ausgang::Nichts) << pfad.toStdString();
    EXPECT_TRUE(benutzer.gestellt.empty());
}

TEST_F(Reparatur, TheWindowRunsTheChosenFileAndKeepsItsPlace)
{
    index_verderben();
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
    Modul::kontext().programmordner = dir.path();
    Dbrepair::Hauptform w(dir.path());
    EXPECT_EQ(w.windowTitle(), T(3501));
    EXPECT_EQ(w.Datenbank_reparieren->text(), T(3507));
    EXPECT_TRUE(w.Datenbank_reparieren->toolTip().isEmpty());
    int beendet = 0;
    w.beenden = [&] { ++beendet; };
    benutzer.eingaben.push_back(p);
    w.Datenbank_reparieren_Click();
    EXPECT_TRUE(texte().contains(T(3505))) << texte().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(Dbrepair::altdatei(p)).isFile());
    // A cancelled choice: nothing more.
    const size_t vorher = benutzer.gestellt.size();
    benutzer.eingaben.push_back(std::nullopt);
    w.Datenbank_reparieren_Click();
    EXPECT_EQ(benutzer.gestellt.size(), vorher + 1);   // the file dialog only
    // "KD" ends at once without saving the place; closing saves it.
    w.panelaufruf(QStringLiteral("KD"));
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("dbrepair.ini"))));
    w.move(30, 40);
    w.close();
    EXPECT_EQ(beendet, 2);
    EXPECT_FALSE(INI::ini_lesen(dir.filePath(QStringLiteral("dbrepair.ini")), "Fenster", "Links", QString()).isEmpty());
}

}  // namespace
