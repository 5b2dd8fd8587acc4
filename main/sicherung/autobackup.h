// The automatic backup of the family database at start, into numbered archive slots. It is taken
// in two steps: the choice of the slot, then a consistent copy of the file as it was when the copy
// began (the opening waits only for that state to be held before it writes), the check of the copy
// and its packing, which may run on a thread of its own beside the program.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QLockFile;
namespace Datenbankmodul {
class Spaetpruefung;
}

namespace ZIVIR1 {

// The archive of one slot: <backup folder><file name without its last three characters>-<slot>.ZIP.
QString Backupname(const QString& backupordner, const QString& datei, int slot);

// One backup between its two steps.
struct Sicherungsauftrag {
    QString quelle;                     // the database
    QString datei;                      // its file name: the archive's entry
    QString arbeitsordner;              // hidden folder of this run in the backup folder: the copy, the work file
    QString kopie;                      // the consistent copy
    QString ziel;                       // the slot's archive
    QString vorhanden;                  // the slot's archive as named now ("" when the slot is free)
    QString neuestes;                   // the newest archive of the slots ("" when none)
    std::shared_ptr<QLockFile> sperre;  // held while the run's folder is in use
    // When set, asked with the names of the file's tables before the copy writes anything to the
    // file: a db::Error it throws ends the run with nothing archived and nothing reported.
    std::function<void(const QStringList& tabellen)> artPruefen;
    bool leer() const { return kopie.isEmpty(); }
};

// Step 1, at start, when [Backups] Autobackup is "1" and ordner/datei exists. Slots 0
// to [Backups] Anzahl - 1 (default 10, held to 1..10); the lowest slot without an archive, else
// the slot whose archive is the oldest (earliest modification time, the lowest slot of equal
// ones); archives are found without regard to case. A missing backup folder is replaced by
// <program folder>/Backup/, which is created and written to [Verzeichnisse] Backup. The folders
// of earlier runs that ended before their packing was done are removed. A file without a valid
// database header is reported (text 1031) and not backed up; a file that cannot be read or a
// backup folder that cannot be written to is reported by the ZIP routine's message (8704).
// Returns an empty order when nothing is to be packed.
Sicherungsauftrag Autobackup_vorbereiten(const QString& ordner, const QString& datei);

struct Sicherungsergebnis {
    // Belegt: another program held the file for the whole wait; no copy was taken.
    enum class Art { Keins, Gesichert, Unveraendert, Beschaedigt, Packfehler, Abgebrochen, Belegt };
    Art art = Art::Keins;
    QString archiv;        // Gesichert: the new archive; Unveraendert: the newest archive
    QString quelle;        // Belegt: the database held
    int packergebnis = 0;  // Packfehler: the ZIP routine's result
};

struct Sicherungssteuerung {
    std::function<void(int prozent)> fortschritt;  // 0..100, on the working thread
    std::function<bool()> abgebrochen;             // asked now and then on the working thread
    // The state to be archived is held (or the copy failed): from then on the file may change.
    std::function<void()> festgehalten;
    // While the copy waits for a lock another program holds: the time waited and the most it
    // waits (ms), on the working thread.
    std::function<void(int gewartet, int hoechstens)> wartet;
    // The quick check's result, once, on the working thread: the problems of the copy (empty when
    // sound), those of the file itself when no copy could be taken, none when no check was made
    // (cancelled, unreadable).
    std::function<void(const std::optional<QStringList>& probleme)> geprueft;
};

// Step 2, on any thread, without messages, started before the file is written to: a consistent copy
// of the database holding the last state committed when it began (writes made meanwhile, by this
// program or another, are not in it; a file in the rollback journal is turned to the write-ahead
// log for that, as the opening does), then the
// quick check of the copy (a damaged file is not archived and the archives stay; the result is
// handed on through geprueft), then, when the
// copy holds other bytes than the newest archive, the packing into the slot; the new archive
// replaces the slot's archive only when complete. The run's folder is removed in every case; an
// order cancelled leaves the archives as they were.
Sicherungsergebnis Autobackup_packen(const Sicherungsauftrag& auftrag, const Sicherungssteuerung& s = {});

// The message of a result: 1031 for a damaged file, 39704 with the file for one another program
// held, the ZIP routine's message for a failed packing, none else.
void Sicherung_melden(const Sicherungsergebnis& e);

// Both steps at once, with their messages. Returns the archive that holds the file (new, or the
// newest when the file is unchanged), "" when none.
QString Autobackup(const QString& ordner, const QString& datei);

// Step 2 on a thread of its own. Signals arrive on the thread that made the object.
class Hintergrundsicherung : public QObject {
    Q_OBJECT
public:
    // pruefung, when given, receives the check of the copy: the opening's check of the file.
    explicit Hintergrundsicherung(Sicherungsauftrag auftrag, QObject* parent = nullptr,
                                  std::shared_ptr<Datenbankmodul::Spaetpruefung> pruefung = nullptr);
    // The source file being backed up.
    QString quelle() const { return m_quelle; }
    std::shared_ptr<Datenbankmodul::Spaetpruefung> pruefung() const { return m_pruefung; }
    // Cancels and waits (see abbrechen).
    ~Hintergrundsicherung() override;
    // Ends the work and waits for its thread: the archives stay as they were and the run leaves no
    // file behind. Nothing is reported then.
    void abbrechen();
    bool laeuft() const { return !m_fertig.load(); }
    // Waits until the state to be archived is held (or the run has ended): from then on the file may
    // be written while the copy goes on. While the copy waits for another program's lock, the busy
    // pointer shows and anzeigen, when given, is called on this thread with the time waited and the
    // most it waits (ms).
    void standAbwarten(const std::function<void(int gewartet, int hoechstens)>& anzeigen = {});
    Sicherungsergebnis ergebnis() const { return m_ergebnis; }

signals:
    void fortschritt(int prozent);
    // After the result has been reported (Sicherung_melden), which waits while a modal window is
    // open.
    void fertig(const QString& archiv);

private:
    void ergebnisMelden();
    void standFestgehalten();
    Sicherungsauftrag m_auftrag;
    QString m_quelle;
    std::shared_ptr<Datenbankmodul::Spaetpruefung> m_pruefung;
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_festgehalten = false;
    std::atomic<int> m_gewartet{0}, m_hoechstens{0};  // the copy's wait for a lock
    Sicherungsergebnis m_ergebnis;
    std::atomic<bool> m_abbrechen{false};
    std::atomic<bool> m_fertig{false};
    std::thread m_thread;
};

}  // namespace ZIVIR1
