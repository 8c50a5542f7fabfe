// tandrel-bench page DIR [--search TEXT] [--width W] [--height H]: the page of
// a category of single files over a real scan of DIR, offscreen. DIR is both
// the folder to scan and the downloads folder, so the Downloads page lists
// every file in it. Prints, each from the request to the page showing the
// answer: opening the page, sorting by name, filtering by the search text,
// clearing it, and selecting every file; and the longest stretch the main
// thread was busy at once in each (what a user would see as a stall).
//
//   tandrel-bench page DIR [--search TEXT] [--width W] [--height H]

#include "BenchApplication.h"
#include "BenchCommon.h"

#include "app/AppFactory.h"
#include "app/QtClock.h"
#include "assembly/AppModelFactory.h"
#include "displaylists/items/FileItemDisplayImpl.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"
#include "model/requests/AppModelRequests.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/views/colors/ApplicationLook.h"
#include "ui/views/preview/FilePreviewReader.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using namespace tdl;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class ScanWaiter final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const model::ScanProgressState& state) override
    {
        if (state.kind() != model::ScanProgressState::Case::finished &&
            state.kind() != model::ScanProgressState::Case::canceled)
            return;
        std::lock_guard lock(m_mutex);
        m_finished = state.kind() == model::ScanProgressState::Case::finished;
        m_done = true;
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>&) override {}
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(true);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override { completion(); }
    bool done() const
    {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    bool finished() const
    {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }

private:
    mutable std::mutex m_mutex;
    bool m_done = false;
    bool m_finished = false;
};

std::size_t fileRows(displaylists::ListStructureDisplayItem& structure)
{
    std::size_t files = 0;
    displaylists::enumerateItems(structure, [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
        if (dynamic_cast<const displaylists::FileItemDisplayImpl*>(item.get()))
            ++files;
    });
    return files;
}

// Counts the changes of the list the page shows.
class ChangeCounter final : public displaylists::ListStructureDisplayItemListener {
public:
    void listStructureChanged(displaylists::ListStructureDisplayItem&) override { ++changes; }
    int changes = 0;
};

// The main thread: drains the main queue and the window's events until
// `done`, and keeps the longest single stretch of work.
struct MainThread {
    std::shared_ptr<foundation::ManualExecutor> queue;
    double longestMs = 0;

    void runUntil(const std::function<bool()>& done)
    {
        longestMs = 0;
        while (!done()) {
            const auto start = Clock::now();
            const std::size_t ran = queue->runUntilIdle();
            QCoreApplication::processEvents();
            const auto end = Clock::now();
            if (ran)
                longestMs = std::max(longestMs, millisecondsBetween(start, end));
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The window's repaint after the last answer belongs to the step.
        const auto start = Clock::now();
        queue->runUntilIdle();
        QCoreApplication::processEvents();
        longestMs = std::max(longestMs, millisecondsBetween(start, Clock::now()));
    }
};

int pageCommand(const std::vector<std::string>& arguments)
{
    const auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench page DIR [--search TEXT] [--width W] [--height H]\n");
        return 2;
    }
    const std::string search = bench::option(arguments, "--search", "f00001");
    const int width = std::stoi(bench::option(arguments, "--width", "1100"));
    const int height = std::stoi(bench::option(arguments, "--height", "700"));
    bench::BenchApplication application;
    const auto services = bench::installBenchServices();

    MainThread main{std::make_shared<foundation::ManualExecutor>()};
    assembly::AppModelFactory factory({services, main.queue, nullptr, nullptr});
    auto appModel = factory.makeAppModel(factory.makeAccessController());
    auto settings = appModel->settings();
    for (const auto& path : settings->scanDirectoriesPaths())
        settings->removeScanPath(path);
    settings->addScanPath(paths[0]);
    for (const auto& path : settings->downloadDirectoriesPaths())
        settings->removeDownloadPath(path);
    settings->addDownloadPath(paths[0], true);
    auto waiter = std::make_shared<ScanWaiter>();
    appModel->perform(std::make_shared<model::RescanRequest>(waiter));
    // The scan hands work to the main queue as it goes: keep draining it.
    main.runUntil([&] { return waiter->done(); });
    if (!waiter->finished()) {
        std::fprintf(stderr, "scan refused\n");
        return 1;
    }
    main.queue->runUntilIdle();

    const auto element = model::DisplayElement::downloads;
    auto gateway = std::make_shared<ui::AppPageModelGateway>(appModel, main.queue);
    app::AppFactoryEnvironment environment;
    environment.pageModel = gateway;
    environment.mainQueue = main.queue;
    environment.clock = std::make_shared<app::QtClock>();
    environment.previewReader = std::make_shared<ui::FilePreviewReader>(
        services.fileContentReader, std::make_shared<foundation::SerialQueue>("bench.preview"), main.queue);
    environment.mimeTypes = services.mimeTypes;
    environment.fileAttributes = services.fileAttributes;
    environment.fileInfoQueue = std::make_shared<foundation::SerialQueue>("bench.info");
    auto presenters = std::make_shared<app::AppFactory>(std::move(environment));
    auto content =
        std::dynamic_pointer_cast<ui::DefaultCategoryWithPreviewPresenterImpl>(presenters->createCategoryPage(element));
    auto& page = content->page();
    QWidget* view = page.view();
    view->resize(width, height);
    view->show();

    // Open: the list, the preview of its first file and the selection summary.
    bool configured = false;
    bool hasContent = false;
    auto start = Clock::now();
    content->configure([&](bool answer) {
        configured = true;
        hasContent = answer;
    });
    main.runUntil([&] { return configured; });
    const double openMs = millisecondsBetween(start, Clock::now());
    const double openLongestMs = main.longestMs;
    if (!hasContent) {
        std::fprintf(stderr, "the downloads page lists nothing\n");
        return 1;
    }
    const std::size_t files = fileRows(*page.displayStructure());
    auto counter = std::make_shared<ChangeCounter>();
    page.displayStructure()->listeners().add(counter);

    const auto step = [&](const std::function<void()>& request, double& longest) {
        const int before = counter->changes;
        const auto begin = Clock::now();
        request();
        main.runUntil([&] { return counter->changes > before; });
        longest = main.longestMs;
        return millisecondsBetween(begin, Clock::now());
    };
    double sortLongestMs = 0;
    const double sortMs =
        step([&] { gateway->setSortOption(model::AppCommonSortOption::nameAscending, element); }, sortLongestMs);
    double searchLongestMs = 0;
    const double searchMs = step([&] { page.searchTextDidChange(search); }, searchLongestMs);
    const std::size_t found = fileRows(*page.displayStructure());
    double clearLongestMs = 0;
    const double clearMs = step([&] { page.searchTextDidChange(""); }, clearLongestMs);

    // Select all: the request, until the selection summary says so.
    start = Clock::now();
    gateway->selectAll(element);
    main.runUntil([&] { return page.selectionState() && page.selectionState()->isAllVisibleSelected(); });
    const double selectAllMs = millisecondsBetween(start, Clock::now());
    const double selectAllLongestMs = main.longestMs;

    std::printf("{\"command\":\"page\",\"dir\":%s,\"category\":\"downloads\",\"files\":%zu,\"search\":%s,"
                "\"found\":%zu,\"openMs\":%.1f,\"sortByNameMs\":%.1f,\"searchMs\":%.1f,\"clearSearchMs\":%.1f,"
                "\"selectAllMs\":%.1f,\"longestMainThreadMs\":{\"open\":%.1f,\"sort\":%.1f,\"search\":%.1f,"
                "\"clearSearch\":%.1f,\"selectAll\":%.1f}}\n",
                bench::jsonString(paths[0]).c_str(), files, bench::jsonString(search).c_str(), found, openMs, sortMs,
                searchMs, clearMs, selectAllMs, openLongestMs, sortLongestMs, searchLongestMs, clearLongestMs,
                selectAllLongestMs);
    content.reset();
    return 0;
}

const bench::RegisterCommand registration("page", &pageCommand, "DIR [--search TEXT] [--width W] [--height H]");

}  // namespace
