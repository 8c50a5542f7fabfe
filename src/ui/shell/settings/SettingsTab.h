#pragma once

#include <QString>

#include <array>
#include <string>

namespace tdl::ui {

// The tabs of the settings window, in the order of its tab bar.
enum class SettingsTab : int {
    general = 0,
    categories = 1,
    downloads = 2,
    advanced = 3,
};

inline constexpr std::array<SettingsTab, 4> allSettingsTabs = {SettingsTab::general, SettingsTab::categories,
                                                               SettingsTab::downloads, SettingsTab::advanced};

// "General", "Categories", "Downloads", "Advanced".
QString settingsTabTitle(SettingsTab tab);
// The tab bar's icon among the resources.
QString settingsTabIconName(SettingsTab tab);

// What to do in a tab once it is shown. The only action selects a folder's
// row in the folders-to-scan list (by its path, compared exactly).
struct OpenSettingsAction {
    std::string selectPath;
};

}  // namespace tdl::ui
