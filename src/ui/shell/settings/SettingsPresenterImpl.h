#pragma once

#include "model/settings/SettingsModel.h"
#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/shell/settings/SettingsTab.h"
#include "ui/shell/settings/SettingsTabPresenter.h"
#include "ui/shell/settings/SettingsWindowServices.h"

#include <QPointer>

#include <map>
#include <memory>
#include <optional>

namespace tdl::ui {

class SettingsViewController;

// The settings window's content: the tab band, the chosen tab and the hint
// that changes wait for the next scan. Tabs are made on first showing and
// kept; each showing hands the tab the settings model again. The hint follows
// the model's unapplied-changes flag, also while the window is closed; a
// reset reloads the tabs made so far. Nothing here starts a scan. Main thread.
class SettingsPresenterImpl final {
public:
    SettingsPresenterImpl(std::shared_ptr<model::SettingsModel> settings, SettingsWindowServices services);
    ~SettingsPresenterImpl();

    QWidget* view() const;
    SettingsViewController* viewController() const;

    // Shows the tab (made if needed), then hands it the action.
    void open(SettingsTab tab, std::optional<OpenSettingsAction> action = std::nullopt);
    SettingsTab shownTab() const { return m_shownTab; }
    // The tab's presenter once it was shown; else null.
    SettingsTabPresenter* tabPresenter(SettingsTab tab) const;
    // How many tab presenters were made.
    std::size_t madeTabsCount() const { return m_tabPresenters.size(); }

private:
    class ModelListener;

    void showTab(SettingsTab tab);
    std::unique_ptr<SettingsTabPresenter> makeTabPresenter(SettingsTab tab) const;
    void updateHint();

    std::shared_ptr<model::SettingsModel> m_settings;
    SettingsWindowServices m_services;
    QPointer<SettingsViewController> m_vc;
    std::unique_ptr<AtomPresenterContainerImpl> m_container;
    std::map<SettingsTab, std::unique_ptr<SettingsTabPresenter>> m_tabPresenters;
    SettingsTab m_shownTab = SettingsTab::general;
    std::shared_ptr<ModelListener> m_listener;
};

}  // namespace tdl::ui
