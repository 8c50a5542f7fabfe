// tandrel-bench duplicates DIR [--min-size N] [--groups FILE]: one scan of DIR
// with the real scanner, every batch handed to the real duplicate searcher as
// the scan driver does, then the search; one JSON line with the groups found,
// the bytes read for digests, the wall time (and the search's CPU time) and
// the peak resident memory.
// With --groups, every group of two or more files is written to FILE: its
// paths one per line, sorted, groups separated by a blank line.
// With --reads-move-access-times, every file is read as one the kernel
// refuses O_NOATIME for (a file of another owner): the line adds the files
// whose access time the reads moved, kept with their earlier time, and the
// heap in use at the end. Give the files an old access time first (a
// relatime mount moves only those).

#include "BenchCommon.h"

#include "categories/duplicates/DuplicatesSearcherImpl.h"
#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScannerImpl.h"
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "foundation/SerialQueue.h"
#include "platform/api/AccessTimesBeforeReads.h"
#include "platform/linux/PosixFileContentReader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace {

using namespace tdl;

// The platform's reader, counting the bytes it reads.
class CountingReader final : public platform::FileContentReader {
public:
    explicit CountingReader(std::shared_ptr<const platform::FileContentReader> real) : m_real(std::move(real)) {}

    // The counter travels by reference from the reader to each folder and on to each opened file,
    // so the reader must outlive everything opened through it. A failure to open is passed on as
    // it came.
    foundation::Result<std::unique_ptr<platform::ContentFolder>, platform::FileContentError> openFolder(
        const std::string& path) const override
    {
        auto real = m_real->openFolder(path);
        if (!real)
            return foundation::Failure{real.error()};
        return std::unique_ptr<platform::ContentFolder>(std::make_unique<Folder>(std::move(real).value(), m_bytesRead));
    }
    std::int64_t bytesRead() const { return m_bytesRead.load(); }

private:
    class Counting final : public platform::OpenedFileContent {
    public:
        Counting(std::unique_ptr<platform::OpenedFileContent> real, std::atomic<std::int64_t>& counter)
            : m_real(std::move(real)), m_counter(counter)
        {}
        const platform::RegularFileStatus& status() const override { return m_real->status(); }
        foundation::Result<std::size_t, platform::FileContentError> readAt(std::int64_t offset,
                                                                           std::span<std::byte> buffer) override
        {
            // Counts what was really read, not the size of the buffer: 100 bytes returned into a
            // 4096-byte buffer add 100, and a failed read adds nothing. Relaxed order is enough,
            // because the counter is only a total and publishes no other data.
            auto read = m_real->readAt(offset, buffer);
            if (read)
                m_counter.fetch_add(static_cast<std::int64_t>(read.value()), std::memory_order_relaxed);
            return read;
        }
        void adviseSequential() override { m_real->adviseSequential(); }

    private:
        std::unique_ptr<platform::OpenedFileContent> m_real;
        std::atomic<std::int64_t>& m_counter;
    };

    class Folder final : public platform::ContentFolder {
    public:
        Folder(std::unique_ptr<platform::ContentFolder> real, std::atomic<std::int64_t>& counter)
            : m_real(std::move(real)), m_counter(counter)
        {}
        // Reading a status touches no content, so it leaves the counter alone.
        foundation::Result<platform::RegularFileStatus, platform::FileContentError> statRegularFile(
            std::string_view relative) const override
        {
            return m_real->statRegularFile(relative);
        }
        foundation::Result<std::unique_ptr<platform::OpenedFileContent>, platform::FileContentError> openRegularFile(
            std::string_view relative) const override
        {
            // Each file is wrapped as it is opened; without the wrapper its reads would be missing
            // from bytes_hashed.
            auto opened = m_real->openRegularFile(relative);
            if (!opened)
                return opened;
            return std::unique_ptr<platform::OpenedFileContent>(
                std::make_unique<Counting>(std::move(opened).value(), m_counter));
        }

    private:
        std::unique_ptr<platform::ContentFolder> m_real;
        std::atomic<std::int64_t>& m_counter;
    };

    std::shared_ptr<const platform::FileContentReader> m_real;
    // Mutable because openFolder is const but has to hand out a counter that can be changed;
    // atomic because files may be read on several threads at once.
    mutable std::atomic<std::int64_t> m_bytesRead{0};
};

// User and system time of the whole process so far: on a loaded machine a
// steadier figure than the wall time.
double processCpuSeconds()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Joins whole seconds and microseconds: 2 s and 500000 µs give 2.5.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Plays the scan driver: batches go to the searcher on the scan's threads.
class Driver final : public filetree::FileScannerListener, public model::DuplicatesSearcherListener {
public:
    Driver(std::shared_ptr<model::DuplicatesSearcher> searcher,
           std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker)
        : m_searcher(std::move(searcher)), m_checker(std::move(checker))
    {}

    void foundFiles(const std::vector<filetree::FileSystemItemPtr>& files) override
    {
        // Runs without the mutex: both pointers are set in the constructor and never reassigned,
        // so the scan's threads only read them.
        m_searcher->addItems(files, m_checker);
    }
    void completedScanItem(filetree::FileScanner&, filetree::VolumeSystemItemPtr root) override
    {
        std::lock_guard lock(m_mutex);
        // The root is stored before the flag and under the same lock, so a thread that wakes on
        // the flag also sees the root. A null root ends the wait too, and the command reports it
        // as a refused scan.
        m_root = std::move(root);
        m_scanned = true;
        m_changed.notify_all();
    }
    void searcherDidUpdateProgress(model::DuplicatesSearcher&, const model::ItemsProcessStateData& progress) override
    {
        std::lock_guard lock(m_mutex);
        // Each notice overwrites the last, so the figure printed is the latest total the searcher
        // gave.
        m_candidates = progress.totalCount;
    }
    void searcherDidCollectResult(model::DuplicatesSearcher&,
                                  std::shared_ptr<model::DuplicatesSearchResult> result) override
    {
        std::lock_guard lock(m_mutex);
        // Only stored here; the waiting thread is woken by searcherDidFinish, so the result has to
        // arrive before that call to be returned.
        m_result = std::move(result);
    }
    void searcherDidFinish(model::DuplicatesSearcher&, bool) override
    {
        std::lock_guard lock(m_mutex);
        // The flag is set however the search ended, since the bool is not looked at; otherwise
        // waitForSearch could block for good.
        m_searched = true;
        m_changed.notify_all();
    }

    filetree::VolumeSystemItemPtr waitForScan()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before sleeping, so a scan that finished before this call
        // returns at once, and a spurious wakeup goes back to waiting.
        m_changed.wait(lock, [&] { return m_scanned; });
        return m_root;
    }
    std::shared_ptr<model::DuplicatesSearchResult> waitForSearch()
    {
        std::unique_lock lock(m_mutex);
        // Returns null when the search finished without delivering a result.
        m_changed.wait(lock, [&] { return m_searched; });
        return m_result;
    }
    std::int64_t candidates()
    {
        std::lock_guard lock(m_mutex);
        return m_candidates;
    }

private:
    // These two are fixed for the driver's life; the members below the mutex are written by
    // callbacks and read by the command's thread, so they are used only with it held.
    std::shared_ptr<model::DuplicatesSearcher> m_searcher;
    std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> m_checker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_scanned = false;
    bool m_searched = false;
    std::int64_t m_candidates = 0;
    filetree::VolumeSystemItemPtr m_root;
    std::shared_ptr<model::DuplicatesSearchResult> m_result;
};

int duplicatesCommand(const std::vector<std::string>& arguments)
{
    auto paths = bench::positional(arguments);
    // positional takes the word after any "--" argument for its value. With the flag placed before
    // DIR, DIR would be swallowed, the list would be empty and the usage text would appear.
    if (paths.size() != 1) {
        std::fprintf(
            stderr, "usage: tandrel-bench duplicates DIR [--min-size N] [--groups FILE] [--reads-move-access-times]\n");
        return 2;
    }
    const std::string dir = paths[0];
    // atoll stops at the first character that is not a digit: "10k" gives 10, and a word gives 0.
    const long long minSize = std::atoll(bench::option(arguments, "min-size", "34816").c_str());
    const std::string groupsPath = bench::option(arguments, "groups", "");
    bool readsMoveAccessTimes = false;  // a flag: last, after DIR
    for (const auto& argument : arguments)
        readsMoveAccessTimes |= argument == "--reads-move-access-times";

    // Comes first because the reader, the digests, the scan root and the exclusion rules below are
    // all taken from these services.
    const auto services = bench::installBenchServices();
    // Either reader is wrapped the same way, so bytes_hashed means the same with and without the
    // flag.
    auto reader = std::make_shared<CountingReader>(
        readsMoveAccessTimes ? std::make_shared<const platform::PosixFileContentReader>(
                                   platform::PosixFileContentReader::AccessTimeRequest::neverAsked)
                             : services.fileContentReader);
    categories::DuplicatesSearcherEnvironment environment;
    // The counting reader is given to the file separator alone, so the count holds just the
    // content read through it during the search.
    environment.fileSeparator = std::make_shared<categories::FileSeparator>(reader, services.md5);
    auto searcher = categories::DuplicatesSearcherImpl::create(minSize, environment);
    auto checker = std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    // The same string is the selected path here and the folder scanned below.
    checker->setUserSelectedPaths(std::unordered_set<std::string>{dir});
    auto driver = std::make_shared<Driver>(searcher, checker);

    filetree::FolderScannerEnvironment scanEnvironment;
    scanEnvironment.mainQueue = std::make_shared<foundation::SerialQueue>("bench.main");
    scanEnvironment.countOfWorkers = 4;
    scanEnvironment.openRoot = services.openScanRoot;
    // The services are captured by reference, so they must outlive the scanner; they are declared
    // before it and therefore destroyed after it.
    auto scanner = filetree::FileScannerImpl::create(scanEnvironment, [&services] {
        return filetree::ExcludeChecker::create(
            true, filetree::ExcludeCheckerEnvironment::forUser(*services.paths, services.text));
    });

    // A steady clock, so a change of the system time during the run cannot distort the figures.
    auto start = std::chrono::steady_clock::now();
    // The driver gets batches from here on, so the searcher and checker it forwards them to have
    // to be ready by now.
    scanner->scan(dir, driver, std::vector<std::string>{dir});
    filetree::VolumeSystemItemPtr root = driver->waitForScan();
    auto scanned = std::chrono::steady_clock::now();
    if (!root) {
        std::fprintf(stderr, "scan refused\n");
        return 1;
    }
    // Taken after the scan has ended, so the scan's processor time stays out of the search figure.
    // It covers all threads of the process, so with several busy threads it can exceed the wall
    // time.
    const double cpuBefore = processCpuSeconds();
    searcher->start(driver);
    auto result = driver->waitForSearch();
    // The clock, the processor time and the memory are read before the groups are collected and
    // written, so that work counts in none of them.
    auto end = std::chrono::steady_clock::now();
    const double searchCpu = processCpuSeconds() - cpuBefore;
    bench::MemoryFigures memory = bench::readMemoryFigures();

    // Sets inside and out: the paths of a group are sorted, and the groups by their paths, so the
    // file written does not depend on the order the storage hands them over and two runs can be
    // compared.
    std::set<std::vector<std::string>> groups;
    std::int64_t filesInGroups = 0;
    std::int64_t duplicateBytes = 0;  // what removing all but one copy of each group would free
    if (const auto* storage = categories::DuplicatesSearchStorage::from(result.get())) {
        storage->forEachItems([&](const std::int64_t& size, const categories::FileItemHash&, const auto& set) {
            // A set of one file has no copy, so it counts neither as a group nor towards the
            // bytes.
            if (set.count() < 2)
                return;
            std::set<std::string> sorted;
            set.forEach([&](const filetree::FileSystemItemPtr& item) { sorted.insert(item->path()); });
            groups.insert(std::vector<std::string>(sorted.begin(), sorted.end()));
            filesInGroups += set.count();
            // Three copies of a 1000-byte file add 2000, since one copy stays.
            duplicateBytes += size * (set.count() - 1);
        });
    }
    if (!groupsPath.empty()) {
        std::FILE* out = std::fopen(groupsPath.c_str(), "w");
        if (!out) {
            std::perror(groupsPath.c_str());
            return 1;
        }
        bool first = true;
        for (const auto& group : groups) {
            // The blank line goes before every group but the first, so the file does not end with
            // one.
            if (!first)
                std::fputc('\n', out);
            first = false;
            for (const auto& path : group)
                std::fprintf(out, "%s\n", path.c_str());
        }
        std::fclose(out);
    }

    // Starts with a comma when filled, because it is printed straight after the last number and
    // before the closing brace; left empty, the line is still valid JSON.
    std::string accessTimes;
    if (readsMoveAccessTimes)
        accessTimes = ",\"access_times_kept\":" + std::to_string(platform::AccessTimesBeforeReads::size()) +
            ",\"heap_in_use_bytes\":" + std::to_string(mallinfo2().uordblks);
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    std::printf("{\"command\":\"duplicates\",\"dir\":%s,\"min_size\":%lld,\"candidates\":%lld,\"groups\":%zu,"
                "\"files_in_groups\":%lld,\"duplicate_bytes\":%lld,\"bytes_hashed\":%lld,\"scan_seconds\":%.4f,"
                "\"search_seconds\":%.4f,\"search_cpu_seconds\":%.4f,\"seconds\":%.4f,\"peak_rss_bytes\":%lld%s}\n",
                bench::jsonString(dir).c_str(), minSize, static_cast<long long>(driver->candidates()), groups.size(),
                static_cast<long long>(filesInGroups), static_cast<long long>(duplicateBytes),
                static_cast<long long>(reader->bytesRead()), seconds(start, scanned), seconds(scanned, end), searchCpu,
                seconds(start, end), static_cast<long long>(memory.peakResidentBytes), accessTimes.c_str());
    return 0;
}

// Its constructor adds the command to the registry before main runs; nothing else refers to this
// object.
bench::RegisterCommand registration("duplicates", duplicatesCommand,
                                    "DIR [--min-size N] [--groups FILE] [--reads-move-access-times]");

}  // namespace
