#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace tdl::platform {

// Appends everything left to read from `fd` to `out`, retrying interrupted
// reads. False on a read error (what was read stays in `out`), and as soon as
// more than `maxBytes` would have been appended (at most `maxBytes` + one
// buffer are read then). Does not close `fd`.
bool readRemaining(int fd, std::string& out, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace tdl::platform
