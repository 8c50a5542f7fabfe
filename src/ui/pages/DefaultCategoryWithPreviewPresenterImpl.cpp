/*
 * Adapts one file-list page to the interface of a category page. The constructor makes the page
 * and registers as its delegate; calls then go down to the page, while focus moves come back up
 * through the delegate and on to the environment's own delegate. The category and the model are
 * handed to the page only on configuring, so that has to come before the page can load anything.
 */
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"

#include "ui/pages/PageModelGateway.h"

namespace tdl::ui {

// The page member is declared before the environment member, so the factory is read before the
// environment is moved from; swapping the two declarations would break this.
DefaultCategoryWithPreviewPresenterImpl::DefaultCategoryWithPreviewPresenterImpl(CategoryPageEnvironment environment,
                                                                                 model::DisplayElement element)
    : m_fileListWithBottomBarPresenter(FileListWithPreviewPresenterImpl::create(environment.factory)),
      m_environment(std::move(environment)), m_element(element)
{
    m_fileListWithBottomBarPresenter->setDelegate(this);
}

DefaultCategoryWithPreviewPresenterImpl::~DefaultCategoryWithPreviewPresenterImpl()
{
    // The page holds this object as a raw pointer and is shared, so it may live longer; clearing
    // the pointer keeps it from calling a destroyed delegate.
    m_fileListWithBottomBarPresenter->setDelegate(nullptr);
}

QWidget* DefaultCategoryWithPreviewPresenterImpl::topLeftView() const
{
    const auto& sort = m_fileListWithBottomBarPresenter->sortOptionPresenter();
    return sort ? sort->view() : nullptr;
}

void DefaultCategoryWithPreviewPresenterImpl::configure(std::function<void(bool hasContent)> completion)
{
    m_fileListWithBottomBarPresenter->configure(m_environment.model, m_element, std::move(completion));
    m_fileListWithBottomBarPresenter->selectionStatePresenter()->setRemoveActionsListener(
        m_environment.removeActionsListener);
}

void DefaultCategoryWithPreviewPresenterImpl::performMenuAction(MainMenuActionType action)
{
    m_fileListWithBottomBarPresenter->performMenuAction(action);
}

bool DefaultCategoryWithPreviewPresenterImpl::canPerformMenuAction(MainMenuActionType action) const
{
    // The page itself would answer these two from the section of its current selection, so they
    // are refused before it is asked.
    if (action == MainMenuActionType::deselectInGroup || action == MainMenuActionType::autoselectInGroup)
        return false;
    return m_fileListWithBottomBarPresenter->canPerformMenuAction(action);
}

void DefaultCategoryWithPreviewPresenterImpl::moveResponder(ResponderAction action, AtomPresenter&)
{
    // The delegate is told that the whole page is the source of the move, whichever presenter was
    // passed in; if the delegate has gone, the move is dropped.
    if (auto delegate = m_environment.delegate.lock())
        delegate->moveResponder(action, *m_fileListWithBottomBarPresenter);
}

}  // namespace tdl::ui
