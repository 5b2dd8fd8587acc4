// Database layer: schema changes, files (open errors, exclusive, compact, repair), two connections.
#include "db_testing.h"
#include "../hilfen/beschaedigt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace db;

TEST_F(DbFileTest, SchemaChangesReadBack)
{
    auto db = Database::open(path);
    const std::vector<FieldDef> defs = {{"GUID", FieldType::Text, 38},   {"Lebt", FieldType::Boolean},
                                        {"Kekuel", FieldType::Integer},  {"Tabulator", FieldType::Byte},
                                        {"geaendert", FieldType::Date},  {"nr", FieldType::Double},
                                        {"OnlineMemo", FieldType::Memo}, {"Icon", FieldType::Blob}};
    auto t = db->openTable("Daten");  // open while the layout changes
    for (const FieldDef& f : defs)
        db->addField("Daten", f);
    const std::vector<FieldDef> got = db->fields("daten");
    ASSERT_EQ(got.size(), defs.size() + 2);
    EXPECT_EQ(got[0].name, "Counter");
    EXPECT_EQ(got[0].type, FieldType::Currency);
    EXPECT_EQ(got[1].type, FieldType::Text);
    EXPECT_EQ(got[1].size, 255);
    for (size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(got[i + 2].name, defs[i].name);
        EXPECT_EQ(got[i + 2].type, defs[i].type) << defs[i].name.toStdString();
        EXPECT_EQ(got[i + 2].size, defs[i].size) << defs[i].name.toStdString();
    }
    EXPECT_TRUE(db->field("Daten", "KEKUEL").has_value());
    EXPECT_FALSE(db->field("Daten", "Plausgeburt").has_value());

    // the open record set sees the new layout
    t->setIndex("Counter");
    t->seek("=", {2});
    EXPECT_TRUE(t->field("Lebt").isNull());
    t->edit();
    t->setField("Lebt", true);
    t->update();

    // Integer replaced by Long: drop (with its index) and add again
    db->createIndex({"Kek", "Daten", {"Kekuel"}, false});
    db->dropField("Daten", "kekuel");
    db->addField("Daten", {"Kekuel", FieldType::Long});
    EXPECT_EQ(db->field("Daten", "Kekuel")->type, FieldType::Long);
    EXPECT_EQ(db->fields("Daten").back().name, "Kekuel");
    t->edit();
    t->setField("Kekuel", 2147483647LL);
    t->update();
    EXPECT_EQ(t->field("Kekuel").toInt(), 2147483647LL);
    EXPECT_EQ(t->field("Lebt").toInt(), -1);
    EXPECT_DB_ERROR(db->dropField("Daten", "NoSuchField"), ErrObjectNotFound);

    // tables and indexes
    db->createTable("Navigation", {{"Counter", FieldType::Integer}, {"Titel", FieldType::Text, 255}});
    db->createIndex({"Counter", "Navigation", {"Counter"}, false});
    EXPECT_EQ(db->tables(), QStringList({"Daten", "Navigation"}));
    EXPECT_TRUE(db->hasTable("NAVIGATION "));
    const auto ix = db->indexes("Navigation");
    ASSERT_EQ(ix.size(), 1u);
    EXPECT_EQ(ix[0].name, "Counter");
    EXPECT_EQ(ix[0].columns, QStringList({"Counter"}));
    EXPECT_FALSE(ix[0].unique);
    EXPECT_TRUE(db->indexes("Daten")[0].unique);
    db->execute("INSERT INTO Navigation VALUES (1, 'a'), (1, 'b')");  // not unique
    db->dropTable("Navigation");
    EXPECT_FALSE(db->hasTable("Navigation"));
    EXPECT_DB_ERROR(db->execute("SELECT * FROM Navigation"), ErrObjectNotFound);
    EXPECT_DB_ERROR(db->scalar("SELECT NoSuchColumn FROM Daten"), ErrObjectNotFound);
    EXPECT_DB_ERROR(db->fields("Navigation"), ErrObjectNotFound);

    // "Counter" works without an index of that name
    db->createTable("Tips", {{"Counter", FieldType::Currency}, {"Text", FieldType::Memo}});
    db->execute("INSERT INTO Tips VALUES (2, 'b'), (1, 'a')");
    auto tips = db->openTable("Tips");
    tips->setIndex("Counter");
    tips->moveFirst();
    EXPECT_EQ(tips->field("Text").text(), "a");
}

TEST_F(DbFileTest, OpenErrors)
{
    const QString junk = dir.filePath("junk.kd");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_DB_ERROR(Database::open(junk), ErrNotADatabase);
    EXPECT_DB_ERROR(repair(junk, dir.filePath("repaired.kd")), ErrNotADatabase);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("repaired.kd")));
    EXPECT_DB_ERROR(Database::open(dir.filePath("missing.kd")), ErrLocked);

    auto ro = Database::open(path, Database::Options{false, true, false});
    EXPECT_EQ(ro->scalar("SELECT count(*) FROM Daten").toInt(), 3);
    EXPECT_DB_ERROR(ro->execute("DELETE FROM Daten"), ErrLocked);
    EXPECT_EQ(ro->canonicalPath(), QFileInfo(path).canonicalFilePath());
}

TEST_F(DbFileTest, ExclusiveOpenLocksOthersOut)
{
    {
        auto ex = Database::open(path, Database::Options{true, false, false});
        EXPECT_EQ(ex->scalar("SELECT count(*) FROM Daten").toInt(), 3);
        EXPECT_DB_ERROR(Database::open(path), ErrLocked);
    }
    auto shared = Database::open(path);  // free again after close
    EXPECT_EQ(shared->scalar("SELECT count(*) FROM Daten").toInt(), 3);
    EXPECT_DB_ERROR(Database::open(path, Database::Options{true, false, false}), ErrLocked);
}

TEST_F(DbFileTest, TwoConnectionsSeeEachOthersWrites)
{
    auto main = Database::open(path);
    auto satellite = Database::open(path);
    auto table = main->openTable("Daten");
    table->setIndex("Counter");
    table->moveLast();
    auto ds = main->openDynaset("SELECT * FROM Daten");

    satellite->execute("INSERT INTO Daten VALUES (4, 'Neu')");
    satellite->execute("UPDATE Daten SET nnamen = 'Maier' WHERE Counter = 1");
    EXPECT_EQ(main->scalar("SELECT nnamen FROM Daten WHERE Counter = 4").text(), "Neu");
    table->moveFirst();
    EXPECT_EQ(table->field("nnamen").text(), "Maier");
    table->moveLast();
    EXPECT_EQ(table->field("Counter").toInt(), 4);
    EXPECT_EQ(ds->field("nnamen").text(), "Maier");

    {
        Transaction tx(*main);
        main->execute("UPDATE Daten SET nnamen = 'X' WHERE Counter = 2");
        tx.commit();
    }
    {
        Transaction tx(*main);
        main->execute("UPDATE Daten SET nnamen = 'rolled back' WHERE Counter = 3");
    }
    EXPECT_EQ(satellite->scalar("SELECT nnamen FROM Daten WHERE Counter = 2").text(), "X");
    EXPECT_EQ(satellite->scalar("SELECT nnamen FROM Daten WHERE Counter = 3").text(), "Schulz");

    // a short write transaction of one side is waited for by the other (busy timeout)
    main->begin();
    main->execute("UPDATE Daten SET nnamen = 'Y' WHERE Counter = 3");
    EXPECT_EQ(satellite->scalar("SELECT nnamen FROM Daten WHERE Counter = 3").text(), "Schulz");
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        main->commit();
    });
    EXPECT_EQ(satellite->execute("UPDATE Daten SET nnamen = nnamen || 'Z' WHERE Counter = 3"), 1);
    committer.join();
    EXPECT_EQ(main->scalar("SELECT nnamen FROM Daten WHERE Counter = 3").text(), "YZ");
}

// The layout is read once and held while the file's schema stands: every change, of this
// connection or of another, and a change rolled back are seen at the next question.
TEST_F(DbFileTest, TheHeldLayoutFollowsEveryChange)
{
    auto main = Database::open(path);
    auto satellite = Database::open(path);
    const auto names = [&](const QString& table) {
        QStringList v;
        for (const FieldDef& f : main->fields(table))
            v << f.name;
        return v;
    };
    ASSERT_EQ(names("Daten"), QStringList({"Counter", "nnamen"}));
    ASSERT_FALSE(main->hasTable("Orte"));
    ASSERT_EQ(main->indexes("Daten").size(), 1u);

    satellite->addField("Daten", {"vornamen", FieldType::Text, 80});
    satellite->createTable("Orte", {{"Counter", FieldType::Long}});
    satellite->createIndex({"nnamen", "Daten", {"nnamen"}, false});
    EXPECT_EQ(names("Daten"), QStringList({"Counter", "nnamen", "vornamen"}));
    EXPECT_TRUE(main->hasTable("Orte"));
    EXPECT_EQ(main->indexes("Daten").size(), 2u);
    satellite->execute("DROP TABLE Orte");
    EXPECT_FALSE(main->hasTable("Orte"));
    EXPECT_THROW(main->fields("Orte"), Error);

    {
        Transaction tx(*main);
        main->addField("Daten", {"zurueck", FieldType::Long});
        EXPECT_TRUE(main->field("Daten", "zurueck").has_value());
    }
    // The other connection's change carries the schema number the rolled-back one had.
    satellite->addField("Daten", {"bleibt", FieldType::Long});
    EXPECT_EQ(names("Daten"), QStringList({"Counter", "nnamen", "vornamen", "bleibt"}));
}

TEST_F(DbFileTest, NextCounterReusesGaps)
{
    auto db = Database::open(path);
    EXPECT_EQ(db->nextCounter("Daten"), 4);
    db->execute("DELETE FROM Daten WHERE Counter = 2");
    EXPECT_EQ(db->nextCounter("Daten"), 2);
    db->execute("DELETE FROM Daten WHERE Counter = 1");
    db->execute("INSERT INTO Daten (Counter) VALUES (NULL)");
    EXPECT_EQ(db->nextCounter("daten", "counter"), 1);
    db->execute("DELETE * FROM Daten");
    EXPECT_EQ(db->nextCounter("Daten"), 1);
}

TEST_F(DbFileTest, CompactAndRepair)
{
    const QString copy = dir.filePath("copy.kd");
    compact(path, copy);
    {
        auto c = Database::open(copy);
        EXPECT_EQ(c->scalar("SELECT group_concat(nnamen, ',') FROM (SELECT nnamen FROM Daten ORDER BY Counter)").text(),
                  "Meier,Müller,Schulz");
        EXPECT_EQ(c->indexes("Daten").size(), 1u);
        EXPECT_DB_ERROR(c->execute("INSERT INTO Daten VALUES (1, 'x')"), ErrDuplicateKey);
    }
    EXPECT_DB_ERROR(compact(path, copy), ErrGeneral);  // the target exists
    // A sound file is copied whole, with its indexes.
    const QString repaired = dir.filePath("repaired.kd");
    const RepairResult r = repair(copy, repaired);
    ASSERT_EQ(r.tables.size(), 1u);
    EXPECT_EQ(r.tables[0].name, "Daten");
    EXPECT_EQ(r.tables[0].kept, 3);
    EXPECT_EQ(r.tables[0].counted, 3);
    EXPECT_FALSE(r.lostRows());
    EXPECT_TRUE(integrityCheck(repaired).isEmpty());
    auto c = Database::open(repaired);
    EXPECT_EQ(c->scalar("SELECT group_concat(nnamen, ',') FROM (SELECT nnamen FROM Daten ORDER BY Counter)").text(),
              "Meier,Müller,Schulz");
    EXPECT_DB_ERROR(c->execute("INSERT INTO Daten VALUES (1, 'x')"), ErrDuplicateKey);
}

// The replacement of a database file by another: by a rename under the target's lock, never while
// another connection holds the file; plain files and missing ones by a move. Whatever the source's
// journal mode, nothing lies beside the target afterwards, neither the earlier file's logs nor a
// journal of the replacement; a log beside the source goes into it first.
TEST_F(DbFileTest, ReplaceDatabaseNeverWhileHeldAndLeavesNothingBesideTheFile)
{
    const QString neu = dir.filePath("neu.kd");
    const auto schreiben = [](const QString& p, const QByteArray& inhalt) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    // The new file: its value 42 in the journal mode given; "wal-log" leaves the row that holds
    // the value in the log beside it, as a program killed after its commit does.
    const auto neuSchreiben = [&](const char* modus) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(neu + suffix);
        auto d = Database::open(neu, Database::Options{false, false, true});
        d->createTable("Neu", {{"Wert", FieldType::Long}});
        if (std::strcmp(modus, "delete") == 0)
            d->execute("PRAGMA journal_mode=DELETE");
        const bool log = std::strcmp(modus, "wal-log") == 0;
        d->execute(log ? "INSERT INTO Neu VALUES (7)" : "INSERT INTO Neu VALUES (42)");
        if (log) {
            d->execute("UPDATE Neu SET Wert = 42");
            QFile::remove(dir.filePath("neu-gerettet-wal"));
            ASSERT_TRUE(QFile::copy(neu + "-wal", dir.filePath("neu-gerettet-wal")));
        }
        d->close();
        if (log) {
            ASSERT_TRUE(QFile::copy(dir.filePath("neu-gerettet-wal"), neu + "-wal"));
        }
    };
    const auto wert = [](const QString& p) {
        auto d = Database::open(p);
        EXPECT_EQ(d->scalar("PRAGMA integrity_check").text(), "ok");
        const int w = d->scalar("SELECT Wert FROM Neu").toInt();
        d->close();
        return w;
    };
    const QString echt = dir.filePath("echt.kd");
    const struct {
        const char* fall;
        std::function<void(const QString& ziel)> vorher;
    } faelle[] = {
        {"a database", [](const QString&) {}},
        {"a database in the rollback journal",
         [](const QString& ziel) {
             auto d = Database::open(ziel);
             d->execute("PRAGMA journal_mode=DELETE");
             d->close();
         }},
        {"a database with the log of a killed program",
         [&](const QString& ziel) {
             // a log another connection left: written in, then removed under the lock
             auto d = Database::open(ziel);
             d->execute("INSERT INTO Daten VALUES (4, 'Log')");
             QFile::remove(dir.filePath("gerettet-wal"));
             QFile::copy(ziel + "-wal", dir.filePath("gerettet-wal"));
             d->close();
             QFile::copy(dir.filePath("gerettet-wal"), ziel + "-wal");
         }},
        {"a missing file with the logs of an earlier one",
         [&](const QString& ziel) {
             QFile::remove(ziel);
             schreiben(ziel + "-wal", QByteArray(4096, 'w'));
             schreiben(ziel + "-journal", QByteArray(512, 'j'));
         }},
        {"a file that is no database", [&](const QString& ziel) { schreiben(ziel, "alte Datei"); }},
        {"a damaged database", [](const QString& ziel) { ASSERT_TRUE(testhilfe::Seite_beschaedigen(ziel, "Daten")); }},
        {"a database whose schema cannot be read, with a log beside it",
         [&](const QString& ziel) {
             // the header stays, the rest of the first page is no page
             QFile f(ziel);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(100));
             f.write(QByteArray(4096 - 100, '\x5a'));
             f.close();
             schreiben(ziel + "-journal", QByteArray(512, 'j'));
         }},
        {"a link to a database",
         [&](const QString& ziel) {
             QFile::remove(echt);
             ASSERT_TRUE(QFile::rename(ziel, echt));
             ASSERT_TRUE(QFile::link(echt, ziel));
         }},
    };
    for (const char* modus : {"delete", "wal", "wal-log"}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.fall) + ", the new file: " + modus);
            const QString ziel = dir.filePath("ziel.kd");
            QFile::remove(ziel);
            ASSERT_TRUE(QFile::copy(path, ziel));
            f.vorher(ziel);
            neuSchreiben(modus);
            replaceDatabaseByRename(neu, ziel);
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                EXPECT_FALSE(QFile::exists(neu + suffix)) << suffix;
            const bool link = QFileInfo(ziel).isSymLink();
            for (const QString& datei : link ? QStringList{ziel, echt} : QStringList{ziel})
                for (const char* log : {"-wal", "-shm", "-journal"})
                    EXPECT_FALSE(QFile::exists(datei + log)) << log;
            EXPECT_EQ(wert(ziel), 42);
            EXPECT_FALSE(isHeldOpen(ziel));
            if (link) {
                EXPECT_EQ(wert(echt), 42);
                QFile::remove(ziel);
            }
        }
    }

    // Held open by another connection: refused, both files as they were.
    const QString ziel = dir.filePath("ziel.kd");
    neuSchreiben("wal");
    replaceDatabaseByRename(neu, ziel);
    auto halter = Database::open(ziel);
    EXPECT_TRUE(isHeldOpen(ziel));
    neuSchreiben("wal");
    EXPECT_DB_ERROR(replaceDatabaseByRename(neu, ziel), ErrInUse);
    EXPECT_TRUE(QFile::exists(neu));
    halter->execute("UPDATE Neu SET Wert = 43");
    halter->close();
    EXPECT_EQ(wert(ziel), 43);

    // A source that is no database does not replace a database.
    schreiben(neu, "kein Inhalt einer Datenbank");
    EXPECT_THROW(replaceDatabaseByRename(neu, ziel), Error);
    EXPECT_EQ(wert(ziel), 43);
    EXPECT_FALSE(isHeldOpen(neu));
}

// A replacement killed at any moment (a child process, killed at random points of its run) leaves
// under the target the former file or the new one, whole, and no journal beside it.
TEST_F(DbFileTest, ReplaceDatabaseKilledAnywhereLeavesTheOldOrTheNewFileWhole)
{
    const QString ziel = dir.filePath("ziel.kd"), neu = dir.filePath("neu.kd");
    // Version k: 400 rows over many pages, each holding k; in the write-ahead log as the layer
    // leaves its files.
    const auto machen = [](const QString& p, int k) {
        auto d = Database::open(p, Database::Options{false, false, true});
        d->createTable("Stand", {{"k", FieldType::Long}, {"text", FieldType::Memo}});
        Transaction t(*d);
        for (int i = 0; i < 400; ++i)
            d->execute("INSERT INTO Stand VALUES (?1, ?2)",
                       {Value(k), Value(QString(300, QChar(u'a' + (k + i) % 26)) + QString::number(i))});
        t.commit();
        d->close();
    };
    // The version the file holds whole; 0 when it is not whole or not one version.
    const auto version = [](const QString& p) {
        if (!quickCheck(p).isEmpty())
            return 0;
        auto d = Database::open(p, Database::Options{true, false, false});
        const Value n = d->scalar("SELECT count(*) FROM Stand"), lo = d->scalar("SELECT min(k) FROM Stand"),
                    hi = d->scalar("SELECT max(k) FROM Stand");
        d->close();
        return n.toInt() == 400 && lo.toInt() == hi.toInt() ? int(lo.toInt()) : 0;
    };
    machen(ziel, 1);
    // How long a replacement takes here: the kills fall anywhere in it.
    qint64 dauer = 1;
    for (int k = 2; k <= 4; ++k) {
        machen(neu, k);
        const auto t0 = std::chrono::steady_clock::now();
        replaceDatabaseByRename(neu, ziel);
        dauer = std::max<qint64>(
            dauer, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
        ASSERT_EQ(version(ziel), k);
    }
    std::mt19937 zufall(83);
    int alt = 4, neueGesehen = 0;
    for (int runde = 0; runde < 40; ++runde) {
        SCOPED_TRACE(runde);
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(neu + suffix);
        const int k = alt + 1;
        machen(neu, k);
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            close(rohr[0]);
            const char c = 'r';
            if (write(rohr[1], &c, 1) != 1)
                _exit(2);
            try {
                replaceDatabaseByRename(neu, ziel);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        close(rohr[1]);
        char c = 0;
        EXPECT_EQ(read(rohr[0], &c, 1), 1);
        close(rohr[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<qint64>(0, dauer + dauer / 4)(zufall)));
        kill(kind, SIGKILL);
        int stand = 0;
        ASSERT_EQ(waitpid(kind, &stand, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(stand) || (WIFEXITED(stand) && WEXITSTATUS(stand) == 0)) << stand;
        EXPECT_FALSE(QFile::exists(ziel + "-journal"));
        const int v = version(ziel);
        EXPECT_TRUE(v == alt || v == k) << v;
        if (v == k) {
            ++neueGesehen;
            alt = k;
        }
    }
    std::printf("of 40 replacements killed, %d had put the new file in place\n", neueGesehen);
}

// Calls waiting for the commit: run once per key after the outer commit, dropped with the
// savepoint or transaction rolled back, and a key dropped so may wait again.
TEST_F(DbFileTest, CallsAfterCommitRunOncePerKeyAndGoWithARollback)
{
    auto db = db::Database::open(path);
    QStringList liefen;
    const auto warten = [&](const QString& key) { db->afterCommit([&liefen, key] { liefen << key; }, key); };

    db->begin();
    warten("a");
    warten("a");
    db->begin();
    warten("a");
    warten("b");
    db->commit();  // the savepoint released: its calls wait for the outer commit
    db->begin();
    warten("c");
    db->rollback();  // the savepoint rolled back: "c" goes
    warten("c");     // and may wait again
    EXPECT_TRUE(liefen.isEmpty());
    db->commit();
    EXPECT_EQ(liefen, QStringList({"a", "b", "c"}));

    liefen.clear();
    db->begin();
    warten("a");
    db->rollback();
    EXPECT_TRUE(liefen.isEmpty());
    db->begin();
    warten("a");
    warten("a");
    db->commit();
    EXPECT_EQ(liefen, QStringList({"a"}));
    warten("d");  // outside a transaction: at once
    EXPECT_EQ(liefen, QStringList({"a", "d"}));
}

// A call after the commit that fails leaves the write committed and reported so; the calls after
// it still run.
TEST_F(DbFileTest, AFailingCallAfterTheCommitLeavesTheWriteCommitted)
{
    auto db = db::Database::open(path);
    db->execute(QStringLiteral("CREATE TABLE Ort (Counter INTEGER, Name TEXT)"));
    QStringList liefen;
    db::Transaction t(*db);
    db->execute(QStringLiteral("INSERT INTO Ort VALUES (1, 'Bergheim')"));
    db->afterCommit([] { throw db::Error{db::ErrNoCurrentRecord, QStringLiteral("No current record")}; });
    db->afterCommit([&liefen] { liefen << QStringLiteral("danach"); });
    EXPECT_NO_THROW(t.commit());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(liefen, QStringList{QStringLiteral("danach")});
    auto zweite = db::Database::open(path);
    EXPECT_EQ(zweite->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")).text(), QStringLiteral("Bergheim"));
}
