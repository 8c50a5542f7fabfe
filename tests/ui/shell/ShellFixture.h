#pragma once

#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "support/FakeAccessController.h"
#include "ui/pages/empty/EmptyContentPresenterImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/CategoryPlaceholderPage.h"
#include "ui/shell/ScanningStatePresenterImpl.h"

#include "ui/shell/ShellFakes.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>

#include <chrono>
#include <memory>

namespace tdl::uitest {

// A coordinator over the fakes, on the manual main queue, with fresh user
// defaults. The first scan has been asked for when it is made.
struct ShellFixture {
    ShellFixture()
    {
        application();
        QApplication::setApplicationDisplayName(QStringLiteral("Tandrel"));
        foundation::SettingsStore::setStandard(defaults);
        workflow = ui::AppWorkflow::create(environment("/home/ann"));
        settle();
    }
    // What the coordinator is made from: the fakes below.
    ui::AppWorkflowEnvironment environment(std::string homeFolder)
    {
        ui::AppWorkflowEnvironment environment;
        environment.model = model;
        environment.presenters = factory;
        environment.mainQueue = queue;
        environment.clock = queue->clock();
        environment.alerts = alerts;
        environment.accessController = access;
        environment.saveHomeGrant = [this] { ++homeGrantsSaved; };
        environment.notifier = notifier;
        environment.isApplicationActive = [this] { return applicationActive; };
        environment.quit = [this] { ++quitCount; };
        environment.homeFolder = std::move(homeFolder);
        return environment;
    }
    ~ShellFixture()
    {
        workflow.reset();
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }

    // Runs what is due on the main queue (answers of the fake model included).
    void settle() { queue->runUntilIdle(); }
    // A state as the model reports it, then the main queue drained.
    void report(const model::ScanProgressState& state)
    {
        model->delegate->scanProgressDidChange(state);
        settle();
    }
    // Answers every question asked of the model, in rounds, as a finished
    // scan leads to them: no restricted folders, no category with content,
    // the figures; and lets the sidebar's delayed choice arrive.
    void answerAll()
    {
        for (int round = 0; round < 6; ++round) {
            model->answerScanQuestions();
            settle();
            afterSelectionDelay();
        }
    }
    // The sidebar's coalesced choice arrives 0.1 s after the last change.
    void afterSelectionDelay() { queue->advanceBy(std::chrono::milliseconds(100)); }
    ui::CategoryPlaceholderPage* shownPlaceholder() const
    {
        return dynamic_cast<ui::CategoryPlaceholderPage*>(workflow->shownContent());
    }
    ui::EmptyContentPresenterImpl* shownEmptyState() const
    {
        return dynamic_cast<ui::EmptyContentPresenterImpl*>(workflow->shownContent());
    }
    bool showsScanningScreen() const { return workflow->shownContent() == &workflow->scanningPresenter(); }

    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    std::shared_ptr<FakeShellModelGateway> model = std::make_shared<FakeShellModelGateway>();
    std::shared_ptr<CountingPresenterFactory> factory = std::make_shared<CountingPresenterFactory>(model, queue);
    std::shared_ptr<FakeAlertPresenter> alerts = std::make_shared<FakeAlertPresenter>();
    std::shared_ptr<FakeDesktopNotifier> notifier = std::make_shared<FakeDesktopNotifier>();
    std::shared_ptr<testsupport::FakeAccessController> access = std::make_shared<testsupport::FakeAccessController>();
    bool applicationActive = false;
    int homeGrantsSaved = 0;
    int quitCount = 0;
    std::shared_ptr<ui::AppWorkflow> workflow;
};

inline model::ScanProgressState progress(float fraction, std::string step = "Scanning")
{
    return model::ScanProgressState::inProgress({fraction, std::move(step), std::nullopt});
}

}  // namespace tdl::uitest
