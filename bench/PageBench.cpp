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
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"
#include "model/requests/AppModelRequests.h"
#include "model/selection/SelectionBagDisplayInfoImpl.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/GroupedCategoryPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/GroupListPresenterImpl.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/colors/ApplicationLook.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/outline/CommonOutlineView.h"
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

std::size_t groupRows(displaylists::ListStructureDisplayItem& structure)
{
    std::size_t groups = 0;
    displaylists::enumerateItems(structure, [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
        if (dynamic_cast<const displaylists::GroupDisplayItem*>(item.get()) ||
            dynamic_cast<const displaylists::SameNamesGroupDisplayItem*>(item.get()))
            ++groups;
    });
    return groups;
}

// Counts the changes of the list the page shows.
class ChangeCounter final : public displaylists::ListStructureDisplayItemListener {
public:
    void listStructureChanged(displaylists::ListStructureDisplayItem&) override { ++changes; }
    int changes = 0;
};

// The main thread: drains the main queue and the window's events until
// `done`, and keeps the longest single stretch of work.
// With `followClock`, the queue's clock follows the wall clock while the
// thread waits, so delayed work (the lists' 0.1 s notice of a new choice)
// falls due as it would in the application.
struct MainThread {
    std::shared_ptr<foundation::ManualExecutor> queue;
    double longestMs = 0;
    bool followClock = false;

    void runUntil(const std::function<bool()>& done)
    {
        longestMs = 0;
        auto waited = Clock::now();
        while (!done()) {
            const auto start = Clock::now();
            const std::size_t ran = queue->runUntilIdle();
            QCoreApplication::processEvents();
            const auto end = Clock::now();
            if (ran)
                longestMs = std::max(longestMs, millisecondsBetween(start, end));
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (followClock) {
                const auto now = Clock::now();
                if (queue->advanceBy(std::chrono::duration_cast<foundation::Duration>(now - waited)))
                    longestMs = std::max(longestMs, millisecondsBetween(now, Clock::now()));
                waited = now;
            }
        }
        // The window's repaint after the last answer belongs to the step.
        const auto start = Clock::now();
        queue->runUntilIdle();
        QCoreApplication::processEvents();
        longestMs = std::max(longestMs, millisecondsBetween(start, Clock::now()));
    }

    // Asks `request` and drains until `counter` sees a new structure: the
    // step's milliseconds, and its longest stretch in `longest`.
    double step(const ChangeCounter& counter, const std::function<void()>& request, double& longest)
    {
        const int before = counter.changes;
        const auto begin = Clock::now();
        request();
        runUntil([&] { return counter.changes > before; });
        longest = longestMs;
        return millisecondsBetween(begin, Clock::now());
    }

    // The work a step leaves behind once its answer shows (the lists' 0.1 s
    // notice, a bag's second delivery with its new largest size): 0.3 s of
    // draining, so its stretches count in the step.
    void settle()
    {
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        runUntil([&] { return Clock::now() >= until; });
    }
};

// The application model over a finished scan of `dir`, and the presenter
// factory of the pages over it; `downloads` also makes `dir` the downloads folder.
struct ScannedApplication {
    MainThread main{std::make_shared<foundation::ManualExecutor>()};
    std::shared_ptr<model::AppModelImpl> appModel;
    std::shared_ptr<ui::AppPageModelGateway> gateway;
    std::shared_ptr<app::AppFactory> presenters;

    bool scan(const platform::PlatformServices& services, const std::string& dir, bool downloads,
              std::int64_t minDuplicateSize)
    {
        assembly::AppModelFactory factory({services, main.queue, nullptr, nullptr});
        appModel = factory.makeAppModel(factory.makeAccessController());
        auto settings = appModel->settings();
        for (const auto& path : settings->scanDirectoriesPaths())
            settings->removeScanPath(path);
        settings->addScanPath(dir);
        if (downloads) {
            for (const auto& path : settings->downloadDirectoriesPaths())
                settings->removeDownloadPath(path);
            settings->addDownloadPath(dir, true);
        }
        if (minDuplicateSize >= 0)
            settings->setMinDuplicateFilesSize(minDuplicateSize);
        auto waiter = std::make_shared<ScanWaiter>();
        appModel->perform(std::make_shared<model::RescanRequest>(waiter));
        // The scan hands work to the main queue as it goes: keep draining it.
        main.runUntil([&] { return waiter->done(); });
        if (!waiter->finished()) {
            std::fprintf(stderr, "scan refused\n");
            return false;
        }
        main.queue->runUntilIdle();

        gateway = std::make_shared<ui::AppPageModelGateway>(appModel, main.queue);
        app::AppFactoryEnvironment environment;
        environment.pageModel = gateway;
        environment.mainQueue = main.queue;
        environment.clock = std::make_shared<app::QtClock>();
        environment.previewReader = std::make_shared<ui::FilePreviewReader>(
            services.fileContentReader, std::make_shared<foundation::SerialQueue>("bench.preview"), main.queue);
        environment.mimeTypes = services.mimeTypes;
        environment.fileAttributes = services.fileAttributes;
        environment.fileInfoQueue = std::make_shared<foundation::SerialQueue>("bench.info");
        presenters = std::make_shared<app::AppFactory>(std::move(environment));
        // As the application does at launch.
        ui::FileIconCache::shared().warmUp();
        return true;
    }
};

int pageCommand(const std::vector<std::string>& arguments)
{
    const auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench page DIR [--search TEXT] [--width W] [--height H]\n");
        return 2;
    }
    const std::string search = bench::option(arguments, "search", "f00001");
    const int width = std::stoi(bench::option(arguments, "width", "1100"));
    const int height = std::stoi(bench::option(arguments, "height", "700"));
    bench::BenchApplication application;
    const auto services = bench::installBenchServices();

    ScannedApplication scanned;
    if (!scanned.scan(services, paths[0], true, -1))
        return 1;
    auto& main = scanned.main;
    auto& gateway = scanned.gateway;
    auto& presenters = scanned.presenters;
    const auto element = model::DisplayElement::downloads;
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
        return main.step(*counter, request, longest);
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
    double selectAllLongestMs = main.longestMs;
    main.settle();
    selectAllLongestMs = std::max(selectAllLongestMs, main.longestMs);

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

// tandrel-bench grouped DIR [--search TEXT] [--min-size N] [--width W] [--height H]:
// the duplicate-files and the same-name pages over a real scan of DIR
// (bench/make-grouped-tree.py makes one), offscreen. For each page, from the
// request to the page showing the answer: opening it (until the first
// group's files are shown), choosing the group in the middle of the list,
// filtering the groups by the search text, clearing it, ticking every file
// (a request, as a stand-in where the page itself offers no whole-category
// Select All), then Deselect All; and the longest stretch the main thread was
// busy at once in each.
int groupedCommand(const std::vector<std::string>& arguments)
{
    const auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr,
                     "usage: tandrel-bench grouped DIR [--search TEXT] [--min-size N] [--width W] [--height H]\n");
        return 2;
    }
    const std::string search = bench::option(arguments, "search", "01234");
    const std::int64_t minSize = std::stoll(bench::option(arguments, "min-size", "1"));
    const int width = std::stoi(bench::option(arguments, "width", "1100"));
    const int height = std::stoi(bench::option(arguments, "height", "700"));
    bench::BenchApplication application;
    const auto services = bench::installBenchServices();

    ScannedApplication scanned;
    if (!scanned.scan(services, paths[0], false, minSize))
        return 1;
    auto& main = scanned.main;
    main.followClock = true;
    std::string pages;
    for (const auto element : {model::DisplayElement::duplicateFiles, model::DisplayElement::sameNameFiles}) {
        auto content = std::dynamic_pointer_cast<ui::GroupedCategoryPresenterImpl>(
            scanned.presenters->createCategoryPage(element));
        auto& page = content->page();
        QWidget* view = page.view();
        view->resize(width, height);
        view->show();
        auto& files = page.filesListWithPreviewPresenter();

        // Open: the groups, the selection summary and the first group's files.
        bool configured = false;
        bool hasContent = false;
        auto start = Clock::now();
        content->configure([&](bool answer) {
            configured = true;
            hasContent = answer;
        });
        main.runUntil([&] { return configured && (!hasContent || files.selectionSummary()); });
        const double openMs = millisecondsBetween(start, Clock::now());
        const double openLongestMs = main.longestMs;
        if (!hasContent) {
            std::fprintf(stderr, "the page of category %d lists nothing\n", model::rawValue(element));
            return 1;
        }
        const std::size_t groups = groupRows(*page.groupsStructure());

        // Choosing a group: a click on the row in the middle, until its files are shown.
        auto& list = dynamic_cast<ui::GroupListPresenterImpl&>(page.groupListPresenter());
        auto* outline = list.listPresenter().controller()->outlineView();
        const auto before = files.selectionSummary();
        start = Clock::now();
        // The group row nearest the middle (section rows cannot be chosen).
        int row = outline->numberOfRows() / 2;
        while (row < outline->numberOfRows() &&
               (outline->itemAtRow(row) == page.groupListPresenter().selectedGroup() ||
                (!std::dynamic_pointer_cast<displaylists::GroupDisplayItem>(outline->itemAtRow(row)) &&
                 !std::dynamic_pointer_cast<displaylists::SameNamesGroupDisplayItem>(outline->itemAtRow(row)))))
            ++row;
        outline->selectRow(row);
        main.runUntil([&] { return files.selectionSummary() && files.selectionSummary() != before; });
        const double chooseMs = millisecondsBetween(start, Clock::now());
        const double chooseLongestMs = main.longestMs;

        const auto summary = [&] {
            return dynamic_cast<const model::SelectionBagDisplayInfoImpl*>(page.selectionState().get());
        };
        const auto visibleCount = [&]() -> std::size_t {
            return summary() ? summary()->content().totalVisibleCount : 0;
        };
        main.runUntil([&] { return visibleCount() > 0; });
        const std::size_t listed = visibleCount();

        auto counter = std::make_shared<ChangeCounter>();
        page.groupsStructure()->listeners().add(counter);
        const auto step = [&](const std::function<void()>& request, double& longest) {
            return main.step(*counter, request, longest);
        };
        double searchLongestMs = 0;
        const double searchMs = step([&] { page.searchTextDidChange(search); }, searchLongestMs);
        const std::size_t found = groupRows(*page.groupsStructure());
        double clearLongestMs = 0;
        // The groups come back before the selection summary counts their
        // files again: the step ends when both are back.
        start = Clock::now();
        step([&] { page.searchTextDidChange(""); }, clearLongestMs);
        main.runUntil([&] { return visibleCount() == listed; });
        clearLongestMs = std::max(clearLongestMs, main.longestMs);
        const double clearMs = millisecondsBetween(start, Clock::now());

        // Every file can be ticked but, in a set of copies, the last one of each set.
        const std::size_t tickable = listed - (element == model::DisplayElement::duplicateFiles ? groups : 0);
        start = Clock::now();
        scanned.gateway->selectAll(element);
        main.runUntil([&] { return summary() && summary()->content().selectedVisibleCount == tickable; });
        const double selectAllMs = millisecondsBetween(start, Clock::now());
        double selectAllLongestMs = main.longestMs;
        main.settle();
        selectAllLongestMs = std::max(selectAllLongestMs, main.longestMs);

        start = Clock::now();
        page.deselectAllPressed(*page.searchBarPresenter());
        main.runUntil([&] { return summary() && summary()->content().selectedVisibleCount == 0; });
        const double deselectAllMs = millisecondsBetween(start, Clock::now());
        double deselectAllLongestMs = main.longestMs;
        main.settle();
        deselectAllLongestMs = std::max(deselectAllLongestMs, main.longestMs);

        char line[1024];
        std::snprintf(line, sizeof line,
                      "%s{\"category\":%d,\"groups\":%zu,\"found\":%zu,\"openMs\":%.1f,\"chooseGroupMs\":%.1f,"
                      "\"searchMs\":%.1f,\"clearSearchMs\":%.1f,\"selectAllMs\":%.1f,\"deselectAllMs\":%.1f,"
                      "\"longestMainThreadMs\":{\"open\":%.1f,\"chooseGroup\":%.1f,\"search\":%.1f,"
                      "\"clearSearch\":%.1f,\"selectAll\":%.1f,\"deselectAll\":%.1f}}",
                      pages.empty() ? "" : ",", model::rawValue(element), groups, found, openMs, chooseMs, searchMs,
                      clearMs, selectAllMs, deselectAllMs, openLongestMs, chooseLongestMs, searchLongestMs,
                      clearLongestMs, selectAllLongestMs, deselectAllLongestMs);
        pages += line;
        content.reset();
        main.queue->runUntilIdle();
    }
    std::printf("{\"command\":\"grouped\",\"dir\":%s,\"search\":%s,\"pages\":[%s]}\n",
                bench::jsonString(paths[0]).c_str(), bench::jsonString(search).c_str(), pages.c_str());
    return 0;
}

const bench::RegisterCommand groupedRegistration("grouped", &groupedCommand,
                                                 "DIR [--search TEXT] [--min-size N] [--width W] [--height H]");

}  // namespace
