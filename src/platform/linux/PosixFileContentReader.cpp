#include "platform/linux/PosixFileContentReader.h"

#include "platform/api/AccessTimesBeforeReads.h"
#include "platform/linux/BeneathOpen.h"
#include "platform/linux/ScannedRootOpen.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tdl::platform {

using foundation::Failure;
using foundation::Result;
using AccessTimeRequest = PosixFileContentReader::AccessTimeRequest;

namespace {

RegularFileStatus statusOf(const struct stat& st)
{
    RegularFileStatus status;
    status.identity.device = static_cast<std::uint64_t>(st.st_dev);
    status.identity.inode = static_cast<std::uint64_t>(st.st_ino);
    status.size = static_cast<std::int64_t>(st.st_size);
    status.linkCount = static_cast<std::uint64_t>(st.st_nlink);
    return status;
}

FileContentError failure(FileContentFailure reason, int error)
{
    return FileContentError{reason, error};
}

// The file's identity and access time as the attribute reader gives them.
FileIdentity attributeIdentity(const struct stat& st)
{
    return {(static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino)};
}

AccessTimesBeforeReads::Date accessTimeOf(const struct stat& st)
{
    using namespace std::chrono;
    return AccessTimesBeforeReads::Date(
        duration_cast<system_clock::duration>(seconds(st.st_atim.tv_sec) + nanoseconds(st.st_atim.tv_nsec)));
}

// A read that moves the file's access time (no O_NOATIME), as told to
// AccessTimesBeforeReads at its start.
struct MovingRead {
    FileIdentity file;
    AccessTimesBeforeReads::Date before;
};

class PosixOpenedFileContent final : public OpenedFileContent {
public:
    PosixOpenedFileContent(int fd, RegularFileStatus status, std::optional<MovingRead> moving)
        : m_fd(fd), m_status(status), m_moving(moving)
    {}
    ~PosixOpenedFileContent() override
    {
        if (m_moving) {
            // The time our reads left; the earlier one if it cannot be read,
            // so that the read still ends.
            struct stat st {};
            AccessTimesBeforeReads::readEnded(m_moving->file,
                                              ::fstat(m_fd, &st) == 0 ? accessTimeOf(st) : m_moving->before);
        }
        ::close(m_fd);
    }
    PosixOpenedFileContent(const PosixOpenedFileContent&) = delete;
    PosixOpenedFileContent& operator=(const PosixOpenedFileContent&) = delete;

    const RegularFileStatus& status() const override { return m_status; }

    Result<std::size_t, FileContentError> readAt(std::int64_t offset, std::span<std::byte> buffer) override
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            ssize_t n = ::pread(m_fd, buffer.data() + done, buffer.size() - done,
                                static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return Failure{failure(FileContentFailure::readFailed, errno)};
            }
            if (n == 0)
                break;  // end of file
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    void adviseSequential() override { ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); }

private:
    int m_fd;
    RegularFileStatus m_status;
    std::optional<MovingRead> m_moving;
};

// Owns one O_PATH descriptor of a folder and the device it lies on.
class PosixContentFolder final : public ContentFolder {
public:
    PosixContentFolder(int fd, std::uint64_t device, AccessTimeRequest accessTimes)
        : m_fd(fd), m_device(device), m_accessTimes(accessTimes)
    {}
    ~PosixContentFolder() override { ::close(m_fd); }
    PosixContentFolder(const PosixContentFolder&) = delete;
    PosixContentFolder& operator=(const PosixContentFolder&) = delete;

    Result<RegularFileStatus, FileContentError> statRegularFile(std::string_view relative) const override
    {
        struct stat st {};
        if (relative.find('/') == std::string_view::npos && !relative.empty() && relative != "." && relative != ".." &&
            relative.size() <= NAME_MAX) {
            // A name right below the folder: nothing on the way to follow.
            char name[NAME_MAX + 1];
            std::memcpy(name, relative.data(), relative.size());
            name[relative.size()] = '\0';
            if (::fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return Failure{failure(FileContentFailure::cannotOpen, errno)};
        } else {
            int fd = openBeneath(m_fd, relative, O_PATH);
            if (fd < 0)
                return Failure{failure(FileContentFailure::cannotOpen, -fd)};
            int statted = ::fstat(fd, &st);
            int error = errno;
            ::close(fd);
            if (statted != 0)
                return Failure{failure(FileContentFailure::cannotOpen, error)};
        }
        return checked(st);
    }

    Result<std::unique_ptr<OpenedFileContent>, FileContentError> openRegularFile(
        std::string_view relative) const override
    {
        int fd = -1;
        do {
            fd = openBeneath(m_fd, relative, O_RDONLY | O_NONBLOCK | O_NOCTTY);
        } while (fd == -EINTR);
        if (fd < 0)
            return Failure{failure(FileContentFailure::cannotOpen, -fd)};
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            int error = errno;
            ::close(fd);
            return Failure{failure(FileContentFailure::cannotOpen, error)};
        }
        auto status = checked(st);
        if (!status) {
            ::close(fd);
            return Failure{status.error()};
        }
        // Regular files never block; reads go back to ordinary blocking ones
        // (F_SETFL clears O_NONBLOCK). Our reads leave the access time as it
        // was ("last opened" is the user's): the kernel allows O_NOATIME for
        // the files the user owns and refuses it (EPERM) for the rest, which
        // are then read as usual, their time before this read (st, taken
        // before any byte) kept for "last opened". Set here rather than at
        // the open, whose EPERM would read as a refused openat2.
        std::optional<MovingRead> moving;
        if (m_accessTimes != AccessTimeRequest::keepWhereAllowed || ::fcntl(fd, F_SETFL, O_NOATIME) != 0) {
            ::fcntl(fd, F_SETFL, 0);
            moving = MovingRead{attributeIdentity(st), accessTimeOf(st)};
            AccessTimesBeforeReads::readStarts(moving->file, moving->before);
        }
        return std::unique_ptr<OpenedFileContent>(std::make_unique<PosixOpenedFileContent>(fd, status.value(), moving));
    }

private:
    Result<RegularFileStatus, FileContentError> checked(const struct stat& st) const
    {
        if (S_ISLNK(st.st_mode))
            return Failure{failure(FileContentFailure::cannotOpen, ELOOP)};
        if (!S_ISREG(st.st_mode))
            return Failure{failure(FileContentFailure::notRegularFile, 0)};
        // A file bind-mounted over a name of the folder.
        if (static_cast<std::uint64_t>(st.st_dev) != m_device)
            return Failure{failure(FileContentFailure::cannotOpen, EXDEV)};
        return statusOf(st);
    }

    int m_fd;
    std::uint64_t m_device;
    AccessTimeRequest m_accessTimes;
};

}  // namespace

Result<std::unique_ptr<ContentFolder>, FileContentError> PosixFileContentReader::openFolder(
    const std::string& path) const
{
    int fd = -1;
    std::string below;
    if (const auto root = ScannedRoots::rootHolding(path, &below); root && below.empty()) {
        fd = openScannedRoot(*root);
        if (fd < 0)
            return Failure{failure(FileContentFailure::cannotOpen, -fd)};
    } else {
        do {
            fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return Failure{failure(FileContentFailure::cannotOpen, errno)};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        return Failure{failure(FileContentFailure::cannotOpen, error)};
    }
    return std::unique_ptr<ContentFolder>(
        std::make_unique<PosixContentFolder>(fd, static_cast<std::uint64_t>(st.st_dev), m_accessTimes));
}

}  // namespace tdl::platform
