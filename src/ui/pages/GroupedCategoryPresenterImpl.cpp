/*
 * Ties the page to its coordinator: it registers itself as the page's delegate for its own
 * lifetime, passes calls down, and sends focus moves up.
 */
#include "ui/pages/GroupedCategoryPresenterImpl.h"

#include "ui/pages/PageModelGateway.h"

namespace tdl::ui {

// The page member is declared before the environment, so the factory is read from the parameter
// before the parameter is moved from.
GroupedCategoryPresenterImpl::GroupedCategoryPresenterImpl(CategoryPageEnvironment environment,
                                                           model::DisplayElement element)
    : m_groupListPresenter(GroupListWithFileListPresenterImpl::create(environment.factory, element)),
      m_environment(std::move(environment)), m_element(element)
{
    m_groupListPresenter->setDelegate(this);
}

GroupedCategoryPresenterImpl::~GroupedCategoryPresenterImpl()
{
    // The page keeps a raw pointer and is shared, so it may outlive this object; clearing the
    // pointer keeps it from dangling.
    m_groupListPresenter->setDelegate(nullptr);
}

QWidget* GroupedCategoryPresenterImpl::topLeftView() const
{
    const auto& sort = m_groupListPresenter->sortOptionPresenter();
    return sort ? sort->view() : nullptr;
}

void GroupedCategoryPresenterImpl::configure(std::function<void(bool hasContent)> completion)
{
    m_groupListPresenter->configure(m_environment.model, m_element, std::move(completion));
    m_groupListPresenter->selectionStatePresenter()->setRemoveActionsListener(m_environment.removeActionsListener);
}

void GroupedCategoryPresenterImpl::moveResponder(ResponderAction action, AtomPresenter&)
{
    // Only a move back leaves the page.
    if (action != ResponderAction::moveToPrevPresenter)
        return;
    // The page is named as the origin, whichever inner presenter asked; once the coordinator is
    // gone the move is dropped.
    if (auto delegate = m_environment.delegate.lock())
        delegate->moveResponder(ResponderAction::moveToPrevPresenter, *m_groupListPresenter);
}

}  // namespace tdl::ui
