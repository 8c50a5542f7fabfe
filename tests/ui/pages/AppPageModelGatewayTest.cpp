#include "ui/pages/PageModelGateway.h"

#include "categories/GroupedModelsTestSupport.h"
#include "foundation/ManualExecutor.h"
#include "ui/support/UiTestApplication.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace tdl;
using model::DisplayElement;
using model::SelectionFilterOption;

namespace {

// A model that keeps its filter observers and runs no request.
struct ObservedModel final : model::AppModel {
    void perform(std::shared_ptr<model::AppModelRequest>) override {}
    SelectionFilterOption selectionOption(DisplayElement) const override { return SelectionFilterOption::all; }
    std::shared_ptr<model::SettingsModel> settingsModel() const override { return nullptr; }
    void addSelectionOptionObserver(std::weak_ptr<model::SelectionOptionObserver> observer) override
    {
        observers.push_back(std::move(observer));
    }
    // As the model queue tells after a request changed a filter.
    void tell(DisplayElement element, SelectionFilterOption option)
    {
        for (const auto& weak : observers)
            if (auto observer = weak.lock())
                observer->selectionOptionDidChange(element, option);
    }
    std::vector<std::weak_ptr<model::SelectionOptionObserver>> observers;
};

// The model's notice of a changed filter reaches a pane on the main queue,
// for its own category only, and stops with the pane; the gateway lets the
// notices of gone panes go when the next pane observes.
TEST(AppPageModelGateway, FilterNoticesReachTheReceiverOnTheMainQueueWhileItLives)
{
    uitest::WithApplication app;
    auto model = std::make_shared<ObservedModel>();
    auto mainQueue = std::make_shared<foundation::ManualExecutor>();
    ui::AppPageModelGateway gateway(model, mainQueue);
    auto pane = std::make_unique<QObject>();
    std::vector<SelectionFilterOption> told;
    gateway.observeSelectionOption(DisplayElement::downloads,
                                   {pane.get(), [&](SelectionFilterOption option) { told.push_back(option); }});
    std::thread modelQueue([&] {
        model->tell(DisplayElement::screenshots, SelectionFilterOption::selected);
        model->tell(DisplayElement::downloads, SelectionFilterOption::selected);
    });
    modelQueue.join();
    EXPECT_TRUE(told.empty()) << "nothing before the main queue runs";
    EXPECT_EQ(mainQueue->runUntilIdle(), 1u);
    EXPECT_EQ(told, std::vector<SelectionFilterOption>{SelectionFilterOption::selected});

    pane.reset();
    model->tell(DisplayElement::downloads, SelectionFilterOption::all);
    mainQueue->runUntilIdle();
    EXPECT_EQ(told.size(), 1u) << "the pane is gone";
    auto next = std::make_unique<QObject>();
    gateway.observeSelectionOption(DisplayElement::downloads, {next.get(), [](SelectionFilterOption) {}});
    ASSERT_EQ(model->observers.size(), 2u);
    EXPECT_TRUE(model->observers[0].expired()) << "the gone pane's relay was let go";
    EXPECT_FALSE(model->observers[1].expired());
}

// Runs each pushed action at once, as the model queue would.
struct ImmediatePerformer final : model::AppContentModelActionPerformer {
    void performAction(std::shared_ptr<model::AppContentModelAction> action) override { action->performBlock()(); }
    void scheduleContentNotification() override {}
};

// A group row's Auto Select goes to the request of its page's kind of group
// (a same-name group is no file group: sent as one, it would tick nothing and
// report nothing new); the answer comes on the main queue.
TEST(AppPageModelGateway, AGroupsAutoSelectGoesToTheRequestOfItsKindAndAnswersWhetherItTickedAnything)
{
    uitest::WithApplication app;
    categories::testing::GroupedModelsWorld w;
    auto performer = std::make_shared<ImmediatePerformer>();
    w.world.center->setActionPerformer(performer);
    const categories::testing::ThreeCopies copies(w);
    const auto& group = copies.group;
    const auto& sameNamesGroup = copies.sameNamesGroup;

    ui::AppPageModelGateway gateway(std::make_shared<ObservedModel>(), w.world.mainQueue);
    std::vector<bool> answers;
    const auto record = [&](bool nothingSelected) { answers.push_back(nothingSelected); };
    gateway.autoSelectInGroup(DisplayElement::duplicateFiles, group->tracker(), record);
    EXPECT_TRUE(answers.empty()) << "not before the main queue runs";
    w.runMainQueue();
    gateway.autoSelectInGroup(DisplayElement::duplicateFiles, group->tracker(), record);
    gateway.autoSelectInGroup(DisplayElement::duplicateFiles, w.world.center->makeTracker(), record);
    w.runMainQueue();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true})) << "ticked, nothing new, a group that has gone";
    EXPECT_EQ(group->selectionBag()->selectedCount(), 2u);

    answers.clear();
    gateway.autoSelectInGroup(DisplayElement::sameNameFiles, sameNamesGroup->tracker(), record);
    w.runMainQueue();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(sameNamesGroup->selectionBag()->selectedCount(), 2u) << "the same-name group was auto-selected";

    // A receiver that has gone hears nothing.
    answers.clear();
    auto page = std::make_unique<QObject>();
    gateway.autoSelectInGroup(DisplayElement::duplicateFiles, group->tracker(), {page.get(), record});
    page.reset();
    w.runMainQueue();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
