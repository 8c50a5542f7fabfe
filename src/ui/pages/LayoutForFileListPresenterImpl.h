#pragma once

#include "ui/pages/ContentWithBottomBarPresenterImpl.h"
#include "ui/pages/ContentWithTopBarPresenterImpl.h"
#include "ui/pages/LayoutForFileListPresenter.h"

namespace tdl::ui {

// A top-bar layout (bar 43 pixels high) inside the main area of a bottom-bar
// layout. Main thread.
class LayoutForFileListPresenterImpl final : public LayoutForFileListPresenter {
public:
    LayoutForFileListPresenterImpl();
    // The top-bar layout's view lives in the bottom-bar layout's view, which
    // is deleted (with it) first.
    ~LayoutForFileListPresenterImpl() override = default;

    QWidget* view() override { return m_layoutPresenterWithBottomBar.view(); }
    AtomPresenterContainerImpl& topBarContainer() override { return m_layoutPresenterWithTopBar.topContainer(); }
    AtomPresenterContainerImpl& contentContainer() override { return m_layoutPresenterWithTopBar.mainContainer(); }
    AtomPresenterContainerImpl& bottomBarContainer() override
    {
        return m_layoutPresenterWithBottomBar.bottomBarContainer();
    }
    qreal bottomBarHeight() const override { return m_layoutPresenterWithBottomBar.bottomContainerHeight(); }
    void setBottomBarHeight(qreal height) override { m_layoutPresenterWithBottomBar.setBottomContainerHeight(height); }

private:
    // Declared in this order so the bottom-bar layout (the outer view) goes first.
    ContentWithTopBarPresenterImpl m_layoutPresenterWithTopBar;
    ContentWithBottomBarPresenterImpl m_layoutPresenterWithBottomBar;
};

}  // namespace tdl::ui
