#include "removal/list/StandardRemoveList.h"

#include "FakeRemovalFileSystem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "foundation/UserDefaults.h"
#include "model/ItemsTestFakes.h"
#include "removal/list/RemovalContentObjectsConstructor.h"
#include "removal/requests/DeselectAllItemsOfRemoveListRequest.h"
#include "removal/requests/RemoveItemSelectPushable.h"
#include "removal/requests/StartRemoveAppContentModelActionPushable.h"
#include "removal/results/FolderItem.h"
#include "removal/results/OutlineItem.h"
#include "removal/results/RemoveResultGroupItem.h"
#include "removal/results/RemoveRowNode.h"
#include "support/FixedMountTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tdl::removal {
namespace {

using filetree::FileSystemItem;
using filetree::FolderSystemItem;

// Paths of the rows under `nodes`, depth first; folders as "[path]" and
// result headers by their title.
std::vector<std::string> describe(const RemoveListNodes& nodes)
{
    std::vector<std::string> out;
    for (const auto& node : nodes) {
        if (auto row = std::dynamic_pointer_cast<RemoveRowNode>(node)) {
            out.push_back(row->item()->url());
        } else if (auto group = std::dynamic_pointer_cast<RemoveResultGroupItem>(node)) {
            out.push_back(group->title() + ":");
            for (auto& line : describe(group->displayItems()))
                out.push_back("  " + line);
        } else if (auto folder = std::dynamic_pointer_cast<FolderItem>(node)) {
            out.push_back("[" + folder->path() + "]");
            for (auto& line : describe(folder->displayItems()))
                out.push_back("  " + line);
        }
    }
    return out;
}

// Two categories over one scanned tree: the remove list is made from the
// first one's selection; the second holds the same files.
class StandardRemoveListTest : public ::testing::Test {
protected:
    StandardRemoveListTest()
    {
        foundation::UserDefaults::setStandard(nullptr);
        m_root = filetree::VolumeSystemItem::create("/scan", 0, 0);
        m_x = FolderSystemItem::create("x", m_root.get(), true, 0, false, 0, false, 0);
        m_y = FolderSystemItem::create("y", m_root.get(), true, 0, false, 0, false, 0);
        m_fs->clock = m_executor->clock();
        addFile(m_x.get(), "a.txt");
        addFile(m_x.get(), "b.txt");
        addFile(m_y.get(), "c.txt");
        addFile(m_root.get(), "d.txt");
    }
    ~StandardRemoveListTest() override
    {
        m_list.reset();
        m_executor->runUntilIdle();
        foundation::UserDefaults::setStandard(nullptr);
    }

    void addFile(FolderSystemItem* parent, const std::string& name)
    {
        auto node = FileSystemItem::create(name, parent, true, 100, 0, false, 100);
        m_fs->add(node->path());
        auto item = m_world.factory->makeFileItem(node, m_category);
        m_category->add(item);
        auto other = m_world.factory->makeFileItem(node, m_otherCategory);
        m_otherCategory->add(other);
        item->setIsSelected(true);
        m_items.push_back(item);
    }

    StandardRemoveListEnvironment environment()
    {
        StandardRemoveListEnvironment env;
        env.run.fileSystem = m_fs;
        env.run.mountTable = m_mounts;
        env.run.operationQueue = m_queue;
        env.run.clock = m_executor->clock();
        env.run.homeFolder = "/home/ann";
        env.defaults = foundation::UserDefaults::standard();
        return env;
    }

    // As the factory does it: the category's selection through the bag.
    std::shared_ptr<StandardRemoveList> makeList()
    {
        RemovalContentObjectsConstructor constructor(nullptr, environment());
        constructor.setTreeChangeCenter(m_world.factory->treeChangeCenter());
        auto items = m_category->bag->selectedItems<model::ItemConvertableToRemoveListModelItem>();
        EXPECT_TRUE(items.has_value());
        m_list = std::static_pointer_cast<StandardRemoveList>(
            constructor.makeRemoveList(m_world.center->makeTracker(), std::move(*items), m_category->bag, m_executor));
        return m_list;
    }

    std::shared_ptr<SimpleRemoveItem> row(const std::string& path) const
    {
        for (const auto& item : m_list->kernelItems())
            if (item->url() == path)
                return item;
        return nullptr;
    }

    void run(RemoveMode mode = RemoveMode::toTrash, UnableToMoveToTrashRequest question = {})
    {
        ASSERT_TRUE(m_list->startRemove(mode, question));
        m_executor->runUntilIdle();
    }

    model::testing::ItemsWorld m_world;
    std::shared_ptr<model::testing::FakeGroup> m_category = m_world.makeGroup();
    std::shared_ptr<model::testing::FakeGroup> m_otherCategory = m_world.makeGroup();
    std::shared_ptr<foundation::ManualExecutor> m_executor = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::OperationQueue> m_queue =
        std::make_shared<foundation::OperationQueue>("removal", 4, m_executor);
    std::shared_ptr<test::FakeRemovalFileSystem> m_fs = std::make_shared<test::FakeRemovalFileSystem>();
    std::shared_ptr<platform::FixedMountTable> m_mounts = std::make_shared<platform::FixedMountTable>(
        std::vector<platform::MountEntry>{platform::FixedMountTable::entry("/", "ext4")});
    filetree::VolumeSystemItemPtr m_root;
    filetree::FolderSystemItemPtr m_x;
    filetree::FolderSystemItemPtr m_y;
    std::vector<std::shared_ptr<model::FileItem>> m_items;
    std::shared_ptr<StandardRemoveList> m_list;
};

TEST_F(StandardRemoveListTest, TheSelectionBecomesTheRowsAndAnUncheckedRowIsLeftAlone)
{
    makeList();
    ASSERT_EQ(m_list->kernelItems().size(), 4u);
    EXPECT_TRUE(m_list->isAllItemsSelected());
    EXPECT_EQ(m_list->totalCount(), 4);
    EXPECT_EQ(m_list->totalSize(), 400);

    // The row's check box goes through the model queue's action.
    auto b = row("/scan/x/b.txt");
    std::make_shared<RemoveItemSelectPushable>(b->tracker(), false)->performBlock()();
    EXPECT_FALSE(b->isSelected());
    EXPECT_FALSE(m_items[1]->isSelected()) << "the category page follows";
    EXPECT_EQ(m_list->totalCount(), 3);
    EXPECT_FALSE(m_list->isAllItemsSelected());

    run();
    EXPECT_EQ(m_fs->removed.size(), 3u);
    EXPECT_EQ(std::count(m_fs->removed.begin(), m_fs->removed.end(), "/scan/x/b.txt"), 0);
    EXPECT_TRUE(b->state().isNone());
    EXPECT_TRUE(b->removeStartedSkippingCurrentItem());
    EXPECT_TRUE(row("/scan/x/a.txt")->state().isRemoved());
    EXPECT_EQ(m_list->totalCount(), 3);
    EXPECT_EQ(m_list->totalSize(), 300);
    EXPECT_TRUE(m_list->data().state.isCompleted());
}

TEST_F(StandardRemoveListTest, TheThreeViewModesArrangeTheSameRows)
{
    makeList();
    m_list->setRemoveListView(RemoveListView::plane);
    auto plain = describe(m_list->arrangedItems());
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}));

    m_list->setViewMode(static_cast<int>(RemoveListView::folders));
    EXPECT_EQ(describe(m_list->arrangedItems()),
              (std::vector<std::string>{"[/scan]", "  /scan/d.txt", "[/scan/x]", "  /scan/x/a.txt", "  /scan/x/b.txt",
                                        "[/scan/y]", "  /scan/y/c.txt"}));

    m_list->setRemoveListView(RemoveListView::outline);
    EXPECT_EQ(describe(m_list->arrangedItems()),
              (std::vector<std::string>{"[/scan]", "  [/scan/x]", "    /scan/x/a.txt", "    /scan/x/b.txt",
                                        "  [/scan/y]", "    /scan/y/c.txt", "  /scan/d.txt"}))
        << "one level per folder below /, sub-folders before files";

    foundation::UserDefaults::standard()->setObject("viewMode", foundation::PlistValue(7));
    EXPECT_EQ(m_list->removeListView(), RemoveListView::plane) << "an unknown stored mode reads as the plain list";
}

TEST_F(StandardRemoveListTest, ARunsResultsStandUnderNotRemovedThenRemoved)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "denied"};
    run();
    EXPECT_TRUE(row("/scan/y/c.txt")->state().isFailed());
    EXPECT_EQ(m_list->data().failedToRemoveItemsCount, 1);

    m_list->setRemoveListView(RemoveListView::folders);
    const auto arranged = describe(m_list->arrangedItems());
    EXPECT_EQ(arranged,
              (std::vector<std::string>{"Not Removed:", "  [/scan/y]", "    /scan/y/c.txt", "Removed:", "  [/scan]",
                                        "    /scan/d.txt", "  [/scan/x]", "    /scan/x/a.txt", "    /scan/x/b.txt"}));
}

TEST_F(StandardRemoveListTest, ARunWhereEveryRowFailedHasNoHeaders)
{
    makeList();
    for (const auto& item : m_list->kernelItems())
        m_fs->failures[item->url()] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "x"};
    run();
    m_list->setRemoveListView(RemoveListView::plane);
    EXPECT_EQ(m_list->arrangedItems().size(), 4u);
    EXPECT_EQ(std::dynamic_pointer_cast<RemoveResultGroupItem>(m_list->arrangedItems().front()), nullptr);
}

TEST_F(StandardRemoveListTest, ARetryTouchesOnlyTheFailedRows)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "busy"};
    run();
    ASSERT_EQ(m_fs->removed.size(), 3u);

    m_fs->failures.clear();
    m_fs->removed.clear();
    run();
    EXPECT_EQ(m_fs->removed, (std::vector<std::string>{"/scan/y/c.txt"}));
    EXPECT_TRUE(row("/scan/y/c.txt")->state().isRemoved());
    EXPECT_EQ(m_list->data().successfullyRemovedItemsCount, 4) << "the earlier run's removals still count";
    EXPECT_EQ(m_list->data().failedToRemoveItemsCount, 0);
    EXPECT_EQ(m_list->totalSize(), 400);
}

TEST_F(StandardRemoveListTest, AStartWhileARunIsUnderWayIsRefused)
{
    makeList();
    auto start = [&] {
        std::make_shared<StartRemoveAppContentModelActionPushable>(m_list->tracker(), RemoveMode::toTrash,
                                                                   UnableToMoveToTrashRequest{})
            ->performBlock()();
    };
    start();
    EXPECT_TRUE(m_list->isRunning());
    EXPECT_FALSE(m_list->startRemove(RemoveMode::permanently, {}));
    start();  // the same display item's second start
    m_executor->runUntilIdle();
    EXPECT_EQ(m_fs->removed.size(), 4u) << "each file handled once";
    EXPECT_TRUE(m_fs->removedForGood.empty()) << "the refused permanent run did not take over";
    EXPECT_FALSE(m_list->isRunning());
    EXPECT_TRUE(m_list->data().state.isCompleted());
}

TEST_F(StandardRemoveListTest, OnlyTheItemsWithoutATrashAreAskedAboutAndDeleted)
{
    makeList();
    m_fs->trashStates["/scan/y/c.txt"] = platform::TrashState::blocked;
    std::vector<std::vector<std::string>> asked;
    run(RemoveMode::toTrash, [&](const std::vector<std::string>& paths) {
        asked.push_back(paths);
        return UnableToMoveToTrashResponse::removePermanently;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::string>{"/scan/y/c.txt"}));
    EXPECT_EQ(m_fs->removed.size(), 4u);
    EXPECT_EQ(m_fs->removedForGood, (std::set<std::string>{"/scan/y/c.txt"})) << "the rest went to the Trash";
}

TEST_F(StandardRemoveListTest, NoQuestionWhenEveryTrashIsUsableAndUseDefaultKeepsTheTrash)
{
    makeList();
    int asked = 0;
    m_fs->trashStates["/scan/d.txt"] = platform::TrashState::missing;
    run(RemoveMode::toTrash, [&](const std::vector<std::string>&) {
        ++asked;
        return UnableToMoveToTrashResponse::useDefault;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_fs->removedForGood.empty());
}

TEST_F(StandardRemoveListTest, RemovedFilesLeaveTheTreeAndEveryCategory)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "busy"};
    const auto a = m_items[0]->content();
    run();
    const auto children = m_x->childrenArray();
    EXPECT_EQ(std::find(children.begin(), children.end(), a), children.end()) << "a.txt left its folder";
    ASSERT_EQ(m_category->items.size(), 1u);
    EXPECT_EQ(m_category->items[0]->content()->path(), "/scan/y/c.txt");
    ASSERT_EQ(m_otherCategory->items.size(), 1u) << "the other category lost the same files";
    EXPECT_EQ(m_otherCategory->items[0]->content()->path(), "/scan/y/c.txt");
    EXPECT_EQ(m_category->bag->selectedCount(), 1u);
}

TEST_F(StandardRemoveListTest, CheckAllAndUncheckAllReachTheCategory)
{
    makeList();
    std::make_shared<DeselectAllItemsOfRemoveListRequest>(m_list->tracker())->performBlock()();
    EXPECT_FALSE(m_list->hasSelectedItem());
    EXPECT_EQ(m_category->bag->selectedCount(), 0u);
    m_list->selectAll();
    EXPECT_TRUE(m_list->isAllItemsSelected());
    EXPECT_EQ(m_category->bag->selectedCount(), 4u);
}

}  // namespace
}  // namespace tdl::removal
