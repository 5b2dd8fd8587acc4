// Database layer: values, text comparison, patterns, SQL translation, table and dynaset record sets.
#include "db_testing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <limits>
#include <string>
#include <vector>

using namespace db;

namespace {

// Checks the database layer from single values up to record sets. Values, text comparison,
// patterns and SQL translation are tested as plain functions without a file. The remaining tests
// use this fixture, which gives each of them a new database with table Namen, and check that
// queries, indexes, table record sets and dynasets keep to the same comparison rules. The rows are
// stored out of order, so stored order, number order and name order can be told apart.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::open(dir.filePath("t.kd"), Database::Options{false, false, true});
        // The limits matter below: Name takes 20 characters, so 21 are refused, and Art is an
        // Integer, so 40000 overflows.
        db->createTable("Namen", {{"Counter", FieldType::Currency},
                                  {"Name", FieldType::Text, 20},
                                  {"Art", FieldType::Integer},
                                  {"Notiz", FieldType::Memo}});
        db->createIndex({"Counter", "Namen", {"Counter"}, true});
        db->createIndex({"Name", "Namen", {"Name"}, false});
        // Stored order is 3, 1, 5, 2, 4, 6. Art becomes the number modulo 2: 1 for Müller, Meier
        // and ärger, 0 for Schulz, Abel and Zander. Notiz is left Null.
        const std::vector<std::pair<int, QString>> rows = {{3, "Müller"}, {1, "Meier"}, {5, "ärger"},
                                                           {2, "Schulz"}, {4, "Abel"},  {6, "Zander"}};
        for (const auto& [c, n] : rows)
            db->execute("INSERT INTO Namen (Counter, Name, Art) VALUES (?, ?, ?)", {c, n, c % 2});
    }

    // Collects column Name in the order of the result, so the query must return a column of that
    // name. An empty result gives an empty list.
    QStringList names(const QString& sql, const std::vector<Value>& params = {})
    {
        QStringList out;
        auto ds = db->openDynaset(sql, params);
        for (qint64 i = 0; i < ds->recordCount(); ++i) {
            ds->move(i);
            out << ds->field("Name").text();
        }
        return out;
    }

    // Declared before db: members are destroyed in reverse order, so the fixture lets go of the
    // database before the directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

}  // namespace

// ---- Values ----

TEST(DbValue, NullAndBlankStayDistinct)
{
    Value null;
    Value blank(QString(" "));
    Value empty(QString(""));
    EXPECT_TRUE(null.isNull());
    // A Null reads as an empty text, so text() alone cannot tell it from a stored empty one;
    // isNull() can.
    EXPECT_EQ(null.text(), QString());
    EXPECT_FALSE(empty.isNull());
    EXPECT_FALSE(blank.isNull());
    EXPECT_FALSE(null == empty);
    // True counts as -1, the number that TRUE also becomes in translated SQL.
    EXPECT_EQ(Value(true).toInt(), -1);
    EXPECT_EQ(Value(" 42").toInt(), 42);
    // The leading number is taken and the rest of the text ignored, without an error.
    EXPECT_EQ(Value("12abc").toInt(), 12);
    // Whole and floating numbers compare by value, not by kind.
    EXPECT_TRUE(Value(qint64(3)) == Value(3.0));
    EXPECT_EQ(Value(2.5).toInt(), 2);  // halves to even
    EXPECT_EQ(Value(3.5).toInt(), 4);
    // Anything but zero is true. Going through toInt() would be wrong here, since 0.25 rounds to
    // 0.
    EXPECT_TRUE(Value(0.25).toBool());
}

// A serial counts days from 30 December 1899, with the time of day as its fraction. For -1.25 the
// whole part gives 29 December and the fraction 0.25 gives 6:00, not 18:00 on the 28th.
TEST(DbValue, DaySerials)
{
    struct Case {
        double serial;
        QDate date;
        QTime time;
    } cases[] = {
        {0, {1899, 12, 30}, {0, 0}},       {2, {1900, 1, 1}, {0, 0}},    {767011, {4000, 1, 1}, {0, 0}},
        {-620910, {200, 1, 1}, {0, 0}},    {-1, {1899, 12, 29}, {0, 0}}, {1.5, {1899, 12, 31}, {12, 0}},
        {-1.25, {1899, 12, 29}, {6, 0}},  // the fraction counts away from zero
        {45292.75, {2024, 1, 1}, {18, 0}},
    };
    for (const Case& c : cases) {
        const QDateTime dt = Value(c.serial).toDateTime();
        EXPECT_EQ(dt.date(), c.date) << c.serial;
        EXPECT_EQ(dt.time(), c.time) << c.serial;
        // The way back must give the same serial, the negative one with a fraction included.
        EXPECT_DOUBLE_EQ(toSerial(QDateTime(c.date, c.time)), c.serial);
    }
    EXPECT_EQ(Value(qint64(767011)).toDateTime().date(), QDate(4000, 1, 1));
    EXPECT_FALSE(Value().toDateTime().isValid());

    // The first and last days of four-digit years; beyond them, and for no number, no date.
    const double erster = double(QDate(-9999, 1, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    // The limits are differences of Julian days. The last day still holds its fractions: letzter +
    // 0.5 is noon of 31 December 9999, while letzter + 1 is already outside.
    const double letzter = double(QDate(9999, 12, 31).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    EXPECT_EQ(fromSerial(erster).date(), QDate(-9999, 1, 1));
    EXPECT_EQ(fromSerial(letzter + 0.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC));
    // The values past the 64-bit range, the infinities and NaN need a range check before the
    // conversion to a whole number, which would be undefined for them.
    for (double ausserhalb : {letzter + 1, erster - 1, 1e20, -1e20, 9.3e18, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(fromSerial(ausserhalb).isValid()) << ausserhalb;
    // A text holding too large a number gives an invalid date as well, not an error.
    EXPECT_FALSE(Value(QStringLiteral("99999999999999999999999")).toDateTime().isValid());
}

// ---- Text comparison and patterns ----

TEST(DbText, CollationEqualityAndOrder)
{
    EXPECT_TRUE(textEquals("Ärger", "ärger"));
    EXPECT_TRUE(textEquals("Meier", "MEIER"));
    EXPECT_TRUE(textEquals("Meier  ", "meier"));
    // Follows from the trailing blanks: without them a single blank is the empty text.
    EXPECT_TRUE(textEquals(" ", ""));
    EXPECT_TRUE(textEquals("ÉCOLE", "école"));
    // Case is folded but the umlaut stays a letter of its own: near "a" in the order, yet not
    // equal to it.
    EXPECT_FALSE(textEquals("ä", "a"));
    EXPECT_FALSE(textEquals("ß", "ss"));
    EXPECT_FALSE(textEquals(" Meier", "Meier"));  // only trailing blanks count

    // Sorted list: umlauts next to their base letters, case ignored.
    const QStringList sorted = {"Abel", "ärger", "Arzt",  "école",  "Eule",   "Mass",
                                "Maß",  "Mast",  "Meier", "Müller", "Muster", "zander"};
    // Neighbours are compared in both directions. "Mass", "Maß", "Mast" pin the place of ß: behind
    // ss, before st.
    for (int i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_LT(compareText(sorted[i], sorted[i + 1]), 0) << sorted[i].toStdString() << " " << sorted[i + 1].toStdString();
        EXPECT_GT(compareText(sorted[i + 1], sorted[i]), 0);
    }
    EXPECT_EQ(compareText("MÜLLER ", "müller"), 0);
}

// Sort keys compared bytewise order texts as the collation does, and tie exactly where it does.
TEST(DbText, SortKeysOrderAsTheCollation)
{
    // The list mixes texts that tie, such as "a" and "a ", with near misses, control characters
    // and a byte that is not valid UTF-8. Some literals are split after a hex escape because a
    // following "b", "a" or "f" would be read as part of the escape.
    const std::vector<std::string> texte = {"",
                                            " ",
                                            "  ",
                                            "a",
                                            "A",
                                            "a ",
                                            "ab",
                                            "Ab  ",
                                            "\xC3\xA4"
                                            "b",
                                            "\xC3\x84"
                                            "b",
                                            "ss",
                                            "\xC3\x9F",
                                            "\xC3\x9F"
                                            "a",
                                            "sa",
                                            "st",
                                            "M\xC3\xBCller",
                                            "M\xC3\x9CLLER",
                                            "Mueller",
                                            "Muller",
                                            "M\xC3\xBClle",
                                            "Müller  Johann",
                                            "Müller Johann",
                                            "\xC3\xA9",
                                            "e",
                                            "f",
                                            "\xC5\x92",
                                            "\xC5\x93",
                                            "\xC5\x81",
                                            "l",
                                            "\xC7\x95",
                                            "\xC3\xBC",
                                            "u",
                                            "\xE2\x80\xA0",
                                            "~",
                                            "1",
                                            "@I1@",
                                            "@i1@",
                                            "@I10@",
                                            "\xCE\xA9mega",
                                            "\xCF\x89mega",
                                            "\xE6\x97\xA5\xE6\x9C\xAC",
                                            "x\xCC\x81",
                                            "xy",
                                            "\xF0\x9F\x98\x80",
                                            "\xC2\xB0Georg\xC2\xB0",
                                            "Georg",
                                            "{Sch\xC3\xA4"
                                            "fer}",
                                            "Sch\xC3\xA4"
                                            "fer",
                                            "           | Beruf        | Agnes Fuchs",
                                            "           | Beruf        | agnes Fuchs",
                                            "           | Beruf        | \xC3\x84gnes Fuchs",
                                            "           | Beruf        | Agnes Fuchs   ",
                                            "           | Beruf        | Agnes",
                                            "           | Beruf       \xC3\x9F| Agnes",
                                            "           | Beruf       ss| Agnes",
                                            "a\tb",
                                            "a b",
                                            "\x7F",
                                            std::string("a\0b", 3),
                                            "\xFF"};
    std::vector<std::string> keys;
    for (const std::string& t : texte) {
        // The key is appended to what the string already holds; the start must survive so that a
        // caller can build a key out of several parts.
        std::string k = "prefix kept";
        sortKeyUtf8(t.data(), t.size(), k);
        ASSERT_EQ(k.rfind("prefix kept", 0), 0u);
        // Cuts off the 11 characters of "prefix kept", leaving the bare key.
        keys.push_back(k.substr(11));
    }
    // The two comparisons may return different magnitudes, so only the sign counts: 5 gives 1, -3
    // gives -1, 0 stays 0.
    const auto sign = [](int x) { return (x > 0) - (x < 0); };
    // Pairs are tried in both orders and each text against itself, so ties are checked along with
    // the order.
    for (size_t i = 0; i < texte.size(); ++i)
        for (size_t j = 0; j < texte.size(); ++j) {
            const std::string &a = texte[i], &b = texte[j];
            EXPECT_EQ(sign(keys[i].compare(keys[j])), sign(compareUtf8(a.data(), int(a.size()), b.data(), int(b.size()))))
                << a << " / " << b;
        }
}

// The pattern must cover the whole text, so "Mül" does not match "Müller". * takes a run of
// characters, even none, ? takes one, # one digit, and brackets one character of a set, or one
// outside it after "!". Brackets also make a wildcard literal. Unlike equality, a trailing blank
// counts here.
TEST(DbText, LikePatterns)
{
    // "mississippi" needs the star to reach on: after "m" and the first "iss", the second star
    // takes "iss" before "ipp" and the final "i" fit.
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Müller", "m*", true},
        {"Müller", "*LL*", true},
        {"Müller", "MÜLLER", true},
        {"Müller", "Muller", false},
        {"Müller", "M?ller", true},
        {"Müller", "M?ler", false},
        {"Müller", "Mül", false},
        {"a1b", "a#b", true},
        {"aXb", "a#b", false},
        {"Haus", "[gh]aus", true},
        {"Maus", "[gh]aus", false},
        {"Maus", "[!gh]aus", true},
        {"Haus", "[!gh]aus", false},
        {"Kx", "[a-l]x", true},
        {"kx", "[A-L]x", true},
        {"Mx", "[a-l]x", false},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*c*", true},
        {"a*c", "a[*]c", true},
        {"abc", "a[*]c", false},
        {"x#y", "x[#]y", true},
        {"x1y", "x[#]y", false},
        {"a[b", "a[[]b", true},
        {"Name ", "Name", false},
        {"mississippi", "*iss*ipp?", true},
        {"Müller", "**", true},
        {"Müller", "[*]*", false},
        {"*", "[*]*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(likeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match) << c.text << " like " << c.pattern;
}

TEST(DbText, UserPatternKeepsWildcardsOnly)
{
    // # and [ are put into brackets and so lose their meaning as wildcards. A closing bracket on
    // its own needs nothing, and the apostrophe stays single because the text is bound, not
    // spliced.
    EXPECT_EQ(userPattern("a#b"), "a[#]b");
    EXPECT_EQ(userPattern("[x]"), "[[]x]");
    EXPECT_EQ(userPattern("O'Brien*"), "O'Brien*");
    EXPECT_TRUE(likeMatch("Nr. #5 [alt]", "*" + userPattern("#5 [alt]") + "*"));
    // Without the brackets "#5" would mean a digit before a 5 and find the "55".
    EXPECT_FALSE(likeMatch("Nr. 55 alt", "*" + userPattern("#5") + "*"));
}

// ---- SQL translation ----

TEST(DbTranslate, Cases)
{
    // The cases fall into groups. The star after DELETE goes away, TRUE and FALSE become -1 and 0
    // outside quotes, and a table name loses its trailing blank while a compared text keeps its
    // own. A SELECT from one table gets rowid as its last sort key, placed before LIMIT or the
    // semicolon, so that equal rows come in stored order. Aggregates, DISTINCT, GROUP BY and joins
    // stay without it, and an ORDER BY inside a subquery does not count as the outer one.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"DELETE * FROM Daten WHERE Counter = 1", "DELETE FROM Daten WHERE Counter = 1"},
        {"delete Daten.* from Daten", "delete from Daten"},
        {"UPDATE Daten SET markierung = TRUE WHERE lebt = false", "UPDATE Daten SET markierung = -1 WHERE lebt = 0"},
        {"UPDATE t SET a = 'TRUE' WHERE b = \"FALSE\"", "UPDATE t SET a = 'TRUE' WHERE b = \"FALSE\""},
        {"SELECT * FROM [Adressen_DS ]", "SELECT * FROM [Adressen_DS] ORDER BY rowid"},
        {"DELETE * FROM \"Adressen_DS \" WHERE x = \" a \"", "DELETE FROM \"Adressen_DS\" WHERE x = \" a \""},
        {"SELECT * FROM Daten WHERE Name = 'x'", "SELECT * FROM Daten WHERE Name = 'x' ORDER BY rowid"},
        {"SELECT * FROM Daten ORDER BY Name", "SELECT * FROM Daten ORDER BY Name, rowid"},
        {"SELECT * FROM Daten ORDER BY Name DESC;", "SELECT * FROM Daten ORDER BY Name DESC, rowid;"},
        {"SELECT * FROM Daten d WHERE d.Art = 1 LIMIT 5", "SELECT * FROM Daten d WHERE d.Art = 1 ORDER BY rowid LIMIT 5"},
        {"SELECT * FROM Daten ORDER BY Name LIMIT 5", "SELECT * FROM Daten ORDER BY Name, rowid LIMIT 5"},
        {"SELECT * FROM Daten ORDER BY rowid", "SELECT * FROM Daten ORDER BY rowid"},
        {"SELECT count(*) FROM Daten", "SELECT count(*) FROM Daten"},
        {"SELECT DISTINCT Name FROM Daten", "SELECT DISTINCT Name FROM Daten"},
        {"SELECT a.x FROM a, b WHERE a.k = b.k", "SELECT a.x FROM a, b WHERE a.k = b.k"},
        {"SELECT a.x FROM a INNER JOIN b ON a.k = b.k ORDER BY a.x", "SELECT a.x FROM a INNER JOIN b ON a.k = b.k ORDER BY a.x"},
        {"SELECT Art FROM t GROUP BY Art", "SELECT Art FROM t GROUP BY Art"},
        {"SELECT x FROM t WHERE y IN (SELECT y FROM u ORDER BY y)",
         "SELECT x FROM t WHERE y IN (SELECT y FROM u ORDER BY y) ORDER BY rowid"},
        {"SELECT * FROM t WHERE n LIKE '*#*'", "SELECT * FROM t WHERE n LIKE '*#*' ORDER BY rowid"},
        {"SELECT 1", "SELECT 1"},
        {"INSERT INTO t (a) VALUES (TRUE)", "INSERT INTO t (a) VALUES (-1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateSql(c.in).toStdString(), std::string(c.out)) << c.in;
}

// ---- Queries through the collation and like() ----

TEST_F(DbTest, WhereOrderByAndLikeIgnoreCaseUmlautsIncludedAndTrailingBlanks)
{
    EXPECT_EQ(db->scalar("SELECT Counter FROM Namen WHERE Name = 'ÄRGER'").toInt(), 5);
    EXPECT_EQ(db->scalar("SELECT Counter FROM Namen WHERE Name = 'meier   '").toInt(), 1);
    // A query without a row gives Null instead of an error.
    EXPECT_TRUE(db->scalar("SELECT Counter FROM Namen WHERE Name = 'arger'").isNull());
    EXPECT_EQ(names("SELECT Name FROM Namen ORDER BY Name"),
              QStringList({"Abel", "ärger", "Meier", "Müller", "Schulz", "Zander"}));
    // No ORDER BY, so the rows come in stored order: Müller was written before Meier.
    EXPECT_EQ(names("SELECT Name FROM Namen WHERE Name LIKE 'M*'"), QStringList({"Müller", "Meier"}));
    // The excluded set folds case too: [!m] also keeps out names with a capital M.
    EXPECT_EQ(names("SELECT Name FROM Namen WHERE Name LIKE '[!m]*' ORDER BY Name"),
              QStringList({"Abel", "ärger", "Schulz", "Zander"}));
    EXPECT_EQ(names("SELECT Name FROM Namen WHERE Name NOT LIKE '*e*'"), QStringList({"Schulz"}));
    // TRUE becomes -1, which no row holds; the three hits come from Art = 1.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen WHERE Art = TRUE OR Art = 1").toInt(), 3);
    // upper() has to raise letters outside ASCII as well.
    EXPECT_EQ(db->scalar("SELECT upper('ärger')").text(), "ÄRGER");
}

TEST_F(DbTest, LikeOverStoredTextAgreesWithTheFoldedMatch)
{
    // The query's match reads the stored text in place (a plain search for "*literal*"); it must
    // agree with the match over the folded text, also where a character outside ASCII folds to
    // an ASCII letter (U+017F, U+212A) or the text holds umlauts.
    const QString texte[] = {"Geburt Richter, Anna", "Müller-RICHTER", "Müller", "Stra\u017Fe", "\u212Aelvin", "ärger Richte", "",
                             "richterrichter",       "R\u00fcchter"};
    // "*chter" lacks the closing star and "*r?chter*" holds a wildcard, so neither is a plain
    // search for a literal.
    const QString muster[] = {"*richter*", "*RICHTER*", "*strase*", "*kelvin*", "*ÜLL*",
                              "*ller*",    "*r?chter*", "*",        "*ü*",      "*chter"};
    // Text and pattern are bound as parameters, so each of the 90 pairs runs through the query's
    // match and is set against likeMatch.
    for (const QString& t : texte)
        for (const QString& m : muster)
            EXPECT_EQ(db->scalar("SELECT CASE WHEN ?1 LIKE ?2 THEN 1 ELSE 0 END", {t, m}).toInt() == 1, likeMatch(t, m))
                << t.toStdString() << " like " << m.toStdString();
    // Agreement alone would also hold if both matches failed; these two lines fix that the folded
    // characters do match.
    EXPECT_TRUE(likeMatch("Stra\u017Fe", "*strase*"));
    EXPECT_TRUE(likeMatch("\u212Aelvin", "*KELVIN*"));
}

TEST_F(DbTest, UserTextIsBoundNotSpliced)
{
    // Bound values carry their apostrophes as they are, while the literal SQL further down would
    // need them doubled.
    db->execute("INSERT INTO Namen (Counter, Name) VALUES (7, ?), (8, ?), (9, ?)", {"O'Brien", "O'Brien-Smith", "OBrien"});
    const QString typed = "o'brien*";  // the user's own wildcard stays a wildcard
    // "OBrien" stays out, so the apostrophe counts as a character of the pattern.
    EXPECT_EQ(names("SELECT Name FROM Namen WHERE Name LIKE ?", {userPattern(typed)}), QStringList({"O'Brien", "O'Brien-Smith"}));
    db->execute("INSERT INTO Namen (Counter, Name) VALUES (10, 'Nr #1'), (11, 'Nr 11')");
    // userPattern turns "#1" into "[#]1". Left as it was, it would also find the "11" in 'Nr 11'.
    EXPECT_EQ(names("SELECT Name FROM Namen WHERE Name LIKE ?", {"*" + userPattern("#1") + "*"}), QStringList({"Nr #1"}));
}

TEST_F(DbTest, UniqueIndexIgnoresCaseAndUmlautCase)
{
    db->createTable("Familie", {{"Counter", FieldType::Currency}, {"Name", FieldType::Text, 50}});
    db->createIndex({"Suchen", "Familie", {"Name"}, true});
    // 'Ärger' and 'Arger' are different keys and may stand side by side in a unique index.
    db->execute("INSERT INTO Familie VALUES (1, 'Meier'), (2, 'Ärger'), (3, 'Arger')");
    EXPECT_DB_ERROR(db->execute("INSERT INTO Familie VALUES (4, 'MEIER')"), ErrDuplicateKey);
    // Ties with 'Ärger' through case and the trailing blank together.
    EXPECT_DB_ERROR(db->execute("INSERT INTO Familie VALUES (5, 'ärger ')"), ErrDuplicateKey);

    // Names of tables and fields are found in whatever case they are written.
    auto t = db->openTable("familie");
    t->addNew();
    t->setField("counter", 6);
    t->setField("NAME", "meier");
    // The duplicate shows up when the row is written; setField accepted the same value before.
    EXPECT_DB_ERROR(t->update(), ErrDuplicateKey);
    // the failed update leaves no buffer behind
    EXPECT_DB_ERROR(t->setField("Name", "x"), ErrGeneral);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Familie").toInt(), 3);
}

TEST_F(DbTest, NullAndBlankInStorage)
{
    // Row 20 has a blank name and a Null note, row 21 the reverse, so both states are read from
    // both kinds of text field.
    db->execute("INSERT INTO Namen (Counter, Name, Notiz) VALUES (20, ' ', NULL), (21, NULL, ' ')");
    auto t = db->openTable("Namen");
    t->setIndex("Counter");
    // The key is given as a list.
    t->seek("=", {20});
    ASSERT_FALSE(t->noMatch());
    EXPECT_FALSE(t->field("Name").isNull());
    EXPECT_EQ(t->field("Name").text(), " ");
    EXPECT_TRUE(t->field("Notiz").isNull());
    EXPECT_EQ(t->field("Notiz").text(), "");
    t->seek("=", {21});
    EXPECT_TRUE(t->field("name").isNull());
    // '' matches a single blank (trailing blanks ignored), but never Null
    EXPECT_EQ(db->scalar("SELECT Counter FROM Namen WHERE Name = ''").toInt(), 20);
    // Of the eight rows now stored, number 21 alone has a Null name; the other seven are what LIKE
    // '*' counts below.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen WHERE Name IS NULL").toInt(), 1);
    // "*" takes every text, the blank one too, never Null
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen WHERE Name LIKE '*'").toInt(), 7);
}

// ---- Table-type record sets ----

TEST_F(DbTest, SeekOnIndex)
{
    auto t = db->openTable("Namen");
    // A search needs a chosen index; without one it is an error, not a missing match.
    EXPECT_DB_ERROR(t->seek("=", {1}), ErrGeneral);  // no index yet
    t->setIndex("Name");
    t->seek("=", {"MÜLLER  "});
    ASSERT_FALSE(t->noMatch());
    EXPECT_EQ(t->field("Counter").toInt(), 3);
    // ">=" stops at the first key not below "B". Abel and ärger sort before it, so Meier is next.
    t->seek(">=", {"B"});
    EXPECT_EQ(t->field("Name").text(), "Meier");
    // "<=" gives the last key not above the searched one, here the row just before "N".
    t->seek("<=", {"N"});
    EXPECT_EQ(t->field("Name").text(), "Müller");
    // ">" skips the equal key itself.
    t->seek(">", {"Müller"});
    EXPECT_EQ(t->field("Name").text(), "Schulz");
    // Nothing sorts before Abel. A failed search leaves no current record, so reading a field is
    // then an error.
    t->seek("<", {"Abel"});
    EXPECT_TRUE(t->noMatch());
    EXPECT_DB_ERROR(t->field("Name"), ErrNoCurrentRecord);
    t->seek("=", {"Muller"});
    EXPECT_TRUE(t->noMatch());

    t->setIndex("Counter");
    t->seek("=", {4});
    ASSERT_FALSE(t->noMatch());
    EXPECT_EQ(t->field("Name").text(), "Abel");
    // moves go on in index order from the seek
    t->moveNext();
    EXPECT_EQ(t->field("Counter").toInt(), 5);
    // From 5 two steps back lead over 4 to 3, following the index and not the stored order.
    t->movePrevious();
    t->movePrevious();
    EXPECT_EQ(t->field("Counter").toInt(), 3);
    EXPECT_DB_ERROR(t->setIndex("NoSuchIndex"), ErrObjectNotFound);
}

TEST_F(DbTest, MovesFollowIndexOrRowidOrder)
{
    auto t = db->openTable("NAMEN");
    // Captures the record set by reference, so the same walk follows whichever index is set when
    // it is called.
    auto walk = [&] {
        QList<qint64> out;
        for (t->moveFirst(); !t->eof(); t->moveNext())
            out << t->field("Counter").toInt();
        return out;
    };
    EXPECT_EQ(walk(), QList<qint64>({3, 1, 5, 2, 4, 6}));  // stored order
    t->setIndex("Counter");
    EXPECT_EQ(walk(), QList<qint64>({1, 2, 3, 4, 5, 6}));
    // The walk ended behind the last row. A further step forward is an error, as is reading, but a
    // step back returns to the last row.
    EXPECT_DB_ERROR(t->moveNext(), ErrNoCurrentRecord);
    EXPECT_DB_ERROR(t->field("Name"), ErrNoCurrentRecord);
    t->movePrevious();
    EXPECT_EQ(t->field("Counter").toInt(), 6);
    t->moveLast();
    t->movePrevious();
    EXPECT_EQ(t->field("Counter").toInt(), 5);
    t->moveFirst();
    // Stepping back from the first row is allowed once and sets bof; eof stays false because the
    // table has rows.
    t->movePrevious();
    EXPECT_TRUE(t->bof());
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->recordCount(), 6);
    t->setIndex("Name");
    t->moveFirst();
    EXPECT_EQ(t->field("Name").text(), "Abel");
    t->moveNext();
    EXPECT_EQ(t->field("Name").text(), "ärger");

    // Non-unique index, created while the record set is open: equal keys in stored order.
    db->createIndex({"Art", "Namen", {"Art"}, false});
    t->setIndex("Art");
    // Three rows share the key 1. The search lands on the one stored first, and the moves take the
    // others in stored order: 3, 1, 5.
    t->seek("=", {1});
    EXPECT_EQ(t->field("Name").text(), "Müller");
    t->moveNext();
    EXPECT_EQ(t->field("Name").text(), "Meier");
    t->moveNext();
    EXPECT_EQ(t->field("Name").text(), "ärger");
    // 1 is the highest value of Art, so the index ends here.
    t->moveNext();
    EXPECT_TRUE(t->eof());
}

TEST_F(DbTest, AddEditDelete)
{
    auto t = db->openTable("Namen");
    t->setIndex("Counter");
    t->addNew();
    t->setField("Counter", 7);
    t->setField("Name", "Neu");
    EXPECT_EQ(t->field("name").text(), "Neu");  // the buffer is read back
    t->update();
    // The new row is searched for explicitly, then compared with lastModified(), which holds the
    // rowid of the last written row.
    t->seek("=", {7});
    ASSERT_FALSE(t->noMatch());
    EXPECT_EQ(t->rowid(), t->lastModified());
    // A field that was not set before update() is stored as Null.
    EXPECT_TRUE(t->field("Art").isNull());

    t->edit();
    t->setField("Art", 9);
    // Drops the buffer, so the stored Null is read again and not the 9.
    t->cancelUpdate();
    EXPECT_TRUE(t->field("Art").isNull());
    t->edit();
    t->setField("Art", 9);
    t->update();
    EXPECT_EQ(t->field("Art").toInt(), 9);

    // delete in the middle, then move on to the neighbours
    t->seek("=", {3});
    // After a delete there is no current record, yet the place in the index is kept: the next move
    // goes to 4, the neighbour of the deleted 3.
    t->remove();
    EXPECT_DB_ERROR(t->field("Name"), ErrNoCurrentRecord);
    t->moveNext();
    EXPECT_EQ(t->field("Counter").toInt(), 4);
    t->seek("=", {5});
    t->remove();
    // The same holds backwards: from the place of the deleted 5 the step leads to 4.
    t->movePrevious();
    EXPECT_EQ(t->field("Counter").toInt(), 4);
    // Six rows at the start, one added and two deleted.
    EXPECT_EQ(t->recordCount(), 5);
    t->moveFirst();
    QList<qint64> all;
    for (; !t->eof(); t->moveNext())
        all << t->field("Counter").toInt();
    EXPECT_EQ(all, QList<qint64>({1, 2, 4, 6, 7}));
    // requery keeps the current row and sees rows written elsewhere
    t->seek("=", {6});
    db->execute("INSERT INTO Namen (Counter, Name) VALUES (8, 'Acht')");
    // Without moving off row 6 the set takes in row 8, which was written through SQL and not
    // through this record set.
    t->requery();
    EXPECT_EQ(t->field("Counter").toInt(), 6);
    t->moveLast();
    EXPECT_EQ(t->field("Name").text(), "Acht");
    EXPECT_EQ(t->recordCount(), 6);
    EXPECT_DB_ERROR(t->field("NoSuchField"), ErrObjectNotFound);
    EXPECT_DB_ERROR(db->openTable("NoSuchTable"), ErrObjectNotFound);
}

TEST_F(DbTest, WriteChecksThroughRecordSets)
{
    db->createTable("Typen", {{"B", FieldType::Byte},
                              {"I", FieldType::Integer},
                              {"L", FieldType::Long},
                              {"C", FieldType::Currency},
                              {"F", FieldType::Boolean},
                              {"T", FieldType::Text, 5}});
    auto t = db->openTable("Typen");
    t->addNew();
    // The numbers lie just past the ranges: a Byte ends at 255 and has no negatives, an Integer
    // ends at 32767, a Long at 2147483647.
    EXPECT_DB_ERROR(t->setField("B", 256), ErrOverflow);
    EXPECT_DB_ERROR(t->setField("B", -1), ErrOverflow);
    EXPECT_DB_ERROR(t->setField("I", 32768), ErrOverflow);
    EXPECT_DB_ERROR(t->setField("L", 2147483648LL), ErrOverflow);
    // Currency takes whole numbers here. 1.5 is refused as the wrong type, while 4.0 below passes
    // and is read back as an Int.
    EXPECT_DB_ERROR(t->setField("C", 1.5), ErrTypeMismatch);
    EXPECT_DB_ERROR(t->setField("I", "abc"), ErrTypeMismatch);
    EXPECT_DB_ERROR(t->setField("T", "zuviel"), ErrFieldTooSmall);
    // The refused values have not ended the addNew: the same buffer is filled with the limits
    // themselves and written.
    t->setField("B", 255);
    t->setField("I", -32768);
    t->setField("L", 2147483647LL);
    t->setField("C", 4.0);
    t->setField("F", true);
    // Five characters but six bytes in UTF-8, so the field size must be counted in characters.
    t->setField("T", "fünf!");
    t->update();
    t->moveFirst();
    EXPECT_EQ(t->field("L").toInt(), 2147483647LL);
    EXPECT_EQ(t->field("C").kind(), Value::Kind::Int);
    EXPECT_EQ(t->field("F").toInt(), -1);
    EXPECT_TRUE(t->field("F").toBool());
    EXPECT_EQ(t->field("T").text(), "fünf!");
}

// A record set finds its first and last rows without reading its keys; its moves to the neighbours,
// its count and its searches then agree with the keys read as they stand at that move.
TEST_F(DbTest, FreshRecordSetsMoveAsTheTableStandsAtEachMove)
{
    // The Null name makes number 7 sort first by Name, although it is last by Counter.
    db->execute("INSERT INTO Namen (Counter, Name, Art) VALUES (7, NULL, 1)");
    db->createTable("Leer", {{"Counter", FieldType::Long}});
    // A second connection to the same file, for changes the record set's own connection does not
    // make.
    auto anders = Database::open(db->path());
    using Schritt = std::function<QString(Table&)>;
    // Writes the position as a word: E behind the last row, B before the first, else the number of
    // the row. eof is asked first, so an empty table shows E, and the field is read only where a
    // row is current.
    const auto stand = [](Table& t) {
        if (t.eof())
            return QStringLiteral("E");
        if (t.bof())
            return QStringLiteral("B");
        return QString::number(t.field("Counter").toInt());
    };
    // Wraps a move as a step. An error becomes part of the trace as X and its number, so a case
    // can expect it and go on.
    const auto zug = [stand](void (Table::*f)()) -> Schritt {
        // Both captures are copies, because the returned step outlives the call that made it.
        return [stand, f](Table& t) {
            try {
                (t.*f)();
            } catch (const Error& e) {
                return QStringLiteral("X%1").arg(e.number);
            }
            return stand(t);
        };
    };
    const Schritt erster = zug(&Table::moveFirst), letzter = zug(&Table::moveLast), weiter = zug(&Table::moveNext),
                  zurueck = zug(&Table::movePrevious);
    const auto hier = [stand](Table& t) { return stand(t); };
    const auto anzahl = [](Table& t) { return QStringLiteral("n%1").arg(t.recordCount()); };
    // A failed search gives "kein" and does not read the position, as there is no current record
    // then.
    const auto suche = [stand](const char* op, int wert) -> Schritt {
        return [stand, op, wert](Table& t) {
            t.seek(QString::fromLatin1(op), {wert});
            return t.noMatch() ? QStringLiteral("kein") : stand(t);
        };
    };
    // A change by this connection (sql) or by another one.
    const auto aendern = [&](const char* sql, bool fremd) -> Schritt {
        // sql and fremd are copied since they end with the call; the two connections are taken by
        // reference and live as long as the test.
        return [&, sql, fremd](Table&) {
            (fremd ? *anders : *db).execute(QString::fromLatin1(sql));
            return QStringLiteral("-");
        };
    };
    // Each step adds one word to the trace, and the words joined by blanks must equal erwartet. In
    // "before the first", moveFirst gives 1, a step back B, another one X3021, and the step
    // forward 1 again.
    const struct {
        const char* fall;
        const char* tabelle;
        const char* index;
        std::vector<Schritt> schritte;
        const char* erwartet;
    } faelle[] = {
        {"opened on the first stored row", "Namen", "", {hier, weiter, weiter, anzahl}, "3 1 5 n7"},
        {"first and on in index order", "Namen", "Counter", {erster, weiter, weiter, zurueck}, "1 2 3 2"},
        {"last and back", "Namen", "Counter", {letzter, zurueck, zurueck, weiter}, "7 6 5 6"},
        {"past the last", "Namen", "Counter", {letzter, weiter, weiter}, "7 E X3021"},
        {"before the first", "Namen", "Counter", {erster, zurueck, zurueck, weiter}, "1 B X3021 1"},
        {"an empty name sorts first", "Namen", "Name", {erster, weiter, letzter}, "7 4 6"},
        {"search, then on", "Namen", "Counter", {suche(">=", 4), weiter, suche("<", 4), zurueck, suche("=", 9)}, "4 5 3 2 kein"},
        {"the last row deleted by another connection",
         "Namen",
         "Counter",
         {letzter, aendern("DELETE FROM Namen WHERE Counter = 7", true), zurueck, weiter},
         "7 - 6 E"},
        {"the first row deleted here",
         "Namen",
         "Counter",
         {erster, aendern("DELETE FROM Namen WHERE Counter = 1", false), weiter, zurueck},
         "1 - 2 B"},
        {"a row added before the first move",
         "Namen",
         "Counter",
         {anzahl, aendern("INSERT INTO Namen (Counter, Name) VALUES (0, 'Null')", true), anzahl, erster, weiter, letzter},
         "n7 - n8 0 1 7"},
        {"an empty table", "Leer", "", {hier, anzahl, weiter, erster, letzter}, "E n0 X3021 E E"},
        {"an empty table filled by another connection",
         "Leer",
         "",
         {aendern("INSERT INTO Leer VALUES (8), (9)", true), letzter, zurueck, weiter, weiter},
         "- 9 8 9 E"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Brings Namen back to the numbers 1 to 7 after a case that added or deleted rows. A row
        // put back need not return to its old stored place, so the one case that walks Namen
        // without an index comes first.
        db->execute("DELETE FROM Namen WHERE Counter NOT BETWEEN 1 AND 7");
        if (!db->scalar("SELECT count(*) FROM Namen WHERE Counter = 1").toInt())
            db->execute("INSERT INTO Namen (Counter, Name, Art) VALUES (1, 'Meier', 1)");
        if (!db->scalar("SELECT count(*) FROM Namen WHERE Counter = 7").toInt())
            db->execute("INSERT INTO Namen (Counter, Name, Art) VALUES (7, NULL, 1)");
        db->execute("DELETE FROM Leer");
        // Opened anew for each case, so that nothing read in an earlier case is still held.
        auto t = db->openTable(QString::fromLatin1(f.tabelle));
        // An empty index name leaves the set in stored order.
        if (*f.index)
            t->setIndex(QString::fromLatin1(f.index));
        QStringList spur;
        for (const Schritt& s : f.schritte)
            spur << s(*t);
        EXPECT_EQ(spur.join(u' '), QString::fromLatin1(f.erwartet));
    }
}

// The write gate: the first write waits for it; a refusal fails the write and every later one
// until the gate lets one through.
TEST_F(DbTest, TheWriteGateIsPassedBeforeTheFirstWriteOnly)
{
    int gefragt = 0;
    bool offen = false;
    // The gate captures by reference: setting offen later opens it without installing it again. It
    // refuses by throwing, and the error reaches whoever tried to write.
    db->setWriteGate([&] {
        ++gefragt;
        if (!offen)
            throw Error{ErrDamaged, "damaged"};
    });
    auto t = db->openTable("Namen");
    t->setIndex("Counter");
    t->moveLast();
    EXPECT_EQ(t->field("Counter").toInt(), 6);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen").toInt(), 6);
    db->begin();
    db->commit();
    EXPECT_EQ(gefragt, 0);  // reading and empty transactions write nothing
    // A refused gate is asked again by the next write, so the four attempts here count four calls.
    EXPECT_DB_ERROR(db->execute("UPDATE Namen SET Art = 9"), ErrDamaged);
    t->edit();
    t->setField("Art", 9);
    // edit() and setField() fill the buffer and pass; the gate is met when the row is written.
    EXPECT_DB_ERROR(t->update(), ErrDamaged);
    EXPECT_DB_ERROR(db->addField("Namen", {"Neu", FieldType::Long}), ErrDamaged);
    // Making the statement is enough to be refused; it is not run. The extra round brackets keep
    // the comma in the braces from splitting the macro's argument.
    EXPECT_DB_ERROR((Statement{*db, "DELETE FROM Namen"}), ErrDamaged);
    EXPECT_EQ(gefragt, 4);
    // The refused writes left nothing behind: no 9 in Art and the six rows still there.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen WHERE Art = 9").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Namen").toInt(), 6);
    offen = true;
    EXPECT_EQ(db->execute("UPDATE Namen SET Art = 9 WHERE Counter = 1"), 1);
    EXPECT_EQ(db->execute("UPDATE Namen SET Art = 9 WHERE Counter = 2"), 1);
    // The first write after opening asked once more and passed, the fifth call; the second write
    // no longer asked.
    EXPECT_EQ(gefragt, 5);
}

// ---- Dynasets ----

TEST_F(DbTest, DynasetMovesAndFind)
{
    auto ds = db->openDynaset("SELECT * FROM Namen WHERE Counter > 99");
    EXPECT_EQ(ds->recordCount(), 0);
    EXPECT_TRUE(ds->eof());
    // Differs from a table record set, where moveFirst on an empty table just ends at eof.
    EXPECT_DB_ERROR(ds->moveFirst(), ErrNoCurrentRecord);
    EXPECT_DB_ERROR(ds->field("Name"), ErrNoCurrentRecord);

    // The order is Abel, Schulz, Zander with Art 0, then ärger, Meier, Müller with Art 1; the
    // finds below count on it.
    ds = db->openDynaset("SELECT Counter, Name, Art FROM Namen ORDER BY Art, Name");
    ASSERT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(ds->columns(), QStringList({"Counter", "Name", "Art"}));
    EXPECT_EQ(ds->field("name").text(), "Abel");  // positioned on the first row
    ds->findFirst("Name = 'MÜLLER'");
    ASSERT_FALSE(ds->noMatch());
    EXPECT_EQ(ds->field("Counter").toInt(), 3);
    // The criterion is a condition as in SQL, with the same folding of case. Art = 1 rules out
    // Abel, so ärger is the first hit.
    ds->findFirst("Art = 1 AND Name LIKE '*e*'");
    EXPECT_EQ(ds->field("Name").text(), "ärger");
    ds->findNext("Art = 1 AND Name LIKE '*e*'");
    EXPECT_EQ(ds->field("Name").text(), "Meier");
    ds->findNext("Art = 1 AND Name LIKE '*e*'");
    EXPECT_EQ(ds->field("Name").text(), "Müller");
    ds->findNext("Art = 1 AND Name LIKE '*e*'");
    EXPECT_TRUE(ds->noMatch());
    EXPECT_EQ(ds->field("Name").text(), "Müller");  // position kept
    ds->findLast("Art = 0");
    EXPECT_EQ(ds->field("Name").text(), "Zander");
    // Searches back from the current row without counting it: from Zander to Schulz.
    ds->findPrevious("Art = 0");
    EXPECT_EQ(ds->field("Name").text(), "Schulz");
    ds->findFirst("Counter >= 5 AND Counter <> 6");
    EXPECT_EQ(ds->field("Counter").toInt(), 5);
    // The doubled apostrophe stands for one inside the text. No such name exists, which is a
    // missing match and not an error.
    ds->findFirst("Name = 'O''Brien'");
    EXPECT_TRUE(ds->noMatch());
    // A condition that cannot be read raises an error instead of reporting no match.
    EXPECT_DB_ERROR(ds->findFirst("Name ~ 3"), ErrGeneral);
    ds->moveLast();
    // Positions count from 0, so the last of six rows is 5.
    EXPECT_EQ(ds->position(), 5);
    ds->moveNext();
    EXPECT_TRUE(ds->eof());
    EXPECT_DB_ERROR(ds->moveNext(), ErrNoCurrentRecord);
    ds->movePrevious();
    EXPECT_EQ(ds->field("Name").text(), "Müller");
}

TEST_F(DbTest, DynasetIsAKeyset)
{
    // The set fixes its rows and their order when it is opened, while the contents are read from
    // the table.
    auto ds = db->openDynaset("SELECT * FROM Namen ORDER BY Counter");
    auto t = db->openTable("Namen");
    t->setIndex("Counter");
    t->seek("=", {1});
    t->edit();
    t->setField("Name", "Maier");
    t->update();
    db->execute("INSERT INTO Namen (Counter, Name) VALUES (0, 'Null')");
    ds->moveFirst();
    EXPECT_EQ(ds->field("Name").text(), "Maier");  // edits seen on reread
    EXPECT_EQ(ds->recordCount(), 6);               // new rows only after requery
    ds->requery();
    EXPECT_EQ(ds->recordCount(), 7);
    // requery() starts again on the first row, which is now the added number 0.
    EXPECT_EQ(ds->field("Name").text(), "Null");

    // edit through the dynaset
    ds->findFirst("Counter = 2");
    ds->edit();
    ds->setField("Name", "Schultz");
    // The refused value does not end the edit; the name set before it is still written by
    // update().
    EXPECT_DB_ERROR(ds->setField("Art", 40000), ErrOverflow);
    ds->update();
    EXPECT_EQ(db->scalar("SELECT Name FROM Namen WHERE Counter = 2").text(), "Schultz");
    ds->edit();
    // One character more than the 20 of the field.
    EXPECT_DB_ERROR(ds->setField("Name", QString(21, u'x')), ErrFieldTooSmall);
    ds->cancelUpdate();

    // a row deleted elsewhere reads as no current record
    db->execute("DELETE * FROM Namen WHERE Counter = 2");
    // The set still stands on row 2, whose key it keeps although the row is gone.
    EXPECT_DB_ERROR(ds->field("Name"), ErrNoCurrentRecord);
}

TEST_F(DbTest, DynasetFindsANumberThroughTheIndexAsRowByRow)
{
    // 3000 rows listed by name, every third left out: the number search takes the table's rows
    // and must agree with the row-by-row reading of the set.
    db->execute("DELETE FROM Namen");
    // One transaction around the 3000 inserts, committed before the set is opened.
    db::Transaction t(*db);
    // The name counts down as the number goes up: 3000 gets N0001 and 1 gets N3000, so the order
    // by name runs against that by number. Art is the number modulo 7 and is shared by many rows.
    for (int c = 1; c <= 3000; ++c)
        db->execute("INSERT INTO Namen (Counter, Name, Art) VALUES (?, ?, ?)",
                    {c, QString("N%1").arg(3001 - c, 4, 10, QChar('0')), c % 7});
    t.commit();
    auto ds = db->openDynaset("SELECT * FROM Namen WHERE Counter % 3 <> 0 ORDER BY Name");
    // The 1000 multiples of three are left out. A number's position is then the count of kept
    // numbers above it: 2999 is at 0 and 1 at 1999.
    ASSERT_EQ(ds->recordCount(), 2000);
    db->execute("UPDATE Namen SET Counter = 9000 WHERE Counter = 1000");  // changed after the set was read
    db->execute("DELETE FROM Namen WHERE Counter = 2000");
    struct Fall {
        const char* suche;
        bool gefunden;
        qint64 position;  // of the match, else the position kept
    };
    // The cases depend on their order, because a failed search keeps the position of the one
    // before. The row numbered 1000 is at 1333, since 667 of the 2000 kept numbers are not above
    // 1000; it is found there as 9000.
    const Fall faelle[] = {
        {"Counter = 2999", true, 0},                                        // names run backwards
        {"Counter = 1", true, 1999},      {"Counter = 3000", false, 1999},  // left out by the query
        {"Counter = 1000", false, 1999},                                    // no longer that number
        {"Counter = 9000", true, 1333},                                     // the same row under its new number
        {"Counter = 2000", false, 1333},                                    // deleted
        {"Counter = 12345", false, 1333}, {"Art = 3", true, 0},             // not unique: the first in the set's order
    };
    // Goes on with the same set, without moving back to the start in between.
    for (const Fall& f : faelle) {
        ds->findFirst(f.suche);
        EXPECT_EQ(!ds->noMatch(), f.gefunden) << f.suche;
        EXPECT_EQ(ds->position(), f.position) << f.suche;
    }
    // next, previous and last over a number many rows share, against the row-by-row search
    ds->findNext("Art = 3");
    // The next number with remainder 3 after 2999 is 2992. Above it stand 2993, 2995, 2996, 2998
    // and 2999, so its position is 5.
    EXPECT_EQ(ds->position(), 5);
    ds->findPrevious("Art = 3");
    EXPECT_EQ(ds->position(), 0);
    ds->findLast("Art = 3");
    // 3 itself was left out as a multiple of three, so the lowest hit is 10. Seven kept numbers
    // are not above 10, hence 2000 - 7 = 1993.
    EXPECT_EQ(ds->position(), 1993);
    // The added condition holds for all rows, but the criterion is no longer a single comparison;
    // the result must not change.
    ds->findLast("Art = 3 AND Counter > 0");
    EXPECT_EQ(ds->position(), 1993);
    ds->findNext("Art = 3");
    EXPECT_TRUE(ds->noMatch());
    EXPECT_EQ(ds->position(), 1993);
}

TEST_F(DbTest, DynasetGivesColumnsOfItsRowsInItsOrder)
{
    // The join pairs each row with itself through the unique Counter, so both queries give the
    // same rows by different ways of holding them.
    const char* abfragen[] = {"SELECT * FROM Namen WHERE Art = 1 ORDER BY Name",  // keyset over the table
                              "SELECT n.Name, n.Counter FROM Namen n INNER JOIN Namen m ON m.Counter = n.Counter "
                              "WHERE n.Art = 1 ORDER BY n.Name"};  // rows kept
    for (const char* sql : abfragen) {
        std::vector<Value> werte;
        // The values come in the order of the requested columns, not of the SELECT list, which
        // names Name first in the second query.
        auto ds = db->openDynaset(sql, {}, {"Counter", "name"}, [&werte](qint64 p, const std::vector<Value>& z) {
            // Two values are added per row, so before row p the list holds 2 * p of them; this
            // checks that the rows arrive one by one from 0.
            ASSERT_EQ(p, qint64(werte.size() / 2));
            werte.insert(werte.end(), z.begin(), z.end());
        });
        ASSERT_EQ(werte.size(), size_t(2 * ds->recordCount())) << sql;
        for (qint64 p = 0; p < ds->recordCount(); ++p) {
            ds->move(p);
            EXPECT_EQ(werte[size_t(2 * p)].toInt(), ds->field("Counter").toInt()) << sql;
            EXPECT_EQ(werte[size_t(2 * p + 1)].text(), ds->field("Name").text()) << sql;
        }
        // Index 1 is the name in the first row. It guards against both ways of reading agreeing on
        // a wrong order.
        EXPECT_EQ(werte[1].text(), "ärger") << sql;
    }
    // A requested column that the query does not return is an error, even though the table has it.
    EXPECT_DB_ERROR(db->openDynaset("SELECT Name FROM Namen", {}, {"Counter"}, [](qint64, const std::vector<Value>&) {}),
                    ErrObjectNotFound);
}

TEST_F(DbTest, DynasetReadsAColumnOfAnyRowWithoutMovingThere)
{
    const char* abfragen[] = {"SELECT * FROM Namen ORDER BY Name",  // keyset over the table
                              "SELECT n.Name, n.Counter FROM Namen n INNER JOIN Namen m ON m.Counter = n.Counter "
                              "ORDER BY n.Name"};  // rows kept
    for (const char* sql : abfragen) {
        SCOPED_TRACE(sql);
        auto ds = db->openDynaset(sql);
        ASSERT_EQ(ds->recordCount(), 6);
        // A position in the middle, so that a valueAt() that moved the set would show up in the
        // checks after the loop.
        ds->move(2);
        const qint64 hier = ds->field("Counter").toInt();
        QStringList namen;
        for (qint64 p = 0; p < ds->recordCount(); ++p)
            namen << ds->valueAt(p, "name").text();
        EXPECT_EQ(namen, QStringList({"Abel", "ärger", "Meier", "Müller", "Schulz", "Zander"}));
        EXPECT_EQ(ds->position(), 2);
        EXPECT_EQ(ds->field("Counter").toInt(), hier);
        // One before the first and one behind the last position: outside the set the value is
        // Null, whereas an unknown column is an error.
        for (qint64 p : {qint64(-1), qint64(6)})
            EXPECT_TRUE(ds->valueAt(p, "Name").isNull()) << p;
        EXPECT_DB_ERROR(ds->valueAt(0, "Fehlt"), ErrObjectNotFound);
    }

    // The keyset reads what is stored now: a row changed or deleted elsewhere, the current row
    // (read before the change) included.
    auto ds = db->openDynaset("SELECT * FROM Namen ORDER BY Name");
    ds->move(1);
    // Reads the row before it is changed, so a copy kept from this read would be noticed below.
    EXPECT_EQ(ds->field("Name").text(), "ärger");
    db->execute("UPDATE Namen SET Name = 'Ärger' WHERE Counter = 5");
    db->execute("DELETE FROM Namen WHERE Counter = 4");
    EXPECT_EQ(ds->valueAt(1, "Name").text(), "Ärger");
    // The deleted row keeps its position and reads as Null. The others do not move up, so Zander
    // is still at 5.
    EXPECT_TRUE(ds->valueAt(0, "Name").isNull());
    EXPECT_EQ(ds->valueAt(5, "Name").text(), "Zander");
    // field() as well has to give the new text for the current row.
    EXPECT_EQ(ds->field("Name").text(), "Ärger");
}

TEST_F(DbTest, DynasetOverJoinAndAggregate)
{
    // The table has the same name as a column of Namen, and its column Index is a keyword, hence
    // the brackets in the query.
    db->createTable("Art", {{"Index", FieldType::Integer}, {"Text", FieldType::Text, 10}});
    db->execute("INSERT INTO Art VALUES (0, 'gerade'), (1, 'ungerade')");
    auto ds = db->openDynaset("SELECT n.Name, a.Text FROM Namen n INNER JOIN Art a ON a.[Index] = n.Art "
                              "WHERE a.Text = 'GERADE' ORDER BY n.Name");
    // The even numbers 2, 4 and 6. The joined text is compared without regard to case, so 'GERADE'
    // finds 'gerade'.
    ASSERT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->field("Name").text(), "Abel");
    // A column can be asked for with the alias of its table in front.
    EXPECT_EQ(ds->field("a.Text").text(), "gerade");
    // A row of a join can be read but not edited.
    EXPECT_DB_ERROR(ds->edit(), ErrGeneral);
    auto agg = db->openDynaset("SELECT Art, count(*) AS n FROM Namen GROUP BY Art ORDER BY Art");
    ASSERT_EQ(agg->recordCount(), 2);
    agg->moveLast();
    // The last group is Art 1 with the numbers 1, 3 and 5. The alias n is found in capitals too.
    EXPECT_EQ(agg->field("N").toInt(), 3);
    // The parameter takes the place of the question mark, here with the number 1.
    auto par = db->openDynaset("SELECT Name FROM Namen WHERE Art = ? ORDER BY Name", {1});
    EXPECT_EQ(par->recordCount(), 3);
    EXPECT_EQ(par->field("Name").text(), "ärger");
}
