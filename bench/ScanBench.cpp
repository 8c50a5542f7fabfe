// tandrel-bench scan DIR [--workers N]: one scan of DIR with the real scanner
// (FileScannerImpl over FolderScanner, the default exclusions), then one JSON
// line: counts and sizes from the finished tree, the scan's wall time, and the
// resident memory the scan added per node.

#include "BenchCommon.h"

#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScannerImpl.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/SerialQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

using namespace tdl::filetree;

// Turns the scanner's callbacks into a call that blocks. The callbacks write under m_mutex, and
// wait() sleeps until completedScanItem has set m_done.
class WaitingListener final : public FileScannerListener {
public:
    void foundFiles(const std::vector<FileSystemItemPtr>& files) override
    {
        std::lock_guard lock(m_mutex);
        m_batchedFiles += files.size();
        ++m_batches;
    }
    // The root may be null, which scanCommand reports as a refused scan. That is why a separate
    // flag, not the pointer, ends the wait; testing m_root instead would hang on such a scan.
    void completedScanItem(FileScanner&, VolumeSystemItemPtr root) override
    {
        std::lock_guard lock(m_mutex);
        m_root = std::move(root);
        m_done = true;
        m_changed.notify_all();
    }
    VolumeSystemItemPtr wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before sleeping, so a scan that finished before wait() was
        // called returns at once. It also covers spurious wakeups.
        m_changed.wait(lock, [&] { return m_done; });
        return m_root;
    }
    // The two getters take no lock, so call them only after wait() has returned and no more
    // batches are due. Passing through the mutex there makes the earlier tallies visible.
    std::uint64_t batchedFiles() const { return m_batchedFiles; }
    std::uint64_t batches() const { return m_batches; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    VolumeSystemItemPtr m_root;
    std::uint64_t m_batchedFiles = 0;
    std::uint64_t m_batches = 0;
};

// `excluded` overlaps the other two figures, so it must not be added to them for a total.
struct Counts {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t excluded = 0;
};

// Walks the tree with its own stack, so a deep folder chain can't exhaust the call stack. The root
// itself isn't counted: a root holding files a and b and a folder with file c gives 3 files and 1
// folder. The stacked pointers are borrowed, so the tree must stay alive and unchanged meanwhile.
Counts countTree(const FolderSystemItem& root)
{
    Counts counts;
    std::vector<const FolderSystemItem*> stack{&root};
    while (!stack.empty()) {
        const FolderSystemItem* folder = stack.back();
        stack.pop_back();
        for (const FileSystemItemPtr& child : folder->childrenArray()) {
            if (child->hasExcludeContent() && !child->isDir())
                ++counts.excluded;
            if (const FolderSystemItem* sub = child->asFolder()) {
                ++counts.folders;
                stack.push_back(sub);
            } else {
                ++counts.files;
            }
        }
    }
    return counts;
}

int scanCommand(const std::vector<std::string>& arguments)
{
    auto paths = tdl::bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench scan DIR [--workers N]\n");
        return 2;
    }
    // atoi gives 0 for text without a number, so "abc", "0" and "-3" all end up as one worker.
    int workers = std::atoi(tdl::bench::option(arguments, "workers", "4").c_str());
    if (workers < 1)
        workers = 1;

    const auto services = tdl::bench::installBenchServices();
    FolderScannerEnvironment environment;
    environment.mainQueue = std::make_shared<tdl::foundation::SerialQueue>("bench.main");
    environment.countOfWorkers = workers;
    environment.openRoot = services.openScanRoot;
    // The lambda borrows `services`, which is declared before the scanner and so is destroyed
    // after this pointer to it.
    auto scanner = FileScannerImpl::create(environment, [&services] {
        return ExcludeChecker::create(true, ExcludeCheckerEnvironment::forUser(*services.paths, services.text));
    });
    auto listener = std::make_shared<WaitingListener>();

    // Read after the scanner and listener exist, so their setup isn't charged to the scan, and
    // before the clock starts, so the reading isn't timed.
    tdl::bench::MemoryFigures before = tdl::bench::readMemoryFigures();
    auto start = std::chrono::steady_clock::now();
    scanner->scan(paths[0], listener, std::vector<std::string>{paths[0]});
    VolumeSystemItemPtr root = listener->wait();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tdl::bench::MemoryFigures after = tdl::bench::readMemoryFigures();
    if (!root) {
        std::fprintf(stderr, "scan refused\n");
        return 1;
    }

    Counts counts = countTree(*root);
    // The 1 is the root, which countTree leaves out.
    std::uint64_t nodes = counts.files + counts.folders + 1;
    // Peak minus the resident size before the scan, so memory released before the second reading
    // still counts. Growth of 200,000,000 bytes over 1,000,000 nodes prints as 200.0 bytes per
    // node.
    std::int64_t grown = after.peakResidentBytes - before.residentBytes;
    std::printf("{\"command\":\"scan\",\"dir\":%s,\"workers\":%d,\"files\":%llu,\"folders\":%llu,"
                "\"excluded_files\":%llu,\"batched_files\":%llu,\"batches\":%llu,\"root_marked\":%s,"
                "\"logical_bytes\":%lld,\"allocated_bytes\":%lld,\"seconds\":%.4f,\"peak_rss_bytes\":%lld,"
                "\"rss_grown_bytes\":%lld,\"bytes_per_node\":%.1f}\n",
                tdl::bench::jsonString(paths[0]).c_str(), workers, static_cast<unsigned long long>(counts.files),
                static_cast<unsigned long long>(counts.folders), static_cast<unsigned long long>(counts.excluded),
                static_cast<unsigned long long>(listener->batchedFiles()),
                static_cast<unsigned long long>(listener->batches()), root->hasExcludeContent() ? "true" : "false",
                static_cast<long long>(root->logicalSize()), static_cast<long long>(root->gettotalsize()), seconds,
                static_cast<long long>(after.peakResidentBytes), static_cast<long long>(grown),
                nodes ? static_cast<double>(grown) / static_cast<double>(nodes) : 0.0);
    return 0;
}

// Constructed during static initialization, so the command is in the registry before main looks up
// its name.
tdl::bench::RegisterCommand registration("scan", scanCommand, "DIR [--workers N]");

}  // namespace
