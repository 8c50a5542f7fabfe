/*
 * Checks the summary that a selection bag makes for display: its counts, sizes and "all" or
 * "nothing" answers, for the whole bag and for its visible part. Files enter the selection through
 * their bag, the bag's change goes to the change center, and a delivery on the hand-driven main
 * queue brings new content to the summary, which then tells its listeners. Tests therefore call
 * deliver() between a change and the reading of a summary that already exists. The largest size
 * needs one delivery more than the counts.
 */
#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include "foundation/ManualExecutor.h"
#include "model/selection/SelectionBag.h"

#include <gtest/gtest.h>

#include <vector>

namespace tdl::model {
namespace {

// Refers to its bag weakly, so the bag must still be alive when select() or deselect() is called.
// The file itself must be owned by a shared_ptr, as shared_from_this() requires.
class File final : public SelectionBagItem, public std::enable_shared_from_this<File> {
public:
    File(std::int64_t size, std::shared_ptr<SelectionBag> bag) : m_size(size), m_bag(bag) {}
    void select() override { m_bag.lock()->select(shared_from_this()); }
    void deselect() override { m_bag.lock()->deselect(shared_from_this()); }
    std::int64_t size() const override { return m_size; }

private:
    std::int64_t m_size;
    std::weak_ptr<SelectionBag> m_bag;
};

class InfoListener final : public SelectionBagInfoListener {
public:
    void selectionBagInfoChanged(SelectionBagInfo&) override { ++calls; }
    int calls = 0;
};

// Members are initialised in declaration order: the center needs the queue and the bag needs a
// tracker from the center, so the three must stay in this order.
struct SummaryTest : ::testing::Test {
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<AppContentModelChangeCenter> center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<SelectionBag> bag = SelectionBag::create(center->makeTracker());

    std::vector<std::shared_ptr<File>> addFiles(int count, std::int64_t size)
    {
        std::vector<std::shared_ptr<File>> files;
        for (int i = 0; i < count; ++i) {
            files.push_back(std::make_shared<File>(size, bag));
            bag->addItemForSelect(files.back());
        }
        return files;
    }
    // Both steps are needed: the flush gathers what changed, and running the queue lets the work
    // posted to the main queue reach the observers.
    void deliver()
    {
        center->flushChangedContent();
        mainQueue->runUntilIdle();
    }
};

TEST_F(SummaryTest, EmptyBagReadsAsAllAndNothingSelected)
{
    // With no items, "all selected" and "nothing selected" hold together, so callers cannot treat
    // them as opposites.
    auto info = bag->makeDisplayInfo();
    EXPECT_TRUE(info->isAllSelected());
    EXPECT_TRUE(info->isNothingSelected());
    EXPECT_TRUE(info->isAllVisibleSelected());
    EXPECT_TRUE(info->isNothingVisibleSelected());
    EXPECT_FALSE(info->isAllItemsWasRemoved());
}

TEST_F(SummaryTest, EmptyFilesWithNothingSelectedAreNotAllSelected)
{
    auto files = addFiles(3, 0);
    // Delivered twice so that the largest size, which lags by one delivery, is settled as well.
    deliver();
    deliver();
    auto info = bag->makeDisplayInfo();
    // Three files of size 0 give 0 for both figures although nothing is selected, so the answer
    // has to come from the items.
    EXPECT_EQ(info->selectedSize(), info->maxSize()) << "sizes alone cannot tell";
    EXPECT_FALSE(info->isAllSelected());
    EXPECT_TRUE(info->isNothingSelected());

    for (auto& file : files)
        file->select();
    deliver();
    EXPECT_TRUE(info->isAllSelected());
    EXPECT_EQ(info->selectedCount(), 3u);
}

TEST_F(SummaryTest, ASelectedFileNoLongerSelectableDoesNotMakeUpForAnUnselectedOne)
{
    auto files = addFiles(4, 10);
    files[0]->select();
    files[1]->select();
    files[3]->select();
    // Selected are now files 0, 1 and 3, selectable are 0, 1 and 2: both counts are 3, so
    // comparing counts would wrongly report that all are selected.
    bag->removeItemForSelect(files[3]);  // gone from the list, still in the selection
    deliver();
    // A summary made after the delivery starts with the current figures and needs no further one.
    auto info = bag->makeDisplayInfo();
    ASSERT_EQ(info->selectedCount(), 3u);
    EXPECT_FALSE(info->isAllSelected()) << "files[2] is selectable and not selected";

    files[2]->select();
    deliver();
    EXPECT_TRUE(info->isAllSelected());
}

TEST_F(SummaryTest, CountsNowAndTheLargestSizeAfterTheNextDelivery)
{
    auto files = addFiles(3, 1000);
    auto info = bag->makeDisplayInfo();
    auto listener = std::make_shared<InfoListener>();
    info->listeners().add(listener);
    files[0]->select();

    deliver();
    EXPECT_EQ(info->selectedCount(), 1u);
    EXPECT_EQ(info->selectedSize(), 1000);
    EXPECT_FALSE(info->isNothingSelected());
    EXPECT_FALSE(info->isAllSelected());
    EXPECT_EQ(info->maxSize(), 0) << "recomputed during this read, delivered with the next";
    deliver();
    EXPECT_EQ(info->maxSize(), 3000);
    // One call for each of the two deliveries, the second of which brought only the new largest
    // size.
    EXPECT_EQ(listener->calls, 2);
}

TEST_F(SummaryTest, TwoSummariesOfOneBagBothReceiveEachDelivery)
{
    auto files = addFiles(2, 10);
    auto first = bag->makeDisplayInfo();
    auto second = bag->makeDisplayInfo();
    files[1]->select();
    deliver();
    EXPECT_EQ(first->selectedCount(), 1u);
    EXPECT_EQ(second->selectedCount(), 1u);
}

TEST_F(SummaryTest, VisibleFiguresComeFromTheVisibleBag)
{
    auto files = addFiles(5, 10);
    auto visible = SelectionBag::create(center->makeTracker());
    // Only files 0 and 1 pass the filter, so the visible bag holds two of the five.
    bag->copyItems(*visible, [&](const SelectionBag::ItemPtr& item) { return item == files[0] || item == files[1]; });
    bag->setVisibleBag(visible);
    files[0]->select();
    files[1]->select();
    files[4]->select();  // hidden by the filter
    deliver();
    auto info = bag->makeDisplayInfo();
    EXPECT_TRUE(info->isAllVisibleSelected());
    EXPECT_FALSE(info->isAllSelected());
    // Three files are selected, but file 4 is not among those shown, which leaves 2 of 2.
    EXPECT_EQ(info->content().selectedVisibleCount, 2u) << "a hidden selected file is not counted as visible";
    EXPECT_EQ(info->content().totalVisibleCount, 2u);
}

TEST_F(SummaryTest, ContentOfAnotherTypeIsIgnored)
{
    auto info = bag->makeDisplayInfo();
    auto listener = std::make_shared<InfoListener>();
    info->listeners().add(listener);
    // Sent under the bag's own id, so the int inside the std::any is the only reason to ignore it.
    info->contentDidChange(bag->tracker().id(), std::any(42));
    EXPECT_EQ(listener->calls, 0);
    EXPECT_TRUE(info->isNothingSelected());
}

TEST_F(SummaryTest, ReleasedSummaryStopsObserving)
{
    auto info = bag->makeDisplayInfo();
    EXPECT_EQ(center->observedIdCount(), 1u);
    // The summary is the only observer here, so releasing it must bring the count from 1 back to
    // 0.
    info.reset();
    EXPECT_EQ(center->observedIdCount(), 0u);
}

}  // namespace
}  // namespace tdl::model
