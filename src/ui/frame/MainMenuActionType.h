#pragma once

#include <optional>

namespace tdl::ui {

// The codes of the main menu's actions. The coordinator answers them for the
// shell and hands the rest to the page on screen. 7 is not used.
enum class MainMenuActionType : int {
    search = 0,
    deselectAll = 1,
    deselectInGroup = 2,
    autoselect = 3,
    autoselectInGroup = 4,
    startOver = 5,
    stopScanning = 6,
    preferences = 8,
    about = 9,
    zoom = 10,
    selectCategory = 11,
    showAll = 12,
    showSelected = 13,
    expandCollapseCategoryList = 14,
};

}  // namespace tdl::ui
