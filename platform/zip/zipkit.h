// ZIP archives: packing one file into a new archive and extracting entries into a folder.
//
// Entries are stored without folders and deflated. Names are written as UTF-8 (with the UTF-8
// flag when they are not plain ASCII); names without the flag are read as code page 1252.
// Extraction never writes outside its folder: an archive holding an absolute name, a name with a
// drive letter or a ".." part, or an entry that is neither a plain file nor a folder (a link, a
// device), is refused as a whole before anything is written. A file takes the
// execute bits a Unix archive gives it (never a set-id bit).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zipkit {

// Packs the file into the archive and returns the number of files packed: 1, or 0 when the file
// does not exist (no archive is written then), or -2 on an error. The archive is written to a
// temporary file in its own folder and renamed over the archive path only when it is complete, so
// a failure leaves an earlier archive of that path as it was. Temporary files that an interrupted
// packing or extraction of another, ended process left in that folder are removed first.
int packOne(const QString& source, const QString& archive);

// Results of extract for an archive refused before anything is written.
constexpr int OverlappingEntries = -3;  // entries share bytes of the archive (one stream read as many)
constexpr int TooLarge = -4;            // the expanded size exceeds the limit or the free space

// Kept free on the disk by an extraction.
constexpr qint64 FreeSpaceMargin = 64LL * 1024 * 1024;

// Extracts the entries whose base name matches the pattern ("*" and "?" wildcards, compared
// without regard to case; empty = every entry) into the folder (created when missing; an empty
// folder text means the archive's own folder). Folders inside the archive are kept below the
// folder. With overwrite false an existing file is left alone and not counted.
// The sizes the archive states for the chosen entries may add up to maxBytes (negative: no limit
// of its own) and never to more than the free space of the folder less FreeSpaceMargin. Each entry
// is written to a temporary file, and stopped when it expands beyond its stated size; the files
// take their places only when every one is complete with the right checksum. A failed or refused
// extraction leaves the folder as it was (folders it made are removed again).
// Returns the number of files extracted, 0 when none matched, -1 when the archive does not exist,
// OverlappingEntries or TooLarge as above, -2 on any other error (no archive, a refused entry
// name or kind, a read or write failure).
int extract(const QString& archive, const QString& folder, const QString& pattern, bool overwrite, qint64 maxBytes = -1);

// The names of the archive's file entries (folder entries left out), as extract would write them
// ("\" becomes "/"); nullopt when the archive cannot be read.
std::optional<QStringList> entryNames(const QString& archive);

// Whether an entry name is safe to extract: not empty, relative, no drive letter, no ".." part
// ("\" counts as a separator as well as "/").
bool safeEntryName(const QString& name);

// Whether the base name matches the pattern ("*", "?"; without regard to case; "*.*" also
// matches names without a dot).
bool matchesPattern(const QString& baseName, const QString& pattern);

}  // namespace zipkit
