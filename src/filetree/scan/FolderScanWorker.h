#pragma once

#include "filetree/scan/FolderScanTask.h"
#include "filetree/scan/FolderScanWorkerFilesCollector.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "filetree/tree/FileAgeBuckets.h"
#include "platform/api/BulkDirectoryReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::filetree {

// What becomes of one directory entry.
enum class EntryJudgement : std::uint8_t {
    skip = 0,
    folder = 1,
    file = 2,
};

// The core of one scan worker: reads one folder per task in bulk, builds one
// child node per kept entry, and hands every subfolder to read to the pool as
// a subtask (the worker's own deque: it goes on with the newest itself, depth
// first, while idle workers steal the oldest). Runs only on its worker's
// queue; the reader (with its buffer) belongs to this core alone.
class FolderScanWorker final : public ObjectWorkerCore, private platform::DirectoryEntryVisitor {
public:
    // `reader` is null when the scan root could not be opened: every task is
    // then marked unreadable. `relativePathStart` is where a task's path
    // continues below the scan root ("/root/a/b" -> "a/b").
    FolderScanWorker(std::shared_ptr<FolderScanWorkerFilesCollector> filesCollector,
                     std::unique_ptr<platform::BulkDirectoryReader> reader,
                     std::shared_ptr<const FileAgeBuckets> timeCodes, std::size_t relativePathStart);

    void processTask(const ObjectTaskPtr& task, const SubtaskCreator& subtaskCreator,
                     const Completion& completion) override;

    // The verdict on one entry from its name and attributes alone: symbolic
    // links, mount points, alias files, entries that are neither regular files
    // nor folders (FIFOs, sockets, devices) and the files that never count
    // (SizeCalculationSkipManager) give no node.
    static EntryJudgement judgeEntry(std::string_view name, const platform::DirectoryEntryAttributes& attributes);

    const std::shared_ptr<FolderScanWorkerFilesCollector>& filesCollector() const { return m_filesCollector; }

private:
    void scan(FolderScanTask& task);
    // DirectoryEntryVisitor, for the folder being read.
    bool wantsEntry(std::string_view name, platform::DirectoryEntryKind kind) override;
    void onEntry(std::string_view name, const platform::DirectoryEntryAttributes& attributes) override;
    void onEntriesBufferDone() override;
    void processDirEntry(std::string_view name, const platform::DirectoryEntryAttributes& attributes,
                         FolderScanTask& task);

    std::shared_ptr<FolderScanWorkerFilesCollector> m_filesCollector;
    std::unique_ptr<platform::BulkDirectoryReader> m_reader;
    std::shared_ptr<const FileAgeBuckets> m_timeCodes;
    std::size_t m_relativePathStart = 0;
    // The pool's, while processTask runs.
    const SubtaskCreator* m_taskCreator = nullptr;
    // The folder being read (while readFolder runs).
    FolderScanTask* m_currentTask = nullptr;
};

}  // namespace tdl::filetree
