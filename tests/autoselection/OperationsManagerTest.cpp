/*
 * Runs whole force-select passes over fake groups and checks which files end up selected. The
 * single cases cover always and never folders, copy marks in names, and the nesting and full-path
 * rules that decide when names do not. A last test sends thousands of generated groups through one
 * run and checks what must hold whatever the input, above all that a group with an unselected file
 * keeps one. The selection state lives in the fake items, so results are read back from the
 * fixtures after the run.
 */
#include "autoselection/engine/OperationsManager.h"

#include "AutoselectionTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tdl::autoselection {
namespace {

using testing::day;
using testing::Fixture;
using testing::makeManager;

// The answer lists whatever is selected after the run, files selected beforehand included, in the
// order they were added.
std::vector<std::string> forceSelect(Fixture& fixture)
{
    const auto manager = makeManager();
    OperationsManager(*manager).performForceSelectForGroups({fixture.group});
    return fixture.selectedPaths();
}

TEST(OperationsManagerTest, TheDownloadsCopyIsSelectedAndTheOtherStays)
{
    Fixture fixture;
    fixture.add("/home/ann/Downloads/report.pdf");
    fixture.add("/home/ann/Documents/report.pdf");
    EXPECT_EQ(forceSelect(fixture), std::vector<std::string>{"/home/ann/Downloads/report.pdf"});
}

TEST(OperationsManagerTest, ASiblingNamedLikeDownloadsIsNoDownloadsFolder)
{
    // With a plain text prefix "Downloads Archive" counted as Downloads and
    // its original was selected; the copy's name decides instead.
    Fixture fixture;
    fixture.add("/home/ann/Downloads Archive/report.pdf");
    fixture.add("/home/ann/Documents/report copy.pdf");
    EXPECT_EQ(forceSelect(fixture), std::vector<std::string>{"/home/ann/Documents/report copy.pdf"});
}

// The folder favours neither file, so the copy suffix settles it.
TEST(OperationsManagerTest, BothInDownloadsTheNamesDecide)
{
    Fixture fixture;
    fixture.add("/home/ann/Downloads/report copy.pdf");
    fixture.add("/home/ann/Downloads/report.pdf");
    EXPECT_EQ(forceSelect(fixture), std::vector<std::string>{"/home/ann/Downloads/report copy.pdf"});
}

// The files under iTunes and iMovie Events may not be selected, so the group keeps these two. As
// they remain, none of the other three has to be kept, whatever its depth or name.
TEST(OperationsManagerTest, ANeverFolderFileKeepsTheGroupAndTheOthersGo)
{
    Fixture fixture;
    fixture.add("/home/ann/a/song.m4a", day(5));
    fixture.add("/home/ann/Music/iTunes/song.m4a", day(1));
    fixture.add("/home/ann/b/c/song.m4a", day(5));
    fixture.add("/home/ann/Movies/iMovie Events/song.m4a", day(9));
    fixture.add("/home/ann/d/song copy.m4a", day(5));
    EXPECT_EQ(
        forceSelect(fixture),
        (std::vector<std::string>{"/home/ann/a/song.m4a", "/home/ann/b/c/song.m4a", "/home/ann/d/song copy.m4a"}));
}

// No file is left to choose, and the run must not deselect one to make a choice possible.
TEST(OperationsManagerTest, AGroupWithEveryFileSelectedIsLeftAlone)
{
    Fixture fixture;
    fixture.add("/home/ann/a.txt")->selected = true;
    fixture.add("/home/ann/a copy.txt")->selected = true;
    EXPECT_EQ(forceSelect(fixture).size(), 2u);
    // A repeated select would leave the same final state and slip past the size check, so the
    // calls themselves are counted.
    for (const auto& item : fixture.group->items)
        EXPECT_EQ(item->selectCalls + item->deselectCalls, 0);
}

TEST(OperationsManagerTest, RulesRunOnlyWhileTwoFilesAreUnselected)
{
    // Five equal names at one depth with equal dates: no name or nesting
    // choice. The full-path rule keeps one of the three unselected files;
    // every later rule is skipped.
    Fixture fixture;
    fixture.add("/home/ann/e/x.txt")->selected = true;
    fixture.add("/home/ann/d/x.txt");
    fixture.add("/home/ann/c/x.txt")->selected = true;
    fixture.add("/home/ann/b/x.txt");
    fixture.add("/home/ann/a/x.txt");
    // a/x.txt comes first in path order and is kept; d and b join e and c, which were selected at
    // the start.
    EXPECT_EQ(
        forceSelect(fixture),
        (std::vector<std::string>{"/home/ann/e/x.txt", "/home/ann/d/x.txt", "/home/ann/c/x.txt", "/home/ann/b/x.txt"}));
}

TEST(OperationsManagerTest, TheRulesChooseInTheirOrder)
{
    struct Case {
        std::string title;
        std::vector<std::pair<std::string, int>> files;  // path, day of March
        std::vector<std::string> selected;
    };
    // In the first case a/x lies one folder higher than b/c/x and is selected. In the second both
    // lie equally deep and a/x sorts first, so it is kept and b/x goes.
    const std::vector<Case> cases = {
        {"nesting first: the shallower goes", {{"/home/ann/a/x", 1}, {"/home/ann/b/c/x", 1}}, {"/home/ann/a/x"}},
        {"then the full path", {{"/home/ann/b/x", 1}, {"/home/ann/a/x", 2}}, {"/home/ann/b/x"}},
        {"a name rank beats all rules", {{"/home/ann/x copy", 9}, {"/home/ann/d/e/x", 1}}, {"/home/ann/x copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Fixture fixture;
        for (const auto& [path, dayOfMarch] : c.files)
            fixture.add(path, day(dayOfMarch));
        EXPECT_EQ(forceSelect(fixture), c.selected);
    }
}

TEST(OperationsManagerTest, FilesWithoutAGroupGetTheNamePassOnly)
{
    Fixture fixture;
    auto original = fixture.add("/home/ann/a/report");
    auto copy = fixture.add("/home/ann/b/c/report copy");
    auto other = fixture.add("/home/ann/d/other");
    // Dropping the weak pointers makes getGroup() answer null, while the fixture still owns the
    // items.
    for (const auto& item : fixture.group->items)
        item->group.reset();
    const auto manager = makeManager();
    OperationsManager(*manager).performForceSelectForItems(fixture.items());
    EXPECT_FALSE(original->selected);
    EXPECT_TRUE(copy->selected);
    EXPECT_FALSE(other->selected);  // the nesting rule would have chosen it
}

TEST(OperationsManagerTest, EmptyInputChangesNothing)
{
    const auto manager = makeManager();
    OperationsManager operations(*manager);
    operations.performForceSelectForGroups({});
    operations.performForceSelectForItems({});
    // With no items there is nothing to select, which is reported as false.
    EXPECT_FALSE(operations.trySelectAllPossibleDuplicatesFromItems({}));
}

// Many generated groups: names with and without copy tags and numbers,
// folders in and beside the always and never folders, at several depths,
// dates missing or equal, files selected by hand beforehand.
TEST(OperationsManagerTest, RandomGroupsKeepTheirInvariants)
{
    // A fixed seed gives the same groups on every run, so a failure can be repeated. An added or
    // moved random() call changes the data generated after it.
    std::mt19937 random(20240321);
    const std::vector<std::string> folders = {"Documents",
                                              "Downloads",
                                              "Downloads Archive",
                                              "Downloads/sub/deeper",
                                              "Music/iTunes",
                                              "Music/iTunes Media",
                                              "Movies/iMovie Events",
                                              "Movies/iMovie Projects/p",
                                              "Trip",
                                              "Trip copy",
                                              "A/X",
                                              "B/X",
                                              "deep/a/b/c/d",
                                              "Pictures/2019-05-04"};
    const std::vector<std::string> stems = {"report", "photo", "IMG-1234", "x"};
    const std::vector<std::string> decorations = {"{}",         "{} copy", "{} copy 2", "Copy of {}", "{} (3)",
                                                  "{} (1) (2)", "{}-7",    "{} 007",    "copy",       "{} - Copy"};
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };

    // Kept until the checks are done: the groups list shares only the groups, while each fixture
    // also owns the tree with the folder nodes.
    std::vector<std::unique_ptr<Fixture>> fixtures;
    AutoselectionGroups groups;
    int generatedFiles = 0;
    for (int g = 0; g < 3000; ++g) {
        auto fixture = std::make_unique<Fixture>();
        // From 1 to 7 files. Groups of one are wanted too, as a lone unselected file must stay
        // unselected.
        const int size = 1 + static_cast<int>(random() % 7);
        const std::string stem = pick(stems);
        for (int f = 0; f < size; ++f) {
            std::string name = pick(decorations);
            // The entry "copy" has no placeholder and stays whole, giving copy.dat; "{} copy 2"
            // with the stem photo gives "photo copy 2.dat".
            if (const auto at = name.find("{}"); at != std::string::npos)
                name.replace(at, 2, stem);
            // The folder built from the two numbers keeps paths apart even when names repeat, as
            // in "/home/ann/Trip/g12f0/x.dat" and "/home/ann/Trip/g12f1/x.dat".
            const std::string path =
                "/home/ann/" + pick(folders) + "/g" + std::to_string(g) + "f" + std::to_string(f) + "/" + name + ".dat";
            // About one file in ten stays without a date; the rest share three days, so equal
            // dates within a group are frequent.
            std::optional<AutoselectableItem::Date> date;
            if (random() % 10 != 0)
                date = day(1 + static_cast<int>(random() % 3));
            fixture->add(path, date)->selected = random() % 5 == 0;
            ++generatedFiles;
        }
        fixture->group->id = g;
        groups.push_back(fixture->group);
        fixtures.push_back(std::move(fixture));
    }
    // The run changes the items in place, so the starting state has to be copied first;
    // before[g][i] belongs to item i of group g.
    std::vector<std::vector<bool>> before;
    for (const auto& fixture : fixtures) {
        std::vector<bool> selected;
        for (const auto& item : fixture->group->items)
            selected.push_back(item->selected);
        before.push_back(std::move(selected));
    }

    const auto manager = makeManager();
    OperationsManager(*manager).performForceSelectForGroups(groups);

    int newlySelected = 0;
    for (std::size_t g = 0; g < fixtures.size(); ++g) {
        const auto& items = fixtures[g]->group->items;
        bool hadUnselected = false;
        bool hasUnselected = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]->getFileItemPath());
            const bool wasSelected = before[g][i];
            hadUnselected |= !wasSelected;
            hasUnselected |= !items[i]->selected;
            if (wasSelected) {
                EXPECT_TRUE(items[i]->selected) << "a file selected by hand was deselected";
            }
            // Catches a file that was deselected and selected again during the run, which the
            // final state would hide.
            EXPECT_EQ(items[i]->deselectCalls, 0);
            if (!wasSelected && items[i]->selected) {
                ++newlySelected;
                // The manager that ran the selection is asked about the path, so the check follows
                // the same folder choices as the run.
                EXPECT_NE(manager->getChoiceUsingUserAutoSelectPathsForPath(items[i]->getFileItemPath()),
                          AutoSelectChoice::neverSelect)
                    << "a file in a never-select folder was selected";
            }
        }
        // Groups whose files were all selected beforehand had no unselected file to lose and are
        // left out.
        if (hadUnselected) {
            EXPECT_TRUE(hasUnselected) << "group " << g << " lost its last unselected file";
        }
    }
    // The run did select: the invariants above are not met by doing nothing.
    EXPECT_GT(newlySelected, generatedFiles / 4);
}

}  // namespace
}  // namespace tdl::autoselection
