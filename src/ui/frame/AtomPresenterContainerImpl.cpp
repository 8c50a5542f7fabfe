/*
 * Swaps the single child view of a container widget through a layout without margins or gaps.
 */
#include "ui/frame/AtomPresenterContainerImpl.h"

#include <QVBoxLayout>

namespace tdl::ui {

AtomPresenterContainerImpl::AtomPresenterContainerImpl(QWidget* container) : m_container(container)
{
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void AtomPresenterContainerImpl::show(QWidget* view)
{
    // A QPointer turns null when its widget is deleted, so a view destroyed elsewhere is not
    // touched when the next is shown.
    if (!m_container || view == m_current)
        return;
    if (m_current) {
        m_container->layout()->removeWidget(m_current);
        m_current->hide();
        m_current->setParent(nullptr);
    }
    m_current = view;
    if (view) {
        m_container->layout()->addWidget(view);
        view->show();
    }
}

}  // namespace tdl::ui
