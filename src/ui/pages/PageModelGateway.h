#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/app/AppCommonSortOption.h"
#include "model/app/AppModel.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/selection/SelectionBagInfo.h"
#include "removal/list/RemoveListView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// The requests a category page and its panes send to the application model,
// one method each. The real gateway (AppPageModelGateway) builds the request
// objects; widget tests put a fake in its place that keeps the completions
// and answers them when the test says. Completions run on the model queue (or
// the test's thread); the page moves to the main queue itself.
class PageModelGateway {
public:
    virtual ~PageModelGateway() = default;

    // The category's list structure; null when it has no list.
    virtual void getDisplayStructure(
        model::DisplayElement element,
        std::function<void(std::shared_ptr<displaylists::ListStructureDisplayItem>)> completion) = 0;
    // The category's selection summary (a live object, told on the main queue).
    virtual void getSelectionBag(model::DisplayElement element,
                                 std::function<void(std::shared_ptr<model::SelectionBagInfo>)> completion) = 0;
    virtual void search(std::string text, model::DisplayElement element) = 0;
    virtual void selectAll(model::DisplayElement element) = 0;
    virtual void deselectAll(model::DisplayElement element, std::function<void()> completion) = 0;
    // Ticks (or unticks) the files of the given rows in one selection batch.
    // Not pure, so gateways of panes that never send it need not answer it.
    virtual void changeSelection(std::vector<displaylists::Tracker> /*rows*/, bool /*select*/) {}
    virtual void getSortOption(model::DisplayElement element,
                               std::function<void(model::AppCommonSortOption)> completion) = 0;
    virtual void setSortOption(model::AppCommonSortOption option, model::DisplayElement element) = 0;
    virtual void getSelectionOption(model::DisplayElement element,
                                    std::function<void(model::SelectionFilterOption)> completion) = 0;
    virtual void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) = 0;
    // A new remove list from the category's selection; null when none is made.
    virtual void getRemoveList(
        model::DisplayElement element,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) = 0;
    // The category's current remove list in another view mode; null when it has none.
    virtual void updateRemoveList(
        model::DisplayElement element, removal::RemoveListView viewMode,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) = 0;
};

// The gateway over the real model.
class AppPageModelGateway final : public PageModelGateway {
public:
    explicit AppPageModelGateway(std::shared_ptr<model::AppModel> model) : m_model(std::move(model)) {}

    void getDisplayStructure(
        model::DisplayElement element,
        std::function<void(std::shared_ptr<displaylists::ListStructureDisplayItem>)> completion) override;
    void getSelectionBag(model::DisplayElement element,
                         std::function<void(std::shared_ptr<model::SelectionBagInfo>)> completion) override;
    void search(std::string text, model::DisplayElement element) override;
    void selectAll(model::DisplayElement element) override;
    void deselectAll(model::DisplayElement element, std::function<void()> completion) override;
    void changeSelection(std::vector<displaylists::Tracker> rows, bool select) override;
    void getSortOption(model::DisplayElement element,
                       std::function<void(model::AppCommonSortOption)> completion) override;
    void setSortOption(model::AppCommonSortOption option, model::DisplayElement element) override;
    void getSelectionOption(model::DisplayElement element,
                            std::function<void(model::SelectionFilterOption)> completion) override;
    void setSelectionOption(model::SelectionFilterOption option, model::DisplayElement element) override;
    void getRemoveList(
        model::DisplayElement element,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) override;
    void updateRemoveList(
        model::DisplayElement element, removal::RemoveListView viewMode,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) override;

private:
    std::shared_ptr<model::AppModel> m_model;
};

}  // namespace tdl::ui
