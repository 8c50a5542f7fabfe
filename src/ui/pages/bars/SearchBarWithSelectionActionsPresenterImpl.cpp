/*
 * Joins a search bar and a view with selection buttons into one strip and stands between both and
 * the page. Search text and key actions pass from the search bar's presenter through this object
 * to the weakly held listener, and button clicks take the same way from the view. The change
 * between an empty and a non-empty query stops here and only switches the buttons' visibility.
 * Objects come from create(), which completes the wiring that the constructor cannot do.
 */
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/bars/SearchBarPresenterImpl.h"

namespace tdl::ui {

std::shared_ptr<SearchBarWithSelectionActionsPresenterImpl> SearchBarWithSelectionActionsPresenterImpl::create(
    std::shared_ptr<foundation::SerialExecutor> mainQueue, std::shared_ptr<foundation::Clock> clock)
{
    auto presenter =
        std::make_shared<SearchBarWithSelectionActionsPresenterImpl>(Token{}, std::move(mainQueue), std::move(clock));
    // The search bar needs a weak pointer to this object, which can be made only once a shared_ptr
    // owns it, so not in the constructor. Being weak, it forms no ownership cycle with the search
    // bar presenter owned here.
    presenter->m_searchBarPresenter->setListener(
        std::weak_ptr<SearchBarPresenterListener>(std::static_pointer_cast<SearchBarPresenterListener>(presenter)));
    return presenter;
}

SearchBarWithSelectionActionsPresenterImpl::SearchBarWithSelectionActionsPresenterImpl(
    Token, std::shared_ptr<foundation::SerialExecutor> mainQueue, std::shared_ptr<foundation::Clock> clock)
    : m_vc(new SearchBarWithSelectionActionsViewController(std::move(clock))),
      m_searchBarPresenter(std::make_unique<SearchBarPresenterImpl>(std::move(mainQueue))),
      m_searchBarContainer(std::make_unique<AtomPresenterContainerImpl>(&m_vc->searchContainerView()))
{
    // The container fills a slot inside the strip's own view, so that view has to exist before the
    // container does.
    m_searchBarContainer->show(m_searchBarPresenter->view());
    m_vc->setListener(this);
}

SearchBarWithSelectionActionsPresenterImpl::~SearchBarWithSelectionActionsPresenterImpl()
{
    // The search bar's view belongs to its presenter: take it out of the slot
    // before the bar's view (and the slot in it) goes.
    m_searchBarContainer->show(nullptr);
    delete m_vc.data();
}

QWidget* SearchBarWithSelectionActionsPresenterImpl::view()
{
    return m_vc;
}

void SearchBarWithSelectionActionsPresenterImpl::configure(std::shared_ptr<PageModelGateway> model,
                                                           model::DisplayElement element)
{
    m_model = std::move(model);
    m_element = element;
}

void SearchBarWithSelectionActionsPresenterImpl::setCanPerformDeselectAllAction(bool enabled)
{
    m_canPerformDeselectAllAction = enabled;
    // Applied even when the flag does not change, so passing true again re-enables a button that
    // disableDeselectAll() switched off.
    m_vc->setDeselectActionEnable(enabled);
}

void SearchBarWithSelectionActionsPresenterImpl::setSelectionAction(std::optional<QString> title, bool enabled)
{
    m_vc->setSelectionAction(title, enabled);
}

void SearchBarWithSelectionActionsPresenterImpl::startSelectionActionProgress()
{
    m_vc->startSelectionActionProgress();
}

void SearchBarWithSelectionActionsPresenterImpl::stopSelectionActionProgress()
{
    m_vc->stopSelectionActionProgress();
}

void SearchBarWithSelectionActionsPresenterImpl::disableDeselectAll()
{
    // Leaves the stored flag alone, so it can read true while the button is disabled.
    m_vc->setDeselectActionEnable(false);
}

void SearchBarWithSelectionActionsPresenterImpl::performMenuAction(MainMenuActionType action)
{
    if (action == MainMenuActionType::search)
        m_searchBarPresenter->focusSearchField();
}

void SearchBarWithSelectionActionsPresenterImpl::searchTextDidChange(const std::string& text)
{
    if (auto listener = m_listener.lock())
        listener->searchTextDidChange(text);
}

void SearchBarWithSelectionActionsPresenterImpl::searchActionDidHappen(SearchAction action)
{
    if (auto listener = m_listener.lock())
        listener->searchActionDidHappen(action);
}

void SearchBarWithSelectionActionsPresenterImpl::searchQueryPresenceDidChange(bool hasQuery)
{
    // Hides the buttons while there is a query and shows them again once the field is empty. The
    // page's listener is not told.
    m_vc->setButtonsHidden(hasQuery);
}

void SearchBarWithSelectionActionsPresenterImpl::deselectAllClicked(SearchBarWithSelectionActionsViewController&)
{
    if (auto listener = m_listener.lock())
        listener->deselectAllPressed(*this);
}

void SearchBarWithSelectionActionsPresenterImpl::selectAllClicked(SearchBarWithSelectionActionsViewController&)
{
    // The button's meaning is the page's choice, so the click is passed on as a general selection
    // action, whatever title is showing.
    if (auto listener = m_listener.lock())
        listener->selectionActionPressed(*this);
}

}  // namespace tdl::ui
