// Family database: the layout against its description, the schema upgrade of older layouts, the
// opening with its failures, and several connections and programs on one file.
#include "base/aktualisierung.h"
#include "base/datenbankmodul.h"
#include "base/datenbankformat.h"
#include "base/wahrheit.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "base/sprachemodul.h"
#include "db/collation.h"
#include "db/journal.h"
#include "ini/registry.h"
#include "main/start/startup.h"
#include "main/core/zivir1_datenbank.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/beschaedigt.h"
#include "tests/hilfen/ohne_dateirechte.h"
#include "tests/hilfen/zweites_programm.h"
#include "tests/hilfen/datenbanken_schliessen.h"
#include "tests/hilfen/dateien.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string_view>
#include <thread>

namespace DM = Datenbankmodul;

using testhilfe::datei_schreiben;
using testhilfe::dateiinhalt;

namespace {

// The layout of a database as text: tables in order, their fields (name, type, width) in order and
// their indexes.
QString layout(db::Database& d, bool sortiert = false)
{
    // One line for each table, field and index, so a failed comparison shows the very lines that
    // differ. The format strings, with their leading blanks and the " unique" suffix, have to stay
    // the same as in layoutBeschreibung, because the tests compare the two texts as they are.
    QString s;
    for (const QString& t : d.tables()) {
        s += QStringLiteral("T %1\n").arg(t);
        QStringList felder;
        for (const db::FieldDef& f : d.fields(t))
            felder << QStringLiteral("  F %1 %2\n").arg(f.name, db::Database::declaredType(f));
        // Sorting gives up just the order inside one table: a field that was dropped and added
        // again stands last in the file, but the description has it further up. The tables
        // themselves are not sorted in either case.
        if (sortiert)
            felder.sort(Qt::CaseInsensitive);
        s += felder.join(QString());
        QStringList indizes;
        for (const db::IndexDef& i : d.indexes(t))
            indizes << QStringLiteral("  I %1 (%2)%3\n").arg(i.name, i.columns.join(u','), i.unique ? " unique" : "");
        // The indexes are sorted apart from the fields and stay under their table's "T" line, so
        // an index that has come to sit on another table still shows as a difference.
        if (sortiert)
            indizes.sort(Qt::CaseInsensitive);
        s += indizes.join(QString());
    }
    return s;
}

// The same text from the description.
QString layoutBeschreibung(bool sortiert = false)
{
    // The description's field goes through Schema::feldDef into the same declaredType call that
    // layout uses for the real field. Both sides therefore name a type and width in the engine's
    // wording, and the description needs no type names of its own here.
    QString s;
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        s += QStringLiteral("T %1\n").arg(t.name);
        QStringList felder;
        for (const Schema::Feld& f : t.felder)
            felder << QStringLiteral("  F %1 %2\n").arg(f.name, db::Database::declaredType(Schema::feldDef(f)));
        if (sortiert)
            felder.sort(Qt::CaseInsensitive);
        s += felder.join(QString());
        QStringList indizes;
        for (const Schema::Index& i : t.indizes)
            indizes << QStringLiteral("  I %1 (%2)%3\n").arg(i.name, i.spalten.join(u','), i.unique ? " unique" : "");
        if (sortiert)
            indizes.sort(Qt::CaseInsensitive);
        s += indizes.join(QString());
    }
    return s;
}

double heute()
{
    // A date is a day count here: whole days before the point, the time of day behind it. The
    // floor leaves the bare day, which is what the tests subtract day numbers from and compare the
    // column erfasst with.
    return std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

// Stored in geburtsdatum or sterbedatum where a person has no such date. It is a number like any
// other date, so the code under test has to recognise it by its value; person 4 of the large
// upgrade test carries it in both columns.
constexpr qint64 kUnbekannt = 767011;

// The opening's messages: errors carry the stop symbol, notes the information symbol.
enum class Meldungsart { Information, Fehler };
// One recorded message box reduced to what the tests compare: its kind, taken from the symbol, and
// its text, which starts with the "T<number>" of the language database where the text comes from
// there.
struct Meldung {
    Meldungsart art;
    QString text;
};

// Gives each test a temporary folder that is program folder and database folder at once, with a
// language database, the template KD.MDB and the companions in it. The opened database, the
// services and the waiting time live in Datenbankmodul for the whole process, so SetUp puts them
// back before a test and TearDown closes everything while the folder still exists. Tests make
// their files with kd or alteFassung, open them with oeffnen and read the result from DM::offen()
// and meldungen().
class Familiendatenbank : public ::testing::Test {
protected:
    // Deleted with its contents when the fixture is destroyed, which is after TearDown; by then
    // the connections to the files in it have been closed.
    QTemporaryDir dir;
    // Records the questions in gestellt, the progress display in fortschritte and takes its
    // replies from antworten. The records grow over the whole test, so a test with several
    // openings clears gestellt before the one whose messages it counts.
    testhilfe::Benutzerattrappe benutzer;
    QString ordner;

    std::vector<Meldung> meldungen() const
    {
        // Built anew from the recorded questions at every call and in their order. Whatever does
        // not carry the stop symbol counts as Information, so a question with buttons appears in
        // this list as well and adds to its size.
        std::vector<Meldung> r;
        for (const Benutzer::Frage& f : benutzer.gestellt)
            r.push_back({f.symbol == Benutzer::Stopp ? Meldungsart::Fehler : Meldungsart::Information, f.text});
        return r;
    }

    // 400 places of long names in the file, left in the rollback journal mode.
    void vierhundertOrte(const QString& datei)
    {
        // The repetition makes the table large: "Ort 1 " has 6 characters and becomes 120, "Ort
        // 400 " has 8 and becomes 160, together about 62,000 characters. That is far more than the
        // two cached pages the writing tests allow, so a write over all rows has to put pages into
        // the file before it commits.
        auto d = roh(datei);
        for (int i = 1; i <= 400; ++i)
            d->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (?1, ?2, 0)"),
                       {db::Value(i), db::Value(QStringLiteral("Ort %1 ").arg(i).repeated(20))});
        // The journal mode of the log is stored in the file and would outlast this connection.
        // Switching back here leaves a file without a log beside it, in which the next interrupted
        // write produces a "-journal" file.
        d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        d->close();
    }

    // The opened file p had its broken-off write rolled back: said once, its 400 places as they were.
    void zurueckgenommen(const QString& p)
    {
        // A failed ASSERT leaves just this helper, not the test, which is why the callers wrap it
        // in ASSERT_NO_FATAL_FAILURE. The size is asserted first because the next lines read
        // element 0.
        ASSERT_EQ(meldungen().size(), 1u) << alleMeldungen().toStdString();
        EXPECT_EQ(meldungen()[0].art, Meldungsart::Information);
        EXPECT_EQ(meldungen()[0].text, QStringLiteral("T32701\n") + QDir::toNativeSeparators(p));
        // Both counts are needed: 400 rows alone would also be there if the broken-off write had
        // stayed and named them all 'halb', and no 'halb' alone would also hold for an emptied
        // table.
        EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT count(*) FROM Ort WHERE Name = 'halb'")).toInt(), 0);
        EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT count(*) FROM Ort")).toInt(), 400);
    }

    // A second program with the file opened raw, after it ran the statements (each answered "ok").
    void anderesProgramm(testhilfe::ZweitesProgramm& programm, const QString& datei, const QStringList& anweisungen)
    {
        // The "-" stands in the place of the program folder, which the mode "roh" does not read.
        // In that mode the probe opens a plain connection without the upgrade and the checks of
        // the normal opening, so the locks it holds are exactly those of the statements sent to
        // it.
        ASSERT_TRUE(
            programm.starten(QStringLiteral(KD_SATELLIT_PROBE), {QStringLiteral("-"), ordner, datei, QStringLiteral("roh")}))
            << programm.fehlerausgabe().toStdString();
        // Each statement is answered before the next one is sent. When the helper returns, the
        // last one has run, so a BEGIN EXCLUSIVE among them already holds its lock. The lock lasts
        // as long as the caller's program object keeps the process running.
        for (const QString& anweisung : anweisungen)
            ASSERT_EQ(programm.sql(anweisung), QStringLiteral("ok")) << anweisung.toStdString();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against an empty folder name.
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path();
        Programm::Zustand& z = Programm::zustand();
        z.programmordner = ordner;
        z.hauptprogramm = true;
        z.sprache = QStringLiteral("Deutsch");
        registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
        // Services and state outlive a test, and services set by a test are often lambdas that
        // refer to its local variables. Both are replaced by fresh values here; the waiting time
        // has to be set after this, since the assignment to zustand() would overwrite it.
        DM::dienste() = {};
        DM::zustand() = {};
        // A lock held by another program is waited for a short while only.
        DM::zustand().sperrwartezeit = 400;
        // Closing does not stand for "no database before": the names of folder and file are
        // cleared separately. With both empty, a failing opening has no previous database to
        // return to and goes to the sample, as at the start of the program.
        DM::offen().schliessen();
        DM::offen().ordner.clear();
        DM::offen().datei.clear();

        // Texts the opening shows, as "T<number>".
        {
            // Only the numbers in this list have a text, so a test that expects a further message
            // needs its number added here. The connection is closed before Sprachemodul opens the
            // same file below.
            auto d = testhilfe::Sprachdatenbank_anlegen(dir.filePath(QStringLiteral("language.mdb")));
            for (int n : {225, 1002, 1003, 1004, 1005, 1030, 1032, 1033, 1036, 1037, 1038, 4081, 9951, 9952, 32700, 32701, 32702})
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"),
                           {db::Value(n), db::Value(QStringLiteral("T%1").arg(n))});
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));

        // The template from which a missing sample Beispiel.KD is made.
        // BeispielOhneVorlageWirdAusDerBeschreibungAngelegt removes it again to reach the other
        // way of making the sample.
        neueDatenbank(dir.filePath(QStringLiteral("KD.MDB")));
        testhilfe::Begleitdatenbanken_anlegen(QDir(dir.path()));
    }

    void TearDown() override
    {
        // Comes first, while the services and the store path still belong to this test. The folder
        // is deleted after this method, so a connection left open would refer to a file that is
        // gone.
        testhilfe::Datenbanken_schliessen();
        DM::dienste() = {};
        registry::setStorePath(QString());
        // A test that switches to the satellite's role can leave early through a failed ASSERT,
        // before it switches back. Without this line the role would pass on to the next user of
        // the process-wide state.
        Programm::zustand().hauptprogramm = true;
    }

    static void neueDatenbank(const QString& pfad)
    {
        // Lets a loop ask for the same name again and get an empty database each time; when there
        // is no such file, the removal simply fails and nothing is lost. A "-wal" or "-shm" file
        // beside it is not removed, so connections to the old file should be closed before.
        QFile::remove(pfad);
        testhilfe::Familiendatenbank_anlegen(pfad);
    }

    QString kd(const QString& name)
    {
        // Makes the file in the current layout and returns its full path without opening it. An
        // existing file of that name is replaced, rows and all.
        const QString p = dir.filePath(name);
        neueDatenbank(p);
        return p;
    }

    // An older layout: every field and table that the upgrade adds is dropped, and the gallery
    // template field of older versions is there.
    QString alteFassung(const QString& name)
    {
        const QString p = kd(name);
        auto d = db::Database::open(p);
        for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
            // A step above 0 marks what an upgrade step adds, so dropping exactly these gives the
            // layout before the first step. A table with a step goes as a whole, and the continue
            // is needed because its fields can no longer be dropped one by one afterwards.
            if (t.schritt > 0) {
                d->dropTable(t.name);
                continue;
            }
            for (const Schema::Feld& f : t.felder)
                if (f.schritt > 0)
                    d->dropField(t.name, f.name);
        }
        // This field is not in the description, so the upgrade has to drop it again; if it stayed,
        // the layout comparison would show one line too many under Galerie.
        d->addField(QStringLiteral("Galerie"), {QStringLiteral("INI"), db::FieldType::Text, 255});
        d->close();
        return p;
    }

    // A plain connection: no check of the version, no upgrade, no record sets and no message.
    // Tests use it to prepare a file before the opening and to look at what the opening left in
    // it.
    std::shared_ptr<db::Database> roh(const QString& pfad) { return db::Database::open(pfad); }

    int anzahl(Meldungsart art, const QString& text) const
    {
        // The comparison is evaluated before the addition, so a message adds 1 or 0, however often
        // the text occurs in it. The text may stand anywhere in the message: "T1005" and "step 3"
        // can both be found in the same one.
        int n = 0;
        for (const Meldung& m : meldungen())
            n += m.art == art && m.text.contains(text);
        return n;
    }

    QString alleMeldungen() const
    {
        // For the failure output of the assertions: which messages came is usually the quickest
        // way to see why an opening went another way than expected.
        QString s;
        for (const Meldung& m : meldungen())
            s += m.text + QLatin1Char('|');
        return s;
    }

    void satellitUmgebung(QProcess& p)
    {
        // The store path set with registry::setStorePath holds for this process alone, so a child
        // process gets it through its environment. The system's variables are copied first because
        // setProcessEnvironment replaces the whole environment. To be called before the process is
        // started.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KINDREL_REGISTRY"), dir.filePath(QStringLiteral("registry.ini")));
        p.setProcessEnvironment(env);
    }

    bool oeffnen(const QString& pfad)
    {
        // The result tells whether this very opening succeeded, not whether a database is open
        // afterwards: after a refused file it is false although the previous database or the
        // sample is current. A missing file, on the other hand, gives true with the sample opened.
        return DM::Datenbank_oeffnen_intern(QFileInfo(pfad).absolutePath(), QFileInfo(pfad).fileName());
    }
};

// ---------------------------------------------------------------- layout

TEST_F(Familiendatenbank, NeueDatenbankHatGenauDasLayoutDerBeschreibung)
{
    // Compared unsorted, so a new database has to match the description in the order of its fields
    // and indexes too. The texts are turned into std::string so that a failure prints them line by
    // line.
    auto d = roh(dir.filePath(QStringLiteral("KD.MDB")));
    EXPECT_EQ(layout(*d).toStdString(), layoutBeschreibung().toStdString());

    // The names, widths and indexes that the other records rely on.
    struct Fall {
        const char* tabelle;
        const char* feld;
        db::FieldType typ;
        int breite;
    };
    // The width is compared for text fields alone; the 0 of the other types is a filler. These
    // entries are written out by hand on purpose of the comparison: a change made in the
    // description and the file alike passes the layout check above, but not this one.
    const Fall faelle[] = {
        {"Daten", "Counter", db::FieldType::Currency, 0},      {"Daten", "GUID", db::FieldType::Text, 38},
        {"Daten", "geburt_XX", db::FieldType::Text, 10},       {"Daten", "ca1", db::FieldType::Text, 6},
        {"Daten", "Kekuel", db::FieldType::Long, 0},           {"Daten", "Lebt", db::FieldType::Boolean, 0},
        {"Familie", "Chronik", db::FieldType::Text, 1},        {"Navigation", "Counter", db::FieldType::Integer, 0},
        {"Navigation", "Fenster", db::FieldType::Text, 50},    {"Navigation", "Tabulator", db::FieldType::Byte, 0},
        {"Version", "GUID_Anwender", db::FieldType::Text, 38}, {"Namen_DS", "Art", db::FieldType::Text, 10},
    };
    for (const Fall& f : faelle) {
        const auto x = d->field(QString::fromLatin1(f.tabelle), QString::fromLatin1(f.feld));
        // Stops before the value is read, since a field that is missing gives an empty result.
        ASSERT_TRUE(x) << f.tabelle << "." << f.feld;
        EXPECT_EQ(x->type, f.typ) << f.tabelle << "." << f.feld;
        if (f.typ == db::FieldType::Text) {
            EXPECT_EQ(x->size, f.breite) << f.tabelle << "." << f.feld;
        }
    }
    for (const char* t : {"Daten", "Familie", "Ereignis", "Dokument", "Bilder", "Namen", "Ort", "Referenz", "Adressen",
                          "Stichwort", "Baum", "Galerie"}) {
        const auto ix = d->indexes(QString::fromLatin1(t));
        ASSERT_FALSE(ix.empty()) << t;
        // It has to be the first index as well as a unique one; the record sets of an opened
        // database start on the index of this name, as the test of the opening checks for Daten.
        EXPECT_EQ(ix.front().name, QStringLiteral("Counter")) << t;
        EXPECT_TRUE(ix.front().unique) << t;
    }
    // Quellen_DS: two links that differ only in Art_Ziel are different links.
    d->execute(QStringLiteral("INSERT INTO Quellen_DS VALUES (1, 'D', 2, 'U')"));
    d->execute(QStringLiteral("INSERT INTO Quellen_DS VALUES (1, 'D', 2, 'R')"));
    auto q = d->openTable(QStringLiteral("Quellen_DS"));
    q->setIndex(QStringLiteral("Suchen"));
    // Four key values are given, and the two rows differ in the last one alone. Landing on 'R'
    // shows that Art_Ziel belongs to the index; if the index ended before it, the two rows would
    // be equal to the seek and it could stop at 'U'.
    q->seek(QStringLiteral("="), {db::Value(1), db::Value("D"), db::Value(2), db::Value("R")});
    ASSERT_FALSE(q->noMatch());
    EXPECT_EQ(q->field(QStringLiteral("Art_Ziel")).text(), QStringLiteral("R"));
    // Familie.Suchen refuses a second family of the same name, in any case.
    d->execute(QStringLiteral("INSERT INTO Familie (Counter, Name) VALUES (1, 'Meier')"));
    try {
        // The insert has to throw. The error number is checked as well, so that a failure for
        // another reason, such as a renamed column, is not taken for the refused duplicate.
        d->execute(QStringLiteral("INSERT INTO Familie (Counter, Name) VALUES (2, 'MEIER')"));
        ADD_FAILURE() << "duplicate family name accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number, db::ErrDuplicateKey);
    }
    // Exactly one Version row with the marks and widths of a new database.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);
    // Joined with ||, a single NULL among the four marks makes the whole result NULL, so this one
    // comparison also shows that each of them is filled.
    EXPECT_EQ(
        d->scalar(QStringLiteral("SELECT KzRufnamevor || KzRufnamenach || KzTitelvor || KzGeburtsnamenach FROM Version")).text(),
        QStringLiteral("°°[}"));
    // Both widths in one number: 20 for the first names and 30 for the last names give 20 * 100 +
    // 30 = 2030.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT Vornamen_Laenge * 100 + Nachnamen_Laenge FROM Version")).toInt(), 2030);
}

// Compares the KD.MDB that the build put into the program folder with the description, where the
// test above looks at a database made during the test. It is skipped in a build without that file.
TEST_F(Familiendatenbank, GelieferteVorlageHatDasLayoutDerBeschreibung)
{
    const QString vorlage = QStringLiteral(KD_PROGRAM_DIR "/KD.MDB");
    if (!QFileInfo::exists(vorlage))
        GTEST_SKIP() << "KD.MDB not built";
    // The second of the three options opens the file read only, since it is the build's own file
    // and not a copy in the test's folder. The first stands for an exclusive connection and the
    // third for creating the file, as their uses further down show.
    auto d = db::Database::open(vorlage, db::Database::Options{false, true, false});
    EXPECT_EQ(layout(*d).toStdString(), layoutBeschreibung().toStdString());
}

// The shipped sample with the shipped companions: opens without a message, with every record set,
// in the current layout, and holds linked persons.
TEST_F(Familiendatenbank, GelieferteBeispieldatenbankOeffnetSich)
{
    const QStringList dateien = {QStringLiteral("Beispiel.KD"), QStringLiteral("Ereignis.mdb"), QStringLiteral("Geschichte.mdb"),
                                 QStringLiteral("namen.mdb"), QStringLiteral("Orte.mdb")};
    // All five files are looked for before one is copied, so a partly built program folder skips
    // the test instead of mixing shipped files with the empty companions of SetUp.
    for (const QString& f : dateien) {
        if (!QFileInfo::exists(QStringLiteral(KD_PROGRAM_DIR "/") + f))
            GTEST_SKIP() << f.toStdString() << " not built";
    }
    for (const QString& f : dateien) {
        // QFile::copy does not overwrite, and SetUp has already made companions in this folder, so
        // the old file has to go first.
        QFile::remove(dir.filePath(f));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/") + f, dir.filePath(f)));
        // The copy takes over the permissions of its source. If the built file is read only, the
        // opening would refuse the copy as write-protected, so the owner's right to write is given
        // back here.
        QFile(dir.filePath(f)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("Beispiel.KD")));
    EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
    auto& o = DM::offen();
    EXPECT_EQ(layout(*o.kd).toStdString(), layoutBeschreibung().toStdString());
    EXPECT_TRUE(o.Ereignisarten && o.Namenfont && o.Deutsch && o.Geschichte && o.NamenReferenz && o.OrteReferenz);
    EXPECT_GE(o.Daten->recordCount(), 30);
    // The inner join counts just those persons whose father's number leads to an existing person;
    // numbers that point nowhere add nothing. The next check does the same for the links to
    // events.
    EXPECT_GT(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Daten d JOIN Daten v ON v.Counter = d.vater")).toInt(), 0);
    EXPECT_GT(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel")).toInt(),
              0);
}

// ---------------------------------------------------------------- upgrade

TEST_F(Familiendatenbank, AlteFassungWirdZumLayoutDerVorlage)
{
    const QString p = alteFassung(QStringLiteral("Alt.KD"));
    // Counted in days: 30 * 365 = 10950 days back is a little under 30 years because of the leap
    // days. For the other person 36500 + 400 = 36900 days are taken, which is 375 more than the
    // 36525 days of a hundred years, so the person is over the limit on whatever day the test
    // runs.
    const qint64 geboren30 = static_cast<qint64>(heute()) - 30 * 365;
    const qint64 geboren101 = static_cast<qint64>(heute()) - 36500 - 400;
    {
        auto d = roh(p);
        // 1 alive (born 30 years ago), 2 died, 3 born over 100 years ago, 4 no dates at all.
        const qint64 geb[] = {geboren30, geboren30, geboren101, kUnbekannt};
        const qint64 tod[] = {kUnbekannt, geboren30 + 100, kUnbekannt, kUnbekannt};
        // Row i becomes person i + 1. Person 2 dies 100 days after the birth, and person 4 has
        // neither dates nor first names, which leads to the single blank expected in VNSoundex
        // below.
        for (int i = 0; i < 4; ++i)
            d->execute(QStringLiteral(
                           "INSERT INTO Daten (Counter, vnamen, nnamen, geburtsdatum, sterbedatum) VALUES (?1, ?2, ?3, ?4, ?5)"),
                       {db::Value(i + 1), db::Value(i == 3 ? QString() : QStringLiteral("Anna Maria")),
                        db::Value(QStringLiteral("Schmidt")), db::Value(geb[i]), db::Value(tod[i])});
        d->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (1, 'Schmidt')"));
        d->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (1, 'Bremen')"));
        d->execute(QStringLiteral("INSERT INTO Baum (Counter, Name) VALUES (1, 'Baum')"));
        // A pair for one rule: the blank background has to be replaced by Buch.gif, and the one
        // chosen by the user in the next row has to stay. The text in INI is there so that the
        // field is dropped with content in it.
        d->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Hintergrundbild, INI) VALUES (1, 'G', ' ', 'x.ini')"));
        d->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Hintergrundbild) VALUES (2, 'H', 'eigen.gif')"));
        d->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite) VALUES (1, 1)"));
        d->execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (1, 'Auswanderung')"));
        d->execute(QStringLiteral("UPDATE Version SET versionname = '3.0.0'"));
    }
    // Values that older versions kept outside the database: the upgrade copies this entry into
    // Baum.Textumfang of the existing chart and the GUID from the registry into
    // Version.GUID_Anwender. Both are looked up below.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"),
                       QStringLiteral("7ABC"));
    registry::SaveSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"),
                          QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    int listennamen = 0;
    // Checks the moment as well as the number of calls: the service needs the record sets, which
    // the opening can provide only once the upgrade has finished.
    DM::dienste().listennamenUeberarbeiten = [&] {
        ++listennamen;
        EXPECT_TRUE(DM::offen().Daten != nullptr);  // the record sets are open again
    };
    // Called within step 1, when the new column has been added and filled with -1 for all four
    // persons. It then writes 1900 + Counter, so person 3 has 1903 below if the result of the
    // service is kept.
    DM::dienste().geburtsjahreSchaetzen = [](db::Database& d) {
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE Plausgeburt = -1")).toInt(), 4);
        d.execute(QStringLiteral("UPDATE Daten SET Plausgeburt = 1900 + Counter"));
    };

    ASSERT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
    // Two notes frame an upgrade: T9951 appears when there is a step to do, T9952 once the upgrade
    // has gone through. The failing upgrade further down shows no T9952. The total of 2 rules out
    // further messages.
    EXPECT_EQ(anzahl(Meldungsart::Information, QStringLiteral("T9951")), 1);
    EXPECT_EQ(anzahl(Meldungsart::Information, QStringLiteral("T9952")), 1);
    EXPECT_EQ(meldungen().size(), 2u) << alleMeldungen().toStdString();
    EXPECT_EQ(listennamen, 1);
    // The switch is on after the upgrade although the service has already run once. A later
    // Listennamen_pruefen would therefore call it again and switch it off, as the test of that
    // name shows.
    EXPECT_TRUE(Wahrheit::ist_wahr(
        INI::ini_lesen(Programm::programmIni(), QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QString()),
        Wahrheit::Form::Schalter));

    auto& o = DM::offen();
    // Compared in order: the steps have to add their fields and indexes in the sequence in which
    // the description lists them, because what is added goes to the end of the table.
    EXPECT_EQ(layout(*o.kd).toStdString(), layoutBeschreibung().toStdString());

    auto wert = [&](const QString& sql) { return o.kd->scalar(sql); };
    EXPECT_EQ(wert(QStringLiteral("SELECT Plausgeburt FROM Daten WHERE Counter = 3")).toInt(), 1903);
    // One code for each word, without filling zeros and with a blank behind it: Anna gives A5,
    // Maria M6. Two more rules show in the next lines: Schmidt becomes S253, so the c counts
    // although S belongs to the same group, and Bremen becomes B65, so m and n, both 5, count once
    // despite the vowel between them.
    EXPECT_EQ(wert(QStringLiteral("SELECT VNSoundex FROM Daten WHERE Counter = 1")).text(), QStringLiteral("A5 M6 "));
    EXPECT_EQ(wert(QStringLiteral("SELECT VNSoundex FROM Daten WHERE Counter = 4")).text(), QStringLiteral(" "));
    EXPECT_EQ(wert(QStringLiteral("SELECT Soundex FROM Namen")).text(), QStringLiteral("S253 "));
    EXPECT_EQ(wert(QStringLiteral("SELECT Soundex FROM Ort")).text(), QStringLiteral("B65 "));
    EXPECT_EQ(wert(QStringLiteral("SELECT Textumfang FROM Baum")).text(), QStringLiteral("7ABC"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Flowchart FROM Baum")).text(), QStringLiteral("IMPORT_FEHLT"));
    // Six blanks each for ca1 and ca2 and one each for Titel and Geburtsname. The upgrade fills
    // new text columns with blanks; a NULL in one of them would turn the joined text into NULL.
    EXPECT_EQ(wert(QStringLiteral("SELECT ca1 || '|' || ca2 || '|' || Titel || '|' || Geburtsname FROM Daten WHERE Counter = 1"))
                  .text(),
              QStringLiteral("      |      | | "));
    // The length of 38 and the braces check the form, DISTINCT that no two persons share a GUID.
    // The pattern relies on * as the wildcard of LIKE in this database.
    EXPECT_EQ(wert(QStringLiteral("SELECT count(DISTINCT GUID) FROM Daten WHERE length(GUID) = 38 AND GUID LIKE '{*}'")).toInt(),
              4);
    // True is stored as -1, so four persons with the mark set add up to -4.
    EXPECT_EQ(wert(QStringLiteral("SELECT sum(OnlineDB) FROM Daten")).toInt(), -4);
    // The four cases in turn: born 30 years ago without a date of death is alive, a date of death
    // means dead, a birth more than a hundred years back counts as dead, and without any date the
    // person is taken to be alive.
    EXPECT_EQ(wert(QStringLiteral("SELECT Lebt FROM Daten WHERE Counter = 1")).toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Lebt FROM Daten WHERE Counter = 2")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT Lebt FROM Daten WHERE Counter = 3")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT Lebt FROM Daten WHERE Counter = 4")).toInt(), -1);
    // The order is made in the inner query because group_concat joins the rows as they arrive;
    // with the ORDER BY, gallery 1 comes before gallery 2.
    EXPECT_EQ(wert(QStringLiteral(
                       "SELECT group_concat(Hintergrundbild, ',') FROM (SELECT Hintergrundbild FROM Galerie ORDER BY Counter)"))
                  .text(),
              QStringLiteral("Buch.gif,eigen.gif"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Flowchart FROM Galerie_DS")).text(), QStringLiteral("X"));
    EXPECT_EQ(wert(QStringLiteral("SELECT erfasst FROM Stichwort")).toDouble(), heute());
    EXPECT_EQ(wert(QStringLiteral("SELECT versionname FROM Version")).text(), Schema::programmversion());
    EXPECT_EQ(wert(QStringLiteral("SELECT GUID_Anwender FROM Version")).text(),
              QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(wert(QStringLiteral("SELECT KzTitelvor || KzGeburtsnamevor FROM Version")).text(), QStringLiteral("[{"));

    // The next opening finds nothing to do.
    benutzer.gestellt.clear();
    ASSERT_TRUE(oeffnen(p));
    EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
}

// Runs the birth-year estimate that the main program installs, where the test above puts a stub in
// its place. Dropping Plausgeburt alone makes step 1 due.
TEST_F(Familiendatenbank, UpgradeSchaetztGeburtsjahreMitDemHauptprogramm)
{
    const QString p = kd(QStringLiteral("Plaus.KD"));
    {
        auto d = roh(p);
        d->dropField(QStringLiteral("Daten"), QStringLiteral("Plausgeburt"));
        const double geburt = db::toSerial(QDateTime(QDate(1900, 6, 1), QTime(0, 0)));
        d->execute(
            QStringLiteral(
                "INSERT INTO Daten (Counter, vnamen, geburtsdatum, sterbedatum, vater, mutter) VALUES (1, 'A', ?1, ?2, 0, 0)"),
            {db::Value(geburt), db::Value(kUnbekannt)});
    }
    // Has to come after SetUp, which empties the services, and before the opening, which calls
    // them during the upgrade. With the birth on 1 June 1900 known, the estimate is the year of
    // that date.
    ZIVIR1::Datenbankdienste_einrichten();
    ASSERT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
    EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT Plausgeburt FROM Daten WHERE Counter = 1")).toInt(), 1900);
}

// The upgrade depends on the role of the running program: a satellite brings an old file up to
// date except for Daten.Lebt, and a later opening by the main program does what is left.
TEST_F(Familiendatenbank, SatellitLaesstLebtAus)
{
    const QString p = alteFassung(QStringLiteral("Alt.KD"));
    Programm::zustand().hauptprogramm = false;
    ASSERT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
    EXPECT_FALSE(DM::offen().kd->field(QStringLiteral("Daten"), QStringLiteral("Lebt")));
    EXPECT_TRUE(DM::offen().kd->field(QStringLiteral("Daten"), QStringLiteral("Ahnentafel")));
    // The main program adds the rest later.
    Programm::zustand().hauptprogramm = true;
    benutzer.gestellt.clear();
    ASSERT_TRUE(oeffnen(p));
    EXPECT_EQ(layout(*DM::offen().kd).toStdString(), layoutBeschreibung().toStdString());
    // The two notes come again for the rest of the work, so the file did not count as up to date
    // after the satellite.
    EXPECT_EQ(meldungen().size(), 2u) << alleMeldungen().toStdString();
}

// Takes one thing at a time away from a current database and names the steps that have to run for
// it. It calls the upgrade directly, so record sets and the opening's own messages do not come
// into it.
TEST_F(Familiendatenbank, UpgradeEinzelfaelle)
{
    struct Fall {
        const char* name;
        std::function<void(db::Database&)> vorbereiten;
        // The steps in the order they run. A step that runs without need would appear here just as
        // one that is left out.
        std::vector<int> schritte;
    };
    const std::vector<Fall> faelle = {
        {"aktuell", [](db::Database&) {}, {}},
        {"nur Lebt", [](db::Database& d) { d.dropField(QStringLiteral("Daten"), QStringLiteral("Lebt")); }, {26}},
        {"Plausgeburt und Lebt",
         [](db::Database& d) {
             d.dropField(QStringLiteral("Daten"), QStringLiteral("Plausgeburt"));
             d.dropField(QStringLiteral("Daten"), QStringLiteral("Lebt"));
         },
         {1, 26}},
        {"Kekuel als Integer",
         [](db::Database& d) {
             // The column has to be dropped first, since a field of that name exists already. The
             // 7 written below it is lost when step 16 replaces the column: it comes back as Long
             // with 0.
             d.dropField(QStringLiteral("Daten"), QStringLiteral("Kekuel"));
             d.addField(QStringLiteral("Daten"), {QStringLiteral("Kekuel"), db::FieldType::Integer, 0});
             d.execute(QStringLiteral("UPDATE Daten SET Kekuel = 7"));
         },
         {16}},
        {"ohne Navigation", [](db::Database& d) { d.dropTable(QStringLiteral("Navigation")); }, {21}},
        {"ohne Listenindex der Ereignisse",
         [](db::Database& d) { d.execute(QStringLiteral("DROP INDEX \"Ereignis.Liste\"")); },
         {27}},
        {"ohne die Indizes der Orts-, Bild- und Ablagespalten",
         [](db::Database& d) {
             // Takes its list from the description, so an index added to step 29 later is covered
             // without a change here. In the database an index is called by its table and its
             // name, joined with a point.
             for (const Schema::Tabelle& t : Schema::familiendatenbank())
                 for (const Schema::Index& i : t.indizes)
                     if (i.schritt == 29)
                         d.execute(QStringLiteral("DROP INDEX \"%1.%2\"").arg(t.name, i.name));
         },
         {29}},
        {"Textsortierung unter dem früheren Namen",
         [](db::Database& d) {
             // Sets the schema back to the former name of the text collation, and the next line
             // makes sure that this worked; without it the case could pass with nothing to do for
             // step 28.
             db::renameCollation(d, QLatin1String(db::kTextCollation), QLatin1String(db::kFormerTextCollation));
             ASSERT_TRUE(db::schemaUsesCollation(d, QLatin1String(db::kFormerTextCollation)));
         },
         {28}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString p = kd(QStringLiteral("Fall.KD"));
        {
            auto d = roh(p);
            d->execute(
                QStringLiteral("INSERT INTO Daten (Counter, vnamen, geburtsdatum, sterbedatum) VALUES (1, 'A', 1000, 2000)"));
            // Written in every case, also in "aktuell" where no step is due, so the check below
            // shows that the upgrade sets the version even when it has nothing else to do.
            d->execute(QStringLiteral("UPDATE Version SET versionname = '4.0.0'"));
            f.vorbereiten(*d);
        }
        benutzer.gestellt.clear();
        auto d = roh(p);
        const DM::Upgradebericht r = DM::Schema_aktualisieren(*d, true);
        EXPECT_EQ(r.schritte, f.schritte);
        // A file without work must not announce an upgrade; with several steps the note still
        // comes once, not once for each step.
        EXPECT_EQ(anzahl(Meldungsart::Information, QStringLiteral("T9951")), f.schritte.empty() ? 0 : 1);
        // Single fields and indexes dropped and added again come back at the end: the same ones, in
        // another order.
        EXPECT_EQ(layout(*d, true).toStdString(), layoutBeschreibung(true).toStdString());
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT versionname FROM Version")).text(), Schema::programmversion());
        // A person who died is never set alive; the Kekule column comes back Long with 0.
        if (std::find(f.schritte.begin(), f.schritte.end(), 26) != f.schritte.end()) {
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT Lebt FROM Daten")).toInt(), 0);
        }
        // Afterwards the schema names only the system's collation, and compares still ignore case and umlauts.
        EXPECT_FALSE(db::schemaUsesCollation(*d, QLatin1String(db::kFormerTextCollation)));
        EXPECT_TRUE(db::schemaUsesCollation(*d, QLatin1String(db::kTextCollation)));
        d->execute(QStringLiteral("UPDATE Daten SET nnamen = 'Müller'"));
        // SQLite's own case-insensitive comparison folds the letters A to Z alone and would keep ü
        // and Ü apart. One row found shows that the collation now named in the schema is the
        // program's own and still works.
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE nnamen = ?1"), {db::Value(QStringLiteral("MÜLLER"))})
                      .toInt(),
                  1);
        // A record's uses are found through the indexes of its place, picture and filing-reference columns.
        for (const char* sql : {"SELECT Listentext FROM Ereignis WHERE Ort = ?1 ORDER BY rowid",
                                "SELECT Listname FROM Daten WHERE Bild = ?1 ORDER BY rowid",
                                "SELECT Name FROM Ort WHERE Referenz = ?1 ORDER BY rowid"}) {
            // Asks SQLite how it would run the query instead of running it, so ?1 can stay
            // unbound. Column 3 of each row holds the description of one part of the plan.
            db::Statement plan(*d, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql));
            QStringList schritte;
            while (plan.step())
                schritte << plan.text(3);
            EXPECT_TRUE(schritte.join(u';').contains(QStringLiteral("USING INDEX")))
                << sql << ": " << schritte.join(u';').toStdString();
            // Within one value an index keeps its entries in the order of rowid, so the ORDER BY
            // costs nothing when the index is used. A "TEMP B-TREE" in the plan would mean that
            // the rows are collected and sorted first.
            EXPECT_FALSE(schritte.join(u';').contains(QStringLiteral("TEMP B-TREE"))) << sql;
        }
        // Clearing the chronicle's choice reads only the chosen events, through their own index.
        {
            db::Statement plan(*d, QStringLiteral("EXPLAIN QUERY PLAN UPDATE Ereignis SET markierung = 0 WHERE markierung <> 0"));
            QStringList schritte;
            while (plan.step())
                schritte << plan.text(3);
            EXPECT_TRUE(schritte.join(u';').contains(QStringLiteral("USING INDEX Ereignis.Markierung")))
                << schritte.join(u';').toStdString();
        }
        if (f.schritte == std::vector<int>{16}) {
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT Kekuel FROM Daten")).toInt(), 0);
        }
        // The module's state lasts from one round of the loop to the next, so the flag is put back
        // for the next case to count T9951 from the same starting point.
        DM::zustand().upgradeMeldung = false;
        d->close();
        QFile::remove(p);
    }
}

// A file of an older import holds its joined words with underscores in the name columns: the
// opening mends them once, silently, in one step; the list names, the name words and the change
// dates stay as they were, and a later opening finds nothing to do.
TEST_F(Familiendatenbank, NamensspaltenWerdenEinmalStillAusgebessert)
{
    const QString p = kd(QStringLiteral("Namen.KD"));
    const QString listname = QStringLiteral("Tudor [Duke of Cornwall] [Kin Louis_VII the_Younger ");
    {
        auto d = roh(p);
        // The field Datenstand marks a file whose name columns have been mended. Without it the
        // file counts as one from before that step, which aktualisierungFaellig confirms below.
        d->dropField(QStringLiteral("Version"), QStringLiteral("Datenstand"));
        // Counter, vnamen, nnamen, Geburtsname and Titel. Person 1 has underscores in first names
        // and titles, person 2 in the last name and a doubled one in the birth name, person 3 has
        // none and must come out as it went in, and person 4 has an empty birth name and a single
        // title.
        const char* zeilen[][5] = {
            {"1", "Louis_VII the_Younger", "Tudor", " ", "Duke_of_Cornwall King_of_England "},
            {"2", "Anna ", "von_der_Heide ", "{M__ller} ", " "},
            {"3", "°Hans° Peter ", "M\u00fcller ", " ", "[Dr. med] "},  // as the data sheet saves it
            {"4", "Karl", "Weber", "", "Nobility_title "},
        };
        for (const auto& z : zeilen)
            d->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, listname, geaendert) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1000)"),
                       {db::Value(QString::fromUtf8(z[0]).toInt()), db::Value(QString::fromUtf8(z[1])),
                        db::Value(QString::fromUtf8(z[2])), db::Value(QString::fromUtf8(z[3])),
                        db::Value(QString::fromUtf8(z[4])), db::Value(listname)});
        d->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (1, 'Louis_VII')"));
        d->execute(
            QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung) VALUES (1, 1, 'Louis_VII', 'V', 1)"));
        ASSERT_TRUE(DM::aktualisierungFaellig(*d, true));
    }
    int listennamen = 0;
    // This step changes names without having the list names rebuilt, so the counter has to stay at
    // 0. The list name given to each person is one that a rebuild would not produce from their
    // columns.
    DM::dienste().listennamenUeberarbeiten = [&] { ++listennamen; };
    ASSERT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
    EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
    EXPECT_EQ(listennamen, 0);
    DM::offen().schliessen();
    {
        auto d = roh(p);
        const struct {
            // In the names an underscore becomes a blank, and the two in "M__ller" become one. In
            // the titles the blanks separate the titles, so each joined one gets brackets to keep
            // it together: "Duke_of_Cornwall King_of_England " becomes "[Duke of Cornwall] [King
            // of England] ". A title already in brackets stays as it is.
            qint64 person;
            const char *vnamen, *nnamen, *geburtsname, *titel;
        } soll[] = {
            {1, "Louis VII the Younger", "Tudor", " ", "[Duke of Cornwall] [King of England] "},
            {2, "Anna ", "von der Heide ", "{M ller} ", " "},
            {3, "°Hans° Peter ", "M\u00fcller ", " ", "[Dr. med] "},
            {4, "Karl", "Weber", "", "[Nobility title] "},
        };
        for (const auto& z : soll) {
            SCOPED_TRACE(z.person);
            db::Statement q(*d, "SELECT vnamen, nnamen, Geburtsname, Titel, listname, geaendert FROM Daten WHERE Counter = ?1");
            q.bind(1, z.person);
            ASSERT_TRUE(q.step());
            EXPECT_EQ(q.text(0), QString::fromUtf8(z.vnamen));
            EXPECT_EQ(q.text(1), QString::fromUtf8(z.nnamen));
            EXPECT_EQ(q.text(2), QString::fromUtf8(z.geburtsname));
            EXPECT_EQ(q.text(3), QString::fromUtf8(z.titel));
            EXPECT_EQ(q.text(4), listname);
            // The change date is still the 1000 written above: mending is not an edit by the user
            // and must not look like one.
            EXPECT_EQ(q.value(5).toInt(), 1000);
        }
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT Namen FROM Namen_DS WHERE Quelle = 1")).text(), QStringLiteral("Louis_VII"));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT Namen FROM Namen WHERE Counter = 1")).text(), QStringLiteral("Louis_VII"));
        EXPECT_FALSE(DM::aktualisierungFaellig(*d, true));
        // a name typed later with an underscore is the user's: the step does not come again
        d->execute(QStringLiteral("UPDATE Daten SET vnamen = 'A_B' WHERE Counter = 4"));
        EXPECT_TRUE(DM::Schema_aktualisieren(*d, true).schritte.empty());
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 4")).text(), QStringLiteral("A_B"));
        d->close();
    }
}

// Older files keep the marks for title and call name in four columns with other names. The step
// that adds the six new columns has to carry usable marks over and fill in the standard ones where
// there is none.
TEST_F(Familiendatenbank, AlteKennzeichenWerdenUebernommen)
{
    const QString p = kd(QStringLiteral("Marken.KD"));
    {
        auto d = roh(p);
        for (const char* f :
             {"KzTitelvor", "KzTitelnach", "KzRufnamevor", "KzRufnamenach", "KzGeburtsnamevor", "KzGeburtsnamenach"})
            d->dropField(QStringLiteral("Version"), QString::fromLatin1(f));
        for (const char* f : {"kztitelliste", "kztiteltafel", "kzrufnameliste", "kzrufnametafel"})
            d->addField(QStringLiteral("Version"), {QString::fromLatin1(f), db::FieldType::Text, 255});
        // Two usable marks, one text of several characters and one NULL. The first two are taken
        // over as KzTitelvor and KzTitelnach; the other two cannot serve as a mark, so the call
        // name gets the standard ° on both sides, and KzGeburtsnamevor, which had no old column,
        // its {. Joined, that is "<>°°{".
        d->execute(QStringLiteral(
            "UPDATE Version SET kztitelliste = '<', kztiteltafel = '>', kzrufnameliste = 'zu lang', kzrufnametafel = NULL"));
    }
    auto d = roh(p);
    const DM::Upgradebericht r = DM::Schema_aktualisieren(*d, true);
    EXPECT_EQ(r.schritte, std::vector<int>{2});
    EXPECT_EQ(d->scalar(QStringLiteral(
                            "SELECT KzTitelvor || KzTitelnach || KzRufnamevor || KzRufnamenach || KzGeburtsnamevor FROM Version"))
                  .text(),
              QStringLiteral("<>°°{"));
}

// A failing step is rolled back, the steps before it stay, the opening reports it and goes back
// to the previous database; the next opening carries on from that step.
TEST_F(Familiendatenbank, FehlschlagenderSchrittWirdZurueckgenommenUndGemeldet)
{
    const QString a = kd(QStringLiteral("A.KD"));
    ASSERT_TRUE(oeffnen(a));
    // A second owner of the connection. Comparing it afterwards with DM::offen().kd shows that the
    // same connection is current again and not a new one on the same file.
    auto vorher = DM::offen().kd;

    const QString b = alteFassung(QStringLiteral("B.KD"));
    {
        auto d = roh(b);
        d->execute(QStringLiteral("INSERT INTO Baum (Counter, Name) VALUES (1, 'Baum')"));
        // One person is needed to see step 1 at work: no estimate is installed in this test, so
        // the -1 that the step writes is still there at the end.
        d->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen) VALUES (1, 'Anna')"));
        // Step 3 writes Baum.Textumfang into every chart and fails here.
        d->execute(QStringLiteral("CREATE TRIGGER kaputt BEFORE UPDATE ON Baum BEGIN SELECT RAISE(ABORT, 'Baum gesperrt'); END"));
    }
    benutzer.gestellt.clear();
    EXPECT_FALSE(oeffnen(b));
    // The opening's general error text and the number of the failed step are looked for
    // separately; the missing T9952 shows that the upgrade was not reported as finished.
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1005")), 1) << alleMeldungen().toStdString();
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("step 3")), 1) << alleMeldungen().toStdString();
    EXPECT_EQ(anzahl(Meldungsart::Information, QStringLiteral("T9952")), 0);
    // The previous database is the current one, with its record sets.
    EXPECT_EQ(DM::offen().datei, QStringLiteral("A.KD"));
    EXPECT_EQ(DM::offen().kd, vorher);
    ASSERT_TRUE(DM::offen().Daten);
    EXPECT_TRUE(vorher->isOpen());
    {
        auto d = roh(b);
        EXPECT_TRUE(d->field(QStringLiteral("Daten"), QStringLiteral("Plausgeburt")));   // step 1 done
        EXPECT_TRUE(d->field(QStringLiteral("Version"), QStringLiteral("KzTitelvor")));  // step 2 done
        EXPECT_FALSE(d->field(QStringLiteral("Baum"), QStringLiteral("Textumfang")));    // step 3 undone
        EXPECT_FALSE(d->field(QStringLiteral("Baum"), QStringLiteral("Bildrichtung")));  // not reached
        // Each step is a transaction of its own: the work of step 1 is in the file although step 3
        // failed. This is what allows the next opening to begin at step 3.
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT Plausgeburt FROM Daten")).toInt(), -1);
        d->execute(QStringLiteral("DROP TRIGGER kaputt"));
    }
    benutzer.gestellt.clear();
    DM::zustand().upgradeMeldung = false;
    ASSERT_TRUE(oeffnen(b)) << alleMeldungen().toStdString();
    EXPECT_EQ(layout(*DM::offen().kd).toStdString(), layoutBeschreibung().toStdString());
}

// When the very first step fails, there is nothing before it to keep, and the layout has to be
// exactly the one from before the call.
TEST_F(Familiendatenbank, ErsterSchrittScheitertDateiBleibtUnveraendert)
{
    const QString b = alteFassung(QStringLiteral("B.KD"));
    {
        auto d = roh(b);
        d->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen) VALUES (1, 'Anna')"));
    }
    QString vorher;
    {
        auto d = roh(b);
        vorher = layout(*d);
    }
    // Writes first and throws then, so there is something to take back: the added column, its -1
    // values and this update belong to the same transaction.
    DM::dienste().geburtsjahreSchaetzen = [](db::Database& d) {
        d.execute(QStringLiteral("UPDATE Daten SET Plausgeburt = 1950"));
        throw db::Error{db::ErrGeneral, QStringLiteral("Schätzung fehlgeschlagen")};
    };
    auto d = roh(b);
    try {
        DM::Schema_aktualisieren(*d, true);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        // The upgrade passes the error on with the number of the step in its text; the opening
        // puts that text into its message.
        EXPECT_TRUE(e.text.contains(QStringLiteral("step 1"))) << e.text.toStdString();
    }
    EXPECT_EQ(layout(*d), vorher);
    // A transaction left open would keep its lock on the file and let the next begin on this
    // connection fail.
    EXPECT_FALSE(d->inTransaction());
}

// ---------------------------------------------------------------- opening

TEST_F(Familiendatenbank, OeffnenWaehltDieRichtigeDatei)
{
    const QString klein = kd(QStringLiteral("klein.mdb"));
    // A complete family database in spite of its name, so the extension alone decides that the
    // sample is opened in its place.
    const QString fremd = kd(QStringLiteral("fremd.txt"));
    struct Fall {
        QString ordner, datei, erwartet;
    };
    const std::vector<Fall> faelle = {
        {ordner, QStringLiteral("klein.mdb"), QStringLiteral("klein.mdb")},                        // small letters open that file
        {ordner + QStringLiteral("/"), QStringLiteral("klein.mdb"), QStringLiteral("klein.mdb")},  // trailing separator
        {ordner, QStringLiteral("fremd.txt"), QStringLiteral("Beispiel.KD")},  // another extension: the sample
        {ordner, QStringLiteral("fehlt.KD"), QStringLiteral("Beispiel.KD")},   // missing file: the sample
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        // Makes the last two cases create the sample themselves; otherwise the fourth could pass
        // with the file left by the third.
        QFile::remove(dir.filePath(QStringLiteral("Beispiel.KD")));
        benutzer.gestellt.clear();
        EXPECT_TRUE(DM::Datenbank_oeffnen_intern(f.ordner, f.datei)) << alleMeldungen().toStdString();
        EXPECT_EQ(DM::offen().datei, f.erwartet);
        // The folder is compared without a separator at its end, also for the case that passes one
        // in.
        EXPECT_EQ(DM::offen().ordner, ordner);
        EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
        ASSERT_TRUE(DM::offen().offen());
        // Every record set of the opening is there.
        for (const char* t : {"Baum",        "Baum_DS", "Bilder",    "Daten",        "Daten_DS", "Dokument",    "Ereignis",
                              "Ereignis_DS", "Familie", "Galerie",   "Galerie_DS",   "Namen_DS", "Namen",       "Quellen_DS",
                              "Referenz",    "Ort",     "Stichwort", "Stichwort_DS", "Adressen", "Adressen_DS", "Version"})
            EXPECT_TRUE(DM::offen().tabelle(QString::fromLatin1(t))) << t;
        EXPECT_TRUE(DM::offen().Navigation);
        EXPECT_TRUE(DM::offen().Ereignisarten);
        EXPECT_TRUE(DM::offen().Namenfont);
        EXPECT_TRUE(DM::offen().Deutsch);
        EXPECT_TRUE(DM::offen().Geschichte);
        EXPECT_TRUE(DM::offen().NamenReferenz);
        EXPECT_TRUE(DM::offen().OrteReferenz);
        // The record set stands on the index Counter from the start, so code that seeks a person
        // by number need not choose it first.
        EXPECT_EQ(DM::offen().Daten->index(), QStringLiteral("Counter"));
    }
    Q_UNUSED(klein);
    Q_UNUSED(fremd);
}

// With neither the requested file nor the template there, the sample is still made, this time from
// the description, and it has the same layout.
TEST_F(Familiendatenbank, BeispielOhneVorlageWirdAusDerBeschreibungAngelegt)
{
    QFile::remove(dir.filePath(QStringLiteral("KD.MDB")));
    EXPECT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("fehlt.KD")));
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
    EXPECT_EQ(layout(*DM::offen().kd).toStdString(), layoutBeschreibung().toStdString());
}

// Opening the current file again has to close every connection to it first, also one held
// elsewhere under another spelling of the path, and no connection to a different file.
TEST_F(Familiendatenbank, DieselbeDateiWirdGeschlossenUndNeuGeoeffnet)
{
    const QString a = kd(QStringLiteral("A.KD"));
    ASSERT_TRUE(oeffnen(a));
    // Kept beyond the second opening so that isOpen can still be asked: the old connection has to
    // be closed, not merely dropped from DM::offen().
    auto erste = DM::offen().kd;
    // An opening of the same file under another spelling of its path, made elsewhere.
    auto andere = Sprachemodul::Datenbank_oeffnen(ordner + QStringLiteral("/./A.KD"));
    // A family database whose name is contained in the language database's name.
    const QString e = kd(QStringLiteral("e.mdb"));
    Q_UNUSED(e);

    ASSERT_TRUE(oeffnen(a));
    EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
    EXPECT_FALSE(erste->isOpen());
    EXPECT_FALSE(andere->isOpen());
    EXPECT_TRUE(DM::offen().kd->isOpen());

    // "language.mdb" ends in "e.mdb". If connections were picked by a part of the name, opening
    // this file would close the language database as well, and the text asked for below could not
    // be read.
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("e.mdb")));
    EXPECT_TRUE(Sprachemodul::Sprachdatenbank_offen());  // language.mdb is another file
    EXPECT_EQ(Sprachemodul::Text_holen(1003), QStringLiteral("T1003"));
}

// The installation's GUID goes into a file that has none yet; a file that already carries one
// keeps it, even though it is another installation's.
TEST_F(Familiendatenbank, InstallationskennungWirdEingetragen)
{
    DM::zustand().installationsId = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    const QString leer = kd(QStringLiteral("leer.KD"));
    const QString eigen = kd(QStringLiteral("eigen.KD"));
    roh(eigen)->execute(QStringLiteral("UPDATE Version SET GUID_Anwender = '{00000000-0000-0000-0000-000000000001}'"));
    ASSERT_TRUE(oeffnen(leer));
    EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text(), DM::zustand().installationsId);
    ASSERT_TRUE(oeffnen(eigen));
    EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT GUID_Anwender FROM Version")).text(),
              QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    const QString g = DM::neue_GUID();
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters, which is also the width of
    // the GUID columns.
    EXPECT_EQ(g.size(), 38);
    EXPECT_TRUE(g.startsWith(u'{') && g.endsWith(u'}'));
    EXPECT_EQ(g, g.toUpper());
}

// A file that stays locked past the 400 ms set in SetUp is given up. What is opened then depends
// on whether there was a database before.
TEST_F(Familiendatenbank, GesperrteDateiMeldetUndOeffnetDieVorherigeWieder)
{
    const QString a = kd(QStringLiteral("A.KD"));
    const QString b = kd(QStringLiteral("B.KD"));
    ASSERT_TRUE(oeffnen(a));
    std::shared_ptr<db::Database> sperre;
    try {
        sperre = db::Database::open(b, db::Database::Options{true, false, false});  // held exclusively
        // The exclusive lock is taken with the first write, so a write is needed even though it
        // changes no value. The connection has to live until the end of the test to keep the lock.
        sperre->execute(QStringLiteral("UPDATE Version SET versionname = versionname"));
    } catch (const db::Error& e) {
        FAIL() << e.number << " " << e.text.toStdString();
    }

    benutzer.gestellt.clear();
    EXPECT_FALSE(oeffnen(b));
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1003")), 1) << alleMeldungen().toStdString();
    // The name of the previous database and the text T1004 follow each other without a gap in the
    // message, so this one search checks that the right file is named as the one opened again.
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("A.KDT1004")), 1) << alleMeldungen().toStdString();
    EXPECT_EQ(DM::offen().datei, QStringLiteral("A.KD"));
    ASSERT_TRUE(DM::offen().offen());
    EXPECT_TRUE(DM::offen().Daten);

    // At start, with no previous database, the sample is opened instead.
    DM::offen().schliessen();
    DM::offen().ordner.clear();
    DM::offen().datei.clear();
    benutzer.gestellt.clear();
    EXPECT_FALSE(oeffnen(b));
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1003")), 1) << alleMeldungen().toStdString();
    // There is no previous database to name this time, so T1004 must be missing although the
    // sample is opened.
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1004")), 0) << alleMeldungen().toStdString();
    EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
    EXPECT_TRUE(DM::offen().offen());
}

// A file of another kind is read only: it keeps every byte, and the refusal is the language text
// with the file's path.
TEST_F(Familiendatenbank, KeineFamiliendatenbankWirdUnveraendertMitDemSprachtextAbgelehnt)
{
    const QString a = kd(QStringLiteral("A.KD"));
    // Two files that are no databases at all, one with content and one of no length. The empty one
    // matters because SQLite accepts an empty file as a new database and would write to it.
    datei_schreiben(dir.filePath(QStringLiteral("Muell.KD")), QByteArray(8192, 'x'));
    datei_schreiben(dir.filePath(QStringLiteral("Leer.KD")), QByteArray());
    // A database of the engine with tables of its own, in the rollback journal and in the log.
    for (const char* name : {"Fremd.KD", "FremdLog.KD"}) {
        auto d = db::Database::open(dir.filePath(QString::fromLatin1(name)), db::Database::Options{false, false, true});
        d->createTable(QStringLiteral("Notizen"), {{QStringLiteral("Text"), db::FieldType::Memo, 0}});
        d->execute(QStringLiteral("INSERT INTO Notizen VALUES ('fremd')"));
        // Compared as string_view because == on two char pointers would compare addresses. Of the
        // pair, Fremd.KD goes back to the rollback journal and FremdLog.KD stays with the log.
        if (std::string_view(name) == "Fremd.KD")
            d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        d->close();
    }
    QFile::copy(dir.filePath(QStringLiteral("language.mdb")), dir.filePath(QStringLiteral("Sprache.KD")));

    for (const char* name : {"Muell.KD", "Leer.KD", "Fremd.KD", "FremdLog.KD", "Sprache.KD"}) {
        SCOPED_TRACE(name);
        const QString p = dir.filePath(QString::fromLatin1(name));
        // Taken before the first attempt; the same bytes are compared after both refusals, once
        // with a previous database and once without.
        const QByteArray vorherInhalt = dateiinhalt(p);
        ASSERT_TRUE(oeffnen(a));
        auto vorher = DM::offen().kd;
        benutzer.gestellt.clear();
        EXPECT_FALSE(oeffnen(p));
        ASSERT_EQ(meldungen().size(), 1u) << alleMeldungen().toStdString();
        EXPECT_EQ(meldungen()[0].art, Meldungsart::Fehler);
        EXPECT_EQ(meldungen()[0].text, QStringLiteral("T1036\n") + QDir::toNativeSeparators(p));
        // The same connection as before, not a new one: the file is looked at before the current
        // database is let go.
        EXPECT_EQ(DM::offen().kd, vorher);  // stays open, untouched
        EXPECT_EQ(DM::offen().datei, QStringLiteral("A.KD"));
        EXPECT_TRUE(DM::offen().Daten);
        EXPECT_EQ(dateiinhalt(p), vorherInhalt);

        // At start, with no previous database, the sample is opened instead.
        DM::offen().schliessen();
        DM::offen().ordner.clear();
        DM::offen().datei.clear();
        benutzer.gestellt.clear();
        EXPECT_FALSE(oeffnen(p));
        EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1036\n")), 1) << alleMeldungen().toStdString();
        EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        EXPECT_TRUE(DM::offen().offen());
        EXPECT_EQ(dateiinhalt(p), vorherInhalt);
        // nor files beside it
        EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-shm")));
    }
    // A family database whose name holds characters of a link's syntax opens as any other.
    for (const char* name : {"Familie #1 ?ü%20&x=y.KD", "Log offen.KD"}) {
        // Characters such as #, ?, % and & have a meaning in a link. If the path reached the
        // engine as one without being escaped, it would be cut at the # or the ?, or %20 would
        // become a blank, and another file would be looked for.
        SCOPED_TRACE(name);
        const QString p = kd(QString::fromUtf8(name));
        std::shared_ptr<db::Database> haltend;
        if (std::string_view(name) == "Log offen.KD") {
            // another connection keeps rows in the log: the look reads them through it
            haltend = roh(p);
            // Without automatic checkpoints the new row stays in the "-wal" file. A look at the
            // main file alone would miss it, so finding row 78 after the opening shows that the
            // log was read too.
            haltend->execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
            haltend->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (78, 'Im Log', 0)"));
        }
        EXPECT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
        EXPECT_EQ(DM::offen().datei, QString::fromUtf8(name));
        if (haltend) {
            EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 78")).text(),
                      QStringLiteral("Im Log"));
        }
        DM::offen().schliessen();
    }
    // The foreign file in the rollback journal is still in it, as a plain connection sees.
    auto fremd = roh(dir.filePath(QStringLiteral("FremdLog.KD")));
    EXPECT_EQ(fremd->scalar(QStringLiteral("SELECT Text FROM Notizen")).text(), QStringLiteral("fremd"));
}

// A file that a later version of the program wrote names that version: it is neither opened nor
// upgraded, keeps every byte, and the message says why; earlier and odd version texts open.
TEST_F(Familiendatenbank, NeueresFormatWirdUnveraendertMitDemSprachtextAbgelehnt)
{
    const QString a = kd(QStringLiteral("A.KD"));
    const struct {
        const char* version;
        bool neuer;
    } faelle[] = {{"4.2.0", true},   {"4.1.1", true}, {"5", true},        {"10.0.0.1", true}, {"4.1.0", false},
                  {"3.0.12", false}, {"4.1", false},  {"4.1.0.0", false}, {" ", false},       {"4.x", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        const QString p = kd(QStringLiteral("N.KD"));
        {
            auto d = roh(p);
            d->execute(QStringLiteral("UPDATE Version SET versionname = ?1"), {db::Value(QString::fromLatin1(f.version))});
            // Closed before the bytes are read, so that the new version text is in the file itself
            // and not still in a log beside it.
            d->close();
        }
        const QByteArray vorher = dateiinhalt(p);
        ASSERT_TRUE(oeffnen(a));
        auto offenVorher = DM::offen().kd;
        benutzer.gestellt.clear();
        if (!f.neuer) {
            EXPECT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
            // A file that is not newer is brought to the running program's version by the opening,
            // whatever odd text stood there before.
            EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT versionname FROM Version")).text(),
                      Schema::programmversion());
            DM::offen().schliessen();
            continue;
        }
        EXPECT_FALSE(oeffnen(p));
        ASSERT_EQ(meldungen().size(), 1u) << alleMeldungen().toStdString();
        EXPECT_EQ(meldungen()[0].art, Meldungsart::Fehler);
        // Path and version follow on a second line, for example "(4.2.0)" at its end, so the user
        // sees which version wrote the file.
        EXPECT_EQ(meldungen()[0].text,
                  QStringLiteral("T32700\n%1 (%2)").arg(QDir::toNativeSeparators(p), QString::fromLatin1(f.version)));
        EXPECT_EQ(DM::offen().kd, offenVorher);
        EXPECT_EQ(dateiinhalt(p), vorher);
        EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-journal")));
        // Nor does an upgrade called on its own change it.
        auto d = roh(p);
        // The version is checked in the upgrade too, not just in the opening, because the upgrade
        // can be called on its own. Its error has a number of its own, and the version text must
        // still be the newer one afterwards.
        try {
            DM::Schema_aktualisieren(*d, true);
            ADD_FAILURE() << "upgraded";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number, DM::ErrNeueresFormat);
        }
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT versionname FROM Version")).text(), QString::fromLatin1(f.version));
        d->close();
    }
}

// A program killed in a write in the rollback journal leaves the journal beside the file: a
// read-only connection says so; the opening rolls it back, says so, and the file holds its last
// committed state.
TEST_F(Familiendatenbank, AbgebrochenerSchreibvorgangWirdGemeldetUndZurueckgenommen)
{
    const QString p = kd(QStringLiteral("J.KD"));
    vierhundertOrte(p);
    // In this style the child process is a plain fork that goes on from here, with the file
    // already prepared. The child opens its own connection, since a SQLite connection must not be
    // carried across a fork.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto d = db::Database::open(p);
            d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
            d->execute(QStringLiteral("PRAGMA cache_size=2"));
            d->begin();
            d->execute(QStringLiteral("UPDATE Ort SET Name = 'halb'"));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The rest of the test depends on it: without a journal that has content there is nothing to
    // roll back, and the opening would rightly stay silent.
    ASSERT_TRUE(QFileInfo(p + QStringLiteral("-journal")).size() > 0);

    const QString journal = QDir::toNativeSeparators(p + QStringLiteral("-journal"));
    try {
        // Rolling back means writing to the file, which a read-only connection cannot do. It
        // therefore has to report ErrRollback with the journal's path and not hand out
        // half-written rows.
        auto d = db::Database::open(p, db::Database::Options{false, true, false});
        ADD_FAILURE() << "read past the journal";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number, db::ErrRollback) << e.text.toStdString();
        EXPECT_EQ(e.text, journal);
    }

    EXPECT_TRUE(oeffnen(p)) << alleMeldungen().toStdString();
    ASSERT_NO_FATAL_FAILURE(zurueckgenommen(p));
    DM::offen().schliessen();
    EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-journal")));
    // The same kind of connection that was refused above now opens, so the opening has rolled the
    // journal back for good and not just for its own reading.
    auto lesend = db::Database::open(p, db::Database::Options{false, true, false});
    EXPECT_EQ(lesend->scalar(QStringLiteral("PRAGMA quick_check")).text(), QStringLiteral("ok"));
}

// Another program in the middle of a write in the rollback journal, with pages of its write in
// the file: the opening shows its wait at once; when that program is killed meanwhile, its write
// is rolled back and the file opens in its last committed state.
TEST_F(Familiendatenbank, ImWartenAbgebrochenerSchreibvorgangWirdZurueckgenommen)
{
    const QString p = kd(QStringLiteral("H.KD"));
    vierhundertOrte(p);
    // Longer than the 400 ms of SetUp, so that there is time left after the kill for the opening
    // to get the lock and roll the write back.
    DM::zustand().sperrwartezeit = 3000;
    testhilfe::ZweitesProgramm anderes;
    // With two cached pages the update pushes changed pages into the file while its transaction is
    // still open. The exclusive lock stays with the other program until it ends.
    ASSERT_NO_FATAL_FAILURE(anderesProgramm(anderes, QStringLiteral("H.KD"),
                                            {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA cache_size=2"),
                                             QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("UPDATE Ort SET Name = 'halb'")}));
    ASSERT_TRUE(QFileInfo(p + QStringLiteral("-journal")).size() > 0);

    bool getoetet = false;
    // The first argument is the time waited so far; a negative one reports the end of a wait. The
    // program is killed at the first report, and the flag prevents a second attempt. The system
    // frees its locks, but its journal stays behind.
    DM::dienste().sperreWarten = [&](int gewartet, int) {
        if (gewartet >= 0 && !getoetet) {
            anderes.toeten();
            getoetet = true;
        }
    };
    const bool geoeffnet = oeffnen(p);
    // The lambda refers to local variables of this test, while the services outlive them, so it is
    // taken out as soon as the opening is done.
    DM::dienste().sperreWarten = nullptr;
    EXPECT_TRUE(getoetet);
    ASSERT_TRUE(geoeffnet) << alleMeldungen().toStdString();
    ASSERT_NO_FATAL_FAILURE(zurueckgenommen(p));
    DM::offen().schliessen();
}

// The look for a broken-off write beside a file another program holds in the rollback journal:
// inside a wait for locks it waits as that wait does, shown from its first step; without one it
// finds the journal that program's own, at once.
TEST_F(Familiendatenbank, JournalEinesHaltendenProgrammsWirdNurImGezeigtenWartenGeprueft)
{
    const QString p = kd(QStringLiteral("G.KD"));
    testhilfe::ZweitesProgramm anderes;
    ASSERT_NO_FATAL_FAILURE(anderesProgramm(anderes, QStringLiteral("G.KD"),
                                            {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("BEGIN EXCLUSIVE"),
                                             QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (77, 'Fremd', 0)")}));
    ASSERT_TRUE(QFileInfo::exists(p + QStringLiteral("-journal")));

    // No LockWait is in force here, so the call returns at once. False means that nothing was
    // rolled back: the journal belongs to a program that is still writing.
    EXPECT_FALSE(db::rollBackJournal(p));
    {
        // Let go in the first step of the wait: the probe sees the file as it is then.
        QString freigabe;
        int schritte = 0;
        // While this object lives, calls for a lock in its block wait for up to 60000 ms and
        // report each step to the function. The commit is sent in step 1, so the wait ends long
        // before its limit and ranOut stays false.
        db::LockWait warten(60000, [&](int) {
            if (++schritte == 1)
                freigabe = anderes.sql(QStringLiteral("COMMIT"));
        });
        // False again, but for another reason: after the commit the journal is gone and the write
        // is complete, so there is nothing to take back. Row 77, read at the end, confirms that it
        // was not undone.
        EXPECT_FALSE(db::rollBackJournal(p));
        EXPECT_EQ(freigabe, QStringLiteral("ok"));
        EXPECT_FALSE(warten.ranOut());
    }
    EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("-journal")));
    EXPECT_TRUE(anderes.beenden());
    auto lesend = db::Database::open(p, db::Database::Options{false, true, false});
    EXPECT_EQ(lesend->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 77")).text(), QStringLiteral("Fremd"));
}

// Another program writing to the file: the opening waits for it, showing the wait, and when the
// wait is over asks whether to wait again; Cancel keeps the previous database.
TEST_F(Familiendatenbank, SperreEinesAnderenProgrammsWirdAbgewartetDannWirdGefragt)
{
    const QString a = kd(QStringLiteral("A.KD"));
    const QString b = kd(QStringLiteral("B.KD"));
    DM::zustand().sperrwartezeit = 1500;
    // In the log mode a writer holds off other writers while reading goes on; with the rollback
    // journal in the second list the exclusive lock keeps readers out as well. The opening meets
    // the lock at different points in the two cases and has to wait in both.
    const QStringList schreiben = {QStringLiteral("BEGIN IMMEDIATE"),
                                   QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (77, 'Fremd', 0)")};
    const QStringList exklusiv = {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("BEGIN EXCLUSIVE"),
                                  QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (77, 'Fremd', 0)")};
    const struct {
        const char* fall;
        QStringList sperren;        // the other program's statements
        std::deque<int> antworten;  // to the question whether to wait again
        int freigabe;               // the wait in which the other program commits (0: never)
        bool anzeigeDienst;         // the wait shown through the service, else the progress display
    } faelle[] = {
        {"a write in the log, committed within the wait", schreiben, {}, 1, true},
        {"an exclusive lock in the rollback journal, committed within the wait", exklusiv, {}, 1, true},
        {"held past the wait, waited for again", schreiben, {Benutzer::ErgWiederholen}, 2, true},
        {"held past the wait, not waited for again", schreiben, {Benutzer::ErgAbbrechen}, 0, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Brings B.KD back to the log mode, which the exclusive case has switched off, so each
        // case starts from the same state.
        ASSERT_TRUE(oeffnen(b));  // in the log, as the programs keep it
        DM::offen().schliessen();
        ASSERT_TRUE(oeffnen(a));
        const QByteArray vorherB = dateiinhalt(b);

        testhilfe::ZweitesProgramm anderes;
        ASSERT_NO_FATAL_FAILURE(anderesProgramm(anderes, QStringLiteral("B.KD"), f.sperren));

        // The number of the current wait, the longest time reported and the wait in which the
        // commit was sent. A negative time ends a wait and raises the first one: in the third case
        // wait 1 runs to 1500 ms, the question is answered with a repeat, and the commit follows
        // in wait 2.
        int warten = 1, hoechstGewartet = 0, frei = 0;
        if (f.anzeigeDienst)
            DM::dienste().sperreWarten = [&](int gewartet, int hoechstens) {
                EXPECT_EQ(hoechstens, 1500);
                if (gewartet < 0) {
                    ++warten;
                    return;
                }
                hoechstGewartet = std::max(hoechstGewartet, gewartet);
                // The commit is sent once and not before 200 ms, so the wait has really been going
                // on. A refused commit gives -1, which matches no expected value in the comparison
                // below.
                if (warten == f.freigabe && gewartet >= 200 && !frei)
                    frei = anderes.sql(QStringLiteral("COMMIT")) == QLatin1String("ok") ? warten : -1;
            };
        benutzer.gestellt.clear();
        benutzer.fortschritte.clear();
        // The replies are used up in order. A case without any expects no question, and the count
        // of questions is compared with the number of replies.
        benutzer.antworten = f.antworten;
        const bool geoeffnet = oeffnen(b);
        DM::dienste().sperreWarten = nullptr;

        int fragen = 0;
        // Text and buttons both have to match: the question offers to repeat or to cancel. Other
        // messages are not counted here, so comparing this count with the size of gestellt shows
        // whether there were any.
        for (const Benutzer::Frage& q : benutzer.gestellt)
            fragen += q.text == QStringLiteral("T1003\nT1038") && q.knoepfe == Benutzer::WiederholenAbbrechen;
        EXPECT_EQ(fragen, int(f.antworten.size())) << alleMeldungen().toStdString();
        EXPECT_EQ(frei, f.freigabe);
        if (f.freigabe) {
            ASSERT_TRUE(geoeffnet) << alleMeldungen().toStdString();
            EXPECT_EQ(DM::offen().datei, QStringLiteral("B.KD"));
            // What the other program wrote is there.
            EXPECT_EQ(DM::offen().kd->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 77")).text(),
                      QStringLiteral("Fremd"));
            EXPECT_EQ(int(benutzer.gestellt.size()), fragen) << alleMeldungen().toStdString();
            if (f.freigabe > 1) {
                EXPECT_EQ(hoechstGewartet, 1500);  // the first wait ran to its end
            }
            // The numbers of the places are unique, and the next case inserts 77 into the same
            // file again.
            DM::offen().kd->execute(QStringLiteral("DELETE FROM Ort WHERE Counter = 77"));
        } else {
            EXPECT_FALSE(geoeffnet);
            EXPECT_EQ(DM::offen().datei, QStringLiteral("A.KD"));
            EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("A.KDT1004")), 1) << alleMeldungen().toStdString();
            EXPECT_EQ(dateiinhalt(b), vorherB);
            // The wait was shown with its share, and its display closed.
            ASSERT_FALSE(benutzer.fortschritte.empty());
            EXPECT_EQ(benutzer.fortschritte.front().first, QStringLiteral("T1037"));
            // The last entry is the -1 that closes the display, so the one before it holds the
            // final share: a wait that ran out was shown up to at least 99 percent.
            EXPECT_GE(benutzer.fortschritte[benutzer.fortschritte.size() - 2].second, 99);
            EXPECT_EQ(benutzer.fortschritte.back().second, -1);
        }
        EXPECT_TRUE(anderes.beenden());
        DM::offen().schliessen();
    }
}

// The start-up's own backup holds the file while it fixes the state it copies (here a second
// program stands in for it, released when the opening waits for the backup): the opening waits
// for that state before it touches the file, so it never shows another program's write.
TEST_F(Familiendatenbank, EigeneSicherungWirdNichtAlsAnderesProgrammAbgewartet)
{
    const QString b = kd(QStringLiteral("B.KD"));
    testhilfe::ZweitesProgramm sicherung;
    ASSERT_NO_FATAL_FAILURE(anderesProgramm(sicherung, QStringLiteral("B.KD"),
                                            {QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("BEGIN EXCLUSIVE")}));
    bool festgehalten = false;
    QStringList gezeigt;
    // The opening calls this service before it touches the file. Here it makes the second program
    // commit, which frees the lock, so the opening goes on only after that and should find the
    // file free.
    DM::dienste().vorDemSchreiben = [&] { festgehalten = sicherung.sql(QStringLiteral("COMMIT")) == QLatin1String("ok"); };
    // Keeps the text of each wait that would be shown. The list must stay empty, and if it does
    // not, the failure prints what the user would have read.
    DM::dienste().sperreWarten = [&](int gewartet, int hoechstens) {
        if (gewartet >= 0)
            gezeigt << DM::Sperrwartetext(gewartet, hoechstens);
    };
    const bool geoeffnet = oeffnen(b);
    // Both services refer to local variables of this test and are removed before these are gone.
    DM::dienste() = {};
    EXPECT_TRUE(festgehalten);
    ASSERT_TRUE(geoeffnet) << alleMeldungen().toStdString();
    EXPECT_EQ(gezeigt, QStringList()) << alleMeldungen().toStdString();
    EXPECT_TRUE(benutzer.gestellt.empty()) << alleMeldungen().toStdString();
    EXPECT_TRUE(sicherung.beenden());
    DM::offen().schliessen();
}

// Covers damage inside a table and damage to the schema. In both the file keeps every byte, the
// message leads to the repair, and the database that was open before stays open.
TEST_F(Familiendatenbank, BeschaedigteDateiWirdNichtGeoeffnetNichtBeschriebenUndVerweistAufDieReparatur)
{
    const QString a = kd(QStringLiteral("A.KD"));
    const struct {
        const char* fall;
        std::function<void(const QString&)> beschaedigen;
    } faelle[] = {
        {"a damaged page of a table",
         [](const QString& p) { ASSERT_TRUE(testhilfe::Seite_beschaedigen(p, QStringLiteral("Daten"))); }},
        {"a damaged schema page",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The first 100 bytes of a SQLite file are its header. Leaving them whole keeps the
             // file recognisable as a database, so the refusal has to come from the check of its
             // contents and not from the look at its kind.
             f.seek(100);
             f.write(QByteArray(400, '\x5a'));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString b = kd(QStringLiteral("B.KD"));
        f.beschaedigen(b);
        // Read after the damage was done, as the state that both refused openings have to leave as
        // it is.
        const QByteArray vorherB = dateiinhalt(b);

        ASSERT_TRUE(oeffnen(a));
        auto vorher = DM::offen().kd;
        benutzer.gestellt.clear();
        EXPECT_FALSE(oeffnen(b));
        ASSERT_EQ(meldungen().size(), 1u) << alleMeldungen().toStdString();
        EXPECT_EQ(meldungen()[0].art, Meldungsart::Fehler);
        // The general error text comes first and the reference to the repair on the line after it;
        // what follows is left open because it depends on the kind of damage.
        EXPECT_TRUE(meldungen()[0].text.startsWith(QStringLiteral("T1005\nT1030\n"))) << meldungen()[0].text.toStdString();
        EXPECT_EQ(DM::offen().kd, vorher);
        EXPECT_EQ(DM::offen().datei, QStringLiteral("A.KD"));
        EXPECT_TRUE(DM::offen().Daten);
        EXPECT_EQ(dateiinhalt(b), vorherB);

        // At start, with no previous database, the sample is opened instead.
        DM::offen().schliessen();
        DM::offen().ordner.clear();
        DM::offen().datei.clear();
        benutzer.gestellt.clear();
        EXPECT_FALSE(oeffnen(b));
        EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1030")), 1) << alleMeldungen().toStdString();
        EXPECT_EQ(DM::offen().datei, QStringLiteral("Beispiel.KD"));
        EXPECT_TRUE(DM::offen().offen());
        EXPECT_EQ(dateiinhalt(b), vorherB);
    }
    // A sound file passes the check.
    benutzer.gestellt.clear();
    EXPECT_TRUE(oeffnen(a));
    EXPECT_TRUE(meldungen().empty()) << alleMeldungen().toStdString();
}

// A file that can be read but not written is refused with a message of its own, T1032, instead of
// the one for a locked or a damaged file. The same goes for a folder in which no journal or log
// could be made.
TEST_F(Familiendatenbank, SchreibgeschuetzteDateiOderOrdnerWirdAlsSolcheGemeldet)
{
    const QString a = kd(QStringLiteral("A.KD"));
    QDir().mkpath(dir.filePath(QStringLiteral("fest")));
    const QString b = dir.filePath(QStringLiteral("fest/B.KD"));
    neueDatenbank(b);
    const struct {
        const char* fall;
        QString pfad;
        QFileDevice::Permissions rechte;
    } faelle[] = {
        {"read-only file", b, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {"read-only folder", dir.filePath(QStringLiteral("fest")), QFileDevice::ReadOwner | QFileDevice::ExeOwner},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        ASSERT_TRUE(oeffnen(a));
        auto vorher = DM::offen().kd;
        benutzer.gestellt.clear();
        const auto alt = QFileInfo(f.pfad).permissions();
        ASSERT_TRUE(QFile::setPermissions(f.pfad, f.rechte));
        bool ok = false, geoeffnet = true;
        {
            // A process with extended rights ignores file permissions, and the file would simply
            // open. The object gives these rights up for its block, and ok tells whether that
            // worked.
            testhilfe::OhneDateirechte ohne;
            ok = ohne.ok();
            if (ok)
                geoeffnet = oeffnen(b);
        }
        // Put back before the test can leave through the skip or an assertion: the temporary
        // folder could not be emptied otherwise, and the next case needs the file writable.
        QFile::setPermissions(f.pfad, alt);
        if (!ok)
            GTEST_SKIP() << "cannot give up the file-permission capabilities";
        EXPECT_FALSE(geoeffnet);
        ASSERT_EQ(meldungen().size(), 1u) << alleMeldungen().toStdString();
        EXPECT_TRUE(meldungen()[0].text.startsWith(QStringLiteral("T1032\n"))) << meldungen()[0].text.toStdString();
        EXPECT_TRUE(meldungen()[0].text.contains(QStringLiteral("B.KD")));
        EXPECT_EQ(DM::offen().kd, vorher);
    }
    // Writable again, it opens.
    EXPECT_TRUE(oeffnen(b));
}

// The program can be started with a path as its argument. An argument that cannot be used is
// reported with its full path, and the start goes on with the last database from the list.
TEST_F(Familiendatenbank, BefehlszeileMitOrdnerFehlenderDateiOderFremderEndungWirdGemeldet)
{
    const QString a = kd(QStringLiteral("A.KD"));
    // Makes A.KD the last database used, which is what the refused arguments fall back to. It is
    // also the file that the last case names, so the final check is the same for all of them.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("KD-Files"), QStringLiteral("0"), QDir::toNativeSeparators(a));
    QFile fremd(dir.filePath(QStringLiteral("notiz.txt")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.close();
    // A folder whose name has the right extension: the test for a folder has to come before the
    // one for the extension.
    QDir().mkpath(dir.filePath(QStringLiteral("ordner.KD")));
    const struct {
        QString argument;
        QString meldung;  // "" = taken
    } faelle[] = {
        {dir.filePath(QStringLiteral("ordner.KD")), QStringLiteral("T1033\n")},
        {dir.path(), QStringLiteral("T1033\n")},
        {dir.filePath(QStringLiteral("fehlt.KD")), QStringLiteral("T225\n")},
        {dir.filePath(QStringLiteral("notiz.txt")), QStringLiteral("T4081\n")},
        {QStringLiteral("\"") + a + QStringLiteral("\""), QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.argument.toStdString());
        // The first element is the program's own name, as in any argument list; the path is the
        // second. Quotation marks around it are taken off, as the last case shows.
        const ZIVIR1::Startdatenbank s = ZIVIR1::Startdatenbank_waehlen({QStringLiteral("Kindrel"), f.argument});
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(s.meldung, QString());
        } else {
            EXPECT_TRUE(s.meldung.startsWith(f.meldung)) << s.meldung.toStdString();
            EXPECT_TRUE(s.meldung.contains(QDir::toNativeSeparators(QFileInfo(f.argument).absoluteFilePath())))
                << s.meldung.toStdString();
        }
        // Either way a database is chosen: the one named, or the last one.
        EXPECT_EQ(QDir(s.ordner).filePath(s.datei), a);
    }
}

// The companions are not needed to open a family database: the result is true and the other record
// sets are there, but the missing one is reported once and its record set stays empty.
TEST_F(Familiendatenbank, FehlendeBegleitdatenbankWirdGemeldetOeffnenGehtWeiter)
{
    QFile::remove(dir.filePath(QStringLiteral("Orte.mdb")));
    const QString a = kd(QStringLiteral("A.KD"));
    EXPECT_TRUE(oeffnen(a));
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1005")), 1) << alleMeldungen().toStdString();
    EXPECT_FALSE(DM::offen().OrteReferenz);
    EXPECT_TRUE(DM::offen().NamenReferenz);
    EXPECT_TRUE(DM::offen().Daten);
}

// The start opens the companions ahead: the opening takes them, opens anew one closed meanwhile
// and reports one that could not be opened.
TEST_F(Familiendatenbank, VorbereiteteBegleiterWerdenGenommen)
{
    QFile::remove(dir.filePath(QStringLiteral("Orte.mdb")));
    DM::Begleitdatenbanken_vorbereiten();
    // Closes one companion between the preparation and the opening. The opening then holds a
    // connection that is no longer usable and has to notice this instead of passing it on.
    Sprachemodul::Datenbanken_schliessen(dir.filePath(QStringLiteral("namen.mdb")));
    ASSERT_TRUE(oeffnen(kd(QStringLiteral("A.KD"))));
    // Orte.mdb was already missing during the preparation, where nobody was told. The message has
    // to come with the opening, and once, not twice.
    EXPECT_EQ(anzahl(Meldungsart::Fehler, QStringLiteral("T1005")), 1) << alleMeldungen().toStdString();
    EXPECT_FALSE(DM::offen().OrteReferenz);
    ASSERT_TRUE(DM::offen().namenDb);
    EXPECT_TRUE(DM::offen().namenDb->isOpen());
    EXPECT_TRUE(DM::offen().NamenReferenz);
    EXPECT_TRUE(DM::offen().Geschichte);
    EXPECT_TRUE(DM::offen().Deutsch);
}

// Follows a change of database through its three calls: the opening, the list of recent files and
// the refreshing of the main window, whose steps are replaced by functions that record or throw.
TEST_F(Familiendatenbank, NachDemWechsel)
{
    const QString a = kd(QStringLiteral("A.KD"));
    const QString b = kd(QStringLiteral("B.KD"));
    QFile ergebnis(dir.filePath(QStringLiteral("ergebnis.dat")));
    // An old result file belongs to the database it was computed from, so it is made here to see
    // it removed after the change.
    ASSERT_TRUE(ergebnis.open(QIODevice::WriteOnly));
    ergebnis.close();
    QString titel;
    int startpersonen = 0;
    ZIVIR1::fensterschritte().titel_setzen = [&](const QString& t) { titel = t; };
    // Throws on purpose: the next step, which counts, must run all the same.
    ZIVIR1::fensterschritte().navigationsmenues_fuellen = [] { throw db::Error{db::ErrGeneral, QStringLiteral("x")}; };
    ZIVIR1::fensterschritte().startpersonen_laden = [&] { ++startpersonen; };
    const QString ini = Programm::programmIni();
    INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), QDir::toNativeSeparators(a));

    // The sequence of a switch: open, recent list, refresh.
    EXPECT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("B.KD")));
    DM::letzte_Dateien_merken();
    ZIVIR1::Datenbank_geoeffnet();
    // The text T1002 and the file name stand without a gap between the underscores, as "__" +
    // "T1002" + "B.KD" + "__".
    EXPECT_EQ(titel, QStringLiteral("Kindrel 4.1 __T1002B.KD__"));
    EXPECT_EQ(startpersonen, 1);  // a failing step does not stop the next one
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ergebnis.dat"))));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), QString()), QDir::toNativeSeparators(b));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("KD-Files"), QStringLiteral("1"), QString()), QDir::toNativeSeparators(a));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), QString()),
              QDir::toNativeSeparators(ordner));
    // The steps are kept for the whole process and refer to titel and startpersonen, which end
    // with this test.
    ZIVIR1::fensterschritte() = {};
}

// The list has four places. The current file goes to the front, and those that stood before its
// old place move down by one.
TEST_F(Familiendatenbank, LetzteDateienRotieren)
{
    const QString ini = Programm::programmIni();
    QStringList p;
    for (const char* n : {"A.KD", "B.KD", "C.KD", "D.KD", "E.KD"})
        p << QDir::toNativeSeparators(kd(QString::fromLatin1(n)));
    auto belegen = [&] {
        // Writes A to D and leaves E out, so that the second part has a file that is not in the
        // list yet.
        for (int i = 0; i < 4; ++i)
            INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QString::number(i), p[i]);
    };
    auto liste = [&] {
        QStringList l;
        for (int i = 0; i < 4; ++i)
            l << QFileInfo(INI::ini_lesen(ini, QStringLiteral("KD-Files"), QString::number(i), QString())).fileName();
        return l.join(u',');
    };
    belegen();
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("C.KD")));
    DM::letzte_Dateien_merken();
    // C came from the third place: A and B move down to fill it, and D behind it keeps its place.
    // For E, which had no place, all move down and D drops out at the end.
    EXPECT_EQ(liste(), QStringLiteral("C.KD,A.KD,B.KD,D.KD"));
    belegen();
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("E.KD")));
    DM::letzte_Dateien_merken();
    EXPECT_EQ(liste(), QStringLiteral("E.KD,A.KD,B.KD,C.KD"));
    // The database that is already current leaves the list as it is.
    DM::letzte_Dateien_merken();
    EXPECT_EQ(liste(), QStringLiteral("E.KD,A.KD,B.KD,C.KD"));
}

// The switch in the INI file is a request for one revision: without it nothing happens, with it
// the service runs once and the switch is turned off, so the third call does nothing.
TEST_F(Familiendatenbank, ListennamenPruefen)
{
    const QString ini = Programm::programmIni();
    int aufrufe = 0;
    DM::dienste().listennamenUeberarbeiten = [&] { ++aufrufe; };
    DM::Listennamen_pruefen();
    EXPECT_EQ(aufrufe, 0);
    INI::ini_schreiben(ini, QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QStringLiteral("Wahr"));
    DM::Listennamen_pruefen();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_FALSE(Wahrheit::ist_wahr(INI::ini_lesen(ini, QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QString()),
                                    Wahrheit::Form::Schalter));
    DM::Listennamen_pruefen();
    EXPECT_EQ(aufrufe, 1);
}

// ---------------------------------------------------------------- record numbers

TEST_F(Familiendatenbank, NaechsterCounterFuelltLuecken)
{
    ASSERT_TRUE(oeffnen(kd(QStringLiteral("A.KD"))));
    auto& o = DM::offen();
    // An empty table starts with 1. The function takes a record set here and a table name a few
    // lines below, where it works on the opened database; both have to follow the same rule.
    EXPECT_EQ(Datensatz::naechster_Counter(*o.Daten), 1);
    for (int c : {1, 2, 3})
        o.kd->execute(QStringLiteral("INSERT INTO Daten (Counter) VALUES (?1)"), {db::Value(c)});
    EXPECT_EQ(Datensatz::naechster_Counter(QStringLiteral("Daten")), 4);
    o.kd->execute(QStringLiteral("DELETE FROM Daten WHERE Counter = 2"));
    EXPECT_EQ(Datensatz::naechster_Counter(*o.Daten), 2);
    o.kd->execute(QStringLiteral("DELETE FROM Daten WHERE Counter = 1"));
    EXPECT_EQ(Datensatz::naechster_Counter(*o.Daten), 1);

    struct Fall {
        std::vector<int> belegt;
        qint64 erwartet;
    };
    // The result is the smallest number from 1 on that is not taken. 1, 2, 3, 5, 6, 8 gives 4
    // although 7 is free too, 1 and 1000 give 2, and a record with 0 neither counts as a gap nor
    // shifts the result.
    const std::vector<Fall> faelle = {
        {{}, 1},           {{1, 2, 3}, 4}, {{2, 3}, 1},    {{1, 3}, 2},
        {{1, 2, 4, 5}, 3}, {{1, 1000}, 2}, {{0, 1, 2}, 3}, {{1, 2, 3, 5, 6, 8}, 4},
    };
    for (const Fall& f : faelle) {
        o.kd->execute(QStringLiteral("DELETE FROM Ort"));
        for (int c : f.belegt)
            o.kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (?1, 'x')"), {db::Value(c)});
        EXPECT_EQ(Datensatz::naechster_Counter(*o.Ort), f.erwartet) << f.belegt.size();
    }
}

// ---------------------------------------------------------------- concurrent use

TEST_F(Familiendatenbank, ZweiVerbindungenSchreibenGleichzeitigOhneVerlust)
{
    const QString a = kd(QStringLiteral("A.KD"));
    constexpr int proFaden = 300;
    // Each thread has a connection of its own. Errors are caught inside and handed out as text,
    // since an exception that leaves a thread's function ends the whole program.
    auto schreiber = [&](int faden, QString* fehler) {
        try {
            auto d = db::Database::open(a);
            for (int i = 0; i < proFaden; ++i) {
                // Looking up the number and using it belong in one transaction. Otherwise the
                // other connection could take the same number in between, and the unique index on
                // Counter would refuse one of the two inserts.
                db::Transaction tr(*d);
                const qint64 c = Datensatz::naechster_Counter(*d, QStringLiteral("Daten"));
                d->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen) VALUES (?1, ?2)"),
                           {db::Value(c), db::Value(QStringLiteral("%1-%2").arg(faden).arg(i))});
                tr.commit();
            }
            d->close();
        } catch (const db::Error& e) {
            *fehler = QStringLiteral("%1 %2").arg(e.number).arg(e.text);
        }
    };
    QString f1, f2;
    std::thread t1(schreiber, 1, &f1), t2(schreiber, 2, &f2);
    t1.join();
    t2.join();
    EXPECT_TRUE(f1.isEmpty()) << f1.toStdString();
    EXPECT_TRUE(f2.isEmpty()) << f2.toStdString();
    auto d = roh(a);
    // Three views of the same 600 rows: none is missing, none was written twice, and the highest
    // number is 600, so the two writers left no gap between them.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Daten")).toInt(), 2 * proFaden);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(DISTINCT vnamen) FROM Daten")).toInt(), 2 * proFaden);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT max(Counter) FROM Daten")).toInt(), 2 * proFaden);
}

// Two programs add 200 persons each to one file, the satellite in transactions and this one
// through its record set. Neither may lose a row or use a number twice.
TEST_F(Familiendatenbank, SatellitUndHauptprogrammAufEinerDatei)
{
    const QString a = alteFassung(QStringLiteral("A.KD"));
    ASSERT_TRUE(oeffnen(a));  // the main program upgrades it
    auto& o = DM::offen();
    constexpr int n = 200;

    QProcess satellit;
    satellitUmgebung(satellit);
    satellit.start(QStringLiteral(KD_SATELLIT_PROBE),
                   {ordner, ordner, QStringLiteral("A.KD"), QStringLiteral("schreiben"), QString::number(n)});
    ASSERT_TRUE(satellit.waitForStarted(5000));
    // The main program writes through its record set meanwhile.
    for (int i = 0; i < n; ++i) {
        // Unlike in the satellite, the number is looked up here outside a transaction, so it can
        // be taken before update writes it. The loop counts just successful writes, which is why
        // it still ends with 200 rows.
        const qint64 c = Datensatz::naechster_Counter(*o.Daten);
        o.Daten->addNew();
        o.Daten->setField(QStringLiteral("Counter"), db::Value(c));
        o.Daten->setField(QStringLiteral("vnamen"), db::Value(QStringLiteral("Haupt")));
        try {
            o.Daten->update();
        } catch (const db::Error& e) {
            // the satellite took the number between the query and the write: take the next one
            ASSERT_EQ(e.number, db::ErrDuplicateKey) << e.text.toStdString();
            --i;
        }
    }
    ASSERT_TRUE(satellit.waitForFinished(60000));
    EXPECT_EQ(satellit.exitCode(), 0) << satellit.readAllStandardError().toStdString();
    const QStringList zeilen = QString::fromUtf8(satellit.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The satellite prints one number after each commit, so the number of lines has to agree with
    // the rows found in the table below.
    EXPECT_EQ(zeilen.size(), n);
    EXPECT_EQ(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE vnamen = 'Satellit'")).toInt(), n);
    EXPECT_EQ(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE vnamen = 'Haupt'")).toInt(), n);
    EXPECT_EQ(o.kd->scalar(QStringLiteral("SELECT count(DISTINCT Counter) FROM Daten")).toInt(), 2 * n);
    // The satellite's opening found the main program's layout and changed nothing.
    EXPECT_EQ(layout(*o.kd).toStdString(), layoutBeschreibung().toStdString());
}

// After the opening the engine's lock on the file is held: a second program cannot take the file
// exclusively, a satellite's run (open and close) leaves the log alone, and a save after that run
// survives the program's sudden end.
TEST_F(Familiendatenbank, DieSperreBleibtNachDemOeffnenUndEinGespeicherterSatzUebersteht)
{
    const QString a = kd(QStringLiteral("A.KD"));
    // Asks from another process because, on POSIX systems, a process does not see its own file
    // locks as held by someone. Gives "1" or "0", or an empty text if the probe could not run.
    const auto gehalten = [&] {
        QProcess p;
        satellitUmgebung(p);
        p.start(QStringLiteral(KD_SATELLIT_PROBE),
                {QStringLiteral("-"), ordner, QStringLiteral("A.KD"), QStringLiteral("gehalten")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    ASSERT_TRUE(oeffnen(a));
    // Looking at the file's header beside the open connection keeps the lock too.
    EXPECT_TRUE(db::hasDatabaseHeader(a));
    EXPECT_EQ(gehalten(), QStringLiteral("1"));
    DM::offen().schliessen();
    EXPECT_EQ(gehalten(), QStringLiteral("0"));

    // The program in a process of its own, opened as the programs open it, and killed after a save.
    testhilfe::ZweitesProgramm haupt;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("KINDREL_REGISTRY"), dir.filePath(QStringLiteral("registry.ini")));
    // Started in the mode that opens the file as the programs do and then waits for commands. It
    // has to be a separate process because it is killed further down.
    ASSERT_TRUE(haupt.starten(QStringLiteral(KD_SATELLIT_PROBE),
                              {ordner, ordner, QStringLiteral("A.KD"), QStringLiteral("halten")}, umgebung))
        << haupt.fehlerausgabe().toStdString();
    EXPECT_EQ(gehalten(), QStringLiteral("1"));
    QProcess satellit;
    satellitUmgebung(satellit);
    satellit.start(QStringLiteral(KD_SATELLIT_PROBE),
                   {ordner, ordner, QStringLiteral("A.KD"), QStringLiteral("schreiben"), QStringLiteral("1")});
    ASSERT_TRUE(satellit.waitForFinished(30000));
    ASSERT_EQ(satellit.exitCode(), 0) << satellit.readAllStandardError().toStdString();
    // The last connection to close a database in the log mode removes the log. It is still there
    // after the satellite has ended, so the satellite noticed that the other program has the file
    // open.
    EXPECT_TRUE(QFileInfo::exists(a + QStringLiteral("-wal")));
    ASSERT_EQ(haupt.sql(QStringLiteral("INSERT INTO Daten (Counter, vnamen) VALUES (9001, 'Gespeichert')")),
              QStringLiteral("ok"));
    // Ends the process without closing the file, so the row saved just before can be in the log
    // alone. The plain connection opened next has to find it there.
    haupt.toeten();

    auto d = roh(a);
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE Counter = 9001 AND vnamen = 'Gespeichert'")).toInt(), 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Daten WHERE vnamen = 'Satellit'")).toInt(), 1);
}

// The satellite prints a number only after the row is committed, so each number read here is a
// promise that the row survives the kill, whatever the program was doing at that moment.
TEST_F(Familiendatenbank, AbgebrochenesProgrammLaesstGespeicherteSaetzeStehen)
{
    const QString a = kd(QStringLiteral("A.KD"));
    QProcess satellit;
    satellitUmgebung(satellit);
    satellit.start(QStringLiteral(KD_SATELLIT_PROBE), {ordner, ordner, QStringLiteral("A.KD"), QStringLiteral("endlos")});
    ASSERT_TRUE(satellit.waitForStarted(5000));
    QStringList gemeldet;
    // Goes on until 50 numbers have come, so the kill falls into steady writing and not into the
    // start. If nothing arrives for 10 seconds the loop ends, and the check of the size below
    // fails.
    while (gemeldet.size() < 50 && satellit.waitForReadyRead(10000)) {
        while (satellit.canReadLine())
            gemeldet << QString::fromUtf8(satellit.readLine()).trimmed();
    }
    satellit.kill();  // SIGKILL in the middle of its writing
    satellit.waitForFinished(5000);
    // Fetches what was printed between the last reading and the end of the process; these rows
    // were committed too.
    gemeldet << QString::fromUtf8(satellit.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(gemeldet.size(), 50);

    auto d = roh(a);
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
    QSet<qint64> da;
    auto t = d->openTable(QStringLiteral("Daten"));
    for (t->moveFirst(); !t->eof(); t->moveNext())
        da.insert(t->field(QStringLiteral("Counter")).toInt());
    // Checked in one direction only: the program may have been killed after a commit and before
    // printing its number, so the table can hold one row that was never reported.
    for (const QString& c : gemeldet) {
        if (!c.trimmed().isEmpty()) {
            EXPECT_TRUE(da.contains(c.toLongLong())) << "committed record " << c.toStdString() << " lost";
        }
    }
}

}  // namespace
