#pragma once

// The root of one scan: a folder node whose name is the scanned folder's full
// path and which carries the size and free space of its file system. See
// FileSystemItem.h for how nodes are made, held and threaded.

#include "filetree/tree/FolderSystemItem.h"
#include "platform/api/BulkDirectoryRoot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::filetree {

class VolumeSystemItem final : public FolderSystemItem {
public:
    // `path` is the scanned folder's full path; the two sizes are those of the
    // file system that holds it (bytes).
    static VolumeSystemItemPtr create(std::string_view path, std::int64_t diskSize, std::int64_t diskFreeSize);
    // A root for `path` with its file system's total and free size (statvfs;
    // 0 and 0 when they cannot be read).
    static VolumeSystemItemPtr createRootItemForFolderPath(const std::string& path);

    std::int64_t getVolSize() const { return m_volSize; }
    std::int64_t getVolFreeSize() const { return m_volFreeSize; }
    std::int64_t getWholeItemSize() const { return m_volSize; }
    std::int64_t getOccSize() const { return m_volSize - m_volFreeSize; }
    std::int64_t getTheSize() const;
    double getFullRatio() const;
    bool getUseFreeSector() const { return m_useFreeSector; }
    void setUseFreeSector(bool v) { m_useFreeSector = v; }

    // Clears the maxima, then as a folder.
    std::int64_t calctotalsize();
    // Clears the maxima and fills them (entry k: the largest total at depth k).
    std::int64_t calctotalsizeex();
    bool removeChildAndRecalc(const FileSystemItem* node);
    bool isMaxSizesValid() const { return m_maxSizesByLevels[0] > 0; }
    const std::int64_t* getMaxSizesByLevels() const { return m_maxSizesByLevels.data(); }
    std::int64_t* getMaxSizesByLevels() { return m_maxSizesByLevels.data(); }
    void initSizesByLevels() { m_maxSizesByLevels.fill(0); }

    // ---- archive of a root (RootArchive.cpp): a small binary format of our own.
    // "rootObject.plist" in the home folder.
    static std::string saveAllFilesPath();
    // Writes the root to `path` unless a file already exists there; false when
    // nothing was written.
    bool encodeToFile(const std::string& path) const;
    bool encodeToFile() const { return encodeToFile(saveAllFilesPath()); }
    // The root stored at `path`; null when there is none or it cannot be read.
    static VolumeSystemItemPtr decodeFormFile(const std::string& path);
    static VolumeSystemItemPtr decodeFormFile() { return decodeFormFile(saveAllFilesPath()); }
    // Removes the archive; errors ignored.
    static void clearSavedData(const std::string& path);
    static void clearSavedData() { clearSavedData(saveAllFilesPath()); }

    bool isEqualTo(const FileSystemItem& other, std::string& differences) const;

    // The scanned folder as the scan opened it (set by the scanner, before
    // the workers start); removal refuses to act below a root without it.
    const std::optional<platform::ScanRootIdentity>& scannedIdentity() const { return m_scannedIdentity; }
    void setScannedIdentity(std::optional<platform::ScanRootIdentity> identity) { m_scannedIdentity = identity; }

private:
    VolumeSystemItem(std::uint32_t nameLength, std::int64_t diskSize, std::int64_t diskFreeSize);
    friend class FileSystemItem;

    std::int64_t m_volSize = 0;
    std::int64_t m_volFreeSize = 0;
    bool m_useFreeSector = false;
    std::optional<platform::ScanRootIdentity> m_scannedIdentity;
    std::array<std::int64_t, kMaxSizesLevels> m_maxSizesByLevels{};
};

}  // namespace tdl::filetree
