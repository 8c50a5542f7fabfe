#pragma once

// Doubles for the shell's widget tests: a model gateway that keeps every
// request for the test to answer, an alert presenter and a notifier that
// record, and a page factory that counts what it makes.

#include "app/AppFactory.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/DesktopNotifier.h"
#include "ui/shell/CategoryPlaceholderPage.h"
#include "ui/shell/ShellModelGateway.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::uitest {

class FakeShellModelGateway final : public ui::ShellModelGateway {
public:
    int rescanCount = 0;
    int stopCount = 0;
    std::shared_ptr<model::ScanProcessDelegate> delegate;
    std::deque<ui::Answer<model::GetAppTabsRequest::Tabs>> tabRequests;
    std::deque<std::pair<model::DisplayElement, ui::Answer<std::optional<model::DisplayElement>>>> findRequests;
    std::deque<ui::Answer<std::vector<std::string>>> restrictedRequests;
    std::map<model::DisplayElement, model::SelectionFilterOption> options;
    std::vector<std::pair<model::SelectionFilterOption, model::DisplayElement>> optionChanges;
    std::map<model::DisplayElement, bool> disabled;
    // What the tab requests answer when answered with answerTabs().
    model::GetAppTabsRequest::Tabs tabs;

    void rescan(std::shared_ptr<model::ScanProcessDelegate> d) override
    {
        ++rescanCount;
        delegate = std::move(d);
    }
    void stopScan() override { ++stopCount; }
    void getAppTabs(ui::Answer<model::GetAppTabsRequest::Tabs> completion) override
    {
        tabRequests.push_back(std::move(completion));
    }
    void findCategoryWithContent(model::DisplayElement element,
                                 ui::Answer<std::optional<model::DisplayElement>> completion) override
    {
        findRequests.emplace_back(element, std::move(completion));
    }
    void getInaccessibleSystemRestrictedPaths(ui::Answer<std::vector<std::string>> completion) override
    {
        restrictedRequests.push_back(std::move(completion));
    }
    model::SelectionFilterOption selectionOption(model::DisplayElement element) const override
    {
        const auto it = options.find(element);
        return it == options.end() ? model::SelectionFilterOption::all : it->second;
    }
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override
    {
        optionChanges.emplace_back(option, element);
        options[element] = option;
    }
    bool isCategoryEnabled(model::DisplayElement element) const override { return !disabled.count(element); }
    // The switches the empty states' Rescan buttons change; none unless a test sets them.
    std::shared_ptr<model::CategoriesScanSettings> settings;
    std::shared_ptr<model::CategoriesScanSettings> categoriesSettings() const override { return settings; }
    // What the settings window edits; none unless a test sets it.
    std::shared_ptr<model::SettingsModel> settingsModelValue;
    std::shared_ptr<model::SettingsModel> settingsModel() const override { return settingsModelValue; }

    // Answers the questions a finished scan leads to: no restricted folders,
    // no category with content, then the tabs.
    void answerScanQuestions()
    {
        while (!restrictedRequests.empty()) {
            restrictedRequests.front()({});
            restrictedRequests.pop_front();
        }
        while (!findRequests.empty()) {
            findRequests.front().second(std::nullopt);
            findRequests.pop_front();
        }
        answerTabs();
    }
    // Answers every waiting tab request with `tabs`, oldest first (as the model queue would).
    void answerTabs()
    {
        while (!tabRequests.empty()) {
            auto next = std::move(tabRequests.front());
            tabRequests.pop_front();
            next(tabs);
        }
    }
    void answerOldestTabRequest()
    {
        auto next = std::move(tabRequests.front());
        tabRequests.pop_front();
        next(tabs);
    }
    // Sets every category's figures: the given sizes, the others 0.
    void setSizes(const std::map<model::DisplayElement, std::int64_t>& sizes, bool scanning = false)
    {
        for (model::DisplayElement element : model::allDisplayElements) {
            const auto it = sizes.find(element);
            setFigures(element, it == sizes.end() ? 0 : it->second, scanning);
        }
    }
    void setFigures(model::DisplayElement element, std::int64_t size, bool scanning)
    {
        tabs[element] = std::make_shared<model::FixedSubModelBaseDisplayInfo>(element, size, true, scanning);
    }
    void setScanning(model::DisplayElement element, bool scanning)
    {
        const auto it = tabs.find(element);
        setFigures(element, it == tabs.end() ? 0 : it->second->size(), scanning);
    }
};

class FakeAlertPresenter final : public platform::AlertPresenter {
public:
    struct Shown {
        platform::WindowRef window;
        platform::AlertContent alert;
        std::function<void(int)> completion;
    };
    std::vector<Shown> shown;
    void beginSheet(platform::WindowRef window, platform::AlertContent alert,
                    std::function<void(int)> completion) override
    {
        shown.push_back({window, std::move(alert), std::move(completion)});
    }
};

class FakeDesktopNotifier final : public platform::DesktopNotifier {
public:
    struct Posted {
        platform::DesktopNotification notification;
        Id replacesId;
        Id id;
    };
    std::vector<Posted> posted;
    std::vector<Id> closed;
    std::function<void(Id, const std::string&)> handler;
    Id nextId = 41;

    void notify(const platform::DesktopNotification& notification, Id replacesId, std::function<void(Id)> done) override
    {
        // The service keeps the id of a notification it replaces.
        const Id id = replacesId != 0 ? replacesId : ++nextId;
        posted.push_back({notification, replacesId, id});
        done(id);
    }
    void close(Id id) override { closed.push_back(id); }
    void setActionHandler(std::function<void(Id, const std::string&)> h) override { handler = std::move(h); }
};

// A category page that records what the coordinator hands it; it answers
// its configuration with `hasContent` on the main queue, as pages do.
class RecordingCategoryPage final : public ui::CategoryPage {
public:
    RecordingCategoryPage(std::shared_ptr<foundation::SerialExecutor> mainQueue, bool hasContent)
        : m_mainQueue(std::move(mainQueue)), m_hasContent(hasContent)
    {}
    // The view is the page's; a window that took it as a child and went first deleted it already.
    ~RecordingCategoryPage() override { delete m_view.data(); }
    std::vector<std::shared_ptr<ui::LayoutForGroupListPresenter>> layouts;
    std::vector<ui::MainMenuActionType> menuActions;
    std::vector<ui::ResponderAction> focusMoves;

    QWidget* view() const override { return m_view; }
    void configure(std::function<void(bool hasContent)> completion) override
    {
        m_mainQueue->async([completion = std::move(completion), answer = m_hasContent] { completion(answer); });
    }
    void moveFocus(ui::ResponderAction action) override { focusMoves.push_back(action); }
    void performMenuAction(ui::MainMenuActionType action) override { menuActions.push_back(action); }
    bool canPerformMenuAction(ui::MainMenuActionType) const override { return true; }
    void setLayoutPresenter(std::shared_ptr<ui::LayoutForGroupListPresenter> layout) override
    {
        layouts.push_back(std::move(layout));
    }

private:
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    bool m_hasContent;
    QPointer<QWidget> m_view = new QWidget;
};

// The application's page factory, counting the category pages it makes.
// Categories listed in `recordingPages` get a RecordingCategoryPage filling
// the frame named there (`withContent` says what it answers); the others a
// placeholder of its own frame.
class CountingPresenterFactory final : public ui::ShellPresenterFactory {
public:
    struct Recording {
        ui::CategoryPageLayout layout = ui::CategoryPageLayout::own;
        bool withContent = true;
    };

    CountingPresenterFactory(std::shared_ptr<ui::ShellModelGateway> model,
                             std::shared_ptr<foundation::SerialExecutor> mainQueue)
        : m_model(model), m_mainQueue(mainQueue), m_real(std::move(model), std::move(mainQueue))
    {}
    int categoryPages = 0;
    int emptyPages = 0;
    std::map<model::DisplayElement, Recording> recordingPages;
    // Every recording page made, in order, with its category.
    std::vector<std::pair<model::DisplayElement, std::shared_ptr<RecordingCategoryPage>>> recorded;
    // The shared frames the coordinator asked for, by their ratio preference.
    std::map<ui::SplitViewPreferences, std::shared_ptr<ui::LayoutForGroupListPresenter>> sharedLayouts;

    std::shared_ptr<ui::CategoryPage> createCategoryPage(model::DisplayElement element) override
    {
        ++categoryPages;
        if (auto it = recordingPages.find(element); it != recordingPages.end()) {
            auto page = std::make_shared<RecordingCategoryPage>(m_mainQueue, it->second.withContent);
            recorded.emplace_back(element, page);
            return page;
        }
        // The coordinator's tests read what every category found off the
        // placeholder page; the category pages have tests of their own.
        return std::make_shared<ui::CategoryPlaceholderPage>(element, m_model, m_mainQueue);
    }
    ui::CategoryPageLayout categoryPageLayout(model::DisplayElement element) const override
    {
        const auto it = recordingPages.find(element);
        return it == recordingPages.end() ? ui::CategoryPageLayout::own : it->second.layout;
    }
    std::shared_ptr<ui::LayoutForGroupListPresenter> createLayoutForGroupListPresenter(
        ui::SplitViewConstraints constraints, ui::SplitViewPreferences preferences) override
    {
        auto layout = m_real.createLayoutForGroupListPresenter(constraints, preferences);
        sharedLayouts[preferences] = layout;
        return layout;
    }
    std::shared_ptr<ui::CategoryMainContentPresenter> createMoreAppsPresenter() override
    {
        return m_real.createMoreAppsPresenter();
    }
    std::shared_ptr<ui::CategoryMainContentPresenter> createExcludedCategoryEmptyContentPresenter(
        model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescan) override
    {
        ++emptyPages;
        return m_real.createExcludedCategoryEmptyContentPresenter(element, afterRemoval, isEnabled, std::move(rescan));
    }
    std::shared_ptr<ui::CategoryMainContentPresenter> createNoFoldersEmptyContentPresenter(
        model::ScanCanceledReason reason) override
    {
        return m_real.createNoFoldersEmptyContentPresenter(reason);
    }
    std::shared_ptr<ui::CategoryMainContentPresenter> createCheckingFoldersEmptyContentPresenter() override
    {
        return m_real.createCheckingFoldersEmptyContentPresenter();
    }
    // The settings window's services; no window without a folder panel.
    ui::SettingsWindowServices settingsServices;
    int settingsPresenters = 0;
    std::unique_ptr<ui::SettingsPresenterImpl> createSettingsPresenter(
        std::shared_ptr<model::SettingsModel> settingsModel) override
    {
        if (!settingsServices.folderPicker)
            return nullptr;
        ++settingsPresenters;
        return std::make_unique<ui::SettingsPresenterImpl>(std::move(settingsModel), settingsServices);
    }

private:
    std::shared_ptr<ui::ShellModelGateway> m_model;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    app::AppFactory m_real;
};

}  // namespace tdl::uitest
