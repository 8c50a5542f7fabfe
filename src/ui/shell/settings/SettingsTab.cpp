/*
 * Gives each settings tab its caption and its icon name, through two switches that list the tabs
 * one by one.
 */
#include "ui/shell/settings/SettingsTab.h"

namespace tdl::ui {

QString settingsTabTitle(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return QStringLiteral("General");
    case SettingsTab::categories: return QStringLiteral("Categories");
    case SettingsTab::downloads: return QStringLiteral("Downloads");
    case SettingsTab::advanced: return QStringLiteral("Advanced");
    }
    // Reached only by a value outside the enum, such as a cast integer; the result is then a null
    // string.
    return {};
}

QString settingsTabIconName(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general: return QStringLiteral("tab_general");
    case SettingsTab::categories: return QStringLiteral("tab_categories");
    case SettingsTab::downloads: return QStringLiteral("tab_downloads");
    case SettingsTab::advanced: return QStringLiteral("tab_advanced");
    }
    return {};
}

}  // namespace tdl::ui
