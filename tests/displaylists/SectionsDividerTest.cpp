/*
 * Checks how a flat list of files is cut into titled sections by size, kind or age. A divider
 * gives the title for one file and the full sequence of titles; the sectioned structure uses both
 * to place rows under headers, and the proxy builds such structures for the node it hands out.
 * Ages depend on the clock and time zone of the test world's calendar, so both are set before a
 * date is made. Changes to a proxy reach a node already handed out once the world is flushed.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/proxies/SectionsSeparatedDisplayListModelProxy.h"
#include "displaylists/sections/DateSectionsDivider.h"
#include "displaylists/sections/DividerSection.h"
#include "displaylists/sections/KindSectionsDivider.h"
#include "displaylists/sections/LinearListDividedAmongSectionsListStructureDisplayItem.h"
#include "displaylists/sections/SectionsDividerFactory.h"
#include "displaylists/sections/SizeSectionsDivider.h"
#include "displaylists/structures/LinearDisplayStructureList.h"

#include <gtest/gtest.h>

namespace tdl::displaylists {
namespace {

using namespace testing;
using model::FileType;

// Fills in just the fields the dividers are tested on. The remaining content keeps its defaults,
// so a title can depend on nothing else set here.
std::shared_ptr<FileItemDisplayImpl> row(ListsWorld& world, std::int64_t size, Date date = {},
                                         FileType type = FileType::other)
{
    model::FileItemDisplayContent content;
    content.size = size;
    content.contentModificationDate = date;
    content.fileType = type;
    return FileItemDisplayImpl::create(world.center->makeTracker(), content);
}

// The bulk read of every parent agrees with the one-by-one reads: same items,
// same order, same counts, down the whole structure.
void expectBulkReadsMatchOneByOne(ListStructureDisplayItem& structure, const BaseListDisplayItem* parent = nullptr)
{
    std::vector<ChildEntry> bulk;
    structure.appendChildren(parent, bulk);
    // A fatal assertion leaves only this call, not the calling test, but it does keep the loop
    // below from running over lists of different length.
    ASSERT_EQ(bulk.size(), structure.numberOfChildren(parent));
    for (std::size_t i = 0; i < bulk.size(); ++i) {
        // Traces nest with the recursion, so a failure deep in the structure is reported with the
        // index at each level above it.
        SCOPED_TRACE(i);
        auto one = structure.child(static_cast<std::ptrdiff_t>(i), parent);
        EXPECT_EQ(bulk[i].item, one);
        // An entry carries the child count of its item, which spares a reader the extra call; it
        // has to equal what the structure answers for that item.
        EXPECT_EQ(bulk[i].childCount, one ? structure.numberOfChildren(one.get()) : 0u);
        if (one && bulk[i].childCount > 0)
            expectBulkReadsMatchOneByOne(structure, one.get());
    }
}

// Rows in three size sections, the last of them holding the second and fourth row.
std::vector<std::shared_ptr<FileItemDisplayImpl>> rowsOfThreeSizeSections(ListsWorld& world)
{
    // In order: More than 5 GB, 1 MB to 10 MB, 1 GB to 5 GB, 1 MB to 10 MB. The two small rows are
    // kept apart on purpose, so a section has to collect rows that are not neighbours.
    return {row(world, 6'000'000'000), row(world, 2'000'000), row(world, 3'000'000'000), row(world, 1'500'000)};
}

// Joins the titles with "|" in the order the divider reports them, so one comparison covers both
// the names and their order.
std::string titles(const SectionsDivider& divider)
{
    std::string all;
    divider.forEachSectionName([&](const std::string& t) { all += (all.empty() ? "" : "|") + t; });
    return all;
}

TEST(SectionsDividerTest, SizeRangesAtTheirBoundaries)
{
    ListsWorld world;
    SizeSectionsDivider divider(false);
    // A range includes its lower bound and excludes its upper one: 999'999 is still below 1 MB,
    // 1'000'000 already opens the next range. Units are powers of 1000, not 1024, and a negative
    // size falls into the lowest range.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "Less than 1 MB"},           {0, "Less than 1 MB"},           {999'999, "Less than 1 MB"},
        {1'000'000, "1 MB to 10 MB"},     {9'999'999, "1 MB to 10 MB"},    {10'000'000, "10 MB to 500 MB"},
        {499'999'999, "10 MB to 500 MB"}, {500'000'000, "500 MB to 1 GB"}, {999'999'999, "500 MB to 1 GB"},
        {1'000'000'000, "1 GB to 5 GB"},  {4'999'999'999, "1 GB to 5 GB"}, {5'000'000'000, "More than 5 GB"},
    };
    for (const auto& [size, title] : cases)
        EXPECT_EQ(divider.sectionName(*row(world, size)), title) << size;
    // The divider lists its titles without having seen a file, so ranges that end up empty are
    // named too. The constructor flag only turns the order round: false gives the largest first.
    EXPECT_EQ(titles(divider),
              "More than 5 GB|1 GB to 5 GB|500 MB to 1 GB|10 MB to 500 MB|1 MB to 10 MB|Less than 1 MB");
    EXPECT_EQ(titles(SizeSectionsDivider(true)),
              "Less than 1 MB|1 MB to 10 MB|10 MB to 500 MB|500 MB to 1 GB|1 GB to 5 GB|More than 5 GB");
}

TEST(SectionsDividerTest, KindsInTheirFixedOrder)
{
    ListsWorld world;
    KindSectionsDivider divider;
    // FileType::none and FileType::other share one title, so a file of unknown type still gets a
    // section.
    const std::pair<FileType, const char*> cases[] = {
        {FileType::folder, "Folders"}, {FileType::image, "Photos and Pictures"}, {FileType::video, "Movies"},
        {FileType::music, "Music"},    {FileType::archieve, "Archives"},         {FileType::other, "Others"},
        {FileType::none, "Others"},    {FileType::diskImage, "Disk Images"},
    };
    for (const auto& [type, title] : cases)
        EXPECT_EQ(divider.sectionName(*row(world, 0, {}, type)), title);
    EXPECT_TRUE(titles(divider).starts_with("Folders|Photos and Pictures|Movies|Music|Documents|Applications"));
    EXPECT_TRUE(titles(divider).ends_with("|Others"));
}

TEST(SectionsDividerTest, AgesAtTheirBoundariesInTheCalendarsTimeZone)
{
    ListsWorld world;
    auto& calendar = *world.calendar;
    // Set before the dates below are made, because local() turns calendar fields into a moment
    // using the offset in force at the call.
    calendar.setOffset(std::chrono::hours(-5));  // dates are counted in UTC-5
    const int year = 2023;
    auto at = [&](int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        return calendar.local({y, mo, d, h, mi, s});
    };
    // 10:15:30 in UTC-5 is 15:15:30 UTC. The time of day must not matter to the sections, which
    // are counted from midnight of 20 May.
    const Date now = at(year, 5, 20, 10, 15, 30);
    DateSectionsDivider divider(false, now, calendar);
    // A moment exactly on a limit belongs to the older section. From midnight of 20 May, 24 hours
    // back is 19 May 00:00:00: one second later is Yesterday, the limit itself is not. The 7-day
    // limit lies at 13 May 00:00 and the 30-day limit at 20 April 00:00. Older files go by month
    // within the year, then by year for ten years back, 2022 to 2013, and 2012 falls into the last
    // section.
    const std::pair<Date, const char*> cases[] = {
        {at(year, 5, 20, 0, 0, 10), "Today"},
        {at(year, 5, 21, 9), "Today"},  // the future
        {at(year, 5, 19, 23, 59), "Yesterday"},
        {at(year, 5, 19, 0, 0, 1), "Yesterday"},
        {at(year, 5, 19, 0, 0, 0), "Previous 7 Days"},  // whole 24-hour steps back from midnight
        {at(year, 5, 18, 23, 59, 59), "Previous 7 Days"},
        {at(year, 5, 17), "Previous 7 Days"},
        {at(year, 5, 13, 0, 0, 1), "Previous 7 Days"},
        {at(year, 5, 12, 23, 59, 59), "Previous 30 Days"},
        {at(year, 4, 30), "Previous 30 Days"},
        {at(year, 4, 20, 0, 0, 1), "Previous 30 Days"},
        {at(year, 4, 20, 0, 0, 0), "April"},
        {at(year, 4, 19, 23), "April"},
        {at(year, 2, 10), "February"},
        {at(year, 1, 1, 0, 0, 0), "January"},
        {at(year - 1, 12, 31, 23, 59, 59), "2022"},
        {at(year - 3, 6, 1), "2020"},
        {at(year - 10, 6, 1), "2013"},
        {at(year - 11, 6, 1), "Over a Year Ago"},
    };
    for (const auto& [date, title] : cases)
        EXPECT_EQ(divider.sectionName(*row(world, 0, date)), title) << title;
    // May has no title of its own: 30 days back from 20 May already reach into April, so the
    // months start there and run down to January. Months and years are listed whether or not a
    // file falls into them.
    EXPECT_EQ(titles(divider),
              "Today|Yesterday|Previous 7 Days|Previous 30 Days|April|March|February|January|2022|2021|"
              "2020|2019|2018|2017|2016|2015|2014|2013|Over a Year Ago");
    // A file without a modification date counts as 1970.
    model::FileItemDisplayContent undated;
    EXPECT_EQ(divider.sectionName(*FileItemDisplayImpl::create(world.center->makeTracker(), undated)),
              "Over a Year Ago");
    // The same moment is another day east of UTC.
    calendar.setOffset(std::chrono::hours(14));
    // The moment of now has not changed, but in UTC+14 it reads 21 May 05:15:30. The row, made
    // with the new offset, is at 10:00 on 20 May, which is after 20 May 00:00 and before today's
    // midnight.
    EXPECT_EQ(DateSectionsDivider(false, now, calendar).sectionName(*row(world, 0, at(year, 5, 20, 10))), "Yesterday");
}

TEST(SectionsDividerTest, JanuaryHasNoMonthTitles)
{
    ListsWorld world;
    // In January no earlier month of the same year exists, so the titles go straight from the 30
    // days to last year. Ten years back from 2024 ends at 2014, which therefore stands next to the
    // oldest section.
    const Date now = world.calendar->local({2024, 1, 15, 9, 0, 0});
    EXPECT_TRUE(titles(DateSectionsDivider(true, now, *world.calendar)).starts_with("Over a Year Ago|2014|"));
    EXPECT_TRUE(titles(DateSectionsDivider(false, now, *world.calendar))
                    .starts_with("Today|Yesterday|Previous 7 Days|Previous 30 Days|2023|"));
}

TEST(SectionsDividerTest, FactoryChoosesTheDividerOfTheSortOption)
{
    ListsWorld world;
    using model::AppCommonSortOption;
    // A list sorted by name gets no divider at all, so a caller must be ready for an empty
    // pointer.
    EXPECT_FALSE(SectionsDividerFactory::divider(AppCommonSortOption::nameAscending, {}, *world.calendar));
    EXPECT_FALSE(SectionsDividerFactory::divider(AppCommonSortOption::nameDescending, {}, *world.calendar));
    EXPECT_TRUE(titles(*SectionsDividerFactory::divider(AppCommonSortOption::sizeAscending, {}, *world.calendar))
                    .starts_with("Less than 1 MB"));
    // The direction of the sort option passes to the divider: ascending by date puts the oldest
    // section first.
    EXPECT_TRUE(titles(*SectionsDividerFactory::divider(AppCommonSortOption::dateAscending, {}, *world.calendar))
                    .starts_with("Over a Year Ago"));
    EXPECT_TRUE(titles(*SectionsDividerFactory::divider(AppCommonSortOption::kind, {}, *world.calendar))
                    .starts_with("Folders"));
}

TEST(SectionsDividerTest, SectionsFollowTheDividerAndKeepTheListOrder)
{
    ListsWorld world;
    const auto items = rowsOfThreeSizeSections(world);
    LinearListDividedAmongSectionsListStructureDisplayItem<FileItemDisplayImpl> descending(items,
                                                                                           SizeSectionsDivider(false));
    // Of the six size ranges only the three that hold a row become sections; the empty ones are
    // left out.
    ASSERT_EQ(descending.numberOfChildren(nullptr), 3u);
    auto section = [&](auto& s, int i) {
        return std::dynamic_pointer_cast<DividerSection<FileItemDisplayImpl>>(s.child(i, nullptr));
    };
    EXPECT_EQ(section(descending, 0)->name(), "More than 5 GB");
    EXPECT_EQ(section(descending, 1)->name(), "1 GB to 5 GB");
    EXPECT_EQ(section(descending, 2)->name(), "1 MB to 10 MB");
    EXPECT_EQ(descending.numberOfChildren(section(descending, 2).get()), 2u);
    // Within a section the rows keep the order of the input list: items[1] came before items[3].
    EXPECT_EQ(descending.child(0, section(descending, 2).get()), items[1]);
    EXPECT_EQ(descending.child(1, section(descending, 2).get()), items[3]);
    EXPECT_EQ(descending.child(2, section(descending, 2).get()), nullptr);
    // A file row is a valid argument but has no children, which is what ends a walk down the
    // structure.
    EXPECT_EQ(descending.numberOfChildren(items[0].get()), 0u);
    LinearListDividedAmongSectionsListStructureDisplayItem<FileItemDisplayImpl> ascending(items,
                                                                                          SizeSectionsDivider(true));
    // The same rows in the same order, with only the divider reversed: the order of sections comes
    // from the divider, not from the first row met.
    EXPECT_EQ(section(ascending, 0)->name(), "1 MB to 10 MB");
    LinearListDividedAmongSectionsListStructureDisplayItem<FileItemDisplayImpl> empty({}, SizeSectionsDivider(true));
    EXPECT_EQ(empty.numberOfChildren(nullptr), 0u);
}

TEST(SectionsDividerTest, EveryStructureReadsInBulkWhatItAnswersChildByChild)
{
    ListsWorld world;
    const auto items = rowsOfThreeSizeSections(world);
    LinearListDividedAmongSectionsListStructureDisplayItem<FileItemDisplayImpl> sectioned(items,
                                                                                          SizeSectionsDivider(false));
    LinearDisplayStructureList linear({items.begin(), items.end()});
    LinearDisplayStructureList emptyLinear({});
    LinearListDividedAmongSectionsListStructureDisplayItem<FileItemDisplayImpl> emptySectioned(
        {}, SizeSectionsDivider(true));
    // The root node of a proxy reads its current structure.
    auto proxy = SectionsSeparatedDisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
    proxy->setDivider(model::SectionsDividerKind::size);
    proxy->addItem(world.file("a", 2'000'000));
    proxy->addItem(world.file("b", 6'000'000'000));
    // a and c fall into 1 MB to 10 MB and b is above 5 GB, so the proxy's node has two sections at
    // its root.
    proxy->addItem(world.file("c", 1'500'000));
    auto node = proxy->makeDisplayListItem();
    struct Case {
        const char* name;
        // Held by reference, so the structures and the proxy's node have to outlive the table.
        ListStructureDisplayItem& structure;
        std::size_t roots;
    };
    const Case cases[] = {{"sections", sectioned, 3},
                          {"flat", linear, 4},
                          {"empty flat", emptyLinear, 0},
                          {"empty sections", emptySectioned, 0},
                          {"a proxy's root node", *node, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.structure.numberOfChildren(nullptr), c.roots);
        expectBulkReadsMatchOneByOne(c.structure);
        // A row is no parent: its bulk read adds nothing.
        std::vector<ChildEntry> none;
        // For the empty structures and the proxy this row is also a stranger; it must be treated
        // as childless there too.
        c.structure.appendChildren(items[0].get(), none);
        EXPECT_TRUE(none.empty());
    }
}

TEST(SectionsDividerTest, EachStructureCountsAgesFromTheClockOfItsBuild)
{
    // A list left open over midnight: the next structure must move
    // yesterday's files out of "Today".
    ListsWorld world;
    world.calendar->setNow(world.calendar->local({2023, 5, 20, 23, 0, 0}));
    auto proxy = SectionsSeparatedDisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
    proxy->setDivider(model::SectionsDividerKind::date);
    proxy->addItem(world.file("evening", 1, world.calendar->local({2023, 5, 20, 22, 0, 0})));
    auto node = proxy->makeDisplayListItem();
    // Asks the same node again on each call, so the second reading shows whether the node has
    // moved on to the new structure.
    auto firstTitle = [&] {
        return std::dynamic_pointer_cast<DividerSection<FileItemDisplayImpl>>(node->child(0, nullptr))->name();
    };
    EXPECT_EQ(firstTitle(), "Today");
    world.calendar->setNow(world.calendar->local({2023, 5, 21, 0, 30, 0}));
    // At 00:30 on 21 May the file from 22:00 is two hours before midnight, inside the 24 hours of
    // Yesterday. The age is worked out afresh with the structure that follows this notification,
    // so the time at which the divider was chosen must not be kept.
    proxy->notifyContentChanged();
    world.flush();
    EXPECT_EQ(firstTitle(), "Yesterday");
}

TEST(SectionsDividerTest, ProxyHandsOutFlatRowsUntilItHasADivider)
{
    ListsWorld world;
    auto proxy = SectionsSeparatedDisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
    proxy->addItems({world.file("big", 2'000'000), world.file("small", 10)});
    auto node = proxy->makeDisplayListItem();
    // Without a divider the root's children are the files themselves, with no header level above
    // them.
    EXPECT_TRUE(std::dynamic_pointer_cast<FileItemDisplayImpl>(node->child(0, nullptr)));
    proxy->setDivider(model::SectionsDividerKind::size);
    // The operands are swapped to sort from large to small. The cast is valid because the items of
    // this proxy all come from world.file(), and a comparator for mixed items could not use it.
    proxy->setComparator(
        [](const model::ConvertibleToBaseListDisplayItem& a, const model::ConvertibleToBaseListDisplayItem& b) {
            return static_cast<const FakeFile&>(b).size <=> static_cast<const FakeFile&>(a).size;
        });
    world.flush();
    // The node was handed out before the divider was set, yet after the flush it has to answer
    // with sections: 2'000'000 and 10 bytes fall into two different ranges.
    ASSERT_EQ(node->numberOfChildren(nullptr), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<DividerSection<FileItemDisplayImpl>>(node->child(0, nullptr))->name(),
              "1 MB to 10 MB")
        << "a list sorted largest first shows its largest section first";
}

}  // namespace
}  // namespace tdl::displaylists
