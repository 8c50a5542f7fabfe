/*
 * Describes a scan location by figures given at construction, dates and a valence read through a
 * VolumeInfoReader, and a scan tree attached later. It offers the queries of a tree node without
 * being one, so many of them have fixed answers, such as no parent and no depth. The dates and the
 * scan root go through locked accessors, while the other getters read their fields directly.
 * Subclasses can change equality, the volume answers and whether free space counts towards the
 * size.
 */
#pragma once

// A place a scan can start from (a location, or a mounted volume in
// VolumeItem). Nothing in the application creates one; it answers
// the same questions as a scan root.

#include "filetree/tree/FolderSystemItem.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tdl::platform {
class VolumeInfoReader;
}

namespace tdl::filetree {

class TopLevelItem {
public:
    using Date = std::chrono::system_clock::time_point;

    // Reads the location's dates and valence at once (initDates).
    TopLevelItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize, std::int64_t nodes);
    // The reader is kept by reference and must outlive this object.
    TopLevelItem(std::string path, std::string name, std::int64_t size, std::int64_t nfreesize, std::int64_t nodes,
                 const platform::VolumeInfoReader& reader);
    virtual ~TopLevelItem() = default;

    void initDates();
    // Sizes within 5 %, equal node counts, names, paths and dates.
    virtual bool isEqual(const TopLevelItem* other) const;
    // Not virtual: a call through a base reference copies the fields of this class only.
    void setPropsFrom(const TopLevelItem& other);

    std::int64_t getsize() const { return m_nsize; }
    std::int64_t getfsize() const { return m_nfreesize; }
    std::int64_t getnodescount() const { return m_nnodes; }
    std::int64_t getValence() const { return m_valence; }
    const std::string& name() const { return m_pname; }
    const std::string& path() const { return m_ppath; }
    const std::string& displayName() const { return m_pname; }
    FolderSystemItem* parent() const { return nullptr; }
    FolderSystemItem* topParent() const { return nullptr; }
    std::int64_t gettotalsize() const { return m_nsize - m_nfreesize; }
    std::int64_t getOccSize() const { return m_nsize - m_nfreesize; }
    std::int64_t getWholeItemSize() const { return m_nsize; }
    double getFullRatio() const;
    // With 500 total and 200 free this gives 300, or 500 when a subclass counts free space; the
    // base class never does.
    std::int64_t getTheSize() const { return getUseFreeSector() ? m_nsize : m_nsize - m_nfreesize; }
    virtual bool getUseFreeSector() const { return false; }
    // Ignored here; a subclass that wants the choice stored overrides this together with the
    // getter.
    virtual void setUseFreeSector(bool) {}

    std::size_t numberOfChildren() const { return m_files.size(); }
    const std::vector<FileSystemItemPtr>& childrenArray() const { return m_files; }
    // An index past the end gives null instead of reading outside the list.
    FileSystemItem* childAtIndex(std::size_t index) const
    {
        return index < m_files.size() ? m_files[index].get() : nullptr;
    }
    void clearFilesList() { m_files.clear(); }
    void reinitFilesList() {}

    virtual bool isVol() const { return false; }
    virtual bool isNotScannedVolume() const { return false; }
    bool isFolder() const { return false; }
    bool isMe(const void*) const { return false; }
    bool isMaxSizesValid() const { return false; }
    bool isCollected() const { return false; }
    bool isTopCollected() const { return false; }
    bool isHiddenFlag() const { return false; }
    bool isTopHiddenFlag() const { return false; }
    bool isTrashFlag() const { return false; }
    bool isTopTrashFlag() const { return false; }
    bool isSystemFile() const { return false; }
    int getChildDepth() const { return 0; }
    int calcChildDepth() const { return 0; }
    std::uint8_t getTimeCode() const { return 0; }
    // Null, in step with isMaxSizesValid being false, so callers must check before indexing.
    const std::int64_t* getMaxSizesByLevels() const { return nullptr; }
    const TopLevelItem* getObject() const { return this; }
    // Depends only on a root being attached; isScanCompleted is a separate flag set from outside,
    // and neither changes the other.
    bool isScanned() const { return scannedRoot() != nullptr; }
    FileSystemItem* getItemByFilePath(const std::string& path, bool parentAllowed) const;
    void updateAddedItemsToCollection(const std::vector<std::string>& paths);
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths);
    void setScanCompleted(bool v) { m_scanCompleted = v; }
    bool isScanCompleted() const { return m_scanCompleted; }

    // Properties read and written under the object's lock (any thread).
    FolderSystemItemPtr scannedRoot() const;
    void setScannedRoot(FolderSystemItemPtr root);
    std::optional<Date> pcreatedDate() const;
    void setPcreatedDate(std::optional<Date> d);
    std::optional<Date> pmodDate() const;
    void setPmodDate(std::optional<Date> d);
    std::optional<Date> paccDate() const;
    void setPaccDate(std::optional<Date> d);

protected:
    // A reference member, like the mutex, rules out assignment, so setPropsFrom is the way to copy
    // values over.
    const platform::VolumeInfoReader& m_reader;
    // Guards the scan root and the three dates here, and fields of VolumeItem as well. It is
    // mutable so that const getters can lock it, and it is not recursive.
    mutable std::mutex m_propertyLock;
    FolderSystemItemPtr m_scannedRoot;
    std::vector<FileSystemItemPtr> m_files;  // nothing fills it
    std::string m_pname;
    std::string m_ppath;
    std::optional<Date> m_pcreatedDate;
    std::optional<Date> m_pmodDate;
    std::optional<Date> m_paccDate;
    std::int64_t m_nsize = 0;
    std::int64_t m_nfreesize = 0;
    std::int64_t m_nnodes = 0;
    std::int64_t m_valence = 0;
    bool m_scanCompleted = false;
};

}  // namespace tdl::filetree
