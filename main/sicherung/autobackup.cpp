#include "autobackup.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zipmodul.h"

#include "db/db.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "zip/zippack.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace ZIVIR1 {

namespace {

// The run folders in the backup folder: .<pid>-<n>.sicherung, each with its lock file.
const QString kLaufendung = QStringLiteral(".sicherung");
const QString kSperre = QStringLiteral("sperre.lock");
// Deflating fast: the backup runs at every start, and a stronger level packs a large database
// several times slower for a few per cent.
constexpr int kStufe = 1;
// Problems of the check named in the opening's message.
constexpr int kPruefgrenze = 3;

using Sprachemodul::T;

void lockFileFuerLauf(QLockFile& l)
{
    // Only a run whose program has ended is stale, however long it has been packing.
    l.setStaleLockTime(0);
}

// Folders of runs whose program ended before they were done.
void reste_entfernen(const QString& backup)
{
    QDir d(backup);
    for (const QString& f : d.entryList({QStringLiteral(".*") + kLaufendung}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString ordner = d.filePath(f);
        QLockFile l(ordner + QLatin1Char('/') + kSperre);
        lockFileFuerLauf(l);
        if (!QFileInfo::exists(ordner + QLatin1Char('/') + kSperre) || l.tryLock(0)) {
            l.unlock();
            QDir(ordner).removeRecursively();
        }
    }
}

// A new run folder with its lock held; "" when it cannot be made.
QString laufordner_anlegen(const QString& backup, std::shared_ptr<QLockFile>& sperre)
{
    static std::atomic<int> zaehler{0};
    const QString ordner = sys::withTrailingSeparator(backup) +
                           QStringLiteral(".%1-%2").arg(QCoreApplication::applicationPid()).arg(++zaehler) + kLaufendung;
    if (QFileInfo::exists(ordner) || !QDir().mkdir(ordner))
        return QString();
    sperre = std::make_shared<QLockFile>(ordner + QLatin1Char('/') + kSperre);
    lockFileFuerLauf(*sperre);
    if (!sperre->tryLock(0)) {
        sperre.reset();
        QDir(ordner).removeRecursively();
        return QString();
    }
    return ordner;
}

// Opened through the engine: the file may be the database a connection of this process holds,
// whose locks closing a descriptor opened beside it would drop.
bool lesbar(const QString& pfad)
{
    return db::isReadableFile(pfad);
}

void auftrag_aufgeben(Sicherungsauftrag& a)
{
    if (a.sperre)
        a.sperre->unlock();
    if (!a.arbeitsordner.isEmpty())
        QDir(a.arbeitsordner).removeRecursively();
    a = Sicherungsauftrag{};
}

}  // namespace

QString Backupname(const QString& backupordner, const QString& datei, int slot)
{
    return sys::withTrailingSeparator(backupordner) + datei.left(std::max<qsizetype>(0, datei.size() - 3)) + QLatin1Char('-') +
           QString::number(slot) + QStringLiteral(".ZIP");
}

Sicherungsauftrag Autobackup_vorbereiten(const QString& ordner, const QString& datei)
{
    const QString ini = Programm::programmIni();
    QString backup = ZIPModul::Backupordner();
    const QString quelle = sys::toSlashes(sys::withTrailingSeparator(ordner) + datei);
    if (datei.isEmpty() || !QFileInfo(quelle).isFile())
        return {};
    if (INI::ini_lesen(ini, QStringLiteral("Backups"), QStringLiteral("Autobackup"), QStringLiteral("1")) != QLatin1String("1"))
        return {};

    if (!QFileInfo(backup).isDir()) {
        backup = Programm::pfad(QStringLiteral("Backup")) + QLatin1Char('/');
        QDir().mkpath(backup);
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"), QDir::toNativeSeparators(backup));
    }
    reste_entfernen(backup);

    const int anzahl = std::clamp(textzahl::ganz(textzahl::val(INI::ini_lesen(ini, QStringLiteral("Backups"),
                                                                              QStringLiteral("Anzahl"), QStringLiteral("10")))),
                                  1, 10);
    Sicherungsauftrag a;
    a.datei = datei;
    int slot = -1;
    int aeltester = -1;
    QDateTime aeltesteZeit, neuesteZeit;
    QString aeltesterName;
    for (int n = 0; n < anzahl; ++n) {
        const QString name = QFileInfo(Backupname(backup, datei, n)).fileName();
        const QString gefunden = sys::findCaseInsensitive(backup, name);
        if (gefunden.isEmpty()) {
            if (slot < 0)
                slot = n;
            continue;
        }
        const QDateTime zeit = QFileInfo(gefunden).lastModified();
        if (a.neuestes.isEmpty() || zeit > neuesteZeit) {
            a.neuestes = gefunden;
            neuesteZeit = zeit;
        }
        if (slot < 0 && (aeltester < 0 || zeit < aeltesteZeit)) {
            aeltester = n;
            aeltesteZeit = zeit;
            aeltesterName = gefunden;
        }
    }
    if (slot < 0) {
        slot = aeltester;
        a.vorhanden = aeltesterName;
    }
    a.ziel = Backupname(backup, datei, slot);

    if (!lesbar(quelle)) {
        ZIPModul::Packergebnis_melden(-2);
        return {};
    }
    // A file that is no database of the engine at all is not archived over the good ones.
    if (!db::hasDatabaseHeader(quelle)) {
        Ui::ask(T(1031) + QLatin1Char('\n') + QDir::toNativeSeparators(quelle), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return {};
    }
    a.arbeitsordner = laufordner_anlegen(backup, a.sperre);
    if (a.arbeitsordner.isEmpty()) {
        ZIPModul::Packergebnis_melden(-2);
        return {};
    }
    a.quelle = quelle;
    a.kopie = a.arbeitsordner + QLatin1Char('/') + datei;
    return a;
}

Sicherungsergebnis Autobackup_packen(const Sicherungsauftrag& auftrag, const Sicherungssteuerung& s)
{
    Sicherungsergebnis e;
    if (auftrag.leer())
        return e;
    struct Aufraeumen {
        Sicherungsauftrag a;
        ~Aufraeumen() { auftrag_aufgeben(a); }
    } aufraeumen{auftrag};
    const auto abgebrochen = [&s] { return s.abgebrochen && s.abgebrochen(); };
    const auto pruefung = [&s](const std::optional<QStringList>& probleme) {
        if (s.geprueft)
            s.geprueft(probleme);
    };
    const auto melde = [&s](double anteil) {
        if (s.fortschritt)
            s.fortschritt(std::clamp(static_cast<int>(anteil * 100), 0, 100));
    };
    // Shares of the whole work, as measured on a large database (copy 0.9 s, check 0.5 s, checksum
    // 0.1 s, deflating 1.7 s).
    constexpr double kKopie = 0.25, kPruefung = 0.40, kVergleich = 0.45;

    melde(0);
    try {
        db::SnapshotControl k;
        k.held = [&s] {
            if (s.festgehalten)
                s.festgehalten();
        };
        k.progress = [&melde](double f) { melde(f * kKopie); };
        k.cancelled = abgebrochen;
        k.waiting = s.wartet;
        k.vet = auftrag.artPruefen;
        db::snapshot(auftrag.quelle, auftrag.kopie, k);
    } catch (const db::Error& err) {
        if (s.festgehalten)
            s.festgehalten();
        if (err.number == db::ErrForeign) {
            // A file of another kind: the opening refuses it with its own message.
            pruefung(std::nullopt);
            return e;
        }
        if (err.number == db::ErrInUse) {
            // Held by another program all the while: skipped this time, the archives as they were;
            // the opening checks the file itself.
            pruefung(std::nullopt);
            e.art = Sicherungsergebnis::Art::Belegt;
            e.quelle = auftrag.quelle;
            return e;
        }
        e.art = err.number == db::ErrNotADatabase ? Sicherungsergebnis::Art::Beschaedigt
                : err.number == db::ErrCancelled  ? Sicherungsergebnis::Art::Abgebrochen
                                                  : Sicherungsergebnis::Art::Packfehler;
        e.packergebnis = -2;
        if (e.art == Sicherungsergebnis::Art::Beschaedigt) {
            pruefung(QStringList{err.text});
        } else if (e.art == Sicherungsergebnis::Art::Packfehler && s.geprueft) {
            // Without a copy the file itself is checked.
            std::optional<QStringList> probleme;
            try {
                probleme = db::quickCheck(auftrag.quelle, abgebrochen, kPruefgrenze);
            } catch (const db::Error&) {
            }
            pruefung(probleme);
        } else {
            pruefung(std::nullopt);
        }
        return e;
    }
    melde(kKopie);
    try {
        const QStringList probleme = db::quickCheck(auftrag.kopie, abgebrochen, kPruefgrenze);
        pruefung(probleme);
        if (!probleme.isEmpty()) {
            e.art = Sicherungsergebnis::Art::Beschaedigt;
            return e;
        }
    } catch (const db::Error& err) {
        pruefung(std::nullopt);
        e.art = err.number == db::ErrCancelled ? Sicherungsergebnis::Art::Abgebrochen : Sicherungsergebnis::Art::Packfehler;
        e.packergebnis = -2;
        return e;
    }
    melde(kPruefung);

    // The same bytes as the newest archive: nothing new to keep.
    if (!auftrag.neuestes.isEmpty()) {
        const std::optional<zipkit::EntryInfo> alt = zipkit::soleEntry(auftrag.neuestes);
        if (alt && alt->name.compare(auftrag.datei, Qt::CaseInsensitive) == 0 && alt->size == QFileInfo(auftrag.kopie).size()) {
            const std::optional<quint32> crc = zipkit::fileCrc(auftrag.kopie, abgebrochen);
            if (abgebrochen()) {
                e.art = Sicherungsergebnis::Art::Abgebrochen;
                return e;
            }
            if (crc && *crc == alt->crc) {
                e.art = Sicherungsergebnis::Art::Unveraendert;
                e.archiv = auftrag.neuestes;
                melde(1);
                return e;
            }
        }
    }
    melde(kVergleich);

    zipkit::PackControl c;
    c.progress = [&melde](double f) { melde(kVergleich + f * (1 - kVergleich)); };
    c.cancelled = abgebrochen;
    const int r =
        zipkit::packAs(auftrag.kopie, auftrag.datei, auftrag.ziel, auftrag.arbeitsordner + QStringLiteral("/pack"), kStufe, c);
    if (r == 1) {
        // The slot's earlier archive under a name of other case.
        if (!auftrag.vorhanden.isEmpty() && QFileInfo(auftrag.vorhanden).fileName() != QFileInfo(auftrag.ziel).fileName())
            QFile::remove(auftrag.vorhanden);
        e.art = Sicherungsergebnis::Art::Gesichert;
        e.archiv = auftrag.ziel;
        melde(1);
    } else {
        e.art = r == zipkit::kCancelled ? Sicherungsergebnis::Art::Abgebrochen : Sicherungsergebnis::Art::Packfehler;
        e.packergebnis = r;
    }
    return e;
}

void Sicherung_melden(const Sicherungsergebnis& e)
{
    if (e.art == Sicherungsergebnis::Art::Beschaedigt)
        Ui::ask(T(1031), Ui::OK, Ui::Stopp, Programm::zustand().titel);
    else if (e.art == Sicherungsergebnis::Art::Belegt)
        Ui::ask(T(39704).arg(QDir::toNativeSeparators(e.quelle)), Ui::OK, Ui::Warnung, Programm::zustand().titel);
    else if (e.art == Sicherungsergebnis::Art::Packfehler)
        ZIPModul::Packergebnis_melden(e.packergebnis);
}

QString Autobackup(const QString& ordner, const QString& datei)
{
    const Sicherungsergebnis e = Autobackup_packen(Autobackup_vorbereiten(ordner, datei));
    Sicherung_melden(e);
    return e.archiv;
}

Hintergrundsicherung::Hintergrundsicherung(Sicherungsauftrag auftrag, QObject* parent,
                                           std::shared_ptr<Datenbankmodul::Spaetpruefung> pruefung)
    : QObject(parent), m_auftrag(std::move(auftrag)), m_quelle(m_auftrag.quelle), m_pruefung(std::move(pruefung))
{
    Sicherungssteuerung s;
    s.fortschritt = [this](int p) { emit fortschritt(p); };
    s.abgebrochen = [this] { return m_abbrechen.load(); };
    s.festgehalten = [this] { standFestgehalten(); };
    s.wartet = [this](int gewartet, int hoechstens) {
        m_hoechstens = hoechstens;
        m_gewartet = gewartet;
    };
    if (m_pruefung)
        s.geprueft = [this](const std::optional<QStringList>& probleme) {
            // A run ended early leaves the check to the first write.
            m_pruefung->melden(m_abbrechen ? std::nullopt : probleme);
        };
    m_thread = std::thread([this, s] {
        const Sicherungsergebnis e = Autobackup_packen(m_auftrag, s);
        m_auftrag = Sicherungsauftrag{};
        standFestgehalten();
        // Whatever the run did, a write waiting for its check goes on.
        if (m_pruefung)
            m_pruefung->melden(std::nullopt);
        if (e.art == Sicherungsergebnis::Art::Abgebrochen) {
            m_ergebnis = e;
            m_fertig = true;
            return;
        }
        // Reported on the object's thread; dropped when the object is gone before.
        QMetaObject::invokeMethod(
            this,
            [this, e] {
                m_ergebnis = e;
                // Done when announced, even if the thread has not got to its last line yet.
                m_fertig = true;
                ergebnisMelden();
            },
            Qt::QueuedConnection);
        m_fertig = true;
    });
}

Hintergrundsicherung::~Hintergrundsicherung()
{
    abbrechen();
}

void Hintergrundsicherung::ergebnisMelden()
{
    // Not on top of a box the program shows meanwhile (the opening's messages at start).
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, &Hintergrundsicherung::ergebnisMelden);
        return;
    }
    Sicherung_melden(m_ergebnis);
    emit fertig(m_ergebnis.archiv);
}

void Hintergrundsicherung::standFestgehalten()
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_festgehalten = true;
    }
    m_bedingung.notify_all();
}

void Hintergrundsicherung::standAbwarten(const std::function<void(int gewartet, int hoechstens)>& anzeigen)
{
    // The busy pointer only in a program with windows, on its own thread.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const bool zeiger_moeglich = app && QThread::currentThread() == app->thread();
    bool zeiger = false;
    int gezeigt = 0;
    std::unique_lock<std::mutex> l(m_mutex);
    while (!m_bedingung.wait_for(l, std::chrono::milliseconds(25), [this] { return m_festgehalten; })) {
        const int gewartet = m_gewartet;
        if (gewartet == gezeigt)
            continue;
        gezeigt = gewartet;
        l.unlock();
        if (zeiger_moeglich && !zeiger) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            zeiger = true;
        }
        if (anzeigen)
            anzeigen(gewartet, m_hoechstens);
        l.lock();
    }
    l.unlock();
    if (zeiger)
        QApplication::restoreOverrideCursor();
}

void Hintergrundsicherung::abbrechen()
{
    m_abbrechen = true;
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace ZIVIR1
