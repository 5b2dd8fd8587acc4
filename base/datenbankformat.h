// What the opening of a family database checks of the file before it writes: a layout newer than
// this program's, and a journal of a write that was broken off (base/datenbankmodul.cpp).
#pragma once

#include "db/db.h"

#include <QString>

namespace Datenbankmodul {

// The error number of a family database whose Version row names a later version of the program
// than this one (a layout this program does not know): its text is the file's path with that
// version in brackets. Such a file is neither opened nor upgraded, and left as it is.
constexpr int ErrNeueresFormat = 3041;

// Throws ErrNeueresFormat when the first Version row of d names a later version than this
// program's (parts compared as numbers; a text that is no version counts as older). pfad names the
// file in the text.
void Format_pruefen(db::Database& d, const QString& pfad);
// The same for a file, read on a read-only connection of its own.
void Format_pruefen(const QString& pfad);

// When the journal of a write that was broken off lies beside the file (a program ended in it),
// the engine rolls it back and the user is told (text 32701 and the path). Throws db::ErrRollback
// when it cannot be rolled back (the file or folder cannot be written).
void Journal_zuruecknehmen(const QString& pfad);

}  // namespace Datenbankmodul
