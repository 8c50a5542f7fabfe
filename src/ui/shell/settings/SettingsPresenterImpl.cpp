/*
 * Ties the settings window's view to the model and to one presenter per tab. A tab selection in
 * the view calls showTab, which makes the tab's presenter on first use, hands it the model and
 * puts its view into the container. News from the model takes the other way: the listener updates
 * the hint label or reloads the tabs made so far. Both the listener and the view's callback refer
 * to this object, so the destructor cuts these links before it takes the parts down.
 */
#include "ui/shell/settings/SettingsPresenterImpl.h"

#include "ui/shell/settings/AdvancedSettingsViewController.h"
#include "ui/shell/settings/DownloadsSettingsController.h"
#include "ui/shell/settings/ScanListViewController.h"
#include "ui/shell/settings/ScanSettingsController.h"
#include "ui/shell/settings/SettingsViewController.h"

#include <QLabel>

namespace tdl::ui {

// The model's news for the presenter: the flag arrives on the main queue, a
// reset on the resetting thread (the Advanced tab's button: the main thread).
class SettingsPresenterImpl::ModelListener final : public model::SettingModelChangesListener {
public:
    explicit ModelListener(SettingsPresenterImpl* owner) : m_owner(owner) {}
    // The model is given a shared pointer to the listener, which can outlive its owner; the raw
    // pointer has to be cleared by the owner's destructor.
    void forget() { m_owner = nullptr; }
    void hasUnappliedChangesChanged(model::SettingsModel&) override
    {
        if (m_owner)
            m_owner->updateHint();
    }
    void settingsWereReset(model::SettingsModel&) override
    {
        if (!m_owner)
            return;
        // Tabs not opened yet have no presenter and need no reload: showTab configures them when
        // they are first shown.
        for (const auto& [tab, presenter] : m_owner->m_tabPresenters)
            presenter->reload();
    }

private:
    SettingsPresenterImpl* m_owner;
};

// The container takes its host widget from m_vc, so m_vc has to be initialised first.
SettingsPresenterImpl::SettingsPresenterImpl(std::shared_ptr<model::SettingsModel> settings,
                                             SettingsWindowServices services)
    : m_settings(std::move(settings)), m_services(std::move(services)), m_vc(new SettingsViewController),
      m_container(std::make_unique<AtomPresenterContainerImpl>(m_vc->containerView())),
      m_listener(std::make_shared<ModelListener>(this))
{
    if (m_settings)
        m_settings->addChangesListener(m_listener);
    updateHint();
    m_vc->setOnSelectTab([this](SettingsTab tab) { showTab(tab); });
    showTab(SettingsTab::general);
}

SettingsPresenterImpl::~SettingsPresenterImpl()
{
    m_listener->forget();
    if (m_settings)
        m_settings->removeChangesListener(m_listener.get());
    if (m_vc)
        m_vc->setOnSelectTab({});
    // The tabs' views are children of the window's view until it goes.
    m_tabPresenters.clear();
    // Null if the view is already gone; delete then does nothing.
    delete m_vc.data();
}

QWidget* SettingsPresenterImpl::view() const
{
    return m_vc;
}

SettingsViewController* SettingsPresenterImpl::viewController() const
{
    return m_vc;
}

void SettingsPresenterImpl::open(SettingsTab tab, std::optional<OpenSettingsAction> action)
{
    if (m_vc)
        m_vc->selectTab(tab);
    if (!action)
        return;
    // Looked up after selectTab, as showTab is what creates the presenter; an action for a tab
    // without one is dropped.
    if (auto* presenter = tabPresenter(tab))
        presenter->perform(*action);
}

SettingsTabPresenter* SettingsPresenterImpl::tabPresenter(SettingsTab tab) const
{
    const auto it = m_tabPresenters.find(tab);
    return it == m_tabPresenters.end() ? nullptr : it->second.get();
}

void SettingsPresenterImpl::showTab(SettingsTab tab)
{
    // The lookup inserts an empty slot for a new tab, filled right below; later visits find the
    // same presenter with its view.
    auto& presenter = m_tabPresenters[tab];
    if (!presenter)
        presenter = makeTabPresenter(tab);
    presenter->configure(m_settings);
    m_container->show(presenter->view());
    m_shownTab = tab;
}

std::unique_ptr<SettingsTabPresenter> SettingsPresenterImpl::makeTabPresenter(SettingsTab tab) const
{
    switch (tab) {
    case SettingsTab::general: return std::make_unique<SettingsTabPresenterFor<ScanListViewController>>(m_services);
    case SettingsTab::categories: return std::make_unique<SettingsTabPresenterFor<ScanSettingsController>>();
    case SettingsTab::downloads:
        return std::make_unique<SettingsTabPresenterFor<DownloadsSettingsController>>(m_services);
    case SettingsTab::advanced: return std::make_unique<SettingsTabPresenterFor<AdvancedSettingsViewController>>();
    }
    return nullptr;
}

void SettingsPresenterImpl::updateHint()
{
    if (m_vc)
        m_vc->applyHintLabel()->setVisible(m_settings && m_settings->hasUnappliedChanges());
}

}  // namespace tdl::ui
