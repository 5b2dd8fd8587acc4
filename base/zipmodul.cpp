#include "zipmodul.h"

#include "benutzer.h"
#include "datenbankmodul.h"
#include "ini.h"
#include "programm.h"
#include "sprachemodul.h"

#include "db/db.h"
#include "sys/paths.h"
#include "zip/zipkit.h"
#include "zip/zippack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace ZIPModul {

namespace {

// Held while a restore runs; only a restore whose program has ended is stale.
const QString kSperre = QStringLiteral("restore.lock");

void melden(int nummer, bool mitTitel)
{
    Benutzer::melden(Sprachemodul::Text_holen(nummer), Benutzer::Stopp, mitTitel ? Programm::zustand().titel : QString());
}

// A restore that could not go on: the text, a line break and the path.
void melden(int nummer, const QString& pfad)
{
    Benutzer::melden(Sprachemodul::Text_holen(nummer) + QLatin1Char('\n') + QDir::toNativeSeparators(pfad), Benutzer::Stopp,
                     Programm::zustand().titel);
}

// An archive refused before anything was written: its own message.
bool abgelehnt(int ergebnis)
{
    if (ergebnis == zipkit::OverlappingEntries)
        melden(8707, true);
    else if (ergebnis == zipkit::TooLarge)
        melden(8708, true);
    else
        return false;
    return true;
}

QString pfad(const QString& p)
{
    return sys::toSlashes(p);
}

// A database of the engine is packed from a copy the engine takes: its log's rows included, and
// without a descriptor of the file opened beside the engine, whose closing would drop the locks
// this process holds on it. Results as zipkit::packOne.
int packen(const QString& quelle, const QString& archiv)
{
    if (!db::hasDatabaseHeader(quelle))
        return zipkit::packOne(quelle, archiv);
    const QFileInfo ai(archiv);
    if (!ai.dir().exists() || ai.isDir())
        return -2;
    QTemporaryDir arbeit(ai.absolutePath() + QStringLiteral("/.kdzip-XXXXXX"));
    if (!arbeit.isValid())
        return -2;
    const QString kopie = arbeit.filePath(QStringLiteral("kopie"));
    try {
        db::snapshot(quelle, kopie);
    } catch (const db::Error&) {
        return -2;
    }
    return zipkit::packAs(kopie, QFileInfo(quelle).fileName(), archiv, arbeit.filePath(QStringLiteral("pack")), 0);
}

}  // namespace

void Packergebnis_melden(int ergebnis)
{
    if (ergebnis == -2)
        melden(8704, true);
    else if (ergebnis == 0)
        melden(8705, true);
}

int Zip_ausfuehren_ergebnis(const QString& quelle, const QString& ziel, const QString& modus)
{
    if (modus == QLatin1String("backzip")) {
        const int r = packen(pfad(quelle), pfad(ziel));
        Packergebnis_melden(r);
        return r;
    }
    if (modus == QLatin1String("backunzip")) {
        const int r = zipkit::extract(pfad(quelle), pfad(ziel), QStringLiteral("*.KD"), true);
        if (abgelehnt(r))
            return r;
        if (r == -1)
            melden(8705, true);
        else if (r == -2)
            melden(8702, false);
        else if (r == 0)
            melden(8701, true);
        return r;
    }
    if (modus == QLatin1String("unzip")) {
        const int r = zipkit::extract(pfad(quelle), pfad(ziel), QString(), true);
        if (abgelehnt(r))
            return r;
        if (r == -1)
            melden(8706, false);
        else if (r == -2)
            melden(8702, true);
        else if (r == 0)
            melden(8703, true);
        return r;
    }
    return kUnbekannterModus;
}

void Zip_ausfuehren(const QString& quelle, const QString& ziel, const QString& modus)
{
    Zip_ausfuehren_ergebnis(quelle, ziel, modus);
}

QString Backupordner()
{
    const QString vorgabe = Programm::pfad(QStringLiteral("Backup")) + QLatin1Char('/');
    const QString wert = INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"), vorgabe);
    const QString ordner = wert.isEmpty() ? vorgabe : wert;
    return sys::withTrailingSeparator(sys::PathResolver(Programm::zustand().programmordner).resolve(ordner));
}

void Wiederherstellungsreste_entfernen()
{
    const QString backup = Backupordner();
    const QString restore = backup + QStringLiteral("restore");
    if (!QFileInfo(restore).isDir())
        return;
    QLockFile sperre(backup + kSperre);
    sperre.setStaleLockTime(0);
    if (sperre.tryLock(0))
        QDir(restore).removeRecursively();
}

QString Sicherung_zurueckspielen(const Wiederherstellung& w)
{
    if (w.fenster_schliessen)
        w.fenster_schliessen();
    if (!w.datei_waehlen)
        return QString();
    const QString backup = Backupordner();
    const QString gewaehlt = w.datei_waehlen(QStringLiteral("Backupfiles (*.zip)|*.zip"), backup + QStringLiteral("*.zip"));
    if (gewaehlt.isEmpty())
        return QString();
    if (!gewaehlt.toUpper().endsWith(QLatin1String(".ZIP"))) {
        melden(31000, gewaehlt);
        return QString();
    }

    // A restore folder left over from an earlier run is emptied first, so that only this
    // archive's file is found. The lock keeps another program's start from emptying it meanwhile.
    const QString restore = backup + QStringLiteral("restore");
    QDir().mkpath(backup);
    QLockFile sperre(backup + kSperre);
    sperre.setStaleLockTime(0);
    if (!sperre.tryLock(0)) {
        melden(31001, restore);
        return QString();
    }
    QDir(restore).removeRecursively();
    if (!QDir().mkpath(restore)) {
        melden(31001, restore);
        return QString();
    }
    struct Aufraeumen {
        QString ordner;
        ~Aufraeumen() { QDir(ordner).removeRecursively(); }
    } aufraeumen{restore};

    if (Zip_ausfuehren_ergebnis(gewaehlt, restore, QStringLiteral("backunzip")) <= 0)
        return QString();
    const QStringList dateien = QDir(restore).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (dateien.isEmpty())
        return QString();
    const QString name = dateien.first();
    const QString programmordner =
        QDir::cleanPath(Programm::zustand().programmordner.isEmpty() ? sys::programFolder() : Programm::zustand().programmordner);

    QString ziel = sys::findCaseInsensitive(programmordner, name);
    if (!ziel.isEmpty()) {
        if (!w.fragen || !w.fragen(4080) || !w.fragen(1021)) {
            Benutzer::melden(Sprachemodul::Text_holen(31002), Benutzer::Information, Programm::zustand().titel);
            return QString();
        }
    } else {
        ziel = programmordner + QLatin1Char('/') + name;
    }

    const Datenbankmodul::Offen& o = Datenbankmodul::offen();
    QString ordner = o.ordner;
    QString datei = o.datei;
    if (w.datenbanken_schliessen) {
        w.datenbanken_schliessen();
    } else {
        // The family database and whatever has the file open; the text database stays open.
        Datenbankmodul::offen().schliessen();
        Sprachemodul::Datenbanken_schliessen(ziel);
    }

    // The file takes the place of the one of that name by a rename under its exclusive lock, never
    // while another program holds it: nothing is written into the file it replaces, so a failed or
    // ended replacement leaves it as it was and no journal beside it.
    bool verschoben = false, belegt = false;
    try {
        db::replaceDatabaseByRename(restore + QLatin1Char('/') + name, ziel);
        verschoben = true;
    } catch (const db::Error& e) {
        belegt = e.number == db::ErrInUse;
    }
    if (verschoben) {
        ordner = programmordner;
        datei = QFileInfo(ziel).fileName();
    }
    if (w.oeffnen) {
        w.oeffnen(ordner, datei);
    } else {
        Datenbankmodul::Datenbank_oeffnen_intern(ordner, datei);
        Datenbankmodul::letzte_Dateien_merken();
        Datenbankmodul::Listennamen_pruefen();
    }
    if (w.nach_oeffnen)
        w.nach_oeffnen();
    if (!verschoben) {
        melden(belegt ? 31010 : 31003, ziel);
        return QString();
    }
    if (w.hinweis)
        w.hinweis(4079);
    return ziel;
}

}  // namespace ZIPModul
