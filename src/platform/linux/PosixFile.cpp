#include "platform/linux/PosixFile.h"

#include <cerrno>
#include <unistd.h>

namespace tdl::platform {

bool readRemaining(int fd, std::string& out)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace tdl::platform
