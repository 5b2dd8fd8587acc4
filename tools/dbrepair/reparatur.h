// One run of the database repair without a window: the chosen family database P is kept beside
// itself as P + "_old", a copy P + "_tmp" is repaired and compacted, and the compacted file takes
// P's place only when it is whole. P is never renamed and keeps its case; after any failure P is
// as it was and the message says what failed. Copies and the replacement go through the engine;
// a database that another program holds open is refused (text 3506). Messages go through
// benutzer.h under text 3501.
#pragma once

#include <QString>

#include <functional>

namespace Dbrepair {

enum class Ausgang {
    Nichts,           // cancelled, no ".KD", no such file: no message
    Nein,             // an existing P + "_old" kept (answer No)
    Offen,            // held open by another program, or "_old" cannot be removed (text 3506)
    Kopie,            // a copy failed
    Reparatur,        // the repair failed
    Kompression,      // the compaction failed
    Ersetzen,         // the compacted file could not take P's place
    Erfolg,
};

// The files of a run for the chosen path.
QString altdatei(const QString& p);   // P + "_old"
QString arbeitsdatei(const QString& p);   // P + "_tmp"
QString neudatei(const QString& p);   // P + "_new", the compacted file before it takes P's place

// A failure hook for tests: called before each step ("kopie", "reparatur", "kompression",
// "ersetzen"); a db::Error it throws counts as that step's failure.
void setSchritthaken(std::function<void(const QString& schritt)> haken);

Ausgang reparieren(const QString& pfad);

}  // namespace Dbrepair
