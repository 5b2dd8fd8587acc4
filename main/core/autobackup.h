// The automatic backup of the family database at start, into numbered archive slots.
#pragma once

#include <QString>

namespace ZIVIR1 {

// The archive of one slot: <backup folder><file name without its last three characters>-<slot>.ZIP.
QString Backupname(const QString& backupordner, const QString& datei, int slot);

// Packs ordner/datei into the next slot of the backup folder when [Backups] Autobackup is "1" and
// the file exists. Slots 0 to [Backups] Anzahl - 1 (default 10, held to 1..10); the lowest slot
// without an archive, else the slot whose archive is the oldest (earliest modification time, the
// lowest slot of equal ones). Archives are found without regard to case. The new archive replaces
// the slot's archive only when it is complete, so a failed pack keeps every earlier backup; the
// ZIP routine reports the failure. A missing backup folder is replaced by <program folder>/Backup/,
// which is created and written to [Verzeichnisse] Backup.
// Returns the archive written, "" when none.
QString Autobackup(const QString& ordner, const QString& datei);

}  // namespace ZIVIR1
