// The exchange run without a window on two small messy databases: the free-number search, each
// kind's copy with its remapped links and bookkeeping columns, name words found again, every
// participant, source links only between two copies, unticked kinds, a failure in any block
// leaving the target as it was, the backup, the same file refused, a second run.
#include "daten.h"

#include "tools/dbswap/lauf.h"

#include "base/ini.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

using namespace dbswaptest;

namespace {

QString wert(db::Database& d, const char* sql)
{
    return d.scalar(QString::fromUtf8(sql)).text();
}

// The rows of a query, columns joined by "|", rows by ";".
QString zeilen(db::Database& d, const char* sql)
{
    QStringList r;
    db::Statement q(d, sql);
    while (q.step()) {
        QStringList z;
        for (int i = 0; i < q.columnCount(); ++i)
            z << q.text(i);
        r << z.join(u'|');
    }
    return r.join(u';');
}

class Austausch : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<db::Database> quelle;

    QString pfad(const QString& n) const { return QDir(dir.path()).filePath(n); }
    QString ziel() const { return pfad(QStringLiteral("ziel.KD")); }
    QString ini() const { return pfad(QStringLiteral("programm.ini")); }
    QString eigen() const { return pfad(QStringLiteral("exchange")); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("exchange"));
        ASSERT_TRUE(QFile::copy(vorlage(), pfad(QStringLiteral("quelle.KD"))));
        ASSERT_TRUE(QFile::copy(vorlage(), ziel()));
        QFile::setPermissions(pfad(QStringLiteral("quelle.KD")), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(ziel(), QFile::ReadOwner | QFile::WriteOwner);
        quelle = db::Database::open(pfad(QStringLiteral("quelle.KD")));
        quelle_fuellen(*quelle);
        auto z = db::Database::open(ziel());
        ziel_fuellen(*z);
        z->close();
    }
    void TearDown() override
    {
        if (quelle)
            quelle->close();
    }
    Dbswap::Ergebnis laufen(Dbswap::Umfang u = {true, true, true, true, true, true, true},
                            std::function<void(const char*)> pruefpunkt = {})
    {
        Dbswap::Auftrag a;
        a.zielpfad = ziel();
        a.programmIni = ini();
        a.eigenerOrdner = eigen();
        a.optionen.umfang = u;
        a.optionen.pruefpunkt = std::move(pruefpunkt);
        return Dbswap::austauschen(*quelle, a);
    }
    QStringList zielinhalt() const
    {
        auto z = db::Database::open(ziel());
        const QStringList r = inhalt(*z);
        z->close();
        return r;
    }
};

}  // namespace

TEST(Nummernsuche, StepsOverTakenNumbersAndCarriesTheCandidate)
{
    struct Fall {
        std::vector<int> belegt;
        qint64 kandidat;
        std::vector<qint64> erwartet;  // successive searches, each row added
    };
    const std::vector<Fall> faelle = {
        {{}, 0, {1, 2, 3}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50}, 0, {51, 52}},  // the gap 11..49 is passed over
        {[] {
             std::vector<int> v;
             for (int i = 1; i <= 100; ++i)
                 v.push_back(i);
             return v;
         }(),
         0,
         {101}},
        {{2, 3}, 0, {1, 4}},  // a gap right above the start is taken
        {{}, 5, {6, 7}},      // candidate carried from an earlier block
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, {11}},
        {{40, 60}, 20, {21}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Fall& f : faelle) {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("t%1.KD").arg(n++));
        ASSERT_TRUE(QFile::copy(vorlage(), p));
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        auto d = db::Database::open(p);
        for (int b : f.belegt)
            d->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (?1, 'x')"), {db::Value(b)});
        qint64 c = f.kandidat;
        Dbswap::Nummernsuche s(*d, QStringLiteral("Referenz"));
        for (qint64 e : f.erwartet) {
            const qint64 neu = s.suchen(c);
            EXPECT_EQ(neu, e) << "case " << n;
            EXPECT_EQ(c, e);
            d->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (?1, 'neu')"), {db::Value(neu)});
        }
        d->close();
    }
}

// Near the highest record number the search never runs over it: it finds a positive free number
// above the candidate when there is one, else starts again from 1.
TEST(Nummernsuche, NearTheHighestNumberStaysPositive)
{
    constexpr qint64 hoechste = std::numeric_limits<qint64>::max();
    const struct {
        std::vector<qint64> belegt;
        qint64 kandidat;
        qint64 erwartet;
    } faelle[] = {
        {{hoechste}, hoechste, 1},
        {{hoechste - 1, hoechste}, hoechste - 2, 1},
        {{hoechste - 30}, hoechste - 40, hoechste - 39},
        {{hoechste - 3, hoechste - 2}, hoechste - 3, hoechste - 1},
        {{1, 2, hoechste}, hoechste - 1, 3},
        {{}, hoechste - 49, hoechste - 48},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& f : faelle) {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("h%1.KD").arg(n++));
        ASSERT_TRUE(QFile::copy(vorlage(), p));
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        auto d = db::Database::open(p);
        for (qint64 b : f.belegt)
            d->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (?1, 'x')"), {db::Value(b)});
        qint64 c = f.kandidat;
        const qint64 neu = Dbswap::freien_Counter_suchen(*d, QStringLiteral("Referenz"), c);
        EXPECT_EQ(neu, f.erwartet) << "case " << n;
        EXPECT_EQ(c, neu) << "case " << n;
        d->close();
    }
}

TEST_F(Austausch, EveryKindWithItsLinksRemapped)
{
    const auto r = laufen();
    ASSERT_EQ(r.stand, Dbswap::Ergebnis::Fertig) << r.fehler.toStdString();
    auto z = db::Database::open(ziel());
    // notes after 1..3: the unmarked superior gives 0, the own superior the own copy
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Name, Oberreferenz FROM Referenz WHERE Counter > 3 ORDER BY Counter"),
              QStringLiteral("4|Kirchenbuch|0;5|selbst|5"));
    // pictures from 1; places go on from the pictures' candidate; the Null place becomes 0
    EXPECT_EQ(zeilen(*z, "SELECT Counter, bildfile, Ort, Referenz FROM Bilder ORDER BY Counter"),
              QStringLiteral("1|hof.jpg|0|4;2|k.jpg|3|5"));
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Name, Oberort, Referenz FROM Ort ORDER BY Counter"),
              QStringLiteral("3|Aachen|4|4;4|Rheinland|0|0"));
    // persons after 1..10 and 50 start at 51; parents of the intermarriage, unmarked ones 0
    EXPECT_EQ(zeilen(*z, "SELECT Counter, vater, mutter, ort, bild, referenz FROM Daten WHERE Counter > 50 ORDER BY Counter"),
              QStringLiteral("51|0|0|3|2|5;52|0|0|0|0|0;53|51|52|0|0|0;54|51|0|0|0|0;55|53|54|0|0|0;56|0|0|0|0|0"));
    // events with place, picture and note; the unmarked note gives 0
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Ort, Bild, Referenz FROM Ereignis ORDER BY Counter"),
              QStringLiteral("1|3|1|0;2|0|0|5"));
    // every participant of a copied event, an uncopied person as 0; none of the unmarked event
    EXPECT_EQ(zeilen(*z, "SELECT Quelle, Ziel, Ursprung FROM Ereignis_DS ORDER BY Ziel, Ursprung"),
              QStringLiteral("51|1|H;55|1|K;0|1|Z;56|2|H"));
    // documents: the marked superior's copy, a missing superior and an unmarked place 0
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Oberdoc, Ort, Referenz, Bild, Dateipfad FROM Dokument ORDER BY Counter"),
              QStringLiteral("1|2|3|4|2|C:\\doc\\u.pdf;2|0|0|0|0|"));
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Listenname, Adresse FROM Adressen"), QStringLiteral("1|Archiv|Hauptstr. 1"));
    // source links only where both ends were copied, both ends new
    EXPECT_EQ(zeilen(*z, "SELECT Quelle, Art_Quelle, Ziel, Art_Ziel FROM Quellen_DS ORDER BY Art_Quelle, Quelle"),
              QStringLiteral("51|D|3|O;3|O|1|E;5|R|5|R;1|U|1|A"));
    EXPECT_EQ(r.zeilen.at(QStringLiteral("Daten")), 6);
    EXPECT_EQ(r.zeilen.at(QStringLiteral("Quellen_DS")), 4);
    // the only write into the source: the picture without a place
    EXPECT_EQ(wert(*quelle, "SELECT Ort FROM Bilder WHERE Counter = 1"), QStringLiteral("0"));
    z->close();
}

TEST_F(Austausch, NameWordsFoundAgainRegardlessOfCase)
{
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    auto z = db::Database::open(ziel());
    // "Müller" and "müller" are the target's "MÜLLER"; new words numbered from the candidate
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Namen, Soundex FROM Namen ORDER BY Counter"),
              QStringLiteral("1|Hans|H520;7|MÜLLER|;8|Anna|A500;9|Karl|K640"));
    // the link to a missing word is skipped, the same word twice gives two links
    EXPECT_EQ(zeilen(*z, "SELECT Quelle, Ziel, Namen, Stellung, Art FROM Namen_DS ORDER BY Quelle, Stellung"),
              QStringLiteral("51|1|Hans|1|V;51|7|Müller|2|N;52|8|Anna|1|V;52|7|müller|2|N;53|9|Karl|1|V;53|9|Karl|3|V"));
    z->close();
}

TEST_F(Austausch, BookkeepingColumnsAsTheSourceHasThem)
{
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    auto z = db::Database::open(ziel());
    EXPECT_EQ(zeilen(*z, "SELECT markierung, marker, erfasst, geaendert, GUID, geburt_XX, ca1, vnsoundex, listname, nnamen "
                         "FROM Daten WHERE Counter = 51"),
              QStringLiteral("0|1|300|400|{G1}|__-__-1637|um|H520|Müller, Hans|Müller"));
    EXPECT_EQ(
        zeilen(*z, "SELECT markierung, marker, erfasst, geaendert, datum_von_xx, Listentext FROM Ereignis WHERE Counter = 1"),
        QStringLiteral("0|1|10|20|ABT 85|Geburt"));
    EXPECT_EQ(zeilen(*z, "SELECT markierung, marker, erfasst, geaendert, Memo FROM Referenz WHERE Counter = 4"),
              QStringLiteral("0|1|100|200|KB Aachen"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Daten WHERE Counter > 50 AND markierung <> 0"), QStringLiteral("0"));
    // spouses, families and other relations stay behind
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Daten_DS"), QStringLiteral("0"));
    z->close();
}

TEST_F(Austausch, UntickedKindsGiveNoLinks)
{
    const auto r = laufen({true, true, false, false, false, false, false});
    ASSERT_EQ(r.stand, Dbswap::Ergebnis::Fertig) << r.fehler.toStdString();
    auto z = db::Database::open(ziel());
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Daten WHERE Counter > 50 AND (ort <> 0 OR bild <> 0 OR referenz <> 0)"),
              QStringLiteral("0"));
    EXPECT_EQ(zeilen(*z, "SELECT Counter, Ort, Bild, Referenz FROM Ereignis ORDER BY Counter"),
              QStringLiteral("1|0|0|0;2|0|0|0"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Quellen_DS"), QStringLiteral("0"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Ort"), QStringLiteral("0"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Referenz"), QStringLiteral("3"));
    z->close();
}

TEST_F(Austausch, AFailureInAnyBlockLeavesTheTargetAsItWas)
{
    const QStringList vorher = zielinhalt();
    ASSERT_FALSE(vorher.isEmpty());
    for (const char* block : {"notizen", "orte", "namen", "ereignisse", "adressen", "quellen"}) {
        SCOPED_TRACE(block);
        const std::string b = block;
        const auto r = laufen({true, true, true, true, true, true, true}, [b](const char* name) {
            if (b == name)
                throw db::Error{db::ErrGeneral, QStringLiteral("injected")};
        });
        EXPECT_EQ(r.stand, Dbswap::Ergebnis::Fehler);
        EXPECT_EQ(r.fehler, QStringLiteral("injected"));
        EXPECT_EQ(zielinhalt(), vorher);
        // the backup holds the target as it was
        ASSERT_TRUE(QFileInfo::exists(r.backup));
        auto b2 = db::Database::open(r.backup);
        EXPECT_EQ(inhalt(*b2), vorher);
        b2->close();
    }
}

TEST_F(Austausch, RecordNumbersBeyond32BitsKeepTheirOwnCopies)
{
    // 5000000000 and 705032704 share their lower 32 bits
    quelle->execute(
        QStringLiteral("INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (5000000000, 'Gross', 0, 0, 1)"));
    quelle->execute(
        QStringLiteral("INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (705032704, 'Klein', 0, 0, 0)"));
    quelle->execute(QStringLiteral(
        "INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (20, 'Kind', 5000000000, 705032704, 1)"));
    ASSERT_EQ(laufen({true, false, false, false, false, false, false}).stand, Dbswap::Ergebnis::Fertig);
    auto z = db::Database::open(ziel());
    const QString gross = wert(*z, "SELECT Counter FROM Daten WHERE vnamen = 'Gross'");
    EXPECT_EQ(zeilen(*z, "SELECT vater, mutter FROM Daten WHERE vnamen = 'Kind'"), gross + QStringLiteral("|0"));
    z->close();
}

TEST_F(Austausch, BackupFolderDefaultAndSetting)
{
    // default: the tool's folder and "\Backup\"; the folder is made
    EXPECT_EQ(Dbswap::backupordner(ini(), eigen()), eigen() + QStringLiteral("/Backup/"));
    const auto r = laufen();
    ASSERT_EQ(r.stand, Dbswap::Ergebnis::Fertig);
    EXPECT_EQ(r.backup, eigen() + QStringLiteral("/Backup/ziel.KD+"));
    {
        auto b = db::Database::open(r.backup);
        EXPECT_EQ(wert(*b, "SELECT count(*) FROM Daten"), QStringLiteral("11"));
        b->close();
    }
    // a setting without a trailing separator; the second run replaces that folder's backup
    INI::ini_schreiben(ini(), QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"), pfad(QStringLiteral("sich")));
    EXPECT_EQ(Dbswap::backupordner(ini(), eigen()), pfad(QStringLiteral("sich/")));
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    auto b = db::Database::open(pfad(QStringLiteral("sich/ziel.KD+")));
    EXPECT_EQ(wert(*b, "SELECT count(*) FROM Daten"), QStringLiteral("23"));
    b->close();
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("sich/ziel.KD+.neu"))));
    // a backup another program holds open is not replaced: the run stops before the target
    const QStringList vorher = zielinhalt();
    auto offen = db::Database::open(pfad(QStringLiteral("sich/ziel.KD+")));
    offen->begin();
    offen->scalar(QStringLiteral("SELECT count(*) FROM Daten"));
    const auto r2 = laufen();
    offen->rollback();
    offen->close();
    EXPECT_EQ(r2.stand, Dbswap::Ergebnis::Sicherung_fehlgeschlagen);
    EXPECT_EQ(zielinhalt(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("sich/ziel.KD+.neu"))));
}

TEST_F(Austausch, SecondRunAddsASecondSetAndReusesTheWords)
{
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    ASSERT_EQ(laufen().stand, Dbswap::Ergebnis::Fertig);
    auto z = db::Database::open(ziel());
    EXPECT_EQ(zeilen(*z, "SELECT Counter, vater, mutter FROM Daten WHERE Counter > 56 ORDER BY Counter"),
              QStringLiteral("57|0|0;58|0|0;59|57|58;60|57|0;61|59|60;62|0|0"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Namen"), QStringLiteral("4"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Namen_DS"), QStringLiteral("12"));
    EXPECT_EQ(wert(*z, "SELECT count(*) FROM Quellen_DS"), QStringLiteral("8"));
    z->close();
}

TEST_F(Austausch, TheSameFileThroughAnotherPathIsRefused)
{
    QDir(dir.path()).mkpath(QStringLiteral("unter"));
    ASSERT_TRUE(QFile::link(pfad(QStringLiteral("quelle.KD")), pfad(QStringLiteral("verweis.KD"))));
    const QStringList vorher = inhalt(*quelle);
    for (const QString& p : {pfad(QStringLiteral("unter/../quelle.KD")), pfad(QStringLiteral("verweis.KD"))}) {
        Dbswap::Auftrag a;
        a.zielpfad = p;
        a.programmIni = ini();
        a.eigenerOrdner = eigen();
        a.optionen.umfang = {true, true, true, true, true, true, true};
        const auto r = Dbswap::austauschen(*quelle, a);
        EXPECT_EQ(r.stand, Dbswap::Ergebnis::Gleiche_Datei) << p.toStdString();
    }
    EXPECT_EQ(inhalt(*quelle), vorher);
    EXPECT_FALSE(QFileInfo::exists(eigen() + QStringLiteral("/Backup")));
    // a missing target is reported, not made
    Dbswap::Auftrag a;
    a.zielpfad = pfad(QStringLiteral("fehlt.KD"));
    a.programmIni = ini();
    a.eigenerOrdner = eigen();
    EXPECT_EQ(Dbswap::austauschen(*quelle, a).stand, Dbswap::Ergebnis::Ziel_fehlt);
    EXPECT_FALSE(QFileInfo::exists(a.zielpfad));
}
