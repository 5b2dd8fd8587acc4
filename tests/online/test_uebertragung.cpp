// The transfer against a hostile local server (127.0.0.1 only): answers too large, too slow, and
// redirected to another host; the limits of each kind of answer; the shipped addresses' query
// strings; breaking off a transfer when the main window closes; the update command without the
// update manager.
#include "umgebung_online.h"

#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/sprachtexte.h"

#include "main/commands/sev_menu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

using namespace Onlinemodul;
using testhilfe::warten;
using ZIVIR1::Internetuebertragung;

namespace {

// An HTTP server on 127.0.0.1 that answers by path prefix: plainly, with far too much (streamed,
// without a length), with a huge announced length, one byte at a time, or with a redirect. Every
// loop is bounded by what it sends (no clock of its own ends a connection, so a slow machine only
// makes a case take longer); it closes everything when it goes.
class Feindserver : public QObject {
public:
    enum class Art { Normal, Viel, Angekuendigt, Langsam, Weiterleitung };
    // The other kinds ignore body. A default Regel is a plain 200 with an empty body, which is
    // also what a path without a rule gets.
    struct Regel {
        Art art = Art::Normal;
        QByteArray body;  // Normal: the body; Weiterleitung: the target address
    };
    // Four times the 32 MiB that the tests accept as sent, so a client that read on to the end
    // would clearly fail them.
    static constexpr qint64 Viel = 128LL * 1024 * 1024;

    Feindserver()
    {
        // Port 0 lets the system choose a free port; adresse asks for the chosen one, so it is
        // valid only after this call.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop until none is
            // left.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++verbindungen;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    ++getrennt;
                    // Leaves the set before the socket is deleted, so that neither the timer nor
                    // nachschieben writes to a connection that has ended.
                    m_laufend.remove(s);
                    s->deleteLater();
                });
            }
        });
    }
    // Runs while the members still exist. Left to their own destruction, the sockets could report
    // their end to handlers that use sets and tables already gone.
    ~Feindserver() override { schliessen(); }
    QString adresse(const QString& pfad = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()) + pfad;
    }
    // A second rule for the same prefix replaces the first; tests use this to change an answer
    // between two requests.
    void setRegel(const QString& praefix, Regel r) { m_regeln[praefix] = std::move(r); }

    QStringList anfragen;
    int verbindungen = 0;
    int getrennt = 0;
    // Runs on over all connections and is not reset, so a test with more than one streamed answer
    // must compare differences. The bound Viel therefore also holds for the server as a whole. It
    // counts bytes handed to the socket, which can be more than the client has read.
    qint64 gesendet = 0;  // body bytes of the streamed answers

private:
    void schliessen()
    {
        m_server.close();
        m_laufend.clear();
        // The sockets are children of the server, so this finds every one still open. The handlers
        // are disconnected first because abort reports the end of the connection at once.
        for (QTcpSocket* s : m_server.findChildren<QTcpSocket*>()) {
            s->disconnect(this);
            s->abort();
        }
    }
    void lesen(QTcpSocket* s)
    {
        // A request can arrive in pieces, so the bytes are collected per socket until the blank
        // line that ends the head. More than 64 KB without being answered ends the connection.
        QByteArray& puffer = m_puffer[s];
        puffer += s->readAll();
        if (puffer.size() > 64 * 1024) {
            s->abort();
            return;
        }
        if (!puffer.contains("\r\n\r\n"))
            return;
        // The second word of the request line without its slash: "GET /viel/check.txt HTTP/1.1"
        // gives viel/check.txt, with any query still attached. It is taken before the entry is
        // removed below, since puffer refers to that entry and is invalid afterwards.
        const QString pfad = QString::fromLatin1(puffer.split(' ').value(1).mid(1));
        m_puffer.remove(s);
        anfragen << pfad;
        Regel r;
        // The longest matching prefix wins, so the order of the hash does not matter. Starting at
        // -1 lets an empty prefix match as well.
        qsizetype laenge = -1;
        for (auto it = m_regeln.cbegin(); it != m_regeln.cend(); ++it)
            if (pfad.startsWith(it.key()) && it.key().size() > laenge) {
                r = it.value();
                laenge = it.key().size();
            }
        switch (r.art) {
        case Art::Normal:
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                     r.body);
            // Closes only after the bytes already written have gone out; abort would cut the
            // answer off.
            s->disconnectFromHost();
            return;
        case Art::Weiterleitung:
            s->write("HTTP/1.1 302 Found\r\nLocation: " + r.body + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        case Art::Viel:
        case Art::Angekuendigt:
            // Without a length the client can notice the size only by counting what it reads. With
            // ten thousand million bytes announced it can refuse on the header alone. The bytes
            // that follow are the same for both.
            s->write(r.art == Art::Viel
                         ? QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
                         : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10000000000\r\nConnection: close\r\n\r\n"));
            // Must come before the first call of nachschieben, which writes nothing to a socket
            // outside this set.
            m_laufend.insert(s);
            connect(s, &QTcpSocket::bytesWritten, this, [this, s] { nachschieben(s); });
            nachschieben(s);
            return;
        // One byte every 20 ms makes the 1000 bytes last at least 20 seconds. Data keeps arriving
        // all the time, so a limit on silence would not end the transfer; a limit on its whole
        // duration does.
        case Art::Langsam: {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
            m_laufend.insert(s);
            // A child of the socket, so it is deleted together with it and cannot fire afterwards.
            auto* uhr = new QTimer(s);
            // n lives in the lambda and counts the bytes of this one connection. After the last
            // byte the timer stops but leaves the connection open.
            connect(uhr, &QTimer::timeout, this, [this, s, uhr, n = 0]() mutable {
                if (!m_laufend.contains(s) || ++n > 1000) {
                    uhr->stop();
                    return;
                }
                s->write("x");
            });
            uhr->start(20);
            return;
        }
        }
    }
    // Writes on while the socket takes it, up to Viel bytes.
    void nachschieben(QTcpSocket* s)
    {
        static const QByteArray stueck(64 * 1024, 'x');
        // Keeps about 256 KB waiting in the socket and goes on when bytesWritten reports progress.
        // A client that stops reading therefore also stops the sending, and memory use stays
        // small.
        while (m_laufend.contains(s) && s->bytesToWrite() < 256 * 1024 && gesendet < Viel) {
            s->write(stueck);
            gesendet += stueck.size();
        }
        // remove succeeds once per socket, so later bytesWritten signals do not close the
        // connection again.
        if (gesendet >= Viel && m_laufend.remove(s))
            s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Regel> m_regeln;
    // Request heads not yet complete; an entry goes once its request has been read.
    QHash<QTcpSocket*, QByteArray> m_puffer;
    // Connections whose answer is still being written. Taking a socket out is the signal to stop
    // for both the timer and nachschieben.
    QSet<QTcpSocket*> m_laufend;
};

// Another host (another port): it must never be reached.
class Anderer : public QTcpServer {
public:
    Anderer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                // Counted on connecting, before any byte is read, so even an attempt that sends
                // nothing is noticed.
                ++verbindungen;
                s->abort();
                s->deleteLater();
            }
        });
    }
    QByteArray adresse(const char* pfad) const { return "http://127.0.0.1:" + QByteArray::number(serverPort()) + "/" + pfad; }
    int verbindungen = 0;
};

class Feindtest : public Onlineumgebung {
protected:
    Feindserver feind;
    Anderer anderer;

    void SetUp() override
    {
        // Comes first: it provides dir and the language database that is changed below.
        Onlineumgebung::SetUp();
        // The online database and the update folder on the hostile server.
        const QString sprache = dir.filePath(QStringLiteral("language.mdb"));
        // The database is closed while a second connection changes its file, and opened again
        // afterwards so that the program works with the new addresses. That second connection must
        // be closed before the reopening.
        Sprachemodul::Sprachdatenbank_schliessen();
        {
            auto d = db::Database::open(sprache);
            for (const auto& [n, t] :
                 std::map<int, QString>{{9401, feind.adresse()}, {9903, feind.adresse(QStringLiteral("updates/"))}})
                d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ?2 WHERE Counter = ?1"), {db::Value(n), db::Value(t)});
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(sprache);
    }

    // When fertig stays false, the transfer did not report its end in time and the other two
    // values mean nothing.
    struct Ergebnis {
        bool fertig = false, erfolg = false;
        qint64 ms = 0;
    };
    // One request on the test's transfer, waited for at most five seconds.
    Ergebnis holen(const QString& pfad, const QString& ziel, int zeitlimit, qint64 hoechstens)
    {
        Ergebnis e;
        QElapsedTimer uhr;
        uhr.start();
        // Connected before the request starts, so that a transfer ending at once is not missed.
        const auto v = QObject::connect(&netz, &Internetuebertragung::fertig, &netz, [&](bool ok) {
            e.fertig = true;
            e.erfolg = ok;
            e.ms = uhr.elapsed();
        });
        netz.anfordern(feind.adresse(pfad), ziel, zeitlimit, hoechstens);
        warten([&] { return e.fertig; }, 5000);
        // The handler refers to e and uhr, which end with this method; a later signal of the
        // shared transfer would otherwise write into variables that are gone.
        QObject::disconnect(v);
        return e;
    }
};

}  // namespace

TEST_F(Feindtest, TooLargeTooSlowAndRedirectedAnswersEndAndWriteNothing)
{
    using F = Feindserver;
    feind.setRegel(QStringLiteral("viel"), {F::Art::Viel, {}});
    feind.setRegel(QStringLiteral("angekuendigt"), {F::Art::Angekuendigt, {}});
    feind.setRegel(QStringLiteral("langsam"), {F::Art::Langsam, {}});
    feind.setRegel(QStringLiteral("fremd"), {F::Art::Weiterleitung, anderer.adresse("x?name=Hans")});
    feind.setRegel(QStringLiteral("hier"), {F::Art::Weiterleitung, feind.adresse(QStringLiteral("ziel")).toLatin1()});
    feind.setRegel(QStringLiteral("ziel"), {F::Art::Normal, "15.05.2007"});
    // Where the size or the redirect should end the transfer, the time limit of 3000 ms lies above
    // the accepted 2000 ms, so a time-out cannot pass for the expected end. The slow case needs 20
    // seconds in full and must stop soon after 300 ms. A redirect to the other server ends with
    // its own status 302, one to the same server is followed. That successful case stands last
    // because its file is read after the loop.
    const struct Fall {
        const char* pfad;
        int zeitlimit;
        qint64 hoechstens;
        int code;  // 0: success
        qint64 hoechstensMs;
    } faelle[] = {
        {"viel/check.txt", 3000, Internetuebertragung::Grenze_Ankuendigung, Internetuebertragung::Code_zu_gross, 2000},
        {"angekuendigt/neu.zip", 3000, 1024 * 1024, Internetuebertragung::Code_zu_gross, 2000},
        {"langsam/abfrage", 300, Internetuebertragung::Grenze_Antwort, Internetuebertragung::Code_Zeitlimit, 1500},
        {"fremd/anmelden?vorname=Hans", 3000, Internetuebertragung::Grenze_Antwort, 302, 2000},
        {"hier/check.txt", 3000, Internetuebertragung::Grenze_Ankuendigung, 0, 2000},
    };
    const QString ziel = dir.filePath(QStringLiteral("antwort.txt"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        // Without this, a file from an earlier case could be mistaken for the answer of this one.
        QFile::remove(ziel);
        const qint64 vorher = feind.gesendet;
        const Ergebnis e = holen(QString::fromLatin1(f.pfad), ziel, f.zeitlimit, f.hoechstens);
        ASSERT_TRUE(e.fertig);
        EXPECT_LT(e.ms, f.hoechstensMs);
        EXPECT_FALSE(netz.laeuft());
        EXPECT_EQ(e.erfolg, f.code == 0);
        if (f.code != 0) {
            EXPECT_EQ(netz.antwortcode(), f.code);
            EXPECT_FALSE(QFileInfo::exists(ziel));
        }
        // Broken off at the limit: far less than the server would send was read.
        EXPECT_LT(feind.gesendet - vorher, 32LL * 1024 * 1024);
    }
    EXPECT_EQ(anderer.verbindungen, 0);
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The server sent ten characters without a line end; the transfer adds CR LF when it stores
    // the answer.
    EXPECT_EQ(f.readAll(), QByteArray("15.05.2007\r\n"));
    // The limits say what happened.
    EXPECT_EQ(Internetuebertragung::Zustandstext(11, Internetuebertragung::Code_zu_gross, QStringLiteral("zu gross")),
              QStringLiteral("zu gross"));
}

TEST_F(Feindtest, EachKindOfAnswerHasItsLimit)
{
    using F = Feindserver;
    setIni(QStringLiteral("Internet"), QStringLiteral("DSL"), QStringLiteral("1"));
    const QString check = Downloaddatei(QStringLiteral("check.txt"));
    // The announcement: a few KB.
    feind.setRegel(QStringLiteral("updates/check.txt"), {F::Art::Normal, QByteArray("15.05.2007,") + QByteArray(3000, ' ')});
    EXPECT_TRUE(Onlinestatus_pruefen());
    // The same date as before, only with more blanks: 3011 bytes pass and 5011 do not, so the size
    // alone makes the difference.
    feind.setRegel(QStringLiteral("updates/check.txt"), {F::Art::Normal, QByteArray("15.05.2007,") + QByteArray(5000, ' ')});
    EXPECT_FALSE(Onlinestatus_pruefen());
    // The first check succeeded, so this also shows that its file does not outlast the refused
    // one.
    EXPECT_FALSE(QFileInfo::exists(check));
    EXPECT_EQ(netz.antwortcode(), Internetuebertragung::Code_zu_gross);

    // The start-up check of the main window refuses a huge announcement.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 21475, 21475);
    feind.setRegel(QStringLiteral("updates/check.txt"), {F::Art::Viel, {}});
    // The timer gets its address and its status display through these functions, so it runs here
    // without a main window.
    ZIVIR1::Onlinetimer::Anbindung a;
    a.basisadresse = [this] { return feind.adresse(QStringLiteral("updates/")); };
    // Hides the environment's member of the same name. It is declared before the timer, whose
    // display function refers to it, and so outlives it.
    QStringList status;
    a.statusanzeige = [&](const QString& t) { status << t; };
    ZIVIR1::Onlinetimer timer(Programm::zustand(), nullptr, std::move(a));
    // One tick starts the request; the event loop inside warten then lets the transfer run to its
    // end.
    timer.tick();
    ASSERT_TRUE(warten([&] { return !timer.internet().laeuft(); }, 5000));
    EXPECT_EQ(timer.internet().antwortcode(), Internetuebertragung::Code_zu_gross);
    EXPECT_FALSE(QFileInfo::exists(ZIVIR1::Ankuendigungsdatei()));
    // The check nobody asked for says nothing in the status bar; it keeps what failed for its icon.
    EXPECT_TRUE(status.isEmpty());
    // The message names the host and the limit, but not the full address.
    EXPECT_EQ(timer.fehler(), QStringLiteral("check.txt von %1: ").arg(QUrl(feind.adresse()).host()) +
                                  T(21471).arg(Internetuebertragung::Grenze_Ankuendigung));
    // The total can be compared directly, because this is the one streamed answer in the test.
    EXPECT_LT(feind.gesendet, 32LL * 1024 * 1024);

    // An answer page of the online database: a few KB as well.
    regdat({QStringLiteral("Hans"), QStringLiteral("Meier"), {}, {}, {}, {}, {}, {}, QStringLiteral("h@example.org")});
    // The success text stands at the very start, yet the answer counts for nothing once it is over
    // the limit: a page cut short is not read. With 2000 blanks the same text gives 2.
    feind.setRegel(QStringLiteral("anmelden"),
                   {F::Art::Normal, QByteArray("ERFOLGREICH UPDATE DES BENUTZERS,") + QByteArray(200 * 1024, ' ')});
    EXPECT_EQ(Anwender_anmelden(0, QString()), 0);
    EXPECT_FALSE(QFileInfo::exists(Antwortdatei()));
    feind.setRegel(QStringLiteral("anmelden"),
                   {F::Art::Normal, QByteArray("ERFOLGREICH UPDATE DES BENUTZERS,") + QByteArray(2000, ' ')});
    EXPECT_EQ(Anwender_anmelden(0, QString()), 2);

    // A download ends within the time limit even while bytes keep coming.
    feind.setRegel(QStringLiteral("updates/neu.zip"), {F::Art::Langsam, {}});
    // 300 ms against the 20 seconds the slow answer would take; the 1500 ms checked below leave
    // room for a slow machine.
    setZeitlimit(300);
    QElapsedTimer uhr;
    uhr.start();
    Datei_herunterladen(QStringLiteral("neu.zip"), Downloaddatei(QStringLiteral("neu.zip")));
    ASSERT_TRUE(warten([&] { return !netz.laeuft(); }, 3000));
    EXPECT_LT(uhr.elapsed(), 1500);
    EXPECT_EQ(netz.antwortcode(), Internetuebertragung::Code_Zeitlimit);
    EXPECT_FALSE(QFileInfo::exists(Downloaddatei(QStringLiteral("neu.zip"))));
}

TEST_F(Feindtest, UserDataNeverReachesAnotherHost)
{
    regdat({QStringLiteral("Hans"),
            QStringLiteral("Meier"),
            QStringLiteral("Weg 1"),
            {},
            {},
            {},
            QStringLiteral("0221"),
            {},
            QStringLiteral("h@example.org")});
    person(1);
    // All three requests carry data about people, and each is answered with a redirect to the
    // other server. The query in the first target shows that an address that looks right makes no
    // difference.
    feind.setRegel(QStringLiteral("anmelden"), {Feindserver::Art::Weiterleitung, anderer.adresse("anmelden?guid=x")});
    feind.setRegel(QStringLiteral("hoch"), {Feindserver::Art::Weiterleitung, anderer.adresse("hoch")});
    feind.setRegel(QStringLiteral("kontakt"), {Feindserver::Art::Weiterleitung, anderer.adresse("kontakt")});
    EXPECT_EQ(Anwender_anmelden(2, QString()), 0);
    EXPECT_EQ(Person_hochladen(1, 1900, QString()), 0);
    EXPECT_EQ(Kontakt_anfragen(QStringLiteral("{H}"), QStringLiteral("{P1}")), QString());
    // One request per call: a refused redirect is not tried again.
    EXPECT_EQ(feind.anfragen.size(), 3);
    EXPECT_EQ(anderer.verbindungen, 0);
    // The reason is kept with the transfer; here it comes from the contact request, the last of
    // the three.
    EXPECT_TRUE(netz.antwortinfo().startsWith(T(21473)));
}

TEST_F(Feindtest, ClosingTheMainWindowBreaksOffTheTransfer)
{
    feind.setRegel(QStringLiteral("langsam"), {Feindserver::Art::Langsam, {}});
    // The online timer stays off, so that only the test's transfer runs.
    setIni(QStringLiteral("Internet"), QStringLiteral("AutoUpdatecheck"), QStringLiteral("0"));
    setIni(QStringLiteral("Internet"), QStringLiteral("Autoverbindung"), QStringLiteral("0"));
    auto c = testhilfe::Hauptfenster_zeigen();
    c->Elemente_anzeigen();  // the menu with File > exit
    c->internettimer()->stop();
    ZIVIR1::Internetuebertragung& internet = c->onlinetimer()->internet();
    // Closing the window and the exit command are separate ways in, and both must end the
    // transfer.
    const std::function<void()> wege[] = {[&] { c->close(); }, [] { ZIVIR1::Befehl_ausfuehren(QStringLiteral("D_exit")); }};
    for (const auto& weg : wege) {
        // Both counters run on over the two passes, so each pass compares with its own starting
        // values.
        const int getrennt = feind.getrennt;
        const qsizetype angefragt = feind.anfragen.size();
        // The 20 seconds are far more than closing takes, so the end seen right after weg cannot
        // be the time-out.
        internet.anfordern(feind.adresse(QStringLiteral("langsam/datei.zip")), QString(), 20000);
        // The server has the request and answers it slowly: the transfer runs.
        ASSERT_TRUE(warten([&] { return feind.anfragen.size() > angefragt && internet.laeuft(); }, 10000));
        EXPECT_EQ(feind.anfragen.value(angefragt), QStringLiteral("langsam/datei.zip"));
        Fragen fragen;
        fragen.antworten = {Ui::ErgAbbrechen};  // the main window stays open
        weg();
        EXPECT_EQ(fragen.texte(), QStringList{T(1015)});
        // The transfer is ended although the question was answered with cancel and the window
        // stays.
        EXPECT_FALSE(internet.laeuft());
        // The slow answer never ends the connection by itself: its end is the transfer broken off.
        EXPECT_TRUE(warten([&] { return feind.getrennt > getrennt; }, 30000));
        // The program must not be marked as ending, or the second way would start from a different
        // state than the first.
        EXPECT_FALSE(Programm::zustand().programmende);
    }
    testhilfe::Hauptfenster_schliessen(c);
}

// ---- The shipped texts ----------------------------------------------------------------------------------

namespace {

// The language database the build ships, with only the base address at the local server.
class Ausgeliefert : public Onlineumgebung {
protected:
    void SetUp() override
    {
        Onlineumgebung::SetUp();
        const QString sprache = dir.filePath(QStringLiteral("geliefert.mdb"));
        Sprachemodul::Sprachdatenbank_schliessen();
        // Works on a copy, so the shipped file keeps its addresses.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/language.mdb"), sprache));
        // The copy takes over the permissions of its source and could be read-only, while the
        // addresses below have to be written into it.
        QFile::setPermissions(sprache, QFile::ReadOwner | QFile::WriteOwner);
        {
            auto d = db::Database::open(sprache);
            // Nothing but the local server is ever asked.
            for (const auto& [n, t] : std::map<int, QString>{{9401, server.adresse()},
                                                             {9902, server.adresse()},
                                                             {9903, server.adresse(QStringLiteral("updates/"))},
                                                             {9904, server.adresse()},
                                                             {9909, server.adresse(QStringLiteral("beta/"))}})
                d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ?2, English = ?2 WHERE Counter = ?1"),
                           {db::Value(n), db::Value(t)});
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(sprache);
    }
    void TearDown() override
    {
        // The language is program-wide and would otherwise stay English for the tests that follow.
        Programm::zustand().sprache = QStringLiteral("Deutsch");
        Onlineumgebung::TearDown();
    }
    // The keys of the last request to the shipped address part of a text, in order.
    QStringList schluessel(int text) const
    {
        // Cuts the shipped text at its question mark, which leaves the path to look for among the
        // requests.
        const QString teil = Sprachemodul::T(text).trimmed().section(u'?', 0, 0) + u'?';
        const QStringList a = server.anfragen_mit(teil);
        // A marker in place of an empty list, so that a failure tells a request not sent from one
        // sent without keys.
        if (a.isEmpty())
            return {QStringLiteral("<keine Anfrage>")};
        QStringList k;
        // Values are left out, since they depend on the person; v keeps its value because it is a
        // fixed part of the address.
        for (const auto& [name, wert] : QUrlQuery(a.last().mid(teil.size())).queryItems())
            k << name + (name == QLatin1String("v") ? u'=' + wert : QString());
        return k;
    }
};

}  // namespace

TEST_F(Ausgeliefert, RequestsFromTheShippedAddressesCarryEveryKey)
{
    regdat({QStringLiteral("Hans"),
            QStringLiteral("Meier"),
            QStringLiteral("Weg 1"),
            QStringLiteral("1"),
            QStringLiteral("Köln"),
            QStringLiteral("DE"),
            QStringLiteral("0221"),
            {},
            QStringLiteral("h@example.org")});
    person(1);
    // The addresses are texts of the language database, so a key lost in one language would not
    // show in the other.
    for (const char* s : {"Deutsch", "English"}) {
        SCOPED_TRACE(s);
        Programm::zustand().sprache = QString::fromLatin1(s);
        // Both the search for the last request and the count of five below must see this language
        // alone.
        server.anfragen.clear();
        // The results are not looked at; what matters is the request each call leaves at the
        // server.
        Anwender_anmelden(1, QStringLiteral("K1"));
        Person_hochladen(1, 1900, QString());
        Person_abfragen(1, 0, false);
        Kontakt_anfragen(QStringLiteral("{H}"), QStringLiteral("{P1}"));
        Anwenderdaten_loeschen(Kennung);
        EXPECT_EQ(schluessel(9402).join(u' '), QStringLiteral("v=1 guid vorname nachname strasse plz ort land telefon email "
                                                              "kontakterlaubnis datenbankerlaubnis"));
        EXPECT_EQ(schluessel(9403).join(u' '),
                  QStringLiteral("v=1 guid vorname nachname geburtsname svorname snachname sgeburtsname "
                                 "geburtsdatum geburtsort sterbedatum sterbeort vater mutter ehepartner "
                                 "kinder memotext aenderung eguid"));
        // Accuracy 0 searches by the codes without dates, which is why neither names nor dates
        // appear.
        EXPECT_EQ(schluessel(9404).join(u' '), QStringLiteral("v=1 svorname snachname eguid"));
        EXPECT_EQ(schluessel(9406).join(u' '), QStringLiteral("v=1 guid2 guid3 guid4"));
        EXPECT_EQ(schluessel(9407).join(u' '), QStringLiteral("v=1 eguid"));
        EXPECT_EQ(server.anfragen.size(), 5);
    }
}

TEST_F(Ausgeliefert, UpdateCommandNamesTheMissingUpdateManager)
{
    const QString updateIni = ZIVIR1::Updateini();
    const QString programm = Programm::pfad(QStringLiteral("Internet/update"));
    {
        Fragen fragen;
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("H_Iu"));
        // Must stop the test on failure, since the first entry is read next.
        ASSERT_EQ(fragen.gestellt.size(), 1u);
        // Compares the text up to its placeholder, and below the end with the program's path;
        // together they show that the path was filled in.
        EXPECT_TRUE(fragen.gestellt[0].text.startsWith(Sprachemodul::T(21474).section(u'%', 0, 0)))
            << fragen.gestellt[0].text.toStdString();
        EXPECT_TRUE(fragen.gestellt[0].text.endsWith(QDir::toNativeSeparators(programm)))
            << fragen.gestellt[0].text.toStdString();
        // No update run is recorded.
        EXPECT_EQ(INI::ini_lesen(updateIni, QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("<keiner>")),
                  QStringLiteral("<keiner>"));
        EXPECT_FALSE(Programm::zustand().programmende);
    }
    {
        // Yes to the start-up check's offer of a newer update: the same message, nothing recorded.
        server.setAntwort(QStringLiteral("updates/check.txt"), QByteArray("15.05.2030"));
        ZIVIR1::Onlinetimer::Anbindung a;
        a.basisadresse = [this] { return server.adresse(QStringLiteral("updates/")); };
        ZIVIR1::Onlinetimer timer(Programm::zustand(), nullptr, std::move(a));
        Fragen fragen;
        // The first tick fetches the announcement. The second, once the transfer has ended,
        // evaluates it and makes the offer, so the wait between them is needed.
        timer.tick();
        ASSERT_TRUE(warten([&] { return !timer.internet().laeuft(); }, 5000));
        timer.tick();
        // Two in this order: the offer of the update, then the message that the update manager is
        // missing.
        ASSERT_EQ(fragen.gestellt.size(), 2u);
        EXPECT_EQ(fragen.gestellt[0].text, Sprachemodul::T(1080));
        EXPECT_TRUE(fragen.gestellt[1].text.endsWith(QDir::toNativeSeparators(programm)));
        EXPECT_EQ(INI::ini_lesen(updateIni, QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("<keiner>")),
                  QStringLiteral("<keiner>"));
    }
    // Installed, it starts and the main program ends.
    QDir().mkpath(QFileInfo(programm).absolutePath());
    {
        // The block closes the script before it is started; a file still open for writing may be
        // refused by the system.
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
    }
    // Without the right to execute, the script could not be started. It ends at once and does
    // nothing else.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Fragen fragen;
    // Yes to the single question, whether to start the update; this time no message about a
    // missing program follows.
    fragen.antworten = {Ui::ErgJa};
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("H_Iu"));
    ASSERT_EQ(fragen.gestellt.size(), 1u);
    EXPECT_EQ(fragen.gestellt[0].text, Sprachemodul::T(32303));
    EXPECT_TRUE(Programm::zustand().programmende);
    // Nothing is checked yet: the update manager records the check once its index is verified.
    EXPECT_EQ(INI::ini_lesen(updateIni, QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("<keiner>")),
              QStringLiteral("<keiner>"));
}
