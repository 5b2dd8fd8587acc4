// The update manager without its window: folders, the signed update index, the offer, the
// dependencies, the checked download and unpacking of the chosen archives with their backups,
// the swap list and restart file, and the finishing run after the swap.
//
// On this system short paths are the full paths; "SYS" targets are refused; every target lies
// inside the program folder, also once every link on its way is followed. An entry counts only with the SHA-256 of its archive in
// field 6, and the index only with a valid detached Ed25519 signature (dateien.txt.sig) by the shipped key.
#pragma once

#include "net/download.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Update {

// The update manager's own texts (string table compiled in from data/update/texte.tsv); a number
// the table lacks gives "".
QString text(int nummer);
// Its message title, the product name.
QString titel();

struct Ordner {
    QString manager;   // the update manager's folder (internet)
    QString programm;  // the main program folder, its parent
    QString updates;   // manager/updates
    QString datei(const QString& name) const { return updates + u'/' + name; }
};
// The folders of an update manager lying in managerordner; the updates folder is found without
// regard to case (else "updates").
Ordner ordner(const QString& managerordner);

// One entry of the index (fields 1 to 9, trimmed).
struct Eintrag {
    int nummer = 0;
    QString ziel, groesse, archiv, version, pruefsumme, abhaengigkeiten, marke, beschreibung;
    bool belegt = false;
};
// Indexed by entry number; row 0 and rows no line names stay empty.
using Tabelle = std::vector<Eintrag>;

// Reads the index text: line 1 is skipped, lines without "#", with fewer than eight "#" or a
// number below 1 are skipped; each line keeps only the rows below its number.
Tabelle index_lesen(const QByteArray& text);

// Whether the detached Ed25519 signature of the data is valid for the public key (PEM).
bool signatur_gueltig(const QByteArray& daten, const QByteArray& signatur, const QByteArray& schluesselPem);
// The manager's own state, apart from update.ini (which the main program reads and the build
// describes the program in): updatestand.ini in its folder, with [Index] Stand, the serial of the
// last accepted index ("Stand: <number>" in its first line; an older one is refused), [Ausstehend]
// and [Installiert], per target below the program folder its SHA-256 and version as installed.
//
// The shipped public key: update.pub in the update manager's folder.
QByteArray schluessel(const Ordner& o);

// The target path of field 2 inside the program folder; "" when it is refused ("SYS", a path
// outside the program folder, an empty path).
QString zielpfad(const Ordner& o, const QString& feld2);

// The version text normalised for text comparison (4.1.0.12 -> 4.001.000.012).
QString versionsnummer(const QString& nummer);
// The four parts of a version as numbers; nullopt when it has not four whole numbers.
std::optional<std::array<qint64, 4>> versionsteile(const QString& v);

// The installed version of a target: what the finishing run recorded while the file still has the
// content it installed, else the version the file carries; nullopt for a file without either.
std::optional<std::array<qint64, 4>> installierte_version(const Ordner& o, const QString& ziel);

// Whether the entry is offered: it has a size and a SHA-256, its target is allowed, and the target
// is missing, or carries an older version (parts compared as numbers), or, without a version, was
// installed ([Updatedatum] of update.ini, default 01-01-2001) before the date of field 5.
bool anbieten(const Ordner& o, const Eintrag& e);

// The offer line: 60 columns description, the marker, the size with "kb" right-aligned in ten.
QString angebotszeile(const Eintrag& e);

// The chosen entry numbers completed with their dependencies among the offered ones.
std::set<int> abhaengigkeiten_ergaenzen(const Tabelle& t, const std::vector<int>& angeboten, std::set<int> gewaehlt);

// Fetches one file of the update folder into the updates folder. The stand-in of the tests
// replaces it.
class Transport {
public:
    virtual ~Transport() = default;
    virtual net::Antwort holen(const QString& name, const QString& ziel, qint64 hoechstens) = 0;
};
// Over HTTP from [Internet] UpdateURL (default text 9903); a stall of Onlinetestzeit seconds ends
// the transfer, and so does a transfer slower than the minimum rate on average once the stall time
// has passed; each file's overall limit is the stall time and its size limit at that rate.
class HttpTransport : public Transport {
public:
    explicit HttpTransport(const Ordner& o, net::Begleitung begleitung = {});
    net::Antwort holen(const QString& name, const QString& ziel, qint64 hoechstens) override;
    QString basis;
    int stillstandMs = 30000;
    int mindestrate = 2048;  // bytes per second
    net::Begleitung begleitung;
};

// What went wrong with a transfer, in the manager's words ("" for success).
QString fehlertext(const net::Antwort& a);
// The size limit of an entry's archive: its size in the index (kilobytes) and a margin.
qint64 archivgrenze(const Eintrag& e);
// The serial in the index's first line ("Stand: 2026121901"); 0 without one.
qint64 indexstand(const QByteArray& index);

// The index and its signature fetched and checked; nullopt (and no index left in the updates
// folder) when either does not arrive, the signature is not valid or the index is older than the
// last one accepted. grund tells why.
std::optional<Tabelle> index_holen(const Ordner& o, Transport& t, QString* grund = nullptr);

// The offered entry numbers in index order.
std::vector<int> angebot(const Ordner& o, const Tabelle& t);

struct Ergebnis {
    QStringList installiert;     // descriptions of the entries now waiting in the updates folder
    std::vector<int> nummern;    // their entry numbers
    QStringList fehlgeschlagen;  // descriptions of the entries that did not arrive, verify or unpack
    bool swapperFehlt = false;   // the swap program is not in the updates folder
};

// Downloads, checks and unpacks the chosen entries (in list order) into the updates folder, backs
// up the targets, and writes the swap list for the entries that made it; an entry that fails is
// tried again up to `versuche` times and writes no swap lines. An update of the swap program
// itself replaces it in the updates folder. Nothing is written to the targets.
Ergebnis installieren(const Ordner& o, const Tabelle& t, const std::vector<int>& gewaehlt, Transport& tr, int versuche = 3);

// The swap program in the updates folder ("" when missing).
QString swapper(const Ordner& o);
// Writes the restart file naming the update manager's program.
bool rueckdatei_schreiben(const Ordner& o, const QString& managerprogramm);

// The finishing run after a swap, when rueck.ini exists: it is removed; a swap that was broken off
// is finished first (from the new file still waiting or a "<target>.swap" with the new content);
// each target that now holds the content installed for it gets [Updatedatum] in update.ini and its
// version in the manager's state, and [Internet] lastupdate is written when any did; the swap
// list, the waiting files and the index go. False when there was no restart file.
bool abschluss(const Ordner& o);

// Records in update.ini that a check fetched and verified the index ([Internet] lastupdate).
void pruefung_festhalten(const Ordner& o);

// The date and time as update.ini keeps them ("dd.MM.yyyy hh:mm:ss").
QString jetzt();

}  // namespace Update
