// The databases shipped in the program folder: they open, their layout equals the description,
// the sample family is large and deep enough and every link in it leads to a record, and every
// event kind in use exists in both languages.
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "db/db.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>

using SchemaBegleit::Datenbank;

namespace SchemaBegleit {
// Test names and messages show the file instead of the enum's bytes.
void PrintTo(Datenbank d, std::ostream* os)
{
    *os << dateiname(d).toStdString();
}
}  // namespace SchemaBegleit

namespace {

// KD_PROGRAM_DIR is a string literal set by the build. The tests thus look at the files in the
// program folder itself, not at copies of them.
QString programmdatei(const QString& name)
{
    return QDir(QStringLiteral(KD_PROGRAM_DIR)).filePath(name);
}

// Returns null for a file that doesn't exist, so that a test can stop with a message naming it.
// Callers have to check the pointer before they use it.
std::shared_ptr<db::Database> oeffnen(const QString& name)
{
    const QString pfad = programmdatei(name);
    if (!QFileInfo::exists(pfad))
        return nullptr;
    return db::Database::open(pfad, db::Database::Options{false, true, false});
}

// Rows of a query as maps of column name -> value.
std::vector<std::map<QString, db::Value>> zeilen(db::Database& d, const QString& sql)
{
    std::vector<std::map<QString, db::Value>> out;
    auto ds = d.openDynaset(sql);
    // An empty result has no first record to move to, so it returns before the loop.
    if (ds->recordCount() == 0)
        return out;
    const QStringList spalten = ds->columns();
    for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
        std::map<QString, db::Value> z;
        // Names are stored in lower case, whatever the spelling in the table, so every lookup has
        // to use lower case as well. A lookup with [] of a name that isn't there adds an empty
        // value instead of failing.
        for (const QString& s : spalten)
            z[s.toLower()] = ds->field(s);
        out.push_back(std::move(z));
    }
    return out;
}

// Collects the different values of one number column; duplicates fall together, which makes it fit
// for record numbers and for the kinds in use alike.
std::set<qint64> nummern(db::Database& d, const QString& tabelle, const QString& spalte = QStringLiteral("Counter"))
{
    std::set<qint64> s;
    // A column such as "Index" must be quoted in the SQL, but its key in the row has no quotes:
    // "\"Index\"" is looked up as "index".
    const QString schluessel = QString(spalte).remove(QLatin1Char('"')).toLower();
    for (auto& z : zeilen(d, QStringLiteral("SELECT %1 FROM %2").arg(spalte, tabelle)))
        s.insert(z[schluessel].toInt());
    return s;
}

// The stored layout of every table equals the description: same tables in the same order, same
// fields with types and widths, same indexes.
void layoutVergleichen(db::Database& d, const std::vector<Schema::Tabelle>& soll)
{
    QStringList namen;
    for (const Schema::Tabelle& t : soll)
        namen << t.name;
    // Compares names and order in one step, so a missing, an extra or a moved table fails here.
    EXPECT_EQ(d.tables(), namen);
    for (const Schema::Tabelle& t : soll) {
        SCOPED_TRACE(t.name.toStdString());
        const std::vector<db::FieldDef> ist = d.fields(t.name);
        // The loop below uses one index for both lists, so their lengths must agree first. The
        // ASSERT leaves only this function; the calling test goes on.
        ASSERT_EQ(ist.size(), t.felder.size());
        for (size_t i = 0; i < ist.size(); ++i) {
            EXPECT_EQ(ist[i].name, t.felder[i].name);
            EXPECT_EQ(ist[i].type, t.felder[i].typ) << t.felder[i].name.toStdString();
            // The expected width comes from feldDef, which turns a described field into a stored
            // definition, and not directly from the description.
            EXPECT_EQ(ist[i].size, Schema::feldDef(t.felder[i]).size) << t.felder[i].name.toStdString();
        }
        // Indexes are matched by name without regard to case, since their order is not part of the
        // comparison.
        std::map<QString, db::IndexDef> idx;
        for (const db::IndexDef& i : d.indexes(t.name))
            idx[i.name.toLower()] = i;
        // Together with the search for each described index below, the equal count means that the
        // table has no index beyond the description.
        EXPECT_EQ(idx.size(), t.indizes.size());
        for (const Schema::Index& i : t.indizes) {
            auto it = idx.find(i.name.toLower());
            ASSERT_NE(it, idx.end()) << i.name.toStdString();
            EXPECT_EQ(it->second.columns, i.spalten) << i.name.toStdString();
            // A primary index counts as unique on both sides, so it makes no difference which of
            // the two flags is set.
            EXPECT_EQ(it->second.unique || it->second.primary, i.unique || i.primary) << i.name.toStdString();
        }
    }
}

// The parameter selects one companion database, so each file gets a test of its own and a fault in
// one doesn't hide the others.
class Begleit : public ::testing::TestWithParam<Datenbank> {};

TEST_P(Begleit, OpensAndHasTheDescribedLayout)
{
    auto d = oeffnen(SchemaBegleit::dateiname(GetParam()));
    ASSERT_TRUE(d) << SchemaBegleit::dateiname(GetParam()).toStdString() << " is missing";
    layoutVergleichen(*d, SchemaBegleit::tabellen(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Programmordner, Begleit,
                         ::testing::Values(Datenbank::Ereignis, Datenbank::Geschichte, Datenbank::Namen, Datenbank::Orte,
                                           Datenbank::Adressen, Datenbank::Notizen),
                         [](const ::testing::TestParamInfo<Datenbank>& i) {
                             // Test names in GoogleTest may contain only letters, digits and
                             // underscores, so the name is cut at the first dot: Ereignis.mdb
                             // becomes Ereignis.
                             return SchemaBegleit::dateiname(i.param).section(QLatin1Char('.'), 0, 0).toStdString();
                         });

// ---- event kinds ----

TEST(Ereignisarten, BothLanguagesHoldTheSameKindsWithTheKindsTheProgramsUse)
{
    auto d = oeffnen(QStringLiteral("Ereignis.mdb"));
    ASSERT_TRUE(d);
    // Language, then number of the kind, then the row. The inner map is sorted by number, which
    // the check of the lowest kind further down depends on.
    std::map<QString, std::map<qint64, std::map<QString, db::Value>>> arten;
    // Each language has a table named after it, so its name goes into the SQL as a quoted
    // identifier.
    for (const QString& s : SchemaBegleit::sprachen())
        for (auto& z : zeilen(*d, QStringLiteral("SELECT * FROM \"%1\"").arg(s)))
            arten[s][z[QStringLiteral("index")].toInt()] = z;
    auto& de = arten[QStringLiteral("Deutsch")];
    auto& en = arten[QStringLiteral("English")];
    ASSERT_GE(de.size(), 30u);
    // Equal counts here and the lookup of every German number in the English table below add up to
    // the same set of numbers in both.
    ASSERT_EQ(de.size(), en.size());
    for (auto& [index, z] : de) {
        SCOPED_TRACE(index);
        // Must stop the test, because en[index] would otherwise create an empty row and the
        // comparisons would go on with it.
        ASSERT_TRUE(en.count(index));
        EXPECT_EQ(z[QStringLiteral("gedtag")].text(), en[index][QStringLiteral("gedtag")].text());
        EXPECT_FALSE(z[QStringLiteral("art")].text().trimmed().isEmpty());
        EXPECT_FALSE(en[index][QStringLiteral("art")].text().trimmed().isEmpty());
        // Roles: a blank, then each odd text number from 1801 to 1897 followed by a blank.
        static const QRegularExpression rollen(QStringLiteral("^ ((18[0-9][13579]) )*$"));
        // " 1801 1803 " fits: the leading blank, then twice a number with its blank. A single
        // blank, for a kind without roles, fits too, while an empty text doesn't.
        EXPECT_TRUE(rollen.match(z[QStringLiteral("personenarten")].text()).hasMatch())
            << z[QStringLiteral("personenarten")].text().toStdString();
        const qint64 max = z[QStringLiteral("maxhauptpersonen")].toInt();
        EXPECT_TRUE(max == 1 || max == 2);
        const qint64 level = z[QStringLiteral("level")].toInt();
        EXPECT_TRUE(level >= 0 && level <= 6);
        // A screen icon of list size and a grey print icon, both readable pictures.
        const QImage icon = QImage::fromData(z[QStringLiteral("icon")].bytes());
        EXPECT_EQ(icon.size(), QSize(16, 16));
        const QImage druck = QImage::fromData(z[QStringLiteral("icon_druck")].bytes());
        ASSERT_FALSE(druck.isNull());
        EXPECT_TRUE(druck.allGray());
        // Both languages must hold the same screen icon byte for byte, not just one that looks
        // alike.
        EXPECT_EQ(z[QStringLiteral("icon")].bytes(), en[index][QStringLiteral("icon")].bytes());
        EXPECT_FALSE(z[QStringLiteral("aenderbar")].toBool());  // shipped kinds are protected
        EXPECT_LT(index, 500);                                  // 500 upwards: the user's own kinds
    }
    // Every kind has an icon of its own, on screen and in print.
    for (const char* spalte : {"icon", "icon_druck"}) {
        std::map<QByteArray, qint64> icons;
        for (auto& [index, z] : de) {
            // emplace leaves an existing entry alone and returns it, so on a duplicate the message
            // can name the earlier kind and the current one.
            const auto [it, neu] = icons.emplace(z[QString::fromLatin1(spalte)].bytes(), index);
            EXPECT_TRUE(neu) << spalte << ": kinds " << it->second << " and " << index << " share an icon";
        }
    }
    // Kinds the programs refer to by number, with their GEDCOM tags and signs.
    struct Soll {
        // A null zeichen means that the sign of this kind isn't checked.
        qint64 index;
        const char* tag;
        int haupt;
        const char* zeichen;
    };
    // 4 and 18 both carry MARR, so a tag alone doesn't identify a kind. The two marriages are also
    // the only ones in this list with two main persons.
    for (const Soll& s :
         {Soll{1, "BIRT", 1, "*"}, Soll{2, "CHR", 1, "~"}, Soll{4, "MARR", 2, nullptr}, Soll{5, "DEAT", 1, "+"},
          Soll{18, "MARR", 2, nullptr}, Soll{21, "BURI", 1, "[]"}, Soll{29, "CREM", 1, nullptr}, Soll{50, "OCCU", 1, nullptr}}) {
        SCOPED_TRACE(s.index);
        // Guards the lookups below, which would add an empty row for a missing number.
        ASSERT_TRUE(de.count(s.index));
        EXPECT_EQ(de[s.index][QStringLiteral("gedtag")].text().trimmed(), QString::fromLatin1(s.tag));
        EXPECT_EQ(de[s.index][QStringLiteral("maxhauptpersonen")].toInt(), s.haupt);
        if (s.zeichen) {
            EXPECT_EQ(de[s.index][QStringLiteral("txtzeichen")].text().trimmed(), QString::fromLatin1(s.zeichen));
        }
    }
    // The GEDCOM importer takes the lowest kind for an unknown tag and the kind tagged EVEN for
    // an EVEN line: both are the general event.
    EXPECT_EQ(de.begin()->second[QStringLiteral("gedtag")].text().trimmed(), QStringLiteral("EVEN"));
    // Names of the kinds fit the list texts' column only after cutting; they must at least differ.
    std::set<QString> namen;
    // insert reports in second whether the name was new. Names are trimmed first, so two that
    // differ only in outer blanks count as equal.
    for (auto& [index, z] : de)
        EXPECT_TRUE(namen.insert(z[QStringLiteral("art")].text().trimmed()).second)
            << z[QStringLiteral("art")].text().toStdString();

    // Compared as a whole set: a missing number fails just as an extra one does.
    const auto fonts = nummern(*d, QStringLiteral("Namenfont"));
    EXPECT_EQ(fonts, (std::set<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// ---- world history, names, places ----

TEST(Geschichte, EventsAreDatedAndListedByDate)
{
    auto d = oeffnen(QStringLiteral("Geschichte.mdb"));
    auto e = oeffnen(QStringLiteral("Ereignis.mdb"));
    ASSERT_TRUE(d && e);
    // World events can be shown in either language, so a kind counts as valid only if both tables
    // have it; the erase below reduces the German set to the common numbers.
    std::set<qint64> arten = nummern(*e, QStringLiteral("Deutsch"), QStringLiteral("\"Index\""));
    const std::set<qint64> englisch = nummern(*e, QStringLiteral("English"), QStringLiteral("\"Index\""));
    std::erase_if(arten, [&](qint64 a) { return !englisch.count(a); });  // kinds of both languages
    const auto rows = zeilen(*d, QStringLiteral("SELECT * FROM Ereignis"));
    EXPECT_GE(rows.size(), 200u);
    // The head of a list text is a blank or "~", a four-digit year with optional month and day,
    // padding, a bar, a column of 12 characters, another bar and then the text. " 1815-06-18 | "
    // is a possible start, and so is "~1450       | ".
    static const QRegularExpression kopf(QStringLiteral("^[ ~]\\d{4}(-\\d\\d(-\\d\\d)?)? *\\| .{12} \\| \\S"));
    // Copies the row, because rows is const and [] on a map needs one that can be changed.
    for (auto z : rows) {
        SCOPED_TRACE(z[QStringLiteral("listentext")].text().toStdString());
        EXPECT_TRUE(arten.count(z[QStringLiteral("art")].toInt()));
        const QString maske = z[QStringLiteral("datum_von_xx")].text();
        EXPECT_FALSE(maske.startsWith(QLatin1String("XXX")));  // every event has at least its year
        const QDateTime von = z[QStringLiteral("datum_von")].toDateTime();
        EXPECT_GE(von.date().year(), 200);
        EXPECT_LE(von.date().year(), 2025);
        EXPECT_TRUE(kopf.match(z[QStringLiteral("listentext")].text()).hasMatch());
        // Position 0 holds the blank or "~", so the year sits at 1 to 4. Years before 1000 have a
        // leading zero on both sides, as in 0375.
        EXPECT_TRUE(z[QStringLiteral("listentext")].text().mid(1, 4) == von.toString(QStringLiteral("yyyy")));
        // Ten underscores stand for a date known to the day. Only then is jtage_von filled, with
        // month and day: 18 June 1815 gives "06-18". With any part unknown it holds a single
        // blank.
        if (maske == QLatin1String("__________"))
            EXPECT_EQ(z[QStringLiteral("jtage_von")].text(), von.toString(QStringLiteral("MM-dd")));
        else
            EXPECT_EQ(z[QStringLiteral("jtage_von")].text(), QStringLiteral(" "));
        EXPECT_FALSE(z[QStringLiteral("kurztext")].text().trimmed().isEmpty());
    }
}

// Parent links of a reference tree lead to existing rows and never round in a circle.
void baumPruefen(db::Database& d, const QString& tabelle, const QString& ober)
{
    // Maps each record to the one above it; 0 stands for none, where every chain must end.
    std::map<qint64, qint64> eltern;
    for (auto z : zeilen(d, QStringLiteral("SELECT Counter, %1 FROM %2").arg(ober, tabelle)))
        eltern[z[QStringLiteral("counter")].toInt()] = z[ober.toLower()].toInt();
    for (auto [c, o] : eltern) {
        int schritte = 0;
        // eltern[x] in the loop step is safe from adding entries to the map being walked, because
        // the first check in the body has already made sure that x exists.
        for (qint64 x = o; x != 0; x = eltern[x]) {
            ASSERT_TRUE(eltern.count(x)) << tabelle.toStdString() << " " << c << " -> missing " << x;
            // A circle would never reach 0, so the walk is cut off at the 50th step. A real chain
            // may have at most 49 records above its start.
            ASSERT_LT(++schritte, 50) << tabelle.toStdString() << " " << c << " is in a circle";
        }
    }
}

TEST(Namen, GivenNamesAndSurnamesWithNameDays)
{
    auto d = oeffnen(QStringLiteral("namen.mdb"));
    ASSERT_TRUE(d);
    int vornamen = 0, nachnamen = 0, namenstage = 0;
    // Month first, then day: "03-19" fits and "19-03" doesn't, as no month is above 12. The days
    // aren't checked against the length of the month.
    static const QRegularExpression tag(QStringLiteral("^(0[1-9]|1[0-2])-(0[1-9]|[12]\\d|3[01])$"));
    for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM Namen"))) {
        const QString v = z[QStringLiteral("vorkommen")].text();
        const QString nt = z[QStringLiteral("namenstag")].text();
        SCOPED_TRACE(z[QStringLiteral("namen")].text().toStdString());
        // contains gives 0 or 1, which is added up. A name marked with both letters counts as a
        // given name and as a surname.
        vornamen += v.contains(QLatin1Char('V'));
        nachnamen += v.contains(QLatin1Char('N'));
        EXPECT_TRUE(v.endsWith(QLatin1Char(' ')));
        // "__-__" is the empty mask of a name without a name day; it is neither checked nor
        // counted.
        if (nt != QLatin1String("__-__")) {
            EXPECT_TRUE(tag.match(nt).hasMatch()) << nt.toStdString();
            ++namenstage;
        }
        EXPECT_FALSE(z[QStringLiteral("soundex")].text().trimmed().isEmpty());
    }
    EXPECT_GE(vornamen, 150);
    EXPECT_GE(nachnamen, 100);
    EXPECT_GE(namenstage, 80);
    baumPruefen(*d, QStringLiteral("Namen"), QStringLiteral("Obername"));
}

TEST(Orte, PlacesWithTheirLargerPlaces)
{
    auto d = oeffnen(QStringLiteral("Orte.mdb"));
    ASSERT_TRUE(d);
    const auto rows = zeilen(*d, QStringLiteral("SELECT Counter, Name, Oberort FROM Ort"));
    EXPECT_GE(rows.size(), 200u);
    int oben = 0;
    for (auto z : rows)
        oben += z[QStringLiteral("oberort")].toInt() == 0;
    EXPECT_GE(oben, 5);                     // Germany and its neighbours
    // Fewer than one in five may stand at the top: with 200 places that is 39 at most.
    EXPECT_LT(oben, int(rows.size()) / 5);  // nearly every place has a larger place
    baumPruefen(*d, QStringLiteral("Ort"), QStringLiteral("Oberort"));
}

// The notes reference of each language: the file named by the language's text 960, a filing plan
// of record groups with their entries.
TEST(Notizen, EachLanguageHasAFilingPlanNamedByItsText960)
{
    auto sprache = oeffnen(QStringLiteral("language.mdb"));
    ASSERT_TRUE(sprache);
    std::set<QString> dateien;
    for (const QString& s : SchemaBegleit::sprachen()) {
        SCOPED_TRACE(s.toStdString());
        // The languages are columns of the Languages table, so the name is quoted as an identifier
        // and row 960 gives the file name for that language.
        const QString datei =
            sprache->scalar(QStringLiteral("SELECT \"%1\" FROM Languages WHERE Counter = 960").arg(s)).text().trimmed();
        ASSERT_FALSE(datei.isEmpty());
        dateien.insert(datei.toLower());
        auto d = oeffnen(datei);
        ASSERT_TRUE(d) << datei.toStdString() << " is missing";
        // The files of all languages share one description; only their name and content differ.
        layoutVergleichen(*d, SchemaBegleit::tabellen(Datenbank::Notizen));
        const auto rows = zeilen(*d, QStringLiteral("SELECT Name, Memo, Oberreferenz FROM Referenz"));
        EXPECT_GE(rows.size(), 40u);
        int oben = 0;
        for (auto z : rows) {
            oben += z[QStringLiteral("oberreferenz")].toInt() == 0;
            EXPECT_FALSE(z[QStringLiteral("memo")].text().trimmed().isEmpty()) << z[QStringLiteral("name")].text().toStdString();
        }
        EXPECT_GE(oben, 8);
        baumPruefen(*d, QStringLiteral("Referenz"), QStringLiteral("Oberreferenz"));
    }
    // The names were collected in lower case, so this fails when two languages point to the same
    // file, even in different spelling.
    EXPECT_EQ(dateien.size(), SchemaBegleit::sprachen().size());
}

TEST(Adressen, ArchivesWithKindSpecialFieldAndCountry)
{
    auto d = oeffnen(QStringLiteral("Adressen.mdb"));
    ASSERT_TRUE(d);
    const auto rows = zeilen(*d, QStringLiteral("SELECT Listenname, Adresse, Art, Gebiet, Land FROM Adressen"));
    EXPECT_GE(rows.size(), 36u);
    std::set<QString> namen, laender;
    for (auto z : rows) {
        const QString n = z[QStringLiteral("listenname")].text();
        // Trimmed and in lower case, so the same archive can't appear twice with another spelling
        // or padding.
        EXPECT_TRUE(namen.insert(n.trimmed().toLower()).second) << n.toStdString();
        // These four fields are required for each address; a field of blanks alone counts as
        // empty.
        for (const char* s : {"adresse", "art", "gebiet", "land"})
            EXPECT_FALSE(z[QString::fromLatin1(s)].text().trimmed().isEmpty()) << n.toStdString() << " " << s;
        // Stored as the browser's save stores them: trimmed with one trailing blank.
        EXPECT_TRUE(z[QStringLiteral("art")].text().endsWith(QLatin1Char(' ')));
        laender.insert(z[QStringLiteral("land")].text().trimmed());
    }
    EXPECT_GE(laender.size(), 8u);
}

// ---- the sample family database ----

class Beispiel : public ::testing::Test {
protected:
    // Runs before each test and opens the file anew. If the ASSERT fails, GoogleTest skips the
    // test body, so the tests may use *d without a check of their own.
    void SetUp() override
    {
        d = oeffnen(QStringLiteral("Beispiel.KD"));
        ASSERT_TRUE(d) << "Beispiel.KD is missing";
    }
    std::shared_ptr<db::Database> d;
};

TEST_F(Beispiel, HasTheFamilyDatabaseLayout)
{
    layoutVergleichen(*d, Schema::familiendatenbank());
    // The layout says nothing about content, so the single row of the Version table is checked
    // separately.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Version")).toInt(), 1);
}

TEST_F(Beispiel, ThirtyToSixtyPersonsOverAtLeastFiveGenerations)
{
    // Person to father and mother, with 0 for an unknown parent.
    std::map<qint64, std::pair<qint64, qint64>> eltern;
    for (auto z : zeilen(*d, QStringLiteral("SELECT Counter, vater, mutter FROM Daten")))
        eltern[z[QStringLiteral("counter")].toInt()] = {z[QStringLiteral("vater")].toInt(), z[QStringLiteral("mutter")].toInt()};
    EXPECT_GE(eltern.size(), 30u);
    EXPECT_LE(eltern.size(), 60u);
    // Counts the generations from a person upwards along the longer of both lines: 1 for someone
    // without recorded parents, 5 for a person whose father or mother has 4. It is a std::function
    // so that the lambda can call itself.
    std::function<int(qint64, int)> tiefe = [&](qint64 p, int n) -> int {
        // The count is asked before eltern[p] is used, so no entry is added while the map is being
        // walked. n ends the recursion if the links form a circle.
        if (p == 0 || !eltern.count(p) || n > 100)
            return 0;
        return 1 + std::max(tiefe(eltern[p].first, n + 1), tiefe(eltern[p].second, n + 1));
    };
    int generationen = 0;
    for (auto& [p, e] : eltern)
        generationen = std::max(generationen, tiefe(p, 0));
    EXPECT_GE(generationen, 5);
    // Something for every window: families, events of several kinds, places, notes, sources,
    // addresses, keywords, documents, name words.
    for (const char* t : {"Familie", "Ort", "Referenz", "Adressen", "Stichwort", "Dokument", "Namen", "Quellen_DS",
                          "Stichwort_DS", "Adressen_DS", "Daten_DS", "Namen_DS"})
        EXPECT_GT(d->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
    EXPECT_GE(d->scalar(QStringLiteral("SELECT COUNT(DISTINCT Art) FROM Ereignis")).toInt(), 8);
    // The start family is marked with 'X', and exactly one family may have the mark.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Familie WHERE start_fam = 'X'")).toInt(), 1);
}

TEST_F(Beispiel, EveryLinkLeadsToARecord)
{
    // The link tables name the table a number belongs to by one letter; this is the key to those
    // letters.
    const std::map<QString, QString> tabelleVon{{"U", "Dokument"},  {"B", "Bilder"},   {"E", "Ereignis"}, {"D", "Daten"},
                                                {"F", "Familie"},   {"R", "Referenz"}, {"O", "Ort"},      {"N", "Namen"},
                                                {"S", "Stichwort"}, {"A", "Adressen"}};
    // The numbers of all linked tables are read once up front, so checking a link is a lookup in a
    // set and not a query per row.
    std::map<QString, std::set<qint64>> da;
    for (auto& [k, t] : tabelleVon)
        da[t] = nummern(*d, t);
    auto gibt = [&](const QString& tabelle, qint64 c) { return da[tabelle].count(c) > 0; };
    // Gives an empty name for an unknown letter, and callers have to stop at it. Blanks around the
    // letter don't matter.
    auto art = [&](const db::Value& v) {
        auto it = tabelleVon.find(v.text().trimmed());
        return it == tabelleVon.end() ? QString() : it->second;
    };
    for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM Daten_DS"))) {
        const QString a = z[QStringLiteral("art")].text();
        // The letter decides how to read quelle: for "F" it is a family, for the other two a
        // person. ziel is a person in every case.
        ASSERT_TRUE(a == u"E" || a == u"F" || a == u"X");
        EXPECT_TRUE(gibt(a == u"F" ? QStringLiteral("Familie") : QStringLiteral("Daten"), z[QStringLiteral("quelle")].toInt()));
        EXPECT_TRUE(gibt(QStringLiteral("Daten"), z[QStringLiteral("ziel")].toInt()));
    }
    for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM Ereignis_DS"))) {
        EXPECT_TRUE(gibt(QStringLiteral("Daten"), z[QStringLiteral("quelle")].toInt()));
        EXPECT_TRUE(gibt(QStringLiteral("Ereignis"), z[QStringLiteral("ziel")].toInt()));
        const QString u = z[QStringLiteral("ursprung")].text();
        // Needed before u[0] is read below. The accepted values are one character each: "d", or a
        // code from 1 to 97, which includes "D" with 68; "d" has 100 and lies outside that range.
        ASSERT_EQ(u.size(), 1);
        EXPECT_TRUE(u == u"d" || u == u"D" || (u[0].unicode() >= 1 && u[0].unicode() <= 97)) << int(u[0].unicode());
    }
    for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM Namen_DS"))) {
        EXPECT_TRUE(gibt(QStringLiteral("Daten"), z[QStringLiteral("quelle")].toInt()));
        EXPECT_TRUE(gibt(QStringLiteral("Namen"), z[QStringLiteral("ziel")].toInt()));
        EXPECT_EQ(z[QStringLiteral("ursprung")].text(), QStringLiteral("D"));
    }
    for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM Quellen_DS"))) {
        // Both ends of this link table have a letter of their own, so a source can connect records
        // of any two known tables.
        const QString q = art(z[QStringLiteral("art_quelle")]), ziel = art(z[QStringLiteral("art_ziel")]);
        ASSERT_FALSE(q.isEmpty() || ziel.isEmpty());
        EXPECT_TRUE(gibt(q, z[QStringLiteral("quelle")].toInt())) << q.toStdString();
        EXPECT_TRUE(gibt(ziel, z[QStringLiteral("ziel")].toInt())) << ziel.toStdString();
    }
    for (const char* l : {"Stichwort_DS", "Adressen_DS"})
        for (auto z : zeilen(*d, QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(l)))) {
            // Here only the origin has a letter. The target is fixed by the table: keywords for
            // Stichwort_DS, addresses for Adressen_DS.
            const QString q = art(z[QStringLiteral("ursprung")]);
            ASSERT_FALSE(q.isEmpty()) << l;
            EXPECT_TRUE(gibt(q, z[QStringLiteral("quelle")].toInt())) << l;
            EXPECT_TRUE(gibt(QString::fromLatin1(l).startsWith(u"S") ? QStringLiteral("Stichwort") : QStringLiteral("Adressen"),
                             z[QStringLiteral("ziel")].toInt()))
                << l;
        }
    // Single links: 0 or an existing record.
    const std::vector<std::tuple<const char*, const char*, const char*>> einfach{{"Daten", "vater", "Daten"},
                                                                                 {"Daten", "mutter", "Daten"},
                                                                                 {"Daten", "ort", "Ort"},
                                                                                 {"Daten", "referenz", "Referenz"},
                                                                                 {"Familie", "Ort", "Ort"},
                                                                                 {"Familie", "Referenz", "Referenz"},
                                                                                 {"Familie", "Tafel_eins", "Daten"},
                                                                                 {"Ereignis", "Ort", "Ort"},
                                                                                 {"Ereignis", "Referenz", "Referenz"},
                                                                                 {"Dokument", "Oberdoc", "Dokument"},
                                                                                 {"Dokument", "Ort", "Ort"},
                                                                                 {"Ort", "Oberort", "Ort"},
                                                                                 {"Referenz", "Oberreferenz", "Referenz"},
                                                                                 {"Stichwort", "Oberstichwort", "Stichwort"},
                                                                                 {"Namen", "Obername", "Namen"}};
    for (auto [t, f, ziel] : einfach)
        for (auto z : zeilen(*d, QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(f), QString::fromLatin1(t)))) {
            // zeilen stores column names in lower case, so "Tafel_eins" is looked up as
            // "tafel_eins".
            const qint64 c = z[QString::fromLatin1(f).toLower()].toInt();
            EXPECT_TRUE(c == 0 || gibt(QString::fromLatin1(ziel), c)) << t << "." << f << " = " << c;
        }
}

TEST_F(Beispiel, EveryEventKindExistsInBothLanguages)
{
    auto e = oeffnen(QStringLiteral("Ereignis.mdb"));
    ASSERT_TRUE(e);
    for (const QString& s : SchemaBegleit::sprachen()) {
        // One set per language: a kind that exists in only one of them would leave the other
        // language without a name for it.
        const std::set<qint64> arten = nummern(*e, QStringLiteral("\"%1\"").arg(s), QStringLiteral("\"Index\""));
        for (qint64 a : nummern(*d, QStringLiteral("Ereignis"), QStringLiteral("Art")))
            EXPECT_TRUE(arten.count(a)) << "kind " << a << " missing in " << s.toStdString();
        // Documents have a kind too, drawn from the same tables as the events.
        for (qint64 a : nummern(*d, QStringLiteral("Dokument"), QStringLiteral("Art")))
            EXPECT_TRUE(arten.count(a)) << "kind " << a << " missing in " << s.toStdString();
    }
}

TEST_F(Beispiel, DerivedColumnsAgreeWithTheirSources)
{
    // Own birth and death events carry the person's dates; every event has its list text.
    for (auto z :
         zeilen(*d, QStringLiteral("SELECT E.Art, E.datum_von, D.geburtsdatum, D.sterbedatum FROM Ereignis E "
                                   "INNER JOIN Ereignis_DS L ON L.Ziel = E.Counter INNER JOIN Daten D ON D.Counter = L.Quelle "
                                   "WHERE L.Ursprung = 'd' AND (E.Art = 1 OR E.Art = 5)"))) {
        // Kind 1 is the birth and 5 the death, the only two the query lets through, so everything
        // that isn't 1 is compared with the date of death.
        const char* eigen = z[QStringLiteral("art")].toInt() == 1 ? "geburtsdatum" : "sterbedatum";
        EXPECT_EQ(z[QStringLiteral("datum_von")].toDouble(), z[QString::fromLatin1(eigen)].toDouble());
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Listentext = ' ' OR Listentext IS NULL")).toInt(), 0);
    // List names: surname column of 30 characters, given names of 20, the birth block at column 51.
    for (auto z : zeilen(*d, QStringLiteral("SELECT listname, nnamen, vnamen, geburtsdatum, GUID FROM Daten"))) {
        // The columns are 30 and 20 characters wide, so the birth block begins at index 50,
        // counted from 0. It starts with "*", or with a blank when there is none.
        const QString l = z[QStringLiteral("listname")].text();
        SCOPED_TRACE(l.toStdString());
        EXPECT_TRUE(l.startsWith(z[QStringLiteral("nnamen")].text().trimmed()));
        EXPECT_TRUE(l.mid(50, 1) == u"*" || l.mid(50, 1) == u" ");
        // 32 hexadecimal digits, 4 hyphens and the two braces make 38.
        EXPECT_EQ(z[QStringLiteral("guid")].text().size(), 38);
    }
    // The list-name rule on a few persons: a year-only birth with its qualifier, a birth name, a
    // title, a death known to the month.
    auto liste = [&](int c) {
        return d->scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(c)}).text();
    };
    // After "*" or "†" a date takes ten places, and unknown parts are left blank: 1765 has six
    // blanks before it and 07-1944 has three. The place after the birth date holds the qualifier,
    // here "~". The birth name stands in braces, a title in square brackets.
    EXPECT_EQ(liste(2), QStringLiteral("Ammerbach {Schäfer}           Anna Elisabeth      *      1765~ †17-02-1829"));
    EXPECT_EQ(liste(20), QStringLiteral("Ammerbach [Dipl.-Ing.]        Otto                *14-05-1872  †08-08-1944"));
    EXPECT_EQ(liste(38), QStringLiteral("Rössler                       Friedrich Fritz     *15-08-1904  †   07-1944"));
    // A marriage lists the groom first and the bride by her birth name.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Listentext = ?1"),
                        {db::Value(QStringLiteral(
                            "1812-05-14 | Kirchl. Trau | Johann °Heinrich° Ammerbach in Lohra mit Anna Margaretha Wiegand"))})
                  .toInt(),
              1);
    // Ancestor numbers from the start person.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Kekuel = 1")).toInt(), 1);
    // The person numbered 1 must also be the one the start family names in Tafel_eins; being the
    // only one with that number isn't enough.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT D.Counter FROM Daten D INNER JOIN Familie F ON F.Tafel_eins = D.Counter "
                                       "WHERE F.start_fam = 'X' AND D.Kekuel = 1"))
                      .toInt() > 0,
              true);
    // No person can pass for someone alive today.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Lebt <> 0")).toInt(), 0);
    // Dates are stored as days since 30 December 1899, so the limit, 1 January 1912, becomes 4384.
    // The difference of the two Julian days gives that number.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE geburtsdatum > ?1"),
                        {db::Value(double(QDate(1912, 1, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay()))})
                  .toInt(),
              0);
}

// ---- the generator ----

int generieren(const QStringList& args)
{
    // Runs the generator as a process of its own and returns its exit code. -99 means that it
    // didn't finish within a minute or never started, -98 that it crashed; neither can be taken
    // for the 0 or 1 the tests expect.
    QProcess p;
    p.start(QStringLiteral(KD_MKDB), args);
    if (!p.waitForFinished(60000))
        return -99;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -98;
}

// A source with a fault: the generation fails, leaves no half-made file, and a database already at
// the target stays as it was.
TEST(Generator, BrokenSourcesLeaveTheTargetAsItWas)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString quelle = QStringLiteral(KD_SOURCE_DIR) + QStringLiteral("/data/beispiel");
    const QString arten = QStringLiteral(KD_SOURCE_DIR) + QStringLiteral("/data/ereignis/Deutsch.tsv");
    const QString vorlage = programmdatei(QStringLiteral("KD.MDB"));
    // One line to append to one of the source files; the rest of the sources stays intact, so the
    // failure can only come from that line.
    struct Fehler {
        const char* datei;
        const char* zeile;
    };
    // The tabs separate the columns, so each line has to match the layout of its file; otherwise
    // the run could fail for another reason than the one meant.
    for (const Fehler& f : {Fehler{"Stichwort_DS.tsv", "999\tD\t2\n"},                   // keyword of a missing person
                            Fehler{"Ereignis_DS.tsv", "1\t9999\td\n"},                   // link to a missing event
                            Fehler{"Ereignis.tsv", "999\t777\t1900\t\t\t\t\t\t0\t0\n"},  // unknown event kind
                            Fehler{"Daten.tsv", "99\tM\t31-02-1900\t\t\t\t0\t0\t0\t0\t\t0\t0\n"}}) {  // no such day
        SCOPED_TRACE(f.datei);
        const QString ordner = tmp.filePath(QStringLiteral("src"));
        // Starts from a fresh copy in every round, as the faulty line of the round before would
        // still be there.
        QDir(ordner).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ordner));
        for (const QString& n : QDir(quelle).entryList({QStringLiteral("*.tsv")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(quelle + u'/' + n, ordner + u'/' + n));
        QFile z(ordner + u'/' + QString::fromLatin1(f.datei));
        ASSERT_TRUE(z.open(QIODevice::Append));
        z.write(f.zeile);
        z.close();
        const QString ziel = tmp.filePath(QStringLiteral("Beispiel.KD"));
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Stands for a database that is already there. The three bytes are enough to see
        // afterwards whether the generator has touched the file.
        alt.write("alt");
        alt.close();
        // Exactly 1 is asked for, the code of a reported failure; a crash or a timeout would give
        // another value.
        EXPECT_EQ(generieren({QStringLiteral("beispiel"), vorlage, ordner, ziel, arten}), 1);
        QFile gelesen(ziel);
        ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
        EXPECT_EQ(gelesen.readAll(), QByteArray("alt"));
        // No temporary file may be left next to the target after a failure.
        EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral(".tmp")));
    }
    // The untouched sources generate a database that opens and holds the persons.
    const QString ziel = tmp.filePath(QStringLiteral("Neu.KD"));
    // The counterpart to the failures: the same call with the untouched folder must succeed, which
    // shows that it was the added lines that made the others fail.
    ASSERT_EQ(generieren({QStringLiteral("beispiel"), vorlage, quelle, ziel, arten}), 0);
    auto d = db::Database::open(ziel, db::Database::Options{false, true, false});
    EXPECT_GE(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt(), 30);
}

// The event kinds need both icons of every kind: without one, or with one that is no picture,
// no database is made.
TEST(Generator, EventKindsWithoutTheirIconsMakeNoDatabase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString quelle = QStringLiteral(KD_SOURCE_DIR) + QStringLiteral("/data/ereignis");
    // "" leaves the copy as it is, a plain file name is deleted, and "bild:" in front of a name
    // has the file overwritten with something that is no image.
    for (const char* fehler : {"", "5_druck.png", "bild:5.png"}) {
        SCOPED_TRACE(fehler);
        const QString ordner = tmp.filePath(QStringLiteral("src"));
        QDir(ordner).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/icons")));
        for (const QString& n : QDir(quelle).entryList({QStringLiteral("*.tsv")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(quelle + u'/' + n, ordner + u'/' + n));
        for (const QString& n : QDir(quelle + QStringLiteral("/icons")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(quelle + QStringLiteral("/icons/") + n, ordner + QStringLiteral("/icons/") + n));
        QString f = QString::fromLatin1(fehler);
        if (f.startsWith(QStringLiteral("bild:"))) {
            // mid(5) takes off the prefix: "bild:5.png" becomes 5.png.
            QFile b(ordner + QStringLiteral("/icons/") + f.mid(5));
            ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
            b.write("no picture");
        } else if (!f.isEmpty()) {
            // ASSERT, because a name that isn't in the folder would leave the sources complete and
            // the case would test nothing.
            ASSERT_TRUE(QFile::remove(ordner + QStringLiteral("/icons/") + f));
        }
        const QString ziel = tmp.filePath(QStringLiteral("Ereignis.mdb"));
        // The first round succeeds and leaves a database behind, which would make the check for
        // existence wrong in the rounds after it.
        QFile::remove(ziel);
        // This form of the call has no template and no separate file of kinds, only the source
        // folder and the target.
        EXPECT_EQ(generieren({QStringLiteral("ereignis"), ordner, ziel}), f.isEmpty() ? 0 : 1);
        EXPECT_EQ(QFileInfo::exists(ziel), f.isEmpty());
    }
}

}  // namespace
