// Opening a family database with its companion databases and the record sets that every window
// shares, the schema upgrade, the list-name check and the recent-database list.
#pragma once

#include "db/db.h"

#include <QString>

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Datenbankmodul {

// The quick check of a database file made beside its opening, on another thread (the start-up's
// backup checks its copy, or a thread of its own checks the file): the opening's first write waits
// for it.
class Spaetpruefung : public std::enable_shared_from_this<Spaetpruefung> {
public:
    Spaetpruefung() = default;
    // Ends a check of its own and waits for its thread.
    ~Spaetpruefung();
    Spaetpruefung(const Spaetpruefung&) = delete;
    Spaetpruefung& operator=(const Spaetpruefung&) = delete;
    // Checks the file on a thread of its own.
    void starten(const QString& pfad);
    // The result, once: the problems found (empty when sound), or none when no check could be made.
    // Afterwards, on the program's main thread, the open database is dealt with (Spaetpruefung_auswerten).
    void melden(std::optional<QStringList> probleme);
    // Waits for the result.
    std::optional<QStringList> abwarten();
    bool fertig() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_fertig = false;
    std::optional<QStringList> m_probleme;
    std::atomic<bool> m_abbrechen{false};
    std::thread m_thread;
};

// Everything that one opening of a family database holds for the rest of the run.
struct Offen {
    QString ordner;        // folder of the current family database, no trailing separator
    QString datei;         // its file name
    QString pfad() const;  // ordner + "/" + datei, "" when none

    std::shared_ptr<db::Database> kd;            // the family database
    std::shared_ptr<db::Database> ereignisDb;    // Ereignis.mdb
    std::shared_ptr<db::Database> geschichteDb;  // Geschichte.mdb
    std::shared_ptr<db::Database> namenDb;       // namen.mdb
    std::shared_ptr<db::Database> orteDb;        // Orte.mdb

    // Table-type record sets of the family database; index Counter current on the record tables.
    std::unique_ptr<db::Table> Baum, Baum_DS, Bilder, Daten, Daten_DS, Dokument, Ereignis, Ereignis_DS, Familie, Galerie,
        Galerie_DS, Namen_DS, Namen, Quellen_DS, Referenz, Ort, Stichwort, Stichwort_DS, Adressen, Adressen_DS, Version;
    std::unique_ptr<db::Dynaset> Navigation;  // SELECT * FROM Navigation
    // The check of the family database still made beside its opening (null when the opening made it).
    std::shared_ptr<Spaetpruefung> pruefung;

    // Companion databases; a record set stays empty (nullptr) when its database could not be opened.
    std::unique_ptr<db::Table> Ereignisarten;  // Ereignis.mdb: table of the current language, index Index
    std::unique_ptr<db::Table> Namenfont;      // Ereignis.mdb: Namenfont, index Counter
    std::unique_ptr<db::Dynaset> Deutsch;      // Ereignis.mdb: SELECT * FROM Deutsch
    std::unique_ptr<db::Table> Geschichte;     // Geschichte.mdb: Ereignis, index Counter
    std::unique_ptr<db::Table> NamenReferenz;  // namen.mdb: Namen, index Counter
    std::unique_ptr<db::Table> OrteReferenz;   // Orte.mdb: Ort, index Counter

    bool offen() const { return kd && kd->isOpen(); }
    // The family database when it is open, else nullptr.
    db::Database* datenbank() const { return offen() ? kd.get() : nullptr; }
    // The record set of a family-database table by name (case-insensitive), nullptr when none.
    db::Table* tabelle(const QString& name) const;
    // Closes the record sets of the family database (before its layout changes).
    void recordsetsSchliessen();
    // Closes every record set and database of this opening.
    void schliessen();
};
Offen& offen();
// The open family database of offen(); nullptr when none is open.
db::Database* kd();

// State shared with the start-up and the upgrade.
struct Zustand {
    QString installationsId;      // 38 characters in braces; read from the per-user settings when empty
    bool upgradeMeldung = false;  // the upgrade has announced its first change
    int sperrwartezeit = 30000;   // ms an opening waits in all for another program's lock on the file
};
Zustand& zustand();

// What the opening needs from the rest of the program. Every member may be left empty. Its
// messages (title: the program title) and the busy pointer go through the user-interaction
// interface (benutzer.h).
struct Dienste {
    // Writes the estimated birth year (Daten.Plausgeburt) of every person, after the upgrade has
    // set all to -1; works through the given database, inside the upgrade step's transaction (the
    // record sets are closed meanwhile). Empty: the upgrade leaves -1.
    std::function<void(db::Database&)> geburtsjahreSchaetzen;
    // Rebuilds the list names of all persons (the person window), with the record sets open.
    std::function<void()> listennamenUeberarbeiten;
    // Called before an opening touches the file (before its checks, the upgrade and the
    // installation identifier): the start-up waits here until its backup holds the state it copies.
    std::function<void()> vorDemSchreiben;
    // When set, the opening leaves the quick check of the file it opens to the check returned
    // (null: the opening checks itself); the first write to the file waits for its result.
    std::function<std::shared_ptr<Spaetpruefung>(const QString& pfad)> pruefungUebernehmen;
    // After a check made beside the opening found the open database damaged and it was closed:
    // the database open now (the sample) is to be shown.
    std::function<void()> verworfen;
    // Called about every 25 ms while the opening waits for a lock another program holds on the
    // file, with the time waited and the time it waits at most (ms); once more with -1 when the
    // wait is over. Empty: the wait is shown through Benutzer::fortschritt.
    std::function<void(int gewartet, int hoechstens)> sperreWarten;
};
Dienste& dienste();

// Throws db::ErrForeign (its text the file's path) unless the tables name those every family
// database has had from the start.
void Familientabellen_pruefen(const QStringList& tabellen, const QString& pfad);
// The same for a file, read on a read-only connection of its own: nothing is written to it, and a
// file without a database header of the engine (an empty one too) is no family database either.
// Other failures (a damaged file, a lock held too long) are thrown as the engine reports them.
void Familiendatenbank_pruefen(const QString& pfad);

// Opens folder/file as the current family database with its companions and record sets, after the
// schema upgrade. A missing file or a name that ends neither in ".KD" nor in ".MDB" opens the
// sample Beispiel.KD of the program folder (made from KD.MDB when missing).
// Before anything is written the file shows itself a family database (Familiendatenbank_pruefen)
// and passes the engine's quick check (made beside the opening when the service
// pruefungUebernehmen takes it). A lock another program holds is waited for up to
// Zustand::sperrwartezeit (service sperreWarten); when it is held longer, the user is asked whether
// to wait again (1003 with 1038, Retry and Cancel).
// Returns true when that database is open. A file that is locked (texts 1003/1004), that the
// file or its folder's rights keep from being written to (1032), that is damaged (1005 with 1030,
// which points to the repair tool), that is no family database (1036) or whose upgrade fails (1005) is
// reported and false is returned: the previous database stays open, or is opened again, or else
// the sample is opened. Throws db::Error only when no database at all could be opened.
bool Datenbank_oeffnen_intern(const QString& ordner, const QString& datei);
// The text of the wait for another program's lock (1037, with the seconds left).
QString Sperrwartetext(int gewartet, int hoechstens);
// Opens the companion databases of the program folder ahead of the next opening, which takes
// them (and reports what could not be opened).
void Begleitdatenbanken_vorbereiten();

// On the main thread when a check made beside the opening is done: when it found the open database
// damaged, it is reported as the opening reports it (1005 with 1030), closed without anything
// written, the sample is opened as at a start and the service verworfen is called. A file that
// could not be checked is checked now. True when the database was closed so.
bool Spaetpruefung_auswerten(const std::shared_ptr<Spaetpruefung>& p);
// Before another program is given the open database: waits for the check still made beside its
// opening and deals with its result as above. False when the database was found damaged.
bool Pruefung_abwarten();

// One step of the upgrade as it ran.
struct Upgradebericht {
    std::vector<int> schritte;  // steps carried out, in order
    bool listennamen = false;   // the list names are to be rebuilt after the opening
};

// The upgrade on a database without open record sets: every step that its test finds missing, each
// in one transaction. A failing step is rolled back (the database stays as the steps before it left
// it) and its error is thrown with the step number in the text. mitLebt = false leaves out the
// step that adds Daten.Lebt (the satellites' copy). Writes Version.versionname when it differs.
Upgradebericht Schema_aktualisieren(db::Database& d, bool mitLebt);

// The installation's identifier: zustand().installationsId, else the per-user settings' one (kept
// there once read); empty when neither has one.
QString Installationskennung();
// The same, made and kept in the per-user settings when there is none yet, as the main program's
// first start does: the import and the exchange, run before the program ever started under the
// account, write the identifier that start will read.
QString Installationskennung_anlegen();
// Writes it into the first Version row of d when that row's GUID_Anwender is empty: every opening
// does, and the import and the exchange on the file they write, so that its first opening has
// nothing to write (a write there waits for the check of the whole file beside the opening).
void Installationskennung_eintragen(db::Database& d);

// The upgrade of the open family database: closes the record sets, upgrades, opens them again,
// with the messages 9951 and 9952 when something changed.
void Datenbank_aktualisieren();

// When [DB_Check] Listennamen is true: writes it false and rebuilds the list names.
void Listennamen_pruefen();

// Puts the current database first in the recent list ([KD-Files] 0 to 3) and its folder into
// [Verzeichnisse] KD.
void letzte_Dateien_merken();
// Records the database as [KD-Files] "0" and moves the earlier ones down the recent slots.
void letzte_Dateien_merken(const QString& pfad);

// A new global identifier: 38 characters, braces, capital hexadecimal digits.
QString neue_GUID();

}  // namespace Datenbankmodul
