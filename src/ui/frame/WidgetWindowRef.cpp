/*
 * Finds the live top-level widget behind a window reference by comparing addresses, without ever
 * dereferencing the handle.
 */
#include "ui/frame/WidgetWindowRef.h"

#include <QApplication>

namespace tdl::ui {

QWidget* widgetOf(platform::WindowRef window)
{
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (static_cast<const void*>(widget) == window.handle)
            return widget;
    return nullptr;
}

}  // namespace tdl::ui
