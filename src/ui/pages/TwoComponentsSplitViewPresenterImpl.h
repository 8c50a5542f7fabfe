/*
 * Gives callers of the abstract presenter a concrete split view, with each pane container built on
 * a view that the split view controller provides.
 */
#pragma once

#include "ui/pages/TwoComponentsSplitViewPresenter.h"
#include "ui/views/split/TwoComponentsSplitViewController.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

// Owns its split view controller (side by side, no stored ratio, until
// configured). Main thread.
class TwoComponentsSplitViewPresenterImpl final : public TwoComponentsSplitViewPresenter {
public:
    TwoComponentsSplitViewPresenterImpl();
    ~TwoComponentsSplitViewPresenterImpl() override;

    QWidget* view() override { return m_vc; }
    AtomPresenterContainerImpl& firstContainer() override { return *m_firstContainer; }
    AtomPresenterContainerImpl& secondContainer() override { return *m_secondContainer; }
    void configure(const SplitViewConfigurator& configurator) override;
    void applyPreferences(SplitViewPreferences preferences) override;

    TwoComponentsSplitViewController& viewController() const { return *m_vc; }

private:
    // Keep this declared before the containers: members are initialised in declaration order, and
    // both containers are built from views obtained through it. It turns null if Qt deletes the
    // view first.
    QPointer<TwoComponentsSplitViewController> m_vc;
    std::unique_ptr<AtomPresenterContainerImpl> m_firstContainer;
    std::unique_ptr<AtomPresenterContainerImpl> m_secondContainer;
};

}  // namespace tdl::ui
