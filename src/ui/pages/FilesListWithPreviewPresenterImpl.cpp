/*
 * Joins a file list, a preview pane and a bar of group selection buttons into one split view and
 * keeps them in step. A new group enters through setFiles(), which hands the structure to the list
 * and the summary to the button permissions; later notices from the summary refresh those
 * permissions. A change of the current row travels from the list to the preview pane and the
 * shared preview window, while button requests and focus moves are relayed to the listeners. Use
 * starts with create(), because listening needs a shared owner.
 */
#include "ui/pages/FilesListWithPreviewPresenterImpl.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "ui/frame/AppLayoutConst.h"
#include "ui/pages/ContentWithTopBarPresenter.h"
#include "ui/pages/ListenerSwap.h"
#include "ui/pages/PagePresenterFactory.h"
#include "ui/pages/TwoComponentsSplitViewPresenter.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/preview/FileRowPreviewItem.h"
#include "ui/pages/preview/PreviewPanePresenter.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/split/SplitViewConfiguratorImpl.h"
#include "ui/views/threads/MainThread.h"

namespace tdl::ui {

using displaylists::FileItemDisplayImpl;
using displaylists::SameNamesFileItemDisplayImpl;

namespace {

// The current row's snapshot; none for a row that is not a file.
std::shared_ptr<PreviewItem> previewItemOf(const std::shared_ptr<displaylists::BaseListDisplayItem>& row)
{
    // A null row falls through both casts to the null result, since a dynamic cast of an empty
    // shared pointer is empty, so callers can pass selectedItem() unchecked.
    if (const auto file = std::dynamic_pointer_cast<FileItemDisplayImpl>(row))
        return std::make_shared<FileRowPreviewItem<FileItemDisplayImpl>>(*file);
    if (const auto file = std::dynamic_pointer_cast<SameNamesFileItemDisplayImpl>(row))
        return std::make_shared<FileRowPreviewItem<SameNamesFileItemDisplayImpl>>(*file);
    return nullptr;
}

}  // namespace

std::shared_ptr<FilesListWithPreviewPresenterImpl> FilesListWithPreviewPresenterImpl::create(
    PagePresenterFactory& factory, std::shared_ptr<LastCopyGuardedListConfig> configurator,
    GroupMultiSelectionPanelType panelType)
{
    auto pane =
        std::make_shared<FilesListWithPreviewPresenterImpl>(Token{}, factory, std::move(configurator), panelType);
    // init() follows make_shared because shared_from_this() throws until a shared pointer owns the
    // object; the constructor could not add the listeners itself.
    pane->init();
    return pane;
}

FilesListWithPreviewPresenterImpl::FilesListWithPreviewPresenterImpl(
    Token, PagePresenterFactory& factory, std::shared_ptr<LastCopyGuardedListConfig> configurator,
    GroupMultiSelectionPanelType panelType)
    : m_fileListPresenter(std::make_shared<FileListPresenterImpl>(std::move(configurator), factory.mainQueue())),
      m_previewPanePresenter(factory.createPreviewPanePresenter()),
      m_contentWithTopBarPresenter(factory.createContentWithTopBarPresenter()),
      m_groupSelectionActionsPresenter(factory.createGroupSelectionActionsPresenter(panelType)),
      m_splitView(factory.createTwoComponentsSplitViewPresenter())
{
    // The divider's place is not stored: each page opens with the preview at its rule's size.
    m_splitView->configure(SplitViewConfiguratorImpl(false, AppLayoutConst::filePreviewSplitViewConstraintsConfig()));
}

void FilesListWithPreviewPresenterImpl::init()
{
    const auto self = shared_from_this();
    m_fileListPresenter->listeners().add(std::static_pointer_cast<FileListPresenterListener>(self));
    m_groupSelectionActionsPresenter->listeners().add(
        std::static_pointer_cast<GroupSelectionActionsPresenterListener>(self));
    m_contentWithTopBarPresenter->setTopBarHeight(AppLayoutConst::headerHeight);
    m_contentWithTopBarPresenter->mainContainer().show(m_fileListPresenter->view());
    m_contentWithTopBarPresenter->topContainer().show(m_groupSelectionActionsPresenter->view());
    m_splitView->firstContainer().show(m_previewPanePresenter->view());
    m_splitView->secondContainer().show(m_contentWithTopBarPresenter->view());
}

FilesListWithPreviewPresenterImpl::~FilesListWithPreviewPresenterImpl()
{
    // Raw pointers serve here because shared_from_this() no longer works once the last owner has
    // gone. The casts name the same bases that init() registered.
    m_fileListPresenter->listeners().remove(static_cast<FileListPresenterListener*>(this));
    m_groupSelectionActionsPresenter->listeners().remove(static_cast<GroupSelectionActionsPresenterListener*>(this));
    if (m_summary)
        m_summary->listeners().remove(static_cast<model::SelectionBagInfoListener*>(this));
}

QWidget* FilesListWithPreviewPresenterImpl::view()
{
    return m_splitView->view();
}

void FilesListWithPreviewPresenterImpl::setFiles(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                                                 std::shared_ptr<model::SelectionBagInfo> summary,
                                                 std::optional<model::DisplayElement> element)
{
    m_element = element;
    // Worked out before the structure is moved away below, which leaves the pointer null. A list
    // that supports auto-select but has 0 children gives false.
    const bool canAutoSelect =
        structure && structure->isListSupportAutoSelectAction() && structure->numberOfChildren(nullptr) > 0;
    m_fileListPresenter->setStructure(std::move(structure));
    // The summary is swapped before updateGroupActions(), which reads m_summary; otherwise the
    // buttons would show the previous group's state.
    swapListened<model::SelectionBagInfoListener>(m_summary, std::move(summary), *this);
    m_groupSelectionActionsPresenter->setCanPerformAutoSelectAction(canAutoSelect);
    updateGroupActions();
}

void FilesListWithPreviewPresenterImpl::selectionBagInfoChanged(model::SelectionBagInfo& info)
{
    assertMainThread("FilesListWithPreviewPresenterImpl::selectionBagInfoChanged");
    // A notice from a summary other than the one held is ignored, so a former group cannot change
    // the buttons.
    if (&info == m_summary.get())
        updateGroupActions();
}

void FilesListWithPreviewPresenterImpl::updateGroupActions()
{
    // The summary's figures are the ones the model handed over with its last
    // notice; a group that has gone leaves no summary and allows nothing.
    m_groupSelectionActionsPresenter->setCanPerformDeselectAction(m_summary && !m_summary->isNothingSelected());
    // A partly ticked group allows both actions, a fully ticked one just Deselect, and an unticked
    // one just Select All.
    m_groupSelectionActionsPresenter->setCanPerformSelectAllAction(m_summary && !m_summary->isAllSelected());
}

GroupActionPermissions FilesListWithPreviewPresenterImpl::groupActions() const
{
    const auto& panel = *m_groupSelectionActionsPresenter;
    // The values fill GroupActionPermissions by position: deselect, auto-select, select all. All
    // three are bool, so a changed order would still compile.
    return {panel.canPerformDeselectAction(), panel.canPerformAutoSelectAction(), panel.canPerformSelectAllAction()};
}

void FilesListWithPreviewPresenterImpl::setCanDisableLastItem(bool can)
{
    m_fileListPresenter->setCanDisableLastItem(can);
}

void FilesListWithPreviewPresenterImpl::fileListPresenterSelectionDidChange(FileListPresenter&)
{
    auto item = previewItemOf(m_fileListPresenter->selectedItem());
    // Read before the item is moved into the pane. A row that is not a file sends null to the
    // pane, while the preview window is left as it was.
    const bool isFile = item != nullptr;
    m_previewPanePresenter->showPreviewItem(std::move(item));
    if (isFile)
        updatePreviewWindow();
}

void FilesListWithPreviewPresenterImpl::didNavigate()
{
    updatePreviewWindow();
}

void FilesListWithPreviewPresenterImpl::updatePreviewWindow()
{
    const auto item = previewItemOf(m_fileListPresenter->selectedItem());
    const auto& previewing = PreviewWindowAccess::shared();
    if (item && previewing)
        previewing->setFileItemByPath(item->previewItemURL());
}

void FilesListWithPreviewPresenterImpl::moveFocus(ResponderAction action)
{
    switch (action) {
    case ResponderAction::moveToNextPresenter: m_fileListPresenter->makeListFirstResponder(); break;
    case ResponderAction::moveToNextAndShowPreview: m_fileListPresenter->showPreview(); break;
    case ResponderAction::moveToPrevPresenter: break;
    }
}

void FilesListWithPreviewPresenterImpl::moveResponder(ResponderAction action, AtomPresenter&)
{
    // The pane puts itself in place of the list as the sender, because the page compares the
    // sender's address with this pane to decide where focus goes.
    m_listeners.forEach(
        [this, action](FilesListWithPreviewPresenterListener& listener) { listener.moveResponder(action, *this); });
}

bool FilesListWithPreviewPresenterImpl::canPerformMenuAction(MainMenuActionType action) const
{
    switch (action) {
    case MainMenuActionType::deselectInGroup: return m_groupSelectionActionsPresenter->canPerformDeselectAction();
    case MainMenuActionType::autoselectInGroup:
        // One menu item stands for two actions. An unset m_element compares unequal to
        // duplicateFiles, so it falls to the Select All permission.
        return m_element == model::DisplayElement::duplicateFiles
            ? m_groupSelectionActionsPresenter->canPerformAutoSelectAction()
            : m_groupSelectionActionsPresenter->canPerformSelectAllAction();
    default: return true;
    }
}

void FilesListWithPreviewPresenterImpl::deselectAllInGroup(Completion completion)
{
    // The completion is copied into each listener's by-value parameter; moving it would leave an
    // empty function for the next listener.
    m_listeners.forEach(
        [&completion](FilesListWithPreviewPresenterListener& listener) { listener.deselectAllInGroup(completion); });
}

void FilesListWithPreviewPresenterImpl::autoSelectInGroup(Completion completion)
{
    m_listeners.forEach(
        [&completion](FilesListWithPreviewPresenterListener& listener) { listener.autoSelectInGroup(completion); });
}

void FilesListWithPreviewPresenterImpl::selectAllInGroup(Completion completion)
{
    m_listeners.forEach(
        [&completion](FilesListWithPreviewPresenterListener& listener) { listener.selectAllInGroup(completion); });
}

}  // namespace tdl::ui
