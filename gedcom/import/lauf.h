// The import run: the staged GEDCOM rows into a new family database (a copy of the empty
// template), in two passes (first one record per level-0 record, then every record filled and
// linked), the families, the event list texts, the import-log document and the birth-year
// estimates. The database is built under a neighbouring work name in one transaction and takes
// the target name only when the run is complete; a cancelled or failed run leaves nothing
// behind under the target name.
#pragma once

#include "geburtsjahr.h"
#include "staging.h"
#include "texte.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Gedcomimport {

// One event kind of the kind list (Ereignis.mdb, table of the current language).
struct Ereignisart {
    int index = 0;
    QString art, gedtag, textVor, textNach;
    int level = 0;
};

// The kinds in the order of their Index. Throws db::Error when the database cannot be read.
std::vector<Ereignisart> ereignisartenLaden(const QString& ereignisMdb, const QString& sprache);

struct Laufoptionen {
    QString importordner;  // the importer's folder: work files, the target without zielordner
    QString zielordner;    // the folder of the target and its work files; empty: importordner
    QString vorlage;       // the empty family database KD.MDB of the program folder
    std::vector<Ereignisart> ereignisarten;
    QString gedcomDatei;      // the GEDCOM file as selected: target name and log note
    QString zielname;         // file name of the target; empty: from gedcomDatei, ".kd"
    QString kopfRtf;          // header summary for the import-log document
    bool protokoll = true;    // scope entry 0: import-log document
    bool verknuepfen = true;  // scope entry 1: every record linked to it
    bool plausgeburt = true;  // scope entry 2: birth-year estimates
    int generationenzeitraum = 30;
    int lebenserwartung = 80;
    QString ohneNamen = QStringLiteral("N.N.");       // [Ansicht] ohneNamen: the list name of a person without names
    qint64 marker = 1;                                // [Ansicht] NeueMarkieren: each person's mark, as a new person's
    int vorbereiter = -1;                             // threads building the persons' texts ahead; 0: none, -1: by the machine
    std::function<bool()> abbrechen;                  // asked after every record
    std::function<void(const QString&)> fortschritt;  // one more line of the progress box
    std::function<void(int prozent)> prozent;         // progress of the current step
    std::function<void(const char* stufe)> stufe;     // the run reaches a stage (for timing)
    std::function<bool(const QString& ziel)> ueberschreiben;  // target exists: true replaces it
    // Puts the complete work file in the target's place; none: by a rename under the target's lock
    // (db::replaceDatabaseByRename), so that a failure leaves the old target as it was and a
    // target that another program holds open is refused (text 1328).
    std::function<bool(const QString& arbeit, const QString& ziel)> ersetzen;
};

struct Laufergebnis {
    enum Status { Fertig, Abgebrochen, Verweigert, Fehler };
    Status status = Fehler;
    QString zielname;  // file name of the new database
    QString zielpfad;  // its full path
    QString fehler;    // message of a failed run
    qint64 personen = 0, familien = 0, ereignisse = 0, dokumente = 0, notizen = 0, orte = 0, adressen = 0;
    qint64 datenAlsText = 0;          // dates not held as written: their text kept beside them
    qint64 geschlechtUnbekannt = 0;   // persons without a known sex
    qint64 orteZusammengefuehrt = 0;  // place spellings taken as a place of another case
    QStringList protokoll;            // progress texts, what the run found wrong, the completion text and counts
    QStringList meldungen;            // what the run found wrong alone
};

// Each run builds in a work file of its own ("~<target>.XXXXXX.tmp") and holds the lock
// "~<target>.lock" beside the target from its start to its end; while another run holds it, a run
// is refused (text 53700) and the other one is left alone.
Laufergebnis importieren(Staging& s, const Tagtexte& tags, const Laufoptionen& o);

// Removes the work files ("~<target>.XXXXXX.tmp") and locks that runs ended before their end left
// in the importer's folder; the work file of a run going on (its lock held, or without a lock held
// open) stays, and no run's database is opened for the look. Every run and the importer's start
// call it.
void arbeitsdateienEntfernen(const QString& importordner);

// The counts of a completed run as one line of the log.
QString anzahlenText(const Laufergebnis& r);

// The log file of a run, beside the new database: its name with ".log" in place of its ending.
QString protokolldatei(const Laufergebnis& r);
// Writes the lines (UTF-8, CR LF); false when the file cannot be written.
bool protokollSchreiben(const QString& datei, const QStringList& zeilen);

// The scope from linein.ini ([Umfang] "0", "1", "2"; a missing key is on, a value is on when it
// is "True" or a number other than 0) and the generation span and life expectancy from
// programm.ini ([Ereignisse] Generationenzeitraum, default 30; Lebenserwartung, default 80;
// [Ansicht] ohneNamen, default "N.N."; [Ansicht] NeueMarkieren, default "1").
void umfangLesen(const QString& lineinIni, const QString& programmIni, Laufoptionen& o);
bool alsWahr(const QString& wert);

// The hand-back file: deletes exchange/import.tmp below the program folder and, when a database
// is given (its name in the exchange folder, or its full path), writes its path as one line into exchange/import.tm, then puts a
// complete copy in place as import.tmp (copied beside it, then renamed). False when the file could not be written.
bool rueckgabeSchreiben(const QString& programmordner, const QString& datenbankname);

}  // namespace Gedcomimport
