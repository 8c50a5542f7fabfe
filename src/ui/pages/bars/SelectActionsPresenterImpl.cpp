/*
 * Passes the owner's closures to the view it owns and turns the category into the visibility of
 * Auto Select.
 */
#include "ui/pages/bars/SelectActionsPresenterImpl.h"

namespace tdl::ui {

SelectActionsPresenterImpl::SelectActionsPresenterImpl() : m_vc(new SelectActionsViewController)
{}

SelectActionsPresenterImpl::~SelectActionsPresenterImpl()
{
    // The view has no parent when made; if a parent adopted and destroyed it first, the QPointer
    // is null and the delete does nothing.
    delete m_vc.data();
}

QWidget* SelectActionsPresenterImpl::view()
{
    return m_vc;
}

void SelectActionsPresenterImpl::setAutoSelectAction(std::function<void()> action)
{
    m_vc->setAutoSelectAction(std::move(action));
}

void SelectActionsPresenterImpl::setDeselectAllAction(std::function<void()> action)
{
    m_vc->setDeselectAllAction(std::move(action));
}

void SelectActionsPresenterImpl::setElement(std::optional<model::DisplayElement> element)
{
    m_element = element;
    // An empty optional compares unequal, so no category hides the button too.
    m_vc->setEnableAutoSelectionAction(element == model::DisplayElement::sameNameFiles);
}

}  // namespace tdl::ui
