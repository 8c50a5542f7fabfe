#pragma once

#include <QString>

namespace tdl::ui {

// One tab of a toolbar: the name of its icon among the resources and its title.
struct ToolbarItem {
    QString iconName;
    QString title;
};

}  // namespace tdl::ui
