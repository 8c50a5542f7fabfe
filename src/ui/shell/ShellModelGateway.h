#pragma once

#include "model/app/AppModel.h"
#include "model/requests/AppModelRequests.h"
#include "ui/views/threads/Answer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::ui {

class MainThreadScanDelegate;

// The requests the shell sends to the application model, one method each.
// The real gateway (AppModelGateway) builds the request objects and hands them
// to the model; widget tests put a fake in its place that keeps the answers
// and gives them when the test says. Every answer is called on the main
// thread, and only while its receiver lives (see Answer). Every method has a
// body (a request dropped, a neutral reading), so a fake overrides only what
// its test looks at.
class ShellModelGateway {
public:
    virtual ~ShellModelGateway() = default;
    // The delegate is held weakly and told on the main thread; a question
    // asked after it has gone gets the refusal.
    virtual void rescan(std::shared_ptr<model::ScanProcessDelegate> /*delegate*/) {}
    virtual void stopScan() {}
    virtual void getAppTabs(Answer<model::GetAppTabsRequest::Tabs> /*answer*/) {}
    virtual void findCategoryWithContent(model::DisplayElement /*element*/,
                                         Answer<std::optional<model::DisplayElement>> /*answer*/)
    {}
    virtual void getInaccessibleSystemRestrictedPaths(Answer<std::vector<std::string>> /*answer*/) {}
    virtual model::SelectionFilterOption selectionOption(model::DisplayElement /*element*/) const
    {
        return model::SelectionFilterOption::all;
    }
    virtual void setSelectionOption(model::SelectionFilterOption /*option*/, model::DisplayElement /*element*/) {}
    // Whether the category is switched on in the applied settings.
    virtual bool isCategoryEnabled(model::DisplayElement /*element*/) const { return true; }
    // The category switches the empty states' Rescan buttons change; null
    // when there are none to change.
    virtual std::shared_ptr<model::CategoriesScanSettings> categoriesSettings() const { return nullptr; }
    // The settings the settings window edits; null without one.
    virtual std::shared_ptr<model::SettingsModel> settingsModel() const { return nullptr; }
};

// The gateway over the real model; answers move to `mainQueue`.
class AppModelGateway final : public ShellModelGateway {
public:
    AppModelGateway(std::shared_ptr<model::AppModel> model, std::shared_ptr<foundation::Executor> mainQueue);
    ~AppModelGateway() override;

    void rescan(std::shared_ptr<model::ScanProcessDelegate> delegate) override;
    void stopScan() override;
    void getAppTabs(Answer<model::GetAppTabsRequest::Tabs> answer) override;
    void findCategoryWithContent(model::DisplayElement element,
                                 Answer<std::optional<model::DisplayElement>> answer) override;
    void getInaccessibleSystemRestrictedPaths(Answer<std::vector<std::string>> answer) override;
    model::SelectionFilterOption selectionOption(model::DisplayElement element) const override;
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override;
    bool isCategoryEnabled(model::DisplayElement element) const override;
    std::shared_ptr<model::CategoriesScanSettings> categoriesSettings() const override
    {
        return m_model->settingsModel();
    }
    std::shared_ptr<model::SettingsModel> settingsModel() const override { return m_model->settingsModel(); }

private:
    std::shared_ptr<model::AppModel> m_model;
    std::shared_ptr<foundation::Executor> m_mainQueue;
    // The relay of the last scan request (the model holds it weakly in part). Main thread.
    std::shared_ptr<MainThreadScanDelegate> m_scanRelay;
};

}  // namespace tdl::ui
