// Build-time generator of the shipped databases. Each source file registers its own command:
//   const mkdb::Befehl b{"name", "<args>", [](const QStringList& args) { ... return 0; }};
// A command returns 0 on success, 1 on failure, -1 on wrong arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace mkdb {

struct Befehl {
    Befehl(const char* name, const char* args, std::function<int(const QStringList&)> run);
};

int fail(const QString& msg);

// Unescapes \n, \t and \\ of the text sources.
QString unescape(const QString& s);

// Reads a UTF-8 TSV source: comment lines (#) and empty lines skipped, the first line is the
// header. Returns false (after reporting) on a malformed line.
struct Tabelle {
    QStringList kopf;
    std::vector<QStringList> zeilen;  // unescaped fields
};
bool tsvLesen(const QString& pfad, Tabelle& out);

}  // namespace mkdb

namespace db {
class Database;
}

namespace mkdb {

// Closes a generated database in rollback-journal mode, so that a shipped file opened read-only
// leaves no -wal/-shm files beside it.
void abschliessen(db::Database& d);

}  // namespace mkdb
