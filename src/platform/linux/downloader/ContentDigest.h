#pragma once

#include <string>
#include <string_view>

namespace tdl::platform {

// The SHA-256 of `data` (OpenSSL), as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view data);

}  // namespace tdl::platform
