#pragma once

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::displaylists::testing {

// `structure` as lines, depth first, read through its outline interface: a
// result header as "Title:", a folder as "[path]", a row by its path, two
// spaces more per level.
inline std::vector<std::string> describe(ListStructureDisplayItem& structure, const BaseListDisplayItem* item = nullptr,
                                         const std::string& indent = "")
{
    std::vector<std::string> lines;
    const std::size_t count = structure.numberOfChildren(item);
    for (std::size_t index = 0; index < count; ++index) {
        const auto node = structure.child(static_cast<std::ptrdiff_t>(index), item);
        if (const auto* row = dynamic_cast<const RemoveItem*>(node.get()))
            lines.push_back(indent + row->url());
        else if (const auto* group = dynamic_cast<const RemoveResultGroupItem*>(node.get()))
            lines.push_back(indent + group->title() + ":");
        else if (const auto* folder = dynamic_cast<const FolderDisplayItem*>(node.get()))
            lines.push_back(indent + "[" + folder->path() + "]");
        else
            lines.push_back(indent + "?");
        for (auto& line : describe(structure, node.get(), indent + "  "))
            lines.push_back(std::move(line));
    }
    return lines;
}

// The file rows of `structure`, depth first.
inline std::vector<std::shared_ptr<RemoveItem>> rowsOf(ListStructureDisplayItem& structure)
{
    std::vector<std::shared_ptr<RemoveItem>> rows;
    enumerateItems(structure, [&](const std::shared_ptr<BaseListDisplayItem>& item, bool&) {
        if (auto row = std::dynamic_pointer_cast<RemoveItem>(item))
            rows.push_back(std::move(row));
    });
    return rows;
}

}  // namespace tdl::displaylists::testing
