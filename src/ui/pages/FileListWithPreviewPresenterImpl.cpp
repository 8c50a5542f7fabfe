/*
 * Runs a page that joins a file list, a search bar, a preview with file details and a selection
 * summary inside a layout frame. Creation builds and wires the panes; configuring then asks the
 * model for the list, installs it, and asks for the selection summary before reporting success.
 * Later changes arrive through listener calls: they refresh the summary, the select and deselect
 * actions and the choice between details and empty state. User actions go the other way, to the
 * model. The page must be owned by a shared pointer, since the wiring and the model requests take
 * shared or weak references to it.
 */
#include "ui/pages/FileListWithPreviewPresenterImpl.h"

#include "ui/views/threads/MainThread.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "ui/frame/AppLayoutConst.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/pages/ContentWithBottomBarPresenter.h"
#include "ui/pages/LayoutForGroupListPresenter.h"
#include "ui/pages/ListenerSwap.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/TwoComponentsSplitViewPresenter.h"
#include "ui/pages/list/FileListSectionsStructure.h"
#include "ui/pages/preview/FileRowPreviewItem.h"
#include "ui/pages/selection/CategoryRemoveList.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/markup/AppShareConstants.h"
#include "ui/views/split/SplitViewConfiguratorImpl.h"

#include <QWidget>

#include <utility>

namespace tdl::ui {

using displaylists::FileItemDisplayImpl;
using displaylists::ListStructureDisplayItem;
using model::SelectionState;

namespace {

using Item = FileRowPreviewItem<FileItemDisplayImpl>;

}  // namespace

// Construction takes two steps because init() calls shared_from_this(), which works only once a
// shared_ptr owns the object and so cannot be used in the constructor.
std::shared_ptr<FileListWithPreviewPresenterImpl> FileListWithPreviewPresenterImpl::create(
    std::shared_ptr<PagePresenterFactory> factory)
{
    auto page = std::make_shared<FileListWithPreviewPresenterImpl>(Token{}, std::move(factory));
    page->init();
    return page;
}

FileListWithPreviewPresenterImpl::FileListWithPreviewPresenterImpl(Token, std::shared_ptr<PagePresenterFactory> factory)
    : m_factory(std::move(factory)), m_mainQueue(m_factory->mainQueue())
{}

void FileListWithPreviewPresenterImpl::init()
{
    auto& factory = *m_factory;
    m_layoutPresenter = factory.createLayoutForGroupListPresenter(AppLayoutConst::fileListSplitViewConstraintsConfig(),
                                                                  SplitViewPreferences::none);
    m_fileListWithSearchBarPresenter = factory.createContentWithBottomBarPresenter();
    m_searchBarPresenter = factory.createSearchBarWithSelectionActionsPresenter();
    m_selectionStatePresenter = factory.createSelectionStatePresenter();
    m_sortOptionPresenter = factory.createSortOptionPresenter();
    m_emptyPresenter = factory.createEmptyContentPresenter(QString());
    m_horizontalSplitView = factory.createTwoComponentsSplitViewPresenter();
    m_horizontalSplitView->configure(
        SplitViewConfiguratorImpl(false, AppLayoutConst::groupsSplitViewConstraints250x200Config()));
    m_horizontalSplitView->applyPreferences(SplitViewPreferences::contentDetails);
    m_previewPanePresenter = factory.createPreviewPanePresenter();
    m_fileInfoPresenter = factory.createFileInfoPresenter();

    // The list gets the page itself as its action provider, because the real provider needs the
    // model, which is not known until configure(); the page forwards clicks to it from then on.
    const auto self = shared_from_this();
    m_fileListPresenter =
        factory.createFileListPresenter(std::static_pointer_cast<GroupListDisplayItemCellPainterActionProvider>(self));
    m_fileListPresenter->listeners().add(std::static_pointer_cast<FileListPresenterListener>(self));
    m_searchBarPresenter->setListener(std::static_pointer_cast<SearchBarWithSelectionActionsPresenterListener>(self));
    m_sortOptionPresenter->listeners().add(std::static_pointer_cast<SortOptionPresenterListener>(self));

    m_fileListWithSearchBarPresenter->mainContainer().show(m_fileListPresenter->view());
    m_fileListWithSearchBarPresenter->bottomBarContainer().show(m_searchBarPresenter->view());
    m_horizontalSplitView->firstContainer().show(m_previewPanePresenter->view());
    m_horizontalSplitView->secondContainer().show(m_fileInfoPresenter->view());
    m_fileListWithSearchBarPresenter->setBottomContainerHeight(AppShareConstants::searchBarHeight);
    // This comes last because it shows the views of the panes made above. Here the old and the new
    // frame are the same object, so the call only fills it.
    setLayoutPresenter(m_layoutPresenter);
}

// Listeners are removed by raw pointer, as shared_from_this() no longer works during destruction.
// Each pointer is cast to the listener base in question, since the bases of this class lie at
// different addresses. The selection state and the structure stay null on a page that never loaded
// a list.
FileListWithPreviewPresenterImpl::~FileListWithPreviewPresenterImpl()
{
    if (m_fileListPresenter)
        m_fileListPresenter->listeners().remove(static_cast<FileListPresenterListener*>(this));
    if (m_searchBarPresenter)
        m_searchBarPresenter->setListener({});
    if (m_selectionState)
        m_selectionState->listeners().remove(static_cast<model::SelectionBagInfoListener*>(this));
    if (m_displayStructure)
        m_displayStructure->listeners().remove(static_cast<displaylists::ListStructureDisplayItemListener*>(this));
    if (m_sortOptionPresenter)
        m_sortOptionPresenter->listeners().remove(static_cast<SortOptionPresenterListener*>(this));
}

// The page has no widget of its own: this is the view of the current frame, so the result changes
// once setLayoutPresenter() installs another one.
QWidget* FileListWithPreviewPresenterImpl::view()
{
    return m_layoutPresenter ? m_layoutPresenter->view() : nullptr;
}

// Moves the panes into the given frame; null is ignored and the current frame stays in use.
void FileListWithPreviewPresenterImpl::setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout)
{
    if (!layout)
        return;
    // The frame filled so far holds the panes' views as its children: it may
    // go only once they have moved to the new one.
    const auto previous = std::exchange(m_layoutPresenter, std::move(layout));
    m_layoutPresenter->setBottomContainerHeight(AppShareConstants::bottomBarHeight);
    // The page must be the active one before updateContentPane() runs below, as that method does
    // nothing for an inactive page. It then replaces the split view shown here with the empty
    // state if there are no rows.
    m_layoutPresenter->setActivePresenter(std::static_pointer_cast<AtomPresenter>(shared_from_this()));
    m_layoutPresenter->firstContainer().show(m_fileListWithSearchBarPresenter->view());
    m_layoutPresenter->secondContainer().show(m_horizontalSplitView->view());
    m_layoutPresenter->bottomBarContainer().show(m_selectionStatePresenter->view());
    updateContentPane();
}

void FileListWithPreviewPresenterImpl::setSelectionState(std::shared_ptr<model::SelectionBagInfo> info)
{
    swapListened<model::SelectionBagInfoListener>(m_selectionState, std::move(info), *this);
}

// The structure stored here is the one whose changes reach listStructureChanged(), and the one the
// destructor takes the page off again.
void FileListWithPreviewPresenterImpl::setDisplayStructure(std::shared_ptr<ListStructureDisplayItem> structure)
{
    swapListened<displaylists::ListStructureDisplayItemListener>(m_displayStructure, std::move(structure), *this);
}

void FileListWithPreviewPresenterImpl::configure(const std::shared_ptr<PageModelGateway>& model,
                                                 model::DisplayElement element,
                                                 std::function<void(bool hasContent)> completion)
{
    m_model = model;
    // The category has to be set before updateSelectionActionTitle() is called below, which
    // returns early without one.
    m_element = element;
    m_actionProvider = m_factory->createGroupListDisplayItemCellPainterActionProvider(model);
    m_sortOptionPresenter->configure(model, element);
    m_searchBarPresenter->configure(model, element);
    updateSelectionActionTitle();
    m_selectionStatePresenter->configure(model, element);
    if (!model) {
        // The answer is queued rather than given directly, so the caller is not called back while
        // configure() is still running.
        m_mainQueue->async([completion = std::move(completion)] { completion(false); });
        return;
    }
    // Bound to no receiver: the caller hears of an empty category even when
    // the page has gone; only a list to install needs the page.
    model->getDisplayStructure(element,
                               [weak = weak_from_this(), completion = std::move(completion)](
                                   std::shared_ptr<ListStructureDisplayItem> structure) {
                                   // A missing structure and one with no children are treated
                                   // alike: both report false and leave the page's present list in
                                   // place.
                                   if (!structure || structure->numberOfChildren(nullptr) < 1)
                                       completion(false);
                                   else if (auto self = weak.lock())
                                       self->installStructure(std::move(structure), completion);
                               });
}

// The wrapped structure, not the one received, goes both to the listener registration and to the
// list, so the page hears about changes in the same object that the list shows. Success is
// reported after the selection request has been answered, or at once if the model has gone.
void FileListWithPreviewPresenterImpl::installStructure(std::shared_ptr<ListStructureDisplayItem> structure,
                                                        std::function<void(bool)> completion)
{
    auto shown = FileListSectionsStructure::create(std::move(structure));
    setDisplayStructure(shown);
    m_fileListPresenter->setStructure(shown);
    if (m_element && !m_model.expired()) {
        requestSelectionInfo([completion = std::move(completion)] { completion(true); });
        return;
    }
    completion(true);
}

// Fetches the selection summary and passes it to the bars. Without a category or a live model the
// completion runs immediately, so callers waiting on it are not left hanging.
void FileListWithPreviewPresenterImpl::requestSelectionInfo(std::function<void()> completion)
{
    auto model = m_model.lock();
    if (!m_element || !model) {
        completion();
        return;
    }
    // The callback uses a plain `this` and relies on the weak reference passed beside it as its
    // receiver; taking a strong reference instead would keep the page alive until the answer came.
    model->getSelectionBag(
        *m_element,
        {weak_from_this(), [this, completion = std::move(completion)](std::shared_ptr<model::SelectionBagInfo> info) {
             setSelectionState(info);
             // Registering as a listener reports only later changes, so the current state is
             // applied by hand. With a null summary this is skipped and the last known "all
             // selected" value stays.
             if (info)
                 selectionBagInfoChanged(*info);
             m_selectionStatePresenter->setSelectionState(
                 info, std::static_pointer_cast<RemoveListGenerator>(shared_from_this()));
             completion();
         }});
}

void FileListWithPreviewPresenterImpl::generateRemoveList(Completion completion)
{
    CategoryRemoveList::generate(m_model, m_element, *m_mainQueue, std::move(completion));
}

void FileListWithPreviewPresenterImpl::updateRemoveList(removal::RemoveListView viewMode, Completion completion)
{
    CategoryRemoveList::update(m_model, m_element, viewMode, *m_mainQueue, std::move(completion));
}

// Runs on listener calls and directly from requestSelectionInfo(). With 2 of 5 visible files
// selected, neither test holds, so both deselecting and selecting all are enabled; with 5 of 5,
// only deselecting is.
void FileListWithPreviewPresenterImpl::selectionBagInfoChanged(model::SelectionBagInfo& info)
{
    assertMainThread("FileListWithPreviewPresenterImpl::selectionBagInfoChanged");
    m_searchBarPresenter->setCanPerformDeselectAllAction(!info.isNothingVisibleSelected());
    m_isAllSelected = info.isAllVisibleSelected();
    updateSelectionActionTitle();
}

bool FileListWithPreviewPresenterImpl::canSelectAll() const
{
    return m_isAllSelected ? false : m_displayContent;
}

void FileListWithPreviewPresenterImpl::updateSelectionActionTitle()
{
    if (!m_element)
        return;
    // The title stays the same; only the enabled flag varies. It depends on both m_isAllSelected
    // and m_displayContent, so this method is called after either one changes.
    m_searchBarPresenter->setSelectionAction(QStringLiteral("Select All"), canSelectAll());
}

void FileListWithPreviewPresenterImpl::listStructureChanged(ListStructureDisplayItem& structure)
{
    assertMainThread("FileListWithPreviewPresenterImpl::listStructureChanged");
    structureDidChange(structure);
}

void FileListWithPreviewPresenterImpl::structureDidChange(ListStructureDisplayItem& structure)
{
    // The summary is requested on every change, before the early return, because the selection may
    // differ even when the list stays non-empty.
    requestSelectionInfo([] {});
    const bool hasRows = structure.numberOfChildren(nullptr) > 0;
    // Only a switch between some rows and none goes further: from 5 rows to 3 nothing else
    // happens, from 3 to 0 the empty state replaces the details, and from 0 to 1 they return.
    if (hasRows == m_displayContent)
        return;
    m_displayContent = hasRows;
    updateSelectionActionTitle();
    updateContentPane();
}

void FileListWithPreviewPresenterImpl::updateContentPane()
{
    // The frame can be shared with other pages, so its second pane is touched only while this page
    // is the active one. A change skipped here is not lost: m_displayContent keeps it, and
    // setLayoutPresenter() calls this method again.
    const auto active = m_layoutPresenter ? m_layoutPresenter->activePresenter() : nullptr;
    if (!active || active.get() != static_cast<AtomPresenter*>(this))
        return;
    if (m_displayContent)
        m_layoutPresenter->secondContainer().show(m_horizontalSplitView->view());
    else
        m_layoutPresenter->secondContainer().show(static_cast<AtomPresenter&>(*m_emptyPresenter).view());
}

void FileListWithPreviewPresenterImpl::searchTextDidChange(const std::string& text)
{
    // The text is kept because the empty state is described by text and filter together, and
    // selectionOptionDidChange() receives only the filter. The empty state is updated even when
    // there is no model to search.
    m_searchString = text;
    m_emptyPresenter->configureSearch(text, m_selectionOption);
    auto model = m_model.lock();
    if (model && m_element)
        model->search(text, *m_element);
}

void FileListWithPreviewPresenterImpl::selectionOptionDidChange(SortOptionPresenter&,
                                                                model::SelectionFilterOption option)
{
    m_selectionOption = option;
    m_emptyPresenter->configureSearch(m_searchString, option);
}

void FileListWithPreviewPresenterImpl::searchActionDidHappen(SearchAction)
{
    m_fileListPresenter->takeFocus();
}

void FileListWithPreviewPresenterImpl::deselectAllPressed(SearchBarWithSelectionActionsPresenter&)
{
    deselectAll();
}

void FileListWithPreviewPresenterImpl::selectionActionPressed(SearchBarWithSelectionActionsPresenter&)
{
    selectAll();
}

void FileListWithPreviewPresenterImpl::deselectAll()
{
    // Does nothing unless a category is set and the page's view sits in a window.
    if (!m_element || !windowHolding(view()))
        return;
    // The action is disabled before the model is asked, without waiting for its answer; the next
    // selectionBagInfoChanged() sets it again from the actual selection.
    m_searchBarPresenter->disableDeselectAll();
    if (auto model = m_model.lock())
        model->deselectAll(*m_element, [] {});
}

void FileListWithPreviewPresenterImpl::selectAll()
{
    // The model may be null and the category unset at this point; both are passed on as they are,
    // together with the window, instead of being checked here.
    m_factory->selectAll(m_model.lock(), m_element, windowHolding(view()));
}

void FileListWithPreviewPresenterImpl::fileListPresenterSelectionDidChange(FileListPresenter&)
{
    // The cast gives null both for no selection and for a selected item that is not a file, such
    // as a section, and either case clears the preview and the details.
    const auto row = std::dynamic_pointer_cast<FileItemDisplayImpl>(m_fileListPresenter->selectedItem());
    if (!row) {
        m_previewPanePresenter->showPreviewItem(nullptr);
        m_fileInfoPresenter->showInfo(nullptr);
        return;
    }
    updatePreviewPane();
    m_previewPanePresenter->showPreviewItem(std::make_shared<Item>(*row));
    m_fileInfoPresenter->showInfo(std::make_shared<Item>(*row));
}

// Coming back to the page need not change its selection, so no selection call can be relied on to
// point the shared preview window at this page's file again.
void FileListWithPreviewPresenterImpl::didNavigate()
{
    updatePreviewPane();
}

void FileListWithPreviewPresenterImpl::updatePreviewPane()
{
    const auto row = std::dynamic_pointer_cast<FileItemDisplayImpl>(m_fileListPresenter->selectedItem());
    const auto& previewing = PreviewWindowAccess::shared();
    // Without a selected file, or without a preview window object, nothing is sent, so the window
    // keeps the file it had.
    if (row && previewing)
        previewing->setFileItemByPath(row->url());
}

void FileListWithPreviewPresenterImpl::moveFocus(ResponderAction action)
{
    switch (action) {
    // Entering the page forwards lands on the file list; moving to the previous presenter has no
    // target inside the page and is ignored.
    case ResponderAction::moveToNextPresenter: m_fileListPresenter->takeFocus(); break;
    case ResponderAction::moveToNextAndShowPreview: m_fileListPresenter->showPreview(); break;
    case ResponderAction::moveToPrevPresenter: break;
    }
}

void FileListWithPreviewPresenterImpl::moveResponder(ResponderAction action, AtomPresenter& from)
{
    if (!m_delegate)
        return;
    // Leaving the list forwards hands the focus back to the sidebar.
    if (action == ResponderAction::moveToNextPresenter &&
        &from == static_cast<AtomPresenter*>(m_fileListPresenter.get()))
        action = ResponderAction::moveToPrevPresenter;
    // The page names itself as the source, so the delegate does not see the inner panes. For
    // example, "next" from the list arrives as "previous" from the page, while "next" from another
    // pane arrives unchanged.
    m_delegate->moveResponder(action, *this);
}

void FileListWithPreviewPresenterImpl::performMenuAction(MainMenuActionType action)
{
    switch (action) {
    case MainMenuActionType::search: m_searchBarPresenter->performMenuAction(MainMenuActionType::search); break;
    case MainMenuActionType::deselectAll: deselectAll(); break;
    case MainMenuActionType::deselectInGroup: setCurrentSectionSelectionState(SelectionState::deselected); break;
    case MainMenuActionType::autoselect:
        // This matches canPerformMenuAction(), which refuses the action when everything visible is
        // already selected.
        if (!m_isAllSelected)
            selectAll();
        break;
    case MainMenuActionType::autoselectInGroup: setCurrentSectionSelectionState(SelectionState::selected); break;
    default: break;
    }
}

bool FileListWithPreviewPresenterImpl::canPerformMenuAction(MainMenuActionType action) const
{
    switch (action) {
    case MainMenuActionType::deselectInGroup: return currentSectionSelectionDiffers(SelectionState::deselected);
    case MainMenuActionType::autoselectInGroup: return currentSectionSelectionDiffers(SelectionState::selected);
    case MainMenuActionType::autoselect: return !m_isAllSelected;
    default: return true;
    }
}

// Applies the state to the section holding the current selection, then passes the rows it returns
// to the model. An empty result means there is nothing to pass on, so the model is not called.
void FileListWithPreviewPresenterImpl::setCurrentSectionSelectionState(SelectionState state)
{
    auto section = std::dynamic_pointer_cast<GroupListDisplayItemImpl>(m_fileListPresenter->selectedGroupItem());
    auto model = m_model.lock();
    if (!section || !model)
        return;
    if (auto rows = section->setSelectionState(state); !rows.empty())
        model->changeSelection(std::move(rows), state == SelectionState::selected);
}

// Without a current section the answer is false, which disables both section actions. For a
// section that is fully selected, selecting it is refused and deselecting it is allowed.
bool FileListWithPreviewPresenterImpl::currentSectionSelectionDiffers(SelectionState state) const
{
    const auto section = m_fileListPresenter->selectedGroupItem();
    return section && section->selectionState() != state;
}

void FileListWithPreviewPresenterImpl::sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell,
                                                              SelectionState state,
                                                              const std::shared_ptr<GroupListDisplayItem>& item)
{
    // The provider is made in configure(), so check box clicks before that are dropped; the same
    // holds for single files below.
    if (m_actionProvider)
        m_actionProvider->sectionCheckBoxClicked(cell, state, item);
}

void FileListWithPreviewPresenterImpl::fileCheckBoxClicked(const displaylists::BaseListDisplayItem& row, bool select)
{
    if (m_actionProvider)
        m_actionProvider->fileCheckBoxClicked(row, select);
}

}  // namespace tdl::ui
