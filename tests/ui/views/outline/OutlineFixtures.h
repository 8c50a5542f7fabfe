/*
 * Builds display items with fixed contents, structures that list them, and recorders that stand in
 * for the services the lists call. DisplayItemsMaker owns one manual main queue and one change
 * center; the file and group items it makes get their trackers from that center, so content
 * changes travel through it and the queue. TestSection and TestStructure skip that path and call
 * their listeners directly. The recorders append to public vectors in call order, which tests then
 * compare.
 */
#pragma once

// Display items, structures and fakes for the outline list tests: real
// display items over a real change center whose action performer records
// what the rows asked the model for.

#include "categories/samenames/SameNamesFileItem.h"
#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/items/SelectionContainer.h"
#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/ManualExecutor.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/items/FileItem.h"
#include "platform/api/FileManagerService.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/lists/PreviewWindowAccess.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tdl::uitest {

// Records the check-box requests the file rows send through their page.
class RecordingRowRequests final : public ui::GroupListDisplayItemCellPainterActionProvider {
public:
    struct Selection {
        std::int64_t id;
        bool selected;
    };
    // Clicks on section check boxes are accepted and dropped; this recorder keeps file rows only.
    void sectionCheckBoxClicked(ui::GroupListDisplayItemCellPainter&, model::SelectionState,
                                const std::shared_ptr<ui::GroupListDisplayItem>&) override
    {}
    void fileCheckBoxClicked(const displaylists::BaseListDisplayItem& row, bool select) override
    {
        // A row without an id is recorded under the value of a default Id, so the request still
        // shows up in the list.
        selections.push_back({row.rowId().value_or(displaylists::Id{}).value, select});
    }
    std::vector<Selection> selections;
};

struct DisplayItemsMaker {
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    // Built from mainQueue, which therefore has to be declared before it: members are initialized
    // in the order of declaration.
    std::shared_ptr<model::AppContentModelChangeCenter> center =
        std::make_shared<model::AppContentModelChangeCenter>(mainQueue);

    // The model's side of a file row: the content the change center reads.
    struct FileContentProvider final : model::DisplayContentProvider {
        model::FileItemDisplayContent content;
        // The std::any holds a copy, so a reader cannot change the provider's content through it.
        std::any currentContent() override { return content; }
    };
    // Shares ownership of the providers, so they live at least as long as the maker.
    std::vector<std::shared_ptr<FileContentProvider>> providers;

    // Ticks or unticks `rows` as the model does: one flush, one block on the main queue.
    void deliverTicks(const std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>>& rows, bool selected)
    {
        // Each row keeps its present content except for the selected flag. The provider has to be
        // registered before contentChanged(), so that the new content can be read once the change
        // is handled.
        for (const auto& row : rows) {
            auto provider = std::make_shared<FileContentProvider>();
            provider->content = row->content();
            provider->content.selected = selected;
            row->displayTracker().registerContentProvider(provider);
            providers.push_back(provider);
            row->displayTracker().contentChanged();
        }
        // Flushing after the loop gathers the changes of the whole batch; a flush inside it would
        // deliver them row by row.
        center->flushChangedContent();
        // The queue runs only when told to. Draining it here means the rows have been updated by
        // the time this returns.
        mainQueue->runUntilIdle();
    }

    // std::tm counts years from 1900 and months from 0, so date(2024, 3, 5, 15) stores 124 and 2.
    // timegm() reads the fields as UTC, which keeps the time point the same in any time zone of
    // the machine.
    static std::chrono::system_clock::time_point date(int year, int month, int day, int hour = 12)
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        return std::chrono::system_clock::from_time_t(::timegm(&tm));
    }

    // Both dates are fixed, so two files made here differ just in what the caller passes. The
    // tracker comes from the shared center, which lets deliverTicks() reach the row later.
    std::shared_ptr<displaylists::FileItemDisplayImpl> file(const std::string& path, std::int64_t size = 1000,
                                                            bool selected = false, bool lastSelected = false)
    {
        model::FileItemDisplayContent content;
        content.url = path;
        content.size = size;
        content.selected = selected;
        content.lastSelected = lastSelected;
        content.contentModificationDate = date(2024, 3, 5, 15);
        content.contentCreationDate = date(2023, 1, 2);
        return displaylists::FileItemDisplayImpl::create(center->makeTracker(), content);
    }
    // Sets a modification date but, unlike file(), no creation date.
    std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> sameNamesFile(const std::string& path,
                                                                              std::int64_t size = 1000,
                                                                              bool selected = false,
                                                                              bool lastSelected = false)
    {
        categories::SameNamesFileItemDisplayContent content;
        content.url = path;
        content.size = size;
        content.selected = selected;
        content.lastSelected = lastSelected;
        content.contentModificationDate = date(2024, 6, 1, 9);
        return displaylists::SameNamesFileItemDisplayImpl::create(center->makeTracker(), content);
    }
    // The counts are copied as given, with no check that selected stays within total or that they
    // match real files. The date is filled in for both name types, so a date-named group has one
    // to show.
    std::shared_ptr<displaylists::GroupDisplayItem> group(
        const std::string& firstPath, std::size_t total, std::size_t selected, std::int64_t totalSize,
        model::GroupNameType nameType = model::GroupNameType::fileName)
    {
        categories::GroupItemDisplayContent content;
        content.theMostRelevantItemUrl = firstPath;
        content.totalDuplicatesCount = total;
        content.selectedDuplicatesCount = selected;
        content.totalSize = totalSize;
        content.nameType = nameType;
        content.date = date(2019, 3, 5, 15);
        return displaylists::GroupDisplayItem::create(center->makeTracker(), content);
    }
    // The counterpart of group() for files with equal names; it sets neither a name type nor a
    // date.
    std::shared_ptr<displaylists::SameNamesGroupDisplayItem> sameNamesGroup(const std::string& firstPath,
                                                                            std::size_t total, std::size_t selected,
                                                                            std::int64_t totalSize)
    {
        categories::SameNamesGroupItemDisplayContent content;
        content.theMostRelevantItemUrl = firstPath;
        content.totalDuplicatesCount = total;
        content.selectedDuplicatesCount = selected;
        content.totalSize = totalSize;
        return displaylists::SameNamesGroupDisplayItem::create(center->makeTracker(), content);
    }
};

// A plain node: a section title or any row without content.
struct NamedNode final : displaylists::BaseListDisplayItem {
    explicit NamedNode(std::string nodeName) : name(std::move(nodeName)) {}
    std::string name;
};

// A section row of a file list with a settable state.
class TestSection final : public ui::GroupListDisplayItem {
public:
    TestSection(std::string name, model::SelectionState state) : m_name(std::move(name)), m_state(state) {}
    const std::string& name() const override { return m_name; }
    model::SelectionState selectionState() const override { return m_state; }
    foundation::WeakObjects<ui::GroupListDisplayItemListener>& listeners() override { return m_listeners; }
    void setState(model::SelectionState state)
    {
        // The state is stored before the listeners are told, so one that calls selectionState()
        // during the notice sees the new value. The notice goes out even if the state is the same
        // as before.
        m_state = state;
        m_listeners.forEach(
            [this](ui::GroupListDisplayItemListener& listener) { listener.groupListDisplayItemChanged(*this); });
    }

private:
    std::string m_name;
    model::SelectionState m_state;
    foundation::WeakObjects<ui::GroupListDisplayItemListener> m_listeners;
};

// A snapshot structure built from (parent, children) lists, which also keeps
// a selection like the lists' root node does.
class TestStructure final : public displaylists::ListStructureDisplayItem, public displaylists::SelectionContainer {
public:
    using Item = std::shared_ptr<displaylists::BaseListDisplayItem>;

    explicit TestStructure(std::vector<Item> roots) : m_roots(std::move(roots)) {}
    // Returns the structure so calls can be chained, one per parent. A second call for the same
    // parent replaces its rows, and no listener is told; call announceChange() once the list is on
    // screen.
    TestStructure& children(const Item& parent, std::vector<Item> items)
    {
        m_children[parent.get()] = std::move(items);
        return *this;
    }

    // A null item stands for the top level and gives the number of roots. An item without recorded
    // children counts as a leaf, with 0.
    std::size_t numberOfChildren(const displaylists::BaseListDisplayItem* item) override
    {
        if (!item)
            return m_roots.size();
        auto found = m_children.find(item);
        return found == m_children.end() ? 0 : found->second.size();
    }
    // Follows the same rule as numberOfChildren(): null looks in the roots, and a parent that has
    // no entry gives null.
    Item child(std::ptrdiff_t index, const displaylists::BaseListDisplayItem* item) override
    {
        if (!item)
            return displaylists::elementAt(m_roots, index);
        auto found = m_children.find(item);
        return found == m_children.end() ? nullptr : displaylists::elementAt(found->second, index);
    }
    bool isListSupportAutoSelectAction() const override { return supportsAutoSelect; }
    // What the list says of its auto-selection (a group's files: true).
    bool supportsAutoSelect = false;
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener>& listeners() override
    {
        return m_listeners;
    }

    // The selection and its neighbour are merely stored. Setting them tells no listener and does
    // not check that the item is part of the structure.
    Item selectedItem() override { return m_selected; }
    void setSelectedItem(Item item) override { m_selected = std::move(item); }
    Item selectedItemNeighbor() override { return m_neighbor; }
    void setSelectedItemNeighbor(Item item) override { m_neighbor = std::move(item); }

    // Replaces the rows (a test's stand-in for a new snapshot) and tells the listeners.
    void replaceRoots(std::vector<Item> roots)
    {
        // The roots are swapped before the notice, so listeners read the new rows. m_children is
        // left alone, so a parent that is also in the new roots keeps its children.
        m_roots = std::move(roots);
        m_listeners.forEach(
            [this](displaylists::ListStructureDisplayItemListener& listener) { listener.listStructureChanged(*this); });
    }
    // Sends the same notice without touching the roots, for changes that tell nobody by
    // themselves, such as children() or supportsAutoSelect.
    void announceChange()
    {
        m_listeners.forEach(
            [this](displaylists::ListStructureDisplayItemListener& listener) { listener.listStructureChanged(*this); });
    }

private:
    std::vector<Item> m_roots;
    // Keyed by address and not owning the parent, so a parent has to be kept alive elsewhere, for
    // example in m_roots. The child rows are owned here.
    std::map<const displaylists::BaseListDisplayItem*, std::vector<Item>> m_children;
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener> m_listeners;
    Item m_selected;
    Item m_neighbor;
};

// Records what the lists hand to the preview window.
class RecordingPreview final : public ui::PreviewWindowAccess {
public:
    void setFileItemByPath(const std::string& path) override { paths.push_back(path); }
    void togglePreviewPanel() override { ++toggles; }
    std::vector<std::string> paths;
    // Counts the requests; whether the panel would be open or closed is not tracked.
    int toggles = 0;
};

// Records what the lists hand to the file manager.
class RecordingFileManager final : public platform::FileManagerService {
public:
    // The two kinds of request go to separate lists, so a test can tell them apart, but not in
    // which order a reveal and an info request came.
    void revealItem(const std::string& path) override { revealed.push_back(path); }
    void showItemProperties(const std::string& path) override { shownInfo.push_back(path); }
    std::vector<std::string> revealed;
    std::vector<std::string> shownInfo;
};

}  // namespace tdl::uitest
