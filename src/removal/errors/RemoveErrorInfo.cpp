/*
 * Finds out why an item could not be removed and condenses the findings into one group and one
 * reason to explain. Construction gathers everything: analyse() probes the item, its volume and
 * its parent folder, and add() records each finding both as a reason with its path and as a
 * weight. Afterwards groupType() reads only the weights, while weightiestReason() walks several
 * items in the weight order of a group to choose the reason and the items listed with it.
 */
#include "removal/errors/RemoveErrorInfo.h"

#include "platform/api/MountTable.h"
#include "platform/api/RemovalFileSystem.h"

#include <algorithm>
#include <cctype>

namespace tdl::removal {

namespace {

using W = RemoveErrorType::Weight;
using G = DefaultRemoverErrorGroup::GroupType;
using K = RemoveErrorType::Kind;

// "/a/b" gives "/a", "/a" gives "/", and "a" gives an empty string, which analyse() takes as
// having no parent to examine.
std::string parentPathOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // Without this case the substring would be empty and the root folder would be mistaken for a
    // missing parent.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The parameter is a copy because it is lower-cased in place. Any type containing "ntfs" matches,
// so "NTFS3" counts too. The unsigned char matters, since std::tolower is undefined for negative
// values other than EOF.
bool isNtfs(std::string fsType)
{
    std::transform(fsType.begin(), fsType.end(), fsType.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fsType.find("ntfs") != std::string::npos;
}

// Flags may be absent; the entry then counts as not locked.
bool isLocked(const platform::RemovalEntryFacts& facts)
{
    return facts.flags && (facts.flags->immutable || facts.flags->appendOnly);
}

}  // namespace

// The parent is derived from m_path, not from the parameter, which has been moved from by then.
// This relies on m_path being declared before m_parentPath.
RemoveErrorInfo::RemoveErrorInfo(std::string path, bool ignoreTrashAbsence, bool directory,
                                 const RemoveErrorInfoServices& services)
    : m_path(std::move(path)), m_parentPath(parentPathOf(m_path)), m_ignoreTrashAbsence(ignoreTrashAbsence),
      m_directory(directory)
{
    analyse(services);
}

RemoveErrorInfo::RemoveErrorInfo(std::string path, bool directory, std::vector<RemoveErrorType> reasons)
    : m_path(std::move(path)), m_parentPath(parentPathOf(m_path)), m_directory(directory)
{
    for (const auto& reason : reasons)
        add(reason.kind, reason.path);
}

// Both sets must change together: has() consults the weights alone, and errorTypeFor() then looks
// for the matching reason.
void RemoveErrorInfo::add(RemoveErrorType::Kind kind, const std::string& path)
{
    m_errorTypes.insert(RemoveErrorType{kind, path});
    m_errorTypesWeights.insert(RemoveErrorType::weightOf(kind));
}

void RemoveErrorInfo::analyse(const RemoveErrorInfoServices& services)
{
    const auto item = services.fileSystem.entryFacts(m_path);
    // When the item's facts can't be read, its own checks are skipped, but the parent folder is
    // still examined below.
    if (item) {
        // The volume is that of the folder holding the item, so a link is
        // judged where it lies, not where it points.
        const auto volume = services.fileSystem.volumeFacts(m_path);
        const auto mount = services.mountTable.mountForPath(m_parentPath.empty() ? m_path : m_parentPath);
        // The path blamed for volume problems: the mount point if a mount was found, otherwise the
        // volume's top directory.
        std::string volumePath;
        if (mount)
            volumePath = mount->mountPoint;
        else if (volume)
            volumePath = volume->topDirectory;
        if (volume || mount) {
            if (!m_ignoreTrashAbsence &&
                services.fileSystem.trashFor(m_path, true).state != platform::TrashState::usable)
                add(K::DiskHasntTrash, volumePath);
            if (volume && volume->readOnly) {
                // The NTFS kind is added on top of this one, not instead of it, because
                // groupType() tests for the read-only disk first and only then refines the answer.
                add(K::ReadOnlyDisk, volumePath);
                if (mount && isNtfs(mount->fsType))
                    add(K::ReadOnlyNTFSDisk, volumePath);
            }
            if (mount && services.mountTable.isRemote(*mount))
                add(K::RemoteDisk, volumePath);
        }
        if (isLocked(*item))
            add(K::FileLocked, m_path);
        if (m_directory && !item->writable)
            add(K::FolderHasReadOnlyAccess, m_path);
        // Both the caller's flag and the entry itself must say it is no folder. Despite the name
        // of the kind, it is recorded here for a file with at least two links.
        if (!m_directory && !item->isDirectory && item->linkCount > 1)
            add(K::FolderWithHardLink, m_path);
    }
    if (m_parentPath.empty())
        return;
    const auto parent = services.fileSystem.entryFacts(m_parentPath);
    if (!parent)
        return;
    if (isLocked(*parent))
        add(K::ParentFolderLocked, m_parentPath);
    if (!parent->writable)
        add(K::ParentFolderHasReadOnlyAccess, m_parentPath);
}

// Weights and kinds match one to one, and analyse() adds a kind at most once, so the match is
// unique there. With a supplied list holding one kind under two paths, the unordered set decides
// which is returned.
std::optional<RemoveErrorType> RemoveErrorInfo::errorTypeFor(RemoveErrorType::Weight weight) const
{
    if (!has(weight))
        return std::nullopt;
    for (const auto& type : m_errorTypes)
        if (type.weight() == weight)
            return type;
    return std::nullopt;
}

// The order of the tests is the priority, and it differs from the order of the weights. A locked
// file on a remote disk gives NetworkDisk, although FileLocked has weight 8 and RemoteDisk 15.
DefaultRemoverErrorGroup::GroupType RemoveErrorInfo::groupType() const
{
    const auto any = [this](std::initializer_list<W> weights) {
        return std::any_of(weights.begin(), weights.end(), [this](W w) { return has(w); });
    };
    const bool sourceLockedOrReadOnly =
        any({W::ParentFolderHasReadOnlyAccess, W::FolderHasReadOnlyAccess, W::FileLocked, W::ParentFolderLocked});
    const bool destinationLockedOrReadOnly = any({W::DestinationFolderLocked, W::DestinationFolderHasReadOnlyAccess});

    if (has(W::ReadOnlyDisk))
        return has(W::ReadOnlyNTFSDisk) ? G::ReadOnlyNTFSDisk : G::ReadOnlyDisk;
    if (has(W::DestinationFolderDoesntExist))
        return G::DestinationFolderDoesntExist;
    if (has(W::DestinationFolderIsOnReadOnlyDisk))
        return has(W::DestinationFolderIsOnReadOnlyNTFSDisk) ? G::DestinationFolderIsOnReadOnlyNTFSDisk
                                                             : G::DestinationFolderIsOnReadOnlyDisk;
    if (has(W::DestinationFolderDoesntHaveEnoughFreeSpace))
        return G::DestinationFolderDoesntHaveEnoughFreeSpace;
    // A remote destination is combined with the state of the source, where remote comes before
    // hard links, and those before locks or missing write access.
    if (has(W::DestinationFolderIsOnRemoteDisk)) {
        if (has(W::RemoteDisk))
            return G::DestinationFolderIsOnNetworkDisk_SourceIsOnNetworkDisk;
        if (has(W::FolderWithHardLink))
            return G::DestinationFolderIsOnNetworkDisk_SourceHasHardLinks;
        if (sourceLockedOrReadOnly)
            return G::DestinationFolderIsOnNetworkDisk_SourceIsLockedOrReadOnly;
        return G::DestinationFolderIsOnNetworkDisk_SourceIsOk;
    }
    if (destinationLockedOrReadOnly && has(W::RemoteDisk))
        return G::DestinationFolderIsLockedOrReadonly_SourceIsOnNetworkDisk;
    if (has(W::RemoteDisk))
        return G::NetworkDisk;
    if (has(W::FolderWithHardLink))
        return G::HardLinkFolder;
    if (destinationLockedOrReadOnly) {
        if (has(W::FolderWithHardLink))
            return G::DestinationFolderIsLockedOrReadonly_SourceHasHardLinks;
        if (sourceLockedOrReadOnly)
            return G::DestinationFolderIsLockedOrReadonly_SourceIsLockedOrReadOnly;
        return G::DestinationFolderIsLockedOrReadonly_SourceIsOk;
    }
    if (any({W::FileLocked, W::ParentFolderLocked}))
        return G::LockedFiles;
    // Placed after the locks and before plain access problems: an item in a read-only folder on a
    // disk without a usable Trash gives DiskHasNoTrashFolder.
    if (has(W::DiskHasntTrash))
        return G::DiskHasNoTrashFolder;
    if (any({W::ParentFolderHasReadOnlyAccess, W::FolderHasReadOnlyAccess}))
        return G::ReadOnlyAccess;
    // Left for an item without reasons, or with an NTFS kind that lacks its read-only-disk
    // counterpart.
    return G::Unknown;
}

std::optional<RemoveErrorInfo::Reason> RemoveErrorInfo::weightiestReason(
    DefaultRemoverErrorGroup::GroupType group, const std::vector<std::shared_ptr<RemoveErrorInfo>>& infos)
{
    const auto& groupWeights = DefaultRemoverErrorGroup::weights(group);
    const auto& order = groupWeights.empty() ? RemoveErrorType::ascendingOrder() : groupWeights;
    // Weights form the outer loop, so importance beats position: if the first item has only
    // FileLocked (8) and the second ReadOnlyDisk (1), ascending order picks the second item's
    // reason. The pointers in infos must not be null.
    for (const auto weight : order) {
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const auto reason = infos[i]->errorTypeFor(weight);
            if (!reason)
                continue;
            Reason result{*reason, {}};
            for (std::size_t j = i; j < infos.size(); ++j)
                result.infos.insert(RemoveErrorExpandedInfo(infos[j]->path(), reason->path, infos[j]->directory()));
            return result;
        }
    }
    // Reached when infos is empty or no item has a reason among the weights searched.
    return std::nullopt;
}

}  // namespace tdl::removal
