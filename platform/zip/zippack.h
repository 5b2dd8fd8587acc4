// Packing one file into an archive under a chosen entry name, with progress and cancellation, and
// reading what an archive of one file holds: for work that runs beside the program.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zipkit {

struct PackControl {
    // 0.0 .. 1.0 while the entry is written; called on the packing thread.
    std::function<void(double)> progress;
    // Asked now and then on the packing thread; true ends the packing.
    std::function<bool()> cancelled;
};

constexpr int kCancelled = -3;

// Packs source as the one deflated entry entryName (level 1..9, 0 = the library's default) into
// the archive. The archive is written as `work` (with the library's own temporary names beside
// it) and renamed over the archive path only when complete. Returns 1; 0 when the source does not
// exist; -2 on an error; kCancelled when cancelled. Except for 1 the archive path is as it was and
// neither `work` nor a temporary file of it is left.
int packAs(const QString& source, const QString& entryName, const QString& archive, const QString& work, int level,
           const PackControl& control = {});

// The file an archive of one entry holds.
struct EntryInfo {
    QString name;
    qint64 size = 0;
    quint32 crc = 0;
};
// nullopt when the archive cannot be read or does not hold exactly one file.
std::optional<EntryInfo> soleEntry(const QString& archive);

// The CRC-32 of a file as ZIP entries carry it; nullopt when it cannot be read or when cancelled.
std::optional<quint32> fileCrc(const QString& path, const std::function<bool()>& cancelled = {});

}  // namespace zipkit
