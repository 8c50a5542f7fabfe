#include "platform/linux/LinuxBulkDirectoryRoot.h"

#include "platform/linux/LinuxBulkDirectoryReader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tdl::platform {

foundation::Result<std::shared_ptr<LinuxBulkDirectoryRoot>, int> LinuxBulkDirectoryRoot::open(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return foundation::Failure{errno};
    return std::shared_ptr<LinuxBulkDirectoryRoot>(new LinuxBulkDirectoryRoot(fd));
}

BulkDirectoryRootOpener LinuxBulkDirectoryRoot::opener()
{
    return [](const std::string& path) -> foundation::Result<std::shared_ptr<BulkDirectoryRoot>, int> {
        auto opened = open(path);
        if (!opened)
            return foundation::Failure{opened.error()};
        return std::shared_ptr<BulkDirectoryRoot>(std::move(opened).value());
    };
}

LinuxBulkDirectoryRoot::~LinuxBulkDirectoryRoot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<BulkDirectoryReader> LinuxBulkDirectoryRoot::makeReader() const
{
    return std::make_unique<LinuxBulkDirectoryReader>(shared_from_this());
}

}  // namespace tdl::platform
