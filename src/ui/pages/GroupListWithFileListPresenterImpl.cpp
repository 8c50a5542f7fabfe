/*
 * Runs a page with a searchable list of groups on one side and the chosen group's files, or an
 * empty notice, on the other. configure() binds the page to a model and category and fetches the
 * groups; choosing a group then fetches its files, and showFiles() decides which content the
 * second side holds. The category's selection summary drives the page-wide buttons. Ticking
 * requests from buttons, menu and cells are passed to the model, the factory or the action
 * provider, and the page itself changes no selection. The model is held weakly and locked for each
 * request, so every path has to cope with its absence.
 */
#include "ui/pages/GroupListWithFileListPresenterImpl.h"

#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/structures/EmptyDisplayStructureList.h"
#include "ui/frame/AppLayoutConst.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/pages/ContentWithBottomBarPresenter.h"
#include "ui/pages/LayoutForGroupListPresenter.h"
#include "ui/pages/ListenerSwap.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/CategoryRemoveList.h"
#include "ui/pages/selection/SelectAllAwarenessAlertManager.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/lists/FileListTableViewConfig.h"
#include "ui/views/lists/FileListWithGroupsTableViewConfig.h"
#include "ui/views/lists/GroupListTableViewConfig.h"
#include "ui/views/lists/SameNamesGroupListTableViewConfig.h"
#include "ui/views/markup/AppShareConstants.h"
#include "ui/views/threads/MainThread.h"

#include <QWidget>

#include <utility>

namespace tdl::ui {

using displaylists::GroupDisplayItem;
using displaylists::ListStructureDisplayItem;
using displaylists::SameNamesGroupDisplayItem;
using model::DisplayElement;

// The page is built in two steps because init() calls shared_from_this(), which needs an owning
// shared pointer. The element given here picks the list configurations and the panel type;
// m_element stays unset until configure().
std::shared_ptr<GroupListWithFileListPresenterImpl> GroupListWithFileListPresenterImpl::create(
    std::shared_ptr<PagePresenterFactory> factory, DisplayElement element)
{
    auto page = std::make_shared<GroupListWithFileListPresenterImpl>(Token{}, std::move(factory));
    page->init(element);
    return page;
}

// The queue is read through m_factory because the parameter has already been moved from. Members
// are initialised in declaration order, so m_factory has to be declared ahead of m_mainQueue.
GroupListWithFileListPresenterImpl::GroupListWithFileListPresenterImpl(Token,
                                                                       std::shared_ptr<PagePresenterFactory> factory)
    : m_factory(std::move(factory)), m_mainQueue(m_factory->mainQueue())
{}

void GroupListWithFileListPresenterImpl::init(DisplayElement element)
{
    auto& factory = *m_factory;
    const auto self = shared_from_this();
    // A weak pointer, because the page owns the file list configuration that receives it; a strong
    // one would make a cycle and the page would not be destroyed.
    const std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> ticks =
        std::static_pointer_cast<GroupListDisplayItemCellPainterActionProvider>(self);
    std::shared_ptr<DisplayListOutlineViewConfig> groupListConfig;
    // Same-name files use their own pair of configurations, and here the tick provider is set
    // after construction. In the other branch it goes in through the constructor.
    if (element == DisplayElement::sameNameFiles) {
        groupListConfig = std::make_shared<SameNamesGroupListTableViewConfig>();
        m_fileListConfig = std::make_shared<FileListWithGroupsTableViewConfig>();
        m_fileListConfig->setActionProvider(ticks);
    } else {
        groupListConfig = std::make_shared<GroupListTableViewConfig>();
        m_fileListConfig = std::make_shared<FileListTableViewConfig>(false, ticks);
    }

    m_layoutPresenter = factory.createLayoutForGroupListPresenter(AppLayoutConst::fileListSplitViewConstraintsConfig(),
                                                                  SplitViewPreferences::none);
    m_sortOptionPresenter = factory.createSortOptionPresenter();
    m_groupListPresenter = factory.createGroupListPresenter(std::move(groupListConfig));
    m_groupListPresenterWithSearchBar = factory.createContentWithBottomBarPresenter();
    m_searchBarPresenter = factory.createSearchBarWithSelectionActionsPresenter();
    // Needs m_fileListConfig, so it comes after the branch above. A duplicates page gets the Auto
    // Select panel and every other category the Select All panel.
    m_filesListWithPreview = FilesListWithPreviewPresenterImpl::create(factory, m_fileListConfig,
                                                                       element == DisplayElement::duplicateFiles
                                                                           ? GroupMultiSelectionPanelType::autoselect
                                                                           : GroupMultiSelectionPanelType::selectAll);
    m_emptyPresenter = factory.createEmptyContentPresenter(QString());
    m_selectionStatePresenter = factory.createSelectionStatePresenter();

    m_groupListPresenterWithSearchBar->mainContainer().show(m_groupListPresenter->view());
    m_groupListPresenterWithSearchBar->bottomBarContainer().show(m_searchBarPresenter->view());
    // Comes after all the presenters are made, since it shows the views of the group list, the
    // selection state and either the files pane or the empty notice, and would otherwise
    // dereference null pointers.
    setLayoutPresenter(m_layoutPresenter);

    m_groupListPresenter->listeners().add(std::static_pointer_cast<GroupListPresenterListener>(self));
    m_filesListWithPreview->listeners().add(std::static_pointer_cast<FilesListWithPreviewPresenterListener>(self));
    m_searchBarPresenter->setListener(std::static_pointer_cast<SearchBarWithSelectionActionsPresenterListener>(self));
    m_sortOptionPresenter->listeners().add(std::static_pointer_cast<SortOptionPresenterListener>(self));
}

GroupListWithFileListPresenterImpl::~GroupListWithFileListPresenterImpl()
{
    // These members are filled in init(), so the checks cover a page destroyed before that. The
    // presenters are shared and may outlive the page, so the page takes itself out of their
    // listeners.
    if (m_groupListPresenter)
        m_groupListPresenter->listeners().remove(static_cast<GroupListPresenterListener*>(this));
    if (m_filesListWithPreview)
        m_filesListWithPreview->listeners().remove(static_cast<FilesListWithPreviewPresenterListener*>(this));
    if (m_searchBarPresenter)
        m_searchBarPresenter->setListener({});
    if (m_sortOptionPresenter)
        m_sortOptionPresenter->listeners().remove(static_cast<SortOptionPresenterListener*>(this));
    if (m_selectionState)
        m_selectionState->listeners().remove(static_cast<model::SelectionBagInfoListener*>(this));
    if (m_groupsStructure)
        m_groupsStructure->listeners().remove(static_cast<displaylists::ListStructureDisplayItemListener*>(this));
}

QWidget* GroupListWithFileListPresenterImpl::view()
{
    return m_layoutPresenter ? m_layoutPresenter->view() : nullptr;
}

// Moves the page into another frame, or into its first one when called from init(). A null layout
// is ignored and the present frame stays.
void GroupListWithFileListPresenterImpl::setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout)
{
    if (!layout)
        return;
    // The frame filled so far holds the panes' views as its children: it may
    // go only once they have moved to the new one.
    const auto previous = std::exchange(m_layoutPresenter, std::move(layout));
    // The page has to be the active presenter before updateContentPane() runs, because that method
    // does nothing for a page that is not active, and the second container would stay unfilled.
    m_layoutPresenter->setActivePresenter(std::static_pointer_cast<AtomPresenter>(shared_from_this()));
    m_layoutPresenter->firstContainer().show(m_groupListPresenterWithSearchBar->view());
    updateContentPane();
    m_layoutPresenter->bottomBarContainer().show(m_selectionStatePresenter->view());
    m_groupListPresenterWithSearchBar->setBottomContainerHeight(AppShareConstants::searchBarHeight);
    m_layoutPresenter->setBottomContainerHeight(AppShareConstants::bottomBarHeight);
}

void GroupListWithFileListPresenterImpl::updateContentPane()
{
    // The frame names one active presenter at a time. When that is another page, the second
    // container is left alone, so a late answer for this page cannot replace the other's content.
    const auto active = m_layoutPresenter ? m_layoutPresenter->activePresenter() : nullptr;
    if (!active || active.get() != static_cast<AtomPresenter*>(this))
        return;
    if (m_displayContent)
        m_layoutPresenter->secondContainer().show(m_filesListWithPreview->view());
    else
        m_layoutPresenter->secondContainer().show(static_cast<AtomPresenter&>(*m_emptyPresenter).view());
}

void GroupListWithFileListPresenterImpl::setSelectionState(std::shared_ptr<model::SelectionBagInfo> info)
{
    // Changing the summary through this one place keeps m_selectionState and the listener
    // registration together; the destructor removes the page from whichever summary is held at the
    // end.
    swapListened<model::SelectionBagInfoListener>(m_selectionState, std::move(info), *this);
}

void GroupListWithFileListPresenterImpl::setGroupsStructure(std::shared_ptr<ListStructureDisplayItem> structure)
{
    // The structure held here is also the one listStructureChanged() compares against, so notices
    // from a replaced structure are dropped.
    swapListened<displaylists::ListStructureDisplayItemListener>(m_groupsStructure, std::move(structure), *this);
}

void GroupListWithFileListPresenterImpl::configure(const std::shared_ptr<PageModelGateway>& model,
                                                   DisplayElement element,
                                                   std::function<void(bool hasContent)> completion)
{
    // Set before the calls below, as updateSelectionActionTitle() returns early while m_element is
    // unset and the button would keep its old title.
    m_element = element;
    m_model = model;
    // Replaces the provider that the tick methods forward to. The cells hold the page rather than
    // this provider, so the configurations made in init() go on working after a new configure().
    m_actionProvider = m_factory->createGroupListDisplayItemCellPainterActionProvider(model);
    // The last unticked copy of a duplicates group stays unticked on every
    // path that ticks a file of this page.
    m_filesListWithPreview->setCanDisableLastItem(element == DisplayElement::duplicateFiles);
    m_searchBarPresenter->configure(model, element);
    updateSelectionActionTitle();
    m_sortOptionPresenter->configure(model, element);
    m_selectionStatePresenter->configure(model, element);
    if (!model) {
        // Without a model the answer is posted to the main queue instead of being given inside
        // this call, so the caller hears it after configure() has returned.
        m_mainQueue->async([completion = std::move(completion)] { completion(false); });
        return;
    }
    // Bound to no receiver: the caller hears of an empty category even when
    // the page has gone; only groups to show need the page.
    model->getDisplayStructure(element,
                               [weak = weak_from_this(), completion = std::move(completion)](
                                   std::shared_ptr<ListStructureDisplayItem> structure) {
                                   // A null structure and one with 0 groups are treated alike: the
                                   // caller gets false and the lists keep what they showed.
                                   if (!structure || structure->numberOfChildren(nullptr) < 1)
                                       completion(false);
                                   else if (auto self = weak.lock())
                                       self->showGroups(std::move(structure), completion);
                               });
}

void GroupListWithFileListPresenterImpl::showGroups(std::shared_ptr<ListStructureDisplayItem> structure,
                                                    std::function<void(bool)> completion)
{
    // Passes a copy of the pointer, since the structure is needed again below and is moved there.
    setGroupsStructure(structure);
    // Empties the files pane before the new groups arrive, so that no files of a group from the
    // old structure remain beside them.
    showFiles(std::make_shared<displaylists::EmptyDisplayStructureList>(), nullptr);
    m_groupListPresenter->setStructure(std::move(structure));
    // The caller gets true once the selection summary has been asked for and applied, so the
    // page-wide buttons are up to date by then. If the model has gone meanwhile, true is given at
    // once.
    requestSelectionInfo([completion = std::move(completion)] { completion(true); });
}

void GroupListWithFileListPresenterImpl::groupSelectionDidChange(GroupListPresenter& presenter)
{
    if (&presenter != m_groupListPresenter.get())
        return;
    // Any answer still on its way is for an earlier choice from now on.
    const auto request = ++m_filesRequest;
    const auto group = m_groupListPresenter->selectedGroup();
    if (!group) {
        showFiles(std::make_shared<displaylists::EmptyDisplayStructureList>(), nullptr);
        return;
    }
    // Points into the group row, which the local shared pointer keeps alive until this method
    // returns.
    const displaylists::Tracker* tracker = nullptr;
    if (const auto* duplicates = dynamic_cast<const GroupDisplayItem*>(group.get()))
        tracker = &duplicates->tracker();
    else if (const auto* sameNames = dynamic_cast<const SameNamesGroupDisplayItem*>(group.get()))
        tracker = &sameNames->tracker();
    auto model = m_model.lock();
    // A row of neither kind has no tracker to ask with, so the files pane keeps its present
    // content.
    if (!tracker || !model)
        return;
    model->getGroupFiles(
        *tracker,
        {weak_from_this(),
         [this, request, asked = std::weak_ptr(group)](std::shared_ptr<ListStructureDisplayItem> structure,
                                                       std::shared_ptr<model::SelectionBagInfo> summary) {
             // Whatever order the answers come in, only the latest
             // choice's is shown, and only while its row is chosen.
             const auto chosen = m_groupListPresenter->selectedGroup();
             // The null check on the chosen row matters by itself: with no row chosen and the
             // asked row destroyed, both pointers would be null and compare equal. A row rebuilt
             // for the same group is a different object and fails the comparison.
             if (request != m_filesRequest || !chosen || chosen != asked.lock())
                 return;
             showFiles(std::move(structure), std::move(summary));
         }});
}

void GroupListWithFileListPresenterImpl::showFiles(std::shared_ptr<ListStructureDisplayItem> structure,
                                                   std::shared_ptr<model::SelectionBagInfo> summary)
{
    // Counted before the structure is moved into the pane. Null and empty structures both lead to
    // the empty notice.
    const bool hasRows = structure && structure->numberOfChildren(nullptr) > 0;
    // The view and button change just when the page goes between having rows and having none;
    // going from 5 files to 2 skips this block. m_displayContent is set first because both calls
    // read it.
    if (hasRows != m_displayContent) {
        m_displayContent = hasRows;
        updateSelectionActionTitle();
        updateContentPane();
    }
    // Runs for an empty result too, so the pane lets go of the former group's files and summary
    // even while it is not on show.
    m_filesListWithPreview->setFiles(std::move(structure), std::move(summary), m_element);
}

void GroupListWithFileListPresenterImpl::requestSelectionInfo(std::function<void()> completion)
{
    auto model = m_model.lock();
    // The completion runs on this path as well, because showGroups() relies on it to answer the
    // caller of configure().
    if (!m_element || !model) {
        completion();
        return;
    }
    model->getSelectionBag(
        *m_element,
        {weak_from_this(), [this, completion = std::move(completion)](std::shared_ptr<model::SelectionBagInfo> info) {
             setSelectionState(info);
             // The current figures are applied at once instead of waiting for the summary's next
             // notice. With no summary the buttons keep their last state.
             if (info)
                 selectionBagInfoChanged(*info);
             // The page hands itself over as the generator of the remove list, which leads back to
             // generateRemoveList() and updateRemoveList().
             m_selectionStatePresenter->setSelectionState(
                 info, std::static_pointer_cast<RemoveListGenerator>(shared_from_this()));
             // Last, so that whoever waits finds the summary, the buttons and the selection state
             // already set.
             completion();
         }});
}

void GroupListWithFileListPresenterImpl::listStructureChanged(ListStructureDisplayItem& structure)
{
    assertMainThread("GroupListWithFileListPresenterImpl::listStructureChanged");
    // A change in the groups can call for another summary, so it is fetched again. Nobody waits
    // for this one, hence the empty completion.
    if (&structure == m_groupsStructure.get())
        requestSelectionInfo([] {});
}

void GroupListWithFileListPresenterImpl::selectionBagInfoChanged(model::SelectionBagInfo& info)
{
    assertMainThread("GroupListWithFileListPresenterImpl::selectionBagInfoChanged");
    m_searchBarPresenter->setCanPerformDeselectAllAction(!info.isNothingVisibleSelected());
    // Stored before the title is updated, because canSelectAll() reads it. The figures used are
    // those of the visible rows, so what is visible decides what the buttons allow.
    m_isAllSelected = info.isAllVisibleSelected();
    updateSelectionActionTitle();
}

// True just when a chosen group's files are on show and not all visible rows are ticked. With
// files shown and everything ticked it is false, and with no files shown it is false whatever the
// ticks.
bool GroupListWithFileListPresenterImpl::canSelectAll() const
{
    return m_isAllSelected ? false : m_displayContent;
}

void GroupListWithFileListPresenterImpl::updateSelectionActionTitle()
{
    if (!m_element)
        return;
    // Auto Select depends on there being files on show and not on m_isAllSelected, so it stays
    // enabled when everything visible is ticked.
    if (isDuplicatesPage())
        m_searchBarPresenter->setSelectionAction(QStringLiteral("Auto Select"), m_displayContent);
    else
        m_searchBarPresenter->setSelectionAction(QStringLiteral("Select All"), canSelectAll());
}

void GroupListWithFileListPresenterImpl::searchTextDidChange(const std::string& text)
{
    // Text and option arrive through separate notices, but the empty notice needs both. Each is
    // remembered so that the other's handler can pass the pair, and this happens even without a
    // model.
    m_searchString = text;
    m_emptyPresenter->configureSearch(text, m_selectionOption);
    auto model = m_model.lock();
    if (model && m_element)
        model->search(text, *m_element);
}

void GroupListWithFileListPresenterImpl::searchActionDidHappen(SearchAction)
{
    m_groupListPresenter->takeFocus();
}

void GroupListWithFileListPresenterImpl::selectionOptionDidChange(SortOptionPresenter&,
                                                                  model::SelectionFilterOption option)
{
    m_selectionOption = option;
    m_emptyPresenter->configureSearch(m_searchString, option);
}

void GroupListWithFileListPresenterImpl::selectionActionPressed(SearchBarWithSelectionActionsPresenter&)
{
    if (!m_element)
        return;
    // The same choice is made for the autoselect menu item in performMenuAction(); the two have to
    // agree, or button and menu would do different things.
    if (isDuplicatesPage())
        autoSelect();
    else
        selectAll();
}

void GroupListWithFileListPresenterImpl::selectAll()
{
    // Never on the duplicates page: its button and menu item auto-select, so
    // that every group keeps a copy.
    if (isDuplicatesPage())
        return;
    m_factory->selectAll(m_model.lock(), m_element, windowHolding(view()));
}

void GroupListWithFileListPresenterImpl::autoSelect()
{
    auto model = m_model.lock();
    // Checked before the progress is started, since with no request sent nothing would stop it
    // again.
    if (!model || !m_element)
        return;
    // The bar shows the request running until the model (and, when nothing
    // new was ticked, the notice) has answered.
    m_searchBarPresenter->startSelectionActionProgress();
    m_factory->autoSelect(model, *m_element, view(),
                          {weak_from_this(), [this] { m_searchBarPresenter->stopSelectionActionProgress(); }});
}

void GroupListWithFileListPresenterImpl::deselectAll()
{
    // The menu's route, which also requires the view to be inside a window; the button's route is
    // deselectAllPressed().
    if (!m_element || !windowHolding(view()))
        return;
    if (auto model = m_model.lock())
        model->deselectAll(*m_element, [] {});
}

void GroupListWithFileListPresenterImpl::deselectAllPressed(SearchBarWithSelectionActionsPresenter&)
{
    auto model = m_model.lock();
    if (!model || !m_element)
        return;
    // Turns the button off at once, which keeps a second press from sending the request again. The
    // next summary notice turns it back on if something visible is still ticked.
    m_searchBarPresenter->disableDeselectAll();
    model->deselectAll(*m_element, [] {});
}

namespace {

using ChosenGroup = GroupListWithFileListPresenterImpl::ChosenGroup;

// The chosen row as a group row; none for a row of another kind.
std::optional<ChosenGroup> chosenGroupOf(const std::shared_ptr<displaylists::BaseListDisplayItem>& row)
{
    // The flag in the middle records which kind of row matched, so that selectAllInGroup() can
    // pick its alert without casting again. A null row matches neither cast.
    if (const auto* group = dynamic_cast<const GroupDisplayItem*>(row.get()))
        return ChosenGroup{group->tracker(), false, group->theMostRelevantItemUrl()};
    if (const auto* group = dynamic_cast<const SameNamesGroupDisplayItem*>(row.get()))
        return ChosenGroup{group->tracker(), true, group->theMostRelevantItemUrl()};
    return std::nullopt;
}

}  // namespace

// Callers return as soon as this yields nothing and leave the completion alone: with no row chosen
// it has already run here, and a second call would answer the same request twice.
std::optional<ChosenGroup> GroupListWithFileListPresenterImpl::chosenGroupOrFinish(
    const std::function<void()>& completion) const
{
    const auto row = m_groupListPresenter->selectedGroup();
    if (!row) {
        completion();
        return std::nullopt;
    }
    // A chosen row of another kind gets no answer at all.
    return chosenGroupOf(row);
}

void GroupListWithFileListPresenterImpl::deselectAllInGroup(std::function<void()> completion)
{
    const auto group = chosenGroupOrFinish(completion);
    if (!group)
        return;
    // Either the model takes over the completion or it is run here, so the panel's button gets its
    // answer when the model has gone too.
    if (auto model = m_model.lock())
        model->setGroupFilesSelected(group->tracker, false, std::move(completion));
    else
        completion();
}

void GroupListWithFileListPresenterImpl::autoSelectInGroup(std::function<void()> completion)
{
    const auto group = chosenGroupOrFinish(completion);
    if (!group)
        return;
    auto model = m_model.lock();
    if (!model || !m_element) {
        completion();
        return;
    }
    // Goes through the factory with the page's view, as autoSelect() does, but limited to the one
    // group by its tracker.
    m_factory->autoSelectInGroup(model, *m_element, group->tracker, view(),
                                 {weak_from_this(), [completion = std::move(completion)] { completion(); }});
}

void GroupListWithFileListPresenterImpl::selectAllInGroup(std::function<void()> completion)
{
    const auto group = chosenGroupOrFinish(completion);
    if (!group)
        return;
    auto* alerts = m_factory->alertPresenter();
    // The duplicates page auto-selects instead: ticking every copy of a group
    // would leave none.
    if (!m_element || isDuplicatesPage() || !alerts) {
        // Refusing still counts as an answer: the completion runs and nothing is ticked.
        completion();
        return;
    }
    // The answer may come long after the question, so it keeps a copy of the tracker and a weak
    // pointer to the page; another row may be chosen by then. It is mutable so that the completion
    // can be moved out.
    auto answer = [weak = weak_from_this(), tracker = group->tracker,
                   completion = std::move(completion)](bool confirmed) mutable {
        auto self = weak.lock();
        // If the page has gone the model counts as gone too, and even a confirmed answer ends in
        // just the completion.
        auto model = self ? self->m_model.lock() : nullptr;
        if (confirmed && model)
            model->setGroupFilesSelected(tracker, true, std::move(completion));
        else
            completion();
    };
    const auto window = windowRefOf(windowHolding(view()));
    // Same-name groups are asked about by file name and photo sessions with their own alert. Any
    // other category gets no question and is answered as declined, so nothing is ticked.
    if (group->isSameNames)
        SelectAllAwarenessAlertManager::showForSameNameGroup(
            *alerts, window, FileRowCellDrawing::fileNameWithoutLineBreaks(group->theMostRelevantItemUrl).toStdString(),
            std::move(answer));
    else if (m_element == DisplayElement::photosessions)
        SelectAllAwarenessAlertManager::showForPhotoSession(*alerts, window, std::move(answer));
    else
        answer(false);
}

void GroupListWithFileListPresenterImpl::fileCheckBoxClicked(const displaylists::BaseListDisplayItem& row, bool select)
{
    // The provider is made in configure(), so a click before that has no effect.
    if (m_actionProvider)
        m_actionProvider->fileCheckBoxClicked(row, select);
}

void GroupListWithFileListPresenterImpl::sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell,
                                                                model::SelectionState state,
                                                                const std::shared_ptr<GroupListDisplayItem>& item)
{
    if (m_actionProvider)
        m_actionProvider->sectionCheckBoxClicked(cell, state, item);
}

void GroupListWithFileListPresenterImpl::generateRemoveList(Completion completion)
{
    // The page adds its own model and category, so the selection state presenter can ask for a
    // list without knowing either.
    CategoryRemoveList::generate(m_model, m_element, *m_mainQueue, std::move(completion));
}

void GroupListWithFileListPresenterImpl::updateRemoveList(removal::RemoveListView viewMode, Completion completion)
{
    CategoryRemoveList::update(m_model, m_element, viewMode, *m_mainQueue, std::move(completion));
}

void GroupListWithFileListPresenterImpl::didNavigate()
{
    m_filesListWithPreview->didNavigate();
}

void GroupListWithFileListPresenterImpl::moveFocus(ResponderAction action)
{
    // Entering the page lands on the groups. Moving to the previous presenter has no target here,
    // since leaving the page is handled in moveResponder().
    switch (action) {
    case ResponderAction::moveToNextPresenter: m_groupListPresenter->takeFocus(); break;
    // Space from the sidebar goes past the groups, straight to the preview.
    case ResponderAction::moveToNextAndShowPreview: m_filesListWithPreview->moveFocus(action); break;
    case ResponderAction::moveToPrevPresenter: break;
    }
}

void GroupListWithFileListPresenterImpl::moveResponder(ResponderAction action, AtomPresenter& from)
{
    // The casts bring both sides to the same base, as an object with several bases has a different
    // address for each. The match relies on the files pane sending itself and not its inner list.
    const bool fromFiles = &from == static_cast<AtomPresenter*>(m_filesListWithPreview.get());
    const bool fromGroups = &from == static_cast<AtomPresenter*>(m_groupListPresenter.get());
    if (fromFiles && action == ResponderAction::moveToPrevPresenter) {
        m_groupListPresenter->takeFocus();
        return;
    }
    // From the groups, both forward moves go on to the files pane, which tells focusing its list
    // from opening the preview. Going back from the groups falls through to the delegate.
    if (fromGroups && action != ResponderAction::moveToPrevPresenter) {
        m_filesListWithPreview->moveFocus(action);
        return;
    }
    // Everything else leaves the page towards the sidebar.
    if (m_delegate)
        m_delegate->moveResponder(ResponderAction::moveToPrevPresenter, *this);
}

void GroupListWithFileListPresenterImpl::performMenuAction(MainMenuActionType action)
{
    switch (action) {
    case MainMenuActionType::search: m_searchBarPresenter->performMenuAction(MainMenuActionType::search); break;
    case MainMenuActionType::deselectAll: deselectAll(); break;
    // The menu has no button waiting for an answer, so the completions of the group items are
    // empty.
    case MainMenuActionType::deselectInGroup: deselectAllInGroup([] {}); break;
    // One menu item covers both page kinds: duplicates are auto-selected, other categories get
    // Select All. The group item below follows the same split.
    case MainMenuActionType::autoselect:
        if (isDuplicatesPage())
            autoSelect();
        else
            selectAll();
        break;
    case MainMenuActionType::autoselectInGroup:
        if (isDuplicatesPage())
            autoSelectInGroup([] {});
        else
            selectAllInGroup([] {});
        break;
    default: break;
    }
}

bool GroupListWithFileListPresenterImpl::canPerformMenuAction(MainMenuActionType action) const
{
    switch (action) {
    case MainMenuActionType::deselectInGroup:
    // Both group items are answered by the files pane, whose panel holds the permissions of the
    // chosen group.
    case MainMenuActionType::autoselectInGroup: return m_filesListWithPreview->canPerformMenuAction(action);
    // Uses the same conditions as updateSelectionActionTitle(), so the menu item and the button
    // are enabled together.
    case MainMenuActionType::autoselect: return isDuplicatesPage() ? m_displayContent : canSelectAll();
    default: return true;
    }
}

}  // namespace tdl::ui
