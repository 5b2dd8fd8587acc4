// Output files put in place only when whole: the content goes into a file beside the target,
// which replaces the target once every write, the flush and the rename have succeeded. A failed
// or interrupted write leaves a former file of that name as it was and no half file behind.
#pragma once

#include <QString>

#include <functional>
#include <thread>

class QIODevice;
class QPdfWriter;

namespace print {

// `write` fills the device and says whether it succeeded. Every write is checked, a short one
// counts as failed, and the file is flushed and synced to the disk before it takes the target's
// place. False when anything failed (no folder, no room, no right to write, `write` itself);
// `error` then names the cause in the program's language (sys::fileErrorText).
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// While an instance lives, saveFile on this thread does not wait for each file to reach the disk
// (a sync per file made a run of thousands of small pages wait on the disk thousands of times):
// each file is still written beside its target and put in place only when every write and the
// flush succeeded, and a failure is still said. When the outermost scope ends, the file systems of
// the folders written to are synced once. For runs that write many files, such as one HTML page
// per record.
class SyncWait;
class SaveBatch {
public:
    // With `later`, the outermost scope's sync runs on a thread of its own while the caller goes
    // on; `later` waits for it when it ends.
    explicit SaveBatch(SyncWait* later = nullptr);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    SyncWait* later_;
};

// Holds the sync a SaveBatch handed on and waits for it to finish when it ends.
class SyncWait {
public:
    SyncWait() = default;
    ~SyncWait();
    SyncWait(const SyncWait&) = delete;
    SyncWait& operator=(const SyncWait&) = delete;
    void wait();

private:
    friend class SaveBatch;
    std::thread sync_;
};

// A PDF through saveFile: `paint` sets the writer up, draws the pages (its painter ended) and
// says whether that succeeded.
bool savePdf(const QString& path, const std::function<bool(QPdfWriter&)>& paint, QString* error = nullptr);

}  // namespace print
