#pragma once

#include "platform/linux/LinuxBulkDirectoryRoot.h"

// One FolderScanner run with every queue a ManualExecutor, drained on the
// calling thread: the whole scan (the workers' reading, the completion, the
// totals) runs where run() is called, e.g. on a small stack.

#include "filetree/scan/FolderScanner.h"
#include "foundation/ManualExecutor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tdl::filetree::testing {

class ManualFolderScan {
public:
    // Scans `path` to the end and answers the root (null when none came).
    // `openRoot` replaces the Linux root opener when given.
    VolumeSystemItemPtr run(const std::string& path, FolderScannerEnvironment::RootOpener openRoot = {})
    {
        FolderScannerEnvironment environment;
        environment.mainQueue = m_main;
        environment.queueFactory = [this](const std::string& name) {
            auto queue = std::make_shared<foundation::ManualExecutor>();
            m_queues[name] = queue;
            return queue;
        };
        environment.openRoot = openRoot ? std::move(openRoot) : platform::LinuxBulkDirectoryRoot::opener();
        auto scanner = FolderScanner::create(path, nullptr, m_listener, environment);
        for (bool ran = true; ran;) {
            ran = false;
            for (auto& [name, queue] : m_queues)
                ran |= queue->runUntilIdle() > 0;
            ran |= m_main->runUntilIdle() > 0;
        }
        return m_listener->root;
    }
    std::size_t batchedFiles() const { return m_listener->batchedFiles; }
    int completions() const { return m_listener->completions; }

private:
    struct Listener final : FolderScannerListener {
        void onScannerFoundFiles(FolderScanner&, std::vector<FileSystemItemPtr> files) override
        {
            batchedFiles += files.size();
        }
        void onScannerCompletedScanItem(FolderScanner&, VolumeSystemItemPtr completed) override
        {
            ++completions;
            root = std::move(completed);
        }
        std::size_t batchedFiles = 0;
        int completions = 0;
        VolumeSystemItemPtr root;
    };

    std::shared_ptr<foundation::ManualExecutor> m_main = std::make_shared<foundation::ManualExecutor>();
    std::map<std::string, std::shared_ptr<foundation::ManualExecutor>> m_queues;
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
};

}  // namespace tdl::filetree::testing
