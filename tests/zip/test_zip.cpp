// ZIP layer, the ZIP routine with its messages, the restore of a backup and the start-up backup.
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zipmodul.h"
#include "main/sicherung/autobackup.h"
#include "zip/zipkit.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/beschaedigt.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/ohne_dateirechte.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/zweites_programm.h"
#include "tests/hilfen/zipbau.h"
#include "tests/hilfen/dateien.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include "ui/ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <zip.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

// Readable values in failure messages.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using testhilfe::datei_schreiben;
using testhilfe::dateiinhalt;

namespace {

// Makes a file look sekundenZurueck seconds old, so a larger number means an older file: 300 is
// older than 100. The slot tests rely on this to fix which archive is the oldest without waiting.
// The path has to name an existing file, since opening with ReadWrite would create a missing one.
// A failed ASSERT leaves this helper only; the calling test is marked failed but goes on.
void alterSetzen(const QString& p, qint64 sekundenZurueck)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // setFileTime works on an open file only, which is why the file is opened although nothing is
    // written to it.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-sekundenZurueck), QFileDevice::FileModificationTime));
}

using testhilfe::archivBauen;
using testhilfe::Eintrag;

// An archive written byte by byte, for what libzip would not write: entries whose central record
// points at the data of an earlier entry, and sizes that claim more or less than the data holds.
// Each entry's data is one stored deflate block, so the archive needs no compressor.
struct RohEintrag {
    QByteArray name;
    // The expanded content. It goes into one stored deflate block, whose length field has 16 bits,
    // so at most 65535 bytes fit; the largest entry used here has 60000.
    QByteArray daten;
    quint64 groesse;    // the expanded size the archive states
    int datenVon = -1;  // >= 0: the central record points at that earlier entry's local header
};
// The CRC-32 that ZIP records carry, worked out bit by bit from the low end: the register starts
// with all bits set and is inverted at the end. The nine characters 123456789 give 0xCBF43926, the
// usual check value, and empty data gives 0.
quint32 crc32(const QByteArray& d)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : d) {
        // Without the cast a byte from 0x80 up could be sign-extended, where char is signed, and
        // would flip the upper 24 bits of the register as well.
        c ^= static_cast<unsigned char>(ch);
        // 0u - (c & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in, or left out, without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
// Appends the lowest bytes of v, least significant first, as ZIP and deflate store numbers. With 2
// bytes the value 4000 (0x0FA0) becomes A0 0F. Higher bytes that do not fit are dropped without
// notice, so the caller picks a width that holds the value.
void le(QByteArray& out, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Builds the archive in the order the format demands: for each entry a local header with its data,
// then the central directory, then the end record that says where the directory starts. Nothing is
// checked for sense, so an entry may state any size or share another's data. The end record has
// 16-bit counts and 32-bit offsets, which is ample for these small archives.
QByteArray rohesArchiv(const std::vector<RohEintrag>& eintraege)
{
    QByteArray out, zentral;
    // The offset of each local header by entry index, filled as the loop runs. A datenVon
    // therefore has to name an entry that comes earlier in the list.
    std::vector<quint64> lage;
    for (const RohEintrag& e : eintraege) {
        // The byte 0x01 sets the last-block bit and leaves the two type bits at 0, meaning stored.
        // The block then needs its length and the complement of that length, 2 bytes each, before
        // the raw data.
        QByteArray strom("\x01");  // the last block, stored
        le(strom, quint64(e.daten.size()), 2);
        // The complement lets a reader check the length: 4000 is 0x0FA0, so 0xF05F follows. The
        // mask cuts the inverted, wider number down to 16 bits.
        le(strom, quint64(~e.daten.size() & 0xFFFF), 2);
        strom += e.daten;
        // The plain size field has 32 bits, and 0xFFFFFFFF in it is the mark that the real size
        // stands in the ZIP64 extra field. Hence >= and not >: a size of exactly 0xFFFFFFFF would
        // be read as the mark.
        const bool gross = e.groesse >= 0xFFFFFFFFu;
        QByteArray extra;
        if (gross) {
            // The ZIP64 extra field: its id 1, the length 8 of what follows, then the 64-bit
            // expanded size. The compressed size and the offset are left out because their plain
            // fields do not carry the mark.
            le(extra, 1, 2);
            le(extra, 8, 2);
            le(extra, e.groesse, 8);
        }
        // The 26 bytes that a local header and a central record have in common, from the version
        // needed to the length of the extra field. Writing both through one lambda keeps them in
        // agreement, so an archive differs from a regular one just where a test wants it to.
        auto kopf = [&](QByteArray& k) {
            le(k, 20, 2);  // version needed
            le(k, 0, 2);   // flags
            le(k, 8, 2);   // deflate
            le(k, 0, 4);   // time and date
            le(k, crc32(e.daten), 4);
            // The compressed size counts the 5 bytes of the block's head too: 4000 bytes of data
            // give 4005.
            le(k, quint64(strom.size()), 4);
            le(k, gross ? 0xFFFFFFFFu : e.groesse, 4);
            le(k, quint64(e.name.size()), 2);
            le(k, quint64(extra.size()), 2);
        };
        // Has to be taken before the signature is appended, since the central record points at the
        // first byte of the local header.
        lage.push_back(quint64(out.size()));
        out += QByteArray("PK\x03\x04");
        kopf(out);
        out += e.name + extra + strom;
        zentral += QByteArray("PK\x01\x02");
        // The high byte of this field names the system the archive comes from. It is 0 here, so
        // the external attributes further down are not read as a Unix mode.
        le(zentral, 20, 2);  // made by
        kopf(zentral);
        le(zentral, 0, 2);  // comment
        le(zentral, 0, 2);  // disk
        le(zentral, 0, 2);  // internal attributes
        le(zentral, 0, 4);  // external attributes
        // With datenVon set, the record describes this entry but leads to the data of the earlier
        // one. The entry's own header and data are still in the archive; no central record points
        // at them then, unless a later entry names it.
        le(zentral, e.datenVon >= 0 ? lage[e.datenVon] : lage.back(), 4);
        zentral += e.name + extra;
    }
    // The start of the central directory, taken before it is appended; the end record needs both
    // this offset and the directory's length.
    const quint64 cd = quint64(out.size());
    out += zentral;
    out += QByteArray("PK\x05\x06");
    le(out, 0, 4);
    le(out, eintraege.size(), 2);
    le(out, eintraege.size(), 2);
    le(out, quint64(zentral.size()), 4);
    le(out, cd, 4);
    le(out, 0, 2);
    return out;
}

// Lists the files below a folder as relative paths with '/', such as sub/d.Kd. Hidden names are
// included so that a forgotten temporary file shows up in a comparison. Folders do not appear
// themselves, so an empty folder leaves no trace in the result and has to be checked with exists.
QStringList alleDateien(const QString& ordner)
{
    QStringList r;
    QDir d(ordner);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        // isDir is also true for a link to a folder. Without the second condition the walk would
        // follow the link out of the tree, or run in circles; as it is, the link is listed by its
        // name.
        if (fi.isDir() && !fi.isSymLink())
            for (const QString& s : alleDateien(fi.filePath()))
                r << fi.fileName() + QLatin1Char('/') + s;
        else
            r << fi.fileName();
    }
    return r;
}

using testhilfe::OhneDateirechte;

struct Meldung {
    int nummer;
    QString titel;
};

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(tmp.isValid());
        prog = tmp.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog);
        Programm::zustand().programmordner = prog;
        testhilfe::Nummerntexte_oeffnen(pfad("language.mdb"), 9000);
    }
    void TearDown() override
    {
        // The text database lies in tmp, which is removed when the fixture is destroyed, after
        // TearDown. It is closed here so that nothing still holds it by then.
        Sprachemodul::Sprachdatenbank_schliessen();
        Programm::zustand().programmordner.clear();
    }
    QString pfad(const QString& name) const { return tmp.filePath(name); }
    // The messages of the ZIP routine (texts 8701 to 8708, critical icon), by text number.
    std::vector<Meldung> meldungen() const
    {
        // mid(1) drops the T, so T8704 becomes 8704. Text and icon both have to fit: a ZIP text
        // shown with another icon is not listed here, and fragen() leaves it out too because it
        // goes by the text alone.
        std::vector<Meldung> r;
        for (const Ui::Frage& f : benutzer.gestellt)
            if (zipText(f.text) && f.symbol == Ui::Stopp)
                r.push_back({f.text.mid(1).toInt(), f.titel});
        return r;
    }
    std::vector<int> nummern() const
    {
        std::vector<int> r;
        for (const Meldung& m : meldungen())
            r.push_back(m.nummer);
        return r;
    }
    // Every other question, by its text.
    QStringList fragen() const
    {
        QStringList r;
        for (const Ui::Frage& f : benutzer.gestellt)
            if (!zipText(f.text))
                r << f.text;
        return r;
    }
    // Accepts T8700 to T8709. The length check keeps out longer texts that merely begin the same
    // way, for instance one with a path appended.
    static bool zipText(const QString& t) { return t.size() == 5 && t.startsWith(QLatin1String("T870")); }

    QTemporaryDir tmp;
    QString prog;
    testhilfe::Benutzerattrappe benutzer{testhilfe::Benutzerattrappe::Vorgabe::ImmerOK};
};

// --- the ZIP layer -------------------------------------------------------------------------------

TEST_F(ZipTest, PackAndExtractRoundTripStoresOneDeflatedEntryWithoutFolders)
{
    QByteArray inhalt;
    // Each number is followed by a zero byte, so content that passed through a C string anywhere
    // would come back cut short. The values repeat after 97 numbers, which gives the compressor
    // something to work on.
    for (int i = 0; i < 20000; ++i)
        inhalt += QByteArray::number(i % 97) + '\0';
    datei_schreiben(pfad("daten/tief/Familie.KD"), inhalt);
    const QString archiv = pfad("Familie-0.ZIP");
    ASSERT_EQ(zipkit::packOne(pfad("daten/tief/Familie.KD"), archiv), 1);

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    ASSERT_EQ(zip_get_num_entries(za, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "Familie.KD");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, static_cast<zip_uint64_t>(inhalt.size()));
    zip_discard(za);

    // The arguments are the archive, the target folder, the name pattern and whether existing
    // files are overwritten. An empty pattern takes each entry, and the result is the number of
    // files written.
    EXPECT_EQ(zipkit::extract(archiv, pfad("aus"), QString(), true), 1);
    EXPECT_EQ(dateiinhalt(pfad("aus/Familie.KD")), inhalt);
    EXPECT_EQ(alleDateien(pfad("aus")), QStringList{QStringLiteral("Familie.KD")});  // no temporary left

    // Overwrite replaces an existing file; without it the file is left and not counted.
    datei_schreiben(pfad("aus/Familie.KD"), "alt");
    EXPECT_EQ(zipkit::extract(archiv, pfad("aus"), QString(), false), 0);
    EXPECT_EQ(dateiinhalt(pfad("aus/Familie.KD")), QByteArray("alt"));
    EXPECT_EQ(zipkit::extract(archiv, pfad("aus"), QString(), true), 1);
    EXPECT_EQ(dateiinhalt(pfad("aus/Familie.KD")), inhalt);
}

// Pins the results that callers tell apart: 1 for a packed file, 0 when the source is missing, -2
// when the archive cannot be written.
TEST_F(ZipTest, PackResults)
{
    // A missing file packs nothing and writes no archive.
    EXPECT_EQ(zipkit::packOne(pfad("fehlt.KD"), pfad("a.ZIP")), 0);
    EXPECT_FALSE(QFileInfo::exists(pfad("a.ZIP")));
    // A folder that does not exist for the archive is an error.
    datei_schreiben(pfad("x.KD"), "x");
    EXPECT_EQ(zipkit::packOne(pfad("x.KD"), pfad("nicht/da/a.ZIP")), -2);
    // Packing over an earlier archive replaces it.
    datei_schreiben(pfad("a.ZIP"), "kein Archiv");
    // The file in the way is no archive at all. Packing thus has to replace it whole; opening it
    // to add an entry would fail.
    EXPECT_EQ(zipkit::packOne(pfad("x.KD"), pfad("a.ZIP")), 1);
    EXPECT_EQ(zipkit::extract(pfad("a.ZIP"), pfad("aus"), QString(), true), 1);
    EXPECT_EQ(dateiinhalt(pfad("aus/x.KD")), QByteArray("x"));
}

TEST_F(ZipTest, PatternMatchesBaseNameWithoutRegardToCase)
{
    // The cases at the edges: KD does not match *.KD because the dot is missing, *.* takes a name
    // without a dot as well, an empty pattern takes all names, and MÜ* needs case folding beyond
    // ASCII to match Müller.
    const struct {
        const char* name;
        const char* muster;
        bool passt;
    } faelle[] = {
        {"Familie.KD", "*.KD", true}, {"familie.kd", "*.KD", true},
        {"Familie.Kd", "*.kd", true}, {"Familie.KDX", "*.KD", false},
        {"KD", "*.KD", false},        {"a.b.KD", "*.KD", true},
        {"abc", "a?c", true},         {"ac", "a?c", false},
        {"ohne", "*.*", true},        {"x", "", true},
        {"Müller.KD", "MÜ*", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zipkit::matchesPattern(QString::fromUtf8(f.name), QString::fromUtf8(f.muster)), f.passt)
            << f.name << " / " << f.muster;

    const QString archiv = pfad("a.zip");
    archivBauen(archiv, {{"a.KD", "1"}, {"b.kd", "2"}, {"c.txt", "3"}, {"sub/", ""}, {"sub/d.Kd", "4"}, {"e.KD.bak", "5"}});
    // Three files count: a.KD, b.kd and sub/d.Kd, the last because the pattern is held against the
    // name without its folder. e.KD.bak merely contains .KD, and the folder entry sub/ is not a
    // file.
    EXPECT_EQ(zipkit::extract(archiv, pfad("aus"), QStringLiteral("*.KD"), true), 3);
    EXPECT_EQ(alleDateien(pfad("aus")),
              (QStringList{QStringLiteral("a.KD"), QStringLiteral("b.kd"), QStringLiteral("sub/d.Kd")}));
    EXPECT_EQ(zipkit::extract(archiv, pfad("aus2"), QStringLiteral("*.pdf"), true), 0);
}

TEST_F(ZipTest, UnsafeEntryNamesRefuseTheWholeArchive)
{
    // Steps upward, absolute paths, drive letters and a server path. The backslash forms matter on
    // Linux too, where a backslash is an ordinary character to the file system: the check has to
    // treat it as a separator by itself.
    const char* boese[] = {"../x", "/etc/x", "a/../../x", "..\\x", "sub\\..\\..\\x", "C:\\x", "c:x", "//server/x"};
    for (const char* name : boese) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zipkit::safeEntryName(QString::fromLatin1(name)));
        QTemporaryDir t;
        const QString archiv = t.filePath(QStringLiteral("boese.zip"));
        // A harmless entry first: it must not be written either.
        archivBauen(archiv, {{"gut.KD", "gut"}, {name, "boese"}});
        // Two levels deep on purpose. A name such as ../x would land in ziel, still inside the
        // temporary folder, where the listing below would show it.
        const QString ziel = t.filePath(QStringLiteral("ziel/innen"));
        EXPECT_EQ(zipkit::extract(archiv, ziel, QString(), true), -2);
        EXPECT_EQ(alleDateien(t.path()), QStringList{QStringLiteral("boese.zip")});
    }
    // The counterparts that have to pass: two dots count as a step upward only when they are a
    // whole path component, so a..b.KD and ..x are ordinary names. A backslash inside a relative
    // path is accepted as well.
    for (const char* name : {"x.KD", "sub/x.KD", "a..b.KD", "..x", "sub\\x.KD"})
        EXPECT_TRUE(zipkit::safeEntryName(QString::fromLatin1(name))) << name;

    // The routine reports the refusal.
    archivBauen(pfad("b.zip"), {{"../x.KD", "boese"}});
    // From prog/ziel the entry ../x.KD would end up as prog/x.KD, which is the file looked for
    // below.
    ZIPModul::Zip_ausfuehren(pfad("b.zip"), pfad("prog/ziel"), QStringLiteral("backunzip"));
    EXPECT_EQ(nummern(), std::vector<int>{8702});
    EXPECT_FALSE(QFileInfo::exists(pfad("prog/x.KD")));
}

TEST_F(ZipTest, EntriesThatAreNeitherFileNorFolderRefuseTheWholeArchive)
{
    // A Unix archive's link (its content the link's text), socket and unknown kinds.
    for (const unsigned modus : {0120777u, 0140755u, 0110644u}) {
        // The trace prints the mode in decimal: 0120777 appears as 41471, 0140755 as 49645 and
        // 0110644 as 37284.
        SCOPED_TRACE(modus);
        QTemporaryDir t;
        const QString archiv = t.filePath(QStringLiteral("art.zip"));
        // The plain file stands before the odd entry, so an extraction that checked entries one at
        // a time while writing would already have left gut.KD behind.
        archivBauen(archiv, {{"gut.KD", "gut"}, {"ordner/", {}}, {"x.KD", "/etc/passwd", false, modus}});
        EXPECT_EQ(zipkit::extract(archiv, t.filePath(QStringLiteral("ziel")), QString(), true), -2);
        EXPECT_EQ(alleDateien(t.path()), QStringList{QStringLiteral("art.zip")});
    }
    // Plain files and folders of a Unix archive go in.
    archivBauen(pfad("gut.zip"), {{"ordner/", {}}, {"a.KD", "a", false, 0644}, {"ordner/b.KD", "b", false, 0755}});
    EXPECT_EQ(zipkit::extract(pfad("gut.zip"), pfad("gut"), QString(), true), 2);
    EXPECT_EQ(dateiinhalt(pfad("gut/ordner/b.KD")), "b");
}

TEST_F(ZipTest, ExtractionDoesNotFollowALinkOutOfTheFolder)
{
    QDir().mkpath(pfad("ziel"));
    QDir().mkpath(pfad("draussen"));
    // The entry name link/x.KD is as harmless as sub/x.KD, so no check of names can catch this
    // case. Only the link already lying in the target folder leads out, which means the extraction
    // has to look at the disk as well.
    ASSERT_TRUE(QFile::link(pfad("draussen"), pfad("ziel/link")));
    archivBauen(pfad("a.zip"), {{"link/x.KD", "boese"}});
    EXPECT_EQ(zipkit::extract(pfad("a.zip"), pfad("ziel"), QString(), true), -2);
    EXPECT_TRUE(QDir(pfad("draussen")).isEmpty());
}

TEST_F(ZipTest, AFileTakesTheExecuteBitsOfAUnixArchiveButNoSetIdBit)
{
    struct Fall {
        const char* name;
        unsigned modus;     // in the archive; 0: none stored
        unsigned erwartet;  // of the extracted file, under the umask 022
    };
    // A new file starts from 0666, which the umask 022 turns into 0644, and only the execute bits
    // of the archive are added. So 0700 gives 0644 | 0100 = 0744, 06755 gives 0644 | 0111 = 0755
    // without the set-id bits, and 0600 stays at 0644 because read and write bits are not taken
    // over.
    const Fall faelle[] = {
        {"ohne", 0, 0644}, {"programm", 0755, 0755}, {"nur_eigner", 0700, 0744}, {"setuid", 06755, 0755}, {"text", 0600, 0644},
    };
    std::vector<testhilfe::Eintrag> eintraege;
    for (const Fall& f : faelle)
        eintraege.push_back({QByteArray(f.name), "x", false, f.modus});
    archivBauen(pfad("a.zip"), eintraege);
    // The umask belongs to the whole process. It is set so that the expected modes hold whatever
    // the caller's shell uses, and put back right after the call; the check in between is an
    // EXPECT, so a failure cannot skip the restoring.
    const mode_t vorher = ::umask(022);
    EXPECT_EQ(zipkit::extract(pfad("a.zip"), pfad("ziel"), QString(), true), 5);
    ::umask(vorher);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pfad("ziel/") + QString::fromLatin1(f.name)).constData(), &st), 0);
        // The mask 07777 keeps the set-id and sticky bits beside the nine permission bits, so a
        // set-user-id bit that slipped through would make the comparison fail.
        EXPECT_EQ(st.st_mode & 07777, f.erwartet);
    }
}

TEST_F(ZipTest, EntryNamesUnflaggedAreCp1252FlaggedAreUtf8)
{
    // "Müller €.KD" in code page 1252 bytes, without the UTF-8 flag.
    archivBauen(pfad("alt.zip"), {{QByteArray("M\xfcller \x80.KD"), "alt"}});
    // The byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so the
    // expected file name tells the two readings apart. The ü alone, 0xFC in both, would not.
    EXPECT_EQ(zipkit::extract(pfad("alt.zip"), pfad("aus"), QStringLiteral("*.kd"), true), 1);
    EXPECT_EQ(dateiinhalt(pfad(QStringLiteral("aus/Müller €.KD"))), QByteArray("alt"));

    // A packed name is written as UTF-8 with the flag (STRICT reads it unchanged only then).
    const QString name = QStringLiteral("Ärger €.KD");
    datei_schreiben(pfad("quelle/") + name, "neu");
    ASSERT_EQ(zipkit::packOne(pfad("quelle/") + name, pfad("neu.zip")), 1);
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(pfad("neu.zip")).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    EXPECT_EQ(QByteArray(zip_get_name(za, 0, ZIP_FL_ENC_RAW)), name.toUtf8());
    EXPECT_EQ(QByteArray(zip_get_name(za, 0, ZIP_FL_ENC_STRICT)), name.toUtf8());
    zip_discard(za);
    EXPECT_EQ(zipkit::extract(pfad("neu.zip"), pfad("aus2"), QString(), true), 1);
    EXPECT_EQ(dateiinhalt(pfad("aus2/") + name), QByteArray("neu"));
}

TEST_F(ZipTest, CorruptEntryDataIsAnErrorAndLeavesNoFile)
{
    archivBauen(pfad("a.zip"), {{"a.KD", QByteArray(5000, 'a')}});
    QByteArray bytes = dateiinhalt(pfad("a.zip"));
    // The first hit is the name in the local header, directly before the data; the copy in the
    // central directory comes later. The exclusive-or with a non-zero value is sure to change the
    // byte, while the file's length and its directory stay as they were, so the damage shows only
    // when the entry is read.
    const int pos = bytes.indexOf("a.KD") + 4 + 10;  // inside the compressed data
    bytes[pos] = static_cast<char>(bytes[pos] ^ 0x55);
    datei_schreiben(pfad("a.zip"), bytes);
    // Overwriting is allowed in the call below, yet this content has to survive: an existing file
    // may be replaced only after its entry was read through without an error.
    datei_schreiben(pfad("aus/a.KD"), "vorher");
    EXPECT_EQ(zipkit::extract(pfad("a.zip"), pfad("aus"), QString(), true), -2);
    EXPECT_EQ(alleDateien(pfad("aus")), QStringList{QStringLiteral("a.KD")});
    EXPECT_EQ(dateiinhalt(pfad("aus/a.KD")), QByteArray("vorher"));
}

// Archives whose entries share one data stream, or that expand beyond what may be written, are
// refused before anything is written.
TEST_F(ZipTest, OverlappingAndOversizedArchivesAreRefusedBeforeWriting)
{
    const QByteArray daten(4000, 'x');
    // The limit -1 means that the job sets none of its own. With the limit 4000 the second archive
    // is over by a single byte, 4000 + 1. In the last case two sizes of 2^64 - 16 are added: the
    // sum wraps around, and read as a signed number it would be -32 and pass a plain comparison,
    // so the adding itself has to be guarded.
    const struct {
        const char* name;
        std::vector<RohEintrag> eintraege;
        qint64 grenze;
        int ergebnis;
    } faelle[] = {
        {"consistent", {{"a.KD", daten, 4000}, {"b.KD", "b", 1}}, -1, 2},
        {"one stream read as three entries",
         {{"a.KD", daten, 4000}, {"b.KD", "b", 1, 0}, {"c.KD", "c", 1, 0}},
         -1,
         zipkit::OverlappingEntries},
        {"more than the job's limit", {{"a.KD", daten, 4000}, {"b.KD", "b", 1}}, 4000, zipkit::TooLarge},
        {"more than any disk holds", {{"a.KD", "klein", 1ull << 50}}, -1, zipkit::TooLarge},
        {"the sizes add up beyond 64 bits",
         {{"a.KD", "a", 0xFFFFFFFFFFFFFFF0ull}, {"b.KD", "b", 0xFFFFFFFFFFFFFFF0ull}},
         -1,
         zipkit::TooLarge},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        const QString archiv = t.filePath(QStringLiteral("a.zip"));
        datei_schreiben(archiv, rohesArchiv(f.eintraege));
        const QString ziel = t.filePath(QStringLiteral("ziel/innen"));
        EXPECT_EQ(zipkit::extract(archiv, ziel, QString(), true, f.grenze), f.ergebnis);
        // A positive result is a count of files. The refused archives take the other branch, where
        // the listing has to show the archive alone.
        if (f.ergebnis > 0)
            EXPECT_EQ(dateiinhalt(ziel + QStringLiteral("/a.KD")), daten);
        else
            EXPECT_EQ(alleDateien(t.path()), QStringList{QStringLiteral("a.zip")});
    }
}

// An entry that expands beyond the size it states is stopped, and the entries before it do not take
// their places either.
TEST_F(ZipTest, AnEntryLargerThanItsStatedSizeLeavesNothing)
{
    // b.KD states 10 bytes but its stream holds 60000, which comes to light only while it is
    // expanded. By then a.KD, whose 6 bytes are correct, has been read in full. That it still does
    // not replace the file on disk shows that files go to their places together, once the last
    // entry has been read.
    datei_schreiben(pfad("a.zip"), rohesArchiv({{"a.KD", "erstes", 6}, {"b.KD", QByteArray(60000, 'b'), 10}}));
    datei_schreiben(pfad("aus/a.KD"), "vorher");
    EXPECT_EQ(zipkit::extract(pfad("a.zip"), pfad("aus"), QString(), true), -2);
    EXPECT_EQ(alleDateien(pfad("aus")), QStringList{QStringLiteral("a.KD")});
    EXPECT_EQ(dateiinhalt(pfad("aus/a.KD")), QByteArray("vorher"));
    // Folders the extraction made are gone again.
    EXPECT_EQ(zipkit::extract(pfad("a.zip"), pfad("neu/tief"), QString(), true), -2);
    EXPECT_FALSE(QFileInfo::exists(pfad("neu")));
}

// A backup killed while it packs leaves its temporary file; the next backup into that folder
// removes it, and leaves the files of running processes and all other files alone.
TEST_F(ZipTest, TheNextBackupRemovesTheLeftoversOfAnInterruptedOne)
{
    // Noise that deflate cannot shrink, 48 MiB of it, so that the packing lasts long enough to be
    // caught in the middle. The top byte of the generator is used because the low bits of such a
    // generator repeat after short periods. The fixed start value gives the same data on each run.
    QByteArray gross(48 * 1024 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : gross) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    datei_schreiben(pfad("Familie.KD"), gross);
    gross.clear();
    QDir().mkpath(pfad("Backup"));
    // Temporary files carry the number of the process that writes them. The number of this test
    // process stands for a backup that is still running.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Names that have to survive the clean-up: a temporary file whose process is alive, a hidden
    // .tmp file that does not follow the naming of the backups, an unrelated file and a finished
    // archive.
    const QStringList bleiben{QStringLiteral(".Familie-1.ZIP.") + pid + QStringLiteral("-77.tmp"),  // a running process
                              QStringLiteral(".fremd.tmp"), QStringLiteral("notiz.txt"), QStringLiteral("Familie-3.ZIP")};
    for (const QString& n : bleiben)
        datei_schreiben(pfad("Backup/") + n, "bleibt");

    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        zipkit::packOne(pfad("Familie.KD"), pfad("Backup/Familie-0.ZIP"));
        // _exit ends the child without running destructors. A normal return would let the child's
        // copy of the fixture delete the temporary folder that the parent still uses.
        _exit(0);
    }
    // Killed as soon as its temporary file is there.
    QStringList rest;
    // Looks about once a millisecond, so it gives up after a minute or a little more and does not
    // hang when no temporary file ever appears.
    for (int i = 0; i < 60000 && rest.isEmpty(); ++i) {
        rest = QDir(pfad("Backup")).entryList({QStringLiteral(".Familie-0.ZIP.*")}, QDir::Files | QDir::Hidden);
        if (rest.isEmpty())
            usleep(1000);
    }
    kill(kind, SIGKILL);
    int status = 0;
    // Collects the child. Until this is done the killed process stays in the process table and its
    // number is still taken, so its file could pass for one of a running backup.
    waitpid(kind, &status, 0);
    ASSERT_FALSE(rest.isEmpty()) << "the packing left no temporary file to find";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the packing ended before it was killed";
    // Looks again after the kill: the child might have finished and renamed its file between the
    // first sighting and the signal, and then there would be no leftover to clean up.
    rest = QDir(pfad("Backup")).entryList({QStringLiteral(".Familie-0.ZIP.*")}, QDir::Files | QDir::Hidden);
    ASSERT_FALSE(rest.isEmpty());

    // Another database and another archive name, so the clean-up has to go through the folder and
    // not just look for leftovers of the archive being written.
    datei_schreiben(pfad("Klein.KD"), "klein");
    ASSERT_EQ(zipkit::packOne(pfad("Klein.KD"), pfad("Backup/Klein-0.ZIP")), 1);
    QStringList erwartet = bleiben;
    erwartet << QStringLiteral("Klein-0.ZIP");
    erwartet.sort();
    QStringList da = alleDateien(pfad("Backup"));
    da.sort();
    EXPECT_EQ(da, erwartet);
}

// --- the ZIP routine -----------------------------------------------------------------------------

TEST_F(ZipTest, RoutineMessagesByModeAndResult)
{
    const QString titel = Programm::zustand().titel;
    datei_schreiben(pfad("kein.zip"), "kein Archiv");
    archivBauen(pfad("ohneKD.zip"), {{"a.txt", "1"}});
    archivBauen(pfad("nurOrdner.zip"), {{"sub/", ""}});
    datei_schreiben(pfad("x.KD"), "x");
    // The cases run in order and build on each other: the first writes x.ZIP, which the fourth
    // unpacks. The same archive gives different results by mode, as ohneKD.zip shows: backunzip
    // looks for *.KD and finds nothing, unzip takes a.txt. A missing archive is 8705 in one mode
    // and 8706 in the other, and the mode is compared with regard to case, so BACKZIP is unknown
    // and gives no message.
    const struct {
        const char* quelle;
        const char* ziel;
        const char* modus;
        int ergebnis;
        int meldung;  // 0: none
        bool mitTitel;
    } faelle[] = {
        {"x.KD", "x.ZIP", "backzip", 1, 0, true},           {"fehlt.KD", "y.ZIP", "backzip", 0, 8705, true},
        {"x.KD", "fehlt/y.ZIP", "backzip", -2, 8704, true}, {"x.ZIP", "aus", "backunzip", 1, 0, true},
        {"fehlt.zip", "aus", "backunzip", -1, 8705, true},  {"kein.zip", "aus", "backunzip", -2, 8702, false},
        {"ohneKD.zip", "aus", "backunzip", 0, 8701, true},  {"ohneKD.zip", "aus", "unzip", 1, 0, true},
        {"fehlt.zip", "aus", "unzip", -1, 8706, false},     {"kein.zip", "aus", "unzip", -2, 8702, true},
        {"nurOrdner.zip", "aus", "unzip", 0, 8703, true},   {"x.KD", "z.ZIP", "BACKZIP", ZIPModul::kUnbekannterModus, 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.modus) + " " + f.quelle);
        benutzer.gestellt.clear();
        EXPECT_EQ(ZIPModul::Zip_ausfuehren_ergebnis(pfad(f.quelle), pfad(f.ziel), QString::fromLatin1(f.modus)), f.ergebnis);
        if (f.meldung == 0) {
            EXPECT_TRUE(meldungen().empty());
        } else {
            ASSERT_EQ(meldungen().size(), 1u);
            EXPECT_EQ(meldungen()[0].nummer, f.meldung);
            EXPECT_EQ(meldungen()[0].titel, f.mitTitel ? titel : QString());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(pfad("z.ZIP")));
    EXPECT_EQ(dateiinhalt(pfad("aus/a.txt")), QByteArray("1"));
}

TEST_F(ZipTest, FailedBackzipKeepsTheEarlierArchive)
{
    datei_schreiben(pfad("x.KD"), "erste");
    // The folder b does not exist yet, so this first attempt has to fail, and it must not create
    // the folder on its own. Its message is cleared further down before the counted call.
    ASSERT_EQ(ZIPModul::Zip_ausfuehren_ergebnis(pfad("x.KD"), pfad("b/x-0.ZIP"), QStringLiteral("backzip")), -2);
    QDir().mkpath(pfad("b"));
    ASSERT_EQ(ZIPModul::Zip_ausfuehren_ergebnis(pfad("x.KD"), pfad("b/x-0.ZIP"), QStringLiteral("backzip")), 1);
    const QByteArray vorher = dateiinhalt(pfad("b/x-0.ZIP"));
    datei_schreiben(pfad("x.KD"), "zweite");
    ASSERT_TRUE(QFile::setPermissions(pfad("x.KD"), QFileDevice::Permissions()));
    {
        // Root may read a file without any permission bits, and the pack would then succeed. The
        // capabilities for this are given up for the block; where that is not possible the test is
        // skipped, as it would prove nothing.
        OhneDateirechte ohne;
        if (!ohne.ok())
            GTEST_SKIP() << "cannot give up the file-permission capabilities";
        benutzer.gestellt.clear();
        ZIPModul::Zip_ausfuehren(pfad("x.KD"), pfad("b/x-0.ZIP"), QStringLiteral("backzip"));
    }
    EXPECT_EQ(nummern(), std::vector<int>{8704});
    EXPECT_EQ(dateiinhalt(pfad("b/x-0.ZIP")), vorher);
    EXPECT_EQ(alleDateien(pfad("b")), QStringList{QStringLiteral("x-0.ZIP")});
}

// --- restore -------------------------------------------------------------------------------------

class RestoreTest : public ZipTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first because it makes the program folder that the Backup
        // folder goes into. The callbacks set afterwards take the place of the dialogs and of the
        // database handling: they record what the restore asks for and hand back what the test has
        // prepared.
        ZipTest::SetUp();
        QDir().mkpath(prog + QStringLiteral("/Backup"));
        w.datei_waehlen = [this](const QString& filter, const QString& start) {
            filterGesehen = filter;
            startGesehen = start;
            return gewaehlt;
        };
        // Records the question number, then takes the next prepared answer. When none is left the
        // answer is no, so a question a test did not expect stops the restore and does not let it
        // replace a file.
        w.fragen = [this](int nr) {
            fragen.push_back(nr);
            if (antworten.empty())
                return false;
            const bool a = antworten.front();
            antworten.pop_front();
            return a;
        };
        w.hinweis = [this](int nr) { hinweise.push_back(nr); };
        w.datenbanken_schliessen = [this] { ++geschlossen; };
        w.oeffnen = [this](const QString& o, const QString& d) { geoeffnet.push_back({o, d}); };
    }
    QString backup() const { return prog + QStringLiteral("/Backup/"); }

    ZIPModul::Wiederherstellung w;
    QString gewaehlt, filterGesehen, startGesehen;
    std::deque<bool> antworten;
    std::vector<int> fragen, hinweise;
    int geschlossen = 0;
    std::vector<std::pair<QString, QString>> geoeffnet;
};

TEST_F(RestoreTest, RestoresANewDatabaseIntoTheProgramFolder)
{
    // A restore folder left from before is emptied: only this archive's file is found.
    datei_schreiben(backup() + QStringLiteral("restore/Alt.KD"), "alt");
    // The archive holds a text file beside the database, as an archive packed by hand might. It
    // must neither stop the restore nor reach the program folder.
    archivBauen(backup() + QStringLiteral("Neu-0.ZIP"), {{"Neu.KD", "neu"}, {"liesmich.txt", "x"}});
    gewaehlt = backup() + QStringLiteral("Neu-0.ZIP");
    EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), prog + QStringLiteral("/Neu.KD"));
    EXPECT_EQ(filterGesehen, QStringLiteral("Backupfiles (*.zip)|*.zip"));
    EXPECT_EQ(startGesehen, backup() + QStringLiteral("*.zip"));
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/Neu.KD")), QByteArray("neu"));
    EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("restore")));
    EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("/Alt.KD")));
    // No Neu.KD existed in the program folder, so there was nothing to agree to. The open
    // databases are closed even so, once, before the new file is opened.
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(geschlossen, 1);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0], std::make_pair(prog, QStringLiteral("Neu.KD")));
    EXPECT_EQ(hinweise, std::vector<int>{4079});
}

TEST_F(RestoreTest, AnExistingDatabaseIsReplacedOnlyAfterTwoAgreements)
{
    archivBauen(backup() + QStringLiteral("Familie-3.ZIP"), {{"Familie.KD", "gesichert"}});
    gewaehlt = backup() + QStringLiteral("familie-3.zip");  // the dialog may give any case
    ASSERT_TRUE(QFile::rename(backup() + QStringLiteral("Familie-3.ZIP"), gewaehlt));
    // Each refusal with the questions it leads to: a no to 4080 ends the matter, a yes brings 1021
    // as a second question. After either refusal nothing may have been closed, opened or changed,
    // and the folder the archive was unpacked into is gone.
    const struct {
        std::deque<bool> antworten;
        std::vector<int> gefragt;
    } abgelehnt[] = {{{false}, {4080}}, {{true, false}, {4080, 1021}}};
    for (const auto& a : abgelehnt) {
        datei_schreiben(prog + QStringLiteral("/Familie.KD"), "aktuell");
        antworten = a.antworten;
        fragen.clear();
        EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), QString());
        EXPECT_EQ(fragen, a.gefragt);
        EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/Familie.KD")), QByteArray("aktuell"));
        EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("restore")));
        EXPECT_EQ(geschlossen, 0);
        EXPECT_TRUE(geoeffnet.empty());
    }
    antworten = {true, true};
    EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), prog + QStringLiteral("/Familie.KD"));
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/Familie.KD")), QByteArray("gesichert"));
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(hinweise, std::vector<int>{4079});
}

TEST_F(RestoreTest, NothingHappensWithoutASuitableArchive)
{
    datei_schreiben(backup() + QStringLiteral("a.txt"), "x");
    archivBauen(backup() + QStringLiteral("ohne.zip"), {{"a.txt", "x"}});
    for (const char* name : {"", "a.txt", "ohne.zip"}) {
        SCOPED_TRACE(name);
        benutzer.gestellt.clear();
        // An empty path is what a cancelled file dialog gives. Neither that nor the .txt file
        // leads to a message; the archive without a database does, since it had to be opened to
        // find out.
        gewaehlt = *name ? backup() + QString::fromLatin1(name) : QString();
        EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), QString());
        // The QByteArray makes this a comparison of the characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(nummern(), QByteArray(name) == "ohne.zip" ? std::vector<int>{8701} : std::vector<int>{});
    }
    EXPECT_EQ(geschlossen, 0);
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(alleDateien(prog), (QStringList{QStringLiteral("Backup/a.txt"), QStringLiteral("Backup/ohne.zip")}));
}

// A refused archive: its own message, nothing in the restore folder or the program folder.
TEST_F(RestoreTest, ARefusedArchiveIsReportedAndLeavesNothing)
{
    // The second record of the first archive points at the data of A.KD. The second archive claims
    // 2^50 bytes for a content of five, so it is refused on the stated size alone.
    const struct {
        const char* name;
        std::vector<RohEintrag> eintraege;
        int meldung;
    } faelle[] = {
        {"Ueberlappt.zip", {{"A.KD", QByteArray(3000, 'a'), 3000}, {"B.KD", "b", 1, 0}}, 8707},
        {"Riesig.zip", {{"A.KD", "klein", 1ull << 50}}, 8708},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        benutzer.gestellt.clear();
        datei_schreiben(backup() + QString::fromLatin1(f.name), rohesArchiv(f.eintraege));
        gewaehlt = backup() + QString::fromLatin1(f.name);
        EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), QString());
        EXPECT_EQ(nummern(), std::vector<int>{f.meldung});
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].titel, Programm::zustand().titel);
        EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("restore")));
        // The archive itself is taken away so that the program folder has to be empty of files
        // afterwards; whatever the listing still shows was left by the restore.
        QDir(backup()).remove(QString::fromLatin1(f.name));
        EXPECT_TRUE(alleDateien(prog).isEmpty()) << alleDateien(prog).join(u' ').toStdString();
    }
    EXPECT_EQ(geschlossen, 0);
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_TRUE(hinweise.empty());
}

// --- automatic backup at start -------------------------------------------------------------------

// A database holding its state number and rows of filler (random when zufall, so that it packs
// slowly).
void datenbankSchreiben(const QString& pfad, int stand, int zeilen = 300, bool zufall = false)
{
    auto d = db::Database::open(pfad, db::Database::Options{false, false, true});
    // The tables are made and filled on the first call for a path. Later calls change the state
    // number alone and ignore zeilen and zufall, so a test that wants another filling has to
    // remove the file first.
    if (!d->hasTable(QStringLiteral("Stand"))) {
        d->execute(QStringLiteral("CREATE TABLE Stand (wert INTEGER)"));
        d->execute(QStringLiteral("INSERT INTO Stand VALUES (0)"));
        d->execute(QStringLiteral("CREATE TABLE Fuellung (text BLOB)"));
        // All rows go in with a single commit. Without the transaction each INSERT would be a
        // commit of its own, which is slow with 30000 rows.
        db::Transaction t(*d);
        QByteArray fuellung(1000, 'a');
        // A generator of its own, filling a row at once: the shared one takes a lock for every number.
        QRandomGenerator erzeuger(QRandomGenerator::global()->generate());
        for (int n = 0; n < zeilen; ++n) {
            // The row's 1000 bytes are filled as 250 numbers of 4 bytes, with no rest left over.
            // When zufall is false the rows stay at the letter a and compress to almost nothing.
            if (zufall)
                erzeuger.fillRange(reinterpret_cast<quint32*>(fuellung.data()), fuellung.size() / 4);
            d->execute(QStringLiteral("INSERT INTO Fuellung VALUES (?1)"), {db::Value(fuellung)});
        }
        t.commit();
    }
    d->execute(QStringLiteral("UPDATE Stand SET wert = ?1"), {db::Value(stand)});
    // Closing the last connection brings the engine's log back into the main file. Tests that read
    // the file's bytes to build an archive depend on finding the whole database there.
    d->close();
}

// The state number of a database written by datenbankSchreiben, after the engine's full check.
int standGeprueft(const QString& pfad)
{
    auto d = db::Database::open(pfad);
    const QString pruefung = d->scalar(QStringLiteral("PRAGMA integrity_check")).text();
    const int stand = int(d->scalar(QStringLiteral("SELECT wert FROM Stand")).toInt());
    d->close();
    // The tests store positive numbers, so -1 for a failed check cannot be taken for a state.
    return pruefung == u"ok" ? stand : -1;
}

// A database that another program holds open is not replaced: the restore is refused with its own
// message, the file and that program's later writes stay sound. Once the program has ended, the
// restore replaces the database through the engine and no log of the old file stays beside it.
TEST_F(RestoreTest, ADatabaseHeldOpenByAnotherProgramIsRefusedThenReplaced)
{
    // The fixture's text database holds no text for these two numbers yet. It is closed, extended
    // through a connection of its own, and opened again so that the message below can be
    // recognised by its number.
    Sprachemodul::Sprachdatenbank_schliessen();
    {
        auto d = db::Database::open(pfad(QStringLiteral("language.mdb")));
        for (int n : {31003, 31010})
            d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"),
                       {db::Value(n), db::Value(QStringLiteral("T%1").arg(n))});
        d->close();
    }
    Sprachemodul::Sprachdatenbank_oeffnen(pfad(QStringLiteral("language.mdb")));
    const QString ziel = prog + QStringLiteral("/Familie.KD");
    // 600 rows of filler against the 300 of the database to be replaced: the count at the end
    // shows that the whole file was exchanged and not just the state number.
    datenbankSchreiben(pfad(QStringLiteral("gesichert.KD")), 7, 600);
    archivBauen(backup() + QStringLiteral("Familie-0.ZIP"), {{"Familie.KD", dateiinhalt(pfad(QStringLiteral("gesichert.KD")))}});
    datenbankSchreiben(ziel, 1);
    gewaehlt = backup() + QStringLiteral("Familie-0.ZIP");

    testhilfe::ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                {QStringLiteral("-"), prog, QStringLiteral("Familie.KD"), QStringLiteral("roh")}))
        << zweites.fehlerausgabe().toStdString();
    // The write proves that the other program really has the database open and working before the
    // restore is tried.
    ASSERT_EQ(zweites.sql(QStringLiteral("UPDATE Stand SET wert = 2")), QStringLiteral("ok"));
    antworten = {true, true};
    EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), QString());
    const QString meldung = QStringLiteral("T31010\n") + QDir::toNativeSeparators(ziel);
    EXPECT_TRUE(std::any_of(benutzer.gestellt.begin(), benutzer.gestellt.end(), [&](const Ui::Frage& f) {
        return f.text == meldung && f.symbol == Ui::Stopp;
    })) << ZipTest::fragen().join(u'|').toStdString();
    EXPECT_TRUE(hinweise.empty());
    EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("restore")));
    // Had the file been exchanged or cut short under the open connection, this write would fail or
    // spoil the file. The full check below then has to find the state 3.
    EXPECT_EQ(zweites.sql(QStringLiteral("UPDATE Stand SET wert = 3")), QStringLiteral("ok"));
    EXPECT_TRUE(zweites.beenden());
    EXPECT_EQ(standGeprueft(ziel), 3);

    antworten = {true, true};
    benutzer.gestellt.clear();
    EXPECT_EQ(ZIPModul::Sicherung_zurueckspielen(w), ziel);
    EXPECT_EQ(hinweise, std::vector<int>{4079});
    EXPECT_TRUE(ZipTest::fragen().filter(QStringLiteral("T310")).isEmpty()) << ZipTest::fragen().join(u'|').toStdString();
    // A log of the old database left beside the new one could be taken by the engine for the log
    // of the new file, so both companion files have to be gone.
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("-shm")));
    EXPECT_EQ(standGeprueft(ziel), 7);
    auto d = db::Database::open(ziel);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Fuellung")).toInt(), 600);
}

// Ended while it puts the file in place (the system stops its writes past a size, as a kill would
// stop them), the restore leaves no journal of a broken-off write beside the database: a read-only
// connection reads it, as the old or as the restored database.
TEST_F(RestoreTest, AnEndedRestoreLeavesNoJournalBesideTheDatabase)
{
    const QString ziel = prog + QStringLiteral("/Familie.KD");
    datenbankSchreiben(pfad(QStringLiteral("gesichert.KD")), 7, 600);
    archivBauen(backup() + QStringLiteral("Familie-0.ZIP"), {{"Familie.KD", dateiinhalt(pfad(QStringLiteral("gesichert.KD")))}});
    datenbankSchreiben(ziel, 1, 20);
    gewaehlt = backup() + QStringLiteral("Familie-0.ZIP");
    antworten = {true, true};
    // Past the old file and its journal, short of the restored file.
    const rlim_t grenze = rlim_t(QFileInfo(ziel).size() + 64 * 1024);
    // Makes sure that the restored file is well past the limit, so that writing it in full is
    // bound to run into it.
    ASSERT_GT(QFileInfo(pfad(QStringLiteral("gesichert.KD"))).size(), qint64(grenze) + 64 * 1024);
    // This callback is reached only after both questions were agreed to, which makes it the place
    // to set the limit late in the restore. It runs in the child process of the death test, so the
    // limits do not touch the test program itself.
    w.datenbanken_schliessen = [grenze] {
        // Exceeding the file size limit raises a signal whose default action is to end the process
        // with a core dump; a core size of 0 keeps that dump from being written.
        const rlimit kern{0, 0};
        setrlimit(RLIMIT_CORE, &kern);
        const rlimit datei{grenze, grenze};
        setrlimit(RLIMIT_FSIZE, &datei);
    };
    // Both ends are accepted: the signal, or a restore that returned and reached _Exit. What
    // counts is the state on disk afterwards.
    const auto jedesEnde = [](int) { return true; };
    // In the fast style the child is a plain fork that carries the prepared fixture along. The
    // threadsafe style would run the test anew in a fresh process, with another temporary folder,
    // and the checks below would look at files the restore had not touched.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            ZIPModul::Sicherung_zurueckspielen(w);
            std::_Exit(0);
        },
        jedesEnde, "");
    // A leftover journal would have to be rolled back before the file can be read, and a read-only
    // connection cannot do that.
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("-journal")));
    auto d = db::Database::open(ziel, db::Database::Options{false, true, false});
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA quick_check")).text(), QStringLiteral("ok"));
    const int stand = int(d->scalar(QStringLiteral("SELECT wert FROM Stand")).toInt());
    EXPECT_TRUE(stand == 1 || stand == 7) << stand;
}

// What a restore ended before its end left in the backup folder goes at the next start, unless
// another program's restore is still going on.
TEST_F(RestoreTest, TheNextStartRemovesWhatAnEndedRestoreLeftBehind)
{
    datei_schreiben(backup() + QStringLiteral("restore/Familie.KD"), "halb");
    {
        // A lock held by this process stands for another program's restore. While it is held the
        // clean-up has to leave the folder alone; it is released at the end of the block.
        QLockFile sperre(backup() + QStringLiteral("restore.lock"));
        ASSERT_TRUE(sperre.tryLock(0));
        ZIPModul::Wiederherstellungsreste_entfernen();
        EXPECT_TRUE(QFileInfo::exists(backup() + QStringLiteral("restore/Familie.KD")));
    }
    // The lock of a program that has ended: its process is gone.
    datei_schreiben(backup() + QStringLiteral("restore.lock"), "999999\nKindrel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ZIPModul::Wiederherstellungsreste_entfernen();
    EXPECT_FALSE(QFileInfo::exists(backup() + QStringLiteral("restore")));
    EXPECT_TRUE(alleDateien(prog).isEmpty()) << alleDateien(prog).join(u' ').toStdString();
}

// Sets up a database, a backup folder and settings with three slots, then lets tests play program
// starts by calling sichern(). Between two starts a test changes the state number with stand(),
// since an unchanged database is not packed again, and reads it back from an archive with
// inhalt(), which tells which start an archive comes from.
class AutobackupTest : public ZipTest {
protected:
    void SetUp() override
    {
        ZipTest::SetUp();
        daten = pfad("daten");
        QDir().mkpath(daten);
        stand(1);
        bordner = pfad("sicher");
        QDir().mkpath(bordner);
        ini(QStringLiteral("[Verzeichnisse]\nBackup=") + bordner + QStringLiteral("\n[Backups]\nAutobackup=1\nAnzahl=3\n"));
    }
    void TearDown() override { ZipTest::TearDown(); }
    // Replaces the whole settings file, so a key left out of the text is really absent and its
    // default applies.
    void ini(const QString& text) { datei_schreiben(prog + QStringLiteral("/programm.ini"), text.toUtf8()); }
    // The method shares its name with the namespace db. db::Database still works inside the class
    // because a name before :: is looked up among namespaces and types only.
    QString db() const { return daten + QStringLiteral("/Familie.KD"); }
    void stand(int n) { datenbankSchreiben(db(), n); }
    QString sichern() { return ZIVIR1::Autobackup(daten, QStringLiteral("Familie.KD")); }
    QString slot(int n) const { return bordner + QStringLiteral("/Familie-%1.ZIP").arg(n); }
    // The state number of the database an archive holds, -1 when it holds none.
    int inhalt(const QString& archiv)
    {
        // Unpacks into a folder of its own, so neither the backup folder nor the database in use
        // is touched. An archive that cannot be read, or that holds more than one file, gives -1
        // as well.
        QTemporaryDir t;
        if (zipkit::extract(archiv, t.path(), QString(), true) != 1)
            return -1;
        // The unpacked file may be no database. The error becomes -1 so that the calling test
        // reports a wrong number and does not end in an exception.
        try {
            auto d = db::Database::open(t.filePath(QStringLiteral("Familie.KD")));
            const int n = static_cast<int>(d->scalar(QStringLiteral("SELECT wert FROM Stand")).toInt());
            d->close();
            return n;
        } catch (const db::Error&) {
            return -1;
        }
    }
    std::vector<QByteArray> archive(int anzahl) const
    {
        std::vector<QByteArray> v;
        for (int n = 0; n < anzahl; ++n)
            v.push_back(dateiinhalt(slot(n)));
        return v;
    }

    QString daten, bordner;
};

TEST_F(AutobackupTest, SlotsFillThenTheOldestIsReplaced)
{
    // The state differs from start to start; with the same state the second start would find its
    // content already saved and take no new slot.
    for (int n = 0; n < 3; ++n) {
        stand(n + 1);
        EXPECT_EQ(sichern(), slot(n));
    }
    EXPECT_EQ(alleDateien(bordner).size(), 3);
    // Ages of 100, 300 and 200 seconds make the middle slot the oldest, so neither the first nor
    // the last slot can be chosen by accident of the counting order.
    alterSetzen(slot(0), 100);
    alterSetzen(slot(1), 300);  // the oldest
    alterSetzen(slot(2), 200);
    stand(7);
    EXPECT_EQ(sichern(), slot(1));
    EXPECT_EQ(inhalt(slot(1)), 7);
    EXPECT_EQ(inhalt(slot(0)), 1);
    EXPECT_EQ(inhalt(slot(2)), 3);
    EXPECT_EQ(alleDateien(bordner).size(), 3);

    // A gap is filled first; nothing is deleted.
    QFile::remove(slot(2));
    // Slot 0 is by now the oldest archive, yet the empty slot 2 has to be taken: an archive is
    // replaced only when there is no free slot.
    stand(8);
    EXPECT_EQ(sichern(), slot(2));
    EXPECT_EQ(alleDateien(bordner).size(), 3);

    // Equal times: the lowest slot.
    for (int n = 0; n < 3; ++n)
        alterSetzen(slot(n), 50);
    stand(9);
    EXPECT_EQ(sichern(), slot(0));
    EXPECT_TRUE(meldungen().empty());
    EXPECT_TRUE(fragen().isEmpty()) << qPrintable(fragen().join(QLatin1Char('|')));
}

TEST_F(AutobackupTest, SlotArchivesAreFoundWithoutRegardToCase)
{
    for (int n = 0; n < 3; ++n) {
        stand(n + 1);
        EXPECT_EQ(sichern(), slot(n));
    }
    ASSERT_TRUE(QFile::rename(slot(0), bordner + QStringLiteral("/familie-0.zip")));
    ASSERT_TRUE(QFile::rename(slot(2), bordner + QStringLiteral("/FAMILIE-2.zip")));
    alterSetzen(bordner + QStringLiteral("/familie-0.zip"), 100);
    alterSetzen(slot(1), 50);
    alterSetzen(bordner + QStringLiteral("/FAMILIE-2.zip"), 300);
    // The archive spelled FAMILIE-2.zip is the oldest with 300 seconds. It has to be recognised as
    // slot 2 and give way to Familie-2.ZIP; a comparison by exact case would see slot 0 as free
    // and add a fourth archive.
    stand(4);
    EXPECT_EQ(sichern(), slot(2));
    EXPECT_EQ(alleDateien(bordner),
              (QStringList{QStringLiteral("Familie-1.ZIP"), QStringLiteral("Familie-2.ZIP"), QStringLiteral("familie-0.zip")}));
}

TEST_F(AutobackupTest, AFailedPackKeepsEveryGeneration)
{
    for (int n = 0; n < 3; ++n) {
        stand(n + 1);
        ASSERT_EQ(sichern(), slot(n));
    }
    // Slot 1 is made the oldest, so it is the one each failing backup would replace. If the old
    // archive were removed before the new one was complete, its bytes would be missing from the
    // comparison below.
    alterSetzen(slot(1), 300);
    const std::vector<QByteArray> vorher = archive(3);
    stand(4);

    const struct {
        const char* fall;
        QString pfad;  // made unreadable or unwritable
        QFileDevice::Permissions rechte;
    } faelle[] = {
        {"database unreadable", db(), QFileDevice::Permissions()},
        {"backup folder unwritable", bordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        benutzer.gestellt.clear();
        // Kept so that the rights can be put back before anything is checked. The next case, the
        // listing and the removal of the temporary folder need them.
        const auto alt = QFileInfo(f.pfad).permissions();
        ASSERT_TRUE(QFile::setPermissions(f.pfad, f.rechte));
        QString ergebnis;
        // Carried out of the block because a skip ends the test at once; it may come only after
        // the rights have been restored.
        bool ok = false;
        {
            OhneDateirechte ohne;
            ok = ohne.ok();
            if (ok)
                ergebnis = sichern();
        }
        QFile::setPermissions(f.pfad, alt);
        if (!ok)
            GTEST_SKIP() << "cannot give up the file-permission capabilities";
        EXPECT_EQ(ergebnis, QString());
        EXPECT_EQ(nummern(), std::vector<int>{8704});
        EXPECT_EQ(archive(3), vorher);
        EXPECT_EQ(alleDateien(bordner).size(), 3) << qPrintable(alleDateien(bordner).join(QLatin1Char(' ')));
    }
    // Afterwards the oldest slot is the one replaced, as before.
    EXPECT_EQ(sichern(), slot(1));
    // The failures left the order of the slots as it was, and the state that could not be saved
    // then is in the archive now.
    EXPECT_EQ(inhalt(slot(1)), 4);
}

TEST_F(AutobackupTest, SettingsAndTheBackupFolder)
{
    // Off: nothing.
    ini(QStringLiteral("[Verzeichnisse]\nBackup=") + bordner + QStringLiteral("\n[Backups]\nAutobackup=0\n"));
    EXPECT_EQ(sichern(), QString());
    EXPECT_TRUE(QDir(bordner).isEmpty());

    // A database that does not exist is not backed up.
    ini(QStringLiteral("[Verzeichnisse]\nBackup=") + bordner + QStringLiteral("\n"));
    EXPECT_EQ(ZIVIR1::Autobackup(daten, QStringLiteral("Fehlt.KD")), QString());
    EXPECT_TRUE(QDir(bordner).isEmpty());

    // Default: on, ten slots; the folder written without a trailing separator, or with "\".
    int n = 10;
    // The same folder twice: as it is, without a separator at the end, then written with
    // backslashes and one at the end. Both have to lead to the same place, so the second backup
    // continues with slot 1.
    for (const QString& form : {bordner, QString(bordner).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\')}) {
        ini(QStringLiteral("[Verzeichnisse]\nBackup=") + form + QStringLiteral("\n"));
        stand(++n);
        // The next free slot, counted before the backup adds its archive.
        const QString frei = slot(alleDateien(bordner).size());
        EXPECT_EQ(sichern(), frei);
    }
    for (int s = 2; s < 10; ++s) {
        stand(++n);
        EXPECT_EQ(sichern(), slot(s));
    }
    // All ten slots are full. The others were written moments ago, so 999 seconds make slot 7 the
    // oldest beyond doubt.
    alterSetzen(slot(7), 999);
    stand(++n);
    EXPECT_EQ(sichern(), slot(7));
    EXPECT_EQ(alleDateien(bordner).size(), 10);

    // A backup folder that does not exist: <program folder>/Backup/ is made and recorded.
    ini(QStringLiteral("[Verzeichnisse]\nBackup=") + pfad("gibtsnicht") + QStringLiteral("\n[Backups]\nAnzahl=2\n"));
    EXPECT_EQ(sichern(), prog + QStringLiteral("/Backup/Familie-0.ZIP"));
    EXPECT_FALSE(QFileInfo::exists(pfad("gibtsnicht")));
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/programm.ini")).contains(("Backup=" + prog + "/Backup/").toUtf8()), true);
    // The settings now name the new folder. The second start has to read it from there and go on
    // with slot 1, not start over.
    stand(++n);
    EXPECT_EQ(sichern(), prog + QStringLiteral("/Backup/Familie-1.ZIP"));
}

TEST_F(AutobackupTest, ADamagedFileNeverTakesASlot)
{
    for (int n = 0; n < 3; ++n) {
        stand(n + 1);
        ASSERT_EQ(sichern(), slot(n));
        // Ages of 300, 200 and 100 seconds: slot 0 would be the next to be replaced, and slot 2
        // holds the last good state.
        alterSetzen(slot(n), 300 - 100 * n);
    }
    const std::vector<QByteArray> gut = archive(3);
    const struct {
        const char* fall;
        std::function<void()> beschaedigen;
    } faelle[] = {
        {"a damaged page", [this] { ASSERT_TRUE(testhilfe::Seite_beschaedigen(db(), QStringLiteral("Fuellung"))); }},
        {"a damaged schema page",
         [this] {
             QFile f(db());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The first 100 bytes are the header of an SQLite file. They stay whole, so the file
             // still looks like a database; what is overwritten is the start of the schema table
             // right behind it.
             f.seek(100);
             f.write(QByteArray(400, '\x5a'));
         }},
        {"no database header", [this] { datei_schreiben(db(), QByteArray(8192, 'x')); }},
        {"an empty file", [this] { datei_schreiben(db(), QByteArray()); }},
    };
    // The empty file is a case of its own because the engine opens one as a valid database without
    // tables, so a check by the engine would find nothing wrong with it.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Builds a new database in all rounds but the first, since the damaged one is removed at
        // the end of each round. It could not be opened to have its state changed.
        stand(9);
        f.beschaedigen();
        // More starts than there are slots.
        for (int start = 0; start < 4; ++start) {
            // Four starts against three slots: if each start put the damaged file into a slot, the
            // last good archive would be gone by the third. Clearing the record makes sure that
            // every one of the starts gives its own message.
            benutzer.gestellt.clear();
            EXPECT_EQ(sichern(), QString());
            ASSERT_EQ(fragen().size(), 1);
            EXPECT_TRUE(fragen()[0].startsWith(QStringLiteral("T1031"))) << qPrintable(fragen()[0]);
        }
        EXPECT_EQ(archive(3), gut);
        EXPECT_EQ(inhalt(slot(2)), 3);  // the last good one
        EXPECT_EQ(alleDateien(bordner).size(), 3) << qPrintable(alleDateien(bordner).join(QLatin1Char(' ')));
        QFile::remove(db());
    }
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(AutobackupTest, TheArchiveHoldsTheLastCommittedStateAndAnUnchangedFileIsNotPackedAgain)
{
    stand(1);
    ASSERT_EQ(sichern(), slot(0));
    const QByteArray erstes = dateiinhalt(slot(0));
    alterSetzen(slot(0), 100);
    // Unchanged: the newest archive holds it already.
    EXPECT_EQ(sichern(), slot(0));
    // The call returns the path of the archive that already holds the state, as if it had just
    // been made, but neither adds a file nor rewrites the old one.
    EXPECT_EQ(alleDateien(bordner), QStringList{QStringLiteral("Familie-0.ZIP")});
    EXPECT_EQ(dateiinhalt(slot(0)), erstes);

    // A change another program has committed, still in the engine's log beside the file.
    auto anderes = db::Database::open(db());
    anderes->execute(QStringLiteral("UPDATE Stand SET wert = 2"));
    // The other connection stays open, so its change is still in the log and not in the main file.
    // A backup that copied the main file alone would miss it; this check makes sure that the test
    // really meets that situation.
    ASSERT_GT(QFileInfo(db() + QStringLiteral("-wal")).size(), 0);
    EXPECT_EQ(sichern(), slot(1));
    EXPECT_EQ(inhalt(slot(1)), 2);
    anderes->close();
    EXPECT_EQ(alleDateien(bordner), (QStringList{QStringLiteral("Familie-0.ZIP"), QStringLiteral("Familie-1.ZIP")}));
    EXPECT_TRUE(fragen().isEmpty());
}

TEST_F(AutobackupTest, FoldersOfEndedRunsAreRemovedThoseOfRunningOnesKept)
{
    // Three working folders of backups: one whose lock belongs to a process that is gone, one
    // without any lock, and one whose lock is held. The first two have to go with all they
    // contain, the third stays.
    const QString beendet = bordner + QStringLiteral("/.999999-1.sicherung");
    const QString ohneSperre = bordner + QStringLiteral("/.999999-2.sicherung");
    const QString laufend = bordner + QStringLiteral("/.1-3.sicherung");
    datei_schreiben(beendet + QStringLiteral("/Familie.KD"), "kopie");
    datei_schreiben(beendet + QStringLiteral("/pack.Ab12Cd"), "halb");
    // The lock of a program that has ended: its process is gone.
    datei_schreiben(beendet + QStringLiteral("/sperre.lock"), "999999\nKindrel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    datei_schreiben(ohneSperre + QStringLiteral("/Familie.KD"), "kopie");
    QDir().mkpath(laufend);
    QLockFile sperre(laufend + QStringLiteral("/sperre.lock"));
    ASSERT_TRUE(sperre.tryLock(0));

    EXPECT_EQ(sichern(), slot(0));
    EXPECT_EQ(alleDateien(bordner), (QStringList{QStringLiteral(".1-3.sicherung/sperre.lock"), QStringLiteral("Familie-0.ZIP")}));
}

// Another program holds the database for the whole wait at start: the backup is skipped with a
// message that names the file, in the user's language, and the archives stay as they were. While
// the opening waits for it, the busy pointer shows and the wait is told to the splash. Once that
// program has ended, the backup is taken again.
TEST_F(AutobackupTest, AFileHeldByAnotherProgramIsSkippedWithAMessageNamingIt)
{
    EXPECT_EQ(sichern(), slot(0));
    stand(2);
    testhilfe::Sprachtexte_dazu(pfad("language.mdb"), 39704, 39704);
    const QStringList dateien = alleDateien(bordner);
    const std::vector<QByteArray> vorher = archive(3);
    testhilfe::ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                {QStringLiteral("-"), daten, QStringLiteral("Familie.KD"), QStringLiteral("roh")}))
        << zweites.fehlerausgabe().toStdString();
    // In the exclusive locking mode the engine keeps a lock after the transaction that took it.
    // BEGIN EXCLUSIVE takes it and COMMIT ends the transaction, so the file stays locked without
    // anything being written.
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT"})
        ASSERT_EQ(zweites.sql(QString::fromLatin1(sql)), QStringLiteral("ok")) << sql;
    const QString meldung = QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(db()) +
                            QStringLiteral(" wurde diesmal nicht gesichert: Ein anderes Programm hielt sie die ganze Wartezeit "
                                           "\u00fcber belegt. Die vorhandenen Sicherungen bleiben unver\u00e4ndert.");
    // Counts over the whole test, as gestellt is not cleared in between: 1 after the first way, 2
    // after the second.
    const auto gemeldet = [&] {
        return std::count_if(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                             [&](const Ui::Frage& f) { return f.text == meldung && f.symbol == Ui::Warnung; });
    };
    // both steps at once
    EXPECT_EQ(sichern(), QString());
    EXPECT_EQ(gemeldet(), 1) << fragen().join(u'|').toStdString();
    EXPECT_TRUE(meldungen().empty());
    // on a thread of its own, as at start
    {
        int argc = 0;
        // QApplication keeps a reference to argc, so the variable has to live as long as the
        // object. Closing the block ends both before the test goes on without an application.
        QApplication app(argc, nullptr);
        ZIVIR1::Hintergrundsicherung h(ZIVIR1::Autobackup_vorbereiten(daten, QStringLiteral("Familie.KD")));
        std::vector<int> gewartet;
        int hoechstens = 0;
        bool zeiger = true;
        // Called again and again during the wait with the time waited so far and the longest wait.
        // zeiger stays true only if the busy pointer was there at each single call, so one lapse
        // is enough to fail the check below.
        h.standAbwarten([&](int g, int m) {
            gewartet.push_back(g);
            hoechstens = m;
            zeiger = zeiger && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        ASSERT_GT(gewartet.size(), 5u);
        EXPECT_TRUE(std::is_sorted(gewartet.begin(), gewartet.end()));
        EXPECT_GT(hoechstens, 0);
        EXPECT_GE(gewartet.back(), hoechstens / 2);  // shown while it went on
        EXPECT_TRUE(zeiger);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        QEventLoop schleife;
        QObject::connect(&h, &ZIVIR1::Hintergrundsicherung::fertig, &schleife, &QEventLoop::quit);
        QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
        // The backup may have ended already, and then its signal would not come a second time. The
        // loop is entered only while there is still something to wait for, and the timer ends it
        // if the signal stays away.
        if (h.laeuft() || h.ergebnis().art == ZIVIR1::Sicherungsergebnis::Art::Keins)
            schleife.exec();
        EXPECT_EQ(h.ergebnis().art, ZIVIR1::Sicherungsergebnis::Art::Belegt);
    }
    EXPECT_EQ(gemeldet(), 2) << fragen().join(u'|').toStdString();
    EXPECT_EQ(alleDateien(bordner), dateien);
    EXPECT_EQ(archive(3), vorher);
    EXPECT_TRUE(zweites.beenden());
    // The skipped state is not lost: the next start after the other program has ended saves it
    // into the slot that stayed free.
    EXPECT_EQ(sichern(), slot(1));
    EXPECT_EQ(inhalt(slot(1)), 2);
    EXPECT_TRUE(meldungen().empty());
}

// A database large enough that its packing takes a while.
class GrosseSicherungTest : public AutobackupTest {
protected:
    void SetUp() override
    {
        AutobackupTest::SetUp();
        // datenbankSchreiben fills new files only, so the small database of the base fixture has
        // to go first. 30000 rows of 1000 random bytes make about 30 MB that hardly shrink.
        QFile::remove(db());
        datenbankSchreiben(db(), 1, 30000, true);
        // Slots 0 and 1 are taken by plain text, leaving slot 2 free. The content need not be an
        // archive: these files just have to come through unchanged.
        for (int n = 0; n < 2; ++n) {
            datei_schreiben(slot(n), "frueher " + QByteArray::number(n));
            alterSetzen(slot(n), 100 * (n + 1));
        }
        vorher = alleDateien(bordner);
        vorherInhalt = archive(2);
    }
    void unveraendert()
    {
        EXPECT_EQ(alleDateien(bordner), vorher);
        EXPECT_EQ(archive(2), vorherInhalt);
    }
    QStringList vorher;
    std::vector<QByteArray> vorherInhalt;
};

TEST_F(GrosseSicherungTest, PacksBesideTheRunningProgramAndHoldsTheFileAsItWasBeforeTheOpening)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    ZIVIR1::Sicherungsauftrag a = ZIVIR1::Autobackup_vorbereiten(daten, QStringLiteral("Familie.KD"));
    ASSERT_FALSE(a.leer());

    // The timer can tick only while the event loop of this thread is running. If the packing
    // blocked this thread, the count would stay near zero.
    int takte = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&takte] { ++takte; });
    uhr.start(5);
    std::vector<int> stufen;
    // Neither a path nor the empty text of a backup that was not made, so a signal that never came
    // is told apart from both.
    QString archiv = QStringLiteral("-");
    {
        ZIVIR1::Hintergrundsicherung h(std::move(a));
        // Once the copy is taken, the opening and the program write to the file.
        h.standAbwarten();
        // Written after the wait for the copy but while the packing is still to be done. The
        // archive therefore has to hold state 1, though the file has state 2 by then.
        datenbankSchreiben(db(), 2);
        QEventLoop schleife;
        QObject::connect(&h, &ZIVIR1::Hintergrundsicherung::fortschritt, [&stufen](int p) { stufen.push_back(p); });
        QObject::connect(&h, &ZIVIR1::Hintergrundsicherung::fertig, [&](const QString& s) {
            archiv = s;
            schleife.quit();
        });
        QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
        schleife.exec();
        EXPECT_FALSE(h.laeuft());
    }
    EXPECT_EQ(archiv, slot(2));
    EXPECT_EQ(inhalt(slot(2)), 1);
    EXPECT_GT(takte, 3);  // the event loop went on while it packed
    ASSERT_GT(stufen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(stufen.begin(), stufen.end()));
    EXPECT_EQ(stufen.back(), 100);
    EXPECT_EQ(alleDateien(bordner),
              (QStringList{QStringLiteral("Familie-0.ZIP"), QStringLiteral("Familie-1.ZIP"), QStringLiteral("Familie-2.ZIP")}));
    EXPECT_TRUE(fragen().isEmpty());
    EXPECT_TRUE(meldungen().empty());
}

// The program writes in its own connection while the copy is half done (the copy waits at a step
// until the write is over): the write is not held up, and the archive holds the file as it was when
// the backup began, sound and whole.
TEST_F(GrosseSicherungTest, WritesWhileTheCopyRunsLeaveTheArchiveAsTheFileWasWhenItBegan)
{
    for (const bool protokoll : {true, false}) {
        SCOPED_TRACE(protokoll ? "write-ahead log" : "rollback journal");
        // The earlier files of the fixture are removed in each round, so the archive goes to slot
        // 0 both times.
        QDir(bordner).removeRecursively();
        QDir().mkpath(bordner);
        QFile::remove(db());
        datenbankSchreiben(db(), 1, 30000, true);
        if (!protokoll) {
            auto d = db::Database::open(db());
            d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
            d->close();
            // Bytes 18 and 19 of an SQLite file tell how it is written and read: 1 for the
            // rollback journal, 2 for the write-ahead log. This makes sure that the change of mode
            // really took hold.
            ASSERT_EQ(dateiinhalt(db()).mid(18, 2), QByteArray("\x01\x01", 2));
        }
        ZIVIR1::Sicherungsauftrag a = ZIVIR1::Autobackup_vorbereiten(daten, QStringLiteral("Familie.KD"));
        ASSERT_FALSE(a.leer());

        std::mutex m;
        std::condition_variable cv;
        // Shared by the packing thread and the test, and touched only under m. festgehalten and
        // mitten tell the test how far the copy is; geschrieben lets the copy go on.
        bool festgehalten = false, mitten = false, geschrieben = false;
        ZIVIR1::Sicherungssteuerung s;
        s.festgehalten = [&] {
            std::lock_guard<std::mutex> l(m);
            festgehalten = true;
            cv.notify_all();
        };
        // Runs on the packing thread. The first step above 0 and below 25 stops here and so holds
        // the copy half way; mitten lets later steps pass at once.
        s.fortschritt = [&](int p) {
            std::unique_lock<std::mutex> l(m);
            if (p <= 0 || p >= 25 || mitten)
                return;
            mitten = true;
            cv.notify_all();
            // Waiting gives the mutex free, so the test can set geschrieben. The limit of 30
            // seconds keeps a failed write from holding the thread for good.
            cv.wait_for(l, std::chrono::seconds(30), [&] { return geschrieben; });
        };
        ZIVIR1::Sicherungsergebnis e;
        // The thread writes e and the test reads it only after join, so the result needs no lock
        // of its own.
        std::thread t([&] { e = ZIVIR1::Autobackup_packen(a, s); });
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait_for(l, std::chrono::seconds(30), [&] { return festgehalten && mitten; });
        }
        EXPECT_TRUE(mitten);
        try {
            auto d = db::Database::open(db());
            db::Transaction tr(*d);
            d->execute(QStringLiteral("UPDATE Stand SET wert = 2"));
            // Removes the 10000 rows whose number is divisible by 3 and enlarges another 10000 to
            // 1500 bytes, so a large part of the file changes. A copy mixed from old and new pages
            // would show as a wrong count, a wrong length or a failed integrity check.
            d->execute(QStringLiteral("DELETE FROM Fuellung WHERE rowid % 3 = 0"));
            d->execute(QStringLiteral("UPDATE Fuellung SET text = zeroblob(1500) WHERE rowid % 3 = 1"));
            tr.commit();
            d->close();
        } catch (const db::Error& err) {
            // Recorded without leaving the test: the packing thread still has to be released and
            // joined, as destroying a running std::thread would end the whole program.
            ADD_FAILURE() << "the write was held up: " << err.text.toStdString();
        }
        {
            std::lock_guard<std::mutex> l(m);
            geschrieben = true;
            cv.notify_all();
        }
        t.join();
        ASSERT_EQ(e.art, ZIVIR1::Sicherungsergebnis::Art::Gesichert);

        QTemporaryDir aus;
        ASSERT_EQ(zipkit::extract(slot(0), aus.path(), QString(), true), 1);
        auto g = db::Database::open(aus.filePath(QStringLiteral("Familie.KD")));
        EXPECT_EQ(g->scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
        EXPECT_EQ(g->scalar(QStringLiteral("SELECT wert FROM Stand")).toInt(), 1);
        EXPECT_EQ(g->scalar(QStringLiteral("SELECT COUNT(*) FROM Fuellung")).toInt(), 30000);
        // The second third of the rows was enlarged in the file; a single such row in the archive
        // would betray a page written after the backup began.
        EXPECT_EQ(g->scalar(QStringLiteral("SELECT COUNT(*) FROM Fuellung WHERE length(text) <> 1000")).toInt(), 0);
        g->close();
        // The file itself holds the write.
        auto d = db::Database::open(db());
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT wert FROM Stand")).toInt(), 2);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Fuellung")).toInt(), 20000);
        d->close();
    }
    EXPECT_TRUE(fragen().isEmpty());
}

TEST_F(GrosseSicherungTest, EndingDuringTheBackupLeavesTheArchivesAsTheyWere)
{
    // Ended while packing, at a third of the way.
    {
        ZIVIR1::Sicherungsauftrag a = ZIVIR1::Autobackup_vorbereiten(daten, QStringLiteral("Familie.KD"));
        ASSERT_FALSE(a.leer());
        // Set by the progress callback and read by the one that asks whether to stop. Being
        // atomic, it does not depend on which thread either is called from.
        std::atomic<bool> ende{false};
        int zuletzt = 0;
        ZIVIR1::Sicherungssteuerung s;
        s.fortschritt = [&](int p) {
            zuletzt = p;
            if (p >= 33)
                ende = true;
        };
        s.abgebrochen = [&ende] { return ende.load(); };
        ZIVIR1::Sicherungsergebnis e;
        std::thread t([&] { e = ZIVIR1::Autobackup_packen(a, s); });
        t.join();
        EXPECT_EQ(e.art, ZIVIR1::Sicherungsergebnis::Art::Abgebrochen);
        // Together the two bounds show that the packing had really got under way and then stopped
        // before its end, and did not just finish first.
        EXPECT_GE(zuletzt, 33);
        EXPECT_LT(zuletzt, 100);
        unveraendert();
    }
    // Ended as soon as it began, through the object the start-up keeps.
    {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        auto h =
            std::make_unique<ZIVIR1::Hintergrundsicherung>(ZIVIR1::Autobackup_vorbereiten(daten, QStringLiteral("Familie.KD")));
        bool fertig = false;
        QObject::connect(h.get(), &ZIVIR1::Hintergrundsicherung::fertig, [&fertig] { fertig = true; });
        // Destroying the object is how the program ends a backup that is still running. No
        // temporary file may stay behind in the backup folder, hence the comparison of the
        // listing.
        h.reset();
        // Delivers whatever was still queued. A signal from the destroyed object would show up
        // here, after its receiver no longer expects it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(fertig);
        unveraendert();
    }
    // Ending a backup on purpose is no failure, so the user is neither asked nor told anything.
    EXPECT_TRUE(fragen().isEmpty());
    EXPECT_TRUE(meldungen().empty());
}

}  // namespace
