#pragma once

#include "model/settings/SettingsModel.h"
#include "ui/shell/settings/SettingsTab.h"
#include "ui/shell/settings/SettingsTabController.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace tdl::ui {

// One tab of the settings window, as the window uses it.
class SettingsTabPresenter {
public:
    virtual ~SettingsTabPresenter() = default;
    virtual QWidget* view() const = 0;
    // Gives the tab the model; done every time the tab is shown.
    virtual void configure(std::shared_ptr<model::SettingsModel> settings) = 0;
    virtual void perform(const OpenSettingsAction& action) = 0;
    // Shows the model's values again (after a reset).
    virtual void reload() = 0;
};

// The presenter of a tab whose view is `Controller` (a SettingsTabController):
// owns the view and passes the calls on. The view goes with the presenter; a
// window that went first took it already.
template <class Controller> class SettingsTabPresenterFor final : public SettingsTabPresenter {
public:
    template <class... Args>
    explicit SettingsTabPresenterFor(Args&&... args) : m_vc(new Controller(std::forward<Args>(args)...))
    {}
    ~SettingsTabPresenterFor() override { delete m_vc.data(); }

    Controller* controller() const { return m_vc; }
    QWidget* view() const override { return m_vc; }
    void configure(std::shared_ptr<model::SettingsModel> settings) override
    {
        if (m_vc)
            m_vc->setSettings(std::move(settings));
    }
    void perform(const OpenSettingsAction& action) override
    {
        if (m_vc)
            m_vc->perform(action);
    }
    void reload() override
    {
        if (m_vc)
            m_vc->reload();
    }

private:
    QPointer<Controller> m_vc;
};

}  // namespace tdl::ui
