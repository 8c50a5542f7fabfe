/*
 * Sorts a set of failed items into files, folders, a mix of both or nothing, by counting the items
 * flagged as directories.
 */
#pragma once

#include "removal/errors/RemoveErrorExpandedInfo.h"

#include <cstdint>
#include <unordered_set>

namespace tdl::removal {

// What a set of failed items holds.
enum class FileItemsType : std::uint8_t {
    filesOnly = 0,
    foldersOnly = 1,
    filesAndFolders = 2,
    empty = 3,
};

inline FileItemsType fileItemsTypeOf(const std::unordered_set<RemoveErrorExpandedInfo>& infos)
{
    // Settled first, because an empty set also has zero folders and would otherwise pass for
    // filesOnly.
    if (infos.empty())
        return FileItemsType::empty;
    std::size_t folders = 0;
    for (const auto& info : infos)
        folders += info.isDirectory() ? 1 : 0;
    if (folders == 0)
        return FileItemsType::filesOnly;
    // With three items, three folders give foldersOnly, while one or two give filesAndFolders.
    return folders == infos.size() ? FileItemsType::foldersOnly : FileItemsType::filesAndFolders;
}

}  // namespace tdl::removal
