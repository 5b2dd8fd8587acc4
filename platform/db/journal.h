// The journal of a write that was broken off (its program killed in a write in the rollback
// journal): found and rolled back through the engine.
#pragma once

#include <QString>

namespace db {

// Error number: beside the file lies the journal of a write broken off, which a read-only
// connection cannot roll back (the text: the journal's path).
constexpr int ErrRollback = 3046;

// When such a journal lies beside the database, rolls it back through the engine, as a connection
// that may write does at its first read: the file holds its last committed state again and
// read-only connections can read it. True when it did; throws ErrRollback when it cannot (the file
// or its folder cannot be written). A file another connection holds is waited for only as the
// thread's innermost LockWait scope waits, without one not at all; still held, its journal is that
// connection's write (false).
bool rollBackJournal(const QString& path);

}  // namespace db
