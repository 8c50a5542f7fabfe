/*
 * Relays a search field view's reports to a weakly held listener. The view calls back through a
 * plain pointer to this object, so the destructor deletes the view along with it. Each report
 * locks the listener first and is dropped when the listener has gone.
 */
#include "ui/pages/bars/SearchBarPresenterImpl.h"

#include <QLineEdit>

namespace tdl::ui {

SearchBarPresenterImpl::SearchBarPresenterImpl(std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_vc(new SearchBarViewController(std::move(mainQueue)))
{
    m_vc->setDelegate(this);
}

SearchBarPresenterImpl::~SearchBarPresenterImpl()
{
    delete m_vc.data();
}

QWidget* SearchBarPresenterImpl::view()
{
    return m_vc;
}

bool SearchBarPresenterImpl::focusSearchField()
{
    QLineEdit& field = m_vc->searchField();
    // A bar that is in no shown window has no window to take the focus.
    if (!field.isVisible())
        return false;
    field.setFocus(Qt::ShortcutFocusReason);
    // Asks the window for its focus widget rather than calling hasFocus(), which would be false
    // while the window is inactive even though the field was chosen.
    return field.window()->focusWidget() == &field;
}

void SearchBarPresenterImpl::searchTextDidChange(const std::string& text)
{
    if (auto listener = m_listener.lock())
        listener->searchTextDidChange(text);
}

void SearchBarPresenterImpl::searchActionDidHappen(SearchAction action)
{
    if (auto listener = m_listener.lock())
        listener->searchActionDidHappen(action);
}

void SearchBarPresenterImpl::searchQueryPresenceDidChange(bool hasQuery)
{
    if (auto listener = m_listener.lock())
        listener->searchQueryPresenceDidChange(hasQuery);
}

}  // namespace tdl::ui
