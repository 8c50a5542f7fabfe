#pragma once

#include "ui/pages/bars/SearchAction.h"
#include "ui/views/lists/AtomPresenter.h"

#include <memory>
#include <string>

namespace tdl::ui {

// What the search bar reports to its owner. Main thread.
class SearchBarPresenterListener {
public:
    virtual ~SearchBarPresenterListener() = default;
    // The field's text (UTF-8, possibly empty), 0.5 s after the last edit.
    virtual void searchTextDidChange(const std::string& text) = 0;
    virtual void searchActionDidHappen(SearchAction action) = 0;
    // True when the field turned non-empty, false when it turned empty.
    virtual void searchQueryPresenceDidChange(bool hasQuery) = 0;
};

// The search field of a category page. It knows nothing of the model. Main thread.
class SearchBarPresenter : public AtomPresenter {
public:
    virtual std::weak_ptr<SearchBarPresenterListener> listener() const = 0;
    // Held weakly.
    virtual void setListener(std::weak_ptr<SearchBarPresenterListener> listener) = 0;
    // Gives the field the keyboard focus of its window; false, with nothing
    // done, while the bar is in no shown window.
    virtual bool focusSearchField() = 0;
};

}  // namespace tdl::ui
