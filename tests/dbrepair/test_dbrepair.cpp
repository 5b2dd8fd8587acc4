// The database repair: the run on a file (kept beside itself, repaired, compacted, put back only
// when whole), its refusals and failures, and its window.
#include "tools/dbrepair/hauptform.h"
#include "tools/dbrepair/reparatur.h"

#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/beschaedigt.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/zweites_programm.h"

#include "base/ini.h"
#include "base/schema.h"
#include "db/db.h"
#include "reportframe/kontext.h"
#include "tests/synthetisch/stammbaum.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>

namespace {

using testhilfe::T;

QByteArray lesen(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Reparatur : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString texte = dir.filePath(QStringLiteral("texte.mdb"));
        testhilfe::Nummerntexte_oeffnen(texte);
        {
            // The report's texts with their fields, so that the test reads what they were filled with.
            auto d = db::Database::open(texte);
            for (int n : {4603, 4604, 4605, 4606, 4607, 46600, 46601}) {
                d->execute(QStringLiteral("DELETE FROM Languages WHERE Counter = ?1"), {db::Value(n)});
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?2, ?1)"),
                           {db::Value(T(n) + (n == 46600 ? QStringLiteral(" %1|%2|%3|%4|%5") : QStringLiteral(" %1|%2|%3|%4"))),
                            db::Value(n)});
            }
            d->close();
            Sprachemodul::Sprachdatenbank_oeffnen(texte);
        }
        // The tables named as the user reads them.
        testhilfe::Sprachtexte_dazu(texte, 46602, 46699, "addin.tsv");
        p = dir.filePath(QStringLiteral("Familie.Kd"));
        datenbank_machen();
    }
    void TearDown() override
    {
        Dbrepair::setSchritthaken({});
        Dbrepair::setVermerkdatei({});
    }

    // Stand: 3000 rows over many pages, numbered by a unique Counter; Notiz: 50 short rows.
    void datenbank_machen()
    {
        auto d = db::Database::open(p, db::Database::Options{false, false, true});
        d->execute(QStringLiteral("CREATE TABLE Notiz (Counter INTEGER, text TEXT)"));
        d->execute(QStringLiteral("CREATE TABLE Stand (Counter INTEGER, name TEXT, wert INTEGER)"));
        d->execute(QStringLiteral("CREATE UNIQUE INDEX \"Stand.Counter\" ON Stand (Counter)"));
        d->execute(QStringLiteral("CREATE INDEX Stand_name ON Stand (name)"));
        db::Transaction t(*d);
        for (int i = 1; i <= 50; ++i)
            d->execute(QStringLiteral("INSERT INTO Notiz VALUES (?1, ?2)"),
                       {db::Value(i), db::Value(QStringLiteral("Notiz %1").arg(i))});
        for (int i = 1; i <= 3000; ++i)
            d->execute(QStringLiteral("INSERT INTO Stand VALUES (?1, ?2, ?3)"),
                       {db::Value(i), db::Value(name(i)), db::Value(i % 7)});
        t.commit();
        d->close();
    }
    static QString name(int i) { return QStringLiteral("Müller %1 aus Oberweißenbach an der Saale").arg(i); }

    // An index whose entries no longer fit its table: what the repair mends.
    void index_verderben()
    {
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("PRAGMA writable_schema = ON"));
        d->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Stand_name ON Stand (wert)' "
                                  "WHERE name = 'Stand_name'"));
        d->close();
    }
    // Writes a row past a unique index: the index is declared plain for the insert, then unique
    // again, so that it holds the duplicate.
    void index_umgehen(const QString& name, const QString& eindeutig, const QString& einfuegen)
    {
        QString schlicht = eindeutig;
        schlicht.replace(QStringLiteral("CREATE UNIQUE INDEX"), QStringLiteral("CREATE INDEX"));
        const auto schema = [&](const QString& sql) {
            auto d = db::Database::open(p);
            if (!d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?1"), {db::Value(name)}).toInt())
                d->execute(sql);
            d->execute(QStringLiteral("PRAGMA writable_schema = ON"));
            d->execute(QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE name = ?2"), {db::Value(sql), db::Value(name)});
            d->close();
        };
        schema(schlicht);
        {
            auto d = db::Database::open(p);
            d->execute(einfuegen);
            d->close();
        }
        schema(eindeutig);
    }
    int zeilen(const QString& datei, const QString& tabelle = QStringLiteral("Stand"))
    {
        auto d = db::Database::open(datei);
        const int n = d->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt();
        d->close();
        return n;
    }
    // Rows of Stand whose fields are not the ones they were written with.
    int verfaelschte(const QString& datei)
    {
        auto d = db::Database::open(datei);
        int n = 0;
        auto ds = d->openDynaset(QStringLiteral("SELECT Counter, name, wert FROM Stand"));
        for (; !ds->eof(); ds->moveNext()) {
            const int i = int(ds->field(QStringLiteral("Counter")).toInt());
            n += ds->field(QStringLiteral("name")).text() != name(i) || ds->field(QStringLiteral("wert")).toInt() != i % 7;
        }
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
    // A run on P, its run noted in `ini`, killed where it reaches the step `stelle`.
    void getoetet(const QString& stelle, const QString& ini)
    {
        Dbrepair::setVermerkdatei(ini);
        EXPECT_EXIT(
            {
                Dbrepair::setSchritthaken([&](const QString& schritt) {
                    if (schritt == stelle)
                        std::raise(SIGKILL);
                });
                Dbrepair::reparieren(p);
            },
            ::testing::KilledBySignal(SIGKILL), "");
    }
    // Nothing of a run is left beside P.
    void keine_reste(bool auchAlt)
    {
        for (const QString& f : {Dbrepair::arbeitsdatei(p), Dbrepair::neudatei(p)})
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                EXPECT_FALSE(QFileInfo::exists(f + QLatin1String(suffix))) << (f + QLatin1String(suffix)).toStdString();
        for (const QString& f : db::workFiles(Dbrepair::altdatei(p)))
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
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
    EXPECT_FALSE(db::integrityCheck(Dbrepair::altdatei(p)).isEmpty());  // the kept file is the unrepaired one
    EXPECT_NE(lesen(p), vorher);
    EXPECT_EQ(db::integrityCheck(p), QStringList());
    EXPECT_EQ(zeilen(p), 3000);
}

TEST_F(Reparatur, RefusalsAndFailuresLeaveTheDatabaseAsItWas)
{
    struct Fall {
        const char* name;
        std::function<void(Reparatur&)> vorbereiten;
        Dbrepair::Ausgang ausgang;
        QString meldung;  // the text a message begins with ("" none beyond the first)
        bool altBleibt;   // an "_old" of an earlier run is still there
    };
    const Fall faelle[] = {
        {"old answered No",
         [](Reparatur& r) {
             QFile f(Dbrepair::altdatei(r.p));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("frueher");
             r.benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgNein};
         },
         Dbrepair::Ausgang::Nein, T(3504), true},
        {"duplicate behind a unique index of texts",
         [](Reparatur& r) {
             r.index_umgehen(QStringLiteral("Stand_name"), QStringLiteral("CREATE UNIQUE INDEX Stand_name ON Stand (name)"),
                             QStringLiteral("INSERT INTO Stand VALUES (3001, 'Müller 5 aus Oberweißenbach an der Saale', 0)"));
         },
         Dbrepair::Ausgang::Reparatur, QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: 3022\r"), false},
        // The result is checked before anything is replaced: a damaged page of an index of the
        // table rebuilt (planted just before the check reads the new file) is refused.
        {"result damaged before its check",
         [](Reparatur& r) {
             ASSERT_TRUE(testhilfe::Blatt_beschaedigen(r.p, QStringLiteral("Stand")));
             Dbrepair::setSchritthaken([tmp = Dbrepair::arbeitsdatei(r.p)](const QString& s) {
                 if (s == QLatin1String("nachpruefung") && !testhilfe::Blatt_beschaedigen(tmp, QStringLiteral("Stand_name")))
                     throw db::Error{db::ErrLocked, QStringLiteral("nicht beschaedigt")};
             });
         },
         Dbrepair::Ausgang::Reparatur, QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: 3049\r"), false},
        {"no database",
         [](Reparatur& r) {
             QFile f(r.p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'x'));
         },
         Dbrepair::Ausgang::Reparatur, QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: 3343\r"), false},
        {"copy fails",
         [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("kopie"))
                     throw db::Error{db::ErrReadOnly, QStringLiteral("voll")};
             });
         },
         Dbrepair::Ausgang::Kopie, T(4600) + QStringLiteral("\nvoll"), false},
        {"compaction fails",
         [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("kompression"))
                     throw db::Error{db::ErrReadOnly, QStringLiteral("voll")};
             });
         },
         Dbrepair::Ausgang::Kompression, T(4601) + QStringLiteral("\nvoll"), false},
        {"replacement fails",
         [](Reparatur&) {
             Dbrepair::setSchritthaken([](const QString& s) {
                 if (s == QLatin1String("ersetzen"))
                     throw db::Error{db::ErrLocked, QStringLiteral("gesperrt")};
             });
         },
         Dbrepair::Ausgang::Ersetzen, T(4602) + QStringLiteral("\ngesperrt"), false},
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

// Damaged copies: each ends repaired, sound under the full check, with the rows that could be read
// unchanged and the message counting kept and lost rows per table.
TEST_F(Reparatur, DamagedFilesAreRepairedWithWhatCouldBeRead)
{
    struct Fall {
        const char* name;
        std::function<void(Reparatur&)> beschaedigen;
        int mindestens, hoechstens;  // rows of Stand after the repair
        QString meldung;             // part of the final message; "" = T(3505) alone
    };
    const Fall faelle[] = {
        {"index page", [](Reparatur& r) { ASSERT_TRUE(testhilfe::Blatt_beschaedigen(r.p, QStringLiteral("Stand_name"))); }, 3000,
         3000, QString()},
        {"table leaf page", [](Reparatur& r) { ASSERT_TRUE(testhilfe::Blatt_beschaedigen(r.p, QStringLiteral("Stand"))); }, 2900,
         2999, QStringLiteral("T4604 Stand|%1|3000|%2")},
        // The root holds no rows of its own: every leaf below it is read page by page.
        {"table root page", [](Reparatur& r) { ASSERT_TRUE(testhilfe::Seite_beschaedigen(r.p, QStringLiteral("Stand"))); }, 3000,
         3000, QString()},
        {"truncated file",
         [](Reparatur& r) {
             QFile f(r.p);
             ASSERT_TRUE(f.resize(f.size() * 2 / 3 + 123));
         },
         1, 2999, QStringLiteral("Stand|%1|")},
        {"duplicate Counter behind the unique index",
         [](Reparatur& r) {
             r.index_umgehen(QStringLiteral("Stand.Counter"),
                             QStringLiteral("CREATE UNIQUE INDEX \"Stand.Counter\" ON Stand (Counter)"),
                             QStringLiteral("INSERT INTO Stand VALUES (17, 'Doppelt', 3)"));
         },
         3001, 3001, QStringLiteral("T4606 Stand|17|3001|")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(p);
        QFile::remove(Dbrepair::altdatei(p));
        benutzer.gestellt.clear();
        datenbank_machen();
        f.beschaedigen(*this);
        const QByteArray vorher = lesen(p);
        // Up to the replacement the repair only reads the kept file: it holds the same bytes.
        bool gelesen = false;
        Dbrepair::setSchritthaken([&](const QString& s) {
            if (s == QLatin1String("ersetzen"))
                gelesen = lesen(Dbrepair::altdatei(p)) == vorher;
        });
        ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        Dbrepair::setSchritthaken({});
        EXPECT_TRUE(gelesen);
        EXPECT_EQ(db::integrityCheck(p), QStringList());
        keine_reste(false);
        EXPECT_EQ(lesen(Dbrepair::altdatei(p)).size(), vorher.size());  // the unrepaired file is kept
        const int n = zeilen(p);
        EXPECT_GE(n, f.mindestens);
        EXPECT_LE(n, f.hoechstens);
        EXPECT_EQ(zeilen(p, QStringLiteral("Notiz")), 50);
        const QString ende = texte().last();
        EXPECT_TRUE(ende.startsWith(T(3505))) << ende.toStdString();
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(ende, T(3505));
        } else {
            QString erwartet = f.meldung;
            erwartet.replace(QStringLiteral("%1"), QString::number(n)).replace(QStringLiteral("%2"), QString::number(3000 - n));
            EXPECT_TRUE(ende.contains(erwartet)) << ende.toStdString();
            // The tables kept whole: Notiz, and Stand when only a number was given anew.
            EXPECT_TRUE(ende.contains(QStringLiteral("T4607 %1|").arg(n == 3001 ? 3051 : 50))) << ende.toStdString();
        }
        if (n == 3001) {
            // The later of the two rows took the next free number; the index is unique again.
            auto d = db::Database::open(p);
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT name FROM Stand WHERE Counter = 3001")).text(), QStringLiteral("Doppelt"));
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT name FROM Stand WHERE Counter = 17")).text(), name(17));
            try {
                d->execute(QStringLiteral("INSERT INTO Stand VALUES (17, 'x', 0)"));
                ADD_FAILURE() << "a second row under 17";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number, db::ErrDuplicateKey);
            }
            d->close();
        } else {
            EXPECT_EQ(verfaelschte(p), 0);
        }
    }
}

// A damaged leaf of Stand is found first; an index of Zweit that no longer fits its rows only
// when the check of the others has read every entry. Both tables are rebuilt: Zweit whole,
// Stand with every row outside the damaged page, each as it was.
TEST_F(Reparatur, ATableFoundUnsoundAfterTheRepairBeganIsRebuiltToo)
{
    {
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("CREATE TABLE Zweit (Counter INTEGER, ort TEXT, jahr INTEGER)"));
        d->execute(QStringLiteral("CREATE INDEX Zweit_ort ON Zweit (ort)"));
        db::Transaction t(*d);
        for (int i = 1; i <= 2000; ++i)
            d->execute(QStringLiteral("INSERT INTO Zweit VALUES (?1, ?2, ?3)"),
                       {db::Value(i), db::Value(QStringLiteral("Ort %1").arg(i % 37)), db::Value(1600 + i % 300)});
        t.commit();
        d->execute(QStringLiteral("PRAGMA writable_schema = ON"));
        d->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Zweit_ort ON Zweit (jahr)' "
                                  "WHERE name = 'Zweit_ort'"));
        d->close();
    }
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Stand")));
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(db::integrityCheck(p), QStringList());
    keine_reste(false);
    const int n = zeilen(p);
    EXPECT_GE(n, 2900);
    EXPECT_LE(n, 2999);
    EXPECT_EQ(verfaelschte(p), 0);
    EXPECT_EQ(zeilen(p, QStringLiteral("Notiz")), 50);
    auto d = db::Database::open(p);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Zweit WHERE ort = 'Ort ' || (Counter % 37) AND "
                                       "jahr = 1600 + Counter % 300"))
                  .toInt(),
              2000);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Zweit INDEXED BY Zweit_ort WHERE jahr >= 1600")).toInt(), 2000);
    d->close();
    EXPECT_TRUE(texte().last().contains(QStringLiteral("T4604 Stand|%1|3000|%2").arg(n).arg(3000 - n)))
        << texte().last().toStdString();
}

// What a user finds in the repaired file, table by table: the schema with its indexes, triggers
// and view, the header's user_version, and every row under its rowid with its values and their
// types (a table without index with gaps in its rowids, an AUTOINCREMENT table and its counter).
// Sound, in either journal mode, the file is the same; with a damaged leaf page of Stand every
// other table is, and Stand keeps a part of its rows, each as it was.
TEST_F(Reparatur, TheRepairedFileKeepsRowsRowidsSchemaAndContent)
{
    const auto machen = [&](bool rollback) {
        QFile::remove(p);
        datenbank_machen();
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("CREATE TABLE Ohne (a, b)"));
        d->execute(QStringLiteral("INSERT INTO Ohne (rowid, a, b) VALUES (3, 'drei', NULL), (10, 2.5, x'00ff'), (500, -7, 'Ü')"));
        d->execute(QStringLiteral("CREATE TABLE Folge (id INTEGER PRIMARY KEY AUTOINCREMENT, t TEXT)"));
        for (int i = 1; i <= 5; ++i)
            d->execute(QStringLiteral("INSERT INTO Folge (t) VALUES (?1)"), {db::Value(QStringLiteral("f%1").arg(i))});
        d->execute(QStringLiteral("DELETE FROM Folge WHERE id IN (2, 5)"));
        d->execute(QStringLiteral("CREATE TRIGGER Notiz_neu AFTER INSERT ON Notiz BEGIN UPDATE Stand SET wert = wert + 1 "
                                  "WHERE Counter = new.Counter; END"));
        d->execute(QStringLiteral("CREATE VIEW Kurz AS SELECT Counter, name FROM Stand WHERE wert = 0"));
        d->execute(QStringLiteral("DELETE FROM Stand WHERE Counter % 97 = 0"));
        d->execute(QStringLiteral("PRAGMA user_version = 29"));
        d->close();
        if (rollback) {
            const QString kopie = dir.filePath(QStringLiteral("kopie.KD"));
            db::snapshot(p, kopie);
            ASSERT_TRUE(QFile::remove(p) && QFile::rename(kopie, p));
        }
    };
    // Schema, user_version and each table's rows as text, by table name.
    const auto inhalt = [&](const QString& datei) {
        std::map<QString, QString> r;
        auto d = db::Database::open(datei, db::Database::Options{false, true, false});
        r[QStringLiteral("(schema)")] =
            d->scalar(
                 QStringLiteral("SELECT group_concat(x, char(10)) FROM (SELECT type || ' ' || name || ' ' || tbl_name || ' ' || "
                                "coalesce(sql, '') AS x FROM sqlite_master ORDER BY name)"))
                .text();
        r[QStringLiteral("(user_version)")] = d->scalar(QStringLiteral("PRAGMA user_version")).text();
        QStringList tabellen;
        {
            auto ds = d->openDynaset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            for (; !ds->eof(); ds->moveNext())
                tabellen << ds->field(QStringLiteral("name")).text();
        }
        for (const QString& t : tabellen) {
            QStringList spalten{QStringLiteral("rowid")};
            auto ds = d->openDynaset(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {db::Value(t)});
            for (; !ds->eof(); ds->moveNext())
                spalten << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(ds->field(QStringLiteral("name")).text());
            r[t] = d->scalar(QStringLiteral("SELECT group_concat(x, char(10)) FROM (SELECT %1 AS x FROM \"%2\" ORDER BY rowid)")
                                 .arg(spalten.join(QStringLiteral(" || '|' || ")), t))
                       .text();
        }
        d->close();
        return r;
    };
    for (const bool rollback : {false, true}) {
        SCOPED_TRACE(rollback ? "rollback journal" : "write-ahead log");
        machen(rollback);
        const auto vorher = inhalt(p);
        ASSERT_EQ(vorher.size(), 7u);
        ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        EXPECT_EQ(texte().last(), T(3505));
        EXPECT_EQ(db::integrityCheck(p), QStringList());
        const auto nachher = inhalt(p);
        for (const auto& [name, text] : vorher) {
            EXPECT_EQ(nachher.at(name), text) << name.toStdString();
        }
        QFile::remove(Dbrepair::altdatei(p));
    }

    machen(false);
    const auto vorher = inhalt(p);
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Stand")));
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(db::integrityCheck(p), QStringList());
    const auto nachher = inhalt(p);
    for (const auto& [name, text] : vorher) {
        if (name != u"Stand") {
            EXPECT_EQ(nachher.at(name), text) << name.toStdString();
        }
    }
    const QStringList alle = vorher.at(QStringLiteral("Stand")).split(u'\n');
    const QStringList behalten = nachher.at(QStringLiteral("Stand")).split(u'\n');
    EXPECT_LT(behalten.size(), alle.size());
    EXPECT_GT(behalten.size(), alle.size() - 200);
    for (const QString& zeile : behalten)
        EXPECT_TRUE(alle.contains(zeile)) << zeile.toStdString();
}

// Of a damaged file, a table that numbers its rows itself (AUTOINCREMENT) goes on after the
// highest number it ever gave, also where its rows with the highest numbers, or all of them, were
// deleted before: a new row takes no number an old one had.
TEST_F(Reparatur, AutoincrementTablesOfADamagedFileGoOnAfterTheirHighestNumber)
{
    struct Fall {
        const char* tabelle;
        int geschrieben;
        const char* geloescht;
    };
    const Fall faelle[] = {{"Leer", 5, "id > 0"}, {"Folge", 5, "id > 3"}, {"Luecke", 9, "id IN (2, 9)"}};
    {
        auto d = db::Database::open(p);
        for (const Fall& f : faelle) {
            d->execute(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, t TEXT)").arg(f.tabelle));
            for (int i = 1; i <= f.geschrieben; ++i)
                d->execute(QStringLiteral("INSERT INTO %1 (t) VALUES (?1)").arg(f.tabelle), {db::Value(QString::number(i))});
            d->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.tabelle, f.geloescht));
        }
        d->close();
    }
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Stand")));
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    auto d = db::Database::open(p);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        d->execute(QStringLiteral("INSERT INTO %1 (t) VALUES ('neu')").arg(f.tabelle));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT id FROM %1 WHERE t = 'neu'").arg(f.tabelle)).toInt(), f.geschrieben + 1);
    }
    d->close();
}

// A table rebuilt with indexes of every order (collations, descending columns, values of every
// kind in one column, equal keys, a partial index) is checked sound, its rows all there but the damaged page's.
TEST_F(Reparatur, ARebuiltTableWithIndexesOfEveryOrderChecksSound)
{
    {
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("ALTER TABLE Stand ADD COLUMN x"));
        d->execute(QStringLiteral("UPDATE Stand SET x = CASE Counter % 6 WHEN 0 THEN NULL WHEN 1 THEN Counter % 40 "
                                  "WHEN 2 THEN (Counter % 40) + 0.5 WHEN 3 THEN 'müller ' || (Counter % 9) || '  ' "
                                  "WHEN 4 THEN 'MÜLLER ' || (Counter % 9) ELSE x'00ff' END"));
        for (const char* i : {"CREATE INDEX Stand_a ON Stand (x COLLATE NOCASE DESC, wert)",
                              "CREATE INDEX Stand_b ON Stand (wert DESC, x COLLATE RTRIM)",
                              "CREATE INDEX Stand_c ON Stand (x COLLATE KDTEXT, name DESC)", "CREATE INDEX Stand_d ON Stand (x)",
                              "CREATE INDEX Stand_e ON Stand (x COLLATE KDTEXT, wert) WHERE wert > 10 AND x IS NOT NULL"})
            d->execute(QString::fromLatin1(i));
        d->close();
    }
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Stand")));
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(db::integrityCheck(p), QStringList());
    auto d = db::Database::open(p);
    const qint64 zeilen = d->scalar(QStringLiteral("SELECT count(*) FROM Stand")).toInt();
    EXPECT_GT(zeilen, 2900);
    EXPECT_LT(zeilen, 3000);
    d->close();
}

// A rebuilt table whose rows and index entries run on over further pages (long texts, in trees of
// several levels) keeps each row it could read whole, found by each of its indexes; also where it
// numbers its rows itself (AUTOINCREMENT), and the sound tables beside it as they were.
TEST_F(Reparatur, ARebuiltTableWithRowsOverSeveralPagesKeepsThemWhole)
{
    // A text of `laenge` characters, told apart by its beginning.
    const auto lang = [](int i, int laenge, const char* art) {
        QString t = QStringLiteral("%1 %2 an Müller: ").arg(QLatin1String(art)).arg(i, 5, 10, QLatin1Char('0'));
        while (t.size() < laenge)
            t += QStringLiteral("Grüße aus Oberweißenbach, %1. ").arg(i);
        return t.left(laenge);
    };
    constexpr int kBriefe = 1200;
    for (const bool zaehler : {false, true}) {
        SCOPED_TRACE(zaehler ? "AUTOINCREMENT" : "rowid");
        QFile::remove(p);
        datenbank_machen();
        {
            auto d = db::Database::open(p);
            d->execute(QStringLiteral("CREATE TABLE Brief (id INTEGER PRIMARY KEY%1, betreff TEXT COLLATE KDTEXT, anfang TEXT, "
                                      "text TEXT, nummer INTEGER UNIQUE)")
                           .arg(zaehler ? QStringLiteral(" AUTOINCREMENT") : QString()));
            d->execute(QStringLiteral("CREATE INDEX Brief_betreff ON Brief (betreff)"));
            d->execute(QStringLiteral("CREATE INDEX Brief_anfang ON Brief (anfang DESC, id)"));
            db::Transaction t(*d);
            for (int i = 1; i <= kBriefe; ++i)
                d->execute(QStringLiteral("INSERT INTO Brief (betreff, anfang, text, nummer) VALUES (?1, ?2, ?3, ?4)"),
                           {db::Value(lang(i, 1200, "Betreff")), db::Value(lang(i, 1500, "Anfang")),
                            db::Value(lang(i, 9000, "Brief")), db::Value(10 * i)});
            t.commit();
            d->close();
        }
        ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Brief")));
        ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        EXPECT_EQ(db::integrityCheck(p), QStringList());
        EXPECT_EQ(zeilen(p), 3000);
        EXPECT_EQ(verfaelschte(p), 0);
        EXPECT_EQ(zeilen(p, QStringLiteral("Notiz")), 50);
        auto d = db::Database::open(p);
        int behalten = 0, falsch = 0;
        auto ds = d->openDynaset(QStringLiteral("SELECT id, betreff, anfang, text, nummer FROM Brief ORDER BY id"));
        for (; !ds->eof(); ds->moveNext()) {
            const int i = int(ds->field(QStringLiteral("id")).toInt());
            ++behalten;
            falsch += ds->field(QStringLiteral("betreff")).text() != lang(i, 1200, "Betreff") ||
                      ds->field(QStringLiteral("anfang")).text() != lang(i, 1500, "Anfang") ||
                      ds->field(QStringLiteral("text")).text() != lang(i, 9000, "Brief") ||
                      ds->field(QStringLiteral("nummer")).toInt() != 10 * i;
        }
        ds.reset();
        EXPECT_EQ(falsch, 0);
        EXPECT_GT(behalten, kBriefe - 20);
        EXPECT_LT(behalten, kBriefe);
        // Each index holds every row, in its order.
        for (const char* sql : {"SELECT count(*) FROM Brief INDEXED BY Brief_betreff WHERE betreff > ''",
                                "SELECT count(*) FROM Brief INDEXED BY Brief_anfang WHERE anfang > ''",
                                "SELECT count(*) FROM Brief INDEXED BY sqlite_autoindex_Brief_1 WHERE nummer > 0"})
            EXPECT_EQ(d->scalar(QString::fromLatin1(sql)).toInt(), behalten) << sql;
        EXPECT_EQ(
            d->scalar(QStringLiteral("SELECT id FROM Brief INDEXED BY Brief_anfang ORDER BY anfang DESC, id LIMIT 1")).toInt(),
            d->scalar(QStringLiteral("SELECT max(id) FROM Brief")).toInt());
        if (zaehler) {
            d->execute(QStringLiteral("INSERT INTO Brief (betreff, nummer) VALUES ('neu', 5)"));
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT id FROM Brief WHERE betreff = 'neu'")).toInt(), kBriefe + 1);
        }
        d->close();
        QFile::remove(Dbrepair::altdatei(p));
    }
}

// A damaged page of the schema: the tables it still names are copied, the family database's
// tables it no longer names are made anew, empty, and named in the message as lost.
TEST_F(Reparatur, ADamagedSchemaPageKeepsTheReadableTablesAndTheLayout)
{
    {
        auto d = db::Database::open(p);
        Schema::anlegen(*d);
        d->close();
    }
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("sqlite_schema")));
    ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(db::integrityCheck(p), QStringList());
    keine_reste(false);
    EXPECT_EQ(zeilen(p), 3000);
    EXPECT_EQ(verfaelschte(p), 0);
    auto d = db::Database::open(p);
    QStringList neu;
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        if (t.schritt != 0)
            continue;
        ASSERT_TRUE(d->hasTable(t.name)) << t.name.toStdString();
        for (const Schema::Index& i : t.indizes) {
            const auto da = d->indexes(t.name);
            EXPECT_TRUE(std::any_of(da.begin(), da.end(), [&](const db::IndexDef& x) { return x.name == i.name; }))
                << t.name.toStdString() << "." << i.name.toStdString();
        }
        if (texte().last().contains(T(4605) + u' ' + Dbrepair::tabellentext(t.name) + QStringLiteral("|0|")))
            neu << t.name;
    }
    d->close();
    EXPECT_FALSE(neu.isEmpty()) << texte().last().toStdString();
}

// The result names the family database's tables by what they hold, in the user's language (each
// table has a German and an English text); a table of another kind keeps its own name.
TEST_F(Reparatur, TheResultNamesTheTablesByWhatTheyHold)
{
    const QString sprache = dir.filePath(QStringLiteral("texte.mdb"));
    for (const auto& [von, bis] : {std::pair{3505, 3505}, std::pair{4603, 4607}, std::pair{46600, 46601}})
        testhilfe::Sprachtexte_dazu(sprache, von, bis, "addin.tsv");
    db::RepairResult r;
    r.tables = {{QStringLiteral("Daten_DS"), 0, -1, true},
                {QStringLiteral("Namen_DS"), 7, 10, false},
                {QStringLiteral("Daten"), 12, 12, false},
                {QStringLiteral("Stand"), 3, -1, true}};
    db::RenumberedRow doppelt;
    doppelt.table = QStringLiteral("Ereignis");
    doppelt.field = QStringLiteral("Counter");
    doppelt.from = 4;
    doppelt.to = 9;
    r.renumbered = {doppelt};
    const QString text = Dbrepair::bericht(r);
    for (const char* zeile : {"Partner der Personen und Mitglieder der Familien: 0 Datensätze erhalten, weitere verloren",
                              "Namen der Personen: 7 von 10 Datensätzen erhalten, 3 verloren",
                              "Ereignisse: die Nummer 4 war doppelt vergeben; der spätere Datensatz hat jetzt die Nummer 9",
                              "Stand: 3 Datensätze erhalten", "Alle übrigen Tabellen sind vollständig erhalten (12 Datensätze)."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(zeile))) << zeile << "\n" << text.toStdString();
    for (const char* intern : {"Daten_DS", "Namen_DS", "Ereignis:"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(intern))) << intern << "\n" << text.toStdString();

    std::map<int, std::pair<QString, QString>> texte;
    testhilfe::Sprachtexte_lesen(
        46602, 46699,
        [&](int n, const QString& de, const QString& en) {
            texte[n] = {de, en};
        },
        "addin.tsv");
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        SCOPED_TRACE(t.name.toStdString());
        const QString de = Dbrepair::tabellentext(t.name);
        const auto it = std::find_if(texte.begin(), texte.end(), [&](const auto& x) { return x.second.first == de; });
        ASSERT_NE(it, texte.end());
        EXPECT_FALSE(it->second.second.trimmed().isEmpty());
    }
}

// A run killed between its steps or in the middle of its copy leaves the file as it was, and the
// tool's next start removes what it left; an "_old" that stays is whole. A file in the rollback
// journal is copied to "_old"; one in the write-ahead log (as the programs keep it) gets "_old" as
// a second name, with no copy to be killed in.
TEST_F(Reparatur, AKilledRunLeavesNoDebrisAfterTheNextStart)
{
    {
        // Big enough for the copy to run in several steps.
        auto d = db::Database::open(p);
        d->execute(QStringLiteral("CREATE TABLE Bild (daten BLOB)"));
        for (int i = 0; i < 12; ++i)
            d->execute(QStringLiteral("INSERT INTO Bild VALUES (?1)"), {db::Value(QByteArray(1 << 20, char('a' + i)))});
        d->close();
    }
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString ini = dir.filePath(QStringLiteral("dbrepair.ini"));
    for (const bool rollback : {true, false}) {
        SCOPED_TRACE(rollback ? "rollback journal" : "write-ahead log");
        if (rollback) {
            // The engine's copy is in the rollback journal.
            const QString kopie = dir.filePath(QStringLiteral("kopie.KD"));
            db::snapshot(p, kopie);
            ASSERT_TRUE(QFile::remove(p) && QFile::rename(kopie, p));
        }
        const QByteArray vorher = lesen(p);
        for (const char* stelle : {"kopie laeuft", "reparatur", "kompression", "ersetzen"}) {
            if (!rollback && stelle == std::string_view("kopie laeuft"))
                continue;
            SCOPED_TRACE(stelle);
            const QString s = QString::fromLatin1(stelle);
            getoetet(s, ini);
            EXPECT_EQ(lesen(p), vorher);
            // The next start: nothing of the killed run beside the file.
            Dbrepair::setVermerkdatei(ini);
            Dbrepair::liegengebliebeneEntfernen();
            keine_reste(false);
            if (QFileInfo::exists(Dbrepair::altdatei(p))) {
                EXPECT_NE(s, QStringLiteral("kopie laeuft"));
                EXPECT_EQ(db::integrityCheck(Dbrepair::altdatei(p)), QStringList());
                EXPECT_EQ(zeilen(Dbrepair::altdatei(p), QStringLiteral("Bild")), 12);
            }
            EXPECT_TRUE(INI::ini_lesen(ini, "Lauf", "Datei", QString()).isEmpty());
            QFile::remove(Dbrepair::altdatei(p));
        }
        // A run afterwards works.
        Dbrepair::setSchritthaken({});
        EXPECT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        EXPECT_EQ(zeilen(p, QStringLiteral("Bild")), 12);
        QFile::remove(Dbrepair::altdatei(p));
    }
}

// The repair of a damaged file killed in any of its steps: the next start leaves nothing beside the
// file but its kept "_old", and a run afterwards repairs it.
TEST_F(Reparatur, AKilledRepairOfADamagedFileLeavesNoDebrisAfterTheNextStart)
{
    ASSERT_TRUE(testhilfe::Blatt_beschaedigen(p, QStringLiteral("Stand")));
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString ini = dir.filePath(QStringLiteral("dbrepair.ini"));
    const QByteArray vorher = lesen(p);
    const QString name = QFileInfo(p).fileName(), alt = QFileInfo(Dbrepair::altdatei(p)).fileName();
    for (const char* stelle : {"rettung", "seiten", "gesunde", "indexe", "nachpruefung"}) {
        SCOPED_TRACE(stelle);
        getoetet(QString::fromLatin1(stelle), ini);
        EXPECT_EQ(lesen(p), vorher);
        Dbrepair::setVermerkdatei(ini);
        Dbrepair::liegengebliebeneEntfernen();
        for (const QString& f : QDir(dir.path()).entryList({name + u'*'}, QDir::Files)) {
            EXPECT_TRUE(f == name || f.startsWith(alt)) << f.toStdString();
        }
        QFile::remove(Dbrepair::altdatei(p));
    }
    Dbrepair::setSchritthaken({});
    EXPECT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
    EXPECT_EQ(verfaelschte(p), 0);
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
    testhilfe::anwendung("test_dbrepair");
    Modul::kontext().programmordner = dir.path();
    Dbrepair::Hauptform w(dir.path());
    EXPECT_EQ(w.windowTitle(), T(3501));
    QPushButton* weitere = testhilfe::kind<QPushButton>(&w, "Datenbank_reparieren");
    EXPECT_EQ(weitere->text(), T(3507));
    EXPECT_TRUE(weitere->toolTip().isEmpty());
    int beendet = 0;
    w.beenden = [&] { ++beendet; };
    benutzer.eingaben.push_back(p);
    w.Datenbank_reparieren_Click();
    EXPECT_TRUE(texte().contains(T(3505))) << texte().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(Dbrepair::altdatei(p)).isFile());
    // The button's run with a cancelled choice: nothing more.
    const size_t vorher = benutzer.gestellt.size();
    benutzer.eingaben.push_back(std::nullopt);
    weitere->click();
    EXPECT_EQ(benutzer.gestellt.size(), vorher + 1);  // the file dialog only
    // "Ende" of the menu ends at once without saving the place; the panel "KD" closes the
    // window, which saves it.
    testhilfe::kind<QAction>(&w, "MDE")->trigger();
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(INI::ini_lesen(dir.filePath(QStringLiteral("dbrepair.ini")), "Fenster", "Links", QString()).isEmpty());
    w.move(30, 40);
    testhilfe::kind<QPushButton>(&w, "KD")->click();
    EXPECT_EQ(beendet, 2);
    EXPECT_FALSE(INI::ini_lesen(dir.filePath(QStringLiteral("dbrepair.ini")), "Fenster", "Links", QString()).isEmpty());
}

// A tree as the importer writes it, a copy of it per case with one kind of damage. What the engine
// reports of the undamaged tree's pages (dbstat: each page of each tree, its kind and its cells)
// gives the rows that lie whole on the pages the damage left; the repair keeps exactly those.
class Baum : public Reparatur {
public:
    struct Seite {
        qint64 nummer = 0, zellen = 0;
        QString art, pfad, name;
    };

    void SetUp() override
    {
        Reparatur::SetUp();
        const QString ged = dir.filePath(QStringLiteral("baum.ged"));
        ASSERT_TRUE(Synthetisch::stammbaumSchreiben(ged, 2500, 11));
        const QString importiert = testhilfe::gedcomImportieren(ged, dir.path(), QStringLiteral("Baum.KD"));
        ASSERT_FALSE(importiert.isEmpty());
        // In the rollback journal, so that the file's pages are its whole state.
        baum = dir.filePath(QStringLiteral("Baum-ganz.KD"));
        db::snapshot(importiert, baum);
        auto d = db::Database::open(baum, db::Database::Options{true, false, false});
        groesse = d->scalar(QStringLiteral("PRAGMA page_size")).toInt();
        // Read forward once: a record set over the page list would walk it again for each row.
        db::Statement ds(*d, "SELECT s.name, s.pageno, s.pagetype, s.ncell, s.path FROM dbstat s ORDER BY s.name, s.path");
        while (ds.step())
            seiten.push_back({ds.integer("pageno"), ds.integer("ncell"), ds.text("pagetype"), ds.text("path"), ds.text("name")});
        auto t = d->openDynaset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
        for (; !t->eof(); t->moveNext())
            tabellen << t->field(QStringLiteral("name")).text();
        d->close();
    }
    // The rows of each table of a file.
    std::map<QString, qint64> zeilenJeTabelle(const QString& datei)
    {
        std::map<QString, qint64> r;
        auto d = db::Database::open(datei, db::Database::Options{true, false, false});
        for (const QString& t : tabellen)
            r[t] = d->hasTable(t) ? d->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt() : 0;
        d->close();
        return r;
    }
    std::vector<Seite> von(const QString& name, const QString& art) const
    {
        std::vector<Seite> r;
        for (const Seite& x : seiten)
            if (x.name == name && x.art == art)
                r.push_back(x);
        return r;
    }
    // The rows on the leaf pages of each table: all of them, or those on the pages up to `bis`.
    std::map<QString, qint64> zeilenAuf(qint64 bis = std::numeric_limits<qint64>::max()) const
    {
        std::map<QString, qint64> r;
        for (const QString& t : tabellen)
            r[t] = 0;
        for (const Seite& x : seiten)
            if (r.count(x.name) && x.art == u"leaf" && x.nummer <= bis)
                r[x.name] += x.zellen;
        return r;
    }
    // Rows whose overflow pages lie beyond `bis` while their leaf lies before it: at most one row
    // each such page, of the table.
    std::map<QString, qint64> ueberlaufDahinter(qint64 bis) const
    {
        std::map<QString, qint64> r;
        for (const Seite& x : seiten)
            if (x.art == u"overflow" && x.nummer > bis)
                for (const Seite& blatt : seiten)
                    if (blatt.name == x.name && blatt.art == u"leaf" && blatt.nummer <= bis &&
                        x.pfad.startsWith(blatt.pfad + u'+'))
                        ++r[x.name];
        return r;
    }
    // P as a fresh copy of the tree, without an "_old" or the messages of an earlier case.
    bool frischeKopie()
    {
        QFile::remove(p);
        QFile::remove(Dbrepair::altdatei(p));
        benutzer.gestellt.clear();
        return QFile::copy(baum, p);
    }
    void seiteUeberschreiben(const QString& datei, qint64 seite, char byte)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek((seite - 1) * groesse));
        ASSERT_EQ(f.write(QByteArray(int(groesse), byte)), groesse);
    }

    QString baum;
    qint64 groesse = 0;
    std::vector<Seite> seiten;
    QStringList tabellen;
};

TEST_F(Baum, EveryRowThatLiesWholeOnThePagesIsKept)
{
    const std::map<QString, qint64> alle = zeilenAuf();
    ASSERT_EQ(alle, zeilenJeTabelle(baum));
    const std::vector<Seite> innen = von(QStringLiteral("Ereignis"), QStringLiteral("internal"));
    const std::vector<Seite> blaetter = von(QStringLiteral("Ereignis"), QStringLiteral("leaf"));
    ASSERT_FALSE(innen.empty());
    ASSERT_GE(blaetter.size(), 3u);
    // An index of the events with leaves enough.
    QString index;
    for (const Seite& x : seiten)
        if (x.art == u"leaf" && x.name != u"Ereignis" && von(x.name, QStringLiteral("leaf")).size() >= 3 &&
            !tabellen.contains(x.name) && x.name.startsWith(QLatin1String("Ereignis")) &&
            !x.name.startsWith(QLatin1String("Ereignis_DS"))) {
            index = x.name;
            break;
        }
    ASSERT_FALSE(index.isEmpty());
    // The cut goes through the events' leaves: seven tenths of them lie before it.
    std::vector<qint64> nummern;
    for (const Seite& x : blaetter)
        nummern.push_back(x.nummer);
    std::sort(nummern.begin(), nummern.end());
    const qint64 schnitt = nummern[nummern.size() * 7 / 10];
    const Seite blatt = blaetter[blaetter.size() / 2];

    struct Fall {
        const char* name;
        std::function<void()> beschaedigen;
        std::map<QString, qint64> lesbar;    // the rows that lie whole on the pages left
        std::map<QString, qint64> ungewiss;  // of these, rows whose overflow was cut off
    };
    std::map<QString, qint64> ohneBlatt = alle;
    ohneBlatt[QStringLiteral("Ereignis")] -= blatt.zellen;
    const Fall faelle[] = {
        // A page below the root where there is one: its leaves are reached by no tree.
        {"interior page zeroed", [&] { seiteUeberschreiben(p, innen.back().nummer, 0); }, alle, {}},
        {"leaf page overwritten", [&] { seiteUeberschreiben(p, blatt.nummer, '\x5a'); }, ohneBlatt, {}},
        {"index page damaged",
         [&] {
             const std::vector<Seite> b = von(index, QStringLiteral("leaf"));
             seiteUeberschreiben(p, b[b.size() / 2].nummer, '\x5a');
         },
         alle,
         {}},
        {"file cut mid-page",
         [&] {
             QFile f(p);
             ASSERT_TRUE(f.resize(schnitt * groesse + 123));
         },
         zeilenAuf(schnitt), ueberlaufDahinter(schnitt)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(frischeKopie());
        f.beschaedigen();
        ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        EXPECT_EQ(db::integrityCheck(p), QStringList());
        const std::map<QString, qint64> behalten = zeilenJeTabelle(p);
        const QString ende = texte().last();
        for (const auto& [tabelle, n] : f.lesbar) {
            const qint64 ungewiss = f.ungewiss.count(tabelle) ? f.ungewiss.at(tabelle) : 0;
            EXPECT_LE(behalten.at(tabelle), n) << tabelle.toStdString();
            EXPECT_GE(behalten.at(tabelle), n - ungewiss) << tabelle.toStdString();
            // A table that lost rows is named with the rows it kept.
            if (behalten.at(tabelle) < alle.at(tabelle)) {
                EXPECT_TRUE(
                    ende.contains(QStringLiteral(" %1|%2|").arg(Dbrepair::tabellentext(tabelle)).arg(behalten.at(tabelle))))
                    << ende.toStdString();
            }
        }
        std::printf("[ %s ] Ereignis: %lld of %lld kept, %lld readable\n", f.name,
                    static_cast<long long>(behalten.at(QStringLiteral("Ereignis"))),
                    static_cast<long long>(alle.at(QStringLiteral("Ereignis"))),
                    static_cast<long long>(f.lesbar.at(QStringLiteral("Ereignis"))));
        if (f.lesbar == alle) {
            EXPECT_EQ(ende, T(3505));
        }
    }
}

// A person written under another person's number (behind the unique index) while its names,
// events and links still name its own: the repair gives it back the number its links name where
// only it can have it, and otherwise the next free one, naming both persons.
TEST_F(Baum, APersonGivenAnotherPersonsNumberTakesTheNumberItsLinksName)
{
    QString indexName, indexSql;
    struct Person {
        qint64 nummer = 0;
        QString listname, name;  // the name as the message gives it
        qint64 namen = 0, ereignisse = 0, kinder = 0;
    };
    std::vector<Person> personen;  // in rowid order
    {
        auto d = db::Database::open(baum);
        auto ds = d->openDynaset(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Daten' AND instr(sql, 'UNIQUE') > 0"));
        ASSERT_FALSE(ds->eof());
        indexName = ds->field(QStringLiteral("name")).text();
        indexSql = ds->field(QStringLiteral("sql")).text();
        auto p = d->openDynaset(QStringLiteral(
            "SELECT Counter, listname, vnamen || ' ' || nnamen AS name, (SELECT count(*) FROM Namen_DS WHERE Quelle = d.Counter) "
            "AS n, "
            "(SELECT count(*) FROM Ereignis_DS WHERE Quelle = d.Counter) AS e, "
            "(SELECT count(*) FROM Daten k WHERE k.vater = d.Counter OR k.mutter = d.Counter) AS k FROM Daten d ORDER BY rowid"));
        for (; !p->eof(); p->moveNext())
            personen.push_back({p->field(QStringLiteral("Counter")).toInt(), p->field(QStringLiteral("listname")).text(),
                                p->field(QStringLiteral("name")).text().simplified(), p->field(QStringLiteral("n")).toInt(),
                                p->field(QStringLiteral("e")).toInt(), p->field(QStringLiteral("k")).toInt()});
        d->close();
    }
    ASSERT_GT(personen.size(), 400u);
    // Persons with names, events and children, far apart.
    std::vector<size_t> mit;
    for (size_t i = 1; i + 1 < personen.size(); ++i)
        if (personen[i].namen > 0 && personen[i].ereignisse > 0 && personen[i].kinder > 0)
            mit.push_back(i);
    ASSERT_GE(mit.size(), 40u);
    const size_t x1 = mit[mit.size() / 2], x2 = mit[mit.size() - 5];
    const Person &a = personen[x1], &b = personen[x2], &y1 = personen[3], &y2 = personen[7];
    const qint64 hoechste = std::max_element(personen.begin(), personen.end(), [](const Person& l, const Person& r) {
                                return l.nummer < r.nummer;
                            })->nummer;

    struct Fall {
        const char* name;
        QString schreiben;  // the statement that gives the number twice
        QString vorher;     // a statement before it (one that leaves a person's links behind)
        // The number each moved person has afterwards (by its old number), and the message line.
        std::vector<std::pair<const Person*, qint64>> nummern;
        QString meldung;
    };
    const Fall faelle[] = {
        {"one person, its links alone name a missing number",
         QStringLiteral("UPDATE Daten SET Counter = %1 WHERE Counter = %2").arg(y1.nummer).arg(a.nummer),
         QString(),
         {{&a, a.nummer}, {&y1, y1.nummer}},
         QStringLiteral("T46601 Personen|%1|%2 (%3)|%3").arg(y1.nummer).arg(a.name).arg(a.nummer)},
        {"two persons, each between its neighbours",
         QStringLiteral("UPDATE Daten SET Counter = CASE Counter WHEN %2 THEN %1 ELSE %3 END WHERE Counter IN (%2, %4)")
             .arg(y1.nummer)
             .arg(a.nummer)
             .arg(y2.nummer)
             .arg(b.nummer),
         QString(),
         {{&a, a.nummer}, {&b, b.nummer}, {&y1, y1.nummer}, {&y2, y2.nummer}},
         QStringLiteral("T46601 Personen|%1|%2 (%3)|%3").arg(y2.nummer).arg(b.name).arg(b.nummer)},
        {"the person stored beside it lost as well: the next free number",
         QStringLiteral("UPDATE Daten SET Counter = %1 WHERE Counter = %2").arg(y1.nummer).arg(a.nummer),
         QStringLiteral("DELETE FROM Daten WHERE Counter = %1").arg(personen[x1 + 1].nummer),
         {{&a, hoechste + 1}, {&y1, y1.nummer}},
         QStringLiteral("T46600 Personen|%1|%2 (%1)|%3 (%4)|%4").arg(y1.nummer).arg(y1.name, a.name).arg(hoechste + 1)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(frischeKopie());
        if (!f.vorher.isEmpty()) {
            auto d = db::Database::open(p);
            d->execute(f.vorher);
            d->close();
        }
        index_umgehen(indexName, indexSql, f.schreiben);
        // In the rollback journal, as the import leaves its file: the kept file is a copy, and
        // the result (written in the write-ahead log) takes P's place with nothing beside it.
        {
            auto d = db::Database::open(p);
            d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
            d->close();
        }
        ASSERT_EQ(Dbrepair::reparieren(p), Dbrepair::Ausgang::Erfolg) << texte().join(u'|').toStdString();
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(p + QLatin1String(suffix))) << suffix;
        EXPECT_EQ(db::integrityCheck(p), QStringList());
        const QString ende = texte().last();
        EXPECT_TRUE(ende.contains(f.meldung)) << ende.toStdString() << "\n" << f.meldung.toStdString();
        auto d = db::Database::open(p);
        for (const auto& [person, nummer] : f.nummern) {
            SCOPED_TRACE(person->listname.toStdString());
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(nummer)}).text(),
                      person->listname);
            // Its names, events and children still name it where it kept its number.
            if (nummer == person->nummer) {
                EXPECT_EQ(
                    d->scalar(QStringLiteral("SELECT count(*) FROM Namen_DS WHERE Quelle = ?1"), {db::Value(nummer)}).toInt(),
                    person->namen);
                EXPECT_EQ(
                    d->scalar(QStringLiteral("SELECT count(*) FROM Ereignis_DS WHERE Quelle = ?1"), {db::Value(nummer)}).toInt(),
                    person->ereignisse);
                EXPECT_EQ(
                    d->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE vater = ?1 OR mutter = ?1"), {db::Value(nummer)})
                        .toInt(),
                    person->kinder);
            }
        }
        d->close();
    }
}

#ifdef KD_BENCH_DBREPAIR
// The benchmark's entry point on a file whose compaction cannot be measured beside the repair
// (damaged), and on one that another program holds in a read transaction: it repairs the file as
// given, keeps that result as OUT.KD and ends with its figures, never an abort; IN.KD is untouched.
TEST_F(Baum, TheBenchmarkRepairsADamagedOrAHeldFile)
{
    const std::vector<Seite> innen = von(QStringLiteral("Ereignis"), QStringLiteral("internal"));
    ASSERT_FALSE(innen.empty());
    const std::map<QString, qint64> alle = zeilenAuf();
    const QString aus = dir.filePath(QStringLiteral("Aus.KD"));
    for (const bool gehalten : {false, true}) {
        SCOPED_TRACE(gehalten ? "held in a read transaction" : "an interior page zeroed");
        QFile::remove(aus);
        ASSERT_TRUE(frischeKopie());
        testhilfe::ZweitesProgramm zweites;
        if (gehalten) {
            ASSERT_TRUE(zweites.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                        {QStringLiteral("-"), dir.path(), QFileInfo(p).fileName(), QStringLiteral("roh")}));
            ASSERT_EQ(zweites.sql(QStringLiteral("BEGIN")), QStringLiteral("ok"));
            ASSERT_EQ(zweites.sql(QStringLiteral("SELECT count(*) FROM Daten")), QStringLiteral("ok"));
        } else {
            seiteUeberschreiben(p, innen.back().nummer, 0);
        }
        const QByteArray vorher = lesen(p);
        QProcess bench;
        bench.start(QStringLiteral(KD_BENCH_DBREPAIR), {p, aus});
        ASSERT_TRUE(bench.waitForStarted(10000));
        ASSERT_TRUE(bench.waitForFinished(240000));
        const QByteArray ausgabe = bench.readAllStandardOutput(), fehler = bench.readAllStandardError();
        EXPECT_EQ(bench.exitStatus(), QProcess::NormalExit) << fehler.constData();
        EXPECT_EQ(bench.exitCode(), 0) << fehler.constData();
        EXPECT_TRUE(ausgabe.contains("result repaired")) << ausgabe.constData();
        if (gehalten) {
            EXPECT_EQ(zweites.sql(QStringLiteral("COMMIT")), QStringLiteral("ok"));
            EXPECT_TRUE(zweites.beenden());
        }
        EXPECT_EQ(lesen(p), vorher);
        ASSERT_TRUE(QFileInfo(aus).isFile());
        EXPECT_EQ(db::integrityCheck(aus), QStringList());
        EXPECT_EQ(zeilenJeTabelle(aus), alle);
    }
}
#endif

}  // namespace
