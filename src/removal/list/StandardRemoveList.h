#pragma once
// The remove list of one category: the files selected when the remove sheet
// asked for it, each a row the user may still uncheck; the view mode; and,
// once a run started, the run's state, counts and removed size. Starts the
// remove run for the checked rows after preparing their Trashes.
//
// Runs: one at a time. A start while a run is under way is refused. A later
// start (a retry) takes only the checked rows not yet removed. Items whose
// Trash cannot be used are asked about, and only those are deleted for good
// when the user agrees; the rest go to the Trash.
//
// Threads: the model queue only; the run's notification queue is that queue.
#include "model/items/StandardRemoveListInterface.h"
#include "model/selection/SelectionBag.h"
#include "model/selection/SelectionBagListener.h"
#include "removal/list/RemoveListView.h"
#include "removal/list/SimpleRemoveItem.h"
#include "removal/list/StandardRemoveListData.h"
#include "removal/list/StandardRemoveListSnapshot.h"
#include "removal/list/UnableToMoveToTrashResponse.h"
#include "removal/pipeline/RemoveListModelImpl.h"

namespace tdl::removal {

struct StandardRemoveListEnvironment {
    // What every run of the list is given.
    RemoveListModelEnvironment run;
    // Removed files leave the scanned tree through it.
    std::shared_ptr<model::FileTreeChangeCenter> treeChangeCenter;
    // Where "viewMode" is kept.
    std::shared_ptr<foundation::SettingsStore> defaults;
};

class StandardRemoveList final : public model::StandardRemoveListInterface,
                                 public model::SelectionBagListener,
                                 public RemoveListModelListener,
                                 public model::DisplayContentProvider,
                                 public std::enable_shared_from_this<StandardRemoveList> {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;
    // Each item becomes a row with a tracker of the list's change center, the
    // rows in path order. The
    // list listens to `bag` and registers as the provider of its tracker's id.
    static std::shared_ptr<StandardRemoveList> create(
        Tracker tracker, const std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>>& items,
        std::shared_ptr<model::SelectionBag> bag, StandardRemoveListEnvironment environment);
    ~StandardRemoveList() override;

    const Tracker& tracker() const { return m_tracker; }
    const std::vector<std::shared_ptr<SimpleRemoveItem>>& kernelItems() const { return m_kernelItems; }

    // Kept under "viewMode". Every write (the same value too) drops the
    // cached rows, so the next display item shows the rows' states anew.
    RemoveListView removeListView() const;
    void setRemoveListView(RemoveListView view);
    // StandardRemoveListInterface (raw values of RemoveListView; any other
    // value is the plain list)
    void setViewMode(int viewMode) override;
    int viewMode() const override { return static_cast<int>(removeListView()); }

    // The rows for the current view mode as they stood when first asked for
    // since the last view-mode write; the display lists arrange them.
    std::shared_ptr<const RemoveListRowsSnapshot> itemsCachedStructureList();
    // What a display item of the list is made from: its figures now and the
    // cached rows.
    StandardRemoveListSnapshot displaySnapshot();

    std::int64_t totalSize() const;
    int totalCount() const;
    bool isAllItemsSelected() const;
    bool hasSelectedItem() const;
    bool isRunning() const { return m_runActive; }
    StandardRemoveListData data() const;

    void selectAll() { setAllSelected(true); }
    void deselectAll() { setAllSelected(false); }

    // The paths a run in `mode` started now would hand over that have no
    // usable Trash (none unless the mode is the Trash), for the question the
    // sheet asks before it starts the run.
    std::vector<std::string> pathsWithoutTrash(RemoveMode mode);
    // False, with nothing done, while a run of this list is under way. Items
    // without a usable Trash that `consent` does not name stay in the Trash
    // run and fail with the reason.
    bool startRemove(RemoveMode mode, const PermanentRemovalConsent& consent);

    // DisplayContentProvider: the StandardRemoveListData.
    std::any currentContent() override { return data(); }
    // SelectionBagListener
    void selectionChanged(model::SelectionBag&) override { m_tracker.contentChanged(); }
    void lastNotSelectedItemChanged(model::SelectionBag&) override {}
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}
    // RemoveListModelListener
    void statisticsDidChange(RemoveListModel& model, const RemoveStateStatistics& statistics) override;

private:
    StandardRemoveList(Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
                       StandardRemoveListEnvironment environment);
    void setAllSelected(bool selected);

    Tracker m_tracker;
    model::ContinuousUnfailableActionState m_state = model::ContinuousUnfailableActionState::base();
    int m_failedToRemoveItemsCount = 0;
    int m_successfullyRemovedItemsCount = -1;  // -1: no run yet
    std::int64_t m_removedSize = -1;           // bytes; -1: no run yet
    std::vector<std::shared_ptr<SimpleRemoveItem>> m_kernelItems;
    const std::shared_ptr<model::SelectionBag> m_selectionBag;
    const StandardRemoveListEnvironment m_environment;
    // Used when the environment gives no settings.
    RemoveListView m_viewModeWithoutDefaults = RemoveListView::outline;
    std::shared_ptr<const RemoveListRowsSnapshot> m_itemsCachedStructureList;
    std::shared_ptr<RemoveListModelImpl> m_removerModel;
    bool m_runActive = false;
    // Rows removed by the earlier runs, added to the current run's figures.
    int m_removedBeforeCount = 0;
    std::int64_t m_removedBeforeSize = 0;  // bytes
};

}  // namespace tdl::removal
