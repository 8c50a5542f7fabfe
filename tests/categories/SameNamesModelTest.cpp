/*
 * Small file trees are built in a shared test world, grouped by file name through the model, and
 * compared as a map from group name to file count. The fixture gives the model a data source
 * backed by a plain map, so a test decides which files are copies of each other. A scan is
 * start(), which resets the model and sets its options, followed by build(). With duplicates
 * enabled the category then stays scanning until duplicatesDidChange(), or a build without
 * folders, ends the wait. Other tests remove files, cancel at a chosen call or filter the list,
 * and check what is still grouped and selected.
 */
#include "categories/samenames/SameNamesModel.h"

#include "GroupedModelsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tdl::categories {
namespace {

using filetree::FileSystemItemPtr;
using testing::GroupedModelsWorld;
using testing::makeOperation;

// The duplicates groups the application model would answer.
struct FakeDuplicates final : model::SameNamesModelDataSource {
    // Keyed by the node's address without owning the node, so files with equal names stay distinct
    // and a node must outlive the use of its entry.
    std::map<const filetree::FileSystemItem*, std::shared_ptr<model::GroupItemInterface>> groups;
    std::shared_ptr<model::GroupItemInterface> duplicatesGroup(const filetree::FileSystemItem& item) override
    {
        // A file that was never given to copies() gets null, which is how a test says that it has
        // no duplicates.
        const auto found = groups.find(&item);
        return found == groups.end() ? nullptr : found->second;
    }
};

struct SameNamesModelTest : ::testing::Test {
    GroupedModelsWorld w;
    // The tests fill this map after SetUp has handed it to the model, so the fixture and the model
    // have to work with the same object.
    std::shared_ptr<FakeDuplicates> duplicates = std::make_shared<FakeDuplicates>();
    std::shared_ptr<filetree::FileSystemItemAcceptabilityCheckerImpl> checker =
        std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    std::shared_ptr<SameNamesModel> model;

    void SetUp() override
    {
        model = SameNamesModel::create(w.factory, {w.autoselector, w.progressQueue, nullptr});
        model->setDataSource(duplicates);
        start(false, 0);
    }
    // Begins a new scan. Both options are set on each call, so no value from an earlier round
    // carries over.
    void start(bool withDuplicates, std::int64_t minimum)
    {
        model->reset(true);
        model->setDuplicatesScanningEnabled(withDuplicates);
        model->setMinSameNamesFilesSize(minimum);
    }
    // The default size of 100 passes a minimum of 0. Nothing here takes nodes out of the tree
    // again, so files of earlier rounds are still there at the next build.
    FileSystemItemPtr file(const std::string& name, const std::string& folder, std::int64_t size = 100)
    {
        return w.world.node(name, size, 0, folder);
    }
    // The default argument is evaluated at each call, so a build without an argument does not
    // reuse an operation that an earlier build cancelled.
    void build(std::shared_ptr<foundation::BlockOperation> operation = makeOperation())
    {
        model->buildGroups(std::vector<filetree::FolderSystemItemPtr>{w.world.root}, w.progress, std::move(operation),
                           checker);
    }
    // The names of the groups, each with its file count.
    std::map<std::string, std::size_t> shown() const
    {
        // Two groups of one name would fall into a single entry here, with the count of the later
        // one.
        std::map<std::string, std::size_t> result;
        model->forEachGroup([&](const auto& group) { result[group->sortName()] = group->items().size(); });
        return result;
    }
    // Marks the files as copies of each other (one duplicates group).
    void copies(const std::vector<FileSystemItemPtr>& nodes)
    {
        // The shared group object is what makes the files copies. Each call makes another group,
        // and a node passed twice belongs to the later one.
        auto group = w.world.group();
        for (const auto& node : nodes)
            duplicates->groups[node.get()] = group;
    }
    // Gives null when no group lists the node. The pointer shares ownership, so the item can still
    // be examined after its group has gone.
    std::shared_ptr<SameNamesFileItem> itemOf(const FileSystemItemPtr& node)
    {
        std::shared_ptr<SameNamesFileItem> found;
        model->forEachGroup([&](const auto& group) {
            for (const auto& item : group->items())
                if (item->content() == node)
                    found = item;
        });
        return found;
    }
};

TEST_F(SameNamesModelTest, FilesStrictlyLargerThanTheMinimumAreGroupedByTheirExactName)
{
    struct Case {
        const char* what;
        std::int64_t minimum;
        std::int64_t size;
        bool grouped;
    };
    const std::vector<Case> cases = {
        {"at the minimum", 34816, 34816, false},
        {"one byte above", 34816, 34817, true},
        {"empty files with no minimum", 0, 0, false},
        {"one byte with no minimum", 0, 1, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a name of its own, because the earlier files stay in the tree. The
        // increment comes before the folders are named: the first round puts f0.dat into x1 and
        // y1.
        const std::string name = "f" + std::to_string(round++) + ".dat";
        file(name, "x" + std::to_string(round), c.size);
        file(name, "y" + std::to_string(round), c.size);
        start(false, c.minimum);
        build();
        // Only this round's name is looked up, since older files may be grouped too: f1.dat with
        // its 34817 bytes also passes the minimum of 0 in the two rounds after it.
        EXPECT_EQ(shown().count(name), c.grouped ? 1u : 0u);
    }

    file("Report.txt", "a");
    file("report.txt", "b");
    file("notes.txt", "a");
    file("notes.txt", "b/deeper");
    file("single.txt", "a");
    start(false, 0);
    build();
    const auto groups = shown();
    EXPECT_EQ(groups.count("Report.txt") + groups.count("report.txt"), 0u) << "letter case makes two names";
    EXPECT_EQ(groups.at("notes.txt"), 2u) << "one name in two folders";
    EXPECT_EQ(groups.count("single.txt"), 0u);
    EXPECT_FALSE(model->modelInfo()->isScanning()) << "without duplicates the build ends the category";
    EXPECT_EQ(model->modelInfo()->size(), model->totalSize());
}

TEST_F(SameNamesModelTest, APackageCountsAsOneFileAndNothingInsideItIsCollected)
{
    w.world.dir.folder("apps/Tool.app");
    w.world.dir.file("apps/Tool.app/notes.txt", 100);
    auto apps = w.world.root->getFolderItemByFolderPath(w.world.dir.pathOf("apps"));
    // The package node is created directly, with a notes.txt node beneath it. If the build went
    // into packages, that node and docs/notes.txt would form a pair, so the absence of a notes.txt
    // group shows that it does not.
    auto bundle = filetree::FolderSystemItem::create("Tool.app", apps, true, 500, true, 0, false, 500);
    filetree::FileSystemItem::create("notes.txt", bundle.get(), true, 100, 0, false, 100);
    file("Tool.app", "other");
    file("notes.txt", "docs");
    start(false, 0);
    build();
    const auto groups = shown();
    EXPECT_EQ(groups.at("Tool.app"), 2u) << "the bundle and a file of its name";
    EXPECT_EQ(groups.count("notes.txt"), 0u) << "nothing inside a package is collected";
}

TEST_F(SameNamesModelTest, WithDuplicatesTheCategoryWaitsAndThenDropsGroupsMadeOnlyOfCopies)
{
    const auto pairA = file("pair.bin", "a");
    const auto pairB = file("pair.bin", "b");
    copies({pairA, pairB});
    const auto mixedA = file("mixed.bin", "a", 200);
    const auto mixedB = file("mixed.bin", "b", 200);
    // This third file gets no duplicates group, which is the one difference in kind between
    // mixed.bin and pair.bin.
    file("mixed.bin", "c", 200);
    copies({mixedA, mixedB});
    start(true, 0);
    build();
    EXPECT_TRUE(model->modelInfo()->isScanning()) << "waiting for the duplicates";
    EXPECT_TRUE(model->waitingForDuplicatesCalculation());
    EXPECT_EQ(shown().size(), 2u);

    // Now the copies count. Both files of pair.bin share one duplicates group, so the name goes;
    // mixed.bin has a file outside its group and keeps all three, 3 x 200 = 600 bytes.
    model->duplicatesDidChange();
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(shown(), (std::map<std::string, std::size_t>{{"mixed.bin", 3}}));
    EXPECT_EQ(model->totalSize(), 600);
    EXPECT_EQ(model->modelInfo()->size(), 600);
    EXPECT_NE(itemOf(mixedA)->duplicateGroup(), nullptr) << "each file learned its duplicates group";

    // A second build in the same scan only ends the scanning state.
    build();
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(SameNamesModelTest, AStopWhileWaitingKeepsTheGroupsBuilt)
{
    file("a.bin", "x");
    file("a.bin", "y");
    start(true, 0);
    build();
    ASSERT_TRUE(model->modelInfo()->isScanning());
    // Neither folders nor an operation are passed: this form of the call ends the wait and leaves
    // the a.bin group as it was built.
    model->buildGroups(std::nullopt, w.progress, nullptr, checker);
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(SameNamesModelTest, GroupsFollowRemovedFilesAndFilesLeftBehindAreDeselected)
{
    const auto twoA = file("two.bin", "a");
    const auto twoB = file("two.bin", "b");
    const auto threeA = file("three.bin", "a");
    const auto threeB = file("three.bin", "b");
    const auto threeC = file("three.bin", "c");
    const auto keptA = file("kept.bin", "a");
    file("kept.bin", "b");
    file("kept.bin", "c");
    // Only two of the three files are copies, so three.bin is listed at first and becomes a group
    // of mere copies once threeA is removed.
    copies({threeB, threeC});
    start(true, 0);
    build();
    model->duplicatesDidChange();
    ASSERT_EQ(shown().size(), 3u);
    // Everything is selected before the removals, so that a later deselection can be seen.
    model->selectAll();

    const auto& tree = w.factory->treeChangeCenter();
    // The tree change runs inside a batch of both item types, the same-names one outermost. Both
    // batches have ended when remove() returns, so the checks after it see the settled groups.
    const auto remove = [&](const FileSystemItemPtr& node) {
        SameNamesGroupItem::performBatchRemoval(
            [&] { GroupItem::performBatchRemoval([&] { tree->removeItem(node); }); });
    };
    // Fetched before the removal, because itemOf() finds nothing once the two.bin group is gone.
    const auto leftB = itemOf(twoB);
    remove(twoA);
    EXPECT_EQ(shown().count("two.bin"), 0u) << "one file has no same-name partner";
    EXPECT_FALSE(leftB->isSelected()) << "the file left on disk is deselected";

    remove(threeA);
    EXPECT_EQ(shown().count("three.bin"), 0u) << "the two left are copies the duplicates show";
    remove(keptA);
    EXPECT_EQ(shown().at("kept.bin"), 2u);

    // Eight files were selected. Three were removed, and one of two.bin and two of three.bin were
    // deselected with their groups, which leaves the two of kept.bin.
    const auto list = model->makeRemoveList();
    ASSERT_NE(list, nullptr);
    // The cast is unchecked and relies on the test world supplying the fake list.
    const auto& items = static_cast<model::testing::FakeRemoveList&>(*list).items;
    EXPECT_EQ(items.size(), 2u) << "only the two files still listed";
    EXPECT_EQ(model->selectionBag()->selectedCount(), 2u);
}

TEST_F(SameNamesModelTest, ACancelStopsTheBuildAtItsPhase)
{
    for (const char* folder : {"a", "b"}) {
        file("one.bin", folder);
        file("two.bin", folder);
        file("three.bin", folder);
    }
    // Cancelled before the build: the collected files make no group.
    auto cancelled = makeOperation();
    cancelled->cancel();
    start(false, 0);
    build(cancelled);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());

    // Cancelled while the second file of the first name is made: that group
    // is kept, the other names are not grouped.
    auto operation = makeOperation();
    // The hook cancels this very object at the chosen call, so the same operation must go to
    // build(). The counter starts at 0 again because earlier builds may have raised it.
    w.types->operation = operation;
    w.types->calls = 0;
    w.types->cancelAtCall = 2;
    start(false, 0);
    build(operation);
    const auto groups = shown();
    // Which of the three names is handled first is left open, so the check asks for one group of
    // two files and not for a certain name.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.begin()->second, 2u);
    EXPECT_EQ(model->modelInfo()->size(), model->totalSize());

    // Cancelled at the first file: a name left with one file is no group.
    operation = makeOperation();
    w.types->operation = operation;
    w.types->calls = 0;
    w.types->cancelAtCall = 1;
    start(false, 0);
    build(operation);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
}

TEST_F(SameNamesModelTest, AutoSelectionTouchesOnlyTheGroupsTheListShows)
{
    file("alpha.bin", "a");
    file("alpha.bin", "b");
    file("beta.bin", "a");
    file("beta.bin", "b");
    start(false, 0);
    build();
    // The filter hides beta.bin while the model still holds its group; a second recorded run would
    // mean that the hidden group was passed on as well.
    model->setFilteringString("alpha");
    model->autoSelect();
    ASSERT_EQ(w.autoselector->sameNamesRuns.size(), 1u);
    EXPECT_EQ(w.autoselector->sameNamesRuns[0]->sortName(), "alpha.bin");
    EXPECT_EQ(model->selectionBag()->selectedCount(), 1u);
}

}  // namespace
}  // namespace tdl::categories
