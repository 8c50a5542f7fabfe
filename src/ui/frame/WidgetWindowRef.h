#pragma once

#include "platform/api/WindowRef.h"

#include <QPointer>
#include <QWidget>

namespace tdl::ui {

// A widget's top-level window as the layers below pass it around, and back.
inline platform::WindowRef windowRefOf(const QWidget* widget)
{
    return platform::WindowRef{widget ? widget->window() : nullptr};
}

// The window that holds `view`; none while the view is in no window (a
// view without a parent is its own window and counts as none).
inline QWidget* windowHolding(QWidget* view)
{
    if (!view)
        return nullptr;
    QWidget* window = view->window();
    return window == view ? nullptr : window;
}

// The window of a reference, or null. Only references made by windowRefOf
// are ever handed in; the widget is looked up among the live top-level
// windows, so a window closed in the meantime answers null.
QWidget* widgetOf(platform::WindowRef window);

}  // namespace tdl::ui
