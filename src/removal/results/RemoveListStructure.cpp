/*
 * Turns the flat rows of a remove list into display nodes. The rows are first split by their
 * state, and each resulting group is then laid out on its own by the chosen view, so a folder can
 * appear under both headers. Nodes are built anew on every call and wrap the rows they are given.
 */
#include "removal/results/RemoveListStructure.h"

#include "removal/results/FolderItem.h"
#include "removal/results/OutlineItem.h"
#include "removal/results/RemoveResultGroupItem.h"
#include "removal/results/RemoveRowNode.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace tdl::removal {

namespace {

// The text before the last slash: "/a/b.txt" gives "/a", while "/b.txt" and a name without a slash
// both give an empty string.
std::string parentPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash);
}

}  // namespace

RemoveListNodes RemoveListStructure::arrange(const std::vector<std::shared_ptr<SimpleRemoveItem>>& rows,
                                             RemoveListView view)
{
    std::vector<std::shared_ptr<SimpleRemoveItem>> removed;
    std::vector<std::shared_ptr<SimpleRemoveItem>> failed;
    for (const auto& row : rows) {
        if (row->state().isRemoved())
            removed.push_back(row);
        else if (row->state().isFailed())
            failed.push_back(row);
    }
    // With only one kind of result there are no headers, and untouched rows stay in the list.
    if (removed.empty() || failed.empty())
        return arrangeRows(rows, view);
    return {std::make_shared<RemoveResultGroupItem>(false, arrangeRows(failed, view)),
            std::make_shared<RemoveResultGroupItem>(true, arrangeRows(removed, view))};
}

RemoveListNodes RemoveListStructure::arrangeRows(const std::vector<std::shared_ptr<SimpleRemoveItem>>& rows,
                                                 RemoveListView view)
{
    RemoveListNodes arranged;
    switch (view) {
    case RemoveListView::plane:
        for (const auto& row : rows)
            arranged.push_back(std::make_shared<RemoveRowNode>(row));
        break;
    case RemoveListView::folders: {
        // The map is ordered by key, so folders come out sorted by path, while rows keep their
        // given order within each.
        std::map<std::string, std::shared_ptr<FolderItem>> folders;
        for (const auto& row : rows) {
            auto& folder = folders[parentPath(row->url())];
            if (!folder)
                folder = std::make_shared<FolderItem>(parentPath(row->url()));
            folder->displayItems().push_back(std::make_shared<RemoveRowNode>(row));
        }
        for (const auto& entry : folders)
            arranged.push_back(entry.second);
        break;
    }
    case RemoveListView::outline: {
        auto root = std::make_shared<OutlineItem>(std::string());
        std::unordered_map<std::string, std::shared_ptr<OutlineItem>> outlineDictionary;
        // Finds or creates the level for a path, parents first. For "/a/b" it recurses to "/a",
        // then to the empty path, which is the root. A std::function is used because the lambda
        // calls itself.
        std::function<std::shared_ptr<OutlineItem>(const std::string&)> nodeFor =
            [&](const std::string& path) -> std::shared_ptr<OutlineItem> {
            // Ends the recursion for both the empty path and "/".
            if (path.size() <= 1)
                return root;
            if (auto found = outlineDictionary.find(path); found != outlineDictionary.end())
                return found->second;
            auto parent = nodeFor(parentPath(path));
            auto node = std::make_shared<OutlineItem>(path);
            parent->addOutline(node);
            outlineDictionary.emplace(path, node);
            return node;
        };
        for (const auto& row : rows)
            nodeFor(parentPath(row->url()))->addFile(std::make_shared<RemoveRowNode>(row));
        // Adding levels and files leaves the display lists untouched, so they must be built before
        // the root's is read. The root itself is not shown, only its contents.
        root->buildDisplayItems();
        arranged = root->displayItems();
        break;
    }
    }
    return arranged;
}

}  // namespace tdl::removal
