#pragma once

#include "model/settings/SettingsModel.h"
#include "ui/shell/settings/SettingsTab.h"

#include <QWidget>

#include <memory>

namespace tdl::ui {

// The base of the settings tabs' views: the settings model they edit (none
// until the window configures the tab), an action to carry out, and a
// refresh from the model. Every change a tab makes goes to the model at once.
// Main thread.
class SettingsTabController : public QWidget {
    Q_OBJECT
public:
    explicit SettingsTabController(QWidget* parent = nullptr) : QWidget(parent) {}

    const std::shared_ptr<model::SettingsModel>& settings() const { return m_settings; }
    // Stores the model and shows what it holds.
    void setSettings(std::shared_ptr<model::SettingsModel> settings)
    {
        m_settings = std::move(settings);
        reload();
    }
    // Only the folders tab acts on one; the others ignore it.
    virtual void perform(const OpenSettingsAction&) {}
    // Shows the model's values again.
    virtual void reload() = 0;

private:
    std::shared_ptr<model::SettingsModel> m_settings;
};

}  // namespace tdl::ui
