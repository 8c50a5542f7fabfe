/*
 * Checks what a file row does with the values its provider delivers: a state replaces the fields
 * it carries, a whole content replaces everything, and a value of another type is ignored. A fake
 * provider is registered on the row's tracker; contentChanged followed by a flush carries its
 * value to the row, whose listener records the result.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/items/FileItemDisplayImpl.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace tdl::displaylists {
namespace {

using namespace testing;

// A provider whose change delivery is whatever the test sets.
struct Provider final : model::DisplayContentProvider {
    // Stays empty in this test, so the row's values can come only from the content it was created
    // with and from `changed`.
    std::any whole;
    std::any changed;
    std::any currentContent() override { return whole; }
    std::any changedContent() override { return changed; }
};

// Records what the row showed each time it told its listeners.
struct Shown final : FileItemDisplayItemListener {
    // Each entry is a copy taken during the call, which proves that the row was updated before its
    // listeners were told.
    std::vector<model::FileItemDisplayContent> contents;
    void fileItemDisplayItemChanged(FileItemDisplayImpl& item) override { contents.push_back(item.content()); }
};

model::FileItemDisplayContent wholeContent()
{
    model::FileItemDisplayContent content;
    content.url = "/home/u/Downloads/a rather long file name.iso";
    content.size = 3000;
    content.contentModificationDate = Date{} + 1000h;
    content.contentCreationDate = Date{} + 10h;
    content.fileType = model::FileType::download;
    content.useCreationDate = true;
    return content;
}

TEST(FileItemDisplayImpl, AChangeDeliveryReplacesTheStateKeepsTheRestAndAWholeContentReplacesEverything)
{
    ListsWorld world;
    auto tracker = world.center->makeTracker();
    auto provider = std::make_shared<Provider>();
    tracker.registerContentProvider(provider);
    const auto made = wholeContent();
    auto row = FileItemDisplayImpl::create(tracker, made);
    auto shown = std::make_shared<Shown>();
    row->listeners().add(shown);

    struct Case {
        const char* what;
        std::any delivered;
        model::FileItemDisplayContent expected;
    };
    auto ticked = made;
    ticked.selected = true;
    auto lastCopyAndSmaller = made;
    lastCopyAndSmaller.size = 10;
    lastCopyAndSmaller.lastSelected = true;
    auto other = wholeContent();
    other.url = "/home/u/Downloads/b.iso";
    other.selected = true;
    // The cases run in order on one row. The third state has `selected` false, so it must also
    // undo the earlier tick, while the url and dates stay.
    const std::vector<Case> cases = {
        {"a tick", model::FileItemDisplayState{3000, true, false}, ticked},
        {"the same state again", model::FileItemDisplayState{3000, true, false}, ticked},
        {"a new size and the last copy left", model::FileItemDisplayState{10, false, true}, lastCopyAndSmaller},
        {"a whole content", other, other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        provider->changed = c.delivered;
        tracker.contentChanged();
        world.flush();
        ASSERT_FALSE(shown->contents.empty()) << "the listeners were not told";
        EXPECT_EQ(shown->contents.back(), c.expected);
        EXPECT_EQ(row->content(), c.expected);
        // Cleared so that the next case cannot pass on an old notification; the repeated state in
        // the second case must be told too.
        shown->contents.clear();
    }

    // A content of another kind changes nothing and tells nobody.
    provider->changed = std::string("not a row's content");
    tracker.contentChanged();
    world.flush();
    EXPECT_TRUE(shown->contents.empty());
    EXPECT_EQ(row->content(), other);
}

}  // namespace
}  // namespace tdl::displaylists
