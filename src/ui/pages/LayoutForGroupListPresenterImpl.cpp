/*
 * Builds the frame at construction: the split goes into the main area, then gets its limits and
 * preferences.
 */
#include "ui/pages/LayoutForGroupListPresenterImpl.h"

#include "ui/views/split/SplitViewConfiguratorImpl.h"

namespace tdl::ui {

LayoutForGroupListPresenterImpl::LayoutForGroupListPresenterImpl(SplitViewConstraints constraints,
                                                                 SplitViewPreferences preferences)
{
    m_layoutPresenterWithBottomBar.mainContainer().show(m_centerSplitPresenter.view());
    // The configurator is a temporary that ends with this statement.
    m_centerSplitPresenter.configure(SplitViewConfiguratorImpl(true, constraints));
    m_centerSplitPresenter.applyPreferences(preferences);
}

}  // namespace tdl::ui
