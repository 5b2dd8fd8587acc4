// Start-up benchmark of the main program on one family database.
//   kd_bench_startup DB.KD          measures in one run: copying DB.KD (a plain copy of its bytes)
//                                   and the program's start on it (in this process, in a program
//                                   folder of its own whose shipped files are those of the build),
//                                   from the start-up call to the main window showing the opened
//                                   database, backup started; prints both, their ratio (goal
//                                   < 0.5), the time until the start's backup is complete, then
//                                   the figures of the backup's steps alone. The start opens DB.KD
//                                   as the program does (it may upgrade it).
//   kd_bench_startup --make OUT.KD [N]  writes a family database of N persons (default 100,000)
//                                   through a generated GEDCOM file and the importer
//   kd_bench_startup --zweimal DB.KD  the start on a fresh copy of DB.KD twice, each in a process
//                                   of its own: its first opening (as the import or the exchange
//                                   left the file) beside a later one
// Runs without a display. Message boxes and modal windows are answered at once and listed.
#include "bench/common/kopie.h"
#include "bench/common/ohne_anzeige.h"
#include "bench/common/programmordner.h"
#include "main/commands/befehlstabelle.h"
#include "main/sicherung/autobackup.h"
#include "main/core/container.h"
#include "main/start/dienste.h"
#include "main/start/startup.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "db/db.h"
#include "ui/ui.h"
#include "zip/zippack.h"

#include "tests/synthetisch/stammbaum.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QElapsedTimer& seitStart()
{
    static QElapsedTimer t;
    return t;
}

double sekunden(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

int machen(const QString& ziel, int personen)
{
    QTemporaryDir dir;
    const QString ged = QDir(dir.path()).filePath(QStringLiteral("bench.ged"));
    if (!Synthetisch::stammbaumSchreiben(ged, personen)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ged));
        return 1;
    }
    QFile::remove(ziel);
    if (QProcess::execute(QString::fromUtf8(KD_BENCH_IMPORT), {ged, ziel}) != 0)
        return 1;
    std::printf("%s: %d persons, %.0f MB\n", qPrintable(ziel), personen, QFileInfo(ziel).size() / 1e6);
    return 0;
}

// A program folder standing for the program folder (programmordner.h), with settings of its own.
bool programmordnerAnlegen(const QString& ordner)
{
    if (!kd_bench::programmordner_anlegen(ordner))
        return false;
    // No first-start wizard, introduction, tips, anniversaries or notices in the way of the
    // measurement.
    const QString ini = QDir(ordner).filePath(QStringLiteral("programm.ini"));
    const char* werte[][3] = {{"Ansicht", "ErsterProgstart", "1"},  {"Ansicht", "Einfuehrung", "0"},
                              {"Ansicht", "Fonts_large", "3"},      {"Ansicht", "Drucker_installiert", "3"},
                              {"Ansicht", "Jahrestage", "0"},       {"Tipps", "Autostart", "0"},
                              {"Internet", "AutoUpdatecheck", "0"}, {"Internet", "Autoverbindung", "0"}};
    for (const auto& w : werte)
        INI::ini_schreiben(ini, QString::fromLatin1(w[0]), QString::fromLatin1(w[1]), QString::fromLatin1(w[2]));
    return true;
}

int messen(const QString& datenbank)
{
    QTemporaryDir programm;
    if (!programmordnerAnlegen(programm.path())) {
        std::fprintf(stderr, "cannot make a program folder in %s\n", qPrintable(programm.path()));
        return 1;
    }
    const QString pfad = QFileInfo(datenbank).absoluteFilePath();
    const double mb = QFileInfo(pfad).size() / 1e6;
    // A file in rollback-journal mode (as the importer leaves it) is turned to write-ahead logging
    // by its first start.
    bool protokoll = false;
    {
        QFile f(pfad);
        protokoll = f.open(QIODevice::ReadOnly) && f.read(20).mid(18, 2) == QByteArray("\x02\x02", 2);
    }

    // Copying the file, once to read it into the cache as the start will find it, then measured.
    double tDateikopie = -1;
    {
        QTemporaryDir t;
        const QString ziel = QDir(t.path()).filePath(QStringLiteral("kopie.KD"));
        if (kd_bench::datei_kopieren(pfad, ziel) >= 0) {
            QFile::remove(ziel);
            tDateikopie = kd_bench::datei_kopieren(pfad, ziel);
        }
        if (tDateikopie < 0) {
            std::fprintf(stderr, "cannot copy %s into %s\n", qPrintable(pfad), qPrintable(t.path()));
            return 1;
        }
    }

    // The start itself.
    QStringList fragen;
    Ui::setSkript([&fragen](const Ui::Frage& f) {
        fragen << f.text.left(120).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return Ui::Antwort{};
    });
    Programm::Zustand& zustand = Programm::zustand();
    zustand.programmordner = programm.path();
    ZIVIR1::Dienstfenster_registrieren(zustand);
    Sev_Menu::Befehle_einsetzen(zustand, Datenbankmodul::offen());  // the menus are built as the program builds them
    QElapsedTimer oeffnen;
    oeffnen.start();
    const int rc = ZIVIR1::Main({QStringLiteral("Kindrel"), pfad});
    if (rc != 0) {
        std::fprintf(stderr, "the start ended with %d\n", rc);
        return 1;
    }
    ZIVIR1::Container* c = ZIVIR1::Container::instanz();
    while (c && !c->ersteAktivierungGelaufen() && oeffnen.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double tOeffnen = sekunden(oeffnen);
    const double tFenster = sekunden(seitStart());
    const QString offen = c ? c->windowTitle() : QString();
    const bool geoeffnet = c && c->isVisible() && Datenbankmodul::offen().offen() &&
                           QFileInfo(Datenbankmodul::offen().pfad()).canonicalFilePath() == QFileInfo(pfad).canonicalFilePath();

    double tSicherung = -1;
    int letzterStand = -1;
    QString archiv;
    if (ZIVIR1::Hintergrundsicherung* h = ZIVIR1::Startsicherung()) {
        QEventLoop schleife;
        QObject::connect(h, &ZIVIR1::Hintergrundsicherung::fortschritt, [&letzterStand](int p) { letzterStand = p; });
        QObject::connect(h, &ZIVIR1::Hintergrundsicherung::fertig, [&](const QString& a) {
            archiv = a;
            schleife.quit();
        });
        if (h->laeuft() || archiv.isEmpty()) {
            QTimer::singleShot(300000, &schleife, &QEventLoop::quit);
            // Done before the connection: the result is already queued or reported.
            if (!h->laeuft())
                QTimer::singleShot(0, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
        tSicherung = sekunden(seitStart());
        if (archiv.isEmpty())
            archiv = h->ergebnis().archiv;
    }
    std::printf("%s: %.0f MB; copying the file %.3f s, the start up to the main window on it %.3f s: ratio %.2f (goal < 0.5)%s\n",
                qPrintable(QFileInfo(pfad).fileName()), mb, tDateikopie, tOeffnen, tDateikopie > 0 ? tOeffnen / tDateikopie : 0.0,
                geoeffnet ? "" : " (the database was NOT opened)");
    std::printf("start: main window %.2f s after the process began, on \"%s\"%s\n", tFenster, qPrintable(offen),
                protokoll ? "" : " (its first opening: turned to write-ahead logging)");
    if (tSicherung >= 0)
        std::printf("start: backup complete after %.2f s, %.2f s after the main window (target <= 15 s): %s\n", tSicherung,
                    tSicherung - tFenster, archiv.isEmpty() ? "no archive" : qPrintable(QFileInfo(archiv).fileName()));
    else
        std::printf("start: no backup was started\n");
    for (const QString& f : fragen)
        std::printf("  asked: %s\n", qPrintable(f));
    ZIVIR1::Beenden();
    Ui::setSkript({});

    // The steps alone, afterwards, on a copy of their own.
    {
        QTemporaryDir t;
        const QString kopie = QDir(t.path()).filePath(QStringLiteral("kopie.KD"));
        QElapsedTimer u;
        u.start();
        const bool kopf = db::hasDatabaseHeader(pfad);
        const double tKopf = sekunden(u);
        u.restart();
        db::snapshot(pfad, kopie);
        const double tKopie = sekunden(u);
        u.restart();
        const QStringList probleme = db::quickCheck(kopie);
        const double tPruefung = sekunden(u);
        u.restart();
        const std::optional<quint32> crc = zipkit::fileCrc(kopie);
        const double tCrc = sekunden(u);
        std::printf("%s: %.0f MB; header check %.4f s%s, consistent copy %.2f s (the start takes %.2f of it), quick check %.2f s "
                    "(%s), checksum %.2f s%s\n",
                    qPrintable(QFileInfo(pfad).fileName()), mb, tKopf, kopf ? "" : " (FAILED)", tKopie,
                    tKopie > 0 ? tOeffnen / tKopie : 0.0, tPruefung, probleme.isEmpty() ? "sound" : qPrintable(probleme.first()),
                    tCrc, crc ? "" : " (FAILED)");
        for (int stufe : {1, 6}) {
            u.restart();
            const QString zip = QDir(t.path()).filePath(QStringLiteral("k.ZIP"));
            const int r =
                zipkit::packAs(kopie, QStringLiteral("kopie.KD"), zip, QDir(t.path()).filePath(QStringLiteral("w")), stufe);
            std::printf("  deflate level %d: %.2f s, %.0f MB%s\n", stufe, sekunden(u), QFileInfo(zip).size() / 1e6,
                        r == 1 ? "" : " (FAILED)");
            QFile::remove(zip);
        }
    }

    return geoeffnet ? 0 : 1;
}

// The start on a fresh copy of the file, twice: the first opening and a later one.
int zweimal(const QString& datenbank, const QString& programm)
{
    QTemporaryDir t;
    const QString kopie = QDir(t.path()).filePath(QFileInfo(datenbank).fileName());
    if (!QFile::copy(datenbank, kopie)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(datenbank));
        return 1;
    }
    QStringList zeiten;
    for (const char* lauf : {"first", "second"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, {kopie});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "the %s start failed\n", lauf);
            return 1;
        }
        const QString aus = QString::fromLocal8Bit(p.readAllStandardOutput());
        std::printf("%s start:\n%s", lauf, qPrintable(aus));
        // "... the start up to the main window on it X s: ratio ..."
        const QLatin1String marke("main window on it ");
        const qsizetype i = aus.indexOf(marke);
        zeiten << (i >= 0 ? aus.mid(i + marke.size()).section(u' ', 0, 0) : QStringLiteral("?"));
    }
    std::printf("first opening %s s, second opening %s s (up to the main window)\n", qPrintable(zeiten.value(0)),
                qPrintable(zeiten.value(1)));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    seitStart().start();
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 3 && a[1] == QLatin1String("--zweimal"))
            return zweimal(a[2], QCoreApplication::applicationFilePath());
        if (a.size() >= 3 && a[1] == QLatin1String("--make"))
            return machen(a[2], a.size() > 3 ? a[3].toInt() : 100000);
        if (a.size() == 2)
            return messen(a[1]);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "database error %d: %s\n", e.number, qPrintable(e.text));
        return 1;
    }
    std::fprintf(stderr,
                 "usage: kd_bench_startup DB.KD | kd_bench_startup --zweimal DB.KD | kd_bench_startup --make OUT.KD [PERSONS]\n");
    return 2;
}
