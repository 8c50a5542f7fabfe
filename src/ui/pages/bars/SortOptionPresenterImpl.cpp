/*
 * Keeps a category's sort order and filter in step between the model, the view and the listeners.
 * Model answers and notices enter through callbacks bound weakly to this object; the user's
 * choices enter through the view's delegate calls. m_selectionOption is the last known filter, and
 * comparing with it stops a change from being announced twice. configure() must come first for a
 * choice to reach the model.
 */
#include "ui/pages/bars/SortOptionPresenterImpl.h"

#include "ui/pages/PageModelGateway.h"

namespace tdl::ui {

using model::AppCommonSortOption;
using model::SelectionFilterOption;

std::shared_ptr<SortOptionPresenterImpl> SortOptionPresenterImpl::create()
{
    return std::make_shared<SortOptionPresenterImpl>(Token{});
}

SortOptionPresenterImpl::SortOptionPresenterImpl(Token) : m_vc(new SortOptionViewController)
{
    m_vc->setDelegate(this);
}

SortOptionPresenterImpl::~SortOptionPresenterImpl()
{
    // The menu pane may already have been destroyed by a parent widget; the QPointer is then null
    // and the delete does nothing.
    delete m_vc.data();
}

QWidget* SortOptionPresenterImpl::view()
{
    return m_vc;
}

void SortOptionPresenterImpl::configure(std::shared_ptr<PageModelGateway> model, model::DisplayElement element)
{
    m_element = element;
    m_model = std::move(model);
    if (!m_model)
        return;
    // The view's setSortOption() reports back to sortOptionChanged(), so the order read here is
    // also passed to the model's setSortOption().
    m_model->getSortOption(element,
                           {weak_from_this(), [this](AppCommonSortOption option) { m_vc->setSortOption(option); }});
    // The filter may change elsewhere (the main menu): the model tells.
    m_model->observeSelectionOption(
        element, {weak_from_this(), [this](SelectionFilterOption option) { selectionOptionNotice(option); }});
    // This first read tells the listeners even when the filter equals the initial value, so they
    // learn the starting state.
    updateSelectionOption();
}

void SortOptionPresenterImpl::updateSelectionOption()
{
    if (!m_element || !m_model)
        return;
    m_model->getSelectionOption(*m_element, {weak_from_this(), [this](SelectionFilterOption option) {
                                                 // Stored before the listeners are told, so one that
                                                 // asks for selectionOption() in its callback sees
                                                 // the new value.
                                                 m_selectionOption = option;
                                                 m_vc->setSelectionOption(option);
                                                 tellListeners(option);
                                             }});
}

void SortOptionPresenterImpl::selectionOptionNotice(SelectionFilterOption option)
{
    assertMainThread("SortOptionPresenterImpl::selectionOptionNotice");
    if (option == m_selectionOption)
        return;  // this pane made the change, or already read it
    m_selectionOption = option;
    m_vc->setSelectionOption(option);
    tellListeners(option);
}

void SortOptionPresenterImpl::sortOptionChanged(SortOptionViewController& controller)
{
    if (&controller != m_vc.data())
        return;
    if (!m_model || !m_element)
        return;
    m_model->setSortOption(m_vc->sortOption(), *m_element);
}

void SortOptionPresenterImpl::selectionOptionChanged(SelectionFilterOption option)
{
    if (option == m_selectionOption)
        return;
    // Stored before the model is written, so the model's notice of this same change finds an equal
    // value in selectionOptionNotice() and the listeners hear of it once.
    m_selectionOption = option;
    m_vc->setSelectionOption(option);
    // Listeners run before the model is written; they should use the option they are given rather
    // than read it from the model.
    tellListeners(option);
    if (m_model && m_element)
        m_model->setSelectionOption(option, *m_element);
}

void SortOptionPresenterImpl::tellListeners(SelectionFilterOption option)
{
    m_listeners.forEach(
        [this, option](SortOptionPresenterListener& listener) { listener.selectionOptionDidChange(*this, option); });
}

}  // namespace tdl::ui
