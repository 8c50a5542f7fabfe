#pragma once

#include "model/app/AppModel.h"
#include "model/requests/AppModelRequests.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::ui {

// The requests the shell sends to the application model, one method each.
// The real gateway (AppModelGateway) builds the request objects and hands them
// to the model; widget tests put a fake in its place that keeps the
// completions and answers them when the test says. Completions run on the
// model queue (or the test's thread); the shell moves to the main queue itself.
class ShellModelGateway {
public:
    virtual ~ShellModelGateway() = default;
    virtual void rescan(std::shared_ptr<model::ScanProcessDelegate> delegate) = 0;
    virtual void stopScan() = 0;
    virtual void getAppTabs(std::function<void(model::GetAppTabsRequest::Tabs)> completion) = 0;
    virtual void findCategoryWithContent(model::DisplayElement element,
                                         std::function<void(std::optional<model::DisplayElement>)> completion) = 0;
    virtual void getInaccessibleSystemRestrictedPaths(std::function<void(std::vector<std::string>)> completion) = 0;
    virtual model::SelectionFilterOption selectionOption(model::DisplayElement element) const = 0;
    virtual void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) = 0;
    // Whether the category is switched on in the applied settings.
    virtual bool isCategoryEnabled(model::DisplayElement element) const = 0;
    // The category switches the empty states' Rescan buttons change; null
    // when there are none to change.
    virtual std::shared_ptr<model::CategoriesScanSettings> categoriesSettings() const { return nullptr; }
};

// The gateway over the real model.
class AppModelGateway final : public ShellModelGateway {
public:
    explicit AppModelGateway(std::shared_ptr<model::AppModel> model) : m_model(std::move(model)) {}

    void rescan(std::shared_ptr<model::ScanProcessDelegate> delegate) override;
    void stopScan() override;
    void getAppTabs(std::function<void(model::GetAppTabsRequest::Tabs)> completion) override;
    void findCategoryWithContent(model::DisplayElement element,
                                 std::function<void(std::optional<model::DisplayElement>)> completion) override;
    void getInaccessibleSystemRestrictedPaths(std::function<void(std::vector<std::string>)> completion) override;
    model::SelectionFilterOption selectionOption(model::DisplayElement element) const override;
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override;
    bool isCategoryEnabled(model::DisplayElement element) const override;
    std::shared_ptr<model::CategoriesScanSettings> categoriesSettings() const override
    {
        return m_model->settingsModel();
    }

private:
    std::shared_ptr<model::AppModel> m_model;
};

}  // namespace tdl::ui
