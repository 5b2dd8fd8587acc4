// Database layer: prepared statements (binding, typed columns, reuse, errors) and the bulk writer.
#include "db_testing.h"

#include <limits>

using namespace db;

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        d = Database::open(dir.filePath("s.kd"), Database::Options{false, false, true});
        d->createTable("Daten", {{"Counter", FieldType::Currency},
                                 {"Name", FieldType::Text, 50},
                                 {"Wert", FieldType::Double},
                                 {"Icon", FieldType::Blob}});
        d->createIndex({"Counter", "Daten", {"Counter"}, true});
        d->createTable("Namen", {{"Counter", FieldType::Currency}, {"Namen", FieldType::Text, 50}});
    }

    QStringList names(const char* sql = "SELECT Name FROM Daten ORDER BY rowid")
    {
        Statement s(*d, sql);
        QStringList out;
        while (s.step())
            out << s.text("Name");
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> d;
};

}  // namespace

TEST_F(StatementTest, BindsByPositionAndNameAndReadsTypedColumnsByName)
{
    Statement ins(*d, "INSERT INTO Daten (Counter, Name, Wert, Icon) VALUES (:c, @name, $wert, ?4)");
    EXPECT_EQ(ins.parameterCount(), 4);
    EXPECT_EQ(ins.parameterIndex("name"), 2);
    EXPECT_EQ(ins.parameterIndex("@name"), 2);
    EXPECT_EQ(ins.execute(), 1);  // nothing bound: a row of Nulls
    ins.bind("c", 1).bind(QStringLiteral("name"), QStringLiteral("Ärger")).bind("$wert", 2.5).bindNull(4);
    EXPECT_EQ(ins.execute(), 1);
    const std::string utf8 = "Zahn";
    ins.bind(1, qint64(5000000000)).bindUtf8(2, utf8).bind(3, Value(-1.75)).bind(4, Value(QByteArray("\0\1", 2)));
    EXPECT_EQ(ins.execute(), 1);
    ins.bind(":c", Value(3)).bind("name", Value(QStringLiteral("x"))).bind("wert", true).bind(4, Value());
    ins.execute();

    Statement q(*d, "SELECT Counter, Name, Wert, Icon FROM Daten WHERE Counter = ?1");
    q.bind(1, 2);  // nothing there
    EXPECT_FALSE(q.step());
    q.bind(1, 1);
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text("name"), "Ärger");  // any case
    EXPECT_EQ(q.text("NAME"), q.text(1));
    EXPECT_DOUBLE_EQ(q.real("Wert"), 2.5);
    EXPECT_EQ(q.integer("Wert"), 2);  // cut towards zero
    EXPECT_TRUE(q.isNull("Icon"));
    EXPECT_TRUE(q.bytes("Icon").isNull());
    EXPECT_EQ(q.utf8("Name"), "\xC3\x84rger");
    EXPECT_EQ(q.columnName(2), "Wert");
    EXPECT_FALSE(q.step());

    q.bind(1, qint64(5000000000));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.integer("Counter"), 5000000000);
    EXPECT_EQ(q.text("Name"), "Zahn");
    EXPECT_EQ(q.integer("Wert"), -1);
    EXPECT_EQ(q.bytes("Icon"), QByteArray("\0\1", 2));
    EXPECT_EQ(q.value("Icon").kind(), Value::Kind::Blob);
    q.bind(1, 3);
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.real("Wert"), -1.0);  // True = -1
    EXPECT_TRUE(q.value("Icon").isNull());

    Statement nulls(*d, "SELECT Counter, Name FROM Daten WHERE Counter IS NULL");
    ASSERT_TRUE(nulls.step());
    EXPECT_TRUE(nulls.isNull("Counter"));
    EXPECT_EQ(nulls.integer("Counter"), 0);
    EXPECT_TRUE(nulls.text("Name").isNull());
}

TEST_F(StatementTest, ReusedAfterResetAndRebinding)
{
    d->execute("INSERT INTO Daten (Counter, Name) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    Statement q(*d, "SELECT Name FROM Daten WHERE Counter >= ?1 ORDER BY Counter");
    q.bind(1, 1);
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text("Name"), "a");
    q.reset();  // from the start, the binding kept
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text("Name"), "a");
    ASSERT_TRUE(q.step());
    q.bind(1, 3);  // rebinding mid-way starts anew
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text("Name"), "c");
    EXPECT_FALSE(q.step());
    ASSERT_TRUE(q.step());  // after the end the same binding runs again
    EXPECT_EQ(q.text("Name"), "c");

    // a statement that changes rows, run again and again; other statements see its rows
    Statement upd(*d, "UPDATE Daten SET Name = ?2 WHERE Counter <= ?1");
    EXPECT_EQ(upd.bind(1, 2).bind(2, "x").execute(), 2);
    EXPECT_EQ(upd.bind(1, 0).execute(), 0);
    EXPECT_EQ(upd.bind(1, 3).bind(2, QStringView(u"yz").left(1)).execute(), 3);
    EXPECT_EQ(names(), (QStringList{"y", "y", "y"}));
    EXPECT_EQ(q.bind(1, 1).execute(), 0);  // a query changes nothing
    upd.clearBindings();
    EXPECT_EQ(upd.execute(), 0);  // Counter <= Null matches nothing
}

TEST_F(StatementTest, FailuresAreDbErrors)
{
    EXPECT_DB_ERROR(Statement(*d, "SELECT * FROM Nirgends"), ErrObjectNotFound);
    EXPECT_DB_ERROR(Statement(*d, "SELECT Nichts FROM Daten"), ErrObjectNotFound);
    EXPECT_DB_ERROR(Statement(*d, "SELEKT 1"), ErrGeneral);
    EXPECT_DB_ERROR(Statement(*d, " "), ErrGeneral);

    Statement ins(*d, "INSERT INTO Daten (Counter, Name) VALUES (:c, :name)");
    EXPECT_DB_ERROR(ins.bind("nom", "x"), ErrObjectNotFound);
    EXPECT_DB_ERROR(ins.bind(QStringLiteral(":C"), 1), ErrObjectNotFound);  // names keep their case
    EXPECT_DB_ERROR(ins.bind(0, 1), ErrObjectNotFound);
    EXPECT_DB_ERROR(ins.bind(3, 1), ErrObjectNotFound);
    ins.bind("c", 1).bind("name", "a").execute();
    EXPECT_DB_ERROR(ins.execute(), ErrDuplicateKey);
    EXPECT_EQ(ins.bind("c", 2).execute(), 1);  // usable after the failure

    Statement q(*d, "SELECT Counter, Name AS Rufname FROM Daten");
    ASSERT_TRUE(q.step());
    EXPECT_DB_ERROR(q.text("Name"), ErrObjectNotFound);  // its name is the alias
    EXPECT_EQ(q.text("rufname"), "a");
    EXPECT_DB_ERROR(q.integer("Zähler"), ErrObjectNotFound);
    EXPECT_DB_ERROR(q.integer(2), ErrObjectNotFound);
    EXPECT_DB_ERROR(q.integer(-1), ErrObjectNotFound);
    EXPECT_DB_ERROR(q.columnIndex(QStringLiteral("")), ErrObjectNotFound);
}

TEST_F(StatementTest, ColumnsWithUmlautsAreFoundInAnyCase)
{
    Statement q(*d, "SELECT Counter AS \"Zähler\", Name FROM Daten");
    EXPECT_EQ(q.columnIndex("ZÄHLER"), 0);
    EXPECT_EQ(q.columnIndex(QStringLiteral("zähler")), 0);
    EXPECT_EQ(q.columnIndex("name"), 1);
}

// ---- Bulk writer ----

TEST_F(StatementTest, BulkWriterKeepsEveryRowInOrderAcrossTables)
{
    constexpr int n = 1000;  // many rows at once, and a remainder
    {
        Transaction t(*d);
        BulkWriter w(*d);
        Statement daten(*d, w, "INSERT INTO Daten (Counter, Name, Wert) VALUES (?1, ?2, ?3)");
        Statement namen(*d, w, "INSERT INTO Namen (Counter, Namen) VALUES (?1, 'fest ?')");
        Statement upd(*d, w, "UPDATE Daten SET Name = ?2 WHERE Counter = ?1");
        for (int i = 1; i <= n; ++i) {
            const QString name = QStringLiteral("N%1ä").arg(i);
            daten.bind(1, i).bind(2, name).bind(3, i / 4.0).execute();
            if (i % 3 == 0)
                namen.bind(1, i).execute();
            if (i % 100 == 0)
                upd.bind(1, i).bindNull(2).execute();  // after its insert
        }
        w.wait();
        t.commit();
    }
    EXPECT_EQ(d->scalar("SELECT count(*) FROM Daten").toInt(), n);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM Namen WHERE Namen = 'fest ?'").toInt(), n / 3);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM Daten WHERE Name IS NULL").toInt(), n / 100);
    Statement q(*d, "SELECT rowid, Counter, Name, Wert FROM Daten ORDER BY rowid");
    int k = 0;
    while (q.step()) {
        ++k;
        ASSERT_EQ(q.integer("Counter"), k);
        EXPECT_DOUBLE_EQ(q.real("Wert"), k / 4.0);
        if (k % 100 != 0) {
            EXPECT_EQ(q.text("Name"), QStringLiteral("N%1ä").arg(k));
        }
    }
    EXPECT_EQ(k, n);
}

TEST_F(StatementTest, BulkWriterReportsTheFirstFailureAndRefusesRowsAfterStop)
{
    d->execute("INSERT INTO Daten (Counter) VALUES (500)");
    {
        BulkWriter w(*d);
        Statement daten(*d, w, "INSERT OR FAIL INTO Daten (Counter) VALUES (?1)");
        EXPECT_DB_ERROR(daten.step(), ErrGeneral);  // rows of a bulk load are only executed
        try {
            for (int i = 1; i <= 20000; ++i)
                daten.bind(1, i).execute();
            w.wait();
            ADD_FAILURE() << "the duplicate went unnoticed";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, ErrDuplicateKey) << e.text.toStdString();
        }
        EXPECT_DB_ERROR(w.wait(), ErrDuplicateKey);
        w.stop();
        EXPECT_DB_ERROR(daten.bind(1, 1).execute(), ErrDuplicateKey);
    }
    {
        BulkWriter w(*d);
        Statement daten(*d, w, "INSERT INTO Namen (Counter) VALUES (?1)");
        w.stop();
        EXPECT_DB_ERROR(daten.bind(1, 1).execute(), ErrGeneral);
    }
    {
        // a statement that goes first leaves the writer safely stopped
        BulkWriter w(*d);
        {
            Statement daten(*d, w, "INSERT INTO Namen (Counter) VALUES (?1)");
            daten.bind(1, 7).execute();
        }
        EXPECT_NO_THROW(w.wait());
    }
    {
        // and a writer that goes first leaves its statements refusing rows
        auto w = std::make_unique<BulkWriter>(*d);
        Statement daten(*d, *w, "INSERT INTO Namen (Counter) VALUES (?1)");
        w.reset();
        EXPECT_DB_ERROR(daten.bind(1, 8).execute(), ErrGeneral);
    }
}

TEST(DbBulk, RepeatedInsertShiftsTheParameters)
{
    struct Case {
        const char* sql;
        int rows;
        const char* expected;
    } cases[] = {
        {"INSERT INTO t (a, b) VALUES (?1, ?2)", 3, "INSERT INTO t (a, b) VALUES (?1, ?2),(?3, ?4),(?5, ?6)"},
        {"INSERT INTO GED (rowid, Counter, k) VALUES (?1,?1,'?',?2)", 2,
         "INSERT INTO GED (rowid, Counter, k) VALUES (?1,?1,'?',?2),(?3,?3,'?',?4)"},
        {"insert or fail into t values (?1)", 1, "insert or fail into t values (?1)"},
        {"INSERT INTO t (a) VALUES (?)", 2, ""},
        {"UPDATE t SET a = ?1", 2, ""},
        {"INSERT INTO t SELECT ?1", 2, ""},
        // Parameter numbers the engine cannot bind: no statement.
        {"INSERT INTO t (a, b) VALUES (?1, ?2)", std::numeric_limits<int>::max(), ""},
        {"INSERT INTO t (a, b) VALUES (?1, ?2)", 16384, ""},
        {"INSERT INTO t (a) VALUES (?99999999999)", 1, ""},
        {"INSERT INTO t (a) VALUES (?32767)", 1, ""},
        {"INSERT INTO t (a) VALUES (?0)", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repeatedInsert(c.sql, c.rows), QByteArray(c.expected)) << c.sql << " x " << c.rows;
    // Up to the highest number.
    const QByteArray groesste = repeatedInsert("INSERT INTO t (a, b) VALUES (?1, ?2)", 16383);
    EXPECT_TRUE(groesste.endsWith(",(?32765, ?32766)")) << groesste.right(40).constData();
    EXPECT_EQ(groesste.count('?'), 32766);
}

TEST(DbBulk, AppendUtf8MatchesQtAndReplacesLoneSurrogates)
{
    const QString texts[] = {QString(), QStringLiteral("Ärger ß €"), QString::fromUcs4(U"Z\U0001F600a")};
    for (const QString& t : texts) {
        std::string out = "x";
        appendUtf8(t, out);
        EXPECT_EQ(out, "x" + t.toStdString());
    }
    std::string lone;
    const char16_t bad[] = {u'a', char16_t(0xD800), u'b'};
    appendUtf8(QStringView(bad, 3), lone);
    EXPECT_EQ(lone, "a\xEF\xBF\xBD"
                    "b");
}

TEST_F(StatementTest, Utf16LiteralsAndUtf8StringsBindAsText)
{
    // a u"" literal must not turn into the pointer's truth value, a std::string is taken as UTF-8
    Statement ins(*d, "INSERT INTO Daten (Counter, Name) VALUES (?1, ?2)");
    ins.bind(1, 1).bind(2, u"Ärger");
    ins.execute();
    const std::string zahn = "Zähne";
    ins.bind(1, 2).bind(2, zahn);
    ins.execute();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ärger"), QStringLiteral("Zähne")}));
}

// Statements prepared once per connection and handed out again: the same text with other values,
// two at once, after a change of the schema and after another connection's commit, and inside a
// read transaction.
TEST_F(StatementTest, StatementsKeptForTheirTextReadWhatIsThereNow)
{
    d->execute("INSERT INTO Daten (Counter, Name) VALUES (1, 'Anna'), (2, 'Berta')");
    auto name = [&](qint64 n) { return d->scalar("SELECT Name FROM Daten WHERE Counter = ?1", {Value(n)}).text(); };
    EXPECT_EQ(name(1), "Anna");
    EXPECT_EQ(name(2), "Berta");
    {
        // The same text twice at once: two statements.
        Statement a(*d, "SELECT Name FROM Daten WHERE Counter = ?1");
        Statement b(*d, "SELECT Name FROM Daten WHERE Counter = ?1");
        a.bind(1, 1);
        b.bind(1, 2);
        ASSERT_TRUE(a.step());
        ASSERT_TRUE(b.step());
        EXPECT_EQ(a.text(0), "Anna");
        EXPECT_EQ(b.text(0), "Berta");
    }
    {
        // Handed out again without the former values bound.
        Statement c(*d, "SELECT Name FROM Daten WHERE Counter = ?1");
        ASSERT_FALSE(c.step());
    }
    d->addField("Daten", {"Ort", FieldType::Text, 20});
    d->execute("UPDATE Daten SET Ort = 'Kiel' WHERE Counter = 2");
    EXPECT_EQ(d->scalar("SELECT Ort FROM Daten WHERE Counter = ?1", {Value(2)}).text(), "Kiel");
    EXPECT_EQ(name(2), "Berta");
    auto ds = d->openDynaset("SELECT * FROM Daten WHERE Counter = ?1", {Value(2)});
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->field("Ort").text(), "Kiel");

    auto other = Database::open(dir.filePath("s.kd"));
    other->execute("UPDATE Daten SET Name = 'Bertha' WHERE Counter = 2");
    EXPECT_EQ(name(2), "Bertha");  // a kept statement reads what is there now
    // A row a record set read before a read transaction, changed by another connection meanwhile,
    // is read anew inside it; inside, one state of the file.
    other->execute("UPDATE Daten SET Name = 'Beate' WHERE Counter = 2");
    {
        const ReadTransaction lesen(*d);
        EXPECT_EQ(ds->field("Name").text(), "Beate");
        other->execute("UPDATE Daten SET Name = 'Bea' WHERE Counter = 2");
        EXPECT_EQ(ds->field("Name").text(), "Beate");
        EXPECT_EQ(name(2), "Beate");
    }
    ds->moveFirst();  // a move looks for other connections' commits
    EXPECT_EQ(ds->field("Name").text(), "Bea");
    EXPECT_EQ(name(2), "Bea");
}

// A read transaction holds one snapshot of the file for a run of reads; whatever writes ends it
// first, so that the write is in the file at once for every other connection, and the connection
// then reads the file as it stands. Under a rollback journal it is not begun at all.
TEST_F(StatementTest, AReadTransactionSeesOneSnapshotAndEndsBeforeAnyWrite)
{
    d->execute("INSERT INTO Daten (Counter, Name) VALUES (1, 'Anna')");
    auto anderer = Database::open(d->path());
    auto zahl = [](Database& x) { return x.scalar("SELECT count(*) FROM Daten").toInt(); };
    Statement vorbereitet(*d, "UPDATE Daten SET Name = 'Berta' WHERE Counter = 1");
    const struct {
        const char* fall;
        std::function<void()> schreiben;
    } faelle[] = {
        {"a statement run here", [&] { d->execute("INSERT INTO Daten (Counter, Name) VALUES (9, 'Hier')"); }},
        {"a statement prepared before", [&] { vorbereitet.execute(); }},
        {"a transaction begun here",
         [&] {
             Transaction tr(*d);
             d->execute("INSERT INTO Daten (Counter, Name) VALUES (9, 'Hier')");
             tr.commit();
         }},
        {"a record set's edit",
         [&] {
             auto t = d->openTable("Daten");
             t->addNew();
             t->setField("Counter", 9);
             t->update();
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        d->execute("DELETE FROM Daten WHERE Counter > 1");
        d->beginRead();
        d->beginRead();  // nested: one transaction
        EXPECT_TRUE(d->inReadTransaction());
        EXPECT_EQ(zahl(*d), 1);
        anderer->execute("INSERT INTO Daten (Counter, Name) VALUES (2, 'Draußen')");
        EXPECT_EQ(zahl(*d), 1);  // the snapshot
        EXPECT_EQ(names(), QStringList({"Anna"}));
        f.schreiben();
        EXPECT_FALSE(d->inReadTransaction());
        EXPECT_FALSE(d->inTransaction());
        // The write is in the file, and the connection reads the file as it stands.
        EXPECT_EQ(anderer->scalar("SELECT count(*) FROM Daten WHERE Counter = 9 OR Name = 'Berta'").toInt(), 1);
        EXPECT_GE(zahl(*d), 2);
        d->endRead();
        EXPECT_FALSE(d->inReadTransaction());
        d->endRead();
        d->execute("UPDATE Daten SET Name = 'Anna' WHERE Counter = 1");
    }

    // Ended by its scope, the connection sees the other's commits again.
    d->execute("DELETE FROM Daten WHERE Counter > 1");
    d->beginRead();
    anderer->execute("INSERT INTO Daten (Counter, Name) VALUES (3, 'Später')");
    EXPECT_EQ(names().size(), 1);
    d->endRead();
    EXPECT_EQ(names().size(), 2);

    // Inside a transaction it begins nothing.
    {
        Transaction tr(*d);
        d->beginRead();
        EXPECT_FALSE(d->inReadTransaction());
        d->endRead();
        tr.commit();
    }
    // Under a rollback journal it begins nothing: its read lock would keep the others from writing.
    auto journal = Database::open(dir.filePath("j.kd"), Database::Options{false, false, true});
    journal->execute("PRAGMA journal_mode=DELETE");
    journal->beginRead();
    EXPECT_FALSE(journal->inReadTransaction());
    journal->endRead();
}
