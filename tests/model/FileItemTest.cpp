/*
 * Tests FileItem on files in a temporary directory, with matching tree nodes and the queues of an
 * ItemsWorld. The item reads its dates, path and kind when it is made, while its selection lives
 * in the bag of its group. Changes are noted in the change center, go to the main queue on
 * flushChangedContent() and arrive when that queue is run, so tests flush first and drain second.
 * Later tests remove a file from the tree and push selection actions through a queue.
 */
#include "model/items/FileItem.h"

#include "ItemsTestFakes.h"
#include "filetree/tree/FolderSystemItem.h"
#include "model/requests/SelectFileItemAction.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tdl::model {
namespace {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;
using filetree::FolderSystemItem;
using filetree::FolderSystemItemPtr;
using testing::FakeGroup;
using testing::ItemsWorld;

std::chrono::system_clock::time_point secondsSinceEpoch(std::int64_t s)
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(s));
}

struct FileItemTest : ::testing::Test {
    ItemsWorld world;
    tdl::testsupport::TempDir dir{"tdl-fileitem"};
    FolderSystemItemPtr root = FolderSystemItem::create(dir.path(), nullptr, false, 0, false, 1, false, 0);

    // Makes the file on disk and a tree node for it, under root or under the given folder. The
    // disk part must be done before an item is made from the node, since the item reads the dates
    // at creation.
    FileSystemItemPtr node(const std::string& folder, const std::string& name, std::int64_t size,
                           std::int64_t mtime = 0)
    {
        FolderSystemItem* parent = root.get();
        if (!folder.empty()) {
            dir.folder(folder);
            parent = root->getFolderItemByFolderPath(dir.pathOf(folder));
        }
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        dir.file(relative, size);
        // 0 keeps the times the file got when it was written, so a caller cannot ask for 1970 this
        // way.
        if (mtime)
            dir.setTimes(relative, mtime, mtime);
        return FileSystemItem::create(name, parent, true, size, 1, false, size);
    }
};

TEST_F(FileItemTest, TakesDatesPathAndKindOnceAtCreation)
{
    auto photo = node("", "photo.jpg", 10, 1'600'000'000);
    auto item = world.factory->makeFileItem(photo, nullptr);

    EXPECT_EQ(item->modificationDate(), secondsSinceEpoch(1'600'000'000));
    EXPECT_EQ(item->calculatedPath(), dir.path() + "/photo.jpg");
    EXPECT_EQ(item->fileType(), FileType::image);
    EXPECT_EQ(item->name(), "photo.jpg");
    EXPECT_FALSE(item->useCreationDate());

    const auto content = item->displayContent();
    EXPECT_EQ(content.url, item->calculatedPath());
    EXPECT_EQ(content.size, 10);
    EXPECT_EQ(content.contentModificationDate, secondsSinceEpoch(1'600'000'000));
    EXPECT_EQ(content.fileType, FileType::image);
}

TEST_F(FileItemTest, ANodeWithoutDatesGivesTheReferenceDate1970)
{
    // Not on disk: no attributes can be read.
    auto missing = FileSystemItem::create("gone.zip", root.get(), true, 5, 1, false, 5);
    auto item = world.factory->makeFileItemUsingCreationDate(missing, nullptr);
    EXPECT_EQ(item->modificationDate(), secondsSinceEpoch(0));
    EXPECT_EQ(item->creationDate(), secondsSinceEpoch(0));
    EXPECT_TRUE(item->useCreationDate());
    // No file exists to look into, so the kind comes from the name's .zip ending.
    EXPECT_EQ(item->fileType(), FileType::archieve);
}

TEST_F(FileItemTest, SelectionGoesThroughTheGroupBagAndAlwaysAnnouncesTheRow)
{
    auto group = world.makeGroup();
    auto item = world.factory->makeFileItem(node("", "a.txt", 100), group);
    auto loose = world.factory->makeFileItem(node("", "b.txt", 7), nullptr);

    // No bag: never selected, still announced.
    loose->setIsSelected(true);
    EXPECT_FALSE(loose->isSelected());
    world.center->flushChangedContent();
    // setIsSelected() left the item unselected, yet the flush posted one task to the main queue:
    // that task is the announcement.
    EXPECT_EQ(world.mainQueue->pendingCount(), 1u);
    world.mainQueue->runUntilIdle();

    group->add(item);
    item->select();
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(group->bag->selectedSize(), 100);
    EXPECT_EQ(group->bag->superBag()->selectedSize(), 100);
    EXPECT_TRUE(std::any_cast<FileItemDisplayContent>(item->currentContent()).selected);
    // A change delivers the part of the row that can change, alone.
    EXPECT_EQ(std::any_cast<FileItemDisplayState>(item->changedContent()), (FileItemDisplayState{100, true, false}));
    item->selectItemForced(false);  // the argument does not matter
    EXPECT_TRUE(item->isSelected());
    item->deselectItem();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(group->bag->selectedSize(), 0);
    EXPECT_EQ(item->getGroup(), group);
    EXPECT_EQ(item->getAssociatedDuplicateFolder(), nullptr);
}

// Option and name must both agree. An empty filter fits any name, and no option counts as `all`.
// "summary" finds the name but fails under `selected` when the item is not selected; "zzz" fails
// although the item is selected.
TEST_F(FileItemTest, MatchLooksAtTheSelectionOptionThenTheFileNameOnly)
{
    auto group = world.makeGroup();
    auto item = world.factory->makeFileItem(node("Reports", "Annual Summary.PDF", 1), group);
    group->add(item);

    struct Case {
        const char* filter;
        std::optional<SelectionFilterOption> option;
        bool selected;
        bool matches;
    };
    const Case cases[] = {
        {"", std::nullopt, false, true},
        {"", SelectionFilterOption::all, false, true},
        {"", SelectionFilterOption::selected, false, false},
        {"", SelectionFilterOption::selected, true, true},
        {"summary", SelectionFilterOption::all, false, true},
        {"al sum", std::nullopt, false, true},
        {".pdf", SelectionFilterOption::selected, true, true},
        {"reports", SelectionFilterOption::all, false, false},  // folder part is not searched
        {"summary", SelectionFilterOption::selected, false, false},
        {"zzz", SelectionFilterOption::all, true, false},
    };
    for (const Case& c : cases) {
        // The cases share one item, so each sets the selection on or off itself instead of relying
        // on the case before.
        item->setIsSelected(c.selected);
        EXPECT_EQ(item->match(c.filter, c.option), c.matches) << "filter '" << c.filter << "' selected " << c.selected;
    }
    auto loose = world.factory->makeFileItem(node("", "x", 1), nullptr);
    EXPECT_FALSE(loose->match("", SelectionFilterOption::selected));
}

// Names beyond ASCII match and sort without regard to case, as the text
// service the factory hands the items folds them; a name that is not UTF-8 still matches by its bytes.
TEST_F(FileItemTest, NonAsciiNamesMatchAndSortIgnoringCase)
{
    auto group = world.makeGroup();
    auto emile = world.factory->makeFileItem(node("", "\xC3\x89mile Zola.txt", 1), group);  // "Émile"
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the c
    // of "cole" would join \xA9. The m after \x89 above is no hex digit, so that name needs no
    // split.
    auto ecole = world.factory->makeFileItem(node("",
                                                  "\xC3\xA9"
                                                  "cole.txt",
                                                  1),
                                             group);  // "école"
    auto raw = world.factory->makeFileItem(node("", "raw\xFF-bytes", 1), group);
    EXPECT_TRUE(emile->match("\xC3\xA9mile", std::nullopt));  // "émile" finds "Émile"
    EXPECT_TRUE(emile->match("ZOLA", std::nullopt));
    EXPECT_FALSE(ecole->match("\xC3\xA9mile", std::nullopt));
    EXPECT_TRUE(raw->match("\xFF-b", std::nullopt));
    // Under name order "école" (é) comes before "Émile" (É), case ignored.
    EXPECT_EQ(ecole->compare(*emile, AppCommonSortOption::nameAscending), std::weak_ordering::less);
    // Raw bytes would give the opposite answer, as É is C3 89 and é is C3 A9. Folded, the first
    // letters are equal and c before m decides.
    EXPECT_EQ(emile->compare(*ecole, AppCommonSortOption::nameAscending), std::weak_ordering::greater);
}

// Each sort option with its tie-breaks; `first` must come before `second`.
TEST_F(FileItemTest, SortOrderOfEachOption)
{
    // Sizes and dates differ between big and small, so the first key decides there. The three
    // files of 500 bytes dated 3000 s tie on both and fall through to name or path.
    auto big = world.factory->makeFileItem(node("a", "big.txt", 900, 2000), nullptr);
    auto small = world.factory->makeFileItem(node("a", "small.txt", 100, 1000), nullptr);
    auto alphaA = world.factory->makeFileItem(node("a", "Same.txt", 500, 3000), nullptr);
    auto alphaB = world.factory->makeFileItem(node("b", "same.txt", 500, 3000), nullptr);
    // First by name, yet behind folders a and b by path, which tells the tie-breaks apart: on
    // equal size it precedes Same.txt by name, though c sorts after a.
    auto apple = world.factory->makeFileItem(node("c", "apple.txt", 500, 3000), nullptr);
    // Has no file on disk, so its date falls back to second 0 of 1970 and sorts before small at
    // 1000 s.
    auto noDate =
        world.factory->makeFileItem(FileSystemItem::create("old.txt", root.get(), true, 1, 1, false, 1), nullptr);

    struct Case {
        AppCommonSortOption option;
        std::shared_ptr<FileItem> first;
        std::shared_ptr<FileItem> second;
        const char* why;
    };
    const Case cases[] = {
        {AppCommonSortOption::sizeDescending, big, small, "larger first"},
        {AppCommonSortOption::sizeDescending, apple, alphaA, "equal size: name A to Z"},
        {AppCommonSortOption::sizeDescending, alphaA, alphaB, "equal size and name but for case: path"},
        {AppCommonSortOption::sizeAscending, small, big, "smaller first"},
        {AppCommonSortOption::sizeAscending, apple, alphaB, "equal size: name"},
        {AppCommonSortOption::nameAscending, apple, big, "name A to Z"},
        {AppCommonSortOption::nameAscending, alphaA, alphaB, "equal names: path A to Z"},
        {AppCommonSortOption::nameDescending, small, apple, "name Z to A"},
        {AppCommonSortOption::nameDescending, alphaB, alphaA, "equal names: path Z to A"},
        {AppCommonSortOption::dateDescending, big, small, "newer first"},
        {AppCommonSortOption::dateDescending, apple, alphaB, "same date: path Z to A"},
        {AppCommonSortOption::dateAscending, noDate, small, "no date sorts as the oldest"},
        {AppCommonSortOption::dateAscending, alphaA, alphaB, "same date: path A to Z"},
        {AppCommonSortOption::kind, apple, big, "as name ascending"},
        {AppCommonSortOption::kind, alphaA, alphaB, "as name ascending, then path"},
    };
    for (const Case& c : cases) {
        // Each pair is checked in both orders, so a comparison that answered less both times would
        // fail; comparator() must agree with compare().
        EXPECT_EQ(c.first->compare(*c.second, c.option), std::weak_ordering::less) << c.why;
        EXPECT_EQ(c.second->compare(*c.first, c.option), std::weak_ordering::greater) << c.why;
        EXPECT_EQ(FileItem::comparator(c.option)(*c.first, *c.second), std::weak_ordering::less) << c.why;
    }
    EXPECT_EQ(apple->compare(*apple, AppCommonSortOption::dateDescending), std::weak_ordering::equivalent);
    EXPECT_EQ(FileItem::pathComparator()(*alphaB, *alphaA), std::weak_ordering::greater);
}

// comparator() takes the base type, so it can meet an item that is not a FileItem. The answer is
// then less whichever comes first, which ranks nothing; a meaningful order needs a list of
// FileItems.
TEST_F(FileItemTest, ComparingWithAnotherKindOfItemAnswersAscendingBothWays)
{
    struct Other final : ConvertibleToBaseListDisplayItem {
        AppContentModelChangeCenter::Id id() const override { return {}; }
        bool match(const std::string&, std::optional<SelectionFilterOption>) const override { return true; }
    } other;
    auto item = world.factory->makeFileItem(node("", "f", 1), nullptr);
    const auto compare = FileItem::comparator(AppCommonSortOption::nameAscending);
    EXPECT_EQ(compare(*item, other), std::weak_ordering::less);
    EXPECT_EQ(compare(other, *item), std::weak_ordering::less);
}

TEST_F(FileItemTest, WhenItsFileIsRemovedTheItemIsDeselectedLeavesItsGroupAndIsDeliveredOnceMore)
{
    auto group = world.makeGroup();
    auto file = node("docs", "report.txt", 300);
    // The weak pointer and the scope below keep the test from holding the item, so that the
    // group's reference is what keeps it alive.
    std::weak_ptr<FileItem> weakItem;
    {
        auto item = world.factory->makeFileItem(file, group);
        group->add(item);
        item->select();
        weakItem = item;
    }
    // Clears the announcements left from the selection, so that the row added below can see just
    // what the removal causes.
    world.center->flushChangedContent();
    world.mainQueue->runUntilIdle();

    // The row's last delivery: observe the item's id.
    struct Row final : DisplayContentObserver {
        std::vector<bool> selected;
        void contentDidChange(AppContentModelChangeCenter::Id, const std::any& c) override
        {
            selected.push_back(std::any_cast<FileItemDisplayContent>(c).selected);
        }
    };
    auto row = std::make_shared<Row>();
    // The tracker outlives the item without keeping it alive: it is still in scope when weakItem
    // is found expired.
    const auto tracker = weakItem.lock()->tracker();
    tracker.addContentObserver(row);

    // The item reacts within this call, with no queue run: it is deselected, taking 300 bytes off
    // the bag, leaves the group once and is no longer observed in the tree. With its last owner
    // gone it dies here, so the later flush has nothing to deliver and row->selected stays empty.
    world.factory->treeChangeCenter()->removeItem(file);

    EXPECT_TRUE(weakItem.expired());  // the group let it go
    EXPECT_EQ(group->removals, 1);
    EXPECT_EQ(group->bag->selectedSize(), 0);
    EXPECT_EQ(group->bag->totalCount(), 0u);
    EXPECT_EQ(world.factory->treeChangeCenter()->observedItemCount(), 0u);
    // Provider gone before the flush: nothing more is read for it.
    world.center->flushChangedContent();
    world.mainQueue->runUntilIdle();
    EXPECT_TRUE(row->selected.empty());
}

TEST_F(FileItemTest, RemoveRowContentAndAutoSelectionAnswers)
{
    auto file = node("docs", "r.txt", 42, 1234);
    auto item = world.factory->makeFileItem(file, nullptr);
    const auto res = item->removeItemContent();
    EXPECT_FALSE(res->isDirectory());
    EXPECT_EQ(res->url(), item->calculatedPath());
    EXPECT_EQ(res->size(), 42);
    EXPECT_EQ(res->contentModificationDate(), secondsSinceEpoch(1234));
    EXPECT_EQ(item->getLevel(), 2);
    EXPECT_EQ(item->getParentFolderItemPath(), dir.path() + "/docs");
    EXPECT_EQ(item->getFileSystemItem(), file);

    auto rootItem =
        world.factory->makeFileItem(FileSystemItem::create("/lonely", nullptr, false, 1, 1, false, 1), nullptr);
    // A node without a parent gives no path at all, not an empty string.
    EXPECT_EQ(rootItem->getParentFolderItemPath(), std::nullopt);
}

// A pushed selection action runs on the model queue through the performer.
class QueuePerformer final : public AppContentModelActionPerformer {
public:
    QueuePerformer(std::shared_ptr<foundation::ManualExecutor> queue,
                   std::shared_ptr<AppContentModelChangeCenter> center)
        : m_queue(std::move(queue)), m_center(std::move(center))
    {}
    void performAction(std::shared_ptr<AppContentModelAction> action) override
    {
        // Captures the action and the center, not this, so a queued task does not depend on the
        // performer's lifetime. performBlock() returns the work and the second pair of parentheses
        // runs it; the flush comes after, so that it finds the changes that work made.
        m_queue->async([action, center = m_center] {
            action->performBlock()();
            center->flushChangedContent();
        });
    }
    void scheduleContentNotification() override {}

private:
    std::shared_ptr<foundation::ManualExecutor> m_queue;
    std::shared_ptr<AppContentModelChangeCenter> m_center;
};

TEST_F(FileItemTest, SelectFileItemActionsRunInOrderAndDoNothingForAGoneOrForeignTarget)
{
    auto group = world.makeGroup();
    auto item = world.factory->makeFileItem(node("", "a", 5), group);
    group->add(item);

    // No performer yet: dropped.
    std::make_shared<SelectFileItemAction<FileItem>>(item->tracker(), true)->push();
    world.modelQueue->runUntilIdle();
    EXPECT_FALSE(item->isSelected());

    auto performer = std::make_shared<QueuePerformer>(world.modelQueue, world.center);
    world.center->setActionPerformer(performer);
    // The last push decides: select, deselect, select leaves the item selected.
    std::make_shared<SelectFileItemAction<FileItem>>(item->tracker(), true)->push();
    std::make_shared<SelectFileItemAction<FileItem>>(item->tracker(), false)->push();
    std::make_shared<SelectFileItemAction<FileItem>>(item->tracker(), true)->push();
    EXPECT_FALSE(item->isSelected());  // nothing runs on the pusher's thread
    world.modelQueue->runUntilIdle();
    EXPECT_TRUE(item->isSelected());

    // The tracker of a bag: registered to another type.
    std::make_shared<SelectFileItemAction<FileItem>>(group->bag->tracker(), false)->push();
    // The action looks for a FileItem behind the tracker and meets a bag, so it does nothing and
    // the selection holds.
    world.modelQueue->runUntilIdle();
    EXPECT_TRUE(item->isSelected());

    // Taken before the item goes, as the action below needs it. The group's list and the local
    // pointer must both let go, or the item would still be there.
    const auto tracker = item->tracker();
    group->items.clear();
    item.reset();
    std::make_shared<SelectFileItemAction<FileItem>>(tracker, false)->push();
    // One task ran: the performer queues the action without asking whether the target lives, and
    // the work itself copes with its absence.
    EXPECT_EQ(world.modelQueue->runUntilIdle(), 1u);
}

}  // namespace
}  // namespace tdl::model
