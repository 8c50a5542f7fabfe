/*
 * Puts a presenter's view into a non-modal dialog through a container built on that dialog, with
 * content and display set by separate calls.
 */
#include "ui/shell/WindowContainerPresenterImpl.h"

#include "ui/frame/AtomPresenterContainerImpl.h"

#include <QDialog>

namespace tdl::ui {

WindowContainerPresenterImpl::WindowContainerPresenterImpl(const QString& title, QWidget* parent)
    : m_window(new QDialog(parent))
{
    m_window->setObjectName(QStringLiteral("windowContainer"));
    m_window->setWindowTitle(title);
    m_window->setModal(false);
    m_window->setSizeGripEnabled(false);
    m_container = std::make_unique<AtomPresenterContainerImpl>(m_window);
}

WindowContainerPresenterImpl::~WindowContainerPresenterImpl()
{
    // The view shown belongs to its presenter: take it out before the window goes.
    m_container->show(nullptr);
    delete m_window.data();
}

void WindowContainerPresenterImpl::showPresenter(QWidget* view)
{
    m_container->show(view);
}

void WindowContainerPresenterImpl::showAsWindow(QSize size)
{
    if (!m_window)
        return;
    // Calling this again on an open window resizes it and brings it forward; show alone would not
    // raise a window already visible.
    m_window->setFixedSize(size);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace tdl::ui
