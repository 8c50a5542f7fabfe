/*
 * Shows the selection summary in the bar and turns a press on Next into a remove sheet. State
 * comes in through setSelectionState and selectionBagInfoChanged, which both end in updateState;
 * that refreshes the labels and, once the category is empty, tells the remove-actions listener. A
 * press goes from nextPressed through the page's generator to showRemoveSheet, with m_isOpening
 * barring a second attempt meanwhile. Next does nothing until both configure and setSelectionState
 * have run, since the element comes from one and the generator from the other.
 */
#include "ui/pages/selection/SelectionStatePresenterImpl.h"

#include "ui/frame/FilesSizePresenterImpl.h"
#include "ui/frame/SheetPresenter.h"
#include "ui/views/threads/MainThread.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

std::shared_ptr<SelectionStatePresenterImpl> SelectionStatePresenterImpl::create(Environment environment)
{
    auto presenter = std::make_shared<SelectionStatePresenterImpl>(Token{}, std::move(environment));
    // Runs after make_shared because updateState can call shared_from_this, which throws until a
    // shared_ptr owns the object.
    presenter->start();
    return presenter;
}

// Members are initialised in the order they are declared, so m_vc has to stay declared above the
// two containers, which take their slots from it.
SelectionStatePresenterImpl::SelectionStatePresenterImpl(Token, Environment environment)
    : m_environment(std::move(environment)), m_vc(new SelectionStateViewController),
      m_selectedPresenter(std::make_shared<FilesSizePresenterImpl>()),
      m_selectedCountPresenter(std::make_shared<FilesSizePresenterImpl>()),
      m_selectedContainer(std::make_unique<AtomPresenterContainerImpl>(m_vc->selectedContainerView())),
      m_totalContainer(std::make_unique<AtomPresenterContainerImpl>(m_vc->totalContainerView()))
{
    const QColor text = Palette::hex(QStringLiteral("5b5a5b"));
    m_selectedPresenter->setFileState(QStringLiteral("Selected"));
    m_selectedPresenter->setColor(text);
    m_selectedPresenter->setValueColor(Palette::hex(QStringLiteral("01465b")));
    m_selectedCountPresenter->setColor(text);
    m_selectedCountPresenter->setValueColor(Palette::hex(QStringLiteral("c44c56")));
    m_selectedCountPresenter->setFileState(QStringLiteral("Selected"));
    m_selectedContainer->show(m_selectedPresenter->view());
    m_totalContainer->show(m_selectedCountPresenter->view());
}

void SelectionStatePresenterImpl::start()
{
    // No summary is set yet, so this returns at once and the bar keeps the hidden details its view
    // starts with.
    updateState();
    m_vc->setDelegate(this);
}

SelectionStatePresenterImpl::~SelectionStatePresenterImpl()
{
    // Unregisters by raw pointer, because shared_from_this no longer works once the destructor
    // runs.
    if (m_selectionState)
        m_selectionState->listeners().remove(static_cast<model::SelectionBagInfoListener*>(this));
    if (m_vc)
        m_vc->setDelegate(nullptr);
    // The QPointer is null if a Qt parent has already deleted the view, and deleting null does
    // nothing.
    delete m_vc.data();
}

QWidget* SelectionStatePresenterImpl::view()
{
    return m_vc;
}

void SelectionStatePresenterImpl::configure(const std::shared_ptr<PageModelGateway>& model,
                                            model::DisplayElement element)
{
    m_model = model;
    m_element = element;
}

void SelectionStatePresenterImpl::setSelectionState(std::shared_ptr<model::SelectionBagInfo> info,
                                                    std::weak_ptr<RemoveListGenerator> generator)
{
    // Leaves the old summary first; otherwise it would go on calling a bar that now shows another
    // one.
    if (m_selectionState)
        m_selectionState->listeners().remove(static_cast<model::SelectionBagInfoListener*>(this));
    m_selectionState = std::move(info);
    if (m_selectionState)
        m_selectionState->listeners().add(
            std::static_pointer_cast<model::SelectionBagInfoListener>(shared_from_this()));
    m_removeListGenerator = std::move(generator);
    updateState();
}

void SelectionStatePresenterImpl::selectionBagInfoChanged(model::SelectionBagInfo&)
{
    assertMainThread("SelectionStatePresenterImpl::selectionBagInfoChanged");
    updateState();
}

void SelectionStatePresenterImpl::updateState()
{
    if (!m_selectionState)
        return;
    const auto count = m_selectionState->selectedCount();
    m_selectedPresenter->setSize(m_selectionState->selectedSize());
    m_selectedCountPresenter->setCount(count);
    // With 0 files selected the labels go and Next is disabled; with 3 they show and Next can be
    // pressed.
    m_vc->setDetailsHidden(count == 0);
    const auto listener = m_removeActionsListener.lock();
    if (m_selectionState->maxSize() <= 0 && m_selectionState->isAllItemsWasRemoved() && m_element && listener) {
        // The listener replaces the page, and the page owns this bar: keep
        // the bar alive until the call is back, and touch nothing after it.
        const auto keepAlive = shared_from_this();
        listener->allItemsRemoved(*m_element);
    }
}

void SelectionStatePresenterImpl::nextPressed()
{
    if (!m_element || m_isOpening)
        return;
    const auto generator = m_removeListGenerator.lock();
    if (!generator)
        return;
    // Set before the request: if the generator answered with no list within the call, setting it
    // afterwards would undo the reset and Next would stay blocked.
    m_isOpening = true;
    generator->generateRemoveList(
        [weak = weak_from_this()](std::shared_ptr<displaylists::RemoveViewRepresentation> list) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (!list) {
                self->m_isOpening = false;
                return;
            }
            self->showRemoveSheet(std::move(list));
        });
}

void SelectionStatePresenterImpl::showRemoveSheet(std::shared_ptr<displaylists::RemoveViewRepresentation> list)
{
    // Looked up only now, because the list can arrive some time after the press and the window may
    // have gone by then.
    SheetContainerPresenter* container = m_environment.sheetContainer ? m_environment.sheetContainer() : nullptr;
    // Only a bar on screen opens a sheet, and never over another sheet.
    if (!m_vc || !m_vc->isVisible() || !container || container->sheetPresenter()) {
        m_isOpening = false;
        return;
    }
    const auto sheet = m_environment.makeRemovePresenter ? m_environment.makeRemovePresenter() : nullptr;
    if (!sheet) {
        m_isOpening = false;
        return;
    }
    sheet->listeners().add(std::static_pointer_cast<RemovePresenterListener>(shared_from_this()));
    sheet->setRemoveList(std::move(list));
    // The flag stays up through the slide-in and drops whichever way that ended, as the bool is
    // ignored.
    container->presentSheet(sheet, [weak = weak_from_this()](bool) {
        if (const auto self = weak.lock())
            self->m_isOpening = false;
    });
}

void SelectionStatePresenterImpl::removeListViewModeChanged(removal::RemoveListView viewMode,
                                                            RemoveListGenerator::Completion completion)
{
    // Without the page there is no list to rebuild; the sheet is still answered.
    if (const auto generator = m_removeListGenerator.lock())
        generator->updateRemoveList(viewMode, std::move(completion));
    else if (completion)
        completion(nullptr);
}

void SelectionStatePresenterImpl::baseViewDidMoveToWindow()
{
    if (m_environment.setDeselectValidator)
        m_environment.setDeselectValidator(
            std::static_pointer_cast<MainMenuResponderObjectDeselectValidator>(shared_from_this()));
}

bool SelectionStatePresenterImpl::canDeselect()
{
    // Shown details mean that something is selected. isVisible is also false when a parent is
    // hidden, so a bar on a hidden page refuses.
    return m_vc && !m_vc->isDetailsHidden() && m_vc->isVisible();
}

}  // namespace tdl::ui
