#include "assembly/AppModelFactory.h"

#include "autoselection/requests/AutoSelectRequests.h"

#include "categories/common/CollectFileSystemItems.h"
#include "categories/duplicates/DuplicatesModel.h"
#include "categories/flat/RemoveScreenshotsModel.h"
#include "categories/groups/GroupItem.h"
#include "categories/samenames/SameNamesModel.h"
#include "displaylists/removal/GetRemoveListRequest.h"
#include "displaylists/removal/RemoveStructureText.h"
#include "displaylists/removal/SheetRequests.h"
#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SerialQueue.h"
#include "model/ItemsTestFakes.h"
#include "model/requests/AppModelRequests.h"
#include "platform/api/AccessTimesBeforeReads.h"
#include "platform/api/LastAccessDate.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/PosixFileContentReader.h"
#include "removal/list/StandardRemoveList.h"
#include "removal/requests/StartRemoveAppContentModelActionPushable.h"
#include "support/FakeMimeTypeService.h"
#include "support/FixedUserFolders.h"
#include "support/SimpleTextService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace tdl;
using namespace std::chrono_literals;
using model::ScanProgressState;

// Records the states of a scan and waits for its end.
class Requester final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const ScanProgressState& state) override
    {
        std::lock_guard lock(m_mutex);
        m_states.push_back(state);
        if (state.kind() == ScanProgressState::Case::finished || state.kind() == ScanProgressState::Case::canceled)
            m_ended.notify_all();
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>& folders) override
    {
        std::lock_guard lock(m_mutex);
        m_folders = folders;
    }
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(false);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override { completion(); }

    std::optional<ScanProgressState> waitForEnd()
    {
        std::unique_lock lock(m_mutex);
        const bool ended = m_ended.wait_for(lock, 60s, [&] {
            return !m_states.empty() &&
                (m_states.back().kind() == ScanProgressState::Case::finished ||
                 m_states.back().kind() == ScanProgressState::Case::canceled);
        });
        return ended ? std::optional(m_states.back()) : std::nullopt;
    }
    std::vector<std::string> folders()
    {
        std::lock_guard lock(m_mutex);
        return m_folders;
    }
    std::vector<ScanProgressState> states()
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::vector<ScanProgressState> m_states;
    std::vector<std::string> m_folders;
};

// Runs `body` as a request on the model's queue and waits for it: the model
// is read and changed only there.
void onModelQueue(model::AppModelImpl& model, const std::function<void(model::AppModelImpl&)>& body)
{
    struct Run final : model::CustomAppModelRequest {
        explicit Run(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
    };
    std::promise<void> done;
    model.perform(std::make_shared<Run>([&](model::AppModelImpl& m) {
        body(m);
        done.set_value();
    }));
    done.get_future().get();
}

std::vector<filetree::FileSystemItemPtr> rootsOf(model::AppModelImpl& model)
{
    std::vector<filetree::FileSystemItemPtr> roots;
    onModelQueue(model, [&](model::AppModelImpl& m) { roots = m.rootItems(); });
    return roots;
}

// Performs a request without a completion of its own and waits until the model has run it.
void performAndWait(model::AppModelImpl& model, std::shared_ptr<model::AppModelRequest> request)
{
    model.perform(std::move(request));
    onModelQueue(model, [](model::AppModelImpl&) {});
}

TEST(AppModelFactoryThreadTest, ARescanThroughTheWholeModelScansTheFolderAndFinishes)
{
    testsupport::TempDir temp;
    // The Linux services but for the text service and the user folders (Qt).
    const auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const testsupport::SimpleTextService>(),
        std::make_shared<const testsupport::FakeMimeTypeService>(), testsupport::FixedUserFolders(temp.folder("home")),
        std::make_shared<foundation::MemorySettingsStore>());
    foundation::SettingsStore::setStandard(services.settingsStore);

    const std::string folder = temp.folder("home-like");
    temp.fileWithContent("home-like/a/report.txt", std::string(40000, 'x'));
    temp.fileWithContent("home-like/b/report copy.txt", std::string(40000, 'x'));
    temp.file("home-like/b/.hidden", 10);
    temp.file("home-like/c/d/e/deep.bin", 123456);
    temp.fifo("home-like/pipe");

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto access = factory.makeAccessController();
    auto model = factory.makeAppModel(access);
    auto settings = model->settings();
    for (const auto& path : settings->scanDirectoriesPaths())
        settings->removeScanPath(path);
    settings->addScanPath(folder + "/");  // the trailing slash is dropped
    // The screenshots step reports to the scan's progress.
    const auto screenshots = std::dynamic_pointer_cast<categories::RemoveScreenshotsModel>(
        model->subModel(model::DisplayElement::screenshots));
    ASSERT_TRUE(screenshots);
    EXPECT_EQ(screenshots->listener(), model->scanProgress());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto requester = std::make_shared<Requester>();
        model->perform(std::make_shared<model::RescanRequest>(requester));
        const auto end = requester->waitForEnd();
        ASSERT_TRUE(end) << "the scan never ended";
        EXPECT_EQ(*end, ScanProgressState::finished());
        EXPECT_EQ(requester->folders(), std::vector<std::string>{folder});

        const auto roots = rootsOf(*model);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->path(), folder);
        EXPECT_EQ(roots[0]->logicalSize(), 40000 + 40000 + 10 + 123456);  // the FIFO gives no node
        // Progress never went backwards on the way.
        float last = 0;
        for (const auto& state : requester->states()) {
            if (const auto* info = state.progressInfo(); info && state.kind() == ScanProgressState::Case::inProgress) {
                EXPECT_GE(info->totalProgress, last);
                last = info->totalProgress;
            }
        }
    }
    model.reset();
    foundation::SettingsStore::setStandard(nullptr);
}

// The services of the headless model: the Linux ones but for the text service and the user folders (Qt).
platform::PlatformServices headlessServices(testsupport::TempDir& temp)
{
    return platform::makeLinuxPlatformServices(std::make_shared<const testsupport::SimpleTextService>(),
                                               std::make_shared<const testsupport::FakeMimeTypeService>(),
                                               testsupport::FixedUserFolders(temp.folder("home")),
                                               std::make_shared<foundation::MemorySettingsStore>());
}

// Makes `folder` the only scanned folder and turns `categories` on.
void scanOnly(model::AppModelImpl& model, const std::string& folder,
              std::initializer_list<model::DisplayElement> categories)
{
    auto settings = model.settings();
    for (const auto& path : settings->scanDirectoriesPaths())
        settings->removeScanPath(path);
    settings->addScanPath(folder);
    for (const auto category : categories)
        settings->setCategory(category, true);
}

// The last task of the model queue may hold the model after this thread lets
// it go; the model then goes on that thread, which nobody joins (a queue
// freed on its own thread detaches it). The scanned nodes must not go with
// it: the items factory, kept here, holds every category and file item
// through its display objects, and the model has let go of it once this is
// its only holder. `whileWaiting` runs between the looks (the main queue).
void releaseModel(
    std::shared_ptr<model::AppModelImpl>& model, const std::function<void()>& whileWaiting = [] {})
{
    std::shared_ptr<model::AppContentModelItemsFactory> itemsFactory;
    onModelQueue(*model, [&](model::AppModelImpl& m) { itemsFactory = m.factory(); });
    model.reset();
    while (itemsFactory.use_count() > 1) {
        whileWaiting();
        std::this_thread::yield();
    }
    itemsFactory.reset();
}

std::map<std::string, std::size_t> groupsOf(const categories::SameNamesModel& model)
{
    std::map<std::string, std::size_t> groups;
    model.forEachGroup([&](const auto& group) { groups[group->sortName()] = group->items().size(); });
    return groups;
}

// Rescans and answers the sidebar's figures, as a page would ask for them;
// none when the rescan did not finish.
model::GetAppTabsRequest::Tabs rescanAndReadTabs(model::AppModelImpl& model)
{
    auto requester = std::make_shared<Requester>();
    model.perform(std::make_shared<model::RescanRequest>(requester));
    const auto end = requester->waitForEnd();
    EXPECT_EQ(end, ScanProgressState::finished());
    if (end != ScanProgressState::finished())
        return {};
    std::promise<model::GetAppTabsRequest::Tabs> tabsPromise;
    model.perform(std::make_shared<model::GetAppTabsRequest>([&](auto tabs) { tabsPromise.set_value(tabs); }));
    return tabsPromise.get_future().get();
}

// Duplicates and same names over a real scan, with the display objects of the
// model tests standing in for the display lists.
TEST(AppModelFactoryThreadTest, TheGroupedCategoriesComeFromARealScanAndFollowRemovedFiles)
{
    testsupport::TempDir temp;
    const auto services = headlessServices(temp);
    foundation::SettingsStore::setStandard(services.settingsStore);

    const std::string folder = temp.folder("home-like");
    const std::string big(40000, 'c');
    for (const char* sub : {"a", "b", "c"})
        temp.fileWithContent(std::string("home-like/") + sub + "/copy.bin", big);
    temp.fileWithContent("home-like/a/pair.txt", std::string(40000, 'p'));
    temp.fileWithContent("home-like/b/pair.txt", std::string(40000, 'p'));
    temp.fileWithContent("home-like/a/notes.txt", std::string(40000, 'n'));
    temp.fileWithContent("home-like/b/notes.txt", std::string(40000, 'n'));
    temp.fileWithContent("home-like/c/notes.txt", std::string(40000, 'm'));
    temp.fileWithContent("home-like/d/Viewer.app/inner.dat", std::string(40000, 'i'));
    temp.fileWithContent("home-like/e/Viewer.app", std::string(40000, 'v'));
    temp.fileWithContent("home-like/e/inner.dat", std::string(40000, 'j'));
    temp.fileWithContent("home-like/top.bin", std::string(100, 't'));

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory(
        {services, mainQueue, nullptr, nullptr, std::make_shared<model::testing::FakeConstructor>()});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::duplicateFiles, model::DisplayElement::sameNameFiles});

    const auto tabs = rescanAndReadTabs(*model);
    ASSERT_FALSE(tabs.empty());
    const auto& duplicatesTab = tabs.at(model::DisplayElement::duplicateFiles);
    EXPECT_FALSE(duplicatesTab->isScanning());
    EXPECT_EQ(duplicatesTab->size(), 7 * 40000) << "three copies, two pairs";
    EXPECT_FALSE(tabs.at(model::DisplayElement::sameNameFiles)->isScanning()) << "the wait for the duplicates is over";

    std::shared_ptr<model::FileItem> lastCopy;
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        auto duplicates =
            std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles));
        auto sameNames =
            std::dynamic_pointer_cast<categories::SameNamesModel>(m.subModel(model::DisplayElement::sameNameFiles));
        ASSERT_TRUE(duplicates && sameNames) << "the factory wires the real models when display objects are given";
        std::map<std::string, std::size_t> copies;
        duplicates->forEachGroup([&](const auto& group) { copies[group->sortName()] = group->count(); });
        EXPECT_EQ(copies, (std::map<std::string, std::size_t>{{"copy.bin", 3}, {"notes.txt", 2}, {"pair.txt", 2}}));
        // copy.bin and pair.txt are only copies: the duplicates show them, the same names drop them.
        EXPECT_EQ(groupsOf(*sameNames), (std::map<std::string, std::size_t>{{"Viewer.app", 2}, {"notes.txt", 3}}))
            << "a package is one file; nothing inside it is collected";
    });

    // The walk over the finished root: the root's own file first, a package whole.
    std::vector<std::string> walked;
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        std::vector<filetree::FolderSystemItemPtr> roots{
            filetree::FolderSystemItemPtr(m.rootItems().at(0)->asFolder())};
        categories::visitFileSystemItems(roots, filetree::FileSystemItemAcceptabilityCheckerImpl(),
                                         [&](const filetree::FileSystemItemPtr& item, bool&) {
                                             walked.push_back(item->path().substr(folder.size()));
                                         });
    });
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), "/top.bin");
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "/d/Viewer.app"), 1);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "/d/Viewer.app/inner.dat"), 0);
    EXPECT_EQ(walked.size(), 12u);

    // Select all (every set of copies keeps one unselected), then two of the
    // three copy.bin files go (as a remove run applies its results); the
    // third leaves the group, deselected.
    performAndWait(*model, std::make_shared<model::SelectAllRequest>(model::DisplayElement::duplicateFiles));
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        EXPECT_EQ(m.subModel(model::DisplayElement::duplicateFiles)->selectionBag()->selectedCount(), 4u)
            << "two of the three copy.bin, one of each pair";
        auto duplicates =
            std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles));
        std::vector<filetree::FileSystemItemPtr> removed;
        duplicates->forEachGroup([&](const auto& group) {
            if (group->sortName() != "copy.bin")
                return;
            for (const auto& item : group->items()) {
                if (removed.size() < 2)
                    removed.push_back(item->content());
                else
                    lastCopy = item;
            }
        });
        ASSERT_EQ(removed.size(), 2u);
        const auto& tree = m.factory()->treeChangeCenter();
        for (const auto& node : removed) {
            std::filesystem::remove(node->path());
            categories::SameNamesGroupItem::performBatchRemoval(
                [&] { categories::GroupItem::performBatchRemoval([&] { tree->removeItem(node); }); });
        }
    });
    ASSERT_NE(lastCopy, nullptr);
    std::shared_ptr<model::StandardRemoveListInterface> list;
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        const auto& duplicates = m.subModel(model::DisplayElement::duplicateFiles);
        std::size_t groups = 0;
        std::dynamic_pointer_cast<categories::DuplicatesModel>(duplicates)->forEachGroup([&](const auto&) {
            ++groups;
        });
        EXPECT_EQ(groups, 2u) << "the copy.bin group dissolved";
        EXPECT_FALSE(lastCopy->isSelected()) << "the last copy is deselected";
        list = duplicates->makeRemoveList();
    });
    auto removeList = std::dynamic_pointer_cast<removal::StandardRemoveList>(list);
    ASSERT_NE(removeList, nullptr) << "the factory builds the standard remove list";
    const auto& items = removeList->kernelItems();
    EXPECT_EQ(items.size(), 2u) << "one file of each pair";
    for (const auto& item : items)
        EXPECT_NE(item->fileSystemItem(), lastCopy->content()) << "the last copy is absent from the remove list";

    // The remove sheet's start: the two files go to the user's Trash through
    // the model's removal queue; the results come back on the model queue.
    onModelQueue(*model, [&](model::AppModelImpl&) {
        std::make_shared<removal::StartRemoveAppContentModelActionPushable>(
            removeList->tracker(), removal::RemoveMode::toTrash, removal::PermanentRemovalConsent{})
            ->performBlock()();
        EXPECT_TRUE(removeList->isRunning());
    });
    bool running = true;
    while (running) {
        std::this_thread::yield();
        onModelQueue(*model, [&](model::AppModelImpl&) { running = removeList->isRunning(); });
    }
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        EXPECT_EQ(removeList->data().successfullyRemovedItemsCount, 2);
        for (const auto& item : items)
            EXPECT_TRUE(item->state().isRemoved()) << item->url();
        std::size_t groups = 0;
        std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles))
            ->forEachGroup([&](const auto&) { ++groups; });
        EXPECT_EQ(groups, 0u) << "both pairs left the duplicates: one file each is no set of copies";
        EXPECT_EQ(groupsOf(*std::dynamic_pointer_cast<categories::SameNamesModel>(
                      m.subModel(model::DisplayElement::sameNameFiles))),
                  (std::map<std::string, std::size_t>{{"Viewer.app", 2}, {"notes.txt", 2}}))
            << "pair.txt kept one file: its same-name group went";
        const auto root = m.rootItems().at(0)->asFolder();
        std::size_t pairs = 0;
        for (const auto& item : root->childrenDeepArray())
            if (item->path().find("pair.txt") != std::string::npos)
                ++pairs;
        EXPECT_EQ(pairs, 1u) << "the removed file left the scanned tree, its copy stayed";
    });
    for (const auto& [first, second] : {std::pair{"home-like/a/pair.txt", "home-like/b/pair.txt"},
                                        {"home-like/a/notes.txt", "home-like/b/notes.txt"}})
        EXPECT_NE(std::filesystem::exists(temp.pathOf(first)), std::filesystem::exists(temp.pathOf(second)))
            << "exactly one of " << first << " and " << second << " is left";
    EXPECT_TRUE(std::filesystem::exists(temp.pathOf("home-like/c/notes.txt")));
    const auto trashFiles =
        std::distance(std::filesystem::directory_iterator(temp.pathOf("home/.local/share/Trash/files")), {});
    EXPECT_EQ(trashFiles, 2) << "moved to the user's Trash, not deleted";

    lastCopy.reset();
    removeList.reset();
    list.reset();
    releaseModel(model);
    foundation::SettingsStore::setStandard(nullptr);
}

// Photo series come from the photos' own dates, read by the scanned tree
// through the process-wide reader that this program installed as the
// application and the benchmarks do: two photos of one burst make a series,
// a photo without a date is in none.
TEST(AppModelFactoryThreadTest, ARescanFindsThePhotoSeriesOfABurst)
{
    testsupport::TempDir temp;
    const auto services = headlessServices(temp);
    foundation::SettingsStore::setStandard(services.settingsStore);
    const std::string folder = temp.folder("home-like");
    temp.folder("home-like/Pictures/burst");
    for (const char* photo : {"ii.heic", "mm.heic", "noexif.jpg"})
        std::filesystem::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo,
                                   temp.pathOf(std::string("home-like/Pictures/burst/") + photo));

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory(
        {services, mainQueue, nullptr, nullptr, std::make_shared<model::testing::FakeConstructor>()});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::photosessions});
    const auto tabs = rescanAndReadTabs(*model);
    ASSERT_FALSE(tabs.empty());
    const auto& series = tabs.at(model::DisplayElement::photosessions);
    EXPECT_FALSE(series->isScanning());
    EXPECT_EQ(series->size(),
              std::filesystem::file_size(temp.pathOf("home-like/Pictures/burst/ii.heic")) +
                  std::filesystem::file_size(temp.pathOf("home-like/Pictures/burst/mm.heic")));

    releaseModel(model);
    foundation::SettingsStore::setStandard(nullptr);
}

// A file's access time in nanoseconds (statx, the link not followed).
std::optional<std::int64_t> accessTimeOf(const std::string& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_ATIME, &st) != 0 || !(st.stx_mask & STATX_ATIME))
        return std::nullopt;
    return std::int64_t{st.stx_atime.tv_sec} * 1'000'000'000 + st.stx_atime.tv_nsec;
}

// The duplicate search reads every candidate whole and the photo-date reader
// the head of every photo: a file last read in 2020 still reads as last read
// in 2020 after a rescan (its access time is the user's, not ours).
TEST(AppModelFactoryThreadTest, ARescanLeavesTheAccessTimesOfTheFilesItReads)
{
    testsupport::TempDir temp;
    const auto services = headlessServices(temp);
    foundation::SettingsStore::setStandard(services.settingsStore);
    const std::string folder = temp.folder("home-like");
    const std::string copy(64 * 1024, 'x');
    temp.fileWithContent("home-like/a/copy.bin", copy);
    temp.fileWithContent("home-like/b/copy.bin", copy);
    temp.folder("home-like/Pictures");
    for (const char* photo : {"ii.heic", "mm.heic"})
        std::filesystem::copy_file(std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + photo,
                                   temp.pathOf(std::string("home-like/Pictures/") + photo));
    const std::vector<std::string> read = {"home-like/a/copy.bin", "home-like/b/copy.bin", "home-like/Pictures/ii.heic",
                                           "home-like/Pictures/mm.heic"};
    constexpr std::int64_t k2020 = 1'580'000'000;
    constexpr std::int64_t k2019 = 1'550'000'000;
    for (const auto& file : read)
        temp.setTimes(file, k2020, k2019);
    // A plain read of a like file moves its access time on this file system;
    // where none does (a noatime mount), there is nothing to see.
    temp.fileWithContent("control.bin", "control");
    temp.setTimes("control.bin", k2020, k2019);
    {
        std::ifstream control(temp.pathOf("control.bin"));
        std::string bytes;
        control >> bytes;
    }
    if (accessTimeOf(temp.pathOf("control.bin")) == k2020 * 1'000'000'000)
        GTEST_SKIP() << "this file system keeps no access times";

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory(
        {services, mainQueue, nullptr, nullptr, std::make_shared<model::testing::FakeConstructor>()});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::duplicateFiles, model::DisplayElement::photosessions});
    model->settings()->setMinDuplicateFilesSize(1024);
    const auto tabs = rescanAndReadTabs(*model);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.at(model::DisplayElement::duplicateFiles)->size(), 2 * copy.size()) << "both copies were read";
    EXPECT_GT(tabs.at(model::DisplayElement::photosessions)->size(), 0) << "the photos' dates were read";
    for (const auto& file : read)
        EXPECT_EQ(accessTimeOf(temp.pathOf(file)), k2020 * 1'000'000'000) << file;

    releaseModel(model);
    foundation::SettingsStore::setStandard(nullptr);
}

// Where the kernel refuses O_NOATIME (files of another owner, played here by
// a reader that never asks for it), the duplicate search's reads move the
// access times; "last opened" still shows 2020, before the row is ever shown,
// and after a preview's read and another rescan.
TEST(AppModelFactoryThreadTest, LastOpenedIsTheTimeBeforeTheDuplicateSearchAndPreviewsMovedIt)
{
    platform::AccessTimesBeforeReads::clear();
    testsupport::TempDir temp;
    auto services = headlessServices(temp);
    services.fileContentReader = std::make_shared<const platform::PosixFileContentReader>(
        platform::PosixFileContentReader::AccessTimeRequest::neverAsked);
    foundation::SettingsStore::setStandard(services.settingsStore);
    const std::string folder = temp.folder("home-like");
    const std::string copy(64 * 1024, 'x');
    const std::vector<std::string> copies = {temp.fileWithContent("home-like/a/copy.bin", copy),
                                             temp.fileWithContent("home-like/b/copy.bin", copy)};
    constexpr std::int64_t k2020 = 1'580'000'000;
    constexpr std::int64_t k2019 = 1'550'000'000;
    for (const char* file : {"home-like/a/copy.bin", "home-like/b/copy.bin"})
        temp.setTimes(file, k2020, k2019);
    const auto lastOpened = [&](const std::string& file) {
        return platform::filesLastAccessDate(*services.fileAttributes, file);
    };
    const platform::FileStatus::Date shown2020{std::chrono::seconds(k2020)};

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory(
        {services, mainQueue, nullptr, nullptr, std::make_shared<model::testing::FakeConstructor>()});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::duplicateFiles});
    model->settings()->setMinDuplicateFilesSize(1024);
    auto tabs = rescanAndReadTabs(*model);
    ASSERT_FALSE(tabs.empty());
    ASSERT_EQ(tabs.at(model::DisplayElement::duplicateFiles)->size(), 2 * copy.size()) << "both copies were read";
    if (accessTimeOf(copies[0]) == k2020 * 1'000'000'000)
        GTEST_SKIP() << "this file system keeps no access times";
    for (const auto& file : copies)
        EXPECT_EQ(lastOpened(file), shown2020) << file;

    // The preview reads the first copy as the search did; then a rescan.
    {
        auto opened = services.fileContentReader->openRegularFile(copies[0]);
        ASSERT_TRUE(opened.ok());
        std::array<std::byte, 512> head{};
        ASSERT_TRUE(opened.value()->readAt(0, head).ok());
    }
    EXPECT_EQ(lastOpened(copies[0]), shown2020);
    tabs = rescanAndReadTabs(*model);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.at(model::DisplayElement::duplicateFiles)->size(), 2 * copy.size());
    for (const auto& file : copies)
        EXPECT_EQ(lastOpened(file), shown2020) << file;

    releaseModel(model);
    foundation::SettingsStore::setStandard(nullptr);
    platform::AccessTimesBeforeReads::clear();
}

// Runs the manual main queue on this thread (the display side's thread) until
// `done` holds; false after a minute without it.
bool drainMainQueueUntil(foundation::ManualExecutor& mainQueue, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        mainQueue.advanceBy(10ms);
        std::this_thread::yield();
    }
    return true;
}

bool scanEnded(Requester& requester)
{
    const auto states = requester.states();
    return !states.empty() && states.back().kind() == ScanProgressState::Case::finished;
}

// The lines of `structure` with `folder` written as "~".
std::vector<std::string> describeBelow(displaylists::ListStructureDisplayItem& structure, const std::string& folder,
                                       const displaylists::BaseListDisplayItem* item = nullptr)
{
    auto lines = displaylists::testing::describe(structure, item);
    for (auto& line : lines)
        if (const auto at = line.find(folder); at != std::string::npos)
            line.replace(at, folder.size(), "~");
    return lines;
}

// The remove sheet's road through the real model, with the display side on
// this thread over a manual main queue: a category's selection becomes a
// remove list by request, a row is unchecked through its display item, the
// three view modes, a run with a failure, a refused second start, a retry of
// the failed row, and the removed files gone from the tree and the categories.
TEST(AppModelFactoryThreadTest, ASelectionBecomesARemoveListThatRemovesThroughTheModel)
{
    using displaylists::RemoveViewRepresentation;
    using removal::RemoveListView;
    testsupport::TempDir temp;
    const auto services = headlessServices(temp);
    foundation::SettingsStore::setStandard(services.settingsStore);
    const std::string folder = temp.folder("home-like");
    const std::string same(40000, 's');
    // Five copies: the four below are ticked, spare.bin is the one a set of
    // copies always keeps.
    for (const char* name : {"a/b/x.bin", "a/c/y.bin", "a/b/z.bin", "top.bin", "spare.bin"})
        temp.fileWithContent(std::string("home-like/") + name, same);
    temp.fileWithContent("home-like/keep.bin", std::string(40000, 'k'));

    auto mainQueue = std::make_shared<foundation::ManualExecutor>();
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::duplicateFiles});
    auto requester = std::make_shared<Requester>();
    model->perform(std::make_shared<model::RescanRequest>(requester));
    ASSERT_TRUE(drainMainQueueUntil(*mainQueue, [&] { return scanEnded(*requester); }));
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        model::SelectionBag::performBatchUpdate([&] {
            std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles))
                ->forEachGroup([&](const auto& group) {
                    for (const auto& item : group->items())
                        if (item->content()->path() != folder + "/spare.bin")
                            item->setIsSelected(true);
                });
        });
        m.changeCenter()->flushChangedContent();
    });

    // Each answer comes on the model queue and is moved to the main queue, as the pages do.
    std::shared_ptr<RemoveViewRepresentation> shown;
    auto toMainQueue = [&](std::shared_ptr<RemoveViewRepresentation> answer) {
        EXPECT_NE(answer, nullptr);
        mainQueue->async([&, answer] { shown = answer; });
    };
    auto ask = [&](std::shared_ptr<model::AppModelRequest> request) {
        shown.reset();
        model->perform(std::move(request));
        EXPECT_TRUE(drainMainQueueUntil(*mainQueue, [&] { return shown != nullptr; }));
    };
    auto inMode = [&](RemoveListView mode) {
        ask(std::make_shared<displaylists::UpdateRemoveListRequest>(model::DisplayElement::duplicateFiles, mode,
                                                                    toMainQueue));
        return shown;
    };
    std::promise<bool> answeredNothing;
    model->perform(std::make_shared<displaylists::UpdateRemoveListRequest>(
        model::DisplayElement::duplicateFiles, RemoveListView::plane,
        [&](std::shared_ptr<RemoveViewRepresentation> answer) { answeredNothing.set_value(answer == nullptr); }));
    EXPECT_TRUE(answeredNothing.get_future().get()) << "no remove list yet: nothing to update";
    ask(std::make_shared<displaylists::GetRemoveListRequest>(model::DisplayElement::duplicateFiles, toMainQueue));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->totalCount(), 4);
    EXPECT_EQ(shown->totalSize(), 4 * 40000);
    auto rows = displaylists::testing::rowsOf(*shown->removeList());
    ASSERT_EQ(rows.size(), 4u);

    // Unchecking a row: the row shows it once the model published it.
    std::shared_ptr<displaylists::RemoveItem> top;
    for (const auto& row : rows)
        if (row->url() == folder + "/top.bin")
            top = row;
    ASSERT_NE(top, nullptr);
    displaylists::testing::setRowSelected(*top, false);
    EXPECT_TRUE(top->isSelected());
    auto list = shown;
    ASSERT_TRUE(drainMainQueueUntil(*mainQueue, [&] { return !top->isSelected() && list->totalCount() == 3; }));
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        EXPECT_EQ(m.subModel(model::DisplayElement::duplicateFiles)->selectionBag()->selectedCount(), 3u);
    });

    EXPECT_EQ(describeBelow(*inMode(RemoveListView::plane)->removeList(), folder),
              (std::vector<std::string>{"~/a/b/x.bin", "~/a/b/z.bin", "~/a/c/y.bin", "~/top.bin"}));
    EXPECT_EQ(describeBelow(*inMode(RemoveListView::folders)->removeList(), folder),
              (std::vector<std::string>{"[~/a/b]", "  ~/a/b/x.bin", "  ~/a/b/z.bin", "[~/a/c]", "  ~/a/c/y.bin", "[~]",
                                        "  ~/top.bin"}));
    auto outline = inMode(RemoveListView::outline)->removeList();
    std::shared_ptr<displaylists::BaseListDisplayItem> scanned;
    displaylists::enumerateItems(*outline, [&](const auto& item, bool& stop) {
        const auto* node = dynamic_cast<const displaylists::FolderDisplayItem*>(item.get());
        if (node && node->path() == folder) {
            scanned = item;
            stop = true;
        }
    });
    ASSERT_NE(scanned, nullptr) << "a node for every folder level";
    EXPECT_EQ(describeBelow(*outline, folder, scanned.get()),
              (std::vector<std::string>{"[~/a]", "  [~/a/b]", "    ~/a/b/x.bin", "    ~/a/b/z.bin", "  [~/a/c]",
                                        "    ~/a/c/y.bin", "~/top.bin"}));

    // y's folder is moved away after the list was made, so its removal fails
    // (it is no longer there); a second start while the run is under way is
    // refused (it would delete for good).
    const std::string y = folder + "/a/c/y.bin";
    std::filesystem::rename(folder + "/a/c", folder + "/a/c-moved");
    auto run = inMode(RemoveListView::folders);
    displaylists::testing::startRemove(*run, removal::RemoveMode::toTrash, {});
    displaylists::testing::startRemove(*run, removal::RemoveMode::permanently, {y});
    ASSERT_TRUE(drainMainQueueUntil(*mainQueue, [&] { return run->state().isCompleted(); }));
    EXPECT_EQ(run->failedToRemoveItemsCount(), 1);
    EXPECT_EQ(run->successfullyRemovedItemsCount(), 2);
    const auto trash = temp.pathOf("home/.local/share/Trash/files");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(trash), {}), 2) << "moved to the Trash, once";
    EXPECT_EQ(describeBelow(*inMode(RemoveListView::folders)->removeList(), folder),
              (std::vector<std::string>{"Not Removed:", "  [~/a/c]", "    ~/a/c/y.bin", "  [~]", "    ~/top.bin",
                                        "Removed:", "  [~/a/b]", "    ~/a/b/x.bin", "    ~/a/b/z.bin"}))
        << "the unchecked row stays in sight";

    // The retry hands over the failed row only, once it is back in its place.
    std::filesystem::rename(folder + "/a/c-moved", folder + "/a/c");
    auto retry = shown;
    displaylists::testing::startRemove(*retry, removal::RemoveMode::toTrash, {});
    ASSERT_TRUE(drainMainQueueUntil(
        *mainQueue, [&] { return retry->state().isCompleted() && retry->successfullyRemovedItemsCount() == 3; }));
    EXPECT_EQ(retry->failedToRemoveItemsCount(), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(trash), {}), 3);
    EXPECT_FALSE(std::filesystem::exists(y));
    EXPECT_TRUE(std::filesystem::exists(folder + "/top.bin")) << "the unchecked file stays";

    onModelQueue(*model, [&](model::AppModelImpl& m) {
        std::size_t groups = 0;
        std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles))
            ->forEachGroup([&](const auto&) { ++groups; });
        EXPECT_EQ(groups, 1u) << "top.bin and spare.bin are still copies";
        EXPECT_EQ(m.subModel(model::DisplayElement::biggestFiles)->listProxy()->visibleCount(), 3u)
            << "keep.bin, spare.bin and top.bin";
        std::set<std::string> files;
        for (const auto& item : m.rootItems().at(0)->asFolder()->childrenDeepArray())
            if (!item->asFolder())
                files.insert(item->path().substr(folder.size()));
        EXPECT_EQ(files, (std::set<std::string>{"/keep.bin", "/spare.bin", "/top.bin"}))
            << "the removed files left the tree";
    });

    // Let go of the display side here, then of the model.
    rows.clear();
    top.reset();
    list.reset();
    run.reset();
    retry.reset();
    outline.reset();
    scanned.reset();
    shown.reset();
    releaseModel(model, [&] { mainQueue->advanceBy(10ms); });
    mainQueue->advanceBy(1s);
    foundation::SettingsStore::setStandard(nullptr);
}

// The whole category's Auto Select through the real model and engine: every
// set of copies keeps exactly one file, the answer (on the main queue) says
// whether anything was ticked, and a flat category ticks nothing.
TEST(AppModelFactoryThreadTest, AutoSelectingACategoryKeepsOneCopyOfEachSetAndSaysWhetherItTickedAnything)
{
    testsupport::TempDir temp;
    const auto services = headlessServices(temp);
    foundation::SettingsStore::setStandard(services.settingsStore);
    const std::string folder = temp.folder("home-like");
    for (const char* sub : {"a", "b", "c"})
        temp.fileWithContent(std::string("home-like/") + sub + "/copy.bin", std::string(40000, 'c'));
    temp.fileWithContent("home-like/a/report.txt", std::string(40000, 'r'));
    temp.fileWithContent("home-like/b/report copy.txt", std::string(40000, 'r'));
    temp.fileWithContent("home-like/big.bin", std::string(200000, 'b'));

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory(
        {services, mainQueue, nullptr, nullptr, std::make_shared<model::testing::FakeConstructor>()});
    auto model = factory.makeAppModel(factory.makeAccessController());
    scanOnly(*model, folder, {model::DisplayElement::duplicateFiles, model::DisplayElement::biggestFiles});
    ASSERT_FALSE(rescanAndReadTabs(*model).empty());

    const auto autoSelect = [&](model::DisplayElement element) {
        std::promise<bool> answer;
        model->perform(std::make_shared<autoselection::AutoSelectRequests>(element, [&](bool nothingSelected) {
            EXPECT_TRUE(mainQueue->isCurrent()) << "answered on the main queue";
            answer.set_value(nothingSelected);
        }));
        return answer.get_future().get();
    };
    const auto selectedIn = [&](model::DisplayElement element) {
        std::size_t count = 0;
        onModelQueue(*model,
                     [&](model::AppModelImpl& m) { count = m.subModel(element)->selectionBag()->selectedCount(); });
        return count;
    };

    EXPECT_FALSE(autoSelect(model::DisplayElement::duplicateFiles));
    EXPECT_EQ(selectedIn(model::DisplayElement::duplicateFiles), 3u);
    onModelQueue(*model, [&](model::AppModelImpl& m) {
        std::dynamic_pointer_cast<categories::DuplicatesModel>(m.subModel(model::DisplayElement::duplicateFiles))
            ->forEachGroup([&](const auto& group) {
                std::size_t unticked = 0;
                for (const auto& item : group->items())
                    unticked += item->isSelected() ? 0 : 1;
                EXPECT_EQ(unticked, 1u) << group->sortName();
            });
    });
    EXPECT_TRUE(autoSelect(model::DisplayElement::duplicateFiles)) << "nothing left to tick";
    EXPECT_EQ(selectedIn(model::DisplayElement::duplicateFiles), 3u);

    EXPECT_TRUE(autoSelect(model::DisplayElement::biggestFiles));
    EXPECT_EQ(selectedIn(model::DisplayElement::biggestFiles), 0u);

    releaseModel(model);
    foundation::SettingsStore::setStandard(nullptr);
}

}  // namespace
