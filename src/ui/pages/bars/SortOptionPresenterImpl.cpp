#include "ui/pages/bars/SortOptionPresenterImpl.h"

#include "ui/pages/PageModelGateway.h"

namespace tdl::ui {

using model::AppCommonSortOption;
using model::SelectionFilterOption;

namespace {

// Every pane made, held weakly, for the news that the filter of the shown
// category was changed elsewhere. Main thread.
foundation::WeakObjects<SortOptionPresenterImpl>& livePanes()
{
    static foundation::WeakObjects<SortOptionPresenterImpl> panes;
    return panes;
}

}  // namespace

std::shared_ptr<SortOptionPresenterImpl> SortOptionPresenterImpl::create(
    std::shared_ptr<foundation::SerialExecutor> mainQueue)
{
    auto presenter = std::make_shared<SortOptionPresenterImpl>(Token{}, std::move(mainQueue));
    livePanes().prune();
    livePanes().add(presenter);
    return presenter;
}

SortOptionPresenterImpl::SortOptionPresenterImpl(Token, std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_mainQueue(std::move(mainQueue)), m_vc(new SortOptionViewController)
{
    m_vc->setDelegate(this);
}

SortOptionPresenterImpl::~SortOptionPresenterImpl()
{
    delete m_vc.data();
}

void SortOptionPresenterImpl::selectionOptionsDidChange()
{
    livePanes().forEach([](SortOptionPresenterImpl& pane) { pane.updateSelectionOption(); });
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
    m_model->getSortOption(element, [weak = weak_from_this(), queue = m_mainQueue](AppCommonSortOption option) {
        queue->async([weak, option] {
            if (auto self = weak.lock())
                self->m_vc->setSortOption(option);
        });
    });
    updateSelectionOption();
}

void SortOptionPresenterImpl::updateSelectionOption()
{
    if (!m_element || !m_model)
        return;
    // Held weakly: the last hold on the pane must never be dropped on the
    // model queue, where its widgets cannot be deleted. A pane that is gone
    // has no listener left to tell.
    m_model->getSelectionOption(*m_element,
                                [weak = weak_from_this(), queue = m_mainQueue](SelectionFilterOption option) {
                                    queue->async([weak, option] {
                                        auto self = weak.lock();
                                        if (!self)
                                            return;
                                        self->m_selectionOption = option;
                                        self->m_vc->setSelectionOption(option);
                                        self->tellListeners(option);
                                    });
                                });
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
    m_selectionOption = option;
    m_vc->setSelectionOption(option);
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
