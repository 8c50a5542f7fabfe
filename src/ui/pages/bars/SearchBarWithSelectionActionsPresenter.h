#pragma once

#include "model/app/DisplayElement.h"
#include "ui/frame/MainMenuActionsSupport.h"
#include "ui/pages/bars/SearchAction.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

class PageModelGateway;
class SearchBarWithSelectionActionsPresenter;

// What the search-and-selection bar tells its page. Main thread.
class SearchBarWithSelectionActionsPresenterListener {
public:
    virtual ~SearchBarWithSelectionActionsPresenterListener() = default;
    // The search text (UTF-8), 0.5 s after the last edit, or at once after Escape.
    virtual void searchTextDidChange(const std::string& text) = 0;
    virtual void searchActionDidHappen(SearchAction action) = 0;
    virtual void deselectAllPressed(SearchBarWithSelectionActionsPresenter& presenter) = 0;
    virtual void selectionActionPressed(SearchBarWithSelectionActionsPresenter& presenter) = 0;
};

// The strip under a page's list: the search field, the selection-action
// button ("Select All" or "Auto Select", chosen by the page) with its busy
// indicator, and Deselect All. It sends nothing to the model; the page does
// the work. Main thread.
class SearchBarWithSelectionActionsPresenter : public AtomPresenter, public MainMenuActionsSupport {
public:
    // Stores both; the bar makes no request with them.
    virtual void configure(std::shared_ptr<PageModelGateway> model, model::DisplayElement element) = 0;
    virtual std::weak_ptr<SearchBarWithSelectionActionsPresenterListener> listener() const = 0;
    // Held weakly.
    virtual void setListener(std::weak_ptr<SearchBarWithSelectionActionsPresenterListener> listener) = 0;
    // Starts true; setting it enables or disables Deselect All.
    virtual bool canPerformDeselectAllAction() const = 0;
    virtual void setCanPerformDeselectAllAction(bool enabled) = 0;
    // Shows the selection-action button with that title and state; no title hides it.
    virtual void setSelectionAction(std::optional<QString> title, bool enabled) = 0;
    // Disables the selection-action button and shows it busy (no busy
    // indicator while a search text is entered).
    virtual void startSelectionActionProgress() = 0;
    // Enables the selection-action button and hides the busy indicator.
    virtual void stopSelectionActionProgress() = 0;
    // Disables Deselect All; canPerformDeselectAllAction keeps its value.
    virtual void disableDeselectAll() = 0;
    // MainMenuActionsSupport: moveFocus does nothing; performMenuAction(search)
    // focuses the search field, other actions do nothing; every action is
    // answered as available.
};

}  // namespace tdl::ui
