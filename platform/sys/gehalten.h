// The files the database engine's connections of this process hold open, with the files beside
// each that the engine opens too (its log, shared memory and journal). Closing any descriptor of
// such a file, opened beside the engine, drops every lock this process holds on it, the engine's
// included: a reader of a file the user named asks first and takes a held file as unreadable.
#pragma once

#include <QImage>
#include <QString>

namespace sys {

// Called by the engine: a connection opened the file (its full path), and closed it again.
void haltenBeginnen(const QString& pfad);
void haltenBeenden(const QString& pfad);

// Whether the path names (by its device and inode) a file the engine holds, or its log, shared
// memory or journal.
bool gehalten(const QString& pfad);

// The picture of a file the user named, as QImageReader reads it (turned as its own data say when
// `ausrichten`); the null picture for a file the engine holds.
QImage bildLesen(const QString& pfad, bool ausrichten = false);

}  // namespace sys
