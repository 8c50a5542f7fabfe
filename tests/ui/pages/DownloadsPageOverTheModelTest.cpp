// The Downloads page over the whole model after a real scan of a small
// folder: the page's own requests run on the model queue, their answers on a
// manual main queue this test drains.

#include "app/AppFactory.h"
#include "assembly/AppModelFactory.h"
#include "displaylists/items/FileItemDisplayImpl.h"
#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SerialQueue.h"
#include "model/requests/AppModelRequests.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/FakeMimeTypeService.h"
#include "support/FixedUserFolders.h"
#include "support/SimpleTextService.h"
#include "support/TempDir.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/FileListWithPreviewPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/GroupListDisplayItemImpl.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/preview/FilePreviewReader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using namespace tdl;

class ScanWaiter final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const model::ScanProgressState& state) override
    {
        if (state.kind() == model::ScanProgressState::Case::finished ||
            state.kind() == model::ScanProgressState::Case::canceled)
            m_done = true;
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>&) override {}
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(true);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override
    {
        m_done = true;
        completion();
    }
    bool done() const { return m_done; }

private:
    std::atomic<bool> m_done = false;
};

// Counts the structures the page is handed after it opened.
struct StructureChanges final : displaylists::ListStructureDisplayItemListener {
    void listStructureChanged(displaylists::ListStructureDisplayItem&) override { ++count; }
    int count = 0;
};

struct DownloadsOverTheModel {
    testsupport::TempDir temp;
    std::shared_ptr<foundation::ManualExecutor> main = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<model::AppModelImpl> appModel;
    std::shared_ptr<ui::AppPageModelGateway> gateway;
    std::shared_ptr<app::AppFactory> presenters;

    // Runs the main queue's tasks one at a time, and the window's events
    // when it has none, until `done`; the model's threads answer meanwhile.
    void runUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            if (!main->runNext()) {
                QCoreApplication::processEvents();
                std::this_thread::yield();
            }
        }
    }

    // Waits until the model queue has run everything sent to it so far and
    // the main queue everything that sent on to it.
    void settle()
    {
        struct Mark final : model::CustomAppModelRequest {
            explicit Mark(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
        };
        // The mark goes on to the main queue too: what the model sent there
        // before it runs first.
        bool reached = false;
        appModel->perform(std::make_shared<Mark>(
            [this, &reached](model::AppModelImpl&) { main->async([&reached] { reached = true; }); }));
        runUntil([&] { return reached; });
    }

    void scan(const std::string& folder)
    {
        const auto services = platform::makeLinuxPlatformServices(
            std::make_shared<const testsupport::SimpleTextService>(),
            std::make_shared<const testsupport::FakeMimeTypeService>(),
            testsupport::FixedUserFolders(temp.folder("home")), std::make_shared<foundation::MemorySettingsStore>());
        foundation::SettingsStore::setStandard(services.settingsStore);
        assembly::AppModelFactory factory({services, main, nullptr, nullptr});
        appModel = factory.makeAppModel(factory.makeAccessController());
        auto settings = appModel->settings();
        for (const auto& path : settings->scanDirectoriesPaths())
            settings->removeScanPath(path);
        settings->addScanPath(folder);
        for (const auto& path : settings->downloadDirectoriesPaths())
            settings->removeDownloadPath(path);
        settings->addDownloadPath(folder, true);
        auto waiter = std::make_shared<ScanWaiter>();
        appModel->perform(std::make_shared<model::RescanRequest>(waiter));
        runUntil([&] { return waiter->done(); });
        settle();

        gateway = std::make_shared<ui::AppPageModelGateway>(appModel, main);
        app::AppFactoryEnvironment environment;
        environment.pageModel = gateway;
        environment.mainQueue = main;
        environment.clock = std::make_shared<foundation::FakeClock>();
        auto worker = std::make_shared<foundation::SerialQueue>("test.preview");
        environment.previewReader =
            std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main);
        environment.mimeTypes = services.mimeTypes;
        environment.fileAttributes = services.fileAttributes;
        environment.fileInfoQueue = std::make_shared<foundation::SerialQueue>("test.info");
        presenters = std::make_shared<app::AppFactory>(std::move(environment));
    }

    // Makes a downloads folder of `files` (name, bytes) and scans it.
    void scanDownloads(const std::vector<std::pair<std::string, std::int64_t>>& files)
    {
        const std::string folder = temp.folder("downloads");
        for (const auto& [name, size] : files)
            temp.file("downloads/" + name, size);
        scan(folder);
    }

    ~DownloadsOverTheModel()
    {
        presenters.reset();
        gateway.reset();
        if (appModel)
            settle();
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }
};

TEST(DownloadsPageOverTheModel, ThePageOpensWithOneStructureAndASortStillGivesItANewOne)
{
    uitest::application();
    DownloadsOverTheModel f;
    f.scanDownloads({{"b.iso", 3000}, {"a.zip", 2000}, {"c.dmg", 1000}});

    auto content = std::dynamic_pointer_cast<ui::DefaultCategoryWithPreviewPresenterImpl>(
        f.presenters->createCategoryPage(model::DisplayElement::downloads));
    ASSERT_TRUE(content);
    auto& page = content->page();
    bool configured = false;
    bool hasContent = false;
    content->configure([&](bool answer) {
        configured = true;
        hasContent = answer;
    });
    // Counted from the moment the page holds its structure: a second one may
    // come before the page has finished opening.
    f.runUntil([&] { return configured || page.displayStructure(); });
    ASSERT_TRUE(page.displayStructure());
    auto changes = std::make_shared<StructureChanges>();
    page.displayStructure()->listeners().add(changes);
    f.runUntil([&] { return configured; });
    ASSERT_TRUE(hasContent);
    // The files in the order the page lists them, by name.
    const auto names = [&] {
        std::vector<std::string> listed;
        displaylists::enumerateItems(*page.displayStructure(),
                                     [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
                                         if (auto* file = dynamic_cast<displaylists::FileItemDisplayImpl*>(item.get()))
                                             listed.push_back(std::filesystem::path(file->url()).filename());
                                     });
        return listed;
    };
    const auto opened = names();
    ASSERT_EQ(opened.size(), 3u);

    // The sort pane wrote back the order it read: the rows stay as they are.
    f.settle();
    EXPECT_EQ(changes->count, 0) << "the page was rebuilt a second time at open";
    EXPECT_EQ(names(), opened);

    f.gateway->setSortOption(model::AppCommonSortOption::nameAscending, model::DisplayElement::downloads);
    f.settle();
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.zip", "b.iso", "c.dmg"}));
}

// The rows' ticks come from the model's change deliveries, which carry only
// what a tick changes: every row (none of them ever painted, so none joined
// by a view) shows its own tick after each step, keeps its path, size and
// dates, and the sections and the summary agree.
TEST(DownloadsPageOverTheModel, EveryRowShowsItsTickAfterSelectAllDeselectAllAndOneTickWithoutBeingPainted)
{
    uitest::application();
    DownloadsOverTheModel f;
    f.scanDownloads({{"a.zip", 2000}, {"b.iso", 3000}, {"c.dmg", 1000}, {"d.pkg", 5'000'000}, {"e.tar", 70}});

    const auto element = model::DisplayElement::downloads;
    auto content = std::dynamic_pointer_cast<ui::DefaultCategoryWithPreviewPresenterImpl>(
        f.presenters->createCategoryPage(element));
    ASSERT_TRUE(content);
    auto& page = content->page();
    bool configured = false;
    content->configure([&](bool) { configured = true; });
    f.runUntil([&] { return configured && page.selectionState(); });
    f.settle();

    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> rows;
    std::vector<const ui::GroupListDisplayItemImpl*> sections;
    displaylists::enumerateItems(
        *page.displayStructure(), [&](const std::shared_ptr<displaylists::BaseListDisplayItem>& item, bool&) {
            if (auto file = std::dynamic_pointer_cast<displaylists::FileItemDisplayImpl>(item))
                rows.push_back(file);
            else if (auto* section = dynamic_cast<const ui::GroupListDisplayItemImpl*>(item.get()))
                sections.push_back(section);
        });
    ASSERT_EQ(rows.size(), 5u);
    std::vector<model::FileItemDisplayContent> made;
    for (const auto& row : rows)
        made.push_back(row->content());
    const auto ticks = [&] {
        std::vector<bool> shown;
        for (const auto& row : rows)
            shown.push_back(row->selected());
        return shown;
    };
    const auto expectTheRestKept = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto kept = rows[i]->content();
            kept.selected = made[i].selected;
            EXPECT_EQ(kept, made[i]) << made[i].url;
        }
    };
    // Each section's box: from the ticks its own rows show.
    const auto expectSectionsFollowTheirRows = [&] {
        ASSERT_FALSE(sections.empty());
        for (const auto* section : sections) {
            std::size_t ticked = 0;
            for (const auto& row : section->groups())
                ticked += row->selected() ? 1 : 0;
            const auto expected = ticked == 0        ? model::SelectionState::deselected
                : ticked == section->groups().size() ? model::SelectionState::selected
                                                     : model::SelectionState::mixed;
            EXPECT_EQ(section->selectionState(), expected) << section->name();
        }
    };

    f.gateway->selectAll(element);
    f.runUntil([&] { return page.selectionState()->isAllVisibleSelected(); });
    f.settle();
    EXPECT_EQ(ticks(), std::vector<bool>(5, true));
    expectSectionsFollowTheirRows();
    expectTheRestKept();

    bool deselected = false;
    f.gateway->deselectAll(element, [&] { deselected = true; });
    f.runUntil([&] { return deselected && page.selectionState()->isNothingVisibleSelected(); });
    f.settle();
    EXPECT_EQ(ticks(), std::vector<bool>(5, false));
    expectSectionsFollowTheirRows();
    expectTheRestKept();

    f.gateway->setFileSelected(*rows[2], true);
    f.runUntil([&] { return !page.selectionState()->isNothingVisibleSelected(); });
    f.settle();
    auto one = std::vector<bool>(5, false);
    one[2] = true;
    EXPECT_EQ(ticks(), one);
    EXPECT_FALSE(page.selectionState()->isAllVisibleSelected());
    expectSectionsFollowTheirRows();
    expectTheRestKept();
}

}  // namespace
