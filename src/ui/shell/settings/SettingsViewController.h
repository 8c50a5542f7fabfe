#pragma once

#include "ui/shell/settings/SettingsTab.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tdl::ui {

class ToolbarView;

// The settings window's view: the tab band at its top, the area that shows
// the chosen tab, and the hint at the bottom that changes apply to the next
// scan. Tells `onSelectTab` of every tab chosen (a click, or selectTab).
// Main thread.
class SettingsViewController final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsViewController(QWidget* parent = nullptr);
    ~SettingsViewController() override;

    void setOnSelectTab(std::function<void(SettingsTab)> action) { m_onSelectTab = std::move(action); }
    void selectTab(SettingsTab tab);

    ToolbarView* toolbarView() const { return m_toolbar; }
    QWidget* containerView() const { return m_container; }
    QLabel* applyHintLabel() const { return m_hint; }

private:
    class ToolbarListener;

    ToolbarView* m_toolbar;
    QWidget* m_container;
    QLabel* m_hint;
    std::shared_ptr<ToolbarListener> m_toolbarListener;
    std::function<void(SettingsTab)> m_onSelectTab;
};

}  // namespace tdl::ui
