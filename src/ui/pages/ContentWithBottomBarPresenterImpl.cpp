/*
 * Gives each of the view's two areas a container that shows one child at a time, and fixes the
 * bottom bar's height on request.
 */
#include "ui/pages/ContentWithBottomBarPresenterImpl.h"

#include <cmath>

namespace tdl::ui {

ContentWithBottomBarPresenterImpl::ContentWithBottomBarPresenterImpl()
    : m_vc(new ContentWithBottomBarViewController),
      m_mainContainer(std::make_unique<AtomPresenterContainerImpl>(&m_vc->mainContainer())),
      m_bottomBarContainer(std::make_unique<AtomPresenterContainerImpl>(&m_vc->bottomBarContainer()))
{}

ContentWithBottomBarPresenterImpl::~ContentWithBottomBarPresenterImpl()
{
    delete m_vc.data();
}

void ContentWithBottomBarPresenterImpl::setBottomContainerHeight(qreal height)
{
    m_bottomContainerHeight = height;
    m_hasHeightConstraint = true;
    // Negative heights become 0 and fractions go to the nearest pixel: 49.5 gives 50.
    if (m_vc)
        m_vc->bottomBarContainer().setFixedHeight(static_cast<int>(std::lround(std::max<qreal>(0, height))));
}

}  // namespace tdl::ui
