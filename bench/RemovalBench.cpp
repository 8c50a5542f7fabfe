// tandrel-bench removal DIR [--files N] [--trash]: makes DIR (it must not
// exist) with N empty files in one folder (default 100,000), scans it through
// the application model as the downloads folder, selects every file of the
// Downloads category and removes them through its remove list, permanently
// or, with --trash, into a Trash made inside DIR. Prints the seconds making
// the remove list took, then from the start of the run until the last file
// was gone from disk and until the remove list reported the end, and the
// ratio of those two. Only what it made is ever touched: the Trash is DIR/.trash
// and DIR is left empty.

#include "BenchCommon.h"

#include "assembly/AppModelFactory.h"
#include "foundation/SerialQueue.h"
#include "model/requests/AppModelRequests.h"
#include "platform/linux/LinuxRemovalFileSystem.h"
#include "removal/list/StandardRemoveList.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace tdl;
using Clock = std::chrono::steady_clock;

// The real removal, noting when the last removal returned.
class TimedRemovalFileSystem final : public platform::RemovalFileSystem {
public:
    explicit TimedRemovalFileSystem(std::shared_ptr<platform::RemovalFileSystem> real) : m_real(std::move(real)) {}

    bool entryExists(const std::string& path) const override { return m_real->entryExists(path); }
    std::optional<platform::RemovalEntryFacts> entryFacts(const std::string& path) const override
    {
        return m_real->entryFacts(path);
    }
    std::optional<platform::RemovalVolumeFacts> volumeFacts(const std::string& path) const override
    {
        return m_real->volumeFacts(path);
    }
    platform::TrashLookup trashFor(const std::string& path, bool create) const override
    {
        return m_real->trashFor(path, create);
    }
    std::optional<platform::EntryIdentity> identify(const platform::ScannedEntry& entry) const override
    {
        return m_real->identify(entry);
    }
    platform::RemovalResult moveToTrash(const platform::ScannedEntry& entry) override
    {
        return noted(m_real->moveToTrash(entry));
    }
    platform::RemovalResult removePermanently(const platform::ScannedEntry& entry) override
    {
        return noted(m_real->removePermanently(entry));
    }

    Clock::time_point lastRemoval() const { return Clock::time_point(Clock::duration(m_last.load())); }

private:
    platform::RemovalResult noted(platform::RemovalResult result)
    {
        const auto now = Clock::now().time_since_epoch().count();
        auto last = m_last.load();
        while (last < now && !m_last.compare_exchange_weak(last, now)) {}
        return result;
    }

    std::shared_ptr<platform::RemovalFileSystem> m_real;
    std::atomic<Clock::rep> m_last{0};
};

class ScanDone final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const model::ScanProgressState& state) override
    {
        const auto kind = state.kind();
        if (kind == model::ScanProgressState::Case::finished || kind == model::ScanProgressState::Case::canceled)
            if (!m_done.exchange(true))
                m_finished.set_value(kind == model::ScanProgressState::Case::finished);
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>&) override {}
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(true);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override { completion(); }
    bool wait() { return m_finished.get_future().get(); }

private:
    std::atomic<bool> m_done{false};
    std::promise<bool> m_finished;
};

struct Request final : model::CustomAppModelRequest {
    explicit Request(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
};

// Runs `block` on the model queue and waits for its answer.
template <typename T> T onModelQueue(model::AppModelImpl& appModel, std::function<T(model::AppModelImpl&)> block)
{
    std::promise<T> answer;
    appModel.perform(std::make_shared<Request>([&](model::AppModelImpl& m) { answer.set_value(block(m)); }));
    return answer.get_future().get();
}

bool makeTree(const std::string& dir, int files)
{
    if (::mkdir(dir.c_str(), 0755) != 0) {
        std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), std::strerror(errno));
        return false;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%07d.dat", i);
        const int file = ::openat(fd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0) {
            std::fprintf(stderr, "cannot make %s/%s: %s\n", dir.c_str(), name, std::strerror(errno));
            ::close(fd);
            return false;
        }
        ::close(file);
    }
    ::close(fd);
    return true;
}

int removalCommand(const std::vector<std::string>& arguments)
{
    auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench removal DIR [--files N] [--trash]\n");
        return 2;
    }
    const std::string dir = paths[0];
    const int files = std::max(1, std::atoi(bench::option(arguments, "files", "100000").c_str()));
    bool toTrash = false;
    for (const auto& argument : arguments)
        toTrash |= argument == "--trash";
    if (!makeTree(dir, files))
        return 1;

    auto services = bench::installBenchServices();
    // The Trash lies inside DIR: what goes there stays in the throw-away tree.
    auto timed =
        std::make_shared<TimedRemovalFileSystem>(std::make_shared<platform::LinuxRemovalFileSystem>(dir + "/.trash"));
    services.removalFileSystem = timed;
    auto mainQueue = std::make_shared<foundation::SerialQueue>("bench.main");
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto appModel = factory.makeAppModel(factory.makeAccessController());
    auto settings = appModel->settings();
    for (const auto& path : settings->scanDirectoriesPaths())
        settings->removeScanPath(path);
    settings->addScanPath(dir);
    for (const auto& path : settings->downloadDirectoriesPaths())
        settings->removeDownloadPath(path);
    settings->addDownloadPath(dir, true);
    auto scan = std::make_shared<ScanDone>();
    appModel->perform(std::make_shared<model::RescanRequest>(scan));
    if (!scan->wait()) {
        std::fprintf(stderr, "scan refused\n");
        return 1;
    }

    const auto element = model::DisplayElement::downloads;
    // Twice: the first request lets the scan's last hand-overs land.
    onModelQueue<int>(*appModel, [](model::AppModelImpl&) { return 0; });
    std::shared_ptr<removal::StandardRemoveList> list;
    Clock::time_point start;
    double listSeconds = 0;
    const auto listed = onModelQueue<std::size_t>(*appModel, [&](model::AppModelImpl& m) -> std::size_t {
        const auto& category = m.subModel(element);
        category->selectionBag()->selectAll();
        const auto listing = Clock::now();
        list = std::dynamic_pointer_cast<removal::StandardRemoveList>(category->makeRemoveList());
        if (!list)
            return 0;
        start = Clock::now();
        listSeconds = std::chrono::duration<double>(start - listing).count();
        list->startRemove(toTrash ? removal::RemoveMode::toTrash : removal::RemoveMode::permanently, {});
        return list->kernelItems().size();
    });
    if (!list || listed == 0) {
        std::fprintf(stderr, "the Downloads category listed nothing\n");
        return 1;
    }
    // The bench waits on the model queue's answers; no test ever polls like this.
    while (onModelQueue<bool>(*appModel, [&](model::AppModelImpl&) { return list->isRunning(); }))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto reported = Clock::now();
    const auto removedCount =
        onModelQueue<int>(*appModel, [&](model::AppModelImpl&) { return list->data().successfullyRemovedItemsCount; });

    const double onDisk = std::chrono::duration<double>(timed->lastRemoval() - start).count();
    const double sheet = std::chrono::duration<double>(reported - start).count();
    std::printf("{\"command\":\"removal\",\"dir\":%s,\"mode\":\"%s\",\"rows\":%zu,\"removed\":%d,"
                "\"list_seconds\":%.3f,\"on_disk_seconds\":%.3f,\"reported_seconds\":%.3f,\"ratio\":%.2f}\n",
                bench::jsonString(dir).c_str(), toTrash ? "trash" : "permanently", listed, removedCount, listSeconds,
                onDisk, sheet, onDisk > 0 ? sheet / onDisk : 0.0);
    return 0;
}

const bench::RegisterCommand registration("removal", &removalCommand, "DIR [--files N] [--trash]");

}  // namespace
