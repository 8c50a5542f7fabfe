/*
 * Drains a descriptor into a string through a fixed buffer, up to a byte limit.
 */
#include "platform/linux/PosixFile.h"

#include <cerrno>
#include <unistd.h>

namespace tdl::platform {

bool readRemaining(int fd, std::string& out, std::size_t maxBytes)
{
    std::size_t appended = 0;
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
        // Compared with the room left, so no sum can overflow; with maxBytes 10 and 6 appended, 4
        // more fit and 5 fail.
        if (static_cast<std::size_t>(n) > maxBytes - appended)
            return false;
        appended += static_cast<std::size_t>(n);
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace tdl::platform
