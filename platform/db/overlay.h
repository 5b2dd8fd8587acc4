// A database file read through the engine's own file layer with the writes of one connection kept
// in memory beside it: the file is never written, and only what was written is held in memory.
#pragma once

#include <QString>

#include <memory>

namespace db::detail {

class Overlay {
public:
    // The file at `path` as it lies on the disk; a file in the write-ahead log reads as one in the
    // rollback journal (its log must hold nothing). Throws when it cannot be read.
    explicit Overlay(const QString& path);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // The name a connection opens it under, through the file layer `vfs()`, while this lives. The
    // connection keeps its journal in memory (journal_mode=MEMORY) and no log.
    QString name() const;
    static const char* vfs();

    struct State;  // what the file layer reads and writes

private:
    std::unique_ptr<State> s_;
};

}  // namespace db::detail
