// cp1252 codec, text and number helpers, paths and the system helpers that need no desktop.
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <optional>

// Readable QString values in failure messages.
#include "../hilfen/qstring_ausgabe.h"

namespace {

// Parent folders are made first because QFile creates none. A failed ASSERT_TRUE in this void
// helper leaves only the helper, so the calling test goes on and fails later at its own checks.
void touch(const QString& path, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(Cp1252, TableAndRoundTrip)
{
    // Byte b stands at index b, so one decoded string covers the whole table. The size check is an
    // ASSERT because the lines below index up to 0xE4 and rely on one character per byte.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x93], QChar(0x201C));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x0081));  // unassigned: the C1 control of the same value
    EXPECT_EQ(text[0xE4], QChar(0x00E4));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("€ä\u4E2D")), QByteArray("\x80\xE4?"));
    // Byte 0x80 belongs to the euro sign, so U+0080 has nothing left to map to; U+0081 above
    // differs, since byte 0x81 keeps its own value both ways.
    EXPECT_EQ(cp1252::fromUnicode(0x0080), -1);  // Latin-1 C1 controls that 1252 has no byte for
    EXPECT_FALSE(cp1252::canEncode(QString::fromUtf8("\u4E2D")));
}

TEST(Textzahl, Val)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks, tabs and line feeds are skipped even between digits ("\t7\n8" is 78), and reading
    // stops at the first character that does not fit ("1,5" is 1). Hex values that fit 16 bits are
    // signed, so &HFFFF is -1, while a trailing & makes the same digits 65535; &H10000 is wider
    // and stays 65536.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {" 1 2 3", 123},
        {"-3.5", -3.5},
        {"+5", 5},
        {"- 5", -5},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"1,5", 1},
        {"1e3", 1000},
        {"1D2", 100},
        {"2E", 2},
        {"\t7\n8", 78},
        {"&H10", 16},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&H00FFFFFF&", 16777215},
        {"&H008C6E6E&", 9203310},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&Hxyz", 0},
        {"&", 0},
        {"-1", -1},
        {" 0", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(textzahl::val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Textzahl, StrCintTextAndDates)
{
    // The place of the sign holds a blank for numbers that are not negative, and a zero before the
    // point is dropped. 0.1 + 0.2 is not exactly 0.3 as a double, yet it prints as .3 because the
    // last digits are rounded away.
    EXPECT_EQ(textzahl::str(5.0), " 5");
    EXPECT_EQ(textzahl::str(-5.0), "-5");
    EXPECT_EQ(textzahl::str(0.5), " .5");
    EXPECT_EQ(textzahl::str(-0.25), "-.25");
    EXPECT_EQ(textzahl::str(1e20), " 1E+20");
    EXPECT_EQ(textzahl::str(0.1 + 0.2), " .3");
    EXPECT_EQ(textzahl::str(-1LL), "-1");
    EXPECT_EQ(textzahl::str(0LL), " 0");

    // Halves go to the even neighbour, not away from zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    EXPECT_EQ(textzahl::cint(2.5), 2);
    EXPECT_EQ(textzahl::cint(3.5), 4);
    EXPECT_EQ(textzahl::cint(-2.5), -2);
    EXPECT_EQ(textzahl::cint(2.6), 3);

    // Only blanks at the ends go; the tabs stay, as does the blank between the text and the last
    // tab.
    EXPECT_EQ(textzahl::trim(" \tab \t "), "\tab \t");
    EXPECT_EQ(textzahl::left("abc", 5), "abc");
    EXPECT_EQ(textzahl::left("abc", -1), "");
    EXPECT_EQ(textzahl::mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(textzahl::mid("abc", 5), "");
    EXPECT_EQ(textzahl::right("abc", 2), "bc");
    // Positions count from 1 and from the front of the whole text, also with a later start:
    // searching from 4 finds the second c at 6. 0 means not found.
    EXPECT_EQ(textzahl::instr(1, "abcabc", "c"), 3);
    EXPECT_EQ(textzahl::instr(4, "abcabc", "c"), 6);
    EXPECT_EQ(textzahl::instr(1, "abc", "x"), 0);

    EXPECT_EQ(textzahl::chr(0x80), QString(QChar(0x20AC)));
    EXPECT_EQ(textzahl::chr(300), "");
    EXPECT_EQ(textzahl::asc(QString(QChar(0x20AC))), 0x80);
    EXPECT_EQ(textzahl::asc(QString::fromUtf8("ä")), 0xE4);
    EXPECT_EQ(textzahl::asc(""), 0);

    // Each @ is one place. Short text is filled with blanks on the left, or on the right with a
    // leading !, and longer text is never cut.
    EXPECT_EQ(textzahl::format("12", "@@@@@"), "   12");
    EXPECT_EQ(textzahl::format("12", "!@@@@@"), "12   ");
    EXPECT_EQ(textzahl::format("1234567", "@@@@@"), "1234567");

    // The day comes first. Two-digit years fall into either century: 03 is 2003, 45 is 1945. Both
    // separators must be the same, so "1.2-2000" is refused, and 1900 was no leap year.
    EXPECT_EQ(textzahl::cdate("24.12.1990"), QDate(1990, 12, 24));
    EXPECT_EQ(textzahl::cdate("1-2-03"), QDate(2003, 2, 1));
    EXPECT_EQ(textzahl::cdate("1/2/45"), QDate(1945, 2, 1));
    EXPECT_TRUE(textzahl::isDate(" 29.02.2000 "));
    EXPECT_FALSE(textzahl::isDate("29.02.1900"));
    EXPECT_FALSE(textzahl::isDate("1.2-2000"));
    EXPECT_FALSE(textzahl::isDate("Weihnachten"));
}

class PathTest : public ::testing::Test {
protected:
    // Made anew for each test and deleted with it, so files of one test cannot be found by
    // another.
    QTemporaryDir dir;
    QString root() const { return dir.path(); }
};

// Numbers read from files pass one checked conversion: cut toward zero like a cast, held within
// the type, NaN 0; "or nothing" refuses what does not fit.
TEST(Textzahl, GanzzahlAusGelesenenZahlen)
{
    constexpr long long kmax = std::numeric_limits<long long>::max(), kmin = std::numeric_limits<long long>::min();
    constexpr int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // 2^63 is exact as a double and one more than kmax, so it must be refused, while -2^63 is kmin
    // itself and fits. The largest double below 2^63 is 1024 less, the last case of the table.
    const double zwei63 = 9223372036854775808.0;
    const struct {
        double wert;
        int ganz;
        long long ganz64;
        std::optional<long long> oderNichts;
    } faelle[] = {
        {0, 0, 0, 0},
        {5.7, 5, 5, 5},
        {-5.7, -5, -5, -5},
        {767011, 767011, 767011, 767011},
        {-693593, -693593, -693593, -693593},
        {2147483648.0, imax, 2147483648LL, 2147483648LL},
        {-2147483649.0, imin, -2147483649LL, -2147483649LL},
        {1e300, imax, kmax, std::nullopt},
        {-1e300, imin, kmin, std::nullopt},
        {inf, imax, kmax, std::nullopt},
        {-inf, imin, kmin, std::nullopt},
        {nan, 0, 0, std::nullopt},
        {zwei63, imax, kmax, std::nullopt},
        {-zwei63, imin, kmin, kmin},
        {zwei63 - 1024, imax, 9223372036854774784LL, 9223372036854774784LL},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(textzahl::ganz(f.wert), f.ganz) << f.wert;
        EXPECT_EQ(textzahl::ganz64(f.wert), f.ganz64) << f.wert;
        EXPECT_EQ(textzahl::ganzOderNichts(f.wert), f.oderNichts) << f.wert;
    }
    // The texts of a file through the reader: what is no number is 0, a huge one stays in range.
    const struct {
        const char* text;
        long long ganz64;
    } texte[] = {
        {"1e300", kmax},    {"-1e300", kmin}, {"1E999", kmax}, {"NaN", 0}, {"inf", 0}, {"-inf", 0}, {"9223372036854775808", kmax},
        {"767011", 767011}, {"-12", -12}};
    // The words NaN and inf are no numbers to val and come out as 0, whereas 1E999, too large for
    // a double, ends at kmax.
    for (const auto& t : texte)
        EXPECT_EQ(textzahl::ganz64(textzahl::val(QString::fromLatin1(t.text))), t.ganz64) << t.text;
}

TEST_F(PathTest, ResolverMatchesPartsWithoutCase)
{
    touch(root() + "/Exchange/Import.TMP");
    touch(root() + "/Internet/Updates/liste.txt");
    QDir().mkpath(root() + "/Laufwerk_C/Programme");
    sys::PathResolver r(root());
    r.setDriveRoot(u'c', root() + "/Laufwerk_C");
    EXPECT_EQ(r.resolve("exchange\\import.tmp"), root() + "/Exchange/Import.TMP");
    EXPECT_EQ(r.resolve("INTERNET\\updates\\neu.txt"), root() + "/Internet/Updates/neu.txt");  // missing part kept
    EXPECT_EQ(r.resolve("internet\\\\UPDATES\\"), root() + "/Internet/Updates/");
    EXPECT_EQ(r.resolve("C:\\programme\\x.ini"), root() + "/Laufwerk_C/Programme/x.ini");
    // A path that already lies below the root is not put under it a second time; its parts are
    // still matched without case.
    EXPECT_EQ(r.resolve(root() + "/exchange/IMPORT.tmp"), root() + "/Exchange/Import.TMP");
    EXPECT_EQ(r.resolve("..\\..\\etc\\passwd"), root() + "/etc/passwd");  // stays inside the root
    EXPECT_EQ(r.resolve("Exchange\\..\\Internet\\Updates\\Liste.TXT"), root() + "/Internet/Updates/liste.txt");
    // No folder was set for drive D, so the rest of the path goes below the root, without a
    // doubled slash when the root is "/".
    EXPECT_EQ(sys::PathResolver("/").resolve("D:\\x"), "/x");

    // Only the name looked for is matched without case. The folder must be spelled as on disk, so
    // "exchange" finds nothing here.
    EXPECT_EQ(sys::findCaseInsensitive(root() + "/exchange", "x"), "");
    EXPECT_EQ(sys::findCaseInsensitive(root(), "EXCHANGE"), root() + "/Exchange");
    EXPECT_EQ(sys::toSlashes("a\\\\b//c\\"), "a/b/c/");
    // A double separator is reduced to one except at the very start, where it marks a server path.
    EXPECT_EQ(sys::toSlashes("\\\\server\\share"), "//server/share");
    EXPECT_EQ(sys::withTrailingSeparator("a\\b"), "a/b/");
    EXPECT_EQ(sys::fileNamePart("C:\\a/b\\c.jpg"), "c.jpg");
}

TEST_F(PathTest, TreeSearch)
{
    // The file three folders down wins over the one in z, so the search finishes folder a before
    // it goes on to z and does not look for the nearest match.
    touch(root() + "/a/b/c/Oma.JPG");
    touch(root() + "/z/oma.jpg");
    EXPECT_EQ(sys::findFileInTree(root(), "oma.jpg"), root() + "/a/b/c/Oma.JPG");
    EXPECT_EQ(sys::findFileInTree(root(), "C:\\irgendwo\\OMA.jpg"), root() + "/a/b/c/Oma.JPG");
    EXPECT_EQ(sys::findFileInTree(root() + "/z", "Oma.jpg"), root() + "/z/oma.jpg");
    EXPECT_EQ(sys::findFileInTree(root(), "opa.jpg"), "");
    EXPECT_EQ(sys::findFileInTree(root() + "/fehlt", "oma.jpg"), "");
    sys::TreeSearchLimits flat;
    // One level reaches z/oma.jpg but not a/b/c, so the result changes to the file that lost
    // above.
    flat.maxDepth = 1;
    EXPECT_EQ(sys::findFileInTree(root(), "oma.jpg", flat), root() + "/z/oma.jpg");
}

TEST_F(PathTest, VersionRecordAndVolumes)
{
    sys::setProgramFolder(root() + "/prog");
    touch(root() + "/prog/listen/kinlist", true);
    touch(root() + "/fremd.dll");
    // The version is the one the file carries, not the running program's.
    const sys::FileVersion ohne = sys::fileVersion(root() + "\\prog\\listen\\kinlist");
    EXPECT_EQ(ohne.name, "kinlist");
    EXPECT_EQ(ohne.kind, "Unbekannt");
    EXPECT_EQ(ohne.version, "0.0.0.0");
    // The link leads to the running test program, a real program file at hand on the machine. Its
    // copy must report the version the test program is built with, so the number below changes
    // together with that build setting.
    const QString selbst = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    ASSERT_TRUE(QFile::copy(selbst, root() + "/prog/listen/probe"));
    const sys::FileVersion own = sys::fileVersion(root() + "/prog/listen/probe");
    EXPECT_EQ(own.kind, "Anwendung");
    EXPECT_EQ(own.version, "7.8.9.10");
    // A cut-off program file and a file that only begins like one carry no version.
    QFile ganz(selbst);
    ASSERT_TRUE(ganz.open(QIODevice::ReadOnly));
    const QByteArray inhalt = ganz.readAll();
    // 64 bytes are just the header of a 64-bit ELF file, half a file lacks its end, and the 0xff
    // bytes give absurd offsets and counts. The literal is split after \x7f because the E of ELF
    // would otherwise be read as another hex digit.
    for (const QByteArray& teil : {inhalt.left(64), inhalt.left(inhalt.size() / 2),
                                   QByteArray("\x7f"
                                              "ELF\x02\x01") +
                                       QByteArray(100, '\xff')}) {
        QFile f(root() + "/prog/listen/kaputt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(teil);
        f.close();
        EXPECT_EQ(sys::fileVersion(root() + "/prog/listen/kaputt").version, "0.0.0.0");
    }
    EXPECT_EQ(sys::buildVersion().count(u'.'), 3);
    const sys::FileVersion other = sys::fileVersion(root() + "/fremd.dll");
    EXPECT_EQ(other.kind, "Unbekannt");
    EXPECT_EQ(other.version, "0.0.0.0");
    EXPECT_EQ(other.path, root() + "/fremd.dll");
    EXPECT_EQ(sys::fileVersion("C:\\Windows\\nichts.exe").name, "nichts.exe");

    for (const sys::Volume& v : sys::mountedVolumes()) {
        EXPECT_TRUE(v.root.endsWith(u'/'));
        EXPECT_NE(v.fsType, "proc");
        EXPECT_FALSE(v.root.startsWith("/proc"));
    }
    EXPECT_TRUE(sys::cdFolder().endsWith(u'/'));
    // Without a disc the folder is the program's own, never the root of its volume ("/Bilder").
    const auto volumes = sys::mountedVolumes();
    // Whether a disc is mounted depends on the machine, so the exact folder is compared only when
    // none is.
    if (std::none_of(volumes.begin(), volumes.end(),
                     [](const sys::Volume& v) { return v.fsType == "iso9660" || v.fsType == "udf"; })) {
        EXPECT_EQ(sys::cdFolder(), sys::withTrailingSeparator(sys::programFolder()));
    }
    EXPECT_EQ(sys::osType(), 18);
    EXPECT_FALSE(sys::startProgram(root() + "/prog/fehlt.exe", {"a"}));
    EXPECT_FALSE(sys::openDocument(root() + "/fehlt.pdf"));
    // The folder set at the start is not part of the fixture and would go on pointing into a
    // directory that is deleted with it.
    sys::setProgramFolder(QString());
}

}  // namespace
