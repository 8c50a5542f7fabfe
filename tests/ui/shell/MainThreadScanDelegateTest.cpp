/*
 * Drives a relay that carries a scan's notices and questions from the model's thread to the shell
 * on the main queue. A recording shell notes each call and its thread, and a hand-run executor
 * stands for the main queue, so nothing reaches the shell until the test runs that queue. One test
 * tells from a second thread and checks order, thread and answers; the other drops the shell while
 * calls are still queued.
 */
#include "ui/shell/MainThreadScanDelegate.h"

#include "foundation/ManualExecutor.h"
#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tdl;
using model::ScanCanceledReason;
using model::ScanProgressState;

namespace {

// What the shell was told, one line each, with the thread it ran on.
struct RecordingDelegate final : model::ScanProcessDelegate {
    void scanProgressDidChange(const ScanProgressState& state) override
    {
        told("progress " + std::to_string(static_cast<int>(state.kind())));
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>& folders) override
    {
        told("start " + folders.front());
    }
    void askToSkipFolder(model::PathNoAccessType, const std::string& path,
                         std::function<void(bool)> completion) override
    {
        told("skip? " + path);
        completion(true);
    }
    void scanCannotStart(ScanCanceledReason, std::function<void()> completion) override
    {
        told("cannot start");
        completion();
    }
    // Each override ends up here, so lines[i] and threads[i] describe the same call. There is no
    // lock: the vectors rely on all calls arriving on one thread, which the first test checks.
    void told(std::string line)
    {
        lines.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
};

struct NoModel final : model::AppModel {
    void perform(std::shared_ptr<model::AppModelRequest>) override {}
    model::SelectionFilterOption selectionOption(model::DisplayElement) const override
    {
        return model::SelectionFilterOption::all;
    }
    std::shared_ptr<model::SettingsModel> settingsModel() const override { return nullptr; }
};

// The relay is built from shell and mainQueue, so both must stay declared above it.
struct RelayFixture : uitest::WithApplication {
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<RecordingDelegate> shell = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ui::MainThreadScanDelegate> relay = std::make_shared<ui::MainThreadScanDelegate>(shell, mainQueue);
    NoModel model;
};

// The model's thread tells; the shell hears on the main queue, in order, and
// the answers go back.
TEST(MainThreadScanDelegate, TheShellHearsOnTheMainQueueInTheOrderTheModelTold)
{
    RelayFixture f;
    std::optional<bool> skip;
    bool explained = false;
    std::thread modelQueue([&] {
        f.relay->scanWillStart(f.model, {"/home/ann"});
        f.relay->askToSkipFolder(model::PathNoAccessType::noAccess, "/data", [&](bool answer) { skip = answer; });
        f.relay->scanProgressDidChange(ScanProgressState::finished());
        f.relay->scanCannotStart(ScanCanceledReason::noDirectoriesForScan, [&] { explained = true; });
    });
    // Joining first means every call has been made before the checks, so an empty record shows the
    // calls are held in the queue and not merely late.
    modelQueue.join();
    EXPECT_TRUE(f.shell->lines.empty());
    // One queued task for each of the four calls above.
    EXPECT_EQ(f.mainQueue->runUntilIdle(), 4u);
    EXPECT_EQ(
        f.shell->lines,
        (std::vector<std::string>{"start /home/ann", "skip? /data",
                                  "progress " + std::to_string(static_cast<int>(ScanProgressState::finished().kind())),
                                  "cannot start"}));
    for (const auto& id : f.shell->threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(skip, true);
    EXPECT_TRUE(explained);
    EXPECT_TRUE(f.relay->relays(f.shell.get()));
}

// A shell gone before the main queue ran: a question gets the refusal, so the
// model never waits; a notice is dropped.
TEST(MainThreadScanDelegate, AQuestionToAGoneShellIsRefused)
{
    RelayFixture f;
    std::optional<bool> skip;
    int explained = 0;
    f.relay->askToSkipFolder(model::PathNoAccessType::noExist, "/gone", [&](bool answer) { skip = answer; });
    f.relay->scanCannotStart(ScanCanceledReason::noSelectedCategories, [&] { ++explained; });
    f.relay->scanProgressDidChange(ScanProgressState::finished());
    // Kept only as an address to compare with; it must not be dereferenced once the fixture lets
    // go of the shell.
    const auto* shell = f.shell.get();
    f.shell.reset();
    f.mainQueue->runUntilIdle();
    // The recording shell would have answered true, so false can only come from the relay. An
    // unanswered question would leave skip empty, which also fails here.
    EXPECT_EQ(skip, false);
    // A counter, so a completion run twice fails as well as one never run.
    EXPECT_EQ(explained, 1);
    EXPECT_FALSE(f.relay->relays(shell));
}

}  // namespace
