// The hand-back timer, the online timer against a local HTTP server, and the online buttons.
#include "umgebung.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/testserver.h"
#include "main/core/zeitgeber.h"
#include "ui/steuerelemente.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The local server: the first part of the path picks the answer.
class Testserver : public testhilfe::Testserver {
public:
    // Each key ends in the slash that adresse() appends, so the word handed to timer() picks the
    // answer whatever file name follows it in the request.
    Testserver()
    {
        setAntwort(QStringLiteral("ok/"), QByteArray("15.05.2007,irgendwas\r\n"));
        // The body holds a well-formed date, so only the status can keep this answer from passing
        // as an announcement.
        setAntwort(QStringLiteral("fehler/"), Antwort{404, "<HTML><BODY>15.05.2030</BODY></HTML>"});
        setAntwort(QStringLiteral("html/"), QByteArray("<HTML>Wartung</HTML>"));
        setAntwort(QStringLiteral("muell/"), QByteArray("\x01\x02kein Datum"));
        setAntwort(QStringLiteral("still/"), Antwort{200, {}, 0, true});
    }
    // Hides the base class's method of the same name, hence the qualified call.
    QString adresse(const char* art) const { return testhilfe::Testserver::adresse(QString::fromLatin1(art) + u'/'); }
    int anfragen_zahl() const { return int(anfragen.size()); }
};

using testhilfe::warten;

// Fixture for the online timer with a clock set by hand. The callbacks made in timer() write into
// these members, so a timer must be gone before the fixture is; the tests hold it in a local
// pointer.
class Online : public Programmordner {
protected:
    Testserver server;
    // Milliseconds, moved on only by the tests. The length of a check cycle is measured on this
    // clock, while the transfer itself runs in real time.
    qint64 uhr = 1000000;
    QLabel icon;
    int updates = 0;
    int verfuegbar = 0;
    // Empty until the callback has run, which tells "never called" from a call with false.
    std::optional<bool> hiv;

    // The address callback keeps only the pointer art, not a copy of the text, so pass string
    // literals or other text that outlives the timer.
    std::unique_ptr<ZIVIR1::Onlinetimer> timer(const char* art)
    {
        ZIVIR1::Onlinetimer::Anbindung a;
        a.onlinestatus = &icon;
        a.basisadresse = [this, art] { return server.adresse(art); };
        a.jetztMs = [this] { return uhr; };
        a.updateStarten = [this] { ++updates; };
        a.onlineDatenbankVerfuegbar = [this] { ++verfuegbar; };
        a.H_Iv_aktiv = [this](bool an) { hiv = an; };
        return std::make_unique<ZIVIR1::Onlinetimer>(Programm::zustand(), nullptr, std::move(a));
    }
    // First tick requests; the answer is waited for; then the next tick a second later.
    void laufen(ZIVIR1::Onlinetimer& t)
    {
        t.tick();
        EXPECT_TRUE(t.angefordert());
        // Waiting does not move uhr, so however long the server takes, the cycle is exactly 1000
        // ms old at the second tick.
        warten([&] { return !t.internet().laeuft(); });
        uhr += 1000;
        t.tick();
    }
    QString updateIni(const char* v = "<none>")
    {
        return INI::ini_lesen(ZIVIR1::Updateini(), QStringLiteral("Internet"), QStringLiteral("lastupdate"),
                              QString::fromLatin1(v));
    }
};

}  // namespace

// Accepted are full dates with dots or hyphens, with or without a time, and bare day numbers. Text
// around a date, a day the calendar lacks (31.02.) and a trailing letter each make the whole value
// no date.
TEST(Updatedatum, OnlyDatesAreDates)
{
    EXPECT_EQ(ZIVIR1::Updatedatum_lesen(QStringLiteral("15.05.2007")), QDateTime(QDate(2007, 5, 15), QTime(0, 0)));
    EXPECT_EQ(ZIVIR1::Updatedatum_lesen(QStringLiteral("01-01-2002")), QDateTime(QDate(2002, 1, 1), QTime(0, 0)));
    EXPECT_EQ(ZIVIR1::Updatedatum_lesen(QStringLiteral("20.05.2007 13:45:10")), QDateTime(QDate(2007, 5, 20), QTime(13, 45, 10)));
    // A bare number counts days from 30.12.1899. A stored "0" is therefore older than any
    // announced update, which the next test uses to be asked again.
    EXPECT_EQ(ZIVIR1::Updatedatum_lesen(QStringLiteral("0")), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Day serials beyond four-digit years, up to a number too large for any integer.
    for (const char* kein : {"", "<HTML>15.05.2007</HTML>", "kaputt", "31.02.2007", "15.05.07x", "1.2", "2958466000",
                             "-99999999999999999999", "99999999999999999999999999999999999999999999"})
        EXPECT_FALSE(ZIVIR1::Updatedatum_lesen(QString::fromLatin1(kein))) << kein;
}

// Two stored dates are compared with the announced 15.05.2007: the one in the update ini decides
// whether the icon shows an update, the one written by setIni whether the user is asked as well.
TEST_F(Online, NewerUpdateIsShownButDeclinedOnesAreNotAskedAgain)
{
    Fragen fragen;
    INI::ini_schreiben(ZIVIR1::Updateini(), QStringLiteral("Internet"), QStringLiteral("lastupdate"),
                       QStringLiteral("01.05.2007"));
    // 15.05. is later than the 01.05. in the update ini, so the icon changes, but earlier than
    // this 20.05., so no question comes.
    setIni(QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("20.05.2007"));
    {
        auto t = timer("ok");
        laufen(*t);
        EXPECT_EQ(t->icon(), QStringLiteral("Update"));
        EXPECT_EQ(icon.toolTip(), T(4055));
        EXPECT_EQ(icon.property("Tag").toString(), QStringLiteral("Online"));
        EXPECT_TRUE(fragen.gestellt.empty());
        EXPECT_TRUE(t->erledigt());
        EXPECT_EQ(hiv, std::optional<bool>(false));
        // No further request in this run.
        const int n = server.anfragen_zahl();
        uhr += 5000;
        // Even an explicit starten() does not reopen a check that is done.
        t->starten();
        t->tick();
        EXPECT_EQ(server.anfragen_zahl(), n);
    }
    // Now the announced date is later than both stored ones, so the question is due.
    setIni(QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("01.05.2007"));
    {
        // One No for each of the two questions. Declining leaves today's date in the setting;
        // being later than 15.05.2007, it keeps the next block quiet.
        fragen.antworten = {Ui::ErgNein, Ui::ErgNein};
        auto t = timer("ok");
        laufen(*t);
        EXPECT_EQ(fragen.anzahl(T(1080)), 1);
        EXPECT_EQ(fragen.anzahl(T(1095)), 1);
        // Only the start is compared, since a time may follow the day.
        EXPECT_TRUE(ini(QStringLiteral("Internet"), QStringLiteral("lastupdate"))
                        .startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        EXPECT_EQ(updates, 0);
    }
    {
        auto t = timer("ok");
        laufen(*t);
        // fragen counts over the whole test, so an unchanged 1 means that this run asked nothing.
        EXPECT_EQ(fragen.anzahl(T(1080)), 1);  // not asked again
    }
    setIni(QStringLiteral("Internet"), QStringLiteral("lastupdate"), QStringLiteral("0"));
    {
        const QString vorher = updateIni();
        auto t = timer("ok");
        laufen(*t);  // Yes
        EXPECT_EQ(updates, 1);
        // Not yet recorded: the update manager does that once its index is verified.
        EXPECT_EQ(updateIni(), vorher);
    }
}

TEST_F(Online, ErrorStatusGarbageAndErrorPagesAreNoUpdate)
{
    Fragen fragen;
    // The cycle lasts 3 seconds on the hand-set clock.
    setIni(QStringLiteral("Internet"), QStringLiteral("Onlinetestzeit"), QStringLiteral("3"));
    {
        // 404 with a date in its page: no file, the cycle runs out, offline.
        auto t = timer("fehler");
        laufen(*t);
        EXPECT_FALSE(QFile::exists(ZIVIR1::Ankuendigungsdatei()));
        EXPECT_EQ(icon.toolTip(), T(4053));
        // laufen() has used 1000 ms, so the next tick comes 4000 ms after the first and finds the
        // 3 seconds over.
        uhr += 3000;
        t->tick();
        EXPECT_EQ(t->icon(), QStringLiteral("Onlinesw"));
        EXPECT_TRUE(icon.toolTip().startsWith(T(4047) + u'\n')) << icon.toolTip().toStdString();
        // The callback gets true when the check ends offline and false when the server has
        // answered, as in the test above.
        EXPECT_EQ(hiv, std::optional<bool>(true));
        EXPECT_FALSE(t->zyklusLaeuft());
        EXPECT_FALSE(t->angefordert());
        // A failed cycle withdraws its request but does not count as done, unlike one that got an
        // answer.
        EXPECT_FALSE(t->erledigt());
        EXPECT_GT(verfuegbar, 0);
    }
    for (const char* art : {"muell", "html"}) {
        auto t = timer(art);
        laufen(*t);
        // Status 200 is enough for the file to be stored and the server to count as reached.
        // Content without a date only means that there is no update to show.
        EXPECT_TRUE(QFile::exists(ZIVIR1::Ankuendigungsdatei())) << art;
        EXPECT_EQ(t->icon(), QStringLiteral("Online")) << art;
        EXPECT_TRUE(t->erledigt());
    }
    EXPECT_TRUE(fragen.gestellt.empty());
    EXPECT_EQ(updates, 0);
}

// The check nobody asked for writes nothing into the status bar: a server that refuses the
// connection leaves the status bar as it was, and the offline icon's tooltip says what failed.
// A download asked for through the same transfer shows its states, its failure naming the file
// and the server.
TEST_F(Online, TheCheckReportsWhatFailedInItsIconAndADownloadInTheStatusBar)
{
    // The expectations below compare whole sentences, so their texts must be in the language
    // database before the timer asks for them.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 4047, 4069);
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 21475, 21476);
    setIni(QStringLiteral("Internet"), QStringLiteral("Onlinetestzeit"), QStringLiteral("1"));
    // Listening without a given port yields a free one; after close() nobody answers there, so the
    // connection is refused at once instead of timing out.
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
    const QString basis = QStringLiteral("http://127.0.0.1:%1/updates/").arg(frei.serverPort());
    frei.close();
    QStringList status;
    // The bindings for the update start, the online database and H_Iv_aktiv stay unset here, so
    // the offline path has to run without them.
    ZIVIR1::Onlinetimer::Anbindung a;
    a.onlinestatus = &icon;
    a.basisadresse = [&] { return basis; };
    a.jetztMs = [this] { return uhr; };
    a.statusanzeige = [&](const QString& text) { status << text; };
    // The callbacks refer to basis and status, which are declared before t and therefore outlive
    // it.
    ZIVIR1::Onlinetimer t(Programm::zustand(), nullptr, std::move(a));
    t.tick();
    ASSERT_TRUE(warten([&] { return !t.internet().laeuft(); }, 5000));
    // 1500 ms is past the cycle of 1 second, so this tick settles the check as offline.
    uhr += 1500;
    t.tick();
    EXPECT_TRUE(status.isEmpty()) << status.join(u'|').toStdString();
    EXPECT_EQ(t.icon(), QStringLiteral("Onlinesw"));
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Offline\nDie Prüfung auf Updates ist fehlgeschlagen: check.txt von 127.0.0.1: "
                                             "Keine Verbindung zum Server möglich."));
    // The query must not show up in any message: the failure text below names only the file and
    // the host.
    t.internet().anfordern(basis + QStringLiteral("neu.zip?kennung=geheim"), QString(), 2000);
    ASSERT_TRUE(warten([&] { return !t.internet().laeuft(); }, 5000));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.first(), QStringLiteral("Suche Server ..."));
    EXPECT_EQ(status.last(), QStringLiteral("neu.zip von 127.0.0.1: Keine Verbindung zum Server möglich."));
    // An address that is none is named as given, without its query.
    t.internet().anfordern(QStringLiteral("kaputt/neu.zip?kennung=geheim"), QString(), 2000);
    // No waiting is needed: an unusable address is reported before anfordern() returns.
    EXPECT_EQ(status.last(), QStringLiteral("Ungültige Adresse: kaputt/neu.zip"));
}

TEST_F(Online, SilentServerTimesOut)
{
    Fragen fragen;
    setIni(QStringLiteral("Internet"), QStringLiteral("Onlinetestzeit"), QStringLiteral("1"));
    auto t = timer("still");
    t->tick();
    QElapsedTimer dauer;
    dauer.start();
    // The transfer's time limit runs in real time, so this test really waits. The 8 seconds only
    // bound the wait; the transfer has to give up by itself in under 6.
    ASSERT_TRUE(warten([&] { return !t->internet().laeuft(); }, 8000));
    EXPECT_LT(dauer.elapsed(), 6000);
    EXPECT_EQ(t->internet().antwortcode(), 12029);
    EXPECT_FALSE(QFile::exists(ZIVIR1::Ankuendigungsdatei()));
    uhr += 1500;
    t->tick();
    EXPECT_EQ(t->icon(), QStringLiteral("Onlinesw"));
    EXPECT_TRUE(fragen.gestellt.empty());
}

TEST_F(Online, CycleSpansMidnight)
{
    // The cycle is measured on a clock that counts across midnight.
    setIni(QStringLiteral("Internet"), QStringLiteral("Onlinetestzeit"), QStringLiteral("30"));
    auto t = timer("fehler");
    // Set before the first tick, because the cycle starts there: 30 seconds from 23:59:50 end at
    // 00:00:20. At 00:00:15 it is 25 seconds old and still runs, at 00:00:21 it is 31 seconds old
    // and has ended. Bare times of day would give a negative age after midnight.
    uhr = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50)).toMSecsSinceEpoch();
    laufen(*t);
    EXPECT_TRUE(t->zyklusLaeuft());
    uhr = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 15)).toMSecsSinceEpoch();
    t->tick();
    EXPECT_TRUE(t->zyklusLaeuft());
    uhr = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 21)).toMSecsSinceEpoch();
    t->tick();
    EXPECT_FALSE(t->zyklusLaeuft());
}

TEST(Internetzustand, StatusTexts)
{
    app();
    EXPECT_EQ(ZIVIR1::Internetuebertragung::Zustandstext(10, 0, QString()), QStringLiteral("Verbindung erfolgreich beendet"));
    // The blank at the end of the server's text does not double the one before the code.
    EXPECT_EQ(ZIVIR1::Internetuebertragung::Zustandstext(11, 404, QStringLiteral("Not Found ")), QStringLiteral("Not Found 404"));
}

class Rueckgabe : public Familie {
protected:
    // A failed ASSERT leaves only this method, not the calling test, and needs it to return void.
    // The file is closed when f goes out of scope, so its content is complete before the timer
    // function looks at it.
    void schreiben(const QByteArray& inhalt)
    {
        QDir(ordner).mkpath(QStringLiteral("exchange"));
        QFile f(ZIVIR1::Rueckgabedatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
};

TEST_F(Rueckgabe, HandBackFileCases)
{
    Fragen fragen;
    QStringList geoeffnet;
    ZIVIR1::Rueckgabedienste d;
    // Records the path instead of opening the database, so the test sees what would be opened and
    // how often.
    d.oeffnen = [&](const QString& p) { geoeffnet << p; };
    const QString neu = dir.filePath(QStringLiteral("exchange/Import.KD"));
    QDir(ordner).mkpath(QStringLiteral("exchange"));
    // A real copy is needed, because the question is only asked for a file whose content is a
    // family database; the name alone does not do.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("KD.MDB")), neu));
    ASSERT_TRUE(ZIVIR1::ist_Familiendatenbank(neu));

    // No file: nothing.
    EXPECT_FALSE(ZIVIR1::Fenstertimer_Timer(d));
    EXPECT_TRUE(fragen.gestellt.empty());

    {
        // A family database: a real question with its path, answered Yes and No; Yes opens it,
        // the file is gone after either answer.
        testhilfe::EchteBoxen boxen({QMessageBox::Yes, QMessageBox::No});
        // The path ends at the comma; the rest of the line is ignored, as the exact comparison of
        // geoeffnet shows.
        schreiben(neu.toUtf8() + ",x\r\n");
        EXPECT_TRUE(ZIVIR1::Fenstertimer_Timer(d));
        ASSERT_EQ(boxen.texte.size(), 1);
        EXPECT_TRUE(boxen.texte[0].startsWith(T(4024)));
        EXPECT_TRUE(boxen.texte[0].contains(QDir::toNativeSeparators(neu)));
        EXPECT_EQ(geoeffnet, QStringList{neu});
        EXPECT_FALSE(QFile::exists(ZIVIR1::Rueckgabedatei()));
        // The first call consumed the file, so a further tick does not repeat the question.
        EXPECT_FALSE(ZIVIR1::Fenstertimer_Timer(d));
        EXPECT_EQ(boxen.texte.size(), 1);

        // The bare path, without comma or line end, is understood as well.
        schreiben(neu.toUtf8());
        EXPECT_FALSE(ZIVIR1::Fenstertimer_Timer(d));
        EXPECT_EQ(boxen.texte.size(), 2);
        EXPECT_EQ(boxen.offen(), 0u);
        EXPECT_EQ(geoeffnet.size(), 1);
        EXPECT_FALSE(QFile::exists(ZIVIR1::Rueckgabedatei()));
    }

    // A missing database, a text file named .KD and a file of another kind: no question.
    QFile txt(dir.filePath(QStringLiteral("exchange/falsch.KD")));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("kein Datenbankinhalt");
    txt.close();
    for (const QString& p : {dir.filePath(QStringLiteral("exchange/fehlt.KD")), txt.fileName(),
                             dir.filePath(QStringLiteral("language.mdb")), QStringLiteral("/etc/passwd")}) {
        schreiben(p.toUtf8());
        EXPECT_FALSE(ZIVIR1::Fenstertimer_Timer(d)) << p.toStdString();
        // A rejected path uses up the file too, so it is not looked at again on the next tick.
        EXPECT_FALSE(QFile::exists(ZIVIR1::Rueckgabedatei()));
    }
    EXPECT_TRUE(fragen.gestellt.empty());

    // While the program ends, the file is left for the next start.
    schreiben(neu.toUtf8());
    Programm::zustand().programmende = true;
    EXPECT_FALSE(ZIVIR1::Fenstertimer_Timer(d));
    EXPECT_TRUE(QFile::exists(ZIVIR1::Rueckgabedatei()));
    // The flag belongs to the program-wide state and is set back so that it does not outlast this
    // test.
    Programm::zustand().programmende = false;
}

TEST(OnlineKnoepfe, ChoiceByOwnerAndUser)
{
    app();
    Ui::Werkzeugleiste l;
    l.knopfHinzufuegen(QStringLiteral("Online"), QIcon(), QStringLiteral("o"));
    l.knopfHinzufuegen(QStringLiteral("Online_suche"), QIcon(), QStringLiteral("s"));
    // Switched off first, so that the check of aktiv() further down proves that the call enables
    // the button and does not merely show it.
    l.setAktiv(QStringLiteral("Online"), false);
    // With false both buttons are hidden, even though a name is given.
    ZIVIR1::Online_Datenbank_verfuegbar(l, false, QStringLiteral("Anna Meier"));
    EXPECT_FALSE(l.sichtbar(QStringLiteral("Online")));
    EXPECT_FALSE(l.sichtbar(QStringLiteral("Online_suche")));
    // With true the name decides, and just one button shows: "Online" without a name,
    // "Online_suche" with one.
    ZIVIR1::Online_Datenbank_verfuegbar(l, true, QString());
    EXPECT_TRUE(l.sichtbar(QStringLiteral("Online")));
    EXPECT_FALSE(l.sichtbar(QStringLiteral("Online_suche")));
    EXPECT_TRUE(l.aktiv(QStringLiteral("Online")));
    // The same bar is used again, so this call also has to hide the button that the previous one
    // showed.
    ZIVIR1::Online_Datenbank_verfuegbar(l, true, QStringLiteral("Anna Meier"));
    EXPECT_FALSE(l.sichtbar(QStringLiteral("Online")));
    EXPECT_TRUE(l.sichtbar(QStringLiteral("Online_suche")));
}
