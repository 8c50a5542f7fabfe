#pragma once

#include "ui/pages/ContentWithBottomBarPresenter.h"
#include "ui/pages/ContentWithBottomBarViewController.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

// Owns its view controller (deleted with the presenter unless a parent view
// took it first). The first height set fixes the bar's height. Main thread.
class ContentWithBottomBarPresenterImpl final : public ContentWithBottomBarPresenter {
public:
    ContentWithBottomBarPresenterImpl();
    ~ContentWithBottomBarPresenterImpl() override;

    QWidget* view() override { return m_vc; }
    AtomPresenterContainerImpl& mainContainer() override { return *m_mainContainer; }
    AtomPresenterContainerImpl& bottomBarContainer() override { return *m_bottomBarContainer; }
    qreal bottomContainerHeight() const override { return m_bottomContainerHeight; }
    void setBottomContainerHeight(qreal height) override;
    // Whether a height was ever set (the bar then keeps a fixed height).
    bool hasHeightConstraint() const { return m_hasHeightConstraint; }

    ContentWithBottomBarViewController& viewController() const { return *m_vc; }

private:
    QPointer<ContentWithBottomBarViewController> m_vc;
    std::unique_ptr<AtomPresenterContainerImpl> m_mainContainer;
    std::unique_ptr<AtomPresenterContainerImpl> m_bottomBarContainer;
    qreal m_bottomContainerHeight = 0;
    bool m_hasHeightConstraint = false;
};

}  // namespace tdl::ui
