#pragma once

#include "ui/shell/MainMenuActionType.h"
#include "ui/shell/ResponderAction.h"

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

namespace tdl::ui {

// A page the right-hand area of the main window shows under the app-name
// header: a category page, an empty state, the scanning screen, the access
// request. The presenter owns its view; the area only reparents it.
class CategoryMainContentPresenter {
public:
    virtual ~CategoryMainContentPresenter() = default;
    virtual QWidget* view() const = 0;
    // Called each time the page has been put on screen.
    virtual void didNavigate() {}
    // What the header shows on its left (nothing by default) and its colour.
    virtual QWidget* topLeftView() const { return nullptr; }
    virtual std::optional<QColor> topBarColor() const { return std::nullopt; }
};

// The menu work the coordinator hands to the page of the current tab.
class MainMenuActionsSupport {
public:
    virtual ~MainMenuActionsSupport() = default;
    virtual void moveFocus(ResponderAction action) = 0;
    virtual void performMenuAction(MainMenuActionType action) = 0;
    virtual bool canPerformMenuAction(MainMenuActionType action) const = 0;
};

// A category page that loads its list when the coordinator configures it and
// answers, once, on the main queue, whether the category has anything to show.
class ConfigurableByWorkflowPresenter : public CategoryMainContentPresenter, public MainMenuActionsSupport {
public:
    virtual void configure(std::function<void(bool hasContent)> completion) = 0;
};

}  // namespace tdl::ui
