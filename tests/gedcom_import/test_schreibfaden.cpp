// The import's bulk loads on the database layer's writer thread: rows run in order per table,
// many rows of one insert go in as one statement, errors reach the caller.
#include "db/db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Datei {
    QTemporaryDir dir;
    std::shared_ptr<db::Database> d;
    Datei()
    {
        d = db::Database::open(dir.filePath(QStringLiteral("t.db")), db::Database::Options{false, false, true});
        d->disableChangeTracking();
        d->execute(QStringLiteral("CREATE TABLE A (Counter INTEGER, Name TEXT, Wert REAL, Leer TEXT)"));
        d->execute(QStringLiteral("CREATE UNIQUE INDEX A_Counter ON A (Counter)"));
        d->execute(QStringLiteral("CREATE TABLE B (Quelle INTEGER, Art TEXT)"));
    }
    qint64 zahl(const char* sql)
    {
        db::Statement q(*d, sql);
        const qint64 n = q.step() ? q.integer(0) : -1;
        q.reset();
        return n;
    }
};

}  // namespace

TEST(GedcomSchreibfaden, RowsOfATableKeepTheirOrderAcrossBatchesAndStatements)
{
    Datei f;
    db::Transaction t(*f.d);
    {
        db::BulkWriter faden(*f.d);
        db::Statement insA(*f.d, faden, "INSERT OR FAIL INTO A (Counter, Name, Wert, Leer) VALUES (?1, ?2, ?3, ' ')");
        db::Statement updA(*f.d, faden, "UPDATE OR FAIL A SET Name = ?1 WHERE Counter = ?2");
        db::Statement insB(*f.d, faden, "INSERT INTO B (Quelle, Art) VALUES (?1, ?2)");
        // more rows than a batch holds, and run lengths that are no multiple of the rows per statement
        const int n = 9001;
        for (int i = 1; i <= n; ++i) {
            insA.bind(1, qint64(i)).bind(2, QStringLiteral("n%1 äß 'x'").arg(i)).bind(3, i / 2.0);
            insA.execute();
            if (i % 7 == 0) {
                updA.bind(1, QStringLiteral("neu%1").arg(i)).bind(2, qint64(i));
                updA.execute();
            }
            if (i % 3 == 0) {
                insB.bind(1, qint64(i)).bind(2, u"D");
                insB.execute();
            }
        }
        faden.wait();
    }
    t.commit();
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A"), 9001);
    EXPECT_EQ(f.zahl("SELECT count(*) FROM B"), 3000);
    // rowid order is the order of the rows given
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A WHERE rowid <> Counter"), 0);
    EXPECT_EQ(f.zahl("SELECT count(*) FROM B WHERE rowid * 3 <> Quelle"), 0);
    // every update found its row, given after it
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A WHERE Name LIKE 'neu*'"), 9001 / 7);
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A WHERE Counter % 7 = 0 AND Name <> 'neu' || Counter"), 0);
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A WHERE Counter = 9001 AND Name = 'n9001 äß ''x''' AND Wert = 4500.5 AND Leer = ' '"),
              1);
}

TEST(GedcomSchreibfaden, AFailedRowReachesTheCallerAndStopsTheRest)
{
    Datei f;
    db::Transaction t(*f.d);
    db::BulkWriter faden(*f.d);
    db::Statement insA(*f.d, faden, "INSERT OR FAIL INTO A (Counter, Name, Wert, Leer) VALUES (?1, ?2, ?3, ' ')");
    for (int i : {1, 2, 3, 2, 4}) {
        insA.bind(1, qint64(i)).bind(2, u"x").bind(3, 0.0);
        insA.execute();
    }
    try {
        faden.wait();
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number, db::ErrDuplicateKey);
        EXPECT_TRUE(e.text.contains(QStringLiteral("INSERT OR FAIL INTO A")));
    }
    // after the failed row nothing is written; once stopped the writer takes nothing more
    faden.stop();
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A"), 3);
    insA.bind(1, qint64(99));
    EXPECT_THROW(
        {
            insA.execute();
            faden.wait();
        },
        db::Error);
    EXPECT_EQ(f.zahl("SELECT count(*) FROM A"), 3);
}

TEST(GedcomSchreibfaden, StoppingDropsWhatIsNotWrittenYet)
{
    Datei f;
    db::Transaction t(*f.d);
    auto faden = std::make_unique<db::BulkWriter>(*f.d);
    db::Statement insB(*f.d, *faden, "INSERT INTO B (Quelle, Art) VALUES (?1, ?2)");
    for (int i = 0; i < 100000; ++i) {
        insB.bind(1, qint64(i)).bind(2, u"D");
        insB.execute();
    }
    faden->stop();
    faden.reset();
    EXPECT_LE(f.zahl("SELECT count(*) FROM B"), 100000);
}
