#pragma once

#include <string>

namespace tdl::platform {

// Appends everything left to read from `fd` to `out`, retrying interrupted
// reads. False on a read error (what was read stays in `out`). Does not close `fd`.
bool readRemaining(int fd, std::string& out);

}  // namespace tdl::platform
