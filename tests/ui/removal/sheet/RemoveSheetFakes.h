/*
 * Records what the remove sheet asks of the model, of the view-mode listener and of the alert
 * presenter, and leaves the answers to the test. FakeRemoveGateway casts the list or row it is
 * handed back to the fake and notes the request there; no request changes a figure by itself. A
 * test sets the public fields of FakeRepresentation and then calls announce(), because the fields
 * have no notification of their own. The tree is separate from the figures: rebuild() makes it
 * from the rows' states, once in the constructor and again when a test asks. SignallingQueue locks
 * its counter for use across threads; the other fakes have no locking.
 */
#pragma once

// A remove list as the sheet sees it, without the model: rows, folders and
// result headers arranged like the three view modes, and a representation
// whose figures the test sets and announces.

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "displaylists/removal/RemoveViewRepresentation.h"
#include "foundation/Executor.h"
#include "platform/api/AlertPresenter.h"
#include "ui/frame/RemovePresenter.h"
#include "ui/removal/RemoveModelGateway.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace tdl::uitest {

using displaylists::BaseListDisplayItem;
using Items = std::vector<std::shared_ptr<BaseListDisplayItem>>;

class FakeRemoveRow final : public displaylists::RemoveItem {
public:
    FakeRemoveRow(std::string path, std::int64_t size) : m_url(std::move(path)), m_size(size) {}

    foundation::WeakObjects<displaylists::RemoveItemListener>& listeners() override { return m_listeners; }
    const removal::RemoveItemState& state() const override { return m_state; }
    bool removeStartedSkippingCurrentItem() const override { return false; }
    const std::string& url() const override { return m_url; }
    bool isDirectory() const override { return false; }
    std::int64_t size() const override { return m_size; }
    std::optional<Date> contentModificationDate() const override { return std::nullopt; }
    bool isSelected() const override { return m_selected; }
    displaylists::RemoveItemIcon icon() const override { return {}; }

    // Stores the value before notifying, so a listener that reads isSelected() inside
    // removeItemChanged gets the new one. Listeners are told even when the value stays the same.
    void publishSelection(bool selected)
    {
        m_selected = selected;
        m_listeners.forEach([this](displaylists::RemoveItemListener& listener) { listener.removeItemChanged(*this); });
    }
    // Silent, unlike publishSelection. A tree that is already built keeps its grouping, so set the
    // states before the representation is made or rebuilt.
    void setState(removal::RemoveItemState state) { m_state = std::move(state); }

    // The ticks asked of the model (through FakeRemoveGateway); like the real
    // row, the value changes when the model answers (`publishSelection`).
    mutable std::vector<bool> requestedSelection;

private:
    foundation::WeakObjects<displaylists::RemoveItemListener> m_listeners;
    std::string m_url;
    std::int64_t m_size;
    // Agrees with the starting values of allSelected and anySelected in FakeRepresentation, which
    // are not computed from the rows.
    bool m_selected = true;
    removal::RemoveItemState m_state;
};

class FakeFolderRow final : public displaylists::FolderDisplayItem {
public:
    explicit FakeFolderRow(std::string path) : m_path(std::move(path)) {}
    const Items& displayItems() const override { return items; }
    const std::string& path() const override { return m_path; }
    // Public so that arrange() can go on adding children after the node has been placed in its
    // parent. displayItems() hands out this same vector, so later additions show at once.
    Items items;

private:
    std::string m_path;
};

// Children come from the folder and result nodes themselves.
class FakeRemoveStructure final : public displaylists::ListStructureDisplayItem {
public:
    explicit FakeRemoveStructure(Items roots) : m_roots(std::move(roots)) {}
    std::size_t numberOfChildren(const BaseListDisplayItem* item) override { return childrenOf(item).size(); }
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override
    {
        return displaylists::elementAt(childrenOf(item), index);
    }
    bool isListSupportAutoSelectAction() const override { return false; }
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener>& listeners() override
    {
        return m_listeners;
    }

private:
    // Returns a reference, so each branch has to give a vector that outlives the call: the roots,
    // the node's own list, or the empty static. A null item means the top of the list; an item
    // that is neither folder nor result group has no children.
    const Items& childrenOf(const BaseListDisplayItem* item) const
    {
        static const Items none;
        if (!item)
            return m_roots;
        if (const auto* folder = dynamic_cast<const displaylists::FolderDisplayItem*>(item))
            return folder->displayItems();
        if (const auto* group = dynamic_cast<const displaylists::RemoveResultGroupItem*>(item))
            return group->displayItems();
        return none;
    }
    Items m_roots;
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener> m_listeners;
};

// No slash, or one at position 0 alone, gives "/", so the result is never empty: "/home/ann" gives
// "/home", and "/home" gives "/". The outline recursion in arrange() relies on reaching "/" in the
// end.
inline std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The rows arranged as the view mode arranges them (without result headers).
inline Items arrange(const std::vector<std::shared_ptr<FakeRemoveRow>>& rows, removal::RemoveListView mode)
{
    using removal::RemoveListView;
    Items roots;
    if (mode == RemoveListView::plane) {
        // Assigned through iterators because a vector of FakeRemoveRow pointers does not convert
        // to Items, while its elements do. The rows themselves are shared, not copied.
        roots.assign(rows.begin(), rows.end());
        return roots;
    }
    if (mode == RemoveListView::folders) {
        // The map just finds folders that exist already. The roots keep the order in which the
        // rows first name each folder, not the map's sorted order.
        std::map<std::string, std::shared_ptr<FakeFolderRow>> folders;
        for (const auto& row : rows) {
            // A missing key inserts a null pointer, which marks the folder as new. The reference
            // is needed so that the node made below lands in the map.
            auto& folder = folders[parentOf(row->url())];
            if (!folder) {
                folder = std::make_shared<FakeFolderRow>(parentOf(row->url()));
                roots.push_back(folder);
            }
            folder->items.push_back(row);
        }
        return roots;
    }
    // Outline: one node per folder below "/".
    std::map<std::string, std::shared_ptr<FakeFolderRow>> nodes;
    // Finds or makes the node of a folder together with its ancestors. For "/home/ann/a/x" it
    // makes x, then a, ann and home, and home becomes a root because its parent is "/". A
    // std::function held by reference lets the lambda call itself.
    std::function<FakeFolderRow*(const std::string&)> nodeOf = [&](const std::string& path) -> FakeFolderRow* {
        // Ends the recursion: "/" gets no node, so whatever lies directly below it goes to the
        // roots.
        if (path.size() <= 1)
            return nullptr;
        // The recursion below inserts the ancestors while this reference is in use. That works
        // because std::map leaves its elements in place on insertion; a container that moves them
        // would break it.
        auto& node = nodes[path];
        if (!node) {
            node = std::make_shared<FakeFolderRow>(path);
            if (FakeFolderRow* parent = nodeOf(parentOf(path)))
                parent->items.push_back(node);
            else
                roots.push_back(node);
        }
        return node.get();
    };
    // Files and subfolders share one child list in the order the rows bring them; nothing sorts
    // folders first.
    for (const auto& row : rows) {
        if (FakeFolderRow* node = nodeOf(parentOf(row->url())))
            node->items.push_back(row);
        else
            roots.push_back(row);
    }
    return roots;
}

// The rows after a run: failed ones under "Not Removed", removed ones under "Removed".
inline Items arrangeResults(const std::vector<std::shared_ptr<FakeRemoveRow>>& rows, removal::RemoveListView mode)
{
    std::vector<std::shared_ptr<FakeRemoveRow>> failed;
    std::vector<std::shared_ptr<FakeRemoveRow>> removed;
    for (const auto& row : rows) {
        // A row that is neither failed nor removed joins neither group, so it is absent from the
        // tree when both headers are shown.
        if (row->state().isFailed())
            failed.push_back(row);
        else if (row->state().isRemoved())
            removed.push_back(row);
    }
    // Headers appear just when the run had both outcomes. Five removed rows, or rows before any
    // run, give the plain arrangement; four removed and one failed give two groups.
    if (failed.empty() || removed.empty())
        return arrange(rows, mode);
    // The flag is false for the failed group and true for the removed one. Each group is arranged
    // by itself, so a folder holding a failed and a removed file has a node under both headers.
    return {std::make_shared<displaylists::RemoveResultGroupItem>(false, arrange(failed, mode)),
            std::make_shared<displaylists::RemoveResultGroupItem>(true, arrange(removed, mode))};
}

class FakeRepresentation final : public displaylists::RemoveViewRepresentation {
public:
    struct Start {
        removal::RemoveMode mode;
        removal::PermanentRemovalConsent consent;
    };

    FakeRepresentation(std::vector<std::shared_ptr<FakeRemoveRow>> listed, removal::RemoveListView mode)
        : rows(std::move(listed)), m_viewMode(mode)
    {
        // Runs in the body because rebuild() reads rows and m_viewMode, which must both be
        // initialised by then.
        rebuild();
    }

    foundation::WeakObjects<displaylists::RemoveViewRepresentationListener>& listeners() override
    {
        return m_listeners;
    }
    const model::ContinuousUnfailableActionState& state() const override { return runState; }
    int failedToRemoveItemsCount() const override { return failed; }
    int successfullyRemovedItemsCount() const override { return removed; }
    // What the sheet's gateway (FakeRemoveGateway) was asked about this list.
    // The Trash question is answered with `withoutTrash` on `modelQueue` when
    // there is one, else at once.
    void getPathsWithoutTrash(removal::RemoveMode mode, ui::Answer<std::vector<std::string>> answer)
    {
        // Noted before the answer is given, so the question counts even if the answer stays in a
        // queue that is never run.
        trashQuestions.push_back(mode);
        // Copies the paths at the time of the question: set withoutTrash before the click, since a
        // later change does not reach a waiting answer. The task does not refer to this object, so
        // it may outlive the list.
        auto give = [paths = withoutTrash, answer = std::move(answer)] { answer(paths); };
        if (modelQueue)
            modelQueue->async(std::move(give));
        else
            give();
    }
    // Starts nothing and leaves runState alone; the test plays the run by setting the figures and
    // announcing them.
    void startRemove(removal::RemoveMode mode, removal::PermanentRemovalConsent consent)
    {
        starts.push_back({mode, std::move(consent)});
    }
    // The conditional picks one of the two counters and increments it. allSelected and anySelected
    // stay as they are until the test sets the model's answer.
    void setAllSelected(bool selected) { ++(selected ? selectAllCalls : deselectAllCalls); }
    std::shared_ptr<displaylists::ListStructureDisplayItem> removeList() const override { return m_structure; }
    std::int64_t totalSize() const override { return size; }
    int totalCount() const override { return count; }
    removal::RemoveListView viewMode() const override { return m_viewMode; }
    // The tree keeps its old arrangement until rebuild() is called.
    void setViewMode(removal::RemoveListView mode) override { m_viewMode = mode; }
    bool isAllItemsSelected() const override { return allSelected; }
    bool hasSelectedItem() const override { return anySelected; }

    // Rebuilds the structure from the rows' current states.
    void rebuild() { m_structure = std::make_shared<FakeRemoveStructure>(arrangeResults(rows, m_viewMode)); }
    // Set every field that belongs to one change first, then call this once, so that listeners do
    // not read a half-made state. The tree is not rebuilt here.
    void announce()
    {
        m_listeners.forEach(
            [](displaylists::RemoveViewRepresentationListener& listener) { listener.representationDidChange(); });
    }

    std::vector<std::shared_ptr<FakeRemoveRow>> rows;
    model::ContinuousUnfailableActionState runState = model::ContinuousUnfailableActionState::base();
    int failed = 0;
    // Starts at -1, as report() in the harness does by default, which differs from a finished run
    // that removed nothing and reports 0.
    int removed = -1;
    std::int64_t size = 0;
    int count = 0;
    bool allSelected = true;
    bool anySelected = true;
    std::vector<removal::RemoveMode> trashQuestions;
    std::vector<std::string> withoutTrash;
    // Null means that the Trash question is answered inside the call itself.
    std::shared_ptr<foundation::Executor> modelQueue;
    std::vector<Start> starts;
    int selectAllCalls = 0;
    int deselectAllCalls = 0;

private:
    foundation::WeakObjects<displaylists::RemoveViewRepresentationListener> m_listeners;
    std::shared_ptr<displaylists::ListStructureDisplayItem> m_structure;
    removal::RemoveListView m_viewMode;
};

// The sheet's gateway over the fakes: every request lands on the fake list or
// row it is about.
class FakeRemoveGateway final : public ui::RemoveModelGateway {
public:
    void getPathsWithoutTrash(const displaylists::RemoveViewRepresentation& list, removal::RemoveMode mode,
                              ui::Answer<std::vector<std::string>> answer) override
    {
        // For a list that is not a FakeRepresentation the request is dropped and the answer is
        // never called.
        if (auto* fake = fakeOf(list))
            fake->getPathsWithoutTrash(mode, std::move(answer));
    }
    void startRemove(const displaylists::RemoveViewRepresentation& list, removal::RemoveMode mode,
                     removal::PermanentRemovalConsent consent) override
    {
        if (auto* fake = fakeOf(list))
            fake->startRemove(mode, std::move(consent));
    }
    void setAllSelected(const displaylists::RemoveViewRepresentation& list, bool selected) override
    {
        if (auto* fake = fakeOf(list))
            fake->setAllSelected(selected);
    }
    void setRowSelected(const displaylists::RemoveItem& row, bool selected) override
    {
        // The row arrives as const, which is why requestedSelection is mutable. A row of another
        // type is ignored.
        if (const auto* fake = dynamic_cast<const FakeRemoveRow*>(&row))
            fake->requestedSelection.push_back(selected);
    }

private:
    // The fakes are the test's own objects; the gateway records on them.
    static FakeRepresentation* fakeOf(const displaylists::RemoveViewRepresentation& list)
    {
        // The gateway's interface passes lists as const, yet the fake has to record on them.
        // Casting const away is defined as long as the list was created non-const, as makeList in
        // the harness does.
        return const_cast<FakeRepresentation*>(dynamic_cast<const FakeRepresentation*>(&list));
    }
};

// The selection-state bar's part: answers a change of view mode with the
// answer the test gives (or keeps the completion for later).
class FakeRemovePresenterListener final : public ui::RemovePresenterListener {
public:
    void removeListViewModeChanged(
        removal::RemoveListView viewMode,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) override
    {
        // The two vectors grow together, so completions[i] answers asked[i].
        asked.push_back(viewMode);
        completions.push_back(std::move(completion));
    }
    std::vector<removal::RemoveListView> asked;
    std::vector<std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)>> completions;
};

class RecordingAlertPresenter final : public platform::AlertPresenter {
public:
    struct Shown {
        platform::WindowRef window;
        platform::AlertContent alert;
        std::function<void(int)> completion;
    };
    // Returns at once with the question still open. The test answers by calling the stored
    // completion with the index of a button.
    void beginSheet(platform::WindowRef window, platform::AlertContent alert,
                    std::function<void(int)> completion) override
    {
        shown.push_back({window, std::move(alert), std::move(completion)});
    }
    // A further alert may move the elements, so a reference into this vector holds only until the
    // next beginSheet.
    std::vector<Shown> shown;
};

// A main queue that tells a waiting test thread when another thread posted to it.
class SignallingQueue final : public foundation::SerialExecutor {
public:
    explicit SignallingQueue(std::shared_ptr<foundation::SerialExecutor> inner) : m_inner(std::move(inner)) {}
    void async(foundation::Task task) override
    {
        // Posted before it is counted, so a thread woken by the count finds the task already in
        // the queue.
        m_inner->async(std::move(task));
        {
            // The inner scope ends the lock before the notification, so a woken thread need not
            // wait for the mutex again.
            std::lock_guard lock(m_mutex);
            ++m_posted;
        }
        m_changed.notify_all();
    }
    void asyncAfter(foundation::Duration delay, foundation::Task task) override
    {
        // Delayed tasks are not counted, and neither are those given to sync(); waitForPosts()
        // does not wake for them.
        m_inner->asyncAfter(delay, std::move(task));
    }
    void sync(foundation::Task task) override { m_inner->sync(std::move(task)); }
    bool isCurrent() const override { return m_inner->isCurrent(); }
    // Blocks until `count` tasks were posted in all.
    void waitForPosts(int count)
    {
        // The count runs from construction, and the condition is tested before the first sleep, so
        // earlier posts are not missed. To wait for one more post, ask for posted() + 1.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_posted >= count; });
    }
    int posted() const
    {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }

private:
    std::shared_ptr<foundation::SerialExecutor> m_inner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_posted = 0;
};

}  // namespace tdl::uitest
