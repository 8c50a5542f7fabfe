/*
 * Tests the file list presenter on its own, without a page around it. One test feeds it events
 * from its inner list and reads what the registered listeners recorded. The other hands it a
 * structure, lets the queue run and asks which row is current. Both use the same fixture, whose
 * manual queue holds the presenter's deferred work until the test drains it.
 */
#include "ui/pages/list/FileListPresenterImpl.h"

#include "foundation/ManualExecutor.h"
#include "ui/views/lists/FileListTableViewConfig.h"

#include "ui/support/UiTestApplication.h"
#include "ui/views/outline/OutlineFixtures.h"

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;

namespace {

class Listener final : public ui::FileListPresenterListener {
public:
    void fileListPresenterSelectionDidChange(ui::FileListPresenter&) override { ++changes; }
    void moveResponder(ui::ResponderAction action, ui::AtomPresenter& from) override
    {
        moves.push_back(action);
        // Kept as a bare address for an identity check; the recorded presenter is not owned here.
        senders.push_back(&from);
    }
    int changes = 0;
    std::vector<ui::ResponderAction> moves;
    std::vector<ui::AtomPresenter*> senders;
};

// Member order matters: queue and config are declared above the presenter because its initializer
// reads them.
struct FileList : WithApplication {
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<ui::FileListTableViewConfig> config = std::make_shared<ui::FileListTableViewConfig>(
        false, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>());
    ui::FileListPresenterImpl presenter{config, queue};
    DisplayItemsMaker items;
};

}  // namespace

TEST(FileListPresenter, TellsItsLiveListenersAsItselfAndDropsTheGoneOnes)
{
    FileList f;
    auto kept = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    f.presenter.listeners().add(kept);
    f.presenter.listeners().add(gone);
    // Drops the last strong reference, so the listener list holds an expired entry when the two
    // events below are sent.
    gone.reset();
    f.presenter.moveResponder(ui::ResponderAction::moveToPrevPresenter, f.presenter.listPresenter());
    f.presenter.listSelectionDidChange();
    EXPECT_EQ(kept->moves, std::vector<ui::ResponderAction>{ui::ResponderAction::moveToPrevPresenter});
    // The inner list presenter was passed in as the sender, yet listeners must see the file list
    // presenter.
    EXPECT_EQ(kept->senders, std::vector<ui::AtomPresenter*>{&f.presenter});
    EXPECT_EQ(kept->changes, 1);
    EXPECT_EQ(f.presenter.listeners().count(), 1u);
}

TEST(FileListPresenter, TheCurrentRowIsNoSectionForAFileAndNothingBeforeAList)
{
    FileList f;
    EXPECT_EQ(f.presenter.selectedItem(), nullptr);
    EXPECT_EQ(f.presenter.selectedGroupItem(), nullptr);
    EXPECT_FALSE(f.config->canDisableLastItem());
    auto file = f.items.file("/home/ann/a.iso");
    f.presenter.view()->resize(600, 400);
    f.presenter.view()->show();
    f.presenter.setStructure(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{file}));
    f.queue->runUntilIdle();
    // No row was chosen by the test: the first one becomes current by itself.
    EXPECT_EQ(f.presenter.selectedItem(), file);
    EXPECT_EQ(f.presenter.selectedGroupItem(), nullptr);
    f.presenter.setCanDisableLastItem(true);
    EXPECT_TRUE(f.config->canDisableLastItem());
}
