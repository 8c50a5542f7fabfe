#pragma once

#include "removal/errors/DefaultRemoverErrorGroup.h"
#include "removal/errors/RemoveErrorExpandedInfo.h"
#include "removal/errors/RemoveErrorType.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace tdl::platform {
class MountTable;
class RemovalFileSystem;
}  // namespace tdl::platform

namespace tdl::removal {

// What the failure analysis reads: the item, its folder and its volume
// (RemovalFileSystem), and the volume's file-system type (MountTable).
struct RemoveErrorInfoServices {
    const platform::RemovalFileSystem& fileSystem;
    const platform::MountTable& mountTable;
};

// Why one item could not be removed. Every reason found is recorded with the
// path that causes it; groupType() and weightiestReason() pick the one that
// is explained. Complete once constructed; runs on the worker that hit the
// failure (reads the file system, blocking).
class RemoveErrorInfo {
public:
    // `ignoreTrashAbsence` skips the Trash check (permanent removal);
    // `directory` says the item is a folder: its own write permission is then
    // checked, and for a file its hard links (a folder's link count says
    // nothing on Linux).
    RemoveErrorInfo(std::string path, bool ignoreTrashAbsence, bool directory, const RemoveErrorInfoServices& services);

    const std::string& path() const { return m_path; }
    const std::string& parentPath() const { return m_parentPath; }
    bool ignoreTrashAbsence() const { return m_ignoreTrashAbsence; }
    bool directory() const { return m_directory; }
    const std::unordered_set<RemoveErrorType>& errorTypes() const { return m_errorTypes; }
    const std::set<RemoveErrorType::Weight>& errorTypesWeights() const { return m_errorTypesWeights; }

    // The recorded reason of that weight, if any.
    std::optional<RemoveErrorType> errorTypeFor(RemoveErrorType::Weight weight) const;
    DefaultRemoverErrorGroup::GroupType groupType() const;

    struct Reason {
        RemoveErrorType reason;
        std::unordered_set<RemoveErrorExpandedInfo> infos;
    };
    // The reason that explains the failures of `infos`, looked for in the
    // group's weight order (all weights ascending for a group without one).
    static std::optional<Reason> weightiestReason(DefaultRemoverErrorGroup::GroupType group,
                                                  const std::vector<std::shared_ptr<RemoveErrorInfo>>& infos);

    // The reasons without reading anything (tests of the classification).
    RemoveErrorInfo(std::string path, bool directory, std::vector<RemoveErrorType> reasons);

private:
    void analyse(const RemoveErrorInfoServices& services);
    void add(RemoveErrorType::Kind kind, const std::string& path);
    bool has(RemoveErrorType::Weight weight) const { return m_errorTypesWeights.count(weight) != 0; }

    std::string m_path;
    std::string m_parentPath;
    bool m_ignoreTrashAbsence = false;
    bool m_directory = false;
    std::unordered_set<RemoveErrorType> m_errorTypes;
    std::set<RemoveErrorType::Weight> m_errorTypesWeights;
};

}  // namespace tdl::removal
