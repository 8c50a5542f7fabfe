#pragma once

#include <QtGlobal>

namespace tdl::ui {

// Layout constants shared by the category pages, in pixels.
class AppShareConstants {
public:
    AppShareConstants() = delete;
    // The bottom container of the list-with-search-bar layouts.
    static constexpr qreal searchBarHeight = 26;
    // The bar of the group-list page layout.
    static constexpr qreal bottomBarHeight = 50;
};

}  // namespace tdl::ui
