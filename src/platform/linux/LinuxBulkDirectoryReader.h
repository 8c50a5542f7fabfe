#pragma once

#include "platform/api/BulkDirectoryReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct statx;

namespace tdl::platform {

class LinuxBulkDirectoryRoot;

// The bulk directory read on Linux: getdents64 into one reused buffer, and
// statx relative to the folder's descriptor for the entries the visitor
// wants.
//
// Descriptors: the reader keeps the folders it read last that have
// subfolders open, as a chain of ancestors of the folder it reads (at most
// kMaxKeptFolders, the deepest kept), so that a folder read depth first after
// its parent is opened from the parent's descriptor by its name alone instead
// of by its whole path from the root. A reader thus holds at most
// kMaxKeptFolders + 1 descriptors besides the shared root's.
class LinuxBulkDirectoryReader final : public BulkDirectoryReader {
public:
    // Bytes read from the kernel per getdents64 call.
    static constexpr std::size_t kBufferSize = 25600;
    // Folders kept open for their subfolders.
    static constexpr std::size_t kMaxKeptFolders = 12;

    // How the attributes of one entry are read; ::statx in use, another
    // function in tests that make entries fail.
    using EntryStatFunction = int (*)(int folderFd, const char* name, int flags, unsigned int mask,
                                      struct statx* result);

    explicit LinuxBulkDirectoryReader(std::shared_ptr<const LinuxBulkDirectoryRoot> root,
                                      EntryStatFunction entryStat = nullptr);
    ~LinuxBulkDirectoryReader() override;
    LinuxBulkDirectoryReader(const LinuxBulkDirectoryReader&) = delete;
    LinuxBulkDirectoryReader& operator=(const LinuxBulkDirectoryReader&) = delete;

    FolderReadResult readFolder(std::string_view relativePath, DirectoryEntryVisitor& visitor) override;

    // Descriptors the reader holds besides the root's (kept folders).
    std::size_t keptDescriptorCount() const { return m_keptCount; }

private:
    struct KeptFolder {
        std::string relativePath;
        int fd = -1;
    };

    // The folder's descriptor, or -errno: from the deepest kept ancestor when
    // there is one, else from the root. Kept folders that are not ancestors
    // of `relativePath` are closed first.
    int openFolder(std::string_view relativePath);
    // Keeps the descriptor of the folder just read for its subfolders, or
    // closes it.
    void keepOrClose(std::string_view relativePath, int fd, bool hasSubfolders);
    void closeKeptFrom(std::size_t index);

    std::shared_ptr<const LinuxBulkDirectoryRoot> m_root;
    EntryStatFunction m_entryStat;
    std::unique_ptr<std::byte[]> m_buffer;
    // The first m_keptCount entries are open, each an ancestor of the next;
    // the slots after them keep their strings' room for reuse.
    std::vector<KeptFolder> m_kept;
    std::size_t m_keptCount = 0;
};

}  // namespace tdl::platform
