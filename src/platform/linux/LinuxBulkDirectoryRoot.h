#pragma once

#include "foundation/Result.h"
#include "platform/api/BulkDirectoryRoot.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tdl::platform {

// A scan root held open by its descriptor for the life of the object (every
// reader made from it keeps it alive). The descriptor is only read after
// open(), so readers on several threads share it safely.
class LinuxBulkDirectoryRoot final : public BulkDirectoryRoot,
                                     public std::enable_shared_from_this<LinuxBulkDirectoryRoot> {
public:
    // Opens the folder at `path` as the user gave it (links in the path itself
    // are followed: the user chose that path); fails with errno.
    static foundation::Result<std::shared_ptr<LinuxBulkDirectoryRoot>, int> open(const std::string& path);
    // open() as the scanner's root opener.
    static BulkDirectoryRootOpener opener();
    ~LinuxBulkDirectoryRoot() override;
    LinuxBulkDirectoryRoot(const LinuxBulkDirectoryRoot&) = delete;
    LinuxBulkDirectoryRoot& operator=(const LinuxBulkDirectoryRoot&) = delete;

    std::unique_ptr<BulkDirectoryReader> makeReader() const override;
    std::optional<ScanRootIdentity> identity() const override { return m_identity; }

    int descriptor() const { return m_fd; }
    // The device of the root's file system (statx major and minor), when it
    // could be read. Every folder a reader opens is on it: the opens below
    // the root cross no mount, and entries on another device are not entered.
    bool hasDevice() const { return m_hasDevice; }
    std::uint32_t deviceMajor() const { return m_deviceMajor; }
    std::uint32_t deviceMinor() const { return m_deviceMinor; }

private:
    explicit LinuxBulkDirectoryRoot(int fd) : m_fd(fd) {}
    int m_fd = -1;
    bool m_hasDevice = false;
    std::uint32_t m_deviceMajor = 0;
    std::uint32_t m_deviceMinor = 0;
    std::optional<ScanRootIdentity> m_identity;
};

}  // namespace tdl::platform
