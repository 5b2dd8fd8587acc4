// One run of the database repair without a window: the chosen family database P is kept beside
// itself as P + "_old" (a second name of P's file where P is in the write-ahead log and the file
// system allows it, else a copy); what can be read of it goes into P + "_tmp" (a sound file
// compacted in one pass while its full check runs beside it, a damaged one row by row where its
// tables are not sound), which becomes P + "_new"; that file takes P's place only when it is
// checked sound, by a rename under P's lock (nothing is left beside P, and a kill leaves P's
// former file or the result whole). P is never renamed and keeps its case; after any failure P is
// as it was, no work file is left, and the message says what failed. The message of a repair names
// the rows kept and lost per table and each renumbered duplicate. A database that another program
// holds open is refused (text 3506). Messages go through benutzer.h under text 3501.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>

namespace Dbrepair {

enum class Ausgang {
    Nichts,       // cancelled, no ".KD", no such file: no message
    Nein,         // an existing P + "_old" kept (answer No)
    Offen,        // held open by another program, or "_old" cannot be removed (text 3506)
    Kopie,        // a copy failed
    Reparatur,    // the repair failed
    Kompression,  // the compaction failed
    Ersetzen,     // the compacted file could not take P's place
    Erfolg,
};

// The files of a run for the chosen path.
QString altdatei(const QString& p);      // P + "_old"
QString arbeitsdatei(const QString& p);  // P + "_tmp"
QString neudatei(const QString& p);      // P + "_new", the compacted file before it takes P's place

// Removes what a run on P that was killed left behind: the work copies with their logs and a
// half-written "_old" (never P itself, nor a whole "_old").
void resteEntfernen(const QString& p);
// The settings file in which a run notes the file it works on until it ends; empty for none.
void setVermerkdatei(const QString& ini);
// At the tool's start: the remains of a run that the settings file names as not ended.
void liegengebliebeneEntfernen();

// The message of a repair: what was kept and lost per table, each renumbered duplicate.
QString bericht(const db::RepairResult& r);
// What a table of the family database holds, as the result names it (a language text); another
// table by its own name.
QString tabellentext(const QString& tabelle);

// A failure hook for tests: called before each step ("kopie", "reparatur", "kompression",
// "ersetzen"), before each part of the repair (db::repair's "pruefung", "rettung",
// "nachpruefung") and now and then while a copy runs ("kopie laeuft"); a db::Error it throws
// counts as that step's failure.
void setSchritthaken(std::function<void(const QString& schritt)> haken);

// One run; `ergebnis`, when given, receives what the repair kept.
Ausgang reparieren(const QString& pfad, db::RepairResult* ergebnis = nullptr);

}  // namespace Dbrepair
