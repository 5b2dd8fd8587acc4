/*
 * Packs one database file into a rotating set of numbered ZIP archives, filling free slots first
 * and then reusing the oldest. No counter is stored: the choice rests on which archives exist and
 * on their modification times, so copying or touching archives changes the next slot.
 */
#include "autobackup.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/zipmodul.h"

#include "sys/paths.h"
#include "sys/vb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ZIVIR1 {

QString Backupname(const QString& backupordner, const QString& datei, int slot)
{
    // The three characters cut off are the extension without its dot, so "Stamm.abc" in slot 2
    // becomes "Stamm.-2.ZIP". The lower bound of 0 matters for shorter names, as QString::left
    // returns the whole text for a negative length.
    return sys::withTrailingSeparator(backupordner) + datei.left(std::max<qsizetype>(0, datei.size() - 3))
        + QLatin1Char('-') + QString::number(slot) + QStringLiteral(".ZIP");
}

QString Autobackup(const QString& ordner, const QString& datei)
{
    const QString ini = Programm::programmIni();
    QString backup = ZIPModul::Backupordner();
    const QString quelle = sys::toSlashes(sys::withTrailingSeparator(ordner) + datei);
    if (datei.isEmpty() || !QFileInfo(quelle).isFile())
        return QString();
    if (INI::ini_lesen(ini, QStringLiteral("Backups"), QStringLiteral("Autobackup"), QStringLiteral("1"))
        != QLatin1String("1"))
        return QString();

    if (!QFileInfo(backup).isDir()) {
        backup = Programm::pfad(QStringLiteral("Backup")) + QLatin1Char('/');
        QDir().mkpath(backup);
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("Backup"),
                           QDir::toNativeSeparators(backup));
    }

    const int anzahl = std::clamp(
        static_cast<int>(vb::val(INI::ini_lesen(ini, QStringLiteral("Backups"), QStringLiteral("Anzahl"),
                                                QStringLiteral("10")))),
        1, 10);
    int slot = -1;
    int aeltester = -1;
    QDateTime aeltesteZeit;
    QString vorhanden;        // the slot's archive as it is named now
    QString aeltesterName;
    for (int n = 0; n < anzahl; ++n) {
        const QString name = QFileInfo(Backupname(backup, datei, n)).fileName();
        const QString gefunden = sys::findCaseInsensitive(backup, name);
        if (gefunden.isEmpty()) {
            slot = n;
            break;
        }
        const QDateTime zeit = QFileInfo(gefunden).lastModified();
        // The first archive found is taken unconditionally; after that the strict comparison lets
        // the lower slot win when times are equal.
        if (aeltester < 0 || zeit < aeltesteZeit) {
            aeltester = n;
            aeltesteZeit = zeit;
            aeltesterName = gefunden;
        }
    }
    // Reached with slot still -1 only when each slot has an archive. The found name is kept
    // because its case may differ from the one built for the target.
    if (slot < 0) {
        slot = aeltester;
        vorhanden = aeltesterName;
    }

    const QString ziel = Backupname(backup, datei, slot);
    if (ZIPModul::Zip_ausfuehren_ergebnis(quelle, ziel, QStringLiteral("backzip")) <= 0)
        return QString();
    // The slot's earlier archive under a name of other case.
    if (!vorhanden.isEmpty() && QFileInfo(vorhanden).fileName() != QFileInfo(ziel).fileName())
        QFile::remove(vorhanden);
    return ziel;
}

}  // namespace ZIVIR1
