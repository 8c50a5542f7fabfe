#pragma once

#include <QColor>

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

}  // namespace tdl::ui
