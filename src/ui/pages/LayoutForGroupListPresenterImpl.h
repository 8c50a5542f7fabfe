#pragma once

#include "ui/pages/ContentWithBottomBarPresenterImpl.h"
#include "ui/pages/LayoutForGroupListPresenter.h"
#include "ui/pages/TwoComponentsSplitViewPresenterImpl.h"
#include "ui/views/split/SplitViewConstraints.h"
#include "ui/views/split/SplitViewPreferences.h"

namespace tdl::ui {

// The split (panes side by side, with the given limits and stored divider
// position) in the main area of a bottom-bar layout. The bar has no height
// until a page sets one. Main thread.
class LayoutForGroupListPresenterImpl final : public LayoutForGroupListPresenter {
public:
    LayoutForGroupListPresenterImpl(SplitViewConstraints constraints,
                                    SplitViewPreferences preferences = SplitViewPreferences::none);
    ~LayoutForGroupListPresenterImpl() override = default;

    QWidget* view() override { return m_layoutPresenterWithBottomBar.view(); }
    std::shared_ptr<AtomPresenter> activePresenter() const override { return m_activePresenter.lock(); }
    void setActivePresenter(std::weak_ptr<AtomPresenter> presenter) override
    {
        m_activePresenter = std::move(presenter);
    }
    AtomPresenterContainerImpl& firstContainer() override { return m_centerSplitPresenter.firstContainer(); }
    AtomPresenterContainerImpl& secondContainer() override { return m_centerSplitPresenter.secondContainer(); }
    AtomPresenterContainerImpl& bottomBarContainer() override
    {
        return m_layoutPresenterWithBottomBar.bottomBarContainer();
    }
    qreal bottomContainerHeight() const override { return m_layoutPresenterWithBottomBar.bottomContainerHeight(); }
    void setBottomContainerHeight(qreal height) override
    {
        m_layoutPresenterWithBottomBar.setBottomContainerHeight(height);
    }

    TwoComponentsSplitViewPresenterImpl& centerSplitPresenter() { return m_centerSplitPresenter; }
    ContentWithBottomBarPresenterImpl& layoutPresenterWithBottomBar() { return m_layoutPresenterWithBottomBar; }

private:
    // The split's view lives in the bottom-bar layout's view, which goes first.
    TwoComponentsSplitViewPresenterImpl m_centerSplitPresenter;
    ContentWithBottomBarPresenterImpl m_layoutPresenterWithBottomBar;
    std::weak_ptr<AtomPresenter> m_activePresenter;
};

}  // namespace tdl::ui
