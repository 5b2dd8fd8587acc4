// A family file seen by ordinary SQLite tools: a plain SQLite file, and with the loadable text
// extension the same order, comparison and patterns as in the program.
#include "db_testing.h"

#include "db/collation.h"
#include "db/overlay.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

using namespace db;

namespace {

// A plain SQLite connection of the kind other tools open.
class PlainConnection {
public:
    explicit PlainConnection(const QString& path, int flags = SQLITE_OPEN_READWRITE, const char* vfs = nullptr)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, vfs), SQLITE_OK);
    }
    ~PlainConnection() { sqlite3_close(h); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    // Loads the program's text extension as the sqlite3 shell's ".load" does; "" when it worked.
    std::string load()
    {
        sqlite3_enable_load_extension(h, 1);
        char* err = nullptr;
        const int rc = sqlite3_load_extension(h, KD_TEXT_EXTENSION, nullptr, &err);
        std::string out = rc == SQLITE_OK ? "" : (err ? err : "failed");
        sqlite3_free(err);
        return out;
    }

    // The first column of every row as text; the error message as the only entry on failure.
    QStringList column(const char* sql, const QString& a = {}, const QString& b = {})
    {
        sqlite3_stmt* s = nullptr;
        QStringList out;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h))};
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        if (sqlite3_bind_parameter_count(s) >= 1)
            sqlite3_bind_text(s, 1, ua.constData(), int(ua.size()), SQLITE_TRANSIENT);
        if (sqlite3_bind_parameter_count(s) >= 2)
            sqlite3_bind_text(s, 2, ub.constData(), int(ub.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        if (rc != SQLITE_DONE)
            out = QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h))};
        sqlite3_finalize(s);
        return out;
    }

    sqlite3* h = nullptr;
};

QStringList engineColumn(Database& d, const char* sql, const QString& a = {}, const QString& b = {})
{
    Statement s(d, sql);
    if (s.parameterCount() >= 1)
        s.bind(1, a);
    if (s.parameterCount() >= 2)
        s.bind(2, b);
    QStringList out;
    while (s.step())
        out << s.text(0);
    return out;
}

int vorwaerts(void*, int na, const void* a, int nb, const void* b)
{
    const int r = std::memcmp(a, b, size_t(std::min(na, nb)));
    return r != 0 ? r : na - nb;
}

// An extension giving every new connection the collation RUECKWAERTS (bytes in falling order).
int rueckwaertsErweiterung(sqlite3* h, const char**, const void*)
{
    return sqlite3_create_collation(
        h, "RUECKWAERTS", SQLITE_UTF8, nullptr,
        [](void* u, int na, const void* a, int nb, const void* b) { return vorwaerts(u, nb, b, na, a); });
}

}  // namespace

TEST_F(DbFileTest, FileStaysAPlainSqliteFile)
{
    PlainConnection c(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(c.column("SELECT count(*) || ' ' || max(typeof(Counter)) FROM Daten"), QStringList{"3 integer"});
    // without the extension, texts cannot be compared or sorted
    EXPECT_TRUE(c.column("SELECT nnamen FROM Daten ORDER BY nnamen").value(0).contains("no such collation sequence"));
}

TEST_F(DbFileTest, TextExtensionSortsComparesAndMatchesAsTheProgram)
{
    auto d = Database::open(path);
    d->execute("DELETE FROM Daten");
    d->execute("INSERT INTO Daten VALUES (1, 'Zahn'), (2, 'Ärger'), (3, 'arg'), (4, 'ärger  '), (5, 'Maß'), "
               "(6, 'Mass'), (7, 'Müller'), (8, 'MUSTER'), (9, 'École')");
    PlainConnection c(path);
    ASSERT_EQ(c.load(), "");

    const char* order = "SELECT nnamen FROM Daten ORDER BY nnamen, Counter";
    const QStringList ours = engineColumn(*d, order);
    EXPECT_EQ(c.column(order), ours);
    const QStringList first = c.column("SELECT nnamen FROM Daten WHERE Counter <= 3 ORDER BY nnamen");
    EXPECT_EQ(first, (QStringList{"arg", "Ärger", "Zahn"}));

    // equality ignores case, umlauts included, and trailing blanks
    const char* equal = "SELECT Counter FROM Daten WHERE nnamen = ?1 ORDER BY Counter";
    for (const QString& probe : {QStringLiteral("ÄRGER"), QStringLiteral("müller "), QStringLiteral("mass")})
        EXPECT_EQ(c.column(equal, probe), engineColumn(*d, equal, probe)) << probe.toStdString();
    EXPECT_EQ(c.column(equal, "ÄRGER"), (QStringList{"2", "4"}));

    // the pattern function, as in the program
    struct Case {
        const char* text;
        const char* pattern;
    } cases[] = {
        {"Müller", "m*"},     {"Müller", "MÜLLER"}, {"Müller", "M?ller"}, {"Müller", "Muller"}, {"a1b", "a#b"}, {"aXb", "a#b"},
        {"Maus", "[!gh]aus"}, {"kx", "[A-L]x"},     {"Name ", "Name"},    {"a%b", "a%b"},       {"axb", "a_b"}, {"x#y", "x[#]y"},
    };
    for (const Case& k : cases) {
        const QString text = QString::fromUtf8(k.text), pattern = QString::fromUtf8(k.pattern);
        const QString expected = likeMatch(text, pattern) ? "1" : "0";
        EXPECT_EQ(c.column("SELECT ?1 LIKE ?2", text, pattern), QStringList{expected}) << k.text << " like " << k.pattern;
        EXPECT_EQ(engineColumn(*d, "SELECT ?1 LIKE ?2", text, pattern), QStringList{expected});
    }
    EXPECT_EQ(c.column("SELECT count(*) FROM Daten WHERE nnamen LIKE 'ä*'"), QStringList{"2"});
    EXPECT_EQ(c.column("SELECT upper('ärger') || lower('ÉCOLE')"), QStringList{"ÄRGERécole"});
}

TEST_F(DbFileTest, RepairRebuildsIndexesWrittenWithAnotherOrder)
{
    {
        auto db = Database::open(path);
        db->createIndex({"Name", "Daten", {"nnamen"}, false});
    }
    // A foreign tool that sorted KDTEXT the other way round leaves an index our order cannot use.
    PlainConnection c(path);
    sqlite3_create_collation(c.h, kTextCollation, SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
        const int r = std::memcmp(b, a, size_t(std::min(na, nb)));
        return r != 0 ? r : nb - na;
    });
    ASSERT_EQ(sqlite3_exec(c.h, "INSERT INTO Daten VALUES (4, 'Abel'), (5, 'Zander'), (6, 'Huber'), (7, 'Otto')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(c.h);
    c.h = nullptr;

    EXPECT_FALSE(integrityCheck(path).isEmpty());
    const QString repaired = dir.filePath("repaired.kd");
    const RepairResult r = repair(path, repaired);
    EXPECT_FALSE(r.lostRows());
    EXPECT_TRUE(integrityCheck(repaired).isEmpty());
    auto db = Database::open(repaired);
    auto t = db->openTable("Daten");
    t->setIndex("Name");
    t->seek("=", {"huber"});
    ASSERT_FALSE(t->noMatch());
    EXPECT_EQ(t->field("Counter").toInt(), 6);
}

// An index ordered by a collation that another extension gives every connection: a rebuilt
// table with it is checked by looking each row up in its indexes, and the repair keeps every row.
TEST_F(DbFileTest, RepairChecksIndexesOfOtherCollationsRowByRow)
{
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&rueckwaertsErweiterung)), SQLITE_OK);
    struct Ende {
        ~Ende() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&rueckwaertsErweiterung)); }
    } ende;
    {
        auto db = Database::open(path);
        db->execute("CREATE INDEX Rueck ON Daten (nnamen COLLATE RUECKWAERTS, Counter)");
    }
    // Rows written by a tool whose collation of that name sorts the other way round: the index is
    // out of order, so the table is rebuilt.
    {
        PlainConnection c(path);
        sqlite3_create_collation(c.h, "RUECKWAERTS", SQLITE_UTF8, nullptr, vorwaerts);
        ASSERT_EQ(sqlite3_exec(c.h, "INSERT INTO Daten VALUES (4, 'Abel'), (5, 'Zander'), (6, 'Huber'), (7, 'Otto')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    ASSERT_FALSE(integrityCheck(path).isEmpty());
    const QString repaired = dir.filePath("repaired.kd");
    const RepairResult r = repair(path, repaired);
    EXPECT_FALSE(r.lostRows());
    EXPECT_TRUE(integrityCheck(repaired).isEmpty());
    auto db = Database::open(repaired);
    EXPECT_EQ(engineColumn(*db, "SELECT nnamen FROM Daten INDEXED BY Rueck ORDER BY nnamen COLLATE RUECKWAERTS, Counter"),
              (QStringList{"Zander", "Schulz", "Otto", "Müller", "Meier", "Huber", "Abel"}));
}

// What the repair compacts without its damaged tables: a connection on an overlay of the file reads
// it from the disk and keeps its own writes in memory, beyond the file's end too; the file, and
// what lies beside it, stay as they were, and a second overlay reads the file as it is.
TEST_F(DbFileTest, AnOverlayReadsTheFileAndKeepsItsWritesInMemory)
{
    {
        auto db = Database::open(path);
        Transaction t(*db);
        for (int i = 10; i < 2000; ++i)
            db->execute("INSERT INTO Daten VALUES (?1, ?2)", {Value(i), Value(QString(200, u'x'))});
        t.commit();
        db->close();
    }
    const auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = bytes(path);
    const QStringList daneben = QDir(dir.path()).entryList(QDir::Files);
    const QString kopie = dir.filePath("kopie.kd");
    {
        detail::Overlay o(path);
        PlainConnection c(o.name(), SQLITE_OPEN_READWRITE, detail::Overlay::vfs());
        ASSERT_EQ(c.load(), "");
        EXPECT_EQ(c.column("PRAGMA journal_mode=MEMORY"), QStringList{"memory"});
        EXPECT_EQ(c.column("SELECT count(*) FROM Daten"), QStringList{"1993"});
        EXPECT_EQ(c.column("DELETE FROM Daten WHERE Counter >= 1000"), QStringList{});
        EXPECT_EQ(c.column("INSERT INTO Daten SELECT Counter + 5000, nnamen || 'y' FROM Daten"), QStringList{});
        EXPECT_EQ(c.column("SELECT count(*) FROM Daten"), QStringList{"1986"});
        EXPECT_EQ(c.column("PRAGMA quick_check"), QStringList{"ok"});
        {
            detail::Overlay zweite(path);
            PlainConnection d(zweite.name(), SQLITE_OPEN_READWRITE, detail::Overlay::vfs());
            ASSERT_EQ(d.load(), "");
            EXPECT_EQ(d.column("SELECT count(*) FROM Daten"), QStringList{"1993"});
        }
        EXPECT_EQ(c.column("VACUUM INTO ?1", kopie), QStringList{});
    }
    EXPECT_EQ(bytes(path), vorher);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(daneben) << "kopie.kd");
    auto k = Database::open(kopie);
    EXPECT_EQ(k->scalar("PRAGMA integrity_check").text(), "ok");
    EXPECT_EQ(k->scalar("SELECT count(*) FROM Daten WHERE Counter > 5000 AND substr(nnamen, length(nnamen)) = 'y'").toInt(), 993);
    EXPECT_EQ(k->scalar("SELECT count(*) FROM Daten").toInt(), 1986);
}

TEST(DbFormerCollation, FileWithTheFormerCollationNameOpensAndIsRenamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("older.kd");
    {
        // Written by a tool with the extension, as files were before the collation got its name.
        PlainConnection c(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(c.load(), "");
        ASSERT_EQ(sqlite3_exec(c.h,
                               "CREATE TABLE Daten (Counter INT32, nnamen TEXT(50) COLLATE JETTEXT, "
                               "Notiz MEMOTEXT collate \"jettext\", JETTEXT_Feld TEXT(9) COLLATE NOCASE);"
                               "CREATE INDEX \"Daten.Name\" ON Daten (nnamen COLLATE JETTEXT);"
                               "CREATE VIEW Namen AS SELECT nnamen FROM Daten ORDER BY nnamen COLLATE JETTEXT;"
                               "INSERT INTO Daten (Counter, nnamen) VALUES (1, 'Müller'), (2, 'Meier'), (3, 'Ärger')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    auto d = Database::open(path);
    const char* equal = "SELECT Counter FROM Daten WHERE nnamen = ?1 ORDER BY Counter";
    EXPECT_EQ(engineColumn(*d, equal, "MÜLLER"), QStringList{"1"});
    ASSERT_TRUE(schemaUsesCollation(*d, kFormerTextCollation));
    EXPECT_FALSE(schemaUsesCollation(*d, kTextCollation));

    // the table, the index and the view; a field whose name begins alike keeps its name
    EXPECT_EQ(renameCollation(*d, kFormerTextCollation, kTextCollation), 3);
    EXPECT_FALSE(schemaUsesCollation(*d, kFormerTextCollation));
    EXPECT_TRUE(schemaUsesCollation(*d, kTextCollation));
    EXPECT_TRUE(d->field("Daten", "JETTEXT_Feld").has_value());
    EXPECT_EQ(renameCollation(*d, kFormerTextCollation, kTextCollation), 0);
    EXPECT_EQ(engineColumn(*d, equal, "müller "), QStringList{"1"});
    EXPECT_EQ(engineColumn(*d, "SELECT nnamen FROM Namen"), (QStringList{"Ärger", "Meier", "Müller"}));
    EXPECT_TRUE(d->quickCheck().isEmpty());
    d->execute("INSERT INTO Daten (Counter, nnamen) VALUES (4, 'ärger')");
    auto t = d->openTable("Daten");
    t->setIndex("Name");
    t->seek("=", {"ÄRGER"});
    ASSERT_FALSE(t->noMatch());
    d->close();

    // other tools with the extension read the renamed file, the index sound in their order too
    PlainConnection c(path);
    ASSERT_EQ(c.load(), "");
    EXPECT_EQ(c.column("SELECT count(*) FROM Daten WHERE nnamen = 'ÄRGER'"), QStringList{"2"});
    EXPECT_EQ(c.column("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_TRUE(c.column("SELECT group_concat(sql) FROM sqlite_master").value(0).contains("COLLATE KDTEXT"));
}
