/*
 * Carries out an exchange order step by step: austauschen checks the target, has sichern back it
 * up, opens it, updates its layout and lets kopieren move the rows. The backup comes before the
 * opening because the layout update may already change the target. Failures below are thrown, and
 * austauschen turns them into a stand and a text for the window.
 */
#include "lauf.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "sys/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Dbswap {

Zeilen kopieren(db::Database& quelle, db::Database& ziel, const Kopieroptionen& o)
{
    // what the target's first opening would write
    return Saetze::Austausch::uebertragen(quelle, ziel, o, [](db::Database& z) {
        Datenbankmodul::Installationskennung_anlegen();
        Datenbankmodul::Installationskennung_eintragen(z);
    });
}

QString backupordner(const QString& programmIni, const QString& eigenerOrdner)
{
    const QString vorgabe = QDir::toNativeSeparators(eigenerOrdner) + QStringLiteral("\\Backup\\");
    QString wert = INI::ini_lesen(programmIni, QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"), vorgabe);
    if (wert.isEmpty())
        wert = vorgabe;
    return sys::withTrailingSeparator(sys::PathResolver(QFileInfo(programmIni).absolutePath()).resolve(wert));
}

// Ahnen.KD becomes Ahnen.KD+ in the backup folder. The target's own folder is not part of the
// name, so targets of the same name share one backup.
QString backupdatei(const QString& ordner, const QString& zielpfad)
{
    return sys::withTrailingSeparator(ordner) + QFileInfo(zielpfad).fileName() + QLatin1Char('+');
}

void sichern(const QString& zielpfad, const QString& backup)
{
    const QFileInfo b(backup);
    if (!b.absoluteDir().exists() && !QDir().mkdir(b.absolutePath()))
        throw db::Error{db::ErrGeneral,
                        QStringLiteral("The backup folder %1 cannot be created").arg(QDir::toNativeSeparators(b.absolutePath()))};
    const QString neu = b.absoluteFilePath() + QStringLiteral(".neu");
    // Clears what a killed run may have left; a missing file does no harm. The name lies in the
    // backup's own folder, so the rename stays within one file system.
    QFile::remove(neu);
    try {
        db::snapshot(zielpfad, neu);
        db::replaceDatabaseByRename(neu, b.absoluteFilePath());
    } catch (...) {
        QFile::remove(neu);
        throw;
    }
}

Ergebnis austauschen(db::Database& quelle, const Auftrag& a)
{
    Ergebnis r;
    const QFileInfo ziel(a.zielpfad);
    if (!ziel.isFile()) {
        r.stand = Ergebnis::Ziel_fehlt;
        r.fehler = QDir::toNativeSeparators(a.zielpfad);
        return r;
    }
    // canonicalFilePath() is empty for a missing file, so the isFile() test has to come first.
    // Links and different spellings of one path are resolved here.
    if (ziel.canonicalFilePath() == QFileInfo(quelle.canonicalPath()).canonicalFilePath()) {
        r.stand = Ergebnis::Gleiche_Datei;
        r.fehler = QDir::toNativeSeparators(ziel.canonicalFilePath());
        return r;
    }
    r.backup = backupdatei(backupordner(a.programmIni, a.eigenerOrdner), a.zielpfad);
    try {
        sichern(a.zielpfad, r.backup);
    } catch (const db::Error& e) {
        r.stand = Ergebnis::Sicherung_fehlgeschlagen;
        r.fehler = e.text;
        return r;
    }
    if (a.optionen.fortschritt)
        a.optionen.fortschritt(5);
    try {
        auto z = db::Database::open(ziel.absoluteFilePath());
        Datenbankmodul::Schema_aktualisieren(*z, a.hauptprogramm);
        if (a.optionen.fortschritt)
            a.optionen.fortschritt(10);
        r.zeilen = kopieren(quelle, *z, a.optionen);
        // Closed inside the try, so that an error thrown while closing gives Fehler and not
        // Fertig.
        z->close();
        r.stand = Ergebnis::Fertig;
    } catch (const db::Error& e) {
        r.stand = Ergebnis::Fehler;
        r.fehler = e.text;
    } catch (const std::exception& e) {
        r.stand = Ergebnis::Fehler;
        r.fehler = QString::fromLocal8Bit(e.what());
    }
    return r;
}

}  // namespace Dbswap
