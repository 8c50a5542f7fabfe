#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tdl::platform {

// The running Linux system's version text.
class LinuxSystemVersion {
public:
    // VERSION_ID of the first os-release(5) file that can be read ("12",
    // "22.04"); else, for a distribution without one (rolling releases), the
    // kernel release of uname(2) ("6.1.0-13-amd64"). None only when both fail.
    static std::optional<std::string> read(const std::vector<std::string>& osReleasePaths = {"/etc/os-release",
                                                                                             "/usr/lib/os-release"});

    // The value of `key` in os-release text: KEY=value lines, the value
    // unquoted (single or double quotes, backslash escapes in double quotes);
    // none when the key is absent or empty.
    static std::optional<std::string> osReleaseValue(const std::string& text, const std::string& key);
};

}  // namespace tdl::platform
