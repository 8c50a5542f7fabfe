/*
 * Answers file status queries from a map in memory instead of the disk, so a test decides which
 * paths have a status and which dates it bears. A status is built with statusWith and stored with
 * set; a path that was never set reads as having none. A mutex guards the map, so set and status
 * may run on different threads.
 */
#pragma once

// File attributes of a fixed table of paths, for the information pane's tests.

#include "platform/api/FileAttributeReader.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tdl::uitest {

class TableAttributes final : public platform::FileAttributeReader {
public:
    void set(const std::string& path, platform::FileStatus status)
    {
        std::lock_guard lock(m_mutex);
        // A second set for the same path replaces the earlier status.
        m_statuses[path] = status;
    }
    std::optional<platform::FileStatus> status(const std::string& path) const override
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_statuses.find(path);
        // The status is copied out, so the caller holds nothing inside the map once the lock is
        // gone.
        return found == m_statuses.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> extendedAttributeNames(const std::string&) const override { return {}; }
    bool hasExtendedAttribute(const std::string&, const std::string&) const override { return false; }
    std::optional<platform::InodeFlags> inodeFlags(const std::string&) const override { return std::nullopt; }
    std::optional<platform::FileSystemSpace> fileSystemSpace(const std::string&) const override { return std::nullopt; }

private:
    // Mutable because status() is const and still has to lock.
    mutable std::mutex m_mutex;
    std::map<std::string, platform::FileStatus> m_statuses;
};

// All four dates have one type, so swapped arguments still compile; birth becomes creationDate.
inline platform::FileStatus statusWith(std::optional<platform::FileStatus::Date> access,
                                       std::optional<platform::FileStatus::Date> modification,
                                       std::optional<platform::FileStatus::Date> birth,
                                       std::optional<platform::FileStatus::Date> change)
{
    platform::FileStatus status;
    status.isRegularFile = true;
    status.accessDate = access;
    status.modificationDate = modification;
    status.creationDate = birth;
    status.statusChangeDate = change;
    return status;
}

}  // namespace tdl::uitest
