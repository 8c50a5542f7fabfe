/*
 * Checks the groups of files that share a name: how names become keys, how files learn their
 * duplicates groups, what the totals are, how removals are announced, how groups sort and when
 * their visibility changes. The fixture's groups hang under one main selection bag and tell one
 * recording listener, so both add up over all the groups a test makes. Files are removed either
 * directly from the group or through the tree change center, which reaches the file items and
 * through them the group. Tests clear the recorded calls after setup when just the later ones
 * matter.
 */
#include "categories/samenames/SameNamesGroupItem.h"

#include "GroupsTestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace tdl::categories {
namespace {

using model::AppCommonSortOption;
using model::FileType;
using model::SelectionFilterOption;
using testing::GroupsWorld;
using testing::secondsSinceEpoch;

const std::string kComposed = "Caf\xC3\xA9.txt";     // "Café.txt", é as U+00E9
const std::string kDecomposed = "Cafe\xCC\x81.txt";  // "Café.txt", e + U+0301

struct RecordingListener final : SameNamesGroupChangeListener {
    // Groups are kept by address, so a test can check which group spoke; the pointers are valid
    // while the test holds those groups.
    std::vector<std::pair<SameNamesGroupItem*, SameNamesGroupChangeType>> calls;
    void groupDidChange(SameNamesGroupItem& group, SameNamesGroupChangeType change) override
    {
        calls.emplace_back(&group, change);
    }
    void autoselectGroup(const std::shared_ptr<SameNamesGroupItem>&) override {}
    int count(SameNamesGroupChangeType change) const
    {
        int n = 0;
        // The comparison adds 1 for a call of the wanted kind and 0 for another.
        for (const auto& call : calls)
            n += call.second == change;
        return n;
    }
};

// Duplicates groups by node, as the duplicates model answers them.
struct FixedDuplicates final : SameNamesGroupItemDataSource {
    // Keyed by the node's address, not its name, because the files of one group all have the same
    // name.
    std::map<const filetree::FileSystemItem*, std::shared_ptr<model::GroupItemInterface>> groups;
    std::shared_ptr<model::GroupItemInterface> duplicateGroup(SameNamesGroupItem&,
                                                              const filetree::FileSystemItem& item) override
    {
        const auto found = groups.find(&item);
        // Null tells the group that this file has no known copies.
        return found == groups.end() ? nullptr : found->second;
    }
};

struct SameNamesGroupItemTest : ::testing::Test {
    GroupsWorld world;
    // Parent bag of the groups made by group(); counts and sizes read from it cover all of them
    // together.
    std::shared_ptr<model::SelectionBag> mainBag = world.factory->makeSelectionBag();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    std::shared_ptr<SameNamesGroupItem> group(bool ignoreSelectionOption = true)
    {
        // The unchecked cast relies on the world's factory making real same-names groups.
        // ignoreSelectionOption decides whether the group follows its list's selected filter, as
        // SelectedFilesViewVisibility shows.
        auto made = std::static_pointer_cast<SameNamesGroupItem>(
            world.factory->makeSameNamesGroupItem(mainBag, true, ignoreSelectionOption));
        made->setChangeListener(listener);
        return made;
    }
    std::shared_ptr<SameNamesFileItem> file(const std::shared_ptr<SameNamesGroupItem>& owner,
                                            const filetree::FileSystemItemPtr& node)
    {
        // Made directly and not through the factory, so the type is a document whatever the name
        // ends in. The item isn't in the group yet: the caller has to add it.
        return SameNamesFileItem::create(world.center->makeTracker(), node, owner, world.factory->treeChangeCenter(),
                                         FileType::document, world.text);
    }
    std::shared_ptr<SameNamesFileItem> file(const std::shared_ptr<SameNamesGroupItem>& owner, const std::string& name,
                                            std::int64_t size, std::int64_t mtime, const std::string& folder)
    {
        return file(owner, world.node(name, size, mtime, folder));
    }
    // A group of `count` files named `name`, in folders f0, f1, ...
    std::pair<std::shared_ptr<SameNamesGroupItem>, std::vector<std::shared_ptr<SameNamesFileItem>>> filled(
        const std::string& name, int count, std::int64_t size = 10)
    {
        auto made = group();
        std::vector<std::shared_ptr<SameNamesFileItem>> files;
        for (int i = 0; i < count; ++i)
            files.push_back(file(made, name, size, 1'000 + i, name + "-f" + std::to_string(i)));
        made->addItems(files);
        return {made, files};
    }
};

TEST_F(SameNamesGroupItemTest, CanonicallyEquivalentNamesAreOneGroup)
{
    // The two spellings on disk are two files; grouped by the name key they are one group.
    const auto composed = world.node(kComposed, 10, 0, "one");
    const auto decomposed = world.node(kDecomposed, 10, 0, "two");
    const auto other = world.node("cafe\xCC\x81.txt", 10, 0, "three");  // another letter case
    std::map<std::string, std::vector<filetree::FileSystemItemPtr>> byName;
    // Groups the nodes by key as a caller would: both spellings of "Café.txt" give the composed
    // key, while the lower-case name gives a key of its own, hence two entries.
    for (const auto& node : {composed, decomposed, other})
        byName[SameNamesGroupItem::nameKey(node->name(), world.text.get())].push_back(node);
    ASSERT_EQ(byName.size(), 2u) << "case still tells names apart";
    // at() throws if the key is missing, so this line also checks that the composed spelling is
    // the one used as key.
    const auto& cafe = byName.at(kComposed);
    ASSERT_EQ(cafe.size(), 2u);

    auto made = group();
    std::vector<std::shared_ptr<SameNamesFileItem>> files;
    for (const auto& node : cafe)
        files.push_back(file(made, node));
    made->addItems(files);
    EXPECT_EQ(made->items().size(), 2u);
    // The search text is lower case and composed, so it has to match across letter case as well as
    // spelling.
    EXPECT_TRUE(made->match("caf\xC3\xA9", std::nullopt)) << "the search finds both spellings";
    // The byte FF can't occur in valid UTF-8; such a name must still get a usable key, so it comes
    // back unchanged.
    EXPECT_EQ(SameNamesGroupItem::nameKey("\xff.txt", world.text.get()), "\xff.txt") << "bytes stay as they are";
}

TEST_F(SameNamesGroupItemTest, EachFileKnowsItsDuplicatesGroup)
{
    // Four files of one name: two pairs of identical copies.
    auto [quad, files] = filled("report.pdf", 4);
    auto source = std::make_shared<FixedDuplicates>();
    auto pairA = world.group();
    auto pairB = world.group();
    source->groups[files[0]->content().get()] = pairA;
    source->groups[files[1]->content().get()] = pairA;
    source->groups[files[2]->content().get()] = pairB;
    source->groups[files[3]->content().get()] = pairB;
    quad->setDataSource(source);
    // Setting the source fetches nothing; the marks appear when updateDuplicateGroups() asks the
    // source about the files.
    EXPECT_EQ(files[0]->duplicateGroup(), nullptr) << "no marks before the duplicates are known";
    quad->updateDuplicateGroups();
    EXPECT_EQ(files[0]->duplicateGroup(), pairA);
    EXPECT_EQ(files[3]->duplicateGroup(), pairB);
    EXPECT_EQ(GroupsWorld::proxyOf(*quad).contentChanges, 1) << "the rows re-read their marks";
    // Covered means that the duplicates groups already show all the files: here 2 + 2 of the 4,
    // each beside a copy.
    EXPECT_TRUE(quad->isCoveredByDuplicates());

    // Three files of which two are copies: the third still needs showing.
    auto [trio, three] = filled("notes.txt", 3);
    auto pair = world.group();
    source->groups[three[0]->content().get()] = pair;
    source->groups[three[1]->content().get()] = pair;
    trio->setDataSource(source);
    trio->updateDuplicateGroups();
    EXPECT_EQ(three[2]->duplicateGroup(), nullptr);
    EXPECT_FALSE(trio->isCoveredByDuplicates());
    // One file alone in its duplicates group does not cover it either.
    source->groups[three[2]->content().get()] = world.group();
    trio->updateDuplicateGroups();
    EXPECT_FALSE(trio->isCoveredByDuplicates());

    // Without a source (the model is gone) the marks are cleared.
    source.reset();
    quad->updateDuplicateGroups();
    EXPECT_EQ(files[0]->duplicateGroup(), nullptr);
    EXPECT_FALSE(quad->isCoveredByDuplicates());
}

TEST_F(SameNamesGroupItemTest, TotalsDatesAndTheEmptiedGroup)
{
    auto [made, files] = filled("a.txt", 3, 100);
    // Three files of 100 bytes, modified at 1000, 1001 and 1002: the total is 300 and the group's
    // date is that of its newest file.
    EXPECT_EQ(made->totalSize(), 300);
    EXPECT_EQ(made->lastModificationDate(), secondsSinceEpoch(1'002));
    EXPECT_EQ(made->sortName(), "a.txt");
    EXPECT_EQ(made->fileType(), FileType::document);
    EXPECT_EQ(mainBag->totalCount(), 3u) << "the files reach the category's bag";
    const auto content = made->makeDisplayContent();
    EXPECT_EQ(content.totalDuplicatesCount, 3u);
    EXPECT_EQ(content.theMostRelevantItemUrl, files[0]->url());

    // Takes out the newest file, so a date that was merely kept as a maximum would stay at 1002.
    made->removeItem(*files[2]);
    EXPECT_EQ(made->lastModificationDate(), secondsSinceEpoch(1'001)) << "recomputed over the rest";
    made->removeItem(*files[0]);
    made->removeItem(*files[1]);
    // An emptied group must still answer: size 0, the epoch, "/" as name and path, and no file
    // type.
    EXPECT_EQ(made->totalSize(), 0);
    EXPECT_EQ(made->lastModificationDate(), secondsSinceEpoch(0));
    EXPECT_EQ(made->sortName(), "/");
    EXPECT_EQ(made->makeDisplayContent().theMostRelevantItemUrl, "/");
    EXPECT_EQ(made->fileType(), FileType::none);
    // An empty search text matches even without files, while a real one finds no name to match.
    EXPECT_TRUE(made->match("", std::nullopt));
    EXPECT_FALSE(made->match("a", std::nullopt));
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::itemRemoved), 3);

    auto empty = group();
    empty->addItems({});
    // One call came from the three files added by filled() and one from the empty list, so
    // addItems tells once per call, however many files it gets.
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::itemAdded), 2);
}

TEST_F(SameNamesGroupItemTest, BatchesAreToldOncePerGroupAndNestAfterFileGroups)
{
    auto [made, files] = filled("x.bin", 4);
    auto duplicates = world.group();
    std::vector<std::string> order;
    struct DuplicatesListener final : GroupChangeListener {
        std::vector<std::string>& order;
        explicit DuplicatesListener(std::vector<std::string>& o) : order(o) {}
        void groupDidChange(GroupItem&, GroupChangeType) override { order.push_back("duplicates"); }
        void autoselectGroup(const std::shared_ptr<GroupItem>&) override {}
    };
    auto copy = world.file(duplicates, "copy");
    // The copy is added before the listener is set, so the order holds nothing but what the
    // removals cause.
    duplicates->addItem(copy);
    auto duplicatesListener = std::make_shared<DuplicatesListener>(order);
    duplicates->setChangeListener(duplicatesListener);
    listener->calls.clear();

    // Two batches of different kinds, one inside the other. Each holds back the news of its own
    // kind of group until it ends, so the duplicates group speaks while the same-names group is
    // still silent.
    SameNamesGroupItem::performBatchRemoval([&] {
        GroupItem::performBatchRemoval([&] {
            for (int i = 0; i < 3; ++i)
                world.factory->treeChangeCenter()->removeItem(files[i]->content());
            world.factory->treeChangeCenter()->removeItem(copy->content());
        });
        EXPECT_EQ(order, std::vector<std::string>{"duplicates"}) << "file groups are told when the inner batch ends";
        EXPECT_TRUE(listener->calls.empty());
    });
    // Three files left in the batch but the group speaks once, and not before the outer batch has
    // ended.
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0], std::make_pair(made.get(), SameNamesGroupChangeType::itemRemoved));
    EXPECT_EQ(made->items().size(), 1u);

    world.factory->treeChangeCenter()->removeItem(files[3]->content());
    // One call for the whole batch and one for this single removal.
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::itemRemoved), 2) << "outside a batch: at once";
}

// A file that leaves the group, ticked or not, in a batch or alone, leaves the
// bag knowing whether exactly one of the files left is unticked.
TEST_F(SameNamesGroupItemTest, ALostFileSettlesTheOneLeftUntickedFlag)
{
    auto [made, files] = filled("y.doc", 4);
    files[0]->setIsSelected(true);
    files[1]->setIsSelected(true);
    const auto& bag = made->selectionBag();
    ASSERT_FALSE(bag->hasLastNotSelectedItem()) << "two of four unticked";
    // The lost file was unticked, so the number of ticked files stays at two. The flag must follow
    // the files left: 3 - 2 = 1 unticked here, then 2 - 2 = 0 after the next removal.
    SameNamesGroupItem::performBatchRemoval(
        [&] { world.factory->treeChangeCenter()->removeItem(files[3]->content()); });
    EXPECT_TRUE(bag->hasLastNotSelectedItem()) << "one of three unticked";
    world.factory->treeChangeCenter()->removeItem(files[2]->content());
    EXPECT_FALSE(bag->hasLastNotSelectedItem()) << "none of two unticked";
}

TEST_F(SameNamesGroupItemTest, SortOrders)
{
    // Group totals are what the size orders compare: Apple and banana 2 * 50 = 100 each, zebra 2 *
    // 500 = 1000, apple 7.
    auto [apple, a] = filled("Apple", 2, 50);
    auto [banana, b] = filled("banana", 2, 50);
    auto [big, c] = filled("zebra", 2, 500);
    auto [apple2, d] = filled("apple", 1, 7);
    const auto cmp = [](AppCommonSortOption option, const auto& x, const auto& y) {
        // less means that x is listed before y, also in the descending orders.
        return SameNamesGroupItem::comparator(option)(*x, *y);
    };
    EXPECT_EQ(cmp(AppCommonSortOption::sizeDescending, apple, banana), std::weak_ordering::less);
    // On equal sizes the name decides, and it stays ascending whichever way the sizes run.
    EXPECT_EQ(cmp(AppCommonSortOption::sizeAscending, apple, banana), std::weak_ordering::less);
    EXPECT_EQ(cmp(AppCommonSortOption::sizeDescending, big, apple), std::weak_ordering::less);
    EXPECT_EQ(cmp(AppCommonSortOption::sizeAscending, big, apple), std::weak_ordering::greater);
    // Names that differ just in letter case are equal here, and the sizes 100 and 7 don't break
    // the tie.
    EXPECT_EQ(cmp(AppCommonSortOption::nameAscending, apple, apple2), std::weak_ordering::equivalent);
    EXPECT_EQ(cmp(AppCommonSortOption::nameDescending, apple, apple2), std::weak_ordering::equivalent);
    EXPECT_EQ(cmp(AppCommonSortOption::nameDescending, apple, banana), std::weak_ordering::greater);
    // Both groups hold documents, so the kind can't separate them and a further rule has to put
    // banana first.
    EXPECT_EQ(cmp(AppCommonSortOption::kind, banana, big), std::weak_ordering::less);
}

TEST_F(SameNamesGroupItemTest, SelectedFilesViewVisibility)
{
    auto [made, files] = filled("v.txt", 2);
    // This group was made to ignore the selection option, so it speaks when its last selected file
    // is deselected, going from 1 to 0, and not when going from 2 to 1.
    GroupsWorld::proxyOf(*made).setSelectionOption(SelectionFilterOption::selected);
    files[0]->setIsSelected(true);
    files[1]->setIsSelected(true);
    listener->calls.clear();
    files[0]->setIsSelected(false);
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::changedFilterVisibility), 0) << "one of two deselected";
    files[1]->setIsSelected(false);
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::changedFilterVisibility), 1) << "the only selected one";

    // A pane that applies the option: told when its shown list empties or fills.
    auto strict = group(false);
    auto f = file(strict, "w.txt", 1, 0, "w");
    strict->addItem(f);
    GroupsWorld::proxyOf(*strict).setSelectionOption(SelectionFilterOption::selected);
    EXPECT_EQ(GroupsWorld::proxyOf(*strict).visibleCount(), 0u);
    // Drops the calls made while adding the file and setting the filter, so the 2 below stands for
    // the list filling (0 to 1) and emptying (1 to 0).
    listener->calls.clear();
    f->setIsSelected(true);
    f->setIsSelected(false);
    EXPECT_EQ(listener->count(SameNamesGroupChangeType::changedFilterVisibility), 2);
}

TEST_F(SameNamesGroupItemTest, FileItemEdgeCases)
{
    // Not on disk: no dates.
    auto made = group();
    // The node is made without writing a file, and the item is never added to the group, which is
    // why it has no bag further down.
    auto gone = file(made, filetree::FileSystemItem::create("gone.txt", world.root.get(), true, 5, 1, false, 5));
    EXPECT_EQ(gone->modificationDate(), secondsSinceEpoch(0));
    EXPECT_EQ(gone->makeDisplayContent().contentModificationDate, secondsSinceEpoch(0));
    EXPECT_EQ(gone->removeItemContent()->contentModificationDate(), secondsSinceEpoch(0));

    // Without a bag: nothing selected, the change is still announced, the
    // selected option never matches.
    EXPECT_FALSE(gone->isSelected());
    gone->setIsSelected(true);
    EXPECT_FALSE(gone->isSelected());
    EXPECT_FALSE(gone->match("", SelectionFilterOption::selected));
    EXPECT_TRUE(gone->match("", SelectionFilterOption::all));
    EXPECT_TRUE(gone->match("gone", std::nullopt));

    // A package is a file in the remove list.
    world.dir.folder("Tool.app");
    // A folder node flagged as a package. It is a directory on disk, but the remove list must
    // treat it as one file.
    auto package = filetree::FolderSystemItem::create("Tool.app", world.root.get(), true, 0, true, 1, false, 0);
    EXPECT_FALSE(file(made, package)->removeItemContent()->isDirectory());

    // The file leaves the tree: deselected first, so the bag never counts it.
    auto [pair, files] = filled("p.txt", 2, 40);
    files[0]->setIsSelected(true);
    EXPECT_EQ(mainBag->selectedSize(), 40);
    // The second item is told about the first one's node. It must compare the node with its own
    // and stay; the single file left at the end confirms that it did.
    files[1]->treeItemRemoved(*files[0]->content());  // about another node: ignored
    EXPECT_TRUE(files[0]->isSelected());
    // The real removal goes through the tree. The 40 selected bytes must leave the main bag
    // together with the file, or the category would go on counting a file that is gone.
    world.factory->treeChangeCenter()->removeItem(files[0]->content());
    EXPECT_EQ(mainBag->selectedSize(), 0);
    EXPECT_EQ(pair->items().size(), 1u);
}

}  // namespace
}  // namespace tdl::categories
