/*
 * Builds a view with a bar above a main area that takes the spare height, and wraps each in a
 * container for other presenters to fill. The bar starts at 0 pixels and changes only through the
 * height setter.
 */
#include "ui/pages/ContentWithTopBarPresenterImpl.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tdl::ui {

ContentWithTopBarPresenterImpl::ContentWithTopBarPresenterImpl()
    : m_view(new QWidget), m_topView(new QWidget(m_view)), m_mainView(new QWidget(m_view)),
      m_topContainer(std::make_unique<AtomPresenterContainerImpl>(m_topView)),
      m_mainContainer(std::make_unique<AtomPresenterContainerImpl>(m_mainView))
{
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topView, 0);
    layout->addWidget(m_mainView, 1);
    m_topView->setFixedHeight(0);
}

ContentWithTopBarPresenterImpl::~ContentWithTopBarPresenterImpl()
{
    // The QPointer is null if a parent widget deleted the view first, and deleting null does
    // nothing.
    delete m_view.data();
}

void ContentWithTopBarPresenterImpl::setTopBarHeight(qreal height)
{
    m_topBarHeight = height;
    // Negative heights count as 0 and halves round up: 44.5 gives 45 pixels, -3 gives 0 and hides
    // the bar.
    const int pixels = static_cast<int>(std::lround(std::max<qreal>(0, height)));
    m_topView->setFixedHeight(pixels);
    m_topView->setVisible(pixels > 0);
}

}  // namespace tdl::ui
