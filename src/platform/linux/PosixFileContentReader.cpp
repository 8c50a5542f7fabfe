#include "platform/linux/PosixFileContentReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {

using foundation::Failure;
using foundation::Result;

namespace {

RegularFileStatus statusOf(const struct stat& st)
{
    RegularFileStatus status;
    status.identity.device = static_cast<std::uint64_t>(st.st_dev);
    status.identity.inode = static_cast<std::uint64_t>(st.st_ino);
    status.size = static_cast<std::int64_t>(st.st_size);
    return status;
}

class PosixOpenedFileContent final : public OpenedFileContent {
public:
    PosixOpenedFileContent(int fd, RegularFileStatus status) : m_fd(fd), m_status(status) {}
    ~PosixOpenedFileContent() override { ::close(m_fd); }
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
                return Failure{FileContentError{FileContentFailure::readFailed, errno}};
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
};

}  // namespace

Result<RegularFileStatus, FileContentError> PosixFileContentReader::statRegularFile(const std::string& path) const
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Failure{FileContentError{FileContentFailure::cannotOpen, errno}};
    if (!S_ISREG(st.st_mode))
        return Failure{FileContentError{
            S_ISLNK(st.st_mode) ? FileContentFailure::cannotOpen : FileContentFailure::notRegularFile, 0}};
    return statusOf(st);
}

Result<std::unique_ptr<OpenedFileContent>, FileContentError> PosixFileContentReader::openRegularFile(
    const std::string& path) const
{
    auto before = statRegularFile(path);
    if (!before)
        return Failure{before.error()};
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failure{FileContentError{FileContentFailure::cannotOpen, errno}};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        return Failure{FileContentError{FileContentFailure::cannotOpen, error}};
    }
    // Replaced between the look and the open: not the file that was looked at.
    RegularFileStatus status = statusOf(st);
    if (!S_ISREG(st.st_mode) || !(status.identity == before.value().identity)) {
        ::close(fd);
        return Failure{FileContentError{FileContentFailure::notRegularFile, 0}};
    }
    // Regular files never block; reads go back to ordinary blocking ones.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<OpenedFileContent>(std::make_unique<PosixOpenedFileContent>(fd, status));
}

}  // namespace tdl::platform
