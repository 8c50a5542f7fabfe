#pragma once

#include "platform/api/BulkDirectoryReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tdl::platform {

class LinuxBulkDirectoryRoot;

// The bulk directory read on Linux: getdents64 into one reused buffer, and
// statx relative to the folder's descriptor for the entries the visitor
// wants. A folder's descriptor is open only while that folder is read, so a
// reader holds at most one descriptor besides the shared root's.
class LinuxBulkDirectoryReader final : public BulkDirectoryReader {
public:
    // Bytes read from the kernel per getdents64 call.
    static constexpr std::size_t kBufferSize = 25600;

    explicit LinuxBulkDirectoryReader(std::shared_ptr<const LinuxBulkDirectoryRoot> root);
    ~LinuxBulkDirectoryReader() override;

    FolderReadResult readFolder(std::string_view relativePath, DirectoryEntryVisitor& visitor) override;

    // What stands in for a directory's entry count on Linux (see the .cpp),
    // from its link count.
    static std::uint32_t estimatedEntryCount(std::uint64_t linkCount);

private:
    // The folder's descriptor, or -errno.
    int openFolder(std::string_view relativePath);

    std::shared_ptr<const LinuxBulkDirectoryRoot> m_root;
    std::unique_ptr<std::byte[]> m_buffer;
};

}  // namespace tdl::platform
