/*
 * Builds small in-memory groups that selection code can run over. Fixture::add sends a path
 * through Tree, which makes the file node and its chain of folders, then wraps the node in a
 * FakeItem and links item and group both ways. Code under test reads and changes the items through
 * the interfaces, while a test looks at the public fields and call counters directly. Paths below
 * kHome matter because makeManager builds its manager over that folder.
 */
#pragma once

// Files and groups for the auto-selection tests: tree nodes made from
// absolute paths under one root, fake items whose selection, group and date
// the test controls, and a manager over a fixed home folder.

#include "autoselection/engine/AutoSelectManager.h"
#include "autoselection/interfaces/AutoselectableItem.h"
#include "autoselection/interfaces/AutoselectionGroup.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/PathText.h"
#include "platform/api/PathsGenerator.h"
#include "support/FixedUserFolders.h"
#include "support/SimpleTextService.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::autoselection::testing {

inline constexpr const char* kHome = "/home/ann";

inline std::shared_ptr<AutoSelectManager> makeManager(
    std::shared_ptr<const platform::TextService> text = std::make_shared<testsupport::SimpleTextService>())
{
    return std::make_shared<AutoSelectManager>(
        std::make_shared<platform::PathsGenerator>(testsupport::FixedUserFolders(kHome)), std::move(text));
}

// Nodes by absolute path under the root "/": folders are made on demand.
class Tree {
public:
    // The last component becomes the file and the ones before it its folders, so "/home/ann/a.txt"
    // puts a.txt under home and ann. At least one component is needed, since the folder count is
    // the size minus one.
    filetree::FileSystemItemPtr file(const std::string& path)
    {
        const auto components = foundation::pathComponents(path);
        filetree::FolderSystemItem* parent = folderFor(components, components.size() - 1);
        auto node = filetree::FileSystemItem::create(components.back(), parent, true, 10, 1, false, 10);
        return node;
    }

private:
    // Walks down from the root, growing the path by one component at a time and using it as the
    // map key: "/home", then "/home/ann". Files with a common folder thus get the same folder
    // node. A count of 0 returns the root.
    filetree::FolderSystemItem* folderFor(const std::vector<std::string_view>& components, std::size_t count)
    {
        filetree::FolderSystemItem* folder = m_root.get();
        std::string path;
        for (std::size_t i = 0; i < count; ++i) {
            path += "/";
            path += components[i];
            auto& made = m_folders[path];
            if (!made)
                made = filetree::FolderSystemItem::create(components[i], folder, true, 0, false, 1, false, 0);
            folder = made.get();
        }
        return folder;
    }

    filetree::FolderSystemItemPtr m_root =
        filetree::FolderSystemItem::create("/", nullptr, false, 0, false, 1, false, 0);
    std::map<std::string, filetree::FolderSystemItemPtr> m_folders;
};

class FakeGroup;

class FakeItem final : public AutoselectableItem {
public:
    using Date = AutoselectableItem::Date;

    // The path is read from the member m_node, as the parameter has been moved from by then;
    // m_node must therefore stay declared before m_path.
    FakeItem(filetree::FileSystemItemPtr node, std::optional<Date> date)
        : m_node(std::move(node)), m_path(m_node->path()), m_date(date)
    {}

    bool selected = false;
    int selectCalls = 0;
    int deselectCalls = 0;
    // Weak because the group owns its items and a strong pointer back would form a cycle. Once
    // reset, getGroup() answers null.
    std::weak_ptr<AutoselectionGroup> group;

    const std::string& getFileItemPath() const override { return m_path; }
    bool isSelected() const override { return selected; }
    std::optional<Date> getLastModificationDate() const override { return m_date; }
    std::string getName() const override { return std::string(m_node->name()); }
    std::int64_t getLevel() const override { return m_node->getLevel(); }
    std::shared_ptr<AutoselectableItem> getAssociatedDuplicateFolder() const override { return nullptr; }
    // Counts a call even when the item is already selected. Tests set the starting state through
    // the field instead, which leaves the counters at 0.
    void selectItemForced(bool) override
    {
        selected = true;
        ++selectCalls;
    }
    std::optional<std::string> getParentFolderItemPath() const override
    {
        if (!m_node->parent())
            return std::nullopt;
        return m_node->parent()->path();
    }
    std::shared_ptr<AutoselectionGroup> getGroup() const override { return group.lock(); }
    void deselectItem() override
    {
        selected = false;
        ++deselectCalls;
    }
    const filetree::FileSystemItemPtr& getFileSystemItem() const override { return m_node; }

private:
    filetree::FileSystemItemPtr m_node;
    std::string m_path;
    std::optional<Date> m_date;
};

class FakeGroup final : public AutoselectionGroup {
public:
    std::vector<std::shared_ptr<FakeItem>> items;
    std::int64_t id = 0;

    AutoselectableItems getItems() const override { return {items.begin(), items.end()}; }
    std::int64_t getGroupID() const override { return id; }
    std::int64_t getTotalCount() const override { return static_cast<std::int64_t>(items.size()); }
    // Counted afresh at each call, a selected item adding 1, so it follows changes made during a
    // run.
    std::int64_t getSelectedCountWithDuplicatesFolderContent() const override
    {
        std::int64_t count = 0;
        for (const auto& item : items)
            count += item->selected;
        return count;
    }
};

// Midnight UTC of a day in March 2024 plus the extra seconds: day(2, 0.5) is half a second into 2
// March. The cast is needed because a duration of double does not convert implicitly to the
// clock's own.
inline AutoselectableItem::Date day(int dayOfMarch, double extraSeconds = 0)
{
    using namespace std::chrono;
    const auto base = sys_days{year{2024} / March / dayOfMarch};
    return time_point_cast<system_clock::duration>(base + duration<double>(extraSeconds));
}

// A group of fake items at the given paths, each with its date (none when absent).
struct Fixture {
    Tree tree;
    std::shared_ptr<FakeGroup> group = std::make_shared<FakeGroup>();

    // Leaving the date out gives 1 March, while passing nullopt gives an item without a date.
    std::shared_ptr<FakeItem> add(const std::string& path, std::optional<AutoselectableItem::Date> date = day(1))
    {
        auto item = std::make_shared<FakeItem>(tree.file(path), date);
        item->group = group;
        group->items.push_back(item);
        return item;
    }
    AutoselectableItems items() const { return group->getItems(); }
    // The paths of the selected items, in group order.
    std::vector<std::string> selectedPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& item : group->items)
            if (item->selected)
                paths.push_back(item->getFileItemPath());
        return paths;
    }
};

}  // namespace tdl::autoselection::testing
