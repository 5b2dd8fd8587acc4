// The update manager: index, offer, dependencies, the checked download, the installation into the
// updates folder, the swap program and the finishing run; its window over a stand-in transport.
#include "tools/update/auswahl.h"
#include "tools/update/updatelogik.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/testserver.h"
#include "tests/hilfen/zipbau.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "net/download.h"
#include "sys/paths.h"
#include "sys/sys.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <map>

#include <sys/stat.h>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/dateien.h"

using testhilfe::datei_schreiben;
using testhilfe::dateiinhalt;

namespace {

// Gives the digest as 64 lowercase hex digits. zeile writes this form into the checksum field of
// an index row, and the installation compares the fetched archive with it.
QString sha(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// An Ed25519 key of the test's own.
class Schluessel {
public:
    // The key generator allocates the key itself because the pointer it is handed is still null,
    // so m_k has to start as nullptr. The context is needed only while generating; the finished
    // key lives on without it.
    Schluessel()
    {
        EVP_PKEY_CTX* c = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(c);
        EVP_PKEY_keygen(c, &m_k);
        EVP_PKEY_CTX_free(c);
    }
    ~Schluessel() { EVP_PKEY_free(m_k); }
    // Exports only the public half, as PEM text. SetUp places it in the manager's folder, where it
    // decides which index signatures are accepted.
    QByteArray pem() const
    {
        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(b, m_k);
        char* d = nullptr;
        // The pointer received here leads into the BIO's own buffer. The bytes are therefore
        // copied into the QByteArray before BIO_free releases that buffer.
        const long n = BIO_get_mem_data(b, &d);
        QByteArray r(d, int(n));
        BIO_free(b);
        return r;
    }
    // Signs the bytes exactly as given, so an index has to be served byte for byte as it was
    // signed, including the head line and the CRLF line ends.
    QByteArray signieren(const QByteArray& daten) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // Ed25519 does its own hashing and takes no separate digest, which is why the digest
        // argument stays null. For the same reason the data goes through EVP_DigestSign in one
        // call instead of in pieces.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_k);
        size_t laenge = 0;
        // With a null output this call only reports the length a signature needs (64 bytes for
        // Ed25519). The call after it reads the same variable as the size of the buffer, so the
        // buffer must be created between the two.
        EVP_DigestSign(ctx, nullptr, &laenge, reinterpret_cast<const unsigned char*>(daten.constData()), size_t(daten.size()));
        QByteArray sig(int(laenge), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &laenge,
                       reinterpret_cast<const unsigned char*>(daten.constData()), size_t(daten.size()));
        EVP_MD_CTX_free(ctx);
        return sig;
    }

private:
    EVP_PKEY* m_k = nullptr;
};

// Serves files from a table; counts the requests per name.
class Ersatz : public Update::Transport {
public:
    // Answers in the order in which a request can fail: unknown name, too large, then success. The
    // counter goes up before any of these checks, so failed attempts count too; the tests on
    // retries rely on that.
    net::Antwort holen(const QString& name, const QString& ziel, qint64 hoechstens) override
    {
        ++anfragen[name];
        // Runs in the middle of a request, which lets a test look at the state of the window while
        // a download is under way.
        if (beimHolen)
            beimHolen();
        net::Antwort a;
        // The old target goes first, so that a failing request leaves no file behind. The real
        // download is held to the same rule in the Download test.
        QFile::remove(ziel);
        const auto it = dateien.find(name);
        if (it == dateien.end()) {
            a.ergebnis = net::Ergebnis::Fehlerstatus;
            a.status = 404;
            return a;
        }
        // Content of exactly the permitted size still passes; one byte more ends with ZuGross and
        // writes nothing.
        if (it->second.size() > hoechstens) {
            a.ergebnis = net::Ergebnis::ZuGross;
            return a;
        }
        datei_schreiben(ziel, it->second);
        a.ergebnis = net::Ergebnis::Ok;
        a.bytes = it->second.size();
        return a;
    }
    // Content by the name the manager asks for, without a folder. Erasing a name turns its next
    // request into a 404.
    std::map<QString, QByteArray> dateien;
    std::map<QString, int> anfragen;
    // May stay empty; holen checks it before calling.
    std::function<void()> beimHolen;
};

// SetUp calls this before anything else in the fixture, and the Download test calls it itself
// because it runs without the fixture. The windows and widgets of these tests need the application
// object to exist first.
QApplication* app()
{
    return testhilfe::anwendung("test_update");
}

// Gives each test its own temporary program folder, key pair and table of served files, so no test
// sees what another installed or recorded. A typical test fills ersatz through zeile, builds an
// index from the returned rows, and then checks the files below prog and the folders in o.
class Updatetest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        // A fatal failure in SetUp makes googletest skip the test body, so without a temporary
        // folder no test goes on to write files.
        ASSERT_TRUE(dir.isValid());
        prog = dir.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog + QStringLiteral("/internet/updates"));
        // Set before the folders in o are derived and before a window or transport is created, so
        // that the code under test works in the temporary folder.
        sys::setProgramFolder(prog);
        testhilfe::Nummerntexte_oeffnen(dir.filePath(QStringLiteral("texte.mdb")));
        o = Update::ordner(prog + QStringLiteral("/internet"));
        // The key is new for each test. Only an index signed with schluessel fits this file; a
        // test that wants a refusal signs with another key.
        datei_schreiben(o.manager + QStringLiteral("/update.pub"), schluessel.pem());
    }
    // An archive holding name with the content; its index line (size, hash) for the target.
    QString zeile(int n, const QString& ziel, const QByteArray& archiv, const QString& version, const QString& abh = {},
                  const QString& beschreibung = {})
    {
        const QString name = QStringLiteral("a%1.zip").arg(n);
        // The archive is registered for serving at the moment its row is made. A test that wants a
        // damaged or missing archive changes the table after this call; the hash in the row then
        // still describes the original bytes.
        ersatz.dateien[name] = archiv;
        // The nine fields are number, target, size in kB, archive name, version, hash,
        // dependencies, mark and description. The division rounds down, so an archive of 300 bytes
        // would get size 0; qMax lifts that to 1. An archive of 5000 bytes gets 4. The last five
        // values go in with one arg call, so a percent sign in one of them is not taken for a
        // placeholder.
        return QStringLiteral("%1#%2#%3#%4#%5#%6#%7#*#%8\r\n")
            .arg(n)
            .arg(ziel)
            .arg(qMax<qsizetype>(1, archiv.size() / 1024))
            .arg(name, version, sha(archiv), abh, beschreibung.isEmpty() ? QStringLiteral("Eintrag %1").arg(n) : beschreibung);
    }
    // Builds the archive under one fixed name, reads it back and deletes it, so the next call
    // starts without a leftover and the folder holds no stray archive.
    QByteArray zip(const std::vector<testhilfe::Eintrag>& e)
    {
        const QString p = dir.filePath(QStringLiteral("bau.zip"));
        testhilfe::archivBauen(p, e);
        const QByteArray b = dateiinhalt(p);
        QFile::remove(p);
        return b;
    }
    // The signature covers the head line as well as the rows. The key is a parameter so that a
    // test can offer a well-formed index under the wrong signature.
    void index_anbieten(const QString& zeilen, const Schluessel& mit)
    {
        const QByteArray text = "Kopfzeile\r\n" + zeilen.toUtf8();
        ersatz.dateien[QStringLiteral("dateien.txt")] = text;
        ersatz.dateien[QStringLiteral("dateien.txt.sig")] = mit.signieren(text);
    }
    QStringList texte() const { return benutzer.texte(); }

    // Declared first and therefore destroyed last: the folder is removed only after the other
    // members are gone.
    QTemporaryDir dir;
    QString prog;
    Update::Ordner o;
    Schluessel schluessel;
    Ersatz ersatz;
    testhilfe::Benutzerattrappe benutzer;
};

TEST(Updateindex, LinesAreSplitIntoNineFieldsAndKeepOnlyTheRowsBelowTheirNumber)
{
    // The first line looks like a valid row and must still be skipped as the head. The second has
    // blanks around its separators, which are trimmed, and a # inside the description, which
    // belongs to the ninth field. The last ones are dropped: no separator, the numbers 0, -4 and
    // abc, and a row with too few fields.
    const QByteArray text = "1#KD \\kopf.txt#1#k.zip#1.0.0.0##x#*#skipped header\r\n"
                            "1 # KD \\a.txt # 12 # a.zip # 2024-01-02 # ab # 2,3 # *neu # Text mit # Raute\r\n"
                            "2#KD \\b.txt#1#b.zip#1.0.0.0##x#-#zwei\r\n"
                            "5#KD \\e.txt#1#e.zip#1.0.0.0##x#-#fuenf\r\n"
                            "3#KD \\c.txt#1#c.zip#1.0.0.0##x#-#drei\r\n"
                            "ohne Raute\r\n"
                            "0#KD \\null#1#n.zip#1##x#-#null\r\n"
                            "-4#KD \\neg#1#n.zip#1##x#-#neg\r\n"
                            "abc#KD \\abc#1#n.zip#1##x#-#abc\r\n"
                            "4#zu#wenig#Felder\r\n";
    // An accepted row sets the table's size to its number plus one, also downwards. Rows 1, 2, 5
    // and 3 thus give the sizes 2, 3, 6 and 4. Row 0 exists but stays unoccupied, so that an index
    // into the table equals the entry's number.
    const Update::Tabelle t = Update::index_lesen(text);
    ASSERT_EQ(t.size(), 4u);  // rows 0..3: entry 5 went when line 3 came
    EXPECT_FALSE(t[0].belegt);
    EXPECT_EQ(t[1].ziel, QStringLiteral("KD \\a.txt"));
    EXPECT_EQ(t[1].groesse, QStringLiteral("12"));
    EXPECT_EQ(t[1].version, QStringLiteral("2024-01-02"));
    EXPECT_EQ(t[1].pruefsumme, QStringLiteral("ab"));
    EXPECT_EQ(t[1].abhaengigkeiten, QStringLiteral("2,3"));
    EXPECT_EQ(t[1].beschreibung, QStringLiteral("Text mit # Raute"));
    EXPECT_EQ(t[2].beschreibung, QStringLiteral("zwei"));
    EXPECT_EQ(t[3].beschreibung, QStringLiteral("drei"));

    Update::Eintrag e = t[1];
    // The line has fixed columns: 60 characters of description, one for the mark, eight for the
    // size set to the right, then kb. Of the mark "*neu" only the first character is shown.
    EXPECT_EQ(Update::angebotszeile(e), QStringLiteral("Text mit # Raute").leftJustified(60) + QStringLiteral("*      12kb"));
    // The other side of the columns: 70 characters are cut to 60, an empty mark becomes a blank,
    // and of the size 1234567890 the last eight digits remain, 34567890.
    e.beschreibung = QString(70, u'x');
    e.marke.clear();
    e.groesse = QStringLiteral("1234567890");
    EXPECT_EQ(Update::angebotszeile(e), QString(60, u'x') + QStringLiteral(" 34567890kb"));
    // The parts after the first are filled up to three digits, so 1, 0 and 12 become 001, 000 and
    // 012.
    EXPECT_EQ(Update::versionsnummer(QStringLiteral("4.1.0.12")), QStringLiteral("4.001.000.012"));
}

TEST_F(Updatetest, OfferDecisions)
{
    datei_schreiben(prog + QStringLiteral("/alt.txt"), "x");
    datei_schreiben(prog + QStringLiteral("/neu.txt"), "x");
    datei_schreiben(prog + QStringLiteral("/nie.txt"), "x");
    // A program that carries the version 4.1.0.5 in its file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_UPDATE_PROBE), prog + QStringLiteral("/Kindrel")));
    // The date of an installed file is not taken from the file but from the section Updatedatum,
    // under the file's name. alt.txt gets a date before the offered 2021 and neu.txt one after it;
    // nie.txt gets none and so shows the fallback date.
    INI::ini_schreiben(o.manager + QStringLiteral("/update.ini"), QStringLiteral("Updatedatum"), QStringLiteral("alt.txt"),
                       QStringLiteral("01.06.2020 10:00:00"));
    INI::ini_schreiben(o.manager + QStringLiteral("/update.ini"), QStringLiteral("Updatedatum"), QStringLiteral("neu.txt"),
                       QStringLiteral("01.06.2024 10:00:00"));
    // The version carried by the probe program, as numbers, so that the cases below can raise
    // single parts of it.
    const std::array<qint64, 4> teile{4, 1, 0, 5};
    const auto version = [](qint64 a, qint64 b, qint64 c, qint64 d) {
        return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
    };
    // Has the length of a SHA-256 in hex. Deciding on an offer fetches nothing, so it need not
    // match an archive.
    const QString hash = QString(64, u'a');
    // One index row and the expected decision. The fields not listed here are the same in all
    // cases and are filled in by the loop.
    struct Fall {
        const char* name;
        QString ziel, groesse, version, pruefsumme;
        bool angeboten;
    };
    const Fall faelle[] = {
        {"missing target", QStringLiteral("KD \\sub\\fehlt.txt"), QStringLiteral("1"), QStringLiteral("2020-01-01"), hash, true},
        {"older date", QStringLiteral("KD \\alt.txt"), QStringLiteral("1"), QStringLiteral("2021-01-01"), hash, true},
        {"newer date installed", QStringLiteral("KD \\neu.txt"), QStringLiteral("1"), QStringLiteral("2021-01-01"), hash, false},
        {"no date counts as 2001", QStringLiteral("KD \\nie.txt"), QStringLiteral("1"), QStringLiteral("2001-01-02"), hash, true},
        {"not before 2001", QStringLiteral("KD \\nie.txt"), QStringLiteral("1"), QStringLiteral("2001-01-01"), hash, false},
        {"higher first part as number", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"), version(teile[0] + 10, 0, 0, 0),
         hash, true},
        {"higher last part as number", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"),
         version(teile[0], teile[1], teile[2], teile[3] + 1000), hash, true},
        {"same version", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"), QStringLiteral("4.1.0.5"), hash, false},
        {"an older version", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"), QStringLiteral("4.1.0.4"), hash, false},
        {"one above", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"), QStringLiteral("4.1.0.6"), hash, true},
        {"a date for a versioned file", QStringLiteral("KD \\Kindrel"), QStringLiteral("1"), QStringLiteral("2099-01-01"), hash,
         false},
        {"no size", QStringLiteral("KD \\sub\\fehlt.txt"), QString(), QStringLiteral("2020-01-01"), hash, false},
        {"no hash", QStringLiteral("KD \\sub\\fehlt.txt"), QStringLiteral("1"), QStringLiteral("2020-01-01"), QString(), false},
        {"system folder", QStringLiteral("SYS x.dll"), QStringLiteral("1"), QStringLiteral("2020-01-01"), hash, false},
        {"climbs out", QStringLiteral("KD \\..\\x.txt"), QStringLiteral("1"), QStringLiteral("2020-01-01"), hash, false},
        {"outside path", QStringLiteral("/etc/x.conf"), QStringLiteral("1"), QStringLiteral("2020-01-01"), hash, false},
        {"full path inside", prog + QStringLiteral("/sub/y.txt"), QStringLiteral("1"), QStringLiteral("2020-01-01"), hash, true},
        {"a file of the updates folder", QStringLiteral("KD \\internet\\updates\\x.txt"), QStringLiteral("1"),
         QStringLiteral("2020-01-01"), hash, false},
        {"the name of a work file", QStringLiteral("KD \\sub\\doupdate.txt"), QStringLiteral("1"), QStringLiteral("2020-01-01"),
         hash, false},
        {"the swap program", QStringLiteral("KD \\internet\\updates\\swapper"), QStringLiteral("1"), QStringLiteral("2020-01-01"),
         hash, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Update::Eintrag e{1,   f.ziel, f.groesse, QStringLiteral("a.zip"), f.version, f.pruefsumme, {}, {}, QStringLiteral("x"),
                          true};
        EXPECT_EQ(Update::anbieten(o, e), f.angeboten);
    }
}

TEST(Updateindex, DependenciesSelectWhatTheyNameAmongTheOffered)
{
    // Six rows for the entries 1 to 5; row 0 stays empty so that the index equals the entry's
    // number.
    Update::Tabelle t(6);
    // By position: 1 and 2 name each other, 3 names 5, 4 names itself and the nonexistent 9, and 5
    // names 3 twice. The circles show that the search comes to an end, and the double name that it
    // does no harm.
    const char* abh[] = {"", "2", "1", "5", "4,9", "3,3"};
    for (int i = 1; i < 6; ++i)
        t[size_t(i)] = Update::Eintrag{i, {}, {}, {}, {}, {}, QString::fromLatin1(abh[i]), {}, {}, true};
    // The selection may grow only within this list.
    const std::vector<int> angeboten{1, 2, 3, 5};  // 4 is not offered
    struct Fall {
        std::set<int> gewaehlt, erwartet;
    };
    // With {5} chosen, 5 brings in 3, and 3 names 5, which is already there, so {3, 5} is final.
    // An empty choice stays empty.
    const Fall faelle[] = {
        {{1}, {1, 2}},                 // each other
        {{2}, {1, 2}}, {{5}, {3, 5}},  // 5 names itself and 3; 3 names 5
        {{3}, {3, 5}}, {{}, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Update::abhaengigkeiten_ergaenzen(t, angeboten, f.gewaehlt), f.erwartet);
}

// Huge numbers of a hostile index stay in range: entry numbers beyond the table are skipped,
// dependencies that name no entry select nothing, a huge size keeps the archive's limit.
TEST(Updateindex, HugeNumbersOfTheIndex)
{
    // 9223372036854775808 is one more than the largest signed 64-bit number, and 1e300 is far
    // beyond it, so converting either without a range check would not give a usable number. They
    // appear as entry number, size and dependency.
    const QByteArray text = "1e300#KD \\a#1#a.zip#1##x#-#a\r\n"
                            "9223372036854775808#KD \\b#1#b.zip#1##x#-#b\r\n"
                            "-1e300#KD \\c#1#c.zip#1##x#-#c\r\n"
                            "1#KD \\d#1e300#d.zip#1##1e300,-1e300,9223372036854775808,2#-#d\r\n"
                            "2#KD \\e#-1e300#e.zip#1##x#-#e\r\n";
    const Update::Tabelle t = Update::index_lesen(text);
    // Rows 0 to 2. The size follows the accepted numbers 1 and 2 only; a huge number must not make
    // the table grow.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].beschreibung, QStringLiteral("d"));
    // Of the four dependencies of entry 1 only the 2 names an entry. The three numbers before it
    // are passed over without ending the list.
    EXPECT_EQ(Update::abhaengigkeiten_ergaenzen(t, {1, 2}, {1}), (std::set<int>{1, 2}));
    // The limit is derived from the size field but held between two bounds: 1e300 gives at most
    // 256 MiB, and -1e300 still gives a positive limit, though a smaller one.
    const qint64 gross = Update::archivgrenze(t[1]), klein = Update::archivgrenze(t[2]);
    EXPECT_GT(gross, 0);
    EXPECT_LE(gross, 256LL * 1024 * 1024);
    EXPECT_GT(klein, 0);
    EXPECT_LT(klein, gross);
}

TEST(Download, EndsOnEveryFaultAndWritesOnlyAWholeAnswer)
{
    app();
    QTemporaryDir dir;
    testhilfe::Testserver server;
    // 5000 bytes lie below the limit of 10000 set in the loop, and the 20000 of "gross" above it.
    const QByteArray inhalt(5000, 'k');
    using A = testhilfe::Testserver::Antwort;
    server.setAntwort(QStringLiteral("ganz"), inhalt);
    // "nie" accepts the request and does not answer. The next two send 1000 of the 5000 bytes:
    // "stockt" then keeps the connection open, while "kurz" closes it. That is why one ends as a
    // standstill and the other as incomplete.
    server.setAntwort(QStringLiteral("nie"), A{200, inhalt, 0, true});
    server.setAntwort(QStringLiteral("stockt"), A{200, inhalt, 0, false, {}, 1000, true});
    server.setAntwort(QStringLiteral("kurz"), A{200, inhalt, 0, false, {}, 1000, false});
    server.setAntwort(QStringLiteral("fehlt"), A{404, "nicht da"});
    server.setAntwort(QStringLiteral("gross"), QByteArray(20000, 'g'));
    server.setAntwort(QStringLiteral("weiter"),
                      A{302, {}, 0, false, "Location: " + server.adresse(QStringLiteral("ganz")).toUtf8() + "\r\n"});
    // localhost leads to the same test server but is a different host name from the one in the
    // address. If the redirect were followed it would succeed, and the count of requests after the
    // loop would show it.
    server.setAntwort(QStringLiteral("fremd"),
                      A{302, {}, 0, false, QStringLiteral("Location: http://localhost:%1/ganz\r\n").arg(server.port()).toUtf8()});
    struct Fall {
        const char* pfad;
        net::Ergebnis ergebnis;
    };
    const Fall faelle[] = {
        {"ganz", net::Ergebnis::Ok},
        {"nie", net::Ergebnis::Stillstand},
        {"stockt", net::Ergebnis::Stillstand},
        {"kurz", net::Ergebnis::Unvollstaendig},
        {"fehlt", net::Ergebnis::Fehlerstatus},
        {"gross", net::Ergebnis::ZuGross},
        {"weiter", net::Ergebnis::Ok},
        {"fremd", net::Ergebnis::Umleitung},
    };
    const QString ziel = dir.filePath(QStringLiteral("sub/datei"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        // An old file stands in place before each download, so that its absence after a failure
        // proves that it was removed and not just never written.
        datei_schreiben(ziel, "alt");
        net::Grenzen g;
        g.hoechstens = 10000;
        // The standstill limit is far shorter than the overall limit, so a silent server ends as
        // Stillstand and not as Zeitlimit. The check after the loop reverses the two to reach the
        // other result.
        g.stillstandMs = 400;
        g.gesamtMs = 5000;
        const net::Antwort a = net::holen(server.adresse(QString::fromLatin1(f.pfad)), ziel, g);
        EXPECT_EQ(int(a.ergebnis), int(f.ergebnis)) << a.info.toStdString();
        if (f.ergebnis == net::Ergebnis::Ok)
            EXPECT_EQ(dateiinhalt(ziel), inhalt);
        else
            EXPECT_FALSE(QFileInfo::exists(ziel));
    }
    // Nothing reached the other host's name.
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("ganz")).size(), 2);
    // The overall limit ends a server that trickles.
    net::Grenzen g;
    g.stillstandMs = 5000;
    g.gesamtMs = 300;
    EXPECT_EQ(int(net::holen(server.adresse(QStringLiteral("nie")), ziel, g).ergebnis), int(net::Ergebnis::Zeitlimit));
    // An address that is not a web address is refused, even though the file it names could be read
    // locally.
    EXPECT_EQ(int(net::holen(QStringLiteral("file:///etc/passwd"), ziel, g).ergebnis), int(net::Ergebnis::UngueltigeAdresse));
}

TEST_F(Updatetest, TheIndexCountsOnlyWithAValidSignatureFromTheServer)
{
    testhilfe::Testserver server;
    // Written by hand and not with zeile, because only the index is fetched here. The hash just
    // needs the right length, as no archive is downloaded.
    const QByteArray text = "Kopf\r\n1#KD \\a.txt#1#a.zip#2020-01-01#" + QByteArray(64, 'a') + "##*#A\r\n";
    server.setAntwort(QStringLiteral("updates/dateien.txt.sig"), schluessel.signieren(text));
    server.setAntwort(QStringLiteral("updates/dateien.txt"), text);
    // The transport gets nothing but the folders and finds the server through UpdateURL, so the
    // setting is written before the transport is created.
    datei_schreiben(prog + QStringLiteral("/programm.ini"),
                    ("[Internet]\nUpdateURL=" + server.adresse(QStringLiteral("updates/")) + "\nOnlinetestzeit=2\n").toUtf8());
    Update::HttpTransport http(o);
    auto t = Update::index_holen(o, http);
    ASSERT_TRUE(t.has_value());
    // a.txt does not exist in the program folder, so the entry counts as missing and is offered.
    EXPECT_EQ(Update::angebot(o, *t), std::vector<int>{1});

    // The index keeps its bytes and only the signing key changes, so the refusal can come from
    // nothing but the signature.
    const Schluessel fremd;
    server.setAntwort(QStringLiteral("updates/dateien.txt.sig"), fremd.signieren(text));
    QString grund;
    EXPECT_FALSE(Update::index_holen(o, http, &grund).has_value());
    EXPECT_EQ(grund, Update::text(4622));
    // The successful fetch before this one used the same name. After a refusal no index may remain
    // there that a later step could read.
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("dateien.txt"))));
    // A changed index under a signature of the right key.
    server.setAntwort(QStringLiteral("updates/dateien.txt.sig"), schluessel.signieren(text));
    server.setAntwort(QStringLiteral("updates/dateien.txt"),
                      text + "2#KD \\b.txt#1#b.zip#2020-01-01#" + QByteArray(64, 'a') + "##*#B\r\n");
    EXPECT_FALSE(Update::index_holen(o, http).has_value());
    // A missing signature counts like a wrong one: the index is not used.
    server.setAntwort(QStringLiteral("updates/dateien.txt.sig"), testhilfe::Testserver::Antwort{404, {}});
    EXPECT_FALSE(Update::index_holen(o, http).has_value());
}

TEST_F(Updatetest, InstallationChecksEveryArchiveBeforeAnythingIsWritten)
{
    datei_schreiben(prog + QStringLiteral("/alt.txt"), "alter Inhalt");
    datei_schreiben(prog + QStringLiteral("/boese.txt"), "bleibt");
    // Entry 1 is the ordinary case with an existing target, entry 2 the one with a target whose
    // folders do not exist yet. Entries 3 to 9 each break one rule, and they stand in the same run
    // to show that a refused entry does not stop the others.
    const QByteArray gut = zip({{"alt.txt", "neuer Inhalt"}});
    QString zeilen = zeile(1, QStringLiteral("KD \\alt.txt"), gut, QStringLiteral("2030-01-01"), {}, QStringLiteral("Gut"));
    zeilen += zeile(2, QStringLiteral("KD \\neu\\tief\\neu.txt"), zip({{"neu.txt", "ganz neu"}}), QStringLiteral("2030-01-01"));
    zeilen += zeile(3, QStringLiteral("KD \\boese.txt"), zip({{"../boese.txt", "x"}}), QStringLiteral("2030-01-01"), {},
                    QStringLiteral("Klettert"));
    zeilen += zeile(4, QStringLiteral("KD \\boese.txt"), zip({{"/tmp/boese.txt", "x"}}), QStringLiteral("2030-01-01"), {},
                    QStringLiteral("Absolut"));
    zeilen += zeile(5, QStringLiteral("KD \\boese.txt"), zip({{"boese.txt", "x"}, {"mehr.txt", "y"}}),
                    QStringLiteral("2030-01-01"), {}, QStringLiteral("Zusatz"));
    zeilen += zeile(6, QStringLiteral("KD \\boese.txt"), zip({{"boese.txt", "x"}}), QStringLiteral("2030-01-01"), {},
                    QStringLiteral("Falsch"));
    zeilen += zeile(7, QStringLiteral("KD \\fehlt.txt"), zip({{"fehlt.txt", "x"}}), QStringLiteral("2030-01-01"), {},
                    QStringLiteral("Fehlt"));
    // Random bytes hardly compress, so the archive keeps about its 6000 bytes; equal bytes would
    // shrink below the limit. The fixed seed gives the same archive in each run.
    QByteArray rauschen(6000, '\0');
    QRandomGenerator zufall(7);
    for (char& b : rauschen)
        b = char(zufall.bounded(256));
    zeilen += zeile(8, QStringLiteral("KD \\gross.txt"), zip({{"gross.txt", rauschen}}), QStringLiteral("2030-01-01"), {},
                    QStringLiteral("Zu gross"));
    // A link entry (its content the link's text), as a Unix archive stores one.
    zeilen += zeile(9, QStringLiteral("KD \\verweis"), zip({{"verweis", "/bin/sh", false, 0120777}}),
                    QStringLiteral("2030-01-01"), {}, QStringLiteral("Verweis"));
    // Entry 6's archive differs from its hash; entry 7's never arrives; entry 8's is larger than its size says.
    ersatz.dateien[QStringLiteral("a6.zip")] = zip({{"boese.txt", "verfaelscht"}});
    ersatz.dateien.erase(QStringLiteral("a7.zip"));
    Update::Tabelle t = Update::index_lesen("Kopf\r\n" + zeilen.toUtf8());
    // zeile entered the true size. Lowering it to 1 kB makes the limit derived from it smaller
    // than the archive, so the download has to stop with ZuGross.
    t[8].groesse = QStringLiteral("1");

    // The numbers are handed over directly, without asking for an offer first, so the checks in
    // the installation have to hold on their own.
    const Update::Ergebnis e = Update::installieren(o, t, {1, 2, 3, 4, 5, 6, 7, 8, 9}, ersatz);
    EXPECT_EQ(e.installiert, (QStringList{QStringLiteral("Gut"), QStringLiteral("Eintrag 2")}));
    EXPECT_EQ(e.nummern, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.fehlgeschlagen, (QStringList{QStringLiteral("Klettert"), QStringLiteral("Absolut"), QStringLiteral("Zusatz"),
                                             QStringLiteral("Falsch"), QStringLiteral("Fehlt"), QStringLiteral("Zu gross"),
                                             QStringLiteral("Verweis")}));
    // There is no swap program in the updates folder yet. That is reported, but the two good
    // entries are still unpacked and listed.
    EXPECT_TRUE(e.swapperFehlt);
    // Retried a bounded number of times; refused contents once.
    EXPECT_EQ(ersatz.anfragen[QStringLiteral("a7.zip")], 3);
    EXPECT_EQ(ersatz.anfragen[QStringLiteral("a6.zip")], 3);
    EXPECT_EQ(ersatz.anfragen[QStringLiteral("a5.zip")], 1);

    // The targets are untouched; the new files wait in the updates folder; the old one is backed up.
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/alt.txt")), "alter Inhalt");
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/boese.txt")), "bleibt");
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("alt.txt"))), "neuer Inhalt");
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("backup/alt.txt"))), "alter Inhalt");
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("neu.txt"))), "ganz neu");
    // The folders of a new target are created during the installation, so the later swap finds
    // them.
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("/neu/tief")).isDir());
    for (const char* n : {"boese.txt", "mehr.txt", "fehlt.txt", "gross.txt", "verweis", "a1.zip", "a3.zip", "a5.zip", "a6.zip",
                          "a8.zip", "a9.zip"})
        EXPECT_FALSE(QFileInfo::exists(o.datei(QString::fromLatin1(n)))) << n;
    EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("/verweis")));
    // Where "../boese.txt" would land if it were unpacked relative to the updates folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("prog/internet/boese.txt"))));
    // A file of this name may lie in the shared temporary folder for other reasons, so only one
    // with this archive's content counts as a failure.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/boese.txt")) && dateiinhalt(QStringLiteral("/tmp/boese.txt")) == "x");

    // Three lines per installed file, nothing for the others.
    const QString neu = o.datei(QStringLiteral("neu.txt"));
    // The three lines of a record are the waiting file followed by the target, given twice. Both
    // the swap program and the finishing run read the list in groups of three, so the order and
    // the CRLF ends have to stay.
    EXPECT_EQ(QString::fromUtf8(dateiinhalt(o.datei(QStringLiteral("doupdate.txt")))),
              o.datei(QStringLiteral("alt.txt")) + QStringLiteral("\r\n") + prog + QStringLiteral("/alt.txt\r\n") + prog +
                  QStringLiteral("/alt.txt\r\n") + neu + QStringLiteral("\r\n") + prog + QStringLiteral("/neu/tief/neu.txt\r\n") +
                  prog + QStringLiteral("/neu/tief/neu.txt\r\n"));
    // The restart file holds one line: the program to be started after the swap.
    EXPECT_TRUE(Update::rueckdatei_schreiben(o, QStringLiteral("/x/update")));
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("rueck.ini"))), "/x/update\r\n");
}

TEST_F(Updatetest, ArchivesFromTheServerThatBreakOffStallOrGoElsewhereInstallNothing)
{
    testhilfe::Testserver server;
    using A = testhilfe::Testserver::Antwort;
    QString zeilen;
    const char* namen[] = {"kurz", "stockt", "fehler", "fremd", "gut"};
    // zeile registers the archives in ersatz, from where the next loop copies them to the real
    // server. The row number is i + 1 because entry numbers start at 1. The rows are correct in
    // themselves; only the server's answers spoil the first four.
    for (int i = 0; i < 5; ++i)
        zeilen += zeile(i + 1, QStringLiteral("KD \\%1.txt").arg(QString::fromLatin1(namen[i])),
                        zip({{QByteArray(namen[i]) + ".txt", QByteArray(3000, 'x')}}), QStringLiteral("2030-01-01"), {},
                        QString::fromLatin1(namen[i]));
    for (int i = 0; i < 5; ++i)
        server.setAntwort(QStringLiteral("u/a%1.zip").arg(i + 1), ersatz.dateien[QStringLiteral("a%1.zip").arg(i + 1)]);
    const QByteArray kurz = ersatz.dateien[QStringLiteral("a1.zip")];
    // Half of the archive and then the end of the connection, as opposed to entry 2, where ten
    // bytes arrive and the connection stays open.
    server.setAntwort(QStringLiteral("u/a1.zip"), A{200, kurz, 0, false, {}, int(kurz.size() / 2)});
    server.setAntwort(QStringLiteral("u/a2.zip"), A{200, ersatz.dateien[QStringLiteral("a2.zip")], 0, false, {}, 10, true});
    server.setAntwort(QStringLiteral("u/a3.zip"), A{500, "kaputt"});
    // The redirect leads to the intact archive of entry 5, but under another host name. The count
    // at the end of the test shows that it was not followed.
    server.setAntwort(
        QStringLiteral("u/a4.zip"),
        A{302, {}, 0, false, QStringLiteral("Location: http://localhost:%1/u/a5.zip\r\n").arg(server.port()).toUtf8()});
    datei_schreiben(prog + QStringLiteral("/programm.ini"),
                    ("[Internet]\nUpdateURL=" + server.adresse(QStringLiteral("u/")) + "\nOnlinetestzeit=1\n").toUtf8());
    Update::HttpTransport http(o);
    const Update::Ergebnis e = Update::installieren(o, Update::index_lesen("Kopf\r\n" + zeilen.toUtf8()), {1, 2, 3, 4, 5}, http);
    EXPECT_EQ(e.installiert, QStringList{QStringLiteral("gut")});
    EXPECT_EQ(e.fehlgeschlagen,
              (QStringList{QStringLiteral("kurz"), QStringLiteral("stockt"), QStringLiteral("fehler"), QStringLiteral("fremd")}));
    for (const char* n : {"kurz.txt", "stockt.txt", "fehler.txt", "fremd.txt", "a1.zip", "a2.zip", "a3.zip", "a4.zip"})
        EXPECT_FALSE(QFileInfo::exists(o.datei(QString::fromLatin1(n)))) << n;
    // A standstill counts as a failed transfer and is tried three times, like a missing archive.
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("u/a2.zip")).size(), 3);
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("u/a5.zip")).size(), 1);  // the redirect went nowhere
}

TEST_F(Updatetest, TheSwapProgramReplacesItselfAndPutsTheFilesInPlaceEndToEnd)
{
    // Its own update takes its place in the updates folder at once.
    const QByteArray programm = dateiinhalt(QStringLiteral(KD_SWAPPER));
    // The swap program cannot be left to the swap list like other files, since it is the one that
    // works through that list. Its entry is therefore put in place by the installation itself.
    const Update::Tabelle t0 = Update::index_lesen("Kopf\r\n" + zeile(1, QStringLiteral("KD \\internet\\updates\\swapper"),
                                                                      zip({{"swapper", programm}}), QStringLiteral("2030-01-01"))
                                                                    .toUtf8());
    Update::Ergebnis e = Update::installieren(o, t0, {1}, ersatz);
    // The result describes the state after the installation: the program that was missing before
    // has just been delivered.
    ASSERT_FALSE(e.swapperFehlt);
    EXPECT_TRUE(QFileInfo(Update::swapper(o)).isExecutable());
    EXPECT_TRUE(dateiinhalt(o.datei(QStringLiteral("doupdate.txt"))).isEmpty());

    // A stub main program that the swap program's restart (here the update manager's place) starts.
    const QString kindrel = prog + QStringLiteral("/Kindrel");
    datei_schreiben(kindrel, "#!/bin/sh\necho alt\n");
    // Group rights are set on purpose. The new file has to take over the mode of the target it
    // replaces, which is checked after the swap.
    QFile(kindrel).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const QString stub = o.manager + QStringLiteral("/update");
    const QString marke = dir.filePath(QStringLiteral("gestartet"));
    // The stub writes down what Kindrel contains at the moment it is started. The mark thus proves
    // two things at once: that the restart took place, and that it came after the swap.
    datei_schreiben(stub, ("#!/bin/sh\necho \"$(cat " + prog + "/Kindrel)\" > " + marke + "\n").toUtf8());
    QFile(stub).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const Update::Tabelle t =
        Update::index_lesen("Kopf\r\n" + zeile(2, QStringLiteral("KD \\Kindrel"), zip({{"Kindrel", "#!/bin/sh\necho neu\n"}}),
                                               QStringLiteral("9.0.0.0"))
                                             .toUtf8());
    e = Update::installieren(o, t, {2}, ersatz);
    ASSERT_EQ(e.installiert.size(), 1);
    // Written before the swap program starts, because that is where it learns what to run
    // afterwards.
    ASSERT_TRUE(Update::rueckdatei_schreiben(o, stub));

    QProcess p;
    // The only argument is the updates folder; the list and the restart file are found in it under
    // their fixed names.
    p.start(Update::swapper(o), {o.updates});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(dateiinhalt(kindrel), "#!/bin/sh\necho neu\n");
    EXPECT_EQ(QFile(kindrel).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ReadGroup),
              QFile::ExeOwner | QFile::ExeGroup | QFile::ReadGroup);
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("Kindrel"))));
    // The swap program leaves the list and the restart file in place. The finishing run needs both
    // to record what arrived, and it is the one that removes them.
    EXPECT_TRUE(QFileInfo::exists(o.datei(QStringLiteral("doupdate.txt"))));
    EXPECT_TRUE(QFileInfo::exists(o.datei(QStringLiteral("rueck.ini"))));
    // The swap program may have ended before the program it started has written its mark, so the
    // test waits for the content and not just for the file.
    EXPECT_TRUE(testhilfe::warten([&] { return dateiinhalt(marke).startsWith("#!/bin/sh"); }, 10000));
    EXPECT_TRUE(dateiinhalt(marke).contains("echo neu"));

    // A swap list naming a place outside the program folder moves nothing.
    datei_schreiben(o.datei(QStringLiteral("x.txt")), "x");
    // The waiting file lies in the updates folder as it should; only the target is outside the
    // program folder, directly in the temporary folder. Exit code 1 reports the refusal.
    datei_schreiben(o.datei(QStringLiteral("doupdate.txt")),
                    (o.datei(QStringLiteral("x.txt")) + "\r\n" + dir.filePath(QStringLiteral("x.txt")) + "\r\n" +
                     dir.filePath(QStringLiteral("x.txt")) + "\r\n")
                        .toUtf8());
    QFile::remove(o.datei(QStringLiteral("rueck.ini")));
    p.start(Update::swapper(o), {o.updates});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.txt"))));
}

TEST_F(Updatetest, TheFinishingRunRecordsOnlyTheFilesNowInPlace)
{
    const QString ini = o.manager + QStringLiteral("/update.ini");
    // The restart file alone decides which kind of run this is: without it the manager is to offer
    // updates, with it a swap has to be completed.
    EXPECT_FALSE(Update::abschluss(o));  // no restart file: an offer run
    datei_schreiben(o.datei(QStringLiteral("rueck.ini")), "x\r\n");
    EXPECT_TRUE(Update::abschluss(o));  // without a swap list nothing is recorded
    EXPECT_FALSE(QFileInfo::exists(ini));
    // The restart file is used up even when there was nothing to record; otherwise the next start
    // would again count as a finishing run.
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("rueck.ini"))));

    // da.txt was swapped; weg.txt lost its target and its new file; liegen.txt stands in the list
    // but was not unpacked by this manager.
    datei_schreiben(prog + QStringLiteral("/da.txt"), "alt");
    datei_schreiben(prog + QStringLiteral("/weg.txt"), "alt");
    QString zeilen = zeile(1, QStringLiteral("KD \\da.txt"), zip({{"da.txt", "neu"}}), QStringLiteral("2020-01-01"));
    zeilen += zeile(2, QStringLiteral("KD \\weg.txt"), zip({{"weg.txt", "neu"}}), QStringLiteral("2020-01-01"));
    // A real installation and not just a hand-written list, because the finishing run only accepts
    // files that this manager unpacked itself.
    ASSERT_EQ(Update::installieren(o, Update::index_lesen("Kopf\r\n" + zeilen.toUtf8()), {1, 2}, ersatz).nummern.size(), 2u);
    // Does by hand what the swap program does. The old target has to go first, since QFile::rename
    // does not overwrite an existing file.
    ASSERT_TRUE(QFile::remove(prog + QStringLiteral("/da.txt")));
    ASSERT_TRUE(QFile::rename(o.datei(QStringLiteral("da.txt")), prog + QStringLiteral("/da.txt")));
    QFile::remove(prog + QStringLiteral("/weg.txt"));
    QFile::remove(o.datei(QStringLiteral("weg.txt")));
    datei_schreiben(prog + QStringLiteral("/liegen.txt"), "alt");
    datei_schreiben(o.datei(QStringLiteral("liegen.txt")), "nicht getauscht");
    datei_schreiben(o.datei(QStringLiteral("dateien.txt")), "index");
    datei_schreiben(o.datei(QStringLiteral("rueck.ini")), "x\r\n");
    // Adds a complete record for liegen.txt to the genuine list. Both of its files exist, so only
    // the missing installation can keep it from being moved and recorded.
    const QByteArray liste =
        dateiinhalt(o.datei(QStringLiteral("doupdate.txt"))) + o.datei(QStringLiteral("liegen.txt")).toUtf8() + "\r\n" +
        (prog + QStringLiteral("/liegen.txt\r\n")).toUtf8() + (prog + QStringLiteral("/liegen.txt\r\n")).toUtf8();
    // The final record consists of a single line instead of three. It must neither disturb the
    // records before it nor lead to an entry with an empty name, which is checked below.
    datei_schreiben(o.datei(QStringLiteral("doupdate.txt")), liste + "unvollstaendig\r\n");
    EXPECT_TRUE(Update::abschluss(o));
    EXPECT_FALSE(INI::ini_lesen(ini, "Updatedatum", "da.txt", QString()).isEmpty());
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/liegen.txt")), "alt");
    EXPECT_TRUE(INI::ini_lesen(ini, "Updatedatum", "liegen.txt", QString()).isEmpty());
    EXPECT_TRUE(INI::ini_lesen(ini, "Updatedatum", "weg.txt", QString()).isEmpty());
    EXPECT_TRUE(INI::ini_lesen(ini, "Updatedatum", "", QString()).isEmpty());
    // The time of the update is recorded although not every listed file arrived.
    EXPECT_FALSE(INI::ini_lesen(ini, "Internet", "lastupdate", QString()).isEmpty());
    for (const char* n : {"doupdate.txt", "dateien.txt", "rueck.ini"})
        EXPECT_FALSE(QFileInfo::exists(o.datei(QString::fromLatin1(n)))) << n;
}

TEST_F(Updatetest, TheWindowOffersInstallsAndHandsOverToTheSwapProgram)
{
    // Only its presence matters: the window checks that the swap program exists, while the
    // replaced starten keeps it from being run.
    datei_schreiben(o.datei(QStringLiteral("swapper")), "#!/bin/sh\n");
    // Entry 1 depends on entry 2, and entry 3 is independent, so the test can tell an added
    // dependency from a file that nobody chose.
    QString zeilen =
        zeile(1, QStringLiteral("KD \\a.txt"), zip({{"a.txt", "A"}}), QStringLiteral("2030-01-01"), QStringLiteral("2"));
    zeilen += zeile(2, QStringLiteral("KD \\b.txt"), zip({{"b.txt", "B"}}), QStringLiteral("2030-01-01"));
    zeilen += zeile(3, QStringLiteral("KD \\c.txt"), zip({{"c.txt", "C"}}), QStringLiteral("2030-01-01"));
    index_anbieten(zeilen, schluessel);

    Update::Auswahl w(o);
    // The window gets a copy of the table, so later changes to ersatz do not reach it. The
    // window's transport owns the object; e only remains for setting the hook and is valid as long
    // as w keeps that transport.
    auto* e = new Ersatz(ersatz);
    w.transport.reset(e);
    std::vector<std::pair<QString, QStringList>> gestartet;
    // Notes the call instead of starting a process. Returning true tells the window that the start
    // succeeded, and only then may it close.
    w.starten = [&](const QString& p, const QStringList& a) {
        gestartet.emplace_back(p, a);
        return true;
    };
    int beendet = 0;
    w.beenden = [&] { ++beendet; };
    // Shown before loading, because isVisible reports false for any widget in a window that is
    // hidden.
    w.show();
    w.laden();
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->count(), 3);
    // After loading, everything offered is selected from the start; the user takes away what is
    // not wanted.
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->selectedItems().size(), 3);
    EXPECT_FALSE(testhilfe::kind<QPushButton>(&w, "status")->isVisible());
    EXPECT_TRUE(testhilfe::kind<QPushButton>(&w, "Start")->isVisible());
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->item(0)->text(),
              Update::angebotszeile(Update::index_lesen(ersatz.dateien[QStringLiteral("dateien.txt")])[1]));

    // Nothing chosen: text 1026 and nothing else.
    testhilfe::kind<QListWidget>(&w, "Dateienliste")->clearSelection();
    // False means that nothing was handed over. An empty choice ends before the installation, so
    // no swap list appears.
    EXPECT_FALSE(w.Start_Click());
    EXPECT_EQ(texte().value(0), Update::text(1026));
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("doupdate.txt"))));
    // Choosing entry 1 chooses entry 2 with it.
    testhilfe::kind<QListWidget>(&w, "Dateienliste")->setCurrentRow(0);
    testhilfe::kind<QListWidget>(&w, "Dateienliste")->item(0)->setSelected(true);
    w.testeAbhaengigkeit();
    EXPECT_TRUE(testhilfe::kind<QListWidget>(&w, "Dateienliste")->item(1)->isSelected());
    EXPECT_FALSE(testhilfe::kind<QListWidget>(&w, "Dateienliste")->item(2)->isSelected());

    bool gesperrt = true;
    // Set after loading, so it sees the requests for archives only. The value can only go from
    // true to false: one request during which the button or the list was usable is enough to fail
    // the check.
    e->beimHolen = [&] {
        gesperrt = gesperrt && !testhilfe::kind<QPushButton>(&w, "Start")->isEnabled() &&
                   !testhilfe::kind<QListWidget>(&w, "Dateienliste")->isEnabled();
    };
    EXPECT_TRUE(w.Start_Click());
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(texte().back(), Update::text(1027));
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(gestartet[0].first, o.datei(QStringLiteral("swapper")));
    EXPECT_EQ(gestartet[0].second.value(0), o.updates);
    EXPECT_EQ(beendet, 1);
    // The window enters its own program, here the test itself, so that the swap program starts the
    // manager again for the finishing run.
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("rueck.ini"))), (QCoreApplication::applicationFilePath() + "\r\n").toUtf8());
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("a.txt"))), "A");
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("b.txt"))), "B");
    // c.txt was on offer but not selected, so its archive is not unpacked.
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("c.txt"))));
}

TEST_F(Updatetest, WithoutTheSwapProgramTheWindowStaysOpenAndWritesNoRestartFile)
{
    index_anbieten(zeile(1, QStringLiteral("KD \\a.txt"), zip({{"a.txt", "A"}}), QStringLiteral("2030-01-01")), schluessel);
    Update::Auswahl w(o);
    w.transport.reset(new Ersatz(ersatz));
    int beendet = 0;
    w.beenden = [&] { ++beendet; };
    // Would report a successful start, so nothing but the missing swap program can be the reason
    // that the window stays open.
    w.starten = [](const QString&, const QStringList&) { return true; };
    w.show();
    w.laden();
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->count(), 1);
    EXPECT_FALSE(w.Start_Click());
    // The order matters: first the message 1027 about the installation, then 1028 with the full
    // path at which the swap program was expected.
    EXPECT_EQ(texte(), (QStringList{Update::text(1027), Update::text(1028) + o.datei(QStringLiteral("swapper"))}));
    EXPECT_EQ(beendet, 0);
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("rueck.ini"))));
    // The unpacked files and their list stay, while the restart file is missing. The next start is
    // therefore an offer run and not a finishing run.
    EXPECT_TRUE(QFileInfo::exists(o.datei(QStringLiteral("doupdate.txt"))));
    // The controls are locked during the installation and have to be released on this way out too,
    // or the open window could not be used.
    EXPECT_TRUE(testhilfe::kind<QPushButton>(&w, "Start")->isEnabled());
    EXPECT_TRUE(testhilfe::kind<QListWidget>(&w, "Dateienliste")->isEnabled());
}

TEST_F(Updatetest, TooltipsFollowTheShortHelpSetting)
{
    for (const char* kurzhilfe : {"1", "0"}) {
        SCOPED_TRACE(kurzhilfe);
        // Written before the window is created, since the tooltips are checked right after its
        // construction and the setting has to be in effect by then.
        datei_schreiben(prog + QStringLiteral("/programm.ini"), QByteArray("[Ansicht]\nKurzhilfe=") + kurzhilfe + "\n");
        Update::Auswahl w(o);
        const bool an = QByteArray(kurzhilfe) == "1";
        EXPECT_EQ(testhilfe::kind<QProgressBar>(&w, "Fortschritt")->toolTip(), an ? Update::text(1018) : QString());
        EXPECT_EQ(testhilfe::kind<QPushButton>(&w, "Start")->toolTip(), an ? Update::text(1025) : QString());
        EXPECT_EQ(testhilfe::kind<QToolButton>(&w, "Fensteraufruf_0")->toolTip(), an ? Update::text(111) : QString());
        // Every text the window shows is one of the table's.
        EXPECT_FALSE(Update::text(1018).isEmpty());
        // The accessible name does not depend on the setting: the button stays named even when its
        // tooltip is switched off.
        EXPECT_EQ(testhilfe::kind<QToolButton>(&w, "Fensteraufruf_0")->accessibleName(), Update::text(111));
    }
}

TEST_F(Updatetest, AWronglySignedIndexOffersNothing)
{
    // The index is well formed and its entry would be offered; only the key, made for this one
    // call, is not the one in the manager's folder.
    index_anbieten(zeile(1, QStringLiteral("KD \\a.txt"), zip({{"a.txt", "A"}}), QStringLiteral("2030-01-01")), Schluessel());
    Update::Auswahl w(o);
    w.transport.reset(new Ersatz(ersatz));
    w.show();
    w.laden();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->count(), 0);
    EXPECT_TRUE(testhilfe::kind<QPushButton>(&w, "status")->isVisible());
    // The check failed: it says so, not that the system is up to date, and records nothing.
    EXPECT_EQ(testhilfe::kind<QPushButton>(&w, "status")->text(), Update::text(4640));
    EXPECT_EQ(texte().value(0), Update::text(4622));
    EXPECT_TRUE(INI::ini_lesen(o.manager + QStringLiteral("/update.ini"), "Internet", "lastupdate", QString()).isEmpty());
    EXPECT_FALSE(testhilfe::kind<QPushButton>(&w, "Start")->isVisible());
}

// Puts the unpacked files in place with the real swap program; its exit code (and what it printed).
int swappen(const Update::Ordner& o, bool halt = false, QByteArray* ausgabe = nullptr)
{
    QProcess p;
    // A copy of the environment is extended for the child alone, so the halt does not carry over
    // to later swaps in the same test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (halt)
        env.insert(QStringLiteral("KD_SWAPPER_HALT"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    // Runs the swap program from where it was built, so a test need not install it into the
    // updates folder first. The updates folder still has to be passed, since that is where the
    // list lies.
    p.start(QStringLiteral(KD_SWAPPER), {o.updates});
    const bool fertig = p.waitForFinished(20000);
    if (ausgabe)
        *ausgabe = p.readAllStandardOutput();
    // -1 marks a run that did not end within 20 seconds, apart from the exit codes the tests
    // expect: 0 for done, 1 for a refused place and 3 for the halt.
    return fertig ? p.exitCode() : -1;
}

TEST_F(Updatetest, AnInstalledVersionedProgramIsNotOfferedAgainAndANewProgramRuns)
{
    const QByteArray probe = dateiinhalt(QStringLiteral(KD_UPDATE_PROBE));  // carries 4.1.0.5
    ASSERT_FALSE(probe.isEmpty());
    // The installed exchange program is older (the suite's own version, 4.1.0.0).
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_SWAPPER), prog + QStringLiteral("/exchange/dbswap")) ||
                (QDir().mkpath(prog + QStringLiteral("/exchange")) &&
                 QFile::copy(QStringLiteral(KD_SWAPPER), prog + QStringLiteral("/exchange/dbswap"))));
    // Mode 0700 on purpose: it differs from the usual mode of a program, so the check at the end
    // can tell a kept mode from a newly set one.
    QFile(prog + QStringLiteral("/exchange/dbswap")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A script without a version of its own, delivered under a version.
    datei_schreiben(prog + QStringLiteral("/tools/skript"), "#!/bin/sh\necho alt\n");
    // Three kinds of versioned target: one that carries an older version, one that does not exist
    // yet, and a script in which no version can be found.
    QString zeilen = zeile(1, QStringLiteral("KD \\exchange\\dbswap"), zip({{"dbswap", probe}}), QStringLiteral("4.1.0.5"));
    // The mode 06755 contains the set-user and set-group bits besides 0755. They must not survive
    // the installation.
    zeilen += zeile(2, QStringLiteral("KD \\tools\\neuprog"), zip({{"neuprog", probe, false, 06755}}), QStringLiteral("1.0.0.0"));
    zeilen += zeile(3, QStringLiteral("KD \\tools\\skript"), zip({{"skript", "#!/bin/sh\necho neu\n", false, 0755}}),
                    QStringLiteral("2.0.0.0"));
    const Update::Tabelle t = Update::index_lesen("Kopf\r\n" + zeilen.toUtf8());
    EXPECT_EQ(Update::angebot(o, t), (std::vector<int>{1, 2}));  // the script's version is not known yet

    // The script is installed although it was not offered. This is how its version becomes known
    // to the manager, which the later offers depend on.
    ASSERT_EQ(Update::installieren(o, t, {1, 2, 3}, ersatz).nummern, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(Update::rueckdatei_schreiben(o, QStringLiteral("/bin/true")));
    ASSERT_EQ(swappen(o), 0);
    // Run again after the finished swap: nothing to do, said so, and the files stay in place.
    QByteArray ausgabe;
    EXPECT_EQ(swappen(o, false, &ausgabe), 0);
    EXPECT_TRUE(ausgabe.contains("nothing to do")) << ausgabe.constData();
    // Has to follow the swap: only now is the delivered version recorded for the script, which
    // carries none itself.
    ASSERT_TRUE(Update::abschluss(o));

    EXPECT_EQ(Dateienmodul::Dateiversion(prog + QStringLiteral("/exchange/dbswap")).version, QStringLiteral("4.1.0.5"));
    // The new program runs: execute bits from its archive, no set-id bits.
    const QString neuprog = prog + QStringLiteral("/tools/neuprog");
    // stat is used because QFile's permissions do not include the set-id bits. The mask 07777
    // keeps them in the comparison, so 06755 has to come out as exactly 0755.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(neuprog).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    QProcess lauf;
    lauf.start(neuprog, {});
    ASSERT_TRUE(lauf.waitForFinished(10000));
    EXPECT_EQ(lauf.readAllStandardOutput(), "probe laeuft\n");
    // A replaced file keeps its target's mode.
    ASSERT_EQ(::stat(QFile::encodeName(prog + QStringLiteral("/exchange/dbswap")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Nothing is offered again, at every later run.
    EXPECT_TRUE(Update::angebot(o, t).empty());
    EXPECT_TRUE(Update::angebot(o, t).empty());
    // A newer version of the script is offered.
    Update::Tabelle neuer = t;
    neuer[3].version = QStringLiteral("2.0.0.1");
    EXPECT_EQ(Update::angebot(o, neuer), std::vector<int>{3});
}

TEST_F(Updatetest, ASwapBrokenOffBetweenItsStepsIsFinishedByTheNextRunAndRecordedOnlyThen)
{
    const QString ini = o.manager + QStringLiteral("/update.ini");
    QString zeilen;
    for (int i = 1; i <= 3; ++i) {
        const QString n = QStringLiteral("d%1.txt").arg(i);
        // Each target exists with old content, so that afterwards one can tell a replaced file
        // from one left alone.
        datei_schreiben(prog + u'/' + n, "alt");
        zeilen += zeile(i, QStringLiteral("KD \\") + n, zip({{n.toUtf8(), "neu " + n.toUtf8()}}), QStringLiteral("2026-01-01"));
    }
    const Update::Tabelle t = Update::index_lesen("Kopf\r\n" + zeilen.toUtf8());
    ASSERT_EQ(Update::installieren(o, t, {1, 2, 3}, ersatz).nummern.size(), 3u);
    ASSERT_TRUE(Update::rueckdatei_schreiben(o, QStringLiteral("/bin/true")));

    // Killed between the copy beside the first target and the rename: the old file stays and the
    // new one still waits.
    EXPECT_EQ(swappen(o, true), 3);
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/d1.txt")), "alt");
    EXPECT_TRUE(QFileInfo::exists(prog + QStringLiteral("/d1.txt.swap")));
    EXPECT_EQ(dateiinhalt(o.datei(QStringLiteral("d1.txt"))), "neu d1.txt");
    // d2: a swap file with the new content, the new file gone (moved there by an earlier swap);
    // d3: its waiting file is not the one installed.
    ASSERT_TRUE(QFile::rename(o.datei(QStringLiteral("d2.txt")), prog + QStringLiteral("/d2.txt.swap")));
    // The content no longer matches what the installation unpacked. Such a file must not reach the
    // target, even though its name and its place in the list are right.
    datei_schreiben(o.datei(QStringLiteral("d3.txt")), "untergeschoben");
    // Nothing counts as updated while the swap is unfinished.
    EXPECT_TRUE(INI::ini_lesen(ini, "Internet", "lastupdate", QString()).isEmpty());

    // The finishing run does more than record: it first completes the swaps that were broken off
    // and then enters only the files whose new content has arrived.
    ASSERT_TRUE(Update::abschluss(o));
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/d1.txt")), "neu d1.txt");
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/d2.txt")), "neu d2.txt");
    EXPECT_EQ(dateiinhalt(prog + QStringLiteral("/d3.txt")), "alt");
    EXPECT_FALSE(INI::ini_lesen(ini, "Updatedatum", "d1.txt", QString()).isEmpty());
    EXPECT_FALSE(INI::ini_lesen(ini, "Updatedatum", "d2.txt", QString()).isEmpty());
    EXPECT_TRUE(INI::ini_lesen(ini, "Updatedatum", "d3.txt", QString()).isEmpty());
    EXPECT_FALSE(INI::ini_lesen(ini, "Internet", "lastupdate", QString()).isEmpty());
    // The remains are cleared away as well, including the waiting file of d3.txt that was refused,
    // so that a later run cannot pick it up.
    for (const char* n : {"d1.txt.swap", "d2.txt.swap", "d3.txt.swap", "internet/updates/d1.txt", "internet/updates/d3.txt"})
        EXPECT_FALSE(QFileInfo::exists(prog + u'/' + QString::fromLatin1(n))) << n;
    // What did not arrive is offered again; the rest not.
    EXPECT_EQ(Update::angebot(o, t), std::vector<int>{3});
}

TEST_F(Updatetest, AReplayedOlderIndexAndATargetBehindALinkAreRefused)
{
    const QString z = zeile(1, QStringLiteral("KD \\a.txt"), zip({{"a.txt", "A"}}), QStringLiteral("2030-01-01"));
    struct Fall {
        const char* kopf;
        bool angenommen;
    };
    // The cases build on each other, because an accepted index raises the mark for the next ones.
    // After ...02 the lower ...01 and a head without a number are refused, while the same ...02 is
    // accepted again. The higher ...03, written with an equals sign, raises the mark, so that
    // ...02 is refused at the end. Changing the order changes the expected results.
    const Fall faelle[] = {{"Stand: 2026121902", true}, {"Stand: 2026121901", false}, {"ohne Stand", false},
                           {"Stand: 2026121902", true}, {"Stand=2026121903", true},   {"Stand: 2026121902", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        const QByteArray text = QByteArray(f.kopf) + "\r\n" + z.toUtf8();
        ersatz.dateien[QStringLiteral("dateien.txt")] = text;
        // Each version is signed with the right key, so a refusal can only come from the number in
        // the head line.
        ersatz.dateien[QStringLiteral("dateien.txt.sig")] = schluessel.signieren(text);
        QString grund;
        EXPECT_EQ(Update::index_holen(o, ersatz, &grund).has_value(), f.angenommen);
        if (!f.angenommen) {
            EXPECT_EQ(grund, Update::text(4651));
        }
    }

    // A folder and a file of the program folder that lead out of it.
    const QString aussen = dir.filePath(QStringLiteral("aussen"));
    datei_schreiben(aussen + QStringLiteral("/x.txt"), "fremd");
    // The link's own path lies inside the program folder and only its destination is outside, so
    // comparing the text of the path would not notice it.
    ASSERT_TRUE(QFile::link(aussen, prog + QStringLiteral("/ordner")));
    ASSERT_TRUE(QFile::link(aussen + QStringLiteral("/x.txt"), prog + QStringLiteral("/datei.txt")));
    // In the second target the folder neu does not exist. The part of the path that does exist has
    // to be resolved anyway, since the link sits there.
    for (const char* ziel : {"KD \\ordner\\x.txt", "KD \\ordner\\neu\\y.txt", "KD \\datei.txt"}) {
        SCOPED_TRACE(ziel);
        EXPECT_TRUE(Update::zielpfad(o, QString::fromLatin1(ziel)).isEmpty());
        // Size, date and hash are as they should be and would allow an offer, so the refusal comes
        // from the target alone.
        const Update::Eintrag e{1,
                                QString::fromLatin1(ziel),
                                QStringLiteral("1"),
                                QStringLiteral("a1.zip"),
                                QStringLiteral("2030-01-01"),
                                sha(ersatz.dateien[QStringLiteral("a1.zip")]),
                                {},
                                {},
                                QStringLiteral("x"),
                                true};
        EXPECT_FALSE(Update::anbieten(o, e));
    }
    // The swap program refuses such a place in its list too.
    datei_schreiben(o.datei(QStringLiteral("x.txt")), "neu");
    // Written directly, past the manager's own check, because the swap program has to test the
    // places in its list itself.
    datei_schreiben(
        o.datei(QStringLiteral("doupdate.txt")),
        (o.datei(QStringLiteral("x.txt")) + "\r\n" + prog + "/ordner/x.txt\r\n" + prog + "/ordner/x.txt\r\n").toUtf8());
    EXPECT_EQ(swappen(o), 1);
    EXPECT_EQ(dateiinhalt(aussen + QStringLiteral("/x.txt")), "fremd");
}

TEST_F(Updatetest, SlowOversizedAndDrippingServersEndWithinTheirLimitsAndSaySo)
{
    testhilfe::Testserver server;
    using A = testhilfe::Testserver::Antwort;
    // Noise keeps the archive at about its 3000 bytes, so that a dripping transfer takes long
    // enough to meet the limit.
    QByteArray rauschen(3000, '\0');
    QRandomGenerator zufall(3);
    for (char& b : rauschen)
        b = char(zufall.bounded(256));
    const QString z = zeile(1, QStringLiteral("KD \\tropf.txt"), zip({{"tropf.txt", rauschen}}), QStringLiteral("2030-01-01"));
    const QByteArray archiv = ersatz.dateien[QStringLiteral("a1.zip")];
    server.setAntwort(QStringLiteral("u/a1.zip"), A{200, archiv, 0, false, {}, -1, false, 100});
    datei_schreiben(prog + QStringLiteral("/programm.ini"),
                    ("[Internet]\nUpdateURL=" + server.adresse(QStringLiteral("u/")) + "\nOnlinetestzeit=1\n").toUtf8());
    Update::HttpTransport http(o);
    // Both limits are lowered to keep the test short. The standstill limit catches a silent
    // server; the minimum rate bounds one that keeps sending, but too slowly.
    http.stillstandMs = 400;
    http.mindestrate = 1000;
    const Update::Tabelle t = Update::index_lesen("Kopf\r\n" + z.toUtf8());
    // The time allowed for one archive is the standstill time plus the time its largest permitted
    // size takes at the minimum rate. With a limit of 10000 bytes that would be 400 + 10000 * 1000
    // / 1000 = 10400 ms.
    const qint64 grenzeMs = http.stillstandMs + Update::archivgrenze(t[1]) * 1000 / http.mindestrate;
    QElapsedTimer uhr;
    uhr.start();
    const Update::Ergebnis e = Update::installieren(o, t, {1}, http);
    EXPECT_LT(uhr.elapsed(), 3 * grenzeMs);  // three attempts, each within the archive's limit
    EXPECT_EQ(e.fehlgeschlagen, QStringList{QStringLiteral("Eintrag 1")});
    EXPECT_FALSE(QFileInfo::exists(o.datei(QStringLiteral("a1.zip"))));
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("u/a1.zip")).size(), 3);
    // Every request asks for the bytes as they are.
    for (const QByteArrayList& kopf : server.koepfe)
        EXPECT_TRUE(kopf.contains("Accept-Encoding: identity\r")) << kopf.join("|").toStdString();

    // The index: dripping, too large, an error status; each says what happened.
    struct Fall {
        A antwort;
        int text;
    };
    // One case per reason: too slow, ten bytes more than 1 MiB, and an error status. The different
    // texts let the user see what went wrong.
    const Fall faelle[] = {
        {A{200, QByteArray(5000, 'x'), 0, false, {}, -1, false, 100}, 4642},
        {A{200, QByteArray(1024 * 1024 + 10, 'x')}, 4643},
        {A{503, "weg"}, 4644},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        server.setAntwort(QStringLiteral("u/dateien.txt"), f.antwort);
        QString grund;
        EXPECT_FALSE(Update::index_holen(o, http, &grund).has_value());
        // Text 4644 has a placeholder for the status, so 503 is filled in; the other two are
        // compared as they are.
        EXPECT_EQ(grund, f.text == 4644 ? Update::text(4644).arg(503) : Update::text(f.text));
    }
}

TEST_F(Updatetest, TheCheckIsRecordedOnlyAfterAVerifiedIndexAndClosingGivesTheMainProgramBack)
{
    const QString ini = o.manager + QStringLiteral("/update.ini");
    testhilfe::Testserver server;
    datei_schreiben(
        prog + QStringLiteral("/programm.ini"),
        ("[Internet]\nUpdateURL=http://127.0.0.1:" + QString::number(server.port()) + "/u/\nOnlinetestzeit=1\n").toUtf8());
    server.setAntwort(QStringLiteral("u/"), testhilfe::Testserver::Antwort{404, "fehlt"});
    // The failing pass has to come first. Both passes share update.ini, and the time recorded by
    // the successful one would still be there when the other expects it to be empty.
    for (bool erreichbar : {false, true}) {
        SCOPED_TRACE(erreichbar);
        if (erreichbar) {
            const QByteArray text =
                "Kopf\r\n" + zeile(1, QStringLiteral("KD \\a.txt"), zip({{"a.txt", "A"}}), QStringLiteral("2020-01-01")).toUtf8();
            // The file exists and its recorded date is later than the version on offer. The index
            // is thus valid but offers nothing, which leads to the message that all is up to date.
            datei_schreiben(prog + QStringLiteral("/a.txt"), "A");
            INI::ini_schreiben(ini, QStringLiteral("Updatedatum"), QStringLiteral("a.txt"),
                               QStringLiteral("01.06.2024 10:00:00"));
            server.setAntwort(QStringLiteral("u/dateien.txt"), text);
            server.setAntwort(QStringLiteral("u/dateien.txt.sig"), schluessel.signieren(text));
        }
        // Messages from the first pass would otherwise count in the second, which expects none.
        benutzer.gestellt.clear();
        Update::Auswahl w(o);
        std::vector<QString> gestartet;
        w.starten = [&](const QString& p, const QStringList&) {
            gestartet.push_back(p);
            return true;
        };
        w.beenden = [] {};
        w.show();
        w.laden();
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Dateienliste")->count(), 0);
        // An empty list has two meanings that must stay apart: 1029 after a verified index without
        // an offer, 4640 when the check itself failed.
        EXPECT_EQ(testhilfe::kind<QPushButton>(&w, "status")->text(), Update::text(erreichbar ? 1029 : 4640));
        EXPECT_EQ(INI::ini_lesen(ini, "Internet", "lastupdate", QString()).isEmpty(), !erreichbar);
        if (!erreichbar) {
            ASSERT_EQ(texte().size(), 1);
            // A single message carries both parts: the general text 9916 at the start and the
            // exact reason with the status 404 at the end.
            EXPECT_TRUE(texte()[0].startsWith(Update::text(9916)));
            EXPECT_TRUE(texte()[0].endsWith(Update::text(4644).arg(404))) << texte()[0].toStdString();
        } else {
            EXPECT_TRUE(texte().isEmpty());
        }
        // Closed without installing: the main program starts again.
        w.close();
        // Exactly one start, and of the main program instead of the swap program. It happens after
        // a failed check too, so the user is not left without the program.
        EXPECT_EQ(gestartet, std::vector<QString>{prog + QStringLiteral("/Kindrel")});
    }
}

}  // namespace
