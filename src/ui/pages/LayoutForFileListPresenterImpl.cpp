/*
 * Nests the two layouts at construction, so the bottom bar lies under both top bar and content.
 */
#include "ui/pages/LayoutForFileListPresenterImpl.h"

#include "ui/frame/AppLayoutConst.h"

namespace tdl::ui {

LayoutForFileListPresenterImpl::LayoutForFileListPresenterImpl()
{
    m_layoutPresenterWithTopBar.setTopBarHeight(AppLayoutConst::headerHeight);
    m_layoutPresenterWithBottomBar.mainContainer().show(m_layoutPresenterWithTopBar.view());
}

}  // namespace tdl::ui
